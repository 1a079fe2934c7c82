/*
 * Edits a UTF-8 string by whole code points. SetText and SetCharacterLimit both go through Type,
 * so filtering and the length limit are applied in one place. Backspace and the counting rely on
 * the stored text holding only complete sequences.
 */
#include "engine/ui/TextEdit.h"

namespace engine {
namespace {

// The length of the valid UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s) {
    // Reads the first byte unchecked, so the caller must pass a non-empty view.
    const auto lead = static_cast<unsigned char>(s[0]);
    std::size_t length = 0;
    // Leads C0 and C1 could only begin overlong forms, and leads above F4 would exceed U+10FFFF;
    // they leave the length at 0.
    if (lead < 0x80) length = 1;
    else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) length = 2;
    else if ((lead & 0xF0) == 0xE0) length = 3;
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

int TextEdit::CodePoints(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

void TextEdit::SetText(std::string_view utf8) {
    text.clear();
    Type(utf8);
}

void TextEdit::Type(std::string_view utf8) {
    std::size_t i = 0;
    int count = CodePoints(text);
    while (i < utf8.size()) {
        const std::size_t length = SequenceLength(utf8.substr(i));
        if (length == 0) {
            // Skips one byte only, so the bytes C3 41 lose the C3 but keep the A.
            ++i;
            continue;
        }
        const bool control = length == 1 && (static_cast<unsigned char>(utf8[i]) < 0x20 || utf8[i] == 0x7F);
        if (!control) {
            if (characterLimit > 0 && count >= characterLimit) return;
            text.append(utf8.substr(i, length));
            ++count;
        }
        i += length;
    }
}

void TextEdit::Backspace() {
    while (!text.empty()) {
        // For the bytes C3 A9, A9 is a continuation and the loop goes on; C3 is not, so removing
        // it ends the loop.
        const bool continuation = (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80;
        text.pop_back();
        if (!continuation) return;
    }
}

void TextEdit::SetCharacterLimit(int limit) {
    characterLimit = limit > 0 ? limit : 0;
    // The copy is needed because SetText clears the text before reading its argument.
    SetText(std::string(text));
}

std::string TextEdit::Shown(ContentType type) const {
    if (type == ContentType::Standard) return text;
    return std::string(static_cast<std::size_t>(CodePoints(text)), '*');
}

}  // namespace engine
