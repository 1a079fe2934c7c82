/*
 * Adapts the key-value interface to one TextMapFile. Calls pass straight through, so their results
 * are the file object's own.
 */
#pragma once
// The key-value store as the file "preferences.json" in the data folder.

#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/TextMapFile.h"

namespace engine {

class FileKeyValueStore final : public IKeyValueStore {
public:
    // Shared access leaves the file's mode to the umask, unlike the owner-only mode the
    // credentials file asks for.
    explicit FileKeyValueStore(IDataFolder& folder) : file(folder, "preferences.json", FileAccess::Shared, "preferences") {}

    bool HasKey(std::string_view key) const override { return file.Has(key); }
    std::optional<std::string> GetText(std::string_view key) const override { return file.Get(key); }
    bool SetText(std::string_view key, std::string_view text) override { return file.Set(key, text); }
    bool DeleteKey(std::string_view key) override { return file.Erase(key); }

private:
    TextMapFile file;
};

}  // namespace engine
