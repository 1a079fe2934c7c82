#pragma once
// The artwork generator's catalogue: every picture the game ships, drawn with
// cairo from code so that the PNGs under content/sprites/ can be rebuilt
// byte for byte.
//
//   Picture            one PNG: its file below the sprites folder, its size, how to draw it
//   Catalogue::Add     a family adds its pictures (see families/)
//   AddEveryFamily     fills a catalogue with every family in families/
//
// A family is one source file in families/ named after the family
// (families/Frames.cpp) that defines `void AddFrames(Catalogue&)`; the build
// finds the file and calls it, so adding a family touches nothing else.

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools::artwork {

// The nine-patch margins in pixels: the parts that keep their size when the
// picture is stretched; they are written beside the PNG as the sprite's
// metadata.
struct Border {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Picture {
    std::string file;  // below the sprites folder, "frames/button.png"
    int width = 0;
    int height = 0;
    std::optional<Border> border;
    // Draws on a transparent surface of width × height, origin top-left, one
    // unit per pixel.
    std::function<void(cairo_t*)> draw;
};

class Catalogue {
public:
    // Asserts that no two pictures share a file, since one would overwrite the other.
    void Add(Picture picture);
    const std::vector<Picture>& Pictures() const { return pictures; }

private:
    std::vector<Picture> pictures;
};

void AddEveryFamily(Catalogue& catalogue);

}  // namespace tools::artwork
