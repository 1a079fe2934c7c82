// Walks the interface through every panel and popup and writes a picture of
// each, with a gallery page:
//
//   markerplay-screens CONTENT_FOLDER OUTPUT_FOLDER GALLERY_FILE
//
// `cmake --build --preset dev --target screens` writes docs/screens/*.png and
// docs/screens.md; the interface tests compare the pictures with a fresh tour.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/image/Png.h"
#include "tools/screens/ScreenTour.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s CONTENT_FOLDER OUTPUT_FOLDER GALLERY_FILE\n", argv[0]);
        return 2;
    }
    tools::screens::InterfaceStage stage(argv[1]);
    if (!stage.Loaded()) {
        std::fprintf(stderr, "markerplay-screens: %s\n", stage.Error().c_str());
        return 1;
    }
    const std::filesystem::path output = argv[2];
    std::filesystem::create_directories(output);
    std::ofstream gallery(argv[3]);
    gallery << "# Screens\n\nEvery panel and popup of the interface at 540 × 960, as the screen tour "
               "(`tools/screens/`) reaches them. Redraw with `cmake --build --preset dev --target screens`.\n\n"
               "| screen | |\n| --- | --- |\n";
    const auto relative = std::filesystem::relative(output, std::filesystem::path(argv[3]).parent_path());
    for (const auto& stop : tools::screens::InterfaceTour()) {
        stop.act(stage);
        stage.Seconds(tools::screens::SettleSeconds);
        if (!engine::SavePng(stage.Shot(), output / (stop.name + ".png"))) {
            std::fprintf(stderr, "markerplay-screens: cannot write %s.png\n", stop.name.c_str());
            return 1;
        }
        gallery << "| **" << stop.name << "**<br>" << stop.caption << " | ![" << stop.name << "]("
                << (relative / (stop.name + ".png")).generic_string() << ") |\n";
    }
    return 0;
}
