#pragma once
// Who may try a password, decided before the hash runs (docs/server-api.md,
// "Login limits", sets the policy against the authentication standard it
// follows).
//
// 1. Every attempt from one client address takes a slot of that address's
//    window, right or wrong.
// 2. An attempt on a login from an address that has not logged in to it
//    before also takes a slot of the login's failure window; a right password
//    gives the slot back. An address that has logged in to the login passes
//    this step, so strangers who exhaust the login's window lock out only
//    other strangers, never the owner at a place the owner has used.
//
// Slots are taken in one step each, so simultaneous attempts cannot all pass
// a check made before any of them is counted. The windows live in the
// database when it is shared by several processes (PostgreSQL), so the
// limits hold across them, and in memory otherwise.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/auth/RateLimiter.h"
#include "server/core/Settings.h"
#include "server/storage/Database.h"

namespace server {

class LoginGuard {
public:
    // `shared`: the database several processes share; null keeps the windows in memory.
    LoginGuard(const Settings& settings, Database* shared = nullptr);

    struct Ticket {
        std::int64_t waitMs = 0;  // > 0: refused, try again after this long
        bool tookLoginSlot = false;
        std::int64_t atMs = 0;
    };
    Ticket Admit(const std::string& login, const std::string& address, std::int64_t nowMs);
    // The password was right: the login's slot goes back and the address is
    // remembered as one the login is used from.
    void Succeeded(const Ticket& ticket, const std::string& login, const std::string& address);

private:
    bool Known(const std::string& login, const std::string& address);

    std::unique_ptr<AttemptLimiter> attemptsPerAddress;
    std::unique_ptr<AttemptLimiter> failuresPerLogin;
    std::mutex knownMutex;
    // The last few addresses each login logged in from.
    std::unordered_map<std::string, std::deque<std::string>> knownAddresses;
};

}  // namespace server
