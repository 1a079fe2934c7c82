/*
 * Stores and reads games and their results through the caller's session, so nothing here commits.
 * Rows are read by column position, which ties each SELECT list to the code that unpacks it.
 * Storing a result tells a repeated submission apart from a contradicting one.
 */
#include "server/storage/GameRepository.h"

namespace server {

void GameRepository::Create(const GameRecord& game) {
    // The type is widened to 64 bits because that is the one integer kind SqlValue holds.
    s.Execute("INSERT INTO games (id, user_id, game_type, location_id, started_at) VALUES (?, ?, ?, ?, ?)",
              {game.id, game.userId, std::int64_t{static_cast<std::int32_t>(game.gameType)}, game.locationId,
               game.startedAtMs});
}

std::optional<GameRecord> GameRepository::Find(const std::string& gameId) {
    std::optional<GameRecord> game;
    auto rows = s.Query("SELECT user_id, game_type, location_id, started_at FROM games WHERE id = ?", {gameId});
    // The id is the primary key, so there is at most one row; no row gives an empty optional.
    if (!rows.empty()) {
        game = GameRecord{gameId, AsText(rows[0][0]), static_cast<common::GameType>(AsInt(rows[0][1])),
                          AsText(rows[0][2]), AsInt(rows[0][3])};
    }
    return game;
}

std::optional<GameRepository::StoredResult> GameRepository::FindResult(const std::string& gameId) {
    std::optional<StoredResult> result;
    auto rows = s.Query("SELECT play_time, score FROM results WHERE game_id = ?", {gameId});
    // A game without a stored result yields an empty optional, which differs from a stored score
    // of 0.
    if (!rows.empty()) result = StoredResult{AsDouble(rows[0][0]), AsInt(rows[0][1])};
    return result;
}

std::vector<ResultListing> GameRepository::ListResults(const std::optional<std::string>& login) {
    std::vector<ResultListing> listing;
    // The query starts from results with inner joins, so a game that has no result yet is not
    // listed.
    std::string sql =
        "SELECT g.id, u.id, u.login, g.game_type, r.score, r.play_time, r.stored_at "
        "FROM results r JOIN games g ON g.id = r.game_id JOIN users u ON u.id = g.user_id";
    std::vector<SqlValue> parameters;
    if (login) {
        // Only fixed text is appended; the login itself travels as a bound parameter.
        sql += " WHERE u.login = ?";
        parameters.emplace_back(*login);
    }
    // The game id breaks ties, so results stored in the same millisecond keep a stable order.
    for (const auto& row : s.Query(sql + " ORDER BY r.stored_at, g.id", parameters))
        listing.push_back({AsText(row[0]), AsText(row[1]), AsText(row[2]),
                           static_cast<common::GameType>(AsInt(row[3])), AsInt(row[4]), AsDouble(row[5]),
                           AsInt(row[6])});
    return listing;
}

StoreResultStatus GameRepository::StoreResult(const GameRecord& game, double playTime, std::int64_t score,
                                              std::int64_t nowMs) {
    // Checked by insert rather than by an earlier read: another process on
    // the same database may store this game's result in between.
    auto inserted = s.Execute(
        "INSERT INTO results (game_id, play_time, score, stored_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (game_id) DO NOTHING",
        {game.id, playTime, score, nowMs});
    // When the game already has a result, DO NOTHING changes zero rows and leaves the first result
    // in place.
    if (inserted != 0) return StoreResultStatus::Stored;
    // The comparison is exact. With 12.5 and 300 stored, sending 12.5 and 300 again counts as
    // identical, while 12.5 and 301 is a conflict.
    auto stored = FindResult(game.id);
    return stored && stored->playTime == playTime && stored->score == score ? StoreResultStatus::AlreadyStoredIdentical
                                                                           : StoreResultStatus::Conflict;
}

}  // namespace server
