/*
 * Hashes and verifies passwords with libsodium, limiting how many run at once. In this process a
 * Turn counts each run in and out through the shared running, mutex and freed; with helpers,
 * Verify goes to their pool instead, where a caller waits for an idle helper.
 */
#include "server/auth/PasswordHasher.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "server/core/Random.h"

namespace server {

std::size_t PasswordHasher::MemoryBytes() { return crypto_pwhash_MEMLIMIT_INTERACTIVE; }

// Holds one of the hasher's places while a hash runs.
class PasswordHasher::Turn {
public:
    explicit Turn(const PasswordHasher& hasher_) : hasher(hasher_) {
        std::unique_lock lock(hasher.mutex);
        hasher.freed.wait(lock, [this] { return hasher.running < hasher.atOnce; });
        ++hasher.running;
    }
    ~Turn() {
        {
            std::lock_guard lock(hasher.mutex);
            --hasher.running;
        }
        // Notified after the lock is released, so the woken caller does not run straight into a
        // held mutex.
        hasher.freed.notify_one();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    const PasswordHasher& hasher;
};

// The members' order matters: Hash already takes a Turn here, so atOnce, mutex, freed and running
// must be declared before dummyHash.
PasswordHasher::PasswordHasher(int atOnce_, Verifying where)
    : atOnce(std::max(1, atOnce_)),
      dummyHash(Hash(RandomHex(16))),
      helpers(where == Verifying::InHelpers ? std::make_unique<HashHelpers>(atOnce) : nullptr) {}

std::string PasswordHasher::Hash(const std::string& password) const {
    Turn turn(*this);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) const {
    if (helpers) return helpers->Verify(hash, password);
    Turn turn(*this);
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The result is dropped. The dummy was made by Hash with the limits real hashes get, so checking
// it costs the same.
void PasswordHasher::VerifyDummy(const std::string& password) const { Verify(dummyHash, password); }

}  // namespace server
