#pragma once
// A data folder in memory, for tests of code that stores files. It remembers
// the access each file was written with and can be told to fail writes.

#include <map>

#include "engine/storage/IDataFolder.h"

namespace engine {

class MemoryDataFolder final : public IDataFolder {
public:
    struct File {
        std::vector<std::uint8_t> bytes;
        FileAccess access = FileAccess::Shared;
    };

    bool Exists(std::string_view name) const override { return files.find(name) != files.end(); }
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name) const override {
        auto file = files.find(name);
        if (file == files.end()) return std::nullopt;
        return file->second.bytes;
    }
    bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes, FileAccess access) override {
        if (failWrites || name.empty()) return false;
        files[std::string(name)] = File{{bytes.begin(), bytes.end()}, access};
        return true;
    }
    std::string PathOf(std::string_view name) const override { return "memory/" + std::string(name); }

    std::map<std::string, File, std::less<>> files;
    bool failWrites = false;
};

}  // namespace engine
