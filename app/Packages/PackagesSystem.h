#pragma once
// PackagesSystem: input, score, lives and clock of one Catch-the-package game,
// in the packages scene, with its PackagesSpawner on the same object.
//
//   Initialize(controller)  finds the panel, the camera and the cancel popup
//   StartGame()             the clock runs and packages start to fall
//   a tap                   exactly one touch, begun this frame: every package
//                           under a 1 x 1 box around it is caught and scores
//   DecreaseLife()          a package reached the floor
//   the end                 the last life, the clock at 0 or the cancel popup
//                           confirmed: the result goes to the controller and
//                           the packages still falling stop where they are
//
// Collaborators come from the groups "PACKAGES_PANEL" (the presenter on the
// group's own object), "PACKAGES_CAMERA", "MAIN_UI" and "CANCEL_POPUP", with
// no defaults.

#include <vector>

#include "app/Core/Constants.h"
#include "app/Games/GameResult.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Packages/IPackagesPresenter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
}

namespace app {

class PackagesController;
class PackagesSpawner;

class PackagesSystem final : public engine::Component {
public:
    // Half-extents of the box a tap tests: 1 x 1 in the view plane and deep
    // enough along the view axis to reach whatever the camera sees.
    static constexpr engine::Vector3 BoxOverlapSize{0.5F, 0.5F, 1000.0F};
    static constexpr float PlayingCameraDepth = 2.0F;

    void Initialize(PackagesController* packagesController);
    void StartGame();
    void DecreaseLife();

    int Points() const { return points; }
    int CurrentLife() const { return currentLife; }
    float CurrentTime() const { return currentTime; }
    bool IsPlaying() const { return isPlaying; }
    PackagesSpawner* Spawner() const { return packagesSpawner; }
    engine::Camera* MainCamera() const { return mainCamera; }

    template <class V>
    void Visit(V& v) {
        v.Field("packagesLayerMask", packagesLayerMask);
        v.Field("maxLife", maxLife);
    }

protected:
    void Update() override;

private:
    void CheckInput();
    void PackagesClicked(const std::vector<engine::Collider*>& colliders);
    void UpdateTimer();
    void GameFinished(GameEnding ending);
    void GameCanceled() { GameFinished(GameEnding::Cancelled); }

    engine::LayerMask packagesLayerMask = 0;
    int maxLife = 1;
    engine::Camera* mainCamera = nullptr;
    int points = 0;
    IPackagesPresenter* packagesPresenter = nullptr;
    PackagesController* packagesController = nullptr;
    int currentLife = 0;
    float currentTime = 0;
    const float maxTime = Constants::GAME_TIME;
    bool isPlaying = false;
    PackagesSpawner* packagesSpawner = nullptr;
    ICancelGamePresenter* cancelGamePresenter = nullptr;
};

}  // namespace app
