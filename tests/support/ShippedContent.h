#pragma once
// The content folder as the source tree ships it, behind a scene manager in a
// world on a virtual clock: tests and benchmarks of shipped scenes and
// configurations load them through this rather than a copy of their own.
//
//   struct Fixture : ::testing::Test, test_support::ShippedContent { ... };
//   RegisterUiComponents(registry);
//   EXPECT_EQ(LoadScene("UiSample"), "");

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace test_support {

inline std::string ShippedContentFolder() { return MARKERPLAY_SOURCE_DIR "/content"; }

struct ShippedContent {
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, ShippedContentFolder()};

    ShippedContent() { world.SetSceneLoading(scenes); }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    // Loads scenes/NAME.json with the components registered so far; the
    // loading's error, empty when it loaded.
    std::string LoadScene(const std::string& name) {
        const auto operation = scenes.LoadSceneAsync(name);
        return operation->succeeded ? std::string() : operation->error;
    }
};

}  // namespace test_support
