#pragma once
// The text of an input field being typed: UTF-8 kept whole code point by
// code point, an optional length limit in code points, and what is shown
// (the text, or one mask character per code point for passwords).

#include <string>
#include <string_view>

#include "common/EnumNames.h"

namespace engine {

enum class ContentType { Standard, Password };

// The members by name, for scene files and messages.
constexpr auto EnumNames(ContentType) {
    return common::NameList<ContentType>({{ContentType::Standard, "Standard"}, {ContentType::Password, "Password"}});
}

class TextEdit {
public:
    const std::string& Text() const { return text; }
    // Replaces the text, cut to the limit.
    void SetText(std::string_view utf8);
    // Appends typed text; invalid UTF-8 bytes and control characters are dropped.
    void Type(std::string_view utf8);
    // Removes the last code point.
    void Backspace();
    void SetCharacterLimit(int limit);  // 0: no limit
    std::string Shown(ContentType type) const;
    static int CodePoints(std::string_view utf8);

private:
    std::string text;
    int characterLimit = 0;
};

}  // namespace engine
