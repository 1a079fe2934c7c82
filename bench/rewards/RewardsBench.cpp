// What opening the rewards costs once every icon is on the device: a list of
// 100 rewards handed to the provider, each icon's file checked, read and
// decoded from PNG, and the complete list presented; and what one reward's
// QR picture costs.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Rewards/IconCache.h"
#include "app/UI/QR/QrService.h"
#include "engine/storage/DataFolder.h"
#include "fixtures/RewardsTestWorld.h"

namespace {

constexpr int RewardCount = 100;
constexpr int IconSize = 128;

// An icon like the artwork's: a gradient background with a ringed disc, so
// the PNG compresses as drawn pictures do rather than as noise or one colour.
engine::Texture IconPicture(int index) {
    engine::Texture texture(IconSize, IconSize);
    const auto hue = static_cast<std::uint8_t>(index * 37);
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            const double distance = std::hypot(x - IconSize / 2.0, y - IconSize / 2.0);
            engine::Rgba8 colour{static_cast<std::uint8_t>(x * 2), hue, static_cast<std::uint8_t>(y * 2), 255};
            if (distance < 48) colour = {hue, static_cast<std::uint8_t>(255 - hue), 80, 255};
            if (distance >= 48 && distance < 54) colour = {20, 20, 30, 255};
            if (distance > 60) colour.a = static_cast<std::uint8_t>(std::max(0.0, 255 - (distance - 60) * 40));
            texture.SetPixel(x, y, colour);
        }
    }
    return texture;
}

void CompleteListWithEveryIconCached(benchmark::State& state) {
    const auto folderPath =
        std::filesystem::temp_directory_path() / ("markerplay-bench-rewards-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folderPath);
    engine::DataFolder folder(folderPath);
    std::vector<common::RewardResponse> rewards;
    app::IconCache cache(folder);
    for (int i = 0; i < RewardCount; ++i) {
        const std::string name = "Nagroda " + std::to_string(i);
        cache.AddToCache(engine::Sprite::Whole(std::make_shared<const engine::Texture>(IconPicture(i))), name);
        rewards.emplace_back("id-" + std::to_string(i), name, "2026-12-22T23:10:05", "/icons/r" + std::to_string(i) + ".png");
    }
    const common::RewardsResponse response(rewards);

    fixtures::RewardsTestWorld world(folder);
    fixtures::RecordingRewardsPresenter& screen = *world.presenter;
    fixtures::RecordingRequestSender& sender = *world.sender;

    for (auto _ : state) {
        screen.RequireRewards();
        if (!fixtures::RecordingRequestSender::Complete(sender.requests.back(), response)) {
            state.SkipWithError("the rewards response was refused");
            break;
        }
        if (screen.presented.size() != 1 || screen.presented[0].size() != RewardCount || sender.requests.size() != 1 ||
            !std::all_of(screen.presented[0].begin(), screen.presented[0].end(),
                         [](const app::RewardData& reward) { return reward.Icon().has_value(); })) {
            state.SkipWithError("the list was not presented whole, at once, with its icons");
            break;
        }
        screen.presented.clear();
        sender.requests.clear();
    }
    state.counters["rewards"] = RewardCount;
    std::filesystem::remove_all(folderPath);
}
BENCHMARK(CompleteListWithEveryIconCached)->Unit(benchmark::kMillisecond);

// What a tap on a reward costs before its popup shows: the QR picture of the
// reward's identifier, made afresh each time.
void QrCodeOfARewardIdentifier(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<engine::Sprite> code = app::QrService::EncodeText("6f1c2e9a-4b7d-4e21-9c3a-0d5e8f7a1b2c");
        if (!code) {
            state.SkipWithError("no QR picture");
            break;
        }
        benchmark::DoNotOptimize(code);
    }
}
BENCHMARK(QrCodeOfARewardIdentifier)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
