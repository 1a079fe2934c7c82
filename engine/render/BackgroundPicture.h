#pragma once
// A picture drawn behind everything while it is shown: the camera view of AR.

#include <cstdint>

#include "engine/image/Texture.h"

namespace engine {

class IBackgroundPicture {
public:
    virtual ~IBackgroundPicture() = default;
    virtual bool PictureShown() const = 0;
    virtual const Texture& Picture() const = 0;
    // Counts up whenever Picture() changes.
    virtual std::uint64_t PictureVersion() const = 0;
};

}  // namespace engine
