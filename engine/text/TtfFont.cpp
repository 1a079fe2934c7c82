/*
 * Measures text with SDL_ttf, caching one face per clamped size. Each font object holds one
 * reference to the library, taken in Open before construction and given back by the destructor, so
 * a new way of creating fonts must acquire it as well.
 */
#include "engine/text/TtfFont.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// SDL_ttf keeps a use count, so every font opening and closing its own
// reference is safe with several fonts alive.
bool AcquireTtf() {
    if (TTF_Init() == 0) return true;
    Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
    return false;
}

}  // namespace

std::optional<std::filesystem::path> TtfFont::FindSystemFontFile() {
    // An empty variable counts as unset. A set one is returned without checking the file, so a bad
    // path only shows when Open tries it.
    if (const char* chosen = std::getenv("MARKERPLAY_FONT"); chosen && *chosen) return std::filesystem::path(chosen);
    static constexpr std::array candidates = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    };
    for (const char* candidate : candidates) {
        // The error_code overload returns false on a file system error instead of throwing, so the
        // search moves on.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return std::filesystem::path(candidate);
    }
    return std::nullopt;
}

std::unique_ptr<TtfFont> TtfFont::Open(const std::filesystem::path& file) {
    if (!AcquireTtf()) return nullptr;
    std::unique_ptr<TtfFont> font(new TtfFont(file));
    // Opening one face now proves the file usable. On failure the destructor releases the library
    // reference taken above.
    if (!font->Face(16)) return nullptr;
    return font;
}

std::unique_ptr<TtfFont> TtfFont::OpenSystemFont() {
    auto file = FindSystemFontFile();
    if (!file) {
        Log::Error("No UI font found: install fonts-dejavu-core or set MARKERPLAY_FONT to a .ttf file");
        return nullptr;
    }
    return Open(*file);
}

TtfFont::TtfFont(std::filesystem::path f) : file(std::move(f)) {}

TtfFont::~TtfFont() {
    for (auto& [size, face] : faces) {
        // Faces must be closed before TTF_Quit, which may shut the library down.
        if (face) TTF_CloseFont(face);
    }
    TTF_Quit();
}

TTF_Font* TtfFont::Face(int size) const {
    size = std::clamp(size, 1, 512);
    // The null entry stays if opening fails, so a bad size is logged once and not retried. Sizes
    // 600 and 512 share one face.
    auto [it, inserted] = faces.try_emplace(size, nullptr);
    if (inserted) {
        it->second = TTF_OpenFont(file.c_str(), size);
        if (!it->second) Log::Error("Cannot open the font " + file.string() + ": " + TTF_GetError());
    }
    return it->second;
}

float TtfFont::Advance(std::string_view utf8, int size) const {
    TTF_Font* face = Face(size);
    if (!face || utf8.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not guarantee.
    const std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(face, text.c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

float TtfFont::LineHeight(int size) const {
    TTF_Font* face = Face(size);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(size);
}

}  // namespace engine
