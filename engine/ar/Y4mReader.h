#pragma once
// Reads uncompressed YUV4MPEG2 clips frame by frame: 4:2:0 (every siting),
// 4:2:2, 4:4:4 and monochrome, 8 bits per sample. Untrusted input: every size
// is checked before it is used, and a damaged frame ends the clip.

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "engine/ar/CameraFrame.h"
#include "engine/core/Result.h"

namespace engine {

class Y4mReader {
public:
    // The failure names the file and what is wrong with it.
    Result<void> Open(const std::string& path);
    // The next frame, or nothing at the end of the clip or on a damaged frame.
    std::optional<CameraFrame> ReadFrame();
    // Back to the first frame.
    void Rewind();

    // Frames per second from the header; 30 when the header gives none or one
    // outside 1 to 240.
    double FrameRate() const { return frameRate; }

private:
    std::ifstream file;
    std::streampos firstFrame;
    int width = 0;
    int height = 0;
    int chromaShiftX = 1;  // log2 of the chroma subsampling; -1 on both for monochrome
    int chromaShiftY = 1;
    double frameRate = 30.0;
};

}  // namespace engine
