// Writes printable marker sheets for the markers that the server's locations use.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/markersheet/MarkerSheet.h"

// Exit codes: 0 for success or help, 1 when a page could not be written, 2 when the command line
// was refused.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = tools::ParseSheetArguments(arguments);
    if (!parsed) {
        std::fprintf(stderr, "markerplay-marker-sheet: %s\n%s", parsed.Failure().Text().c_str(), tools::SheetUsage);
        return 2;
    }
    // Two separate tests: the result above says whether the arguments were usable, the optional
    // inside it whether there is anything to draw. Empty means --help, so the usage goes to
    // stdout.
    if (!parsed.Value()) {
        std::fputs(tools::SheetUsage, stdout);
        return 0;
    }
    const tools::SheetRequest& request = *parsed.Value();
    if (const auto written = tools::WriteMarkerSheets(request); !written) {
        std::fprintf(stderr, "markerplay-marker-sheet: %s\n", written.Failure().Text().c_str());
        return 1;
    }
    std::printf("Wrote %s.pdf and %zu PNG page(s)\n", request.outputStem.c_str(), request.markers.size());
    return 0;
}
