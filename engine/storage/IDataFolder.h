#pragma once
// The application's persistent data folder: whole files by name.
//
//   Exists(name)                      whether the file is there
//   ReadAllBytes(name)                its bytes, or nothing when missing or unreadable
//   WriteAllBytes(name, bytes, access) replaces it atomically; false on failure
//   PathOf(name)                      where the file lives (for messages and tools)
//
// A name is one file name inside the folder, never a path: whatever text it
// holds ("a/b", "..", ".hidden") stays inside the folder, so names that come
// from the server cannot reach other files. Failures are logged by the folder;
// callers only see the result.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine {

class IDataFolder {
public:
    virtual ~IDataFolder() = default;
    virtual bool Exists(std::string_view name) const = 0;
    virtual std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name) const = 0;
    virtual bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes, FileAccess access) = 0;
    virtual std::string PathOf(std::string_view name) const = 0;
};

}  // namespace engine
