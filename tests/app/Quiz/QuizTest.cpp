/*
 * Plays the quiz through its controller in a mini game world, with a recording panel to pick the
 * answers. Launch registers a builder that makes the quiz scene from the fixture's question set,
 * and answers are picked by correctness because their order is shuffled. Two clocks run side by
 * side, one per question and one for the whole game. The result follows after an ending beat
 * unless the game was canceled.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/Quiz/QuizSystem.h"
#include "tests/app/Games/MiniGameWorld.h"

namespace app {
namespace {

Question MakeQuestion(const std::string& text, std::vector<Answer> answers) {
    Question question;
    question.SetQuestionText(text);
    question.SetAnswers(std::move(answers));
    return question;
}

std::shared_ptr<Questions> QuestionSet(int count) {
    auto set = std::make_shared<Questions>();
    std::vector<Question> questions;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // The number ties the answers to their question: "Q3" goes with "right 3".
        questions.push_back(MakeQuestion("Q" + n, {Answer("right " + n, true), Answer("wrong " + n, false),
                                                   Answer("other " + n, false)}));
    }
    set->SetAllQuestions(std::move(questions));
    return set;
}

struct QuizTest : ::testing::Test {
    test::MiniGameWorld t;
    std::shared_ptr<Questions> questions = QuestionSet(10);
    fixtures::RecordingQuizPanel& panel = *t.quizPanel;

    void Launch() {
        // The question set is read when the scene is built, so a test can replace it any time
        // before Launch.
        t.scenes.builders["Quiz"] = [this](engine::Scene& scene) {
            auto& system = scene.CreateRoot("Quiz").AddComponent<QuizSystem>();
            fixtures::SetField(system, "questions", questions);
            fixtures::SetField(system, "pointsForAnswer", 1);
        };
        t.quiz->Launch();
        ASSERT_NE(t.quiz->System(), nullptr);
    }
    void AnswerRight() { panel.Pick(panel.IndexOf(true)); }
    void AnswerWrong() { panel.Pick(panel.IndexOf(false)); }
};

TEST_F(QuizTest, RightAnswersScoreMoreEachTimeAndAWrongOneEndsTheGame) {
    Launch();
    EXPECT_EQ(panel.initializations, 1);
    std::set<std::string> asked;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(asked.insert(panel.question).second) << "asked twice: " << panel.question;
        // The answers come shuffled, their correctness at the same places.
        const std::string n = panel.question.substr(1);
        EXPECT_EQ(panel.answers[panel.IndexOf(true)], "right " + n);
        t.Frame(2.0);
        AnswerRight();
    }
    // The nth right answer is worth n points: 1, 2, 3 and 4 add up to 10.
    EXPECT_EQ(panel.points, (std::vector<int>{0, 1, 3, 6, 10}));
    AnswerWrong();
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::Mistake);
    EXPECT_EQ(t.results[0].Score(), 10);
    EXPECT_EQ(t.results[0].GameType(), common::GameType::Quiz);
    // Four waits of 2 seconds; the ending beat is not counted.
    EXPECT_NEAR(t.results[0].PlayTime(), 8.0F, 1e-3);
    EXPECT_FALSE(panel.armed);
    EXPECT_EQ(panel.OnAnswerProvided().SubscriberCount(), 0U);
    EXPECT_TRUE(t.screens->Saw("cancel popup hidden"));
    t.Frame();
    EXPECT_FALSE(t.SceneLoaded("Quiz"));
}

TEST_F(QuizTest, AQuizSceneUnloadedByOthersLeavesTheControllerNoSystem) {
    Launch();
    t.world.UnloadScene(*t.world.FindScene("Quiz"));
    t.Frame();
    EXPECT_EQ(t.quiz->System(), nullptr);
}

TEST_F(QuizTest, TheLastRightAnswerEndsTheGameWithItsPoints) {
    questions = QuestionSet(2);
    Launch();
    AnswerRight();
    AnswerRight();
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::Cleared);
    EXPECT_EQ(t.results[0].Score(), 3);
}

TEST_F(QuizTest, TheQuestionClockEndsTheGameAndShowsZero) {
    Launch();
    t.Frame(29.0);
    AnswerRight();  // a fresh question clock
    EXPECT_TRUE(t.results.empty());
    // One second was left before the answer, so lasting through 29.5 more shows that the question
    // clock went back to 30.
    t.Frame(29.5);
    EXPECT_TRUE(t.results.empty());
    t.Frame(0.5);
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Ending(), GameEnding::TimeUp);
    EXPECT_EQ(panel.roundTimes.back(), 0.0F);
    // 59 seconds of 180 were played: the answer resets only the question clock.
    EXPECT_NEAR(panel.totalTimes.back(), 121.0F, 1e-3);
    EXPECT_NEAR(t.results[0].PlayTime(), 59.0F, 1e-3);
    EXPECT_EQ(t.results[0].Score(), 1);
}

TEST_F(QuizTest, TheGameClockEndsAt180) {
    Launch();
    // Seven answers 25 seconds apart keep the question clock from running out and bring the game
    // to 175 seconds, with three of the ten questions still unanswered. The points 1 to 7 add up
    // to 28.
    for (int i = 0; i < 7; ++i) {
        t.Frame(25.0);
        AnswerRight();
    }
    t.Frame(5.0);
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_FLOAT_EQ(t.results[0].PlayTime(), 180.0F);
    EXPECT_EQ(t.results[0].Score(), 28);
    EXPECT_EQ(panel.totalTimes.back(), 0.0F);
    EXPECT_NEAR(panel.roundTimes.back(), 25.0F, 1e-3);
}

TEST_F(QuizTest, WhenBothClocksRunOutTogetherTheQuestionClockIsShown) {
    Launch();
    // A single frame passes both limits of 30 and 180 seconds. The question clock is set to zero,
    // while the game clock is left near -20.
    t.Frame(200.0);
    t.EndingBeat();
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(panel.roundTimes.back(), 0.0F);
    EXPECT_LT(panel.totalTimes.back(), 0.0F) << "the game time is left as it was";
}

TEST_F(QuizTest, TheCancelPopupEndsTheGameAndTheBackKeyOpensItOnlyWhilePlaying) {
    Launch();
    AnswerRight();
    t.PressBack();
    EXPECT_EQ(t.screens->journal.back(), "cancel popup shown");
    t.Frame(3.0);
    t.cancelPopup->Confirm();
    // No ending beat is run here: a canceled quiz has its result as soon as Confirm returns.
    ASSERT_EQ(t.results.size(), 1U);
    EXPECT_EQ(t.results[0].Score(), 1);
    EXPECT_NEAR(t.results[0].PlayTime(), 3.0F + 1.0F / 60.0F, 1e-3);
    const auto journalSize = t.screens->journal.size();
    t.PressBack();
    EXPECT_EQ(t.screens->journal.size(), journalSize);
}

TEST_F(QuizTest, TheQuestionOrderChangesTheSharedSetForTheNextGame) {
    // A copy, because the game reorders the shared set in place.
    const std::vector<Question> before = questions->AllQuestions();
    Launch();
    const std::string first = panel.question;
    EXPECT_EQ(questions->AllQuestions().front().QuestionText(), first);
    std::vector<std::string> texts;
    for (const auto& q : questions->AllQuestions()) texts.push_back(q.QuestionText());
    std::vector<std::string> original;
    for (const auto& q : before) original.push_back(q.QuestionText());
    // Comparing as permutations shows that no question is lost or doubled; a shuffle may happen to
    // keep the order, so a change is not demanded.
    EXPECT_TRUE(std::is_permutation(texts.begin(), texts.end(), original.begin(), original.end()));
}

}  // namespace
}  // namespace app
