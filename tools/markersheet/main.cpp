// Writes printable marker sheets for the markers that the server's locations use.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/markersheet/MarkerSheet.h"

// The exit code tells a script what happened: 0 for written sheets or a plain request for usage, 1
// when writing failed, 2 for arguments that could not be understood.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const tools::SheetArguments parsed = tools::ParseSheetArguments(arguments);
    // A missing request has two meanings: with an empty error the usage text is the answer and
    // goes to stdout, otherwise it follows the error on stderr.
    if (!parsed.request) {
        if (parsed.error.empty()) {
            std::fputs(tools::SheetUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "markerplay-marker-sheet: %s\n%s", parsed.error.c_str(), tools::SheetUsage);
        return 2;
    }
    const std::string error = tools::WriteMarkerSheets(*parsed.request);
    if (!error.empty()) {
        std::fprintf(stderr, "markerplay-marker-sheet: %s\n", error.c_str());
        return 1;
    }
    std::printf("Wrote %s.pdf and %zu PNG page(s)\n", parsed.request->outputStem.c_str(), parsed.request->markers.size());
    return 0;
}
