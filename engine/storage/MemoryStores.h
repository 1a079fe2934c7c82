/*
 * Both stores inherit one map implementation and only translate their interface's method names to
 * it. The entries and the failure switch are public, so a test can prepare or inspect them
 * directly.
 */
#pragma once
// Key-value and credential stores in memory, for tests. `failWrites` makes
// every Set and Delete report a refusal without changing anything.

#include <map>

#include "engine/storage/ICredentialStore.h"
#include "engine/storage/IKeyValueStore.h"

namespace engine {

class MemoryTextMap {
public:
    bool Has(std::string_view key) const { return entries.find(key) != entries.end(); }
    std::optional<std::string> Get(std::string_view key) const {
        auto found = entries.find(key);
        if (found == entries.end()) return std::nullopt;
        return found->second;
    }
    // Replaces the text when the key is already there.
    bool Set(std::string_view key, std::string_view text) {
        if (failWrites) return false;
        entries.insert_or_assign(std::string(key), std::string(text));
        return true;
    }
    // Erasing a missing key still returns true; false comes only from failWrites.
    bool Erase(std::string_view key) {
        if (failWrites) return false;
        if (auto found = entries.find(key); found != entries.end()) entries.erase(found);
        return true;
    }

    // The transparent comparison lets find take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> entries;
    bool failWrites = false;
};

class MemoryKeyValueStore final : public IKeyValueStore, public MemoryTextMap {
public:
    bool HasKey(std::string_view key) const override { return Has(key); }
    std::optional<std::string> GetText(std::string_view key) const override { return Get(key); }
    bool SetText(std::string_view key, std::string_view text) override { return MemoryTextMap::Set(key, text); }
    bool DeleteKey(std::string_view key) override { return Erase(key); }
};

class MemoryCredentialStore final : public ICredentialStore, public MemoryTextMap {
public:
    bool Exists(std::string_view key) const override { return Has(key); }
    // The base must be named: a plain Get here would find this override and call itself without
    // end. The same goes for Set below.
    std::optional<std::string> Get(std::string_view key) const override { return MemoryTextMap::Get(key); }
    bool Set(std::string_view key, std::string_view secret) override { return MemoryTextMap::Set(key, secret); }
    bool Delete(std::string_view key) override { return Erase(key); }
};

}  // namespace engine
