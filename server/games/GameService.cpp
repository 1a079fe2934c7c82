/*
 * Decides where a game may start and whether a submitted result counts. CanPlay and Start put the
 * same question to the cached location index, and Start then writes the game row whose owner and
 * start time SubmitIn later checks. SubmitResult wraps SubmitIn in one write transaction, where
 * ownership, resends, the time window and the value ranges are checked in that order before
 * anything is stored. Refusals come back as statuses, while storage errors pass through as
 * exceptions.
 */
#include "server/games/GameService.h"

#include <cmath>

#include "server/core/Random.h"
#include "server/rewards/RewardService.h"
#include "server/storage/GameRepository.h"

namespace server {

GameService::GameService(LocationCache& locations_, Database& database_, const Settings& settings_,
                         const Clock& clock_)
    : locations(locations_), database(database_), settings(settings_), clock(clock_) {}

bool GameService::CanPlay(common::GameType type, double latitude, double longitude) const {
    return locations.Current().FindPlayable(type, latitude, longitude, clock.NowMs()).has_value();
}

StartOutcome GameService::Start(const std::string& userId, common::GameType type, double latitude,
                                double longitude) {
    // One reading of the clock serves the location check, the id and the stored start time, so the
    // window measured in SubmitIn begins at the moment the location was found playable.
    auto now = clock.NowMs();
    auto location = locations.Current().FindPlayable(type, latitude, longitude, now);
    if (!location) return {StartStatus::NotPlayableHere, {}};
    GameRecord game{TimeOrderedHex(now, 10), userId, type, *location, now};
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) { GameRepository(s).Create(game); });
    return {StartStatus::Started, game.id};
}

ResultStatus GameService::SubmitResult(const std::string& userId, const std::string& gameId, double playTime,
                                       std::int64_t score) {
    auto status = ResultStatus::Conflict;
    database.Transaction(TransactionMode::Write, [&](SqlSession& s) { status = SubmitIn(s, userId, gameId, playTime, score); });
    return status;
}

ResultStatus GameService::SubmitIn(SqlSession& session, const std::string& userId, const std::string& gameId,
                                   double playTime, std::int64_t score) const {
    GameRepository games(session);
    auto game = games.Find(gameId);
    // Another user's game is answered like a missing one: ids are not confirmed to strangers.
    if (!game || game->userId != userId) return ResultStatus::UnknownGame;
    // A resent result is answered by what is stored, even after the window
    // closed: the first answer may have been lost on its way to the client.
    if (auto stored = games.FindResult(gameId))
        return stored->playTime == playTime && stored->score == score ? ResultStatus::AlreadyStored
                                                                      : ResultStatus::Conflict;
    auto now = clock.NowMs();
    // With the defaults this is 120 + 180 + 30 = 330 seconds: a result 330000 ms after the start
    // is still in time, one at 330001 ms is not.
    double windowSeconds = settings.launchWindowSeconds + settings.gameSeconds + settings.slackSeconds;
    if (static_cast<double>(now - game->startedAtMs) > windowSeconds * 1000.0) return ResultStatus::WindowClosed;
    const auto& bounds = settings.scores[static_cast<std::size_t>(game->gameType)];
    // NaN would slip through both range comparisons, hence the isfinite test. The score bounds are
    // inclusive.
    if (!std::isfinite(playTime) || playTime < 0 || playTime > settings.gameSeconds + settings.slackSeconds ||
        score < bounds.min || score > bounds.max)
        return ResultStatus::OutOfRange;
    // Rewards are granted only for a newly stored result and on the same session, so an exception
    // from GrantFor undoes the result too.
    switch (games.StoreResult(*game, playTime, score, now)) {
        case StoreResultStatus::Stored: RewardService::GrantFor(session, *game, score, now); return ResultStatus::Stored;
        case StoreResultStatus::AlreadyStoredIdentical: return ResultStatus::AlreadyStored;
        case StoreResultStatus::Conflict: break;
    }
    return ResultStatus::Conflict;
}

}  // namespace server
