/*
 * Loads the listed scenes one at a time across frames and activates the services only after the
 * last load is done.
 */
#include "app/SceneLoading/SceneLoader.h"

#include "engine/core/World.h"

namespace app {

void SceneLoader::Initialize() {
    StartSequence(LoadScenes([this] { ActivateServices(); }));
}

engine::Sequence SceneLoader::LoadScenes(std::function<void()> onCompleted) {
    for (const std::string& sceneName : scenesToLoadName) co_await LoadScene(sceneName);
    if (onCompleted) onCompleted();
}

// The name is taken by value so that the coroutine holds its own copy while suspended between
// frames.
engine::Sequence SceneLoader::LoadScene(std::string sceneName) {
    auto operation = World().Scenes().LoadSceneAsync(sceneName);
    while (!operation->done) co_await engine::NextFrame();
}

void SceneLoader::ActivateServices() {
    for (const auto& service : services) {
        if (service) service->SetActive(true);
    }
}

}  // namespace app
