#pragma once
// The states of the layered background, stored as their integer value.

#include <cstdint>

#include "common/EnumNames.h"

namespace app {

enum class BackgroundType : std::int32_t {
    None = 0,
    Default = 1,
    Playmode = 2,
    AR = 3,
    GameMode = 4,
};

// The members by name, for scene files and messages.
constexpr auto EnumNames(BackgroundType) {
    return common::NameList<BackgroundType>({{BackgroundType::None, "None"},
                                             {BackgroundType::Default, "Default"},
                                             {BackgroundType::Playmode, "Playmode"},
                                             {BackgroundType::AR, "AR"},
                                             {BackgroundType::GameMode, "GameMode"}});
}

}  // namespace app
