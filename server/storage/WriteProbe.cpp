/*
 * Tells whether the database accepts writes by really writing one fixed row, and remembers the
 * answer for a second.
 */
#include "server/storage/WriteProbe.h"

namespace server {

namespace {
constexpr std::int64_t ProbeEveryMs = 1000;
}  // namespace

bool WriteProbe::Writable(std::int64_t nowMs) {
    std::lock_guard lock(mutex);
    // A probe at 5000 answers up to 5999. A clock set back forces a new probe, or the old answer
    // could linger.
    if (checked && nowMs - checkedAtMs < ProbeEveryMs && nowMs >= checkedAtMs) return writable;
    try {
        database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
            s.Execute(
                "INSERT INTO write_probes (id, checked_at) VALUES (1, ?) "
                "ON CONFLICT (id) DO UPDATE SET checked_at = excluded.checked_at",
                {nowMs});
        });
        writable = true;
    } catch (const DatabaseError&) {
        writable = false;
    }
    checked = true;
    checkedAtMs = nowMs;
    return writable;
}

}  // namespace server
