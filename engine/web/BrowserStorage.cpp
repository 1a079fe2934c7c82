/*
 * Converts text values to and from stored bytes and reports writes that failed late. A missing
 * record stays distinct from an empty one: the first reads as nullopt, the second as an empty
 * string.
 */
#include "engine/web/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/web/BrowserCalls.h"

namespace engine {
namespace {

std::optional<std::string> AsText(std::optional<std::vector<std::uint8_t>> bytes) {
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The span borrows the text's memory, so it must not outlive the text.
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

void WriteFailureLog::OnFrame(World&) {
    // Drains every waiting failure in one frame, until the page returns null.
    for (char* failure = markerplay_store_take_failure(); failure != nullptr;
         failure = markerplay_store_take_failure()) {
        const std::string text = browser::TakeText(failure);
        // A message is store, key and reason, split at the first two newlines:
        // "files\na.txt\nfull" splits at 5 and 11. With no newline, first + 1 wraps to 0 and the
        // second search finds nothing either, so the message is skipped.
        const auto first = text.find('\n');
        const auto second = text.find('\n', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string store = text.substr(0, first);
        const std::string key = text.substr(first + 1, second - first - 1);
        Log::Error("Browser storage: cannot write indexeddb:markerplay/" + store + "/" + key + ": " +
                   text.substr(second + 1) + "; the last stored version is kept");
    }
}

}  // namespace engine
