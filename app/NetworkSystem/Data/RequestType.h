#pragma once
// The kinds of game-server request. The numbers are stored in configuration
// assets and key designer-set maps (error messages per type and code), so
// they never change.

#include <cstdint>
#include <string_view>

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

// The member's name, for log lines.
constexpr std::string_view RequestTypeName(RequestType type) {
    switch (type) {
        case RequestType::Login: return "Login";
        case RequestType::RefreshSession: return "RefreshSession";
        case RequestType::CheckPlayability: return "CheckPlayability";
        case RequestType::StartGame: return "StartGame";
        case RequestType::ProcessGameResult: return "ProcessGameResult";
        case RequestType::GetRewards: return "GetRewards";
        case RequestType::GetRewardIcon: return "GetRewardIcon";
        case RequestType::Version: return "Version";
    }
    return "unknown request type";
}

// The HTTP methods a request configuration may name; the text form is what
// goes on the wire.
enum class RequestMethod : std::int32_t {
    POST = 0,
    GET = 1,
};

constexpr std::string_view RequestMethodText(RequestMethod method) {
    return method == RequestMethod::GET ? "GET" : "POST";
}

}  // namespace app
