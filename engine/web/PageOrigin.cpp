/*
 * Asks the browser for the page's origin, as a string.
 */
#include "engine/web/PageOrigin.h"

#include "engine/web/BrowserCalls.h"

namespace engine {

std::string PageOrigin() { return browser::TakeText(markerplay_origin()); }

}  // namespace engine
