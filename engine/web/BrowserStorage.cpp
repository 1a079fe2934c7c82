#include "engine/web/BrowserStorage.h"

namespace engine {
namespace {

std::optional<std::string> AsText(std::optional<std::vector<std::uint8_t>> bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::string> BrowserKeyValueStore::GetText(std::string_view key) const { return AsText(store.Read(key)); }

bool BrowserKeyValueStore::SetText(std::string_view key, std::string_view text) {
    return store.Put(key, AsBytes(text));
}

std::optional<std::string> BrowserCredentialStore::Get(std::string_view key) const { return AsText(store.Read(key)); }

bool BrowserCredentialStore::Set(std::string_view key, std::string_view secret) {
    return store.Put(key, AsBytes(secret));
}

}  // namespace engine
