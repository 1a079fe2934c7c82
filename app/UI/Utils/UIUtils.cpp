#include "app/UI/Utils/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "app/Games/GameTexts.h"

namespace app {

namespace {

// Rounded down and kept within what a whole number of seconds can hold, so a
// wild value degrades to a wrong text instead of undefined behaviour.
std::int64_t FloorToInteger(float value) {
    if (!std::isfinite(value)) return 0;
    constexpr double limit = 1e15;
    return static_cast<std::int64_t>(std::floor(std::clamp(static_cast<double>(value), -limit, limit)));
}

// At least `digits` digits, the culture's minus sign before a negative number.
std::string Padded(std::int64_t value, std::size_t digits, const engine::INumberCulture& numbers) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? numbers.MinusSign() + text : text;
}

}  // namespace

std::string UIUtils::FormatTimeToMinutesAndSeconds(float time, const engine::INumberCulture& numbers) {
    const std::int64_t minutes = FloorToInteger(time / 60);
    const std::int64_t seconds = FloorToInteger(time - static_cast<float>(minutes) * 60);
    return Padded(minutes, 1, numbers) + ":" + Padded(seconds, 2, numbers);
}

std::string UIUtils::FormatTimeToSeconds(float time, const engine::INumberCulture& numbers) {
    return Padded(FloorToInteger(time), 2, numbers);
}

std::optional<std::string_view> UIUtils::GetGameName(common::GameType gameType) {
    const GameTexts* texts = TextsOf(gameType);
    if (texts == nullptr) return std::nullopt;
    return texts->name;
}

}  // namespace app
