#pragma once
// The one remembered-credentials entry: the JSON text of a LoginPayload under
// one key in the protected credential store. An entry an older build left in
// the plain key-value store is still found, and on reading it is moved into
// the protected store and deleted from the plain one. Writing goes to the
// protected store only; deleting clears both.
//
// The stores are the world's; either may be missing (nothing is remembered
// then). No text of an entry ever reaches the log.

#include <optional>
#include <string>
#include <utility>

#include "engine/storage/ICredentialStore.h"
#include "engine/storage/IKeyValueStore.h"

namespace app {

class RememberedCredentials {
public:
    RememberedCredentials(std::string key, engine::ICredentialStore* protectedStore,
                          engine::IKeyValueStore* plainStore)
        : key(std::move(key)), protectedStore(protectedStore), plainStore(plainStore) {}

    bool Exist() const;
    // The entry's text, moving a plain one into the protected store first.
    // When the move cannot be completed the plain entry is kept (and used), so
    // that nothing is lost; the next read tries again.
    std::optional<std::string> Read();
    // False (with a log line) when the protected store refused it.
    bool Write(const std::string& text);
    void Delete();

private:
    std::string key;
    engine::ICredentialStore* protectedStore;
    engine::IKeyValueStore* plainStore;
};

}  // namespace app
