/*
 * Builds a small scene around one real provider and lets a test play both the user interface and
 * the server. A test calls RequireRewards on the presenter, the provider's requests collect in the
 * sender, and AnswerRewards or Complete feeds answers back until lists appear in the presenter's
 * record. The constructor wires the parts by id, activates the scene and runs a frame, so a test
 * can begin at once. The free functions make the icons, PNG bytes and reward records that go in as
 * answers.
 */
#pragma once
// A world holding a rewards data provider as the services scene would, with a
// recording presenter and dependent in "REWARDS_UI", a recording request
// sender in "REWARDS_NETWORK", and as the data folder its own in-memory one,
// a given one, or none.

#include <memory>
#include <string>
#include <vector>

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/Rewards/RewardsDataProvider.h"
#include "common/WireRecords.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/image/Png.h"
#include "engine/storage/MemoryDataFolder.h"
#include "tests/support/RecordingRequestSender.h"
#include "tests/support/RecordingRewardsPresenter.h"
#include "tests/support/SetField.h"

namespace app::test {

inline engine::Sprite Icon(int width, int height, engine::Rgba8 colour) {
    return engine::Sprite::Whole(std::make_shared<const engine::Texture>(width, height, colour));
}

inline std::vector<std::uint8_t> PngOf(int width, int height, engine::Rgba8 colour) {
    return engine::EncodePng(engine::Texture(width, height, colour));
}

enum class DataFolderChoice { InMemory, None };

class RewardsTestWorld {
public:
    // The in-memory choice uses this object's own folder member, which lets a test plant files in
    // it or make its writes fail.
    explicit RewardsTestWorld(DataFolderChoice choice = DataFolderChoice::InMemory)
        : RewardsTestWorld(choice == DataFolderChoice::InMemory ? &folder : nullptr) {}
    // The given folder stays the caller's, so the same one can be looked at from outside; the
    // folder member then plays no part.
    explicit RewardsTestWorld(engine::IDataFolder& installed) : RewardsTestWorld(&installed) {}

    void Frame() {
        // Time moves before the step, so the frame already runs with its new time.
        clock.Advance(1.0 / 60.0);
        world.Step();
    }

    // The requests sent so far of one type, oldest first.
    std::vector<Request> RequestsOf(RequestType type) const {
        // Copies are returned, so a result keeps its indexes when more requests are sent, but it
        // does not show those later ones.
        std::vector<Request> found;
        for (const Request& request : sender->requests) {
            if (request.Type() == type) found.push_back(request);
        }
        return found;
    }

    // Answers the latest rewards request with these rewards.
    [[nodiscard]] bool AnswerRewards(std::vector<common::RewardResponse> rewards) const {
        // At least one rewards request must have been sent, since back() on an empty list is
        // undefined. Any older request stays unanswered.
        return test_support::RecordingRequestSender::Complete(RequestsOf(RequestType::GetRewards).back(),
                                                              common::RewardsResponse(std::move(rewards)));
    }

    // The clock is declared before the world because the world is constructed with it.
    engine::VirtualClock clock;
    engine::World world;
    engine::MemoryDataFolder folder;
    // The world owns the objects behind these pointers.
    engine::SceneObject* providerObject = nullptr;
    RewardsDataProvider* provider = nullptr;
    test_support::RecordingRequestSender* sender = nullptr;
    test_support::RecordingRewardsPresenter* presenter = nullptr;

private:
    explicit RewardsTestWorld(engine::IDataFolder* installed) : world(clock, 1) {
        // The folder is registered before the provider is added and activated, so it is there when
        // the provider looks for one. Null leaves the service unset.
        if (installed != nullptr) world.Services().Set<engine::IDataFolder>(*installed);
        engine::Scene& scene = world.CreateScene("Rewards");
        engine::SceneObject& network = scene.CreateRoot("Network");
        network.AddComponent<ReferencesParent>("REWARDS_NETWORK");
        sender = &network.AddComponent<test_support::RecordingRequestSender>();
        engine::SceneObject& ui = scene.CreateRoot("UI");
        ui.AddComponent<ReferencesParent>("REWARDS_UI");
        presenter = &ui.AddComponent<test_support::RecordingRewardsPresenter>();
        providerObject = &scene.CreateRoot("Services");
        provider = &providerObject->AddComponent<RewardsDataProvider>();
        // The ids must equal those given to the two parents above, and they are set before
        // activation, as values loaded with a scene would be.
        test_support::SetField(*provider, "networkParentId", std::string("REWARDS_NETWORK"));
        test_support::SetField(*provider, "presentersParentId", std::string("REWARDS_UI"));
        world.Activate(scene);
        Frame();
    }
};

// The image address follows from the name: Reward("1", "a") points to "/icons/a.png". The date is
// the same for all.
inline common::RewardResponse Reward(const std::string& id, const std::string& name) {
    return common::RewardResponse(id, name, "2026-12-22T23:10:05", "/icons/" + name + ".png");
}

}  // namespace app::test
