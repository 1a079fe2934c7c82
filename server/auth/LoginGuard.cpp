/*
 * Decides whether a password attempt may go on, using one limiter by client address and one by
 * login. Admit takes the slots and returns a Ticket; after a right password the caller hands that
 * ticket to Succeeded, which returns the login's slot and remembers the address. After a wrong
 * password nothing is called, and the slots stay taken.
 */
#include "server/auth/LoginGuard.h"

#include <algorithm>

#include "server/auth/SharedRateLimiter.h"
#include "server/core/Clock.h"

namespace server {

namespace {
// A player's phone, home and a friend's: enough places, and little memory
// per login, which only a right password can add to.
constexpr std::size_t AddressesPerLogin = 4;

std::unique_ptr<AttemptLimiter> Limiter(Database* shared, const char* scope, int limit, double windowSeconds) {
    // The scope keeps addresses and logins apart in the shared table; in memory each limiter has
    // its own map and needs none.
    if (shared != nullptr) return std::make_unique<SharedRateLimiter>(*shared, scope, limit, MsOf(windowSeconds));
    return std::make_unique<RateLimiter>(limit, MsOf(windowSeconds));
}

}  // namespace

LoginGuard::LoginGuard(const Settings& settings, Database* shared)
    : attemptsPerAddress(
          Limiter(shared, "address:", settings.loginAttemptsPerAddress, settings.loginAddressWindowSeconds)),
      failuresPerLogin(Limiter(shared, "login:", settings.loginFailuresPerLogin, settings.loginFailureWindowSeconds)) {}

LoginGuard::Ticket LoginGuard::Admit(const std::string& login, const std::string& address, std::int64_t nowMs) {
    Ticket ticket{0, false, nowMs};
    // An address over its limit stops here, so its further attempts use up none of the login's
    // slots.
    if ((ticket.waitMs = attemptsPerAddress->Reserve(address, nowMs)) > 0) return ticket;
    if (Known(login, address)) return ticket;
    ticket.waitMs = failuresPerLogin->Reserve(login, nowMs);
    ticket.tookLoginSlot = ticket.waitMs == 0;
    return ticket;
}

void LoginGuard::Succeeded(const Ticket& ticket, const std::string& login, const std::string& address) {
    // The slot goes back under the time it was taken, so a window begun since then keeps its
    // count.
    if (ticket.tookLoginSlot) failuresPerLogin->Release(login, ticket.atMs);
    std::lock_guard lock(knownMutex);
    auto& addresses = knownAddresses[login];
    if (std::find(addresses.begin(), addresses.end(), address) != addresses.end()) return;
    addresses.push_back(address);
    // With A, B, C and D stored, a login from E drops A. The order is that of adding: a repeated
    // login does not move its address back.
    if (addresses.size() > AddressesPerLogin) addresses.pop_front();
}

bool LoginGuard::Known(const std::string& login, const std::string& address) {
    std::lock_guard lock(knownMutex);
    auto it = knownAddresses.find(login);
    return it != knownAddresses.end() && std::find(it->second.begin(), it->second.end(), address) != it->second.end();
}

}  // namespace server
