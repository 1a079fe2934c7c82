// One frame of each running mini-game, headless: the game's tick, the UI's
// layout and pointer routing, the frame loop's phases. The shipped scenes and
// content are played; recording panels stand in for the screens.
//   MemoFrame   the 24-card board mid-game
//   QuizFrame   a question on screen, both clocks running
//   SimonSaysFrame   the nine buttons while the sequence is shown
#include <benchmark/benchmark.h>

#include <string>

#include "app/Main/AppComponents.h"
#include "app/Memo/MemoController.h"
#include "app/Quiz/QuizController.h"
#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/SimonSays/SimonSaysController.h"
#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/ui/UiSystem.h"
#include "fixtures/RecordingGameScreens.h"
#include "fixtures/SetField.h"
#include "fixtures/ShippedContent.h"

namespace {

struct GameWorld : fixtures::ShippedContent {
    engine::UiSystem ui{world};
    app::MemoController* memo = nullptr;
    app::QuizController* quiz = nullptr;
    app::SimonSaysController* simon = nullptr;

    GameWorld() : ShippedContent(5) {
        app::RegisterAppComponents(registry);
        engine::Scene& main = world.CreateScene("Main");
        engine::SceneObject& mainUi = Group(main.CreateRoot("MainUI"), "MAIN_UI");
        mainUi.AddComponent<fixtures::RecordingGameScreens>();
        Group(mainUi.CreateChild("CancelPopup"), "CANCEL_POPUP").AddComponent<fixtures::CancelPopup>();
        Group(mainUi.CreateChild("MemoPanel"), "MEMO_PANEL").AddComponent<NullMemoPanel>();
        Group(mainUi.CreateChild("QuizPanel"), "QUIZ_PANEL").AddComponent<fixtures::RecordingQuizPanel>();
        Group(mainUi.CreateChild("SimonSaysPanel"), "SIMON_SAYS_PANEL").AddComponent<NullSimonSaysPanel>();
        engine::SceneObject& games = main.CreateRoot("Games");
        memo = &games.AddComponent<app::MemoController>();
        fixtures::SetField(*memo, "memoSceneName", std::string("Memo"));
        quiz = &games.AddComponent<app::QuizController>();
        fixtures::SetField(*quiz, "quizSceneName", std::string("Quiz"));
        simon = &games.AddComponent<app::SimonSaysController>();
        fixtures::SetField(*simon, "simonSaysSceneName", std::string("SimonSays"));
        world.Activate(main);
        Frame();
    }

    // The recording panel would grow without end over millions of frames.
    class NullMemoPanel final : public engine::Component, public app::IMemoPresenter {
    public:
        void UpdateTimer(float) override {}
        void UpdateScore(float) override {}
    };

    class NullSimonSaysPanel final : public engine::Component, public app::ISimonSaysPresenter {
    public:
        void UpdateTimer(float) override {}
        void UpdatePoints(int) override {}
        void UpdateInstruction(const std::string&) override {}
    };

    static engine::SceneObject& Group(engine::SceneObject& object, const std::string& id) {
        object.AddComponent<app::ReferencesParent>(id);
        return object;
    }

    // A tenth of a millisecond per frame: the game's clock runs, and the game
    // outlasts any benchmark run.
    void Frame() {
        clock.Advance(1e-4);
        world.Step();
        ui.Input().BeginFrame();
    }
};

void MemoFrame(benchmark::State& state) {
    GameWorld game;
    game.memo->Launch();
    game.Frame();
    if (game.memo->System() == nullptr) {
        state.SkipWithError("the memo scene did not load");
        return;
    }
    for (auto _ : state) game.Frame();
}
BENCHMARK(MemoFrame);

void QuizFrame(benchmark::State& state) {
    GameWorld game;
    game.quiz->Launch();
    game.Frame();
    if (game.quiz->System() == nullptr) {
        state.SkipWithError("the quiz scene did not load");
        return;
    }
    for (auto _ : state) game.Frame();
}
BENCHMARK(QuizFrame);

void SimonSaysFrame(benchmark::State& state) {
    GameWorld game;
    game.simon->Launch();
    game.Frame();
    app::SimonSaysSystem* system = game.simon->System();
    if (system == nullptr) {
        state.SkipWithError("the Simon Says scene did not load");
        return;
    }
    system->StartRound();
    for (auto _ : state) game.Frame();
}
BENCHMARK(SimonSaysFrame);

}  // namespace

BENCHMARK_MAIN();
