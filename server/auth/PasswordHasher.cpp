#include "server/auth/PasswordHasher.h"

#include <sodium.h>

#include <stdexcept>

#include "server/core/Random.h"

namespace server {

std::size_t PasswordHasher::MemoryBytes() { return crypto_pwhash_MEMLIMIT_INTERACTIVE; }

PasswordHasher::PasswordHasher() : dummyHash(Hash(RandomHex(16))) {}

std::string PasswordHasher::Hash(const std::string& password) const {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordHasher::Verify(const std::string& hash, const std::string& password) const {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyDummy(const std::string& password) const { Verify(dummyHash, password); }

}  // namespace server
