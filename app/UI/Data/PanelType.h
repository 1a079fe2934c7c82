#pragma once
// The full-screen panels. The numbers are stored in scene files and in the
// transitions configuration, so they never change.

#include <cstdint>

namespace app {

enum class PanelType : std::int32_t {
    LackingPermissions = 0,
    Login = 1,
    MainMenu = 2,
    QuizPanel = 3,
    MemoPanel = 4,
    SimonSaysPanel = 5,
    SessionExpired = 6,
    Rewards = 7,
    Loading = 8,
    Regulations = 9,
    Tutorial = 10,
    GameSelection = 11,
    GameStart = 12,
    PackagesPanel = 13,
    FinishedGamePanel = 14,
    ArPanel = 15,
    InvalidVersion = 16,
    UnknownVersion = 17,
};

}  // namespace app
