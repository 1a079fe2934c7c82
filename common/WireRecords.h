#pragma once
// The records exchanged with the game server as JSON. The client and the
// reference server share these field lists, so a field's name, type and place
// here is the wire format: renaming or reordering one changes what travels.
//
// Payloads (client → server):  LoginPayload, RefreshSessionPayload,
//   PlayabilityPayload, StartGamePayload, GameResultPayload
// Responses (server → client): LoginResponse, RefreshSessionResponse,
//   PlayabilityResponse, StartGameResponse, RewardsResponse, GetVersionResponse
// Nested:                      SessionToken, RewardResponse
//
// Every record is a value with private fields, read-only properties and a
// Visit member that lists the fields in wire order for the field codec
// (common/WireCodec.h). A default-constructed record has every field unset:
// empty text, zero, false, no list, which is what a missing key reads as.
// Inside the classes the game type is spelled `common::GameType` because the
// property of that name hides the type, and constructor parameters carry a
// "the" prefix so that they do not shadow the fields they fill.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/GameType.h"

namespace common {

class SessionToken {
public:
    SessionToken() = default;
    SessionToken(float theAccessTokenExpiresIn, float theRefreshTokenExpiresIn, std::string theRefreshToken,
                 std::string theAccessToken, std::string theTokenType)
        : accessTokenExpiresIn(theAccessTokenExpiresIn),
          refreshTokenExpiresIn(theRefreshTokenExpiresIn),
          refreshToken(std::move(theRefreshToken)),
          accessToken(std::move(theAccessToken)),
          tokenType(std::move(theTokenType)) {}

    // The word put before the access token in the Authorization header.
    const std::string& TokenType() const { return tokenType; }
    const std::string& AccessToken() const { return accessToken; }
    const std::string& RefreshToken() const { return refreshToken; }
    // Lifetimes in seconds from the moment the token was received.
    float AccessTokenExpiresIn() const { return accessTokenExpiresIn; }
    float RefreshTokenExpiresIn() const { return refreshTokenExpiresIn; }

    template <class V>
    void Visit(V& v) {
        v.Field("accessTokenExpiresIn", accessTokenExpiresIn);
        v.Field("refreshTokenExpiresIn", refreshTokenExpiresIn);
        v.Field("refreshToken", refreshToken);
        v.Field("accessToken", accessToken);
        v.Field("tokenType", tokenType);
    }

    friend bool operator==(const SessionToken&, const SessionToken&) = default;

private:
    float accessTokenExpiresIn = 0;
    float refreshTokenExpiresIn = 0;
    std::string refreshToken;
    std::string accessToken;
    std::string tokenType;
};

class RewardResponse {
public:
    RewardResponse() = default;
    RewardResponse(std::string theId, std::string theName, std::string theWonDate, std::string theImageUrl)
        : id(std::move(theId)), name(std::move(theName)), wonDate(std::move(theWonDate)), imageUrl(std::move(theImageUrl)) {}

    const std::string& ID() const { return id; }
    // Also names the cached icon file on the device.
    const std::string& Name() const { return name; }
    // A date and time as text; the rewards screen turns it into a date.
    const std::string& WonDate() const { return wonDate; }
    // The icon's path relative to the server address.
    const std::string& ImageUrl() const { return imageUrl; }

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("name", name);
        v.Field("wonDate", wonDate);
        v.Field("imageUrl", imageUrl);
    }

    friend bool operator==(const RewardResponse&, const RewardResponse&) = default;

private:
    std::string id;
    std::string name;
    std::string wonDate;
    std::string imageUrl;
};

class LoginPayload {
public:
    LoginPayload() = default;
    LoginPayload(std::string theLogin, std::string thePassword) : login(std::move(theLogin)), password(std::move(thePassword)) {}

    const std::string& Login() const { return login; }
    const std::string& Password() const { return password; }

    template <class V>
    void Visit(V& v) {
        v.Field("login", login);
        v.Field("password", password);
    }

    friend bool operator==(const LoginPayload&, const LoginPayload&) = default;

private:
    std::string login;
    std::string password;
};

class RefreshSessionPayload {
public:
    RefreshSessionPayload() = default;
    explicit RefreshSessionPayload(const common::SessionToken& token) : refreshToken(token.RefreshToken()) {}

    const std::string& RefreshToken() const { return refreshToken; }

    template <class V>
    void Visit(V& v) {
        v.Field("refreshToken", refreshToken);
    }

    friend bool operator==(const RefreshSessionPayload&, const RefreshSessionPayload&) = default;

private:
    std::string refreshToken;
};

// The game asked about and where the device is; the playability check and the
// game start carry the same fields but are told apart by type.
class GameAtPositionPayload {
public:
    GameAtPositionPayload() = default;
    GameAtPositionPayload(common::GameType theGameType, float theLatitude, float theLongitude)
        : gameType(theGameType), latitude(theLatitude), longitude(theLongitude) {}

    common::GameType GameType() const { return gameType; }
    // Degrees, from the device's last known location.
    float Latitude() const { return latitude; }
    float Longitude() const { return longitude; }

    template <class V>
    void Visit(V& v) {
        v.Field("gameType", gameType);
        v.Field("latitude", latitude);
        v.Field("longitude", longitude);
    }

    friend bool operator==(const GameAtPositionPayload&, const GameAtPositionPayload&) = default;

private:
    common::GameType gameType = common::GameType::SimonSays;
    float latitude = 0;
    float longitude = 0;
};

class PlayabilityPayload : public GameAtPositionPayload {
public:
    using GameAtPositionPayload::GameAtPositionPayload;
    friend bool operator==(const PlayabilityPayload&, const PlayabilityPayload&) = default;
};

class StartGamePayload : public GameAtPositionPayload {
public:
    using GameAtPositionPayload::GameAtPositionPayload;
    friend bool operator==(const StartGamePayload&, const StartGamePayload&) = default;
};

class GameResultPayload {
public:
    GameResultPayload() = default;
    GameResultPayload(std::string theGameId, float thePlayTime, std::int32_t theScore)
        : gameId(std::move(theGameId)), playTime(thePlayTime), score(theScore) {}

    // Empty when the start response carried no game ID.
    const std::string& GameId() const { return gameId; }
    // Seconds.
    float PlayTime() const { return playTime; }
    std::int32_t Score() const { return score; }

    template <class V>
    void Visit(V& v) {
        v.Field("gameId", gameId);
        v.Field("playTime", playTime);
        v.Field("score", score);
    }

    friend bool operator==(const GameResultPayload&, const GameResultPayload&) = default;

private:
    std::string gameId;
    float playTime = 0;
    std::int32_t score = 0;
};

class LoginResponse {
public:
    LoginResponse() = default;
    LoginResponse(std::string theUserId, common::SessionToken theTokenData)
        : userId(std::move(theUserId)), tokenData(std::move(theTokenData)) {}

    const std::string& UserId() const { return userId; }
    const common::SessionToken& TokenData() const { return tokenData; }

    template <class V>
    void Visit(V& v) {
        v.Field("userId", userId);
        v.Field("tokenData", tokenData);
    }

    friend bool operator==(const LoginResponse&, const LoginResponse&) = default;

private:
    std::string userId;
    common::SessionToken tokenData;
};

class RefreshSessionResponse {
public:
    RefreshSessionResponse() = default;
    RefreshSessionResponse(std::string theUserId, common::SessionToken theSessionToken)
        : userId(std::move(theUserId)), sessionToken(std::move(theSessionToken)) {}

    const std::string& UserId() const { return userId; }
    const common::SessionToken& SessionToken() const { return sessionToken; }

    template <class V>
    void Visit(V& v) {
        v.Field("userId", userId);
        v.Field("sessionToken", sessionToken);
    }

    friend bool operator==(const RefreshSessionResponse&, const RefreshSessionResponse&) = default;

private:
    std::string userId;
    common::SessionToken sessionToken;
};

class PlayabilityResponse {
public:
    PlayabilityResponse() = default;
    PlayabilityResponse(bool theCanPlay, common::GameType theGameType) : canPlay(theCanPlay), gameType(theGameType) {}

    bool CanPlay() const { return canPlay; }
    common::GameType GameType() const { return gameType; }

    template <class V>
    void Visit(V& v) {
        v.Field("canPlay", canPlay);
        v.Field("gameType", gameType);
    }

    friend bool operator==(const PlayabilityResponse&, const PlayabilityResponse&) = default;

private:
    bool canPlay = false;
    common::GameType gameType = common::GameType::SimonSays;
};

class StartGameResponse {
public:
    StartGameResponse() = default;
    // Leaves the game ID unset, as a server that assigns none would.
    explicit StartGameResponse(common::GameType theGameType) : gameType(theGameType) {}
    StartGameResponse(std::string theGameId, common::GameType theGameType) : gameId(std::move(theGameId)), gameType(theGameType) {}

    const std::string& GameId() const { return gameId; }
    common::GameType GameType() const { return gameType; }

    template <class V>
    void Visit(V& v) {
        v.Field("gameId", gameId);
        v.Field("gameType", gameType);
    }

    friend bool operator==(const StartGameResponse&, const StartGameResponse&) = default;

private:
    std::string gameId;
    common::GameType gameType = common::GameType::SimonSays;
};

class RewardsResponse {
public:
    RewardsResponse() = default;
    explicit RewardsResponse(std::vector<RewardResponse> theRewards) : rewards(std::move(theRewards)) {}

    // Empty both when the server listed none and when it sent no list.
    const std::vector<RewardResponse>& Rewards() const { return rewards; }

    template <class V>
    void Visit(V& v) {
        v.Field("rewards", rewards);
    }

    friend bool operator==(const RewardsResponse&, const RewardsResponse&) = default;

private:
    std::vector<RewardResponse> rewards;
};

class GetVersionResponse {
public:
    GetVersionResponse() = default;
    explicit GetVersionResponse(std::string theVersion) : version(std::move(theVersion)) {}

    // Dotted version numbers, e.g. "1.0.0".
    const std::string& Version() const { return version; }

    template <class V>
    void Visit(V& v) {
        v.Field("version", version);
    }

    friend bool operator==(const GetVersionResponse&, const GetVersionResponse&) = default;

private:
    std::string version;
};

}  // namespace common

// Every record above that travels on its own or inside another, once. The
// codec is compiled for these and only these (common/WireCodec.h): a record
// left out cannot be written or read, and a request that expects it as its
// response does not compile. One row a line.
// clang-format off
#define MARKERPLAY_WIRE_RECORDS(Record) \
    Record(SessionToken)                \
    Record(RewardResponse)              \
    Record(LoginPayload)                \
    Record(RefreshSessionPayload)       \
    Record(GameAtPositionPayload)       \
    Record(PlayabilityPayload)          \
    Record(StartGamePayload)            \
    Record(GameResultPayload)           \
    Record(LoginResponse)               \
    Record(RefreshSessionResponse)      \
    Record(PlayabilityResponse)         \
    Record(StartGameResponse)           \
    Record(RewardsResponse)             \
    Record(GetVersionResponse)
// clang-format on
