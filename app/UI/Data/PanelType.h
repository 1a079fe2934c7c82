/*
 * Gives each full-screen panel a fixed number and a name; the enum and the name list are kept in
 * step by hand.
 */
#pragma once
// The full-screen panels. The numbers are stored in scene files and in the
// transitions configuration, so they never change.

#include <cstdint>

#include "common/EnumNames.h"

namespace app {

// Every value is written out, so moving a line changes nothing, while changing a number makes
// stored data point to another panel: panelType 3 in a transitions asset means QuizPanel. A new
// panel takes an unused number, such as 18, and also needs a line in EnumNames.
enum class PanelType : std::int32_t {
    // Besides being a real panel, this is the answer TransitionsConfiguration gives for an
    // unmapped game or request type, and the starting value of panel fields there.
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

// The members by name, for scene files and messages.
constexpr auto EnumNames(PanelType) {
    // The unnamed parameter's value is ignored; its type alone selects this overload over the one
    // for BackgroundType.
    return common::NameList<PanelType>({{PanelType::LackingPermissions, "LackingPermissions"},
                                        {PanelType::Login, "Login"},
                                        {PanelType::MainMenu, "MainMenu"},
                                        {PanelType::QuizPanel, "QuizPanel"},
                                        {PanelType::MemoPanel, "MemoPanel"},
                                        {PanelType::SimonSaysPanel, "SimonSaysPanel"},
                                        {PanelType::SessionExpired, "SessionExpired"},
                                        {PanelType::Rewards, "Rewards"},
                                        {PanelType::Loading, "Loading"},
                                        {PanelType::Regulations, "Regulations"},
                                        {PanelType::Tutorial, "Tutorial"},
                                        {PanelType::GameSelection, "GameSelection"},
                                        {PanelType::GameStart, "GameStart"},
                                        {PanelType::PackagesPanel, "PackagesPanel"},
                                        {PanelType::FinishedGamePanel, "FinishedGamePanel"},
                                        {PanelType::ArPanel, "ArPanel"},
                                        {PanelType::InvalidVersion, "InvalidVersion"},
                                        {PanelType::UnknownVersion, "UnknownVersion"}});
}

}  // namespace app
