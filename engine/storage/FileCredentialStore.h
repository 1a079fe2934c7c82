#pragma once
// Credentials as the file "credentials.json" in the data folder, readable by
// the user only (file 0600, folder 0700). The fallback where no Secret Service
// answers: protected by the file system's permissions, not encrypted.

#include "engine/storage/ICredentialStore.h"
#include "engine/storage/TextMapFile.h"

namespace engine {

class FileCredentialStore final : public ICredentialStore {
public:
    static constexpr const char* fileName = "credentials.json";

    explicit FileCredentialStore(IDataFolder& folder) : file(folder, fileName, FileAccess::OwnerOnly, "credentials") {}

    bool Exists(std::string_view key) const override { return file.Has(key); }
    std::optional<std::string> Get(std::string_view key) const override { return file.Get(key); }
    bool Set(std::string_view key, std::string_view secret) override { return file.Set(key, secret); }
    bool Delete(std::string_view key) override { return file.Erase(key); }

private:
    TextMapFile file;
};

}  // namespace engine
