// Writes a camera clip for the marker scenarios: a monochrome YUV4MPEG2 file of
// synthetic frames (a cluttered wall, sensor noise that differs every frame)
// with markers held still in each segment.
//
//   ar_clip_maker OUT.y4m WIDTHxHEIGHT FPS LIGHT SEGMENT...
//
// LIGHT scales every grey level (1 as filmed, 0.3 a dim room). A SEGMENT is
// FRAMES:MARKERS, MARKERS a '+'-separated list of ID@X,Y,SIDE in frame pixels,
// or nothing for frames without a marker; or FRAMES:=LEVEL, frames of that one
// grey level (0 to 255) with no noise, a picture whose every pixel is known.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/ar/SyntheticFrameComposer.h"

namespace {

bool ParseMarkers(const std::string& text, std::vector<engine::MarkerPlacement>& out) {
    std::stringstream in(text);
    for (std::string one; std::getline(in, one, '+');) {
        int id = 0;
        double x = 0, y = 0, side = 0;
        if (std::sscanf(one.c_str(), "%d@%lf,%lf,%lf", &id, &x, &y, &side) != 4) return false;
        out.push_back({id, engine::SquareQuad({x, y}, side, 0)});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc < 6 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::cerr << "usage: ar_clip_maker OUT.y4m WIDTHxHEIGHT FPS LIGHT FRAMES:[ID@X,Y,SIDE[+...]]...\n";
        return 2;
    }
    const int fps = std::atoi(argv[3]);
    const double light = std::atof(argv[4]);
    std::ofstream out(argv[1], std::ios::binary);
    out << "YUV4MPEG2 W" << width << " H" << height << " F" << fps << ":1 Ip A1:1 Cmono\n";
    engine::SyntheticFrameComposer composer;
    engine::SyntheticView view;
    view.width = width;
    view.height = height;
    view.backgroundSeed = 5;
    view.noiseSigma = 2;
    std::uint32_t frame = 0;
    for (int i = 5; i < argc; ++i) {
        const std::string segment = argv[i];
        const auto colon = segment.find(':');
        view.markers.clear();
        if (colon != std::string::npos && segment.compare(colon + 1, 1, "=") == 0) {
            const int level = std::atoi(segment.c_str() + colon + 2);
            const std::string flat(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                   static_cast<char>(std::clamp(level, 0, 255)));
            for (int k = std::atoi(segment.substr(0, colon).c_str()); k > 0; --k, ++frame) out << "FRAME\n" << flat;
            continue;
        }
        if (colon == std::string::npos ||
            (colon + 1 < segment.size() && !ParseMarkers(segment.substr(colon + 1), view.markers))) {
            std::cerr << "bad segment " << segment << "\n";
            return 2;
        }
        const int frames = std::atoi(segment.substr(0, colon).c_str());
        for (int k = 0; k < frames; ++k) {
            view.noiseSeed = ++frame;
            engine::GrayImage picture = composer.Compose(view);
            for (auto& p : picture.pixels) p = static_cast<std::uint8_t>(std::lround(p * light));
            out << "FRAME\n";
            out.write(reinterpret_cast<const char*>(picture.pixels.data()),
                      static_cast<std::streamsize>(picture.pixels.size()));
        }
    }
    return out ? 0 : 1;
}
