/*
 * Runs one round of the package game. Initialize finds the scene's parts and resets the counters,
 * StartGame opens play, and Update then handles taps before the clock. Running out of lives or
 * time leads to GameFinished, which reports the result and stops the spawner. The isPlaying flag
 * ties these together: outside a round, frames and fallen packages change nothing.
 */
#include "app/Packages/PackagesSystem.h"

#include "app/Games/GameResult.h"
#include "app/Games/ICancelGame.h"
#include "app/Packages/Package.h"
#include "app/Packages/PackagesController.h"
#include "app/Packages/PackagesSpawner.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace app {

namespace {
// Lookups by these ids may find nothing, so the pointers they fill are tested for null before use.
const std::string PanelId = "PACKAGES_PANEL";
const std::string CameraId = "PACKAGES_CAMERA";
const std::string MainUiId = "MAIN_UI";
const std::string CancelPopupId = "CANCEL_POPUP";
}  // namespace

void PackagesSystem::Initialize(PackagesController* controller) {
    packagesController = controller;
    if (const auto* panel = ReferencesProvider::FindReferenceInChildren<engine::Transform>(PanelId)) {
        packagesPresenter = panel->Object().GetComponent<IPackagesPresenter>();
    }
    points = 0;
    currentLife = maxLife;
    currentTime = maxTime;
    mainCamera = ReferencesProvider::FindReferenceInChildren<engine::Camera>(CameraId);
    cancelGamePresenter = ReferencesProvider::FindReferenceInChildren<ICancelGamePresenter>(MainUiId);
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        // Paired with the Unsubscribe in GameFinished, which looks the popup up again by the same
        // id.
        cancelGame->OnGameCanceled().Subscribe(this, &PackagesSystem::GameCanceled);
    }
    // GameFinished sets the depth to 0 afterwards; the value from before the round is not kept.
    if (mainCamera != nullptr) mainCamera->depth = PlayingCameraDepth;
    packagesSpawner = Object().GetComponent<PackagesSpawner>();
    if (packagesPresenter != nullptr) {
        packagesPresenter->UpdateTimer(currentTime);
        packagesPresenter->UpdateLife(currentLife);
        packagesPresenter->UpdatePoints(points);
    }
}

void PackagesSystem::StartGame() {
    if (packagesPresenter == nullptr) Initialize(nullptr);
    isPlaying = true;
    if (packagesSpawner != nullptr) packagesSpawner->StartSpawning();
}

void PackagesSystem::DecreaseLife() {
    // A package may still reach the floor in the frame the game ended in.
    if (!isPlaying) return;
    --currentLife;
    if (packagesPresenter != nullptr) packagesPresenter->UpdateLife(currentLife);
    // Also covers a maxLife of 0: the first fall gives -1, which is reset to 0 and shown as 0
    // before the game ends.
    if (currentLife <= 0) {
        currentLife = 0;
        if (packagesPresenter != nullptr) packagesPresenter->UpdateLife(0);
        GameFinished(GameEnding::LivesLost);
    }
}

void PackagesSystem::Update() {
    if (!isPlaying) return;
    // Taps go first, so one made in the frame the time runs out still scores.
    CheckInput();
    UpdateTimer();
    // UpdateTimer may just have ended the game and hidden the cancel popup; without this second
    // test Escape could open it again.
    if (!isPlaying) return;
    const auto* input = World().Services().Get<engine::Input>();
    if (input != nullptr && input->KeyDown(engine::Key::Escape) && cancelGamePresenter != nullptr) {
        cancelGamePresenter->ShowCancelGamePopup();
    }
}

void PackagesSystem::CheckInput() {
    const auto* input = World().Services().Get<engine::Input>();
    // Exactly one finger has to be down; a second one makes the tap count for nothing.
    if (input == nullptr || input->TouchCount() != 1 || mainCamera == nullptr) return;
    const engine::Touch& touch = input->Touches().front();
    // Only the frame the touch starts in counts, so holding or dragging a finger collects nothing
    // more.
    if (touch.phase != engine::TouchPhase::Began) return;
    auto* physics = World().Services().Get<engine::Physics>();
    if (physics == nullptr) return;
    const engine::Vector3 point = mainCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    PackagesClicked(physics->OverlapBox(point, BoxOverlapSize, {}, packagesLayerMask));
}

void PackagesSystem::PackagesClicked(const std::vector<engine::Collider*>& colliders) {
    // One tap can collect several packages: two worth 5 and 3 points add 8. Colliders without a
    // Package are passed over and stay in the scene.
    for (engine::Collider* collider : colliders) {
        const auto* package = collider->Object().GetComponent<Package>();
        if (package == nullptr) continue;
        points += package->Points();
        if (packagesPresenter != nullptr) packagesPresenter->UpdatePoints(points);
        World().Destroy(collider->Object());
    }
}

void PackagesSystem::UpdateTimer() {
    currentTime -= Time().deltaTime;
    if (packagesPresenter != nullptr) packagesPresenter->UpdateTimer(currentTime);
    if (currentTime <= 0) {
        // Reset before GameFinished reads it: with 0.01 s left and a 0.03 s frame the clock stands
        // at -0.02, and the result would report more time than maxTime.
        currentTime = 0;
        if (packagesPresenter != nullptr) packagesPresenter->UpdateTimer(0);
        GameFinished(GameEnding::TimeUp);
    }
}

void PackagesSystem::GameFinished(GameEnding ending) {
    // The last life, the clock and the cancel popup can meet in one frame; one result only.
    if (!isPlaying) return;
    if (cancelGamePresenter != nullptr) cancelGamePresenter->HideCancelGamePopup();
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Unsubscribe(this, &PackagesSystem::GameCanceled);
    }
    if (packagesController != nullptr) {
        // The result takes time played, not time left: a maxTime of 60 with 45 remaining gives 15.
        packagesController->FinishGame(GameResult(maxTime - currentTime, points, common::GameType::Packages, ending));
    }
    if (mainCamera != nullptr) mainCamera->depth = 0;
    // Stopped before the freeze below, so that no new package starts falling once the others stand
    // still.
    if (packagesSpawner != nullptr) packagesSpawner->StopSpawning();
    isPlaying = false;
    if (packagesSpawner != nullptr) packagesSpawner->FreezeAllPackages();
}

}  // namespace app
