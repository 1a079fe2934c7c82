/*
 * Turns request bodies into wire records and server-side values into JSON answers. The Parse
 * functions all go through ReadPayload, which throws when a body does not fit its record; the two
 * that carry a position add a range check. The Write functions fill a record and serialize it,
 * except WriteError, which builds its object directly.
 */
#include "server/api/WireJson.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "common/WireCodec.h"
#include "server/api/ApiError.h"

namespace server {

namespace {

// Every key of the record has to be there (extra keys are ignored): a server
// must not guess what the client left out. The body is parsed once.
template <class T>
T ReadPayload(std::string_view body) {
    // The reader reports failure as a value; it is turned into an exception here so that handlers
    // need no check of their own, and its text tells the client what was wrong.
    auto read = common::FromJsonText<T>(body, common::PayloadModes);
    if (!read.Ok()) throw Malformed(read.Failure().Text());
    return std::move(read).Value();
}

// Works for any record with Latitude() and Longitude(). Both limits are included: a latitude of 90
// passes, 90.5 is refused.
template <class T>
T ReadPosition(std::string_view body) {
    auto p = ReadPayload<T>(body);
    if (p.Latitude() < -90 || p.Latitude() > 90) throw Malformed("latitude must lie within -90..90");
    if (p.Longitude() < -180 || p.Longitude() > 180) throw Malformed("longitude must lie within -180..180");
    return p;
}

// The refresh token goes before the access token here; keep that order when editing.
common::SessionToken Token(const SessionTokens& t) {
    return {static_cast<float>(t.accessTokenExpiresIn), static_cast<float>(t.refreshTokenExpiresIn), t.refreshToken,
            t.accessToken, "Bearer"};
}

}  // namespace

common::LoginPayload ParseLoginPayload(std::string_view body) { return ReadPayload<common::LoginPayload>(body); }

common::RefreshSessionPayload ParseRefreshSessionPayload(std::string_view body) {
    return ReadPayload<common::RefreshSessionPayload>(body);
}

common::PlayabilityPayload ParsePlayabilityPayload(std::string_view body) {
    return ReadPosition<common::PlayabilityPayload>(body);
}

common::StartGamePayload ParseStartGamePayload(std::string_view body) {
    return ReadPosition<common::StartGamePayload>(body);
}

common::GameResultPayload ParseGameResultPayload(std::string_view body) {
    return ReadPayload<common::GameResultPayload>(body);
}

std::string WriteLoginResponse(const std::string& userId, const SessionTokens& tokens) {
    return common::ToJsonText(common::LoginResponse(userId, Token(tokens)));
}

std::string WriteRefreshSessionResponse(const std::string& userId, const SessionTokens& tokens) {
    return common::ToJsonText(common::RefreshSessionResponse(userId, Token(tokens)));
}

std::string WritePlayabilityResponse(bool canPlay, common::GameType gameType) {
    return common::ToJsonText(common::PlayabilityResponse(canPlay, gameType));
}

std::string WriteStartGameResponse(const std::string& gameId, common::GameType gameType) {
    return common::ToJsonText(common::StartGameResponse(gameId, gameType));
}

// Keeps the order of the rewards given; an empty vector gives an empty list, not an error.
std::string WriteRewardsResponse(const std::vector<RewardRecord>& rewards) {
    std::vector<common::RewardResponse> list;
    list.reserve(rewards.size());
    for (const auto& r : rewards) list.emplace_back(r.id, r.name, LocalDateTime(r.wonAtMs), IconUrl(r.icon));
    return common::ToJsonText(common::RewardsResponse(std::move(list)));
}

std::string WriteVersionResponse(const std::string& version) {
    return common::ToJsonText(common::GetVersionResponse(version));
}

std::string WriteError(std::string_view code, std::string_view message) {
    nlohmann::ordered_json j;
    j["error"] = code;
    j["message"] = message;
    // Invalid UTF-8 is replaced with U+FFFD. The library's default is to throw, which would lose
    // the error answer itself.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string LocalDateTime(std::int64_t epochMs) {
    // Integer division drops the milliseconds: 1999 becomes second 1.
    std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    // localtime_r fills the caller's struct, whereas localtime shares one buffer that worker
    // threads answering at the same time could overwrite.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// The prefix has to match the one AddRewardRoutes registers, or the links in the rewards list lead
// nowhere.
std::string IconUrl(const std::string& iconFile) { return "/icons/" + iconFile; }

}  // namespace server
