/*
 * Keeps attempt windows as database rows, so that processes sharing the database share the limits.
 * Reserve counts an attempt and reads the result in one statement, leaving no gap between check
 * and count; Release takes a count back. Names start with the scope, which lets several limiters
 * use one table.
 */
#include "server/auth/SharedRateLimiter.h"

namespace server {

namespace {
// Every this many reservations, a process deletes its scope's windows that
// have passed, so the table holds only live ones.
constexpr std::uint32_t SweepEvery = 1024;
}  // namespace

SharedRateLimiter::SharedRateLimiter(Database& database_, std::string scope_, int limit_, std::int64_t windowMs_)
    : database(database_), scope(std::move(scope_)), limit(limit_), windowMs(windowMs_) {}

std::int64_t SharedRateLimiter::Reserve(const std::string& key, std::int64_t nowMs) {
    const std::int64_t passed = nowMs - windowMs;       // a window that started by then is over
    // Refused attempts stop counting here, so a flood cannot push the number up without end.
    const std::int64_t full = std::int64_t{limit} + 1;  // attempts past the limit: refused
    std::int64_t started = nowMs, attempts = 1;
    const bool sweep = ++reserves % SweepEvery == 0;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        // With limit 5 and a 60000 ms window, a row started at 100000 with 5 attempts goes to 6 at
        // 130000: refused, wait 30000. At 160000 the window has passed, and the row restarts with
        // 1.
        auto rows = s.Query(
            "INSERT INTO attempt_windows (name, started_at, attempts) VALUES (?, ?, 1) "
            "ON CONFLICT (name) DO UPDATE SET "
            "started_at = CASE WHEN attempt_windows.started_at <= ? THEN excluded.started_at "
            "ELSE attempt_windows.started_at END, "
            "attempts = CASE WHEN attempt_windows.started_at <= ? THEN 1 "
            "WHEN attempt_windows.attempts < ? THEN attempt_windows.attempts + 1 ELSE ? END "
            "RETURNING started_at, attempts",
            {scope + key, nowMs, passed, passed, std::int64_t{limit}, full});
        started = AsInt(rows.at(0).at(0));
        attempts = AsInt(rows.at(0).at(1));
        if (sweep)
            s.Execute("DELETE FROM attempt_windows WHERE started_at <= ? AND substr(name, 1, ?) = ?",
                      {passed, static_cast<std::int64_t>(scope.size()), scope});
    });
    if (attempts <= limit) return 0;
    // At least 1, because 0 would tell the caller that the slot was taken.
    return std::max<std::int64_t>(1, started + windowMs - nowMs);
}

void SharedRateLimiter::Release(const std::string& key, std::int64_t takenMs) {
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        // A count past the limit marks refusals, not slots, so with limit 5 both 6 and 5 become 4.
        // The time bounds match only the window in which the slot was taken.
        s.Execute(
            "UPDATE attempt_windows SET attempts = CASE WHEN attempts > ? THEN ? - 1 ELSE attempts - 1 END "
            "WHERE name = ? AND attempts > 0 AND started_at <= ? AND started_at > ?",
            {std::int64_t{limit}, std::int64_t{limit}, scope + key, takenMs, takenMs - windowMs});
    });
}

}  // namespace server
