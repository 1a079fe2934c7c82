#pragma once
// The data folder on the local file system (XDG data dir by default). The
// folder is created on first need with mode 0700: it holds the user's icons,
// preferences and possibly credentials.

#include <filesystem>

#include "engine/storage/IDataFolder.h"

namespace engine {

class DataFolder final : public IDataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    bool Exists(std::string_view name) const override;
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name) const override;
    bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes, FileAccess access) override;
    std::string PathOf(std::string_view name) const override;

    // The file name a name is stored under: the name itself when it is a plain
    // file name; otherwise "/", "\", "%", NUL and a leading "." are written as
    // %XX, so distinct names stay distinct files and none escapes the folder or
    // hides among the folder's own hidden files. Empty names have no file.
    static std::optional<std::string> FileNameFor(std::string_view name);

    // Files larger than this are refused on reading rather than loaded whole.
    static constexpr std::uintmax_t maxFileSize = 64u * 1024u * 1024u;

private:
    std::optional<std::filesystem::path> FileFor(std::string_view name) const;
    bool EnsureRoot(FileAccess access);

    std::filesystem::path root;
};

}  // namespace engine
