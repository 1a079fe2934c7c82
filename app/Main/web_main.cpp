// The Markerplay client in a browser: the page has loaded its storage, content
// and font before main() runs; the frame loop then belongs to the browser.

#include "app/Main/WebClient.h"

int main() {
    // Static: the browser's loop runs on after main's frame is gone.
    static app::WebClient client;
    return client.Run();
}
