#pragma once
// The kinds of game-server request. The numbers are stored in configuration
// assets and key designer-set maps (error messages per type and code), so
// they never change.

#include <cstdint>
#include <string_view>

#include "common/EnumNames.h"

namespace app {

enum class RequestType : std::int32_t {
    Login = 0,
    RefreshSession = 1,
    CheckPlayability = 2,
    StartGame = 3,
    ProcessGameResult = 4,
    GetRewards = 5,
    GetRewardIcon = 6,
    Version = 7,
};

// The members by name, for scene files and messages.
constexpr auto EnumNames(RequestType) {
    return common::NameList<RequestType>({{RequestType::Login, "Login"},
                                          {RequestType::RefreshSession, "RefreshSession"},
                                          {RequestType::CheckPlayability, "CheckPlayability"},
                                          {RequestType::StartGame, "StartGame"},
                                          {RequestType::ProcessGameResult, "ProcessGameResult"},
                                          {RequestType::GetRewards, "GetRewards"},
                                          {RequestType::GetRewardIcon, "GetRewardIcon"},
                                          {RequestType::Version, "Version"}});
}

// The member's name, for log lines.
constexpr std::string_view RequestTypeName(RequestType type) {
    const std::string_view name = common::NameOf(type);
    return name.empty() ? "unknown request type" : name;
}

// The HTTP methods a request configuration may name; the text form is what
// goes on the wire.
enum class RequestMethod : std::int32_t {
    POST = 0,
    GET = 1,
};

// The members by name, for scene files and messages.
constexpr auto EnumNames(RequestMethod) {
    return common::NameList<RequestMethod>({{RequestMethod::POST, "POST"}, {RequestMethod::GET, "GET"}});
}

// Only the listed members are read from configuration assets, so every
// method has its text.
constexpr std::string_view RequestMethodText(RequestMethod method) { return common::NameOf(method); }

}  // namespace app
