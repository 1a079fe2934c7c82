// The rewards data provider behind the real network connection and response
// handler, with an HTTP client the test answers: icons that arrive broken or
// not at all never keep the list from appearing.

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "engine/core/Log.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/storage/MemoryDataFolder.h"
#include "fixtures/RecordingRewardsPresenter.h"
#include "fixtures/RewardsTestWorld.h"
#include "tests/app/NetworkSystem/NetworkTestWorld.h"

namespace app::test {
namespace {

using fixtures::PngOf;

// What the test's server sends back for one address.
struct Answer {
    std::int64_t status;
    std::string body;
};

// Copies byte by byte from a range, so zero bytes inside a PNG do not end the text early.
std::string Bytes(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(RewardsThroughNetwork, BrokenOrMissingIconsLeaveTheirRewardsWithoutOneAndOnlyHttpFailuresAreReported) {
    engine::LogCapture log;
    engine::FakeHttpClient http;
    NetworkTestWorld net(http, "http://game.test");
    engine::MemoryDataFolder folder;
    // The folder is installed before the provider's scene is built, as the provider takes its
    // storage from the world's services.
    net.world.Services().Set<engine::IDataFolder>(folder);
    engine::Scene& scene = net.world.CreateScene("Rewards");
    engine::SceneObject& ui = scene.CreateRoot("UI");
    ui.AddComponent<ReferencesParent>("REWARDS_UI");
    auto& presenter = ui.AddComponent<fixtures::RecordingRewardsPresenter>();
    auto& provider = scene.CreateRoot("Rewards").AddComponent<RewardsDataProvider>();
    // This id names the parent of the real connection, where the recording world would name its
    // own sender.
    fixtures::SetField(provider, "networkParentId", std::string("NETWORK"));
    fixtures::SetField(provider, "presentersParentId", std::string("REWARDS_UI"));
    net.world.Activate(scene);
    net.Frame();

    std::vector<std::uint8_t> truncated = PngOf(8, 8, {1, 2, 3, 255});
    // Half a file still begins with a valid signature, so it gets past a check of the first bytes
    // and has to fail in decoding.
    truncated.resize(truncated.size() / 2);
    // Keys are complete addresses, the server's base followed by a reward's imageUrl. The five
    // icons cover one good picture, a body that is no picture, a cut one, a whole PNG 8193 pixels
    // wide, and a 404.
    const std::map<std::string, Answer> answers = {
        {"http://game.test/api/rewards",
         {200, R"({"rewards":[)"
               R"({"id":"1","name":"good","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/good.png"},)"
               R"({"id":"2","name":"text","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/text.png"},)"
               R"({"id":"3","name":"truncated","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/truncated.png"},)"
               R"({"id":"4","name":"oversize","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/oversize.png"},)"
               R"({"id":"5","name":"gone","wonDate":"2026-12-22T23:10:05","imageUrl":"/icons/gone.png"}]})"}},
        {"http://game.test/icons/good.png", {200, Bytes(PngOf(2, 2, {0, 255, 0, 255}))}},
        {"http://game.test/icons/text.png", {200, "<html>not a picture</html>"}},
        {"http://game.test/icons/truncated.png", {200, Bytes(truncated)}},
        {"http://game.test/icons/oversize.png", {200, Bytes(PngOf(8193, 1, {1, 2, 3, 255}))}},
        {"http://game.test/icons/gone.png", {404, R"({"error":"not_found"})"}},
    };

    presenter.RequireRewards();
    // The loop ends at the first presented list. The limit of 100 frames turns a list that never
    // comes into a failed assertion below instead of an endless test.
    for (int frame = 0; frame < 100 && presenter.presented.empty(); ++frame) {
        net.Frame();
        for (const auto& exchange : http.Started()) {
            // Exchanges answered in earlier rounds may still be listed and must not be completed
            // twice.
            if (exchange->IsDone()) continue;
            const auto answer = answers.find(exchange->Url());
            // An address outside the table stops the test and is printed, where leaving it
            // unanswered would only show up as a missing list.
            ASSERT_NE(answer, answers.end()) << exchange->Url();
            exchange->CompleteWithResponse(answer->second.status, answer->second.body);
        }
    }
    ASSERT_EQ(presenter.presented.size(), 1U);
    std::vector<std::string> shown;
    for (const RewardData& reward : presenter.presented[0]) shown.push_back(reward.Name() + (reward.Icon() ? "+" : "-"));
    EXPECT_EQ(shown, (std::vector<std::string>{"good+", "text-", "truncated-", "oversize-", "gone-"}));
    // The three bad pictures came with status 200, so the connection itself succeeded and they are
    // only logged. The 404 is the one failure the user is told about.
    EXPECT_EQ(net.presenter->errors, (std::vector<PresentedError>{{RequestType::GetRewardIcon, 404}}));
    // Bad bodies must not reach the folder: a file there counts as cached, so its icon would not
    // be requested again.
    EXPECT_EQ(folder.files.size(), 1U) << "only the good icon is cached";
    EXPECT_TRUE(log.Contains("The response to GetRewardIcon was not handled: the downloaded body is not a PNG picture"));
}

}  // namespace
}  // namespace app::test
