#pragma once
// A TrueType font opened with SDL_ttf, one face per pixel size, opened on
// first use. Works with no display: only SDL_ttf is initialised.
//
//   TtfFont::FindSystemFontFile()  the UI font shipped by the system's font packages
//   TtfFont::Open(path)            none (and a logged reason) when it cannot be read

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/text/Font.h"

struct _TTF_Font;

namespace engine {

class TtfFont final : public IFont {
public:
    // MARKERPLAY_FONT when set, else the first of DejaVu Sans and Noto Sans
    // found under /usr/share/fonts.
    static std::optional<std::filesystem::path> FindSystemFontFile();
    static std::unique_ptr<TtfFont> Open(const std::filesystem::path& file);
    // The system font, or none with the reason logged.
    static std::unique_ptr<TtfFont> OpenSystemFont();
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    float Advance(std::string_view utf8, int size) const override;
    float LineHeight(int size) const override;
    // The face for a size (clamped to 1..512), owned by this font; null if it cannot be opened.
    _TTF_Font* Face(int size) const;

private:
    explicit TtfFont(std::filesystem::path file);

    std::filesystem::path file;
    mutable std::map<int, _TTF_Font*> faces;
};

}  // namespace engine
