#pragma once
// The formatting and naming helpers the screens share.
//
//   FormatTimeToMinutesAndSeconds(time, numbers)  "2:05" (minutes, two-digit seconds)
//   FormatTimeToSeconds(time, numbers)            "07" (whole seconds, at least two digits)
//   GetGameName(gameType)                         the game's display name
//   AnimateFillAmount(maxValue, currentValue)     the unclamped ratio for timer bars
//
// Times are rounded down, so −5 s reads as minute −1 and second 55; a
// negative number is written with the culture's minus sign. A time that is
// not a finite number reads as 0.

#include <optional>
#include <string>
#include <string_view>

#include "common/GameType.h"
#include "engine/device/NumberCulture.h"

namespace app {

class UIUtils {
public:
    static std::string FormatTimeToMinutesAndSeconds(float time, const engine::INumberCulture& numbers);
    static std::string FormatTimeToSeconds(float time, const engine::INumberCulture& numbers);
    // Empty for a value that names no game.
    static std::optional<std::string_view> GetGameName(common::GameType gameType);
    static float AnimateFillAmount(float maxValue, float currentValue) { return currentValue / maxValue; }
};

}  // namespace app
