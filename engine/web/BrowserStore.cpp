/*
 * Passes each operation to the page under the store's name and the key. Keys are copied into
 * strings because a string_view need not end in a null. A negative size means no record, so an
 * empty record still counts as present.
 */
#include "engine/web/BrowserStore.h"

#include "engine/web/BrowserCalls.h"

namespace engine {

bool BrowserStore::Has(std::string_view key) const {
    return markerplay_store_size(name.c_str(), std::string(key).c_str()) >= 0;
}

std::optional<std::vector<std::uint8_t>> BrowserStore::Read(std::string_view key) const {
    const std::string text(key);
    // The size comes first because the read call takes no length: the buffer must already fit.
    const int size = markerplay_store_size(name.c_str(), text.c_str());
    if (size < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    markerplay_store_read(name.c_str(), text.c_str(), bytes.data());
    return bytes;
}

bool BrowserStore::Put(std::string_view key, std::span<const std::uint8_t> bytes) {
    return markerplay_store_put(name.c_str(), std::string(key).c_str(), bytes.data(), static_cast<int>(bytes.size())) !=
           0;
}

bool BrowserStore::Delete(std::string_view key) {
    return markerplay_store_delete(name.c_str(), std::string(key).c_str()) != 0;
}

}  // namespace engine
