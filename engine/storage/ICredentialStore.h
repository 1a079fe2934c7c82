#pragma once
// The platform's protected storage for secrets (remembered credentials).
//
//   Exists(key)          whether a secret is stored under the key
//   Get(key)             the secret, or nothing (also when the store cannot be read)
//   Set(key, secret)     stores it; false when it could not be kept
//   Delete(key)          removes it; false only when the store refused
//
// Implementations never write a secret to the log, not even in an error.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ICredentialStore {
public:
    virtual ~ICredentialStore() = default;
    virtual bool Exists(std::string_view key) const = 0;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    virtual bool Set(std::string_view key, std::string_view secret) = 0;
    virtual bool Delete(std::string_view key) = 0;
};

}  // namespace engine
