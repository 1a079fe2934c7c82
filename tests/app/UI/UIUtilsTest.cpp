// The screens' formatting and naming helpers, and the QR picture of a text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/UI/QR/QrService.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {
namespace {

// Times are floored, not cut towards zero, and the minutes take the floor too, so the seconds stay
// between 0 and 59. For -5 that gives minute -1 and second 55, as -60 + 55 = -5; -0.5 first
// becomes -1, hence "-1:59". NaN reads as zero.
TEST(UIUtils, TimesAreRoundedDownIntoMinutesAndTwoDigitSeconds) {
    const engine::InvariantNumberCulture invariant;
    const struct {
        float time;
        const char* minutesAndSeconds;
        const char* seconds;
    } cases[] = {
        {125.7F, "2:05", "125"}, {59.99F, "0:59", "59"}, {0, "0:00", "00"},  {600, "10:00", "600"},
        {7.9F, "0:07", "07"},    {15, "0:15", "15"},     {120, "2:00", "120"}, {-5, "-1:55", "-05"},
        {-0.5F, "-1:59", "-01"}, {std::numeric_limits<float>::quiet_NaN(), "0:00", "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(UIUtils::FormatTimeToMinutesAndSeconds(c.time, invariant), c.minutesAndSeconds);
        EXPECT_EQ(UIUtils::FormatTimeToSeconds(c.time, invariant), c.seconds);
    }
}

// The sign comes from the culture, not from a fixed hyphen: Swedish uses U+2212, while Polish
// keeps the ASCII one.
TEST(UIUtils, NegativeTimesTakeTheCulturesMinusSign) {
    const engine::IcuNumberCulture swedish("sv_SE");
    EXPECT_EQ(swedish.MinusSign(), "\u2212");
    EXPECT_EQ(UIUtils::FormatTimeToMinutesAndSeconds(-5, swedish), "\u22121:55");
    EXPECT_EQ(UIUtils::FormatTimeToSeconds(-5, swedish), "\u221205");
    EXPECT_EQ(UIUtils::FormatTimeToMinutesAndSeconds(-5, engine::IcuNumberCulture("pl_PL")), "-1:55");
}

TEST(UIUtils, GameNamesAndTheUnknownGameType) {
    EXPECT_EQ(UIUtils::GetGameName(common::GameType::SimonSays), "Powtórka");
    EXPECT_EQ(UIUtils::GetGameName(common::GameType::Quiz), "Quiz");
    EXPECT_EQ(UIUtils::GetGameName(common::GameType::Memo), "Memo");
    EXPECT_EQ(UIUtils::GetGameName(common::GameType::Packages), "Złap paczkę");
    // Values outside the games, here GameCount and -1, give an empty optional rather than some
    // placeholder text.
    EXPECT_EQ(UIUtils::GetGameName(static_cast<common::GameType>(common::GameCount)), std::nullopt);
    EXPECT_EQ(UIUtils::GetGameName(static_cast<common::GameType>(-1)), std::nullopt);
}

TEST(UIUtils, FillAmountIsTheUnclampedRatio) {
    // The second argument is divided by the first: 90 / 180 = 0.5, and 200 / 180 passes 1 without
    // being capped. A zero first argument gives infinity.
    EXPECT_FLOAT_EQ(UIUtils::AnimateFillAmount(180, 90), 0.5F);
    EXPECT_NEAR(UIUtils::AnimateFillAmount(180, 200), 1.111F, 0.001F);
    EXPECT_TRUE(std::isinf(UIUtils::AnimateFillAmount(0, 1)));
}

TEST(QrService, EveryCallMakesANewCentredSpriteWithTheSamePixels) {
    const std::optional<engine::Sprite> first = QrService::EncodeText("reward-42");
    const std::optional<engine::Sprite> second = QrService::EncodeText("reward-42");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetRect(), (engine::PixelRect{0, 0, QrService::ImageSize, QrService::ImageSize}));
    EXPECT_EQ(first->Pivot(), (engine::Vector2{0.5F, 0.5F}));
    // Different texture pointers show that nothing is shared between calls, so equality has to be
    // checked byte by byte.
    EXPECT_NE(first->SharedTexture(), second->SharedTexture());
    EXPECT_TRUE(std::equal(first->GetTexture().Bytes().begin(), first->GetTexture().Bytes().end(),
                           second->GetTexture().Bytes().begin(), second->GetTexture().Bytes().end()));
    // Lower-case letters need byte mode, which holds at most 2953 bytes, so 4000 yield no sprite.
    EXPECT_FALSE(QrService::EncodeText(std::string(4000, 'x'))) << "too long for any QR code";
}

}  // namespace
}  // namespace app
