#pragma once
// The printed marker family the engine reads (36-bit codes, minimum Hamming
// distance 11): how many IDs it has and what each marker looks like.

#include "engine/ar/CameraFrame.h"

namespace engine {

class MarkerFamily {
public:
    // Number of distinct marker IDs: 0 to Count() - 1.
    static int Count();
    // Cells from one outer edge of the black border to the other.
    static constexpr int BorderCells = 8;
    // The marker with its one-cell white quiet zone: (BorderCells + 2) square
    // cells, 0 black and 255 white. An empty image for an ID out of range.
    static GrayImage Bitmap(int id);
};

}  // namespace engine
