#pragma once
// A font whose every code point is as wide as the next, at any size, so that
// tests of layout can tell where lines break and links lie by arithmetic.

#include <string_view>

#include "engine/text/Font.h"

namespace test_support {

class FixedWidthFont final : public engine::IFont {
public:
    FixedWidthFont(float advance, float lineHeight) : advance(advance), lineHeight(lineHeight) {}

    float Advance(std::string_view utf8, int) const override {
        float width = 0;
        for (char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += advance;
        }
        return width;
    }
    float LineHeight(int) const override { return lineHeight; }

private:
    float advance;
    float lineHeight;
};

}  // namespace test_support
