#pragma once
// What text layout needs to know about a font: how wide a run of UTF-8 text
// is and how far apart lines are, at a pixel size.

#include <string_view>

namespace engine {

class IFont {
public:
    virtual ~IFont() = default;
    virtual float Advance(std::string_view utf8, int size) const = 0;
    virtual float LineHeight(int size) const = 0;
};

}  // namespace engine
