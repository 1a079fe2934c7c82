#pragma once
// The JSON bodies the client sends and reads, in one place: payloads are
// parsed strictly (a missing key or a value of the wrong kind is a 400),
// responses are written with the client's key names in its field order.

#include <string>
#include <string_view>
#include <vector>

#include "common/GameType.h"
#include "server/auth/SessionService.h"
#include "server/storage/Records.h"

namespace server {

struct LoginPayload {
    std::string login;
    std::string password;
};
struct RefreshSessionPayload {
    std::string refreshToken;
};
// Shared by playability and game start: the same three fields.
struct PositionPayload {
    common::GameType gameType = common::GameType::SimonSays;
    double latitude = 0;
    double longitude = 0;
};
struct GameResultPayload {
    std::string gameId;
    double playTime = 0;
    std::int64_t score = 0;
};

// Each throws ApiError (400 malformed_request) naming what is wrong.
LoginPayload ParseLoginPayload(std::string_view body);
RefreshSessionPayload ParseRefreshSessionPayload(std::string_view body);
PositionPayload ParsePositionPayload(std::string_view body);
GameResultPayload ParseGameResultPayload(std::string_view body);

std::string WriteLoginResponse(const std::string& userId, const SessionTokens& tokens);
std::string WriteRefreshSessionResponse(const std::string& userId, const SessionTokens& tokens);
std::string WritePlayabilityResponse(bool canPlay, common::GameType gameType);
std::string WriteStartGameResponse(const std::string& gameId, common::GameType gameType);
std::string WriteRewardsResponse(const std::vector<RewardRecord>& rewards);
std::string WriteVersionResponse(const std::string& version);
std::string WriteError(std::string_view code, std::string_view message);

// ISO 8601 local date-time in the server's time zone, seconds, no offset.
std::string LocalDateTime(std::int64_t epochMs);
// Where the rewards list points the client for an icon file.
std::string IconUrl(const std::string& iconFile);

}  // namespace server
