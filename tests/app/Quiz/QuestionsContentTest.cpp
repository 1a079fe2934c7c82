// The quiz's question sets are checked when a scene names them, and the one
// the game ships is playable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Main/AppComponents.h"
#include "app/Quiz/QuizSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "tests/app/Games/ShippedScene.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

struct QuestionsFiles : ::testing::Test {
    test_support::TempFolder folder;
    engine::VirtualClock clock;
    // The members are built in the order they are declared. The scene manager is handed the world,
    // the registry and the folder's path, so all of them have to stand above it.
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, folder.Path().string()};

    // The component types are registered before a scene is loaded, because the scene text names
    // QuizSystem by its type string. The scenes folder is made here since opening a stream for
    // writing creates a file but not its directory.
    QuestionsFiles() {
        RegisterAppComponents(registry);
        std::filesystem::create_directories(folder.Path() / "scenes");
    }
    void Write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before a load reads it.
        std::ofstream(folder.Path() / file) << text;
    }
    // The load error of a quiz scene naming a questions file with these questions.
    std::string LoadError(const std::string& questionsJson) {
        // Both files are written anew on each call, replacing the earlier text, so one case's
        // questions cannot leak into the next.
        Write("questions.json", R"({"allQuestions": )" + questionsJson + "}");
        Write("scenes/Quiz.json",
              R"({"objects": [{"name": "Quiz", "components": [{"type": "QuizSystem", "questions": "questions.json", "pointsForAnswer": 1}]}]})");
        auto operation = scenes.LoadSceneAsync("Quiz");
        // Success is reported as an empty string, which lets the one good set be compared with "".
        return operation->succeeded ? std::string() : operation->error;
    }
};

std::string Q(const std::string& answers) { return R"({"questionText": "Ile?", "answers": [)" + answers + "]}"; }
// The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string A(const std::string& text, bool right) {
    return R"({"answerText": ")" + text + R"(", "isCorrect": )" + (right ? "true" : "false") + "}";
}

TEST_F(QuestionsFiles, UnplayableSetsRefuseTheScene) {
    struct Case {
        std::string questions;
        std::string reason;
    };
    // Each set breaks a single rule, so the reason found can only come from that rule. The
    // two-answer set, for instance, still has exactly one right answer, and the repeated "b"
    // stands on two wrong answers.
    const Case cases[] = {
        {"[]", "allQuestions holds no question"},
        {"[" + Q(A("a", true) + "," + A("b", false)) + "]", "it has 2 answers, not 3"},
        {"[" + Q(A("a", false) + "," + A("b", false) + "," + A("c", false)) + "]", "0 of its answers are right"},
        {"[" + Q(A("a", true) + "," + A("b", true) + "," + A("c", false)) + "]", "2 of its answers are right"},
        {"[" + Q(A("a", true) + "," + A("b", false) + "," + A("b", false)) + "]", "the answer \"b\" is repeated"},
        {"[" + Q(A("a", true) + "," + A("", false) + "," + A("c", false)) + "]", "an answer has no text"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadError(c.questions);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.questions << "\n -> " << error;
        EXPECT_NE(error.find("questions.json"), std::string::npos) << error;
        // A refused scene must leave nothing behind in the world under its name.
        EXPECT_EQ(world.FindScene("Quiz"), nullptr);
    }
    // Three different, non-empty answers with one right one load without error. This comes last
    // because nothing unloads the scene afterwards, and the loop expects to find no Quiz scene.
    EXPECT_EQ(LoadError("[" + Q(A("a", true) + "," + A("b", false) + "," + A("c", false)) + "]"), "");
}

TEST(QuizContent, TheShippedQuizScenePlaysAtLeastFortyGoodQuestionsForOnePoint) {
    test::ShippedScene shipped("Quiz");
    ASSERT_TRUE(shipped.Loaded()) << shipped.error;
    auto& scenes = shipped.scenes;
    auto* system = shipped.world.FindComponent<QuizSystem>();
    ASSERT_NE(system, nullptr);
    auto loaded = scenes.LoadAsset<Questions>("config/quiz/Questions.json");
    ASSERT_TRUE(loaded) << loaded.Failure().Text();
    const auto questions = loaded.Value();
    EXPECT_GE(questions->AllQuestions().size(), 40U);
    std::set<std::string> texts;
    for (const auto& question : questions->AllQuestions()) {
        const auto valid = question.Validate();
        // The failure is read only when validation did fail; a valid question prints an empty
        // reason.
        EXPECT_TRUE(valid) << question.QuestionText() << ": " << (valid ? "" : valid.Failure().Message());
        // Inserting a text that is already in the set returns false, which is how a repeated
        // question shows.
        EXPECT_TRUE(texts.insert(question.QuestionText()).second) << "repeated: " << question.QuestionText();
        EXPECT_TRUE(question.QuestionText().ends_with("?")) << question.QuestionText();
    }
}

}  // namespace
}  // namespace app
