/*
 * Keeps credentials in the desktop keyring through libsecret's blocking calls. Connect probes the
 * service and is the way to obtain a store, which has no state of its own. Each operation builds
 * an attribute table from the key, passes it with the shared schema, and lets Failed log and free
 * any error.
 */
#include "engine/storage/SecretServiceCredentialStore.h"

#include <libsecret/secret.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

const SecretSchema& Schema() {
    // Built once, on first use. The zeroed remainder matters: libsecret reads attributes up to the
    // first one without a name.
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.markerplay.Credential";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "key";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return schema;
}

// The attribute table libsecret matches items by; it copies what it needs.
class Attributes {
public:
    explicit Attributes(std::string_view key)
        : text(key), table(g_hash_table_new(g_str_hash, g_str_equal)) {
        // The table stores bare pointers and frees neither key nor value. The value points into
        // the text member, so this object must live until the libsecret call returns.
        g_hash_table_insert(table, const_cast<char*>("key"), text.data());
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    ~Attributes() { g_hash_table_unref(table); }
    GHashTable* Get() const { return table; }

private:
    std::string text;
    GHashTable* table;
};

// Takes a libsecret error: logs its message (which never holds the secret)
// and frees it. Returns whether there was one.
bool Failed(GError* error, std::string_view operation) {
    if (error == nullptr) return false;
    Log::Error("Secret Service: cannot " + std::string(operation) + ": " + error->message);
    g_error_free(error);
    return true;
}

}  // namespace

std::unique_ptr<SecretServiceCredentialStore> SecretServiceCredentialStore::Connect(std::string& reason) {
    // A lookup is the cheapest call that needs the bus, the service and an
    // unlocked default collection all at once.
    GError* error = nullptr;
    // Nothing needs to be stored under this key: an absent item is not an error, so only a failing
    // service makes the probe fail.
    Attributes probe("markerplay.probe");
    gchar* found = secret_password_lookupv_sync(&Schema(), probe.Get(), nullptr, &error);
    secret_password_free(found);
    if (error != nullptr) {
        // The message belongs to the error, so it is copied before the error is freed.
        reason = error->message;
        g_error_free(error);
        return nullptr;
    }
    // std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SecretServiceCredentialStore>(new SecretServiceCredentialStore());
}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view key) const {
    GError* error = nullptr;
    Attributes attributes(key);
    gchar* secret = secret_password_lookupv_sync(&Schema(), attributes.Get(), nullptr, &error);
    if (Failed(error, "read a credential")) return std::nullopt;
    // No error and no secret means the key is unknown; unlike a failure, this is not logged.
    if (secret == nullptr) return std::nullopt;
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

// Fetches the secret itself, so a failed read is logged and counts as not existing.
bool SecretServiceCredentialStore::Exists(std::string_view key) const { return Get(key).has_value(); }

bool SecretServiceCredentialStore::Set(std::string_view key, std::string_view secret) {
    // libsecret takes a C string here, so "ab", NUL, "cd" would come back as just "ab".
    if (secret.find('\0') != std::string_view::npos) {
        Log::Error("Secret Service: a credential with a NUL character cannot be stored");
        return false;
    }
    GError* error = nullptr;
    Attributes attributes(key);
    const std::string label = "Markerplay: " + std::string(key);
    const std::string value(secret);
    // An item with the same attributes is replaced. The label is shown in keyring programs, so it
    // holds the key but not the secret.
    secret_password_storev_sync(&Schema(), attributes.Get(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                nullptr, &error);
    return !Failed(error, "store a credential");
}

bool SecretServiceCredentialStore::Delete(std::string_view key) {
    GError* error = nullptr;
    Attributes attributes(key);
    secret_password_clearv_sync(&Schema(), attributes.Get(), nullptr, &error);
    // Clearing a key that has no item sets no error, so it counts as success.
    return !Failed(error, "delete a credential");
}

}  // namespace engine
