#pragma once
// Argon2id password hashes (libsodium's interactive limits: 64 MiB, 2 passes).
// Verify against a dummy hash when the login is unknown, so that an unknown
// login and a wrong password cost the same time. At most `atOnce` hashes run
// together (each takes MemoryBytes()); further callers wait their turn. A
// server verifies in helper processes (HashHelpers.h), so that the hashes'
// memory comes and goes outside the process that answers games.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "server/auth/HashHelpers.h"

namespace server {

class PasswordHasher {
public:
    // What one hash or verification takes while it runs.
    static std::size_t MemoryBytes();
    enum class Verifying { InThisProcess, InHelpers };
    explicit PasswordHasher(int atOnce = 1, Verifying where = Verifying::InThisProcess);
    std::string Hash(const std::string& password) const;
    bool Verify(const std::string& hash, const std::string& password) const;
    // Burns one verification's worth of time for an unknown login.
    void VerifyDummy(const std::string& password) const;
    int AtOnce() const { return atOnce; }

private:
    class Turn;
    const int atOnce;
    mutable std::mutex mutex;
    mutable std::condition_variable freed;
    mutable int running = 0;
    std::string dummyHash;
    // Present when verifying in helpers, `atOnce` of them.
    std::unique_ptr<HashHelpers> helpers;
};

}  // namespace server
