// Walks the interface through every panel, popup and game and writes a
// picture of each at every screen size, with a gallery page, or checks the
// pictures already written:
//
//   markerplay-screens CONTENT_FOLDER OUTPUT_FOLDER GALLERY_FILE
//   markerplay-screens --check CONTENT_FOLDER PICTURES_FOLDER DIFFERING_FOLDER
//
// Both print what the screen audit finds and exit 1 when it finds anything;
// the check also when a picture differs from a fresh drawing.
// `cmake --build --preset dev --target screens` writes docs/screens/ and
// docs/screens.md; scripts/check-screens and the interface tests run the check.

#include <cstdio>
#include <string>

#include "tools/screens/Gallery.h"

namespace {

int Report(const std::vector<std::string>& faults) {
    for (const std::string& fault : faults) std::fprintf(stderr, "markerplay-screens: %s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 5 && std::string(argv[1]) == "--check";
    if (argc != 4 && !check) {
        std::fprintf(stderr,
                     "usage: %s CONTENT_FOLDER OUTPUT_FOLDER GALLERY_FILE\n"
                     "       %s --check CONTENT_FOLDER PICTURES_FOLDER DIFFERING_FOLDER\n",
                     argv[0], argv[0]);
        return 2;
    }
    char** folders = check ? argv + 2 : argv + 1;
    tools::screens::InterfaceStage stage(folders[0]);
    if (!stage.Loaded()) {
        std::fprintf(stderr, "markerplay-screens: %s\n", stage.Error().c_str());
        return 1;
    }
    if (check) return Report(tools::screens::CheckGallery(stage, folders[1], folders[2]));
    return Report(tools::screens::WriteGallery(stage, folders[1], folders[2]));
}
