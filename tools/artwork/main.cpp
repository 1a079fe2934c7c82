// Draws every picture of the catalogue into a sprites folder (by default the
// repository's content/sprites/).

#include <cstdio>
#include <string>

#include "tools/artwork/Artwork.h"
#include "tools/artwork/Render.h"

// Exit codes tell a calling script what happened: 0 for success or a lone --help, 1 when the
// pictures could not be written, 2 when more than one argument came.
int main(int argc, char** argv) {
    // MARKERPLAY_SOURCE_DIR must expand to a string literal, since it is joined to the text after
    // it.
    const std::string folder = argc > 1 ? argv[1] : MARKERPLAY_SOURCE_DIR "/content/sprites";
    if (argc > 2 || folder == "--help" || folder == "-h") {
        std::fputs("usage: markerplay-artwork [SPRITES_FOLDER]\n", stdout);
        return argc > 2 ? 2 : 0;
    }
    tools::artwork::Catalogue catalogue;
    tools::artwork::AddEveryFamily(catalogue);
    if (const auto written = tools::artwork::WriteCatalogue(catalogue, folder); !written) {
        std::fprintf(stderr, "markerplay-artwork: %s\n", written.Failure().Text().c_str());
        return 1;
    }
    std::printf("Wrote %zu picture(s) to %s\n", catalogue.Pictures().size(), folder.c_str());
    return 0;
}
