#pragma once
// The JSON bodies the client sends and reads, in one place, as the records
// the client itself uses (common/WireRecords.h). Payloads are read strictly:
// a missing key, or a value of the wrong kind or outside its domain, is a 400
// rather than a silently unset field.

#include <string>
#include <string_view>
#include <vector>

#include "common/WireRecords.h"
#include "server/auth/SessionService.h"
#include "server/storage/Records.h"

namespace server {

// Each throws ApiError (400 malformed_request) naming what is wrong.
common::LoginPayload ParseLoginPayload(std::string_view body);
common::RefreshSessionPayload ParseRefreshSessionPayload(std::string_view body);
common::PlayabilityPayload ParsePlayabilityPayload(std::string_view body);
common::StartGamePayload ParseStartGamePayload(std::string_view body);
common::GameResultPayload ParseGameResultPayload(std::string_view body);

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
