// The rewards provider with the shipped request configurations against the
// real reference server over loopback: a user who won three rewards sees all
// three with their icons, a later opening downloads none again, a damaged
// cached icon still shows its reward, and each reward's QR picture reads back
// to its ID.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "app/UI/QR/QrService.h"
#include "engine/image/Png.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/storage/DataFolder.h"
#include "fixtures/QrDecoding.h"
#include "fixtures/RecordingRewardsPresenter.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"
#include "tests/server/support/TestServer.h"
#include "tests/support/TempFolder.h"

namespace {

using common::GameType;

// The file stem names the icon on the server, as in gold.png, while the name is what the player
// sees and also the stem of the icon's copy on the device. The colour fills the whole icon, so a
// single pixel tells which prize a picture belongs to.
struct Prize {
    std::string name;
    std::string file;
    engine::Rgba8 colour;
};

// The order matters to the fixture, which gives each prize a minimum score ten higher than the one
// before. Names and colours must stay distinct, because the tests look prizes up by name and
// recognise icons by colour.
const std::vector<Prize> prizes = {
    {"Złoty puchar", "gold", {255, 200, 0, 255}},
    {"Srebrny medal", "silver", {190, 190, 200, 255}},
    {"Brązowa gwiazda", "bronze", {170, 100, 40, 255}},
};

// The server and the device folder live as long as the test, while each opening builds its own
// client world. What one opening leaves for the next is therefore on disk or on the server, which
// is what makes the cache checks meaningful.
struct RewardsRoad : ::testing::Test {
    server::test::TestServer server{server::test::Backend::Sqlite};
    engine::CurlHttpClient http;
    test_support::TempFolder device;
    std::string accessToken;

    // Sets up the server and plays one game to its end, so that the rewards exist before the first
    // opening. The checks are EXPECT because the fatal ASSERT macros return from the function and
    // cannot be used in a constructor.
    RewardsRoad() {
        server.AddLocationsAt(52.25, 21.0);
        std::filesystem::create_directories(server.DataDir() / "icons");
        // The rules ask for 10, 20 and 30 points, so the single result of 30 posted below meets
        // all three at once, the last one exactly.
        std::int64_t minScore = 10;
        for (const Prize& prize : prizes) {
            server.Administer().AddRewardRule({"", GameType::Memo, minScore, prize.name, prize.file + ".png"});
            minScore += 10;
            EXPECT_TRUE(engine::SavePng(engine::Texture(128, 128, prize.colour),
                                        server.DataDir() / "icons" / (prize.file + ".png")));
        }
        accessToken = server::test::AccessTokenOf(server.CreateAndLogin("ala", "Zażółć gęślą jaźń 1"));
        // The position repeats the one given to AddLocationsAt, so the game is started right at a
        // known location.
        const auto started =
            server.Post("/api/games/start", R"({"gameType":2,"latitude":52.25,"longitude":21.0})", accessToken);
        EXPECT_EQ(started.status, 200) << started.body;
        const std::string gameId = started.Json().value("gameId", "");
        const auto result = server.Post(
            "/api/games/result", R"({"gameId":")" + gameId + R"(","playTime":61.5,"score":30})", accessToken);
        EXPECT_EQ(result.status, 200) << result.body;
    }

    // One opening of the rewards screen in a freshly started client that
    // keeps its data in the device folder; what the screen was given.
    std::vector<app::RewardData> OpenRewards() {
        app::test::NetworkTestWorld net(http, server.BaseUrl());
        net.authorizer->header = "Bearer " + accessToken;
        engine::DataFolder folder(device.Path());
        net.world.Services().Set<engine::IDataFolder>(folder);
        engine::Scene& scene = net.world.CreateScene("Rewards");
        engine::SceneObject& ui = scene.CreateRoot("UI");
        // This group ID must equal the provider's presentersParentId set below, which is how the
        // provider is pointed at the recording screen.
        ui.AddComponent<app::ReferencesParent>("REWARDS_UI");
        auto& screen = ui.AddComponent<fixtures::RecordingRewardsPresenter>();
        auto& provider = scene.CreateRoot("Rewards").AddComponent<app::RewardsDataProvider>();
        // Both IDs are set before the scene is activated, so the provider already has them when it
        // first runs.
        fixtures::SetField(provider, "networkParentId", std::string("NETWORK"));
        fixtures::SetField(provider, "presentersParentId", std::string("REWARDS_UI"));
        net.world.Activate(scene);
        net.Frame();
        screen.RequireRewards();
        EXPECT_TRUE(net.FramesUntil([&] { return !screen.presented.empty(); })) << "the rewards never appeared";
        EXPECT_TRUE(net.presenter->errors.empty());
        // One more frame gives a repeated presentation the chance to show up before the count is
        // checked to be exactly one.
        net.Frame();
        EXPECT_EQ(screen.presented.size(), 1U);
        // A failed EXPECT does not stop the function, so the empty case needs its own answer:
        // back() on an empty vector is undefined.
        return screen.presented.empty() ? std::vector<app::RewardData>() : screen.presented.back();
    }

    // Icon downloads the server answered, from its access log.
    int IconRequests() const {
        // The count covers the server's whole life, not one opening: three after the first opening
        // must still be three after the later ones. Each comparison adds 0 or 1, and an entry
        // without a route counts as 0.
        int count = 0;
        for (const nlohmann::json& line : server.AccessLog()) count += line.value("route", "") == "/icons/<name>.png";
        return count;
    }

    // Comparing two of these maps covers both names and write times, so a file added, removed or
    // rewritten between openings makes them differ.
    std::map<std::string, std::filesystem::file_time_type> IconTimes() const {
        std::map<std::string, std::filesystem::file_time_type> times;
        for (const auto& entry : std::filesystem::directory_iterator(device.Path()))
            times[entry.path().filename().string()] = entry.last_write_time();
        return times;
    }
};

// The prize a reward was won for; the three were won at the same moment, so
// the server lists them in no particular order.
const Prize& PrizeOf(const app::RewardData& reward) {
    // The returned reference points into the global list and stays valid for the whole test. An
    // unknown name throws, which GoogleTest reports as a failure.
    const auto found = std::find_if(prizes.begin(), prizes.end(), [&](const Prize& p) { return p.name == reward.Name(); });
    if (found == prizes.end()) throw std::runtime_error("an unexpected reward: " + reward.Name());
    return *found;
}

TEST_F(RewardsRoad, ThreeRewardsWithIconsOnceDownloadedThenFromTheCacheEvenWhenOneIsDamaged) {
    const std::vector<app::RewardData> first = OpenRewards();
    ASSERT_EQ(first.size(), 3U);
    EXPECT_EQ(IconRequests(), 3);
    std::set<std::string> names;
    for (const app::RewardData& reward : first) {
        SCOPED_TRACE(reward.Name());
        const Prize& prize = PrizeOf(reward);
        // PrizeOf accepts only the three known names, so three distinct names among three rewards
        // mean that each prize was won exactly once.
        names.insert(reward.Name());
        EXPECT_FALSE(reward.Id().empty());
        EXPECT_TRUE(reward.WonDate(engine::IcuDateCulture("pl_PL")));
        ASSERT_TRUE(reward.Icon());
        EXPECT_EQ(reward.Icon()->GetRect(), (engine::PixelRect{0, 0, 128, 128}));
        EXPECT_EQ(reward.Icon()->GetTexture().GetPixel(64, 64), prize.colour);
        // The copy is stored under the reward's name, not the server's file name: Srebrny
        // medal.png rather than silver.png.
        EXPECT_TRUE(std::filesystem::is_regular_file(device.Path() / (prize.name + ".png")));
    }
    EXPECT_EQ(names.size(), 3U);
    // Exactly three entries also means that the opening left nothing else in the device folder.
    const auto written = IconTimes();
    ASSERT_EQ(written.size(), 3U);

    const std::vector<app::RewardData> second = OpenRewards();
    EXPECT_EQ(IconRequests(), 3) << "the second opening downloaded an icon again";
    EXPECT_EQ(IconTimes(), written) << "cached icons were rewritten";
    ASSERT_EQ(second.size(), 3U);
    for (std::size_t i = 0; i < second.size(); ++i) {
        // The index is valid in both lists, since each was asserted to hold three rewards.
        EXPECT_EQ(second[i].Id(), first[i].Id());
        ASSERT_TRUE(second[i].Icon());
        EXPECT_EQ(second[i].Icon()->GetTexture().GetPixel(0, 0), PrizeOf(second[i]).colour);
    }

    // The text replaces a cached icon under its existing file name. It lacks the signature every
    // PNG starts with, so the file is present but cannot be decoded.
    const std::string damagedName = second[1].Name();
    const std::string damaged = "not a picture any more";
    ASSERT_TRUE(engine::DataFolder(device.Path())
                    .WriteAllBytes(damagedName + ".png",
                                   std::span(reinterpret_cast<const std::uint8_t*>(damaged.data()), damaged.size()),
                                   engine::FileAccess::Shared));
    const std::vector<app::RewardData> third = OpenRewards();
    ASSERT_EQ(third.size(), 3U);
    // Still three: the damaged file is not fetched again, and its reward is presented without an
    // icon.
    EXPECT_EQ(IconRequests(), 3);
    for (const app::RewardData& reward : third) {
        // Both sides are false for the damaged reward and true for the other two, so one
        // comparison checks the missing icon and the intact ones.
        EXPECT_EQ(static_cast<bool>(reward.Icon()), reward.Name() != damagedName)
            << reward.Name() << ": only the damaged file's reward lacks its icon";
    }
}

TEST_F(RewardsRoad, EachRewardsQrPictureReadsBackToItsId) {
    const std::vector<app::RewardData> rewards = OpenRewards();
    ASSERT_EQ(rewards.size(), 3U);
    for (const app::RewardData& reward : rewards) {
        // The picture is decoded from its raw texture bytes, so the check covers the pixels handed
        // to the screen. Exactly one symbol must be found, and its text must equal the ID in full.
        const std::optional<engine::Sprite> picture = app::QrService::EncodeText(reward.Id());
        ASSERT_TRUE(picture);
        const engine::Texture& texture = picture->GetTexture();
        const fixtures::DecodedQr decoded = fixtures::DecodeQr(texture.Width(), texture.Height(), texture.Bytes());
        EXPECT_EQ(decoded.symbols, 1);
        EXPECT_EQ(decoded.text, reward.Id());
    }
}

}  // namespace
