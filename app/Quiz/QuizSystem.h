#pragma once
// QuizSystem: the rules and both clocks of one quiz game, in the quiz scene.
//
//   Initialize(controller)  shuffles the question set into the queue
//   LoadQuestion()          the next question, its answers shuffled, a fresh question clock
//   a right answer          pointsForAnswer × (number of right answers so far), then
//                           the next question
//   the end                 a wrong answer, the last question answered, either
//                           clock at 0 (the question clock is tested first) or
//                           the cancel popup confirmed: the result goes to the controller
//
// Collaborators come from the groups "QUIZ_PANEL" (the presenter on the
// group's own object), "MAIN_UI" and "CANCEL_POPUP", with no defaults. The
// question set is checked when the scene is read (see Questions).

#include <deque>
#include <memory>
#include <optional>

#include "app/Core/Constants.h"
#include "app/Games/GameResult.h"
#include "app/Games/ICancelGamePresenter.h"
#include "app/Quiz/IQuizPresenter.h"
#include "app/Quiz/Questions.h"
#include "engine/core/Component.h"

namespace app {

class QuizController;

class QuizSystem final : public engine::Component {
public:
    void Initialize(QuizController* quizController);
    void LoadQuestion();

    int Points() const { return points; }
    bool IsPlaying() const { return isPlaying; }
    float CurrentTotalTime() const { return currentTotalTime; }
    float CurrentRoundTime() const { return currentRoundTime; }
    // The question being asked, nullptr before the first.
    const Question* CurrentQuestion() const { return currentQuestion; }

    template <class V>
    void Visit(V& v) {
        v.Field("questions", questions);
        v.Field("pointsForAnswer", pointsForAnswer);
    }

protected:
    void Update() override;

private:
    void AnswerProvided(bool isAnswerCorrect);
    void GameFinished(GameEnding ending);
    void GameCanceled() { GameFinished(GameEnding::Cancelled); }
    void UnsubscribeFromCancelPopup();

    std::shared_ptr<Questions> questions;
    int pointsForAnswer = 0;
    int points = 0;
    // Points into the question set, which keeps its order for the whole game.
    std::optional<std::deque<const Question*>> currentQuestions;
    const Question* currentQuestion = nullptr;
    QuizController* quizController = nullptr;
    float currentTotalTime = 0;
    float currentRoundTime = 0;
    bool isPlaying = false;
    IQuizPresenter* quizPresenter = nullptr;
    ICancelGamePresenter* cancelGamePresenter = nullptr;
    const float maxTime = Constants::GAME_TIME;
    int currentPointsMultiplier = 1;
};

}  // namespace app
