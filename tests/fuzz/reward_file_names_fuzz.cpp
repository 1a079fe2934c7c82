// Any reward name from the server must map to one plain file inside the data
// folder, and distinct names to distinct files.

#include <cstdint>
#include <string>

#include "app/Rewards/IconCache.h"
#include "engine/storage/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    const auto file = engine::DataFolder::FileNameFor(app::IconCache::FileNameOf(name));
    if (!file) __builtin_trap();  // FileNameOf never yields the empty name
    if (file->empty() || file->find('/') != std::string::npos || file->find('\0') != std::string::npos ||
        file->front() == '.')
        __builtin_trap();
    if (!name.empty()) {
        std::string other = name;
        other.back() = static_cast<char>(other.back() ^ 1);
        if (engine::DataFolder::FileNameFor(app::IconCache::FileNameOf(other)) == file) __builtin_trap();
    }
    return 0;
}
