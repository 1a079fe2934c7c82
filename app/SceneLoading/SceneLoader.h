#pragma once
// SceneLoader: brings in the rest of the application at start. Loads the listed
// scenes one after another, additively, and only then activates the service
// objects, so that every reference group of every loaded scene is registered
// before any controller on a service object looks anything up.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace app {

class SceneLoader : public engine::Component {
public:
    // Starts the loading sequence with ActivateServices as its completion.
    void Initialize();
    // Loads one scene; done in the frame the load completes, with no extra frame
    // for a load that completes at once.
    engine::Sequence LoadScene(std::string sceneName);
    void ActivateServices();

    const std::vector<engine::Ref<engine::SceneObject>>& Services() const { return services; }

    template <class V>
    void Visit(V& v) {
        v.Field("services", services);
        v.Field("scenesToLoadName", scenesToLoadName);
    }

protected:
    void Start() override { Initialize(); }

private:
    engine::Sequence LoadScenes(std::function<void()> onCompleted);

    std::vector<engine::Ref<engine::SceneObject>> services;
    std::vector<std::string> scenesToLoadName;
};

}  // namespace app
