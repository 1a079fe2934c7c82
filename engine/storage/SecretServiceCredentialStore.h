#pragma once
// Credentials in the desktop's Secret Service (GNOME Keyring, KWallet, ...)
// through libsecret, each under the attribute key=<key> of this application's
// schema in the default collection. Calls are synchronous on the session bus.

#include <memory>

#include "engine/storage/ICredentialStore.h"

namespace engine {

class SecretServiceCredentialStore final : public ICredentialStore {
public:
    // A store when a Secret Service answers on the session bus; otherwise
    // nothing, and `reason` says why (no bus, no service, locked).
    static std::unique_ptr<SecretServiceCredentialStore> Connect(std::string& reason);

    bool Exists(std::string_view key) const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view secret) override;
    bool Delete(std::string_view key) override;

private:
    SecretServiceCredentialStore() = default;
};

}  // namespace engine
