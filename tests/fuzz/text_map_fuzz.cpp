// Any bytes in a store file must read as texts or as a damaged (empty)
// store, and the store must stay writable.

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/storage/FileKeyValueStore.h"
#include "engine/storage/MemoryDataFolder.h"

namespace {

class QuietSink final : public engine::ILogSink {
public:
    void Write(const engine::LogEntry&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QuietSink quiet;
    static const bool pushed = (engine::Log::PushSink(quiet), true);
    (void)pushed;
    engine::MemoryDataFolder folder;
    folder.files["preferences.json"].bytes.assign(data, data + size);
    engine::FileKeyValueStore store(folder);
    (void)store.GetText("LOGIN_PAYLOAD");
    if (!store.SetText("LOGIN_PAYLOAD", "{}") || store.GetText("LOGIN_PAYLOAD") != "{}") __builtin_trap();
    return 0;
}
