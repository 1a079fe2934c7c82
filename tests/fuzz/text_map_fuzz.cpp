// Any bytes in a store file must read as texts or as a damaged (empty)
// store, and the store must stay writable.

#include <cstdint>

#include "engine/storage/FileKeyValueStore.h"
#include "engine/storage/MemoryDataFolder.h"
#include "tests/fuzz/QuietLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::QuietLog quiet;
    engine::MemoryDataFolder folder;
    folder.files["preferences.json"].bytes.assign(data, data + size);
    engine::FileKeyValueStore store(folder);
    (void)store.GetText("LOGIN_PAYLOAD");
    if (!store.SetText("LOGIN_PAYLOAD", "{}") || store.GetText("LOGIN_PAYLOAD") != "{}") __builtin_trap();
    return 0;
}
