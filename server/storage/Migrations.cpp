/*
 * Holds the schema as an ordered list of SQL steps and applies those a database has not had yet.
 * The table schema_migrations records one row per applied step, and its highest version is the
 * index of the next step to run. Steps, their version rows and the version check share one write
 * transaction, so a failing step leaves the database as it was. Because the position in the list
 * is the version, new steps belong at the end; an edit to an applied step never reaches databases
 * that already have it.
 */
#include "server/storage/Migrations.h"

#include "server/storage/SqlText.h"

#include <array>
#include <string_view>

namespace server {

namespace {

// Portable SQL only: both engines understand these types. Times are
// milliseconds since the Unix epoch; identifiers are random hex text.
constexpr std::array<std::string_view, 3> Steps = {
    R"sql(
CREATE TABLE users (
    id TEXT PRIMARY KEY,
    login TEXT NOT NULL UNIQUE,
    password_hash TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE refresh_tokens (
    token_hash TEXT PRIMARY KEY,
    family_id TEXT NOT NULL,
    user_id TEXT NOT NULL REFERENCES users(id),
    expires_at BIGINT NOT NULL,
    used_at BIGINT,
    revoked INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX refresh_tokens_family ON refresh_tokens(family_id);
CREATE TABLE locations (
    id TEXT PRIMARY KEY,
    game_type INTEGER NOT NULL,
    latitude DOUBLE PRECISION NOT NULL,
    longitude DOUBLE PRECISION NOT NULL,
    radius_m DOUBLE PRECISION NOT NULL,
    active_from BIGINT,
    active_until BIGINT
);
CREATE TABLE games (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    game_type INTEGER NOT NULL,
    location_id TEXT NOT NULL REFERENCES locations(id),
    started_at BIGINT NOT NULL
);
CREATE TABLE results (
    game_id TEXT PRIMARY KEY REFERENCES games(id),
    play_time DOUBLE PRECISION NOT NULL,
    score BIGINT NOT NULL,
    stored_at BIGINT NOT NULL
);
CREATE TABLE reward_rules (
    id TEXT PRIMARY KEY,
    game_type INTEGER NOT NULL,
    min_score BIGINT NOT NULL,
    name TEXT NOT NULL,
    icon TEXT NOT NULL
);
CREATE TABLE rewards (
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL REFERENCES users(id),
    game_id TEXT NOT NULL REFERENCES games(id),
    rule_id TEXT NOT NULL REFERENCES reward_rules(id),
    name TEXT NOT NULL,
    icon TEXT NOT NULL,
    won_at BIGINT NOT NULL
);
CREATE INDEX rewards_user ON rewards(user_id, won_at);
)sql",
    // Login limit windows that several processes on one database share.
    R"sql(
CREATE TABLE attempt_windows (
    name TEXT PRIMARY KEY,
    started_at BIGINT NOT NULL,
    attempts INTEGER NOT NULL
);
)sql",
    // The one row the readiness check writes.
    R"sql(
CREATE TABLE write_probes (
    id INTEGER PRIMARY KEY,
    checked_at BIGINT NOT NULL
);
)sql",
};

}  // namespace

int Migrate(Database& database) {
    int version = 0;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) {
        // Taken before the version is read, so a second server waits here and then sees the first
        // one's committed steps instead of running them again. PostgreSQL releases the lock when
        // the transaction ends.
        if (database.Kind() == Dialect::Postgres) s.Query("SELECT pg_advisory_xact_lock(727274)");
        s.Execute("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)");
        // MAX over an empty table is NULL, which AsInt would refuse; COALESCE turns it into 0 for
        // a new database.
        auto rows = s.Query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        version = static_cast<int>(AsInt(rows.at(0).at(0)));
        // A new database starts at 0, runs Steps[0] to Steps[2] and ends at version 3; one at
        // version 2 runs Steps[2] alone. A version at or above the list's size skips the loop and
        // is returned unchanged.
        for (auto step = static_cast<std::size_t>(version); step < Steps.size(); ++step) {
            // Each call takes one statement: libpq's parameterized calls and SQLite's
            // prepared statements both refuse several.
            for (const auto& statement : SplitStatements(Steps[step])) s.Execute(statement);
            version = static_cast<int>(step) + 1;
            s.Execute("INSERT INTO schema_migrations (version) VALUES (?)", {std::int64_t{version}});
        }
    });
    return version;
}

}  // namespace server
