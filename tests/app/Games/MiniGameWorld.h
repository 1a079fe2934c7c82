/*
 * Runs the three mini-game controllers against scenes that a test describes in code. A test puts a
 * builder under a scene's name, launches a game, and the controller's load request ends in
 * CodeSceneLoading, which creates, fills and activates the scene in the same world. Finished games
 * add to one shared list of results, while the panels and screens record what they are told. Frame
 * moves the clock, the world and the input state together, so tests should advance time through it
 * and not by stepping the world directly.
 */
#pragma once
// A world for the mini-games: the main scene as the app builds it (recording
// screens in "MAIN_UI" with the cancel popup in "CANCEL_POPUP", the games'
// panels in "MEMO_PANEL", "QUIZ_PANEL" and "SIMON_SAYS_PANEL", the game controllers in
// "GAMES"), and game scenes that the test builds in code, loaded and
// unloaded by name as the scene manager would.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/Games/GameScene.h"
#include "app/Memo/MemoController.h"
#include "app/Quiz/QuizController.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/SimonSays/SimonSaysController.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/SetField.h"
#include "fixtures/VirtualFrames.h"

namespace app::test {

// Builds a named scene from code on each load.
class CodeSceneLoading final : public engine::ISceneLoading {
public:
    explicit CodeSceneLoading(engine::World& world) : world(world) {}

    // Keyed by scene name. The entry has to be there before the game asks for its scene, because
    // the builder is looked up at the moment of loading.
    std::map<std::string, std::function<void(engine::Scene&)>> builders;
    int loads = 0;
    int unloads = 0;

    std::shared_ptr<engine::AsyncOperation> LoadSceneAsync(const std::string& name) override {
        auto operation = std::make_shared<engine::AsyncOperation>();
        // Loading is finished by the time the call returns, so done is set for success and failure
        // alike. Callers have to tell them apart by succeeded and error.
        operation->done = true;
        auto builder = builders.find(name);
        // An unknown name gives a finished operation with an error; no scene is created and loads
        // stays as it was, so loads counts scenes that were really built.
        if (builder == builders.end()) {
            operation->error = "no such scene";
            return operation;
        }
        ++loads;
        engine::Scene& scene = world.CreateScene(name);
        // The builder runs before the activation, so all objects and fields it sets are in place
        // when the scene's components start.
        builder->second(scene);
        world.Activate(scene);
        operation->succeeded = true;
        return operation;
    }
    std::shared_ptr<engine::AsyncOperation> UnloadSceneAsync(const std::string& name) override {
        // Counts requests to unload. The scene named must be loaded at this point, as the result
        // of the lookup is dereferenced.
        ++unloads;
        return world.UnloadScene(*world.FindScene(name));
    }
    engine::Result<engine::SceneObject*> Instantiate(const engine::SceneObject&, engine::SceneObject&) override {
        // Copying objects is answered with an error, so a game that tries to instantiate a prefab
        // here gets a failed result to handle and not an empty object.
        return engine::Error("these game tests build their scenes in code and copy nothing");
    }

private:
    engine::World& world;
};

struct MiniGameWorld {
    // Declared in order of need: the world uses the clock, and the UI system, the scene loader and
    // the main scene all use the world. The loader keeps a reference, so the world has to outlive
    // it, which the reverse order of destruction ensures.
    engine::VirtualClock clock;
    engine::World world{clock, 7};
    engine::UiSystem ui{world};
    CodeSceneLoading scenes{world};
    engine::Scene& main = world.CreateScene("Main");
    fixtures::RecordingGameScreens* screens = nullptr;
    fixtures::CancelPopup* cancelPopup = nullptr;
    fixtures::RecordingMemoPanel* memoPanel = nullptr;
    fixtures::RecordingQuizPanel* quizPanel = nullptr;
    fixtures::RecordingSimonSaysPanel* simonPanel = nullptr;
    MemoController* memo = nullptr;
    SimonSaysController* simon = nullptr;
    QuizController* quiz = nullptr;
    std::vector<GameResult> results;

    MiniGameWorld() {
        // Set before the controllers exist, so that any scene request they make already reaches
        // the loader in this struct.
        world.SetSceneLoading(scenes);
        engine::SceneObject& mainUi = Group(main.CreateRoot("MainUI"), "MAIN_UI");
        screens = &mainUi.AddComponent<fixtures::RecordingGameScreens>();
        cancelPopup = &Group(mainUi.CreateChild("CancelPopup"), "CANCEL_POPUP").AddComponent<fixtures::CancelPopup>();
        memoPanel = &Group(mainUi.CreateChild("MemoPanel"), "MEMO_PANEL").AddComponent<fixtures::RecordingMemoPanel>();
        quizPanel = &Group(mainUi.CreateChild("QuizPanel"), "QUIZ_PANEL").AddComponent<fixtures::RecordingQuizPanel>();
        simonPanel = &Group(mainUi.CreateChild("SimonSaysPanel"), "SIMON_SAYS_PANEL")
                          .AddComponent<fixtures::RecordingSimonSaysPanel>();
        engine::SceneObject& games = Group(main.CreateRoot("Games"), "GAMES");
        memo = &games.AddComponent<MemoController>();
        // The name links a controller to a builder: a test for Memo has to register its builder
        // under "Memo", and the same goes for "Quiz" and "SimonSays".
        fixtures::SetField(*memo, "memoSceneName", std::string("Memo"));
        quiz = &games.AddComponent<QuizController>();
        fixtures::SetField(*quiz, "quizSceneName", std::string("Quiz"));
        simon = &games.AddComponent<SimonSaysController>();
        fixtures::SetField(*simon, "simonSaysSceneName", std::string("SimonSays"));
        // The three games feed one list, so its size shows how many games have finished and its
        // order shows in which sequence. The subscriptions are made before activation and miss no
        // result.
        simon->OnGameFinished().Subscribe([this](GameResult result) { results.push_back(result); });
        memo->OnGameFinished().Subscribe([this](GameResult result) { results.push_back(result); });
        quiz->OnGameFinished().Subscribe([this](GameResult result) { results.push_back(result); });
        world.Activate(main);
        Frame();
    }

    // Gives an ID to an object that already exists and returns it, which allows the calls above to
    // be nested and to be used for roots and children alike.
    static engine::SceneObject& Group(engine::SceneObject& object, const std::string& id) {
        object.AddComponent<ReferencesParent>(id);
        return object;
    }

    void Frame(double seconds = 1.0 / 60.0) {
        ::test::StepFrame(clock, world, seconds);
        // The input's new frame begins after the world has been stepped. A key pressed between two
        // calls is therefore still seen as pressed by the updates of the next step.
        ui.Input().BeginFrame();
    }
    void PressBack() {
        // The key goes in before the frame, so the components react to it within this call and the
        // test can check the effect right away.
        ui.Input().PressKey(engine::Key::Escape);
        Frame();
    }
    // Tells whether a scene of this name is in the world now, which shows a load or an unload by
    // its effect and not by the loader's counters.
    bool SceneLoaded(const std::string& name) const { return world.FindScene(name) != nullptr; }
    // Lets a game that ended by its own rule through its ending's beat.
    void EndingBeat() { Frame(EndingBeatSeconds + 0.05); }
};

}  // namespace app::test
