#pragma once
// One object store of the page's IndexedDB database ("files", "preferences"
// or "credentials"), read from the copy preload.js loaded before main() and
// written through to the database, each write in a transaction of its own:
// a tab closed during a write leaves the record as it was, whole. A write
// is refused (false) when the browser gave the page no database; a failure
// of the transaction itself is only known later: the record then goes back
// to what was last committed (BrowserStorage.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BrowserStore {
public:
    explicit BrowserStore(std::string name) : name(std::move(name)) {}

    bool Has(std::string_view key) const;
    std::optional<std::vector<std::uint8_t>> Read(std::string_view key) const;
    bool Put(std::string_view key, std::span<const std::uint8_t> bytes);
    bool Delete(std::string_view key);
    const std::string& Name() const { return name; }

private:
    std::string name;
};

}  // namespace engine
