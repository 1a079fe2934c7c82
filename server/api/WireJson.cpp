#include "server/api/WireJson.h"

#include <cmath>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "server/api/ApiError.h"

namespace server {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

Json ParseObject(std::string_view body) {
    auto json = Json::parse(body, nullptr, false);
    if (json.is_discarded()) throw Malformed("the body is not valid JSON");
    if (!json.is_object()) throw Malformed("the body is not a JSON object");
    return json;
}

const Json& Field(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) throw Malformed(std::string("missing key ") + key);
    return *it;
}

std::string Text(const Json& object, const char* key) {
    const auto& value = Field(object, key);
    if (!value.is_string()) throw Malformed(std::string(key) + " must be text");
    return value.get<std::string>();
}

double Number(const Json& object, const char* key) {
    const auto& value = Field(object, key);
    if (!value.is_number()) throw Malformed(std::string(key) + " must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number)) throw Malformed(std::string(key) + " must be finite");
    return number;
}

std::int64_t Integer(const Json& object, const char* key, std::int64_t min, std::int64_t max) {
    const auto& value = Field(object, key);
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            throw Malformed(std::string(key) + " is out of range");
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer()) throw Malformed(std::string(key) + " must be a whole number");
    auto number = value.get<std::int64_t>();
    if (number < min || number > max) throw Malformed(std::string(key) + " is out of range");
    return number;
}

OrderedJson Token(const SessionTokens& t) {
    OrderedJson j;
    j["accessTokenExpiresIn"] = t.accessTokenExpiresIn;
    j["refreshTokenExpiresIn"] = t.refreshTokenExpiresIn;
    j["refreshToken"] = t.refreshToken;
    j["accessToken"] = t.accessToken;
    j["tokenType"] = "Bearer";
    return j;
}

std::int32_t Wire(common::GameType type) { return static_cast<std::int32_t>(type); }

}  // namespace

LoginPayload ParseLoginPayload(std::string_view body) {
    auto json = ParseObject(body);
    return {Text(json, "login"), Text(json, "password")};
}

RefreshSessionPayload ParseRefreshSessionPayload(std::string_view body) {
    return {Text(ParseObject(body), "refreshToken")};
}

PositionPayload ParsePositionPayload(std::string_view body) {
    auto json = ParseObject(body);
    PositionPayload p;
    p.gameType = static_cast<common::GameType>(Integer(json, "gameType", 0, 3));
    p.latitude = Number(json, "latitude");
    p.longitude = Number(json, "longitude");
    if (p.latitude < -90 || p.latitude > 90) throw Malformed("latitude must lie within -90..90");
    if (p.longitude < -180 || p.longitude > 180) throw Malformed("longitude must lie within -180..180");
    return p;
}

GameResultPayload ParseGameResultPayload(std::string_view body) {
    auto json = ParseObject(body);
    GameResultPayload p;
    p.gameId = Text(json, "gameId");
    p.playTime = Number(json, "playTime");
    p.score = Integer(json, "score", std::numeric_limits<std::int32_t>::min(),
                      std::numeric_limits<std::int32_t>::max());
    return p;
}

std::string WriteLoginResponse(const std::string& userId, const SessionTokens& tokens) {
    OrderedJson j;
    j["userId"] = userId;
    j["tokenData"] = Token(tokens);
    return j.dump();
}

std::string WriteRefreshSessionResponse(const std::string& userId, const SessionTokens& tokens) {
    OrderedJson j;
    j["userId"] = userId;
    j["sessionToken"] = Token(tokens);
    return j.dump();
}

std::string WritePlayabilityResponse(bool canPlay, common::GameType gameType) {
    OrderedJson j;
    j["canPlay"] = canPlay;
    j["gameType"] = Wire(gameType);
    return j.dump();
}

std::string WriteStartGameResponse(const std::string& gameId, common::GameType gameType) {
    OrderedJson j;
    j["gameId"] = gameId;
    j["gameType"] = Wire(gameType);
    return j.dump();
}

std::string WriteRewardsResponse(const std::vector<RewardRecord>& rewards) {
    OrderedJson list = OrderedJson::array();
    for (const auto& r : rewards) {
        OrderedJson j;
        j["id"] = r.id;
        j["name"] = r.name;
        j["wonDate"] = LocalDateTime(r.wonAtMs);
        j["imageUrl"] = IconUrl(r.icon);
        list.push_back(std::move(j));
    }
    OrderedJson j;
    j["rewards"] = std::move(list);
    return j.dump();
}

std::string WriteVersionResponse(const std::string& version) {
    OrderedJson j;
    j["version"] = version;
    return j.dump();
}

std::string WriteError(std::string_view code, std::string_view message) {
    OrderedJson j;
    j["error"] = code;
    j["message"] = message;
    return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::string LocalDateTime(std::int64_t epochMs) {
    std::time_t seconds = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::string IconUrl(const std::string& iconFile) { return "/icons/" + iconFile; }

}  // namespace server
