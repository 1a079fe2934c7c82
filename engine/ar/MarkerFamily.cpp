#include "engine/ar/MarkerFamily.h"

#include <memory>

extern "C" {
#include <apriltag/apriltag.h>
#include <apriltag/tag36h11.h>
}

namespace engine {

namespace {

struct FamilyDeleter {
    void operator()(apriltag_family_t* family) const { tag36h11_destroy(family); }
};

std::unique_ptr<apriltag_family_t, FamilyDeleter> CreateFamily() {
    return std::unique_ptr<apriltag_family_t, FamilyDeleter>(tag36h11_create());
}

}  // namespace

int MarkerFamily::Count() {
    return static_cast<int>(CreateFamily()->ncodes);
}

GrayImage MarkerFamily::Bitmap(int id) {
    auto family = CreateFamily();
    if (id < 0 || static_cast<std::uint32_t>(id) >= family->ncodes) return {};
    // Drawn from the family's own bit layout rather than the library's picture
    // helper, whose buffer would have to be freed with an allocator it does not
    // export. Black border and zero bits are 0, the quiet zone and one bits 255.
    const int side = BorderCells + 2;
    GrayImage out(side, side, 0);
    for (int i = 0; i < side; ++i) {
        out.At(i, 0) = out.At(i, side - 1) = out.At(0, i) = out.At(side - 1, i) = 255;
    }
    const std::uint64_t code = family->codes[id];
    for (std::uint32_t bit = 0; bit < family->nbits; ++bit) {
        if ((code >> (family->nbits - bit - 1)) & 1U) {
            out.At(static_cast<int>(family->bit_x[bit]) + 1, static_cast<int>(family->bit_y[bit]) + 1) = 255;
        }
    }
    return out;
}

}  // namespace engine
