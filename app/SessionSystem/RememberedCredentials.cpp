/*
 * Looks in the protected store first and falls back to the plain one, moving what it finds there.
 * A null store pointer is treated as a store without the entry, and for writing as one that
 * refuses.
 */
#include "app/SessionSystem/RememberedCredentials.h"

#include "engine/core/Log.h"

namespace app {

bool RememberedCredentials::Exist() const {
    return (protectedStore != nullptr && protectedStore->Exists(key)) ||
           (plainStore != nullptr && plainStore->HasKey(key));
}

std::optional<std::string> RememberedCredentials::Read() {
    if (protectedStore != nullptr) {
        if (auto text = protectedStore->Get(key)) return text;
    }
    if (plainStore == nullptr) return std::nullopt;
    std::optional<std::string> text = plainStore->GetText(key);
    if (!text) return std::nullopt;
    // Copy first, delete second: a failure in between leaves the entry in two places rather than
    // in none.
    if (protectedStore == nullptr || !protectedStore->Set(key, *text)) {
        engine::Log::Warning("The remembered credentials could not be moved into the protected store; "
                             "they stay where they are until a later attempt succeeds");
        return text;
    }
    if (!plainStore->DeleteKey(key)) {
        engine::Log::Warning("The remembered credentials were moved into the protected store, "
                             "but their old plain entry could not be deleted");
    }
    return text;
}

bool RememberedCredentials::Write(const std::string& text) {
    if (protectedStore != nullptr && protectedStore->Set(key, text)) return true;
    engine::Log::Warning("The credentials could not be remembered: the protected store refused them");
    return false;
}

void RememberedCredentials::Delete() {
    // The two deletions are independent, so a failure in one store does not spare the other. An
    // entry left in the plain store would be found by the next Read and would sign the user in
    // again after a sign-out.
    if (protectedStore != nullptr && !protectedStore->Delete(key)) {
        engine::Log::Warning("The remembered credentials could not be deleted from the protected store");
    }
    if (plainStore != nullptr && !plainStore->DeleteKey(key)) {
        engine::Log::Warning("The remembered credentials could not be deleted from the key-value store");
    }
}

}  // namespace app
