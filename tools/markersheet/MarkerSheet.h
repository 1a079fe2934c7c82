#pragma once
// Printable marker sheets: one marker per A4 page, at a chosen printed size,
// with its ID and a caption (for instance the Polish name of the game its
// location offers), as one PDF and one PNG per page.
//
//   ParseSheetArguments(args)   the command line (none when help was asked for),
//                               or why it cannot be used
//   WriteMarkerSheets(request)  writes NAME.pdf and NAME-ID.png; the failure names the file

#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"

namespace tools {

struct SheetMarker {
    int id = 0;
    std::string caption;  // UTF-8; may be empty
};

struct SheetRequest {
    std::vector<SheetMarker> markers;
    double sideMillimetres = 100;  // outer edge of the black border as printed
    int pngDotsPerInch = 300;
    std::string outputStem = "markers";  // NAME: NAME.pdf and NAME-ID.png
};

common::Result<std::optional<SheetRequest>> ParseSheetArguments(const std::vector<std::string>& arguments);
common::Result<void> WriteMarkerSheets(const SheetRequest& request);

extern const char* const SheetUsage;

}  // namespace tools
