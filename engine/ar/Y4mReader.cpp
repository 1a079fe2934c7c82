/*
 * Open turns a clip's one-line header into a frame size, a chroma layout and a frame rate, and
 * notes where the first frame begins. ReadFrame sizes its reads by that layout, keeps the
 * brightness plane as the grey picture and converts the planes to RGBA. Frames come in file order,
 * since the stream position carries over from one call to the next, and Rewind seeks back.
 */
#include "engine/ar/Y4mReader.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t MaxHeaderLength = 1024;
constexpr int MaxSide = 16384;
constexpr long long MaxPixels = 8192LL * 8192LL;
constexpr double MinFrameRate = 1.0;
constexpr double MaxFrameRate = 240.0;

// True only when a newline was found: text cut off by the end of the file fails, and so does a
// line of more than 1024 characters, so a file without newlines is not read whole into memory.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return true;
        if (line.size() >= MaxHeaderLength) return false;
        line.push_back(c);
    }
    return false;
}

// The whole text has to be a number: "640x" fails because parsing stops before its end. A minus
// sign passes, so callers check the range.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

Result<void> Y4mReader::Open(const std::string& path) {
    const auto refused = [&path](std::string why) { return Error(std::move(why)).InFile(path); };
    file = std::ifstream(path, std::ios::binary);
    if (!file) return refused("cannot open");
    std::string header;
    if (!ReadLine(file, header) || header.rfind("YUV4MPEG2 ", 0) != 0) return refused("not a YUV4MPEG2 clip");

    // Reset so that a header without W or H is refused below instead of taking the size of a clip
    // opened earlier.
    width = height = 0;
    chromaShiftX = chromaShiftY = 1;
    frameRate = 30.0;
    std::istringstream fields(header.substr(10));
    std::string field;
    while (fields >> field) {
        const std::string_view value = std::string_view(field).substr(1);
        switch (field[0]) {
            case 'W':
                if (!ParseInt(value, width)) return refused("bad width");
                break;
            case 'H':
                if (!ParseInt(value, height)) return refused("bad height");
                break;
            // F30000:1001 gives about 29.97. A malformed or out-of-range rate leaves 30 in place
            // and does not refuse the clip.
            case 'F': {
                const auto colon = value.find(':');
                int num = 0;
                int den = 0;
                if (colon != std::string_view::npos && ParseInt(value.substr(0, colon), num) &&
                    ParseInt(value.substr(colon + 1), den) && num > 0 && den > 0) {
                    // A wild rate would have the capture thread spin or stall.
                    const double rate = static_cast<double>(num) / den;
                    if (rate >= MinFrameRate && rate <= MaxFrameRate) frameRate = rate;
                }
                break;
            }
            case 'C':
                // Compared whole, so that a longer name such as 420p10, whose samples take two
                // bytes, is refused.
                if (value == "420" || value == "420jpeg" || value == "420paldv" || value == "420mpeg2") {
                    chromaShiftX = chromaShiftY = 1;
                } else if (value == "422") {
                    chromaShiftX = 1;
                    chromaShiftY = 0;
                } else if (value == "444") {
                    chromaShiftX = chromaShiftY = 0;
                } else if (value == "mono") {
                    chromaShiftX = chromaShiftY = -1;
                } else {
                    return refused("colour space " + std::string(value) + " is not supported");
                }
                break;
            default:
                break;  // interlacing, aspect and extensions do not change the layout
        }
    }
    // Both sides may be in range while the area is not: 16384 by 4096 just passes, 16384 by 4097
    // does not.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        static_cast<long long>(width) * height > MaxPixels) {
        return refused("frame size missing or too large");
    }
    firstFrame = file.tellg();
    return Success();
}

std::optional<CameraFrame> Y4mReader::ReadFrame() {
    if (!file.is_open() || width <= 0) return std::nullopt;
    std::string frameHeader;
    if (!ReadLine(file, frameHeader) || frameHeader.rfind("FRAME", 0) != 0) return std::nullopt;

    const std::size_t lumaSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const bool mono = chromaShiftX < 0;
    // Rounds up so that an odd last column has its chroma sample: width 5 with shift 1 gives 6 >>
    // 1 = 3. Mono is tested first because a shift by -1 is undefined.
    const int chromaWidth = mono ? 0 : (width + (1 << chromaShiftX) - 1) >> chromaShiftX;
    const int chromaHeight = mono ? 0 : (height + (1 << chromaShiftY) - 1) >> chromaShiftY;
    const std::size_t chromaSize = static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight);

    CameraFrame frame;
    frame.luma = GrayImage(width, height);
    // U fills the first half and V the second; for mono the buffer is empty and nothing is read
    // into it.
    std::vector<std::uint8_t> chroma(2 * chromaSize);
    if (!file.read(reinterpret_cast<char*>(frame.luma.pixels.data()), static_cast<std::streamsize>(lumaSize)) ||
        !file.read(reinterpret_cast<char*>(chroma.data()), static_cast<std::streamsize>(chroma.size()))) {
        return std::nullopt;
    }

    std::vector<std::uint8_t> rgba(lumaSize * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int luma = frame.luma.At(x, y);
            int u = 128;
            int v = 128;
            if (!mono) {
                const std::size_t c = static_cast<std::size_t>(y >> chromaShiftY) * static_cast<std::size_t>(chromaWidth) +
                                      static_cast<std::size_t>(x >> chromaShiftX);
                u = chroma[c];
                v = chroma[chromaSize + c];
            }
            // BT.601 studio range to full-range RGB, 8-bit fixed point.
            const int c = 298 * (luma - 16);
            const int d = u - 128;
            const int e = v - 128;
            std::uint8_t* p = &rgba[4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x))];
            // Adding 128 before the shift rounds to nearest. With neutral chroma, luma 235 gives
            // (298 * 219 + 128) >> 8 = 255, while luma 0 gives -19 and needs the clamp.
            p[0] = Clamp((c + 409 * e + 128) >> 8);
            p[1] = Clamp((c - 100 * d - 208 * e + 128) >> 8);
            p[2] = Clamp((c + 516 * d + 128) >> 8);
            p[3] = 255;
        }
    }
    frame.rgba = Texture::FromBytes(width, height, std::move(rgba)).value_or(Texture());
    return frame;
}

void Y4mReader::Rewind() {
    if (!file.is_open()) return;
    // Running off the end sets the fail bit, and seekg does nothing while it is set, so the flags
    // are cleared first.
    file.clear();
    file.seekg(firstFrame);
}

}  // namespace engine
