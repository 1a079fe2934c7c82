// The rewards data provider against a recording sender and presenter: which
// icon requests a fetch sends, and when the one complete list is presented.

#include <gtest/gtest.h>

#include "app/NetworkSystem/Data/RequestBuilder.h"
#include "engine/core/Log.h"
#include "fixtures/RewardsTestWorld.h"

namespace app::test {
namespace {

using fixtures::DataFolderChoice;
using fixtures::Icon;
using fixtures::PngOf;
using fixtures::RecordingRequestSender;
using fixtures::Reward;
using fixtures::RewardsTestWorld;

// Two colours far apart, so one pixel of a presented icon tells which of two answers, or which
// stored file, it came from.
constexpr engine::Rgba8 Gold{255, 200, 0, 255};
constexpr engine::Rgba8 Blue{0, 80, 255, 255};

// Lists the payload text of the icon requests recorded since the world was made, not just those of
// the latest fetch, so a test with two fetches sees both. A payload without text becomes "<no
// text>", which fails a comparison readably instead of dereferencing an empty value.
std::vector<std::string> IconPayloads(const RewardsTestWorld& rewards) {
    std::vector<std::string> payloads;
    for (const Request& request : rewards.RequestsOf(RequestType::GetRewardIcon)) {
        payloads.push_back(request.Payload().GetText() ? *request.Payload().GetText() : "<no text>");
    }
    return payloads;
}

// Turns a presented list into short strings that compare order, names and icons at once: a reward
// "a" with an icon reads "a+", and without one "a-".
std::vector<std::string> NamesWithIcons(const std::vector<RewardData>& presented) {
    std::vector<std::string> names;
    for (const RewardData& reward : presented) names.push_back(reward.Name() + (reward.Icon() ? "+" : "-"));
    return names;
}

TEST(RewardsDataProvider, EachRequestSendsOneRewardsRequestWithNoPayloadOrErrorCallback) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    ASSERT_EQ(rewards.sender->requests.size(), 1U);
    const Request& request = rewards.sender->requests[0];
    EXPECT_EQ(request.Type(), RequestType::GetRewards);
    // The request carries no payload, and its JSON text is the empty string, not "{}" or "null".
    EXPECT_EQ(request.Payload().ToJsonText(), "");
    EXPECT_FALSE(request.ErrorCallback());
    EXPECT_EQ(request.ResponseType(), ResponseTypeTag::Of<common::RewardsResponse>());
}

TEST(RewardsDataProvider, AnEmptyListOrOneWithEveryIconCachedIsPresentedAtOnce) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    // No frame is stepped between the answer and the check, so the list must be presented inside
    // the answer's own callback when no icon is missing.
    EXPECT_TRUE(rewards.AnswerRewards({}));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_TRUE(rewards.presenter->presented[0].empty());

    // The file is named after the reward, not after the icon path in the response: "/icons/x.png"
    // below plays no part in finding it. The name also holds a letter outside ASCII, so the lookup
    // has to keep it intact.
    rewards.folder.WriteAllBytes("Złoty puchar.png", PngOf(4, 2, Gold), engine::FileAccess::Shared);
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({common::RewardResponse("r1", "Złoty puchar", "2026-12-22T23:10:05", "/icons/x.png")}));
    EXPECT_TRUE(rewards.RequestsOf(RequestType::GetRewardIcon).empty());
    ASSERT_EQ(rewards.presenter->presented.size(), 2U);
    const RewardData& shown = rewards.presenter->presented[1].at(0);
    EXPECT_EQ(shown.Id(), "r1");
    EXPECT_EQ(shown.Name(), "Złoty puchar");
    ASSERT_TRUE(shown.Icon());
    // The picture is 4 by 2, so (3, 1) is the corner farthest from the origin; reading it there
    // shows that the whole file was decoded.
    EXPECT_EQ(shown.Icon()->GetTexture().GetPixel(3, 1), Gold);
    EXPECT_EQ(shown.Icon()->PixelsPerUnit(), 100.0F);
    EXPECT_EQ(shown.Icon()->Pivot(), (engine::Vector2{0.5F, 0.5F}));
    EXPECT_EQ(shown.WonDate(engine::IcuDateCulture("pl_PL")), (engine::DateTime{2026, 12, 22, 23, 10, 5, 0}));
}

TEST(RewardsDataProvider, MissingIconsAreRequestedAtOnceInListOrderAndTheListWaitsForTheLast) {
    RewardsTestWorld rewards;
    rewards.folder.WriteAllBytes("b.png", PngOf(2, 2, Blue), engine::FileAccess::Shared);
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "b"), Reward("3", "c")}));
    // Only b has a file, so the requests go out for a and c, in the order of the list and without
    // waiting for each other.
    EXPECT_EQ(IconPayloads(rewards), (std::vector<std::string>{"/icons/a.png", "/icons/c.png"}));
    const auto icons = rewards.RequestsOf(RequestType::GetRewardIcon);
    EXPECT_EQ(icons[0].ResponseType(), ResponseTypeTag::Of<engine::Sprite>());

    // The answers come in reverse, c before a, so the list cannot be relying on icons arriving in
    // the order they were asked for.
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[1], Icon(3, 3, Gold)));
    EXPECT_TRUE(rewards.presenter->presented.empty()) << "nothing is shown while an icon is missing";
    // An arriving icon is written to the folder straight away, while the list is still held back
    // for a.
    EXPECT_TRUE(rewards.folder.Exists("c.png"));
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[0], Icon(1, 1, Gold)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_EQ(NamesWithIcons(rewards.presenter->presented[0]), (std::vector<std::string>{"a+", "b+", "c+"}));
    // The icons differ in size so that a mix-up would show: the third reward must hold its own 3
    // by 3 picture, not the 1 by 1 picture that arrived last.
    EXPECT_EQ(rewards.presenter->presented[0][2].Icon()->GetRect().width, 3);
}

TEST(RewardsDataProvider, TwoRewardsOfOneNamePresentOnTheFirstIconAndAgainWhenTheSecondOverwritesIt) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    // Both rewards map to the same file, a.png. It is missing for each when the list is read, so
    // two requests go out; the first answer then satisfies both names and completes the list.
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "a")}));
    const auto icons = rewards.RequestsOf(RequestType::GetRewardIcon);
    ASSERT_EQ(icons.size(), 2U);
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[0], Icon(1, 1, Gold)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[1], Icon(1, 1, Blue)));
    ASSERT_EQ(rewards.presenter->presented.size(), 2U);
    // Reward "1" shows Blue although its own request brought Gold, because the second answer
    // replaced the one file they share.
    EXPECT_EQ(rewards.presenter->presented[1][0].Icon()->GetTexture().GetPixel(0, 0), Blue);
}

TEST(RewardsDataProvider, ANewerListReplacesTheWaitingOneAndLateIconsAreCheckedAgainstIt) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a")}));
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "b")}));
    const auto icons = rewards.RequestsOf(RequestType::GetRewardIcon);
    ASSERT_EQ(IconPayloads(rewards), (std::vector<std::string>{"/icons/a.png", "/icons/a.png", "/icons/b.png"}));

    EXPECT_TRUE(RecordingRequestSender::Complete(icons[0], Icon(1, 1, Gold)));  // the first fetch's icon
    EXPECT_TRUE(rewards.presenter->presented.empty()) << "b is still missing from the newer list";
    // icons[1], the newer fetch's own request for a, is never answered. The list is complete all
    // the same, since what counts is whether each named icon is there, not whether each request
    // has been answered.
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[2], Icon(1, 1, Blue)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_EQ(NamesWithIcons(rewards.presenter->presented[0]), (std::vector<std::string>{"a+", "b+"}));
}

TEST(RewardsDataProvider, AFailedIconLeavesItsRewardWithoutOneAndIsAskedForAgainNextTime) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "b")}));
    auto icons = rewards.RequestsOf(RequestType::GetRewardIcon);
    ASSERT_EQ(icons.size(), 2U);
    ASSERT_TRUE(icons[0].ErrorCallback()) << "an icon request says when it ends without a picture";
    // The failure ends the wait for a but not for b, so the list is still held back; when b
    // arrives, it is presented with a left bare.
    icons[0].ErrorCallback()(0);
    EXPECT_TRUE(rewards.presenter->presented.empty());
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[1], Icon(1, 1, Blue)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_EQ(NamesWithIcons(rewards.presenter->presented[0]), (std::vector<std::string>{"a-", "b+"}));

    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "b")}));
    EXPECT_EQ(IconPayloads(rewards).back(), "/icons/a.png");
    // The failure is not remembered across fetches, while b now has its file. The total over both
    // fetches is therefore a, b and a again: three requests.
    EXPECT_EQ(IconPayloads(rewards).size(), 3U);
    EXPECT_EQ(rewards.presenter->presented.size(), 1U) << "a is being fetched again, so the list waits for it";
}

TEST(RewardsDataProvider, AnOlderFailureDoesNotEndAFetchStillDownloadingTheSameIcon) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a")}));
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a")}));
    const auto icons = rewards.RequestsOf(RequestType::GetRewardIcon);
    ASSERT_EQ(icons.size(), 2U);
    // A late success of an older fetch may fill a newer list, but a late failure may not end it:
    // the second request for a is still under way and can bring the icon.
    icons[0].ErrorCallback()(0);
    EXPECT_TRUE(rewards.presenter->presented.empty());
    EXPECT_TRUE(RecordingRequestSender::Complete(icons[1], Icon(1, 1, Gold)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_EQ(NamesWithIcons(rewards.presenter->presented[0]), (std::vector<std::string>{"a+"}));
}

TEST(RewardsDataProvider, DamagedFilesAndUnstorableIconsStillShowTheirRewards) {
    engine::LogCapture log;
    RewardsTestWorld rewards;
    const std::vector<std::uint8_t> damaged = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // The file exists under the expected name but does not decode. Existence alone decides whether
    // an icon is requested, so this reward is shown bare rather than fetched.
    rewards.folder.WriteAllBytes("a.png", damaged, engine::FileAccess::Shared);
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a"), Reward("2", "b")}));
    EXPECT_EQ(IconPayloads(rewards), (std::vector<std::string>{"/icons/b.png"})) << "a file on disk is never fetched";

    // Writes start failing only now, after the damaged file has been put in place and before b's
    // icon arrives. An icon that cannot be saved still ends the wait, and its reward goes out
    // without a picture.
    rewards.folder.failWrites = true;
    EXPECT_TRUE(RecordingRequestSender::Complete(rewards.RequestsOf(RequestType::GetRewardIcon)[0], Icon(1, 1, Gold)));
    ASSERT_EQ(rewards.presenter->presented.size(), 1U);
    EXPECT_EQ(NamesWithIcons(rewards.presenter->presented[0]), (std::vector<std::string>{"a-", "b-"}));
    EXPECT_TRUE(log.Contains("the icon b could not be stored", engine::LogLevel::Warning));
}

TEST(RewardsDataProvider, WithoutADataFolderIconsAreKeptForTheRun) {
    engine::LogCapture log;
    // The log capture has to exist before the world, because the warning about the folder is
    // raised while the world is being built.
    RewardsTestWorld rewards(DataFolderChoice::None);
    EXPECT_TRUE(log.Contains("no data folder is installed", engine::LogLevel::Warning));
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a")}));
    EXPECT_TRUE(RecordingRequestSender::Complete(rewards.RequestsOf(RequestType::GetRewardIcon)[0], Icon(1, 1, Gold)));
    rewards.presenter->RequireRewards();
    EXPECT_TRUE(rewards.AnswerRewards({Reward("1", "a")}));
    // The count covers both fetches: the second finds a's icon in memory and sends no request for
    // it.
    EXPECT_EQ(rewards.RequestsOf(RequestType::GetRewardIcon).size(), 1U);
    ASSERT_EQ(rewards.presenter->presented.size(), 2U);
    EXPECT_TRUE(rewards.presenter->presented[1][0].Icon());
}

TEST(RewardsDataProvider, AnswersArrivingAfterTheProviderIsGoneAreIgnored) {
    RewardsTestWorld rewards;
    rewards.presenter->RequireRewards();
    // A copy of the request keeps its callback callable after the provider that made it has been
    // destroyed.
    const Request pending = rewards.sender->requests.back();
    rewards.world.Destroy(*rewards.providerObject);
    rewards.Frame();
    EXPECT_TRUE(RecordingRequestSender::Complete(pending, common::RewardsResponse()));
    EXPECT_TRUE(rewards.presenter->presented.empty());
    rewards.presenter->RequireRewards();
    EXPECT_EQ(rewards.sender->requests.size(), 1U) << "the dependent's event no longer reaches it";
}

TEST(RewardData, WonDateIsReadByTheCultureOnEveryRead) {
    // The reward keeps the date as text and parses it on each call, so one object gives 3 April
    // under the Polish culture and 4 March under the American one. Text that is no date, such as
    // "jutro", gives no value instead of an error.
    const RewardData reward("1", "a", std::nullopt, "03/04/2019 14:05:09");
    EXPECT_EQ(reward.WonDate(engine::IcuDateCulture("pl_PL")), (engine::DateTime{2019, 4, 3, 14, 5, 9, 0}));
    EXPECT_EQ(reward.WonDate(engine::IcuDateCulture("en_US")), (engine::DateTime{2019, 3, 4, 14, 5, 9, 0}));
    EXPECT_EQ(RewardData("1", "a", std::nullopt, "jutro").WonDate(engine::IcuDateCulture("pl_PL")), std::nullopt);
}

}  // namespace
}  // namespace app::test
