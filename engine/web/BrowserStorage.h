#pragma once
// The storage services of the browser build, owned together like the
// desktop's: the data folder, the key-value store and the credential store,
// each an object store of the page's IndexedDB database. Install() makes
// them findable through a world's service locator.
//
// A write returns once the page has it, before its transaction commits. When
// the transaction then fails (a full quota, say), the record keeps what was
// last committed, in the database and in what reads return, as after a write
// that failed at once: a file is missing or old, a preference keeps its old
// value, a login is not remembered. The failure is logged, as the desktop
// logs a write it could not make, from the frame loop (WriteFailureLog).

#include <span>

#include "engine/core/ServiceLocator.h"
#include "engine/core/World.h"
#include "engine/storage/ICredentialStore.h"
#include "engine/storage/IDataFolder.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/web/BrowserStore.h"

namespace engine {

// A file name is a key: it cannot lead out of the store, whatever it holds.
class BrowserDataFolder final : public IDataFolder {
public:
    bool Exists(std::string_view name) const override { return store.Has(name); }
    std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name) const override {
        return store.Read(name);
    }
    bool WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes, FileAccess) override {
        return store.Put(name, bytes);
    }
    std::string PathOf(std::string_view name) const override {
        return "indexeddb:markerplay/" + store.Name() + "/" + std::string(name);
    }

private:
    BrowserStore store{"files"};
};

class BrowserKeyValueStore final : public IKeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return store.Has(key); }
    std::optional<std::string> GetText(std::string_view key) const override;
    bool SetText(std::string_view key, std::string_view text) override;
    bool DeleteKey(std::string_view key) override { return store.Delete(key); }

private:
    BrowserStore store{"preferences"};
};

// Encrypted in the database under the page's non-extractable key (preload.js).
class BrowserCredentialStore final : public ICredentialStore {
public:
    bool Exists(std::string_view key) const override { return store.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view secret) override;
    bool Delete(std::string_view key) override { return store.Delete(key); }

private:
    BrowserStore store{"credentials"};
};

// Logs each write whose transaction failed, naming the record, never its content.
class WriteFailureLog final : public IFrameSystem {
public:
    void OnFrame(World& world) override;
};

class BrowserStorage {
public:
    void Install(World& world) {
        world.Services().Set<IDataFolder>(folder);
        world.Services().Set<IKeyValueStore>(preferences);
        world.Services().Set<ICredentialStore>(credentials);
        world.AddSystem(FramePhase::Progress, failures);
    }

    BrowserDataFolder folder;
    BrowserKeyValueStore preferences;
    BrowserCredentialStore credentials;

private:
    WriteFailureLog failures;
};

}  // namespace engine
