#include "app/Quiz/QuizSystem.h"

#include "app/Games/GameResult.h"
#include "app/Games/ICancelGame.h"
#include "app/Games/RandomOrder.h"
#include "app/Quiz/QuizController.h"
#include "app/ReferencesSystem/ReferencesProvider.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace app {

namespace {
const std::string QuizPanelId = "QUIZ_PANEL";
const std::string MainUiId = "MAIN_UI";
const std::string CancelPopupId = "CANCEL_POPUP";
}  // namespace

void QuizSystem::Initialize(QuizController* controller) {
    if (const auto* panel = ReferencesProvider::FindReferenceInChildren<engine::Transform>(QuizPanelId)) {
        quizPresenter = panel->Object().GetComponent<IQuizPresenter>();
    }
    quizController = controller;
    currentQuestions.emplace();
    if (questions) {
        std::vector<Question> reordered = questions->AllQuestions();
        ReorderRandomly(reordered, World().Random());
        questions->SetAllQuestions(std::move(reordered));
        for (const Question& question : questions->AllQuestions()) currentQuestions->push_back(&question);
    }
    cancelGamePresenter = ReferencesProvider::FindReferenceInChildren<ICancelGamePresenter>(MainUiId);
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Subscribe(this, &QuizSystem::GameCanceled);
    }
    currentTotalTime = maxTime;
    if (quizPresenter != nullptr) {
        quizPresenter->RemoveListeners();
        quizPresenter->UpdatePoints(points);
        quizPresenter->Initialize();
        quizPresenter->OnAnswerProvided().Subscribe(this, &QuizSystem::AnswerProvided);
    }
}

void QuizSystem::LoadQuestion() {
    isPlaying = true;
    currentRoundTime = Constants::QUIZ_TIME;
    if (!currentQuestions) Initialize(nullptr);
    if (currentQuestions->empty()) {
        // Only a scene built without a question set gets here: the set is checked when read.
        GameFinished(GameEnding::Cleared);
        return;
    }
    currentQuestion = currentQuestions->front();
    currentQuestions->pop_front();
    std::vector<Answer> answers = currentQuestion->Answers();
    ReorderRandomly(answers, World().Random());
    currentQuestion->SetAnswers(answers);
    if (quizPresenter == nullptr) return;
    quizPresenter->UpdateQuestion(currentQuestion->QuestionText());
    std::vector<std::string> texts;
    std::vector<bool> correct;
    for (const Answer& answer : answers) {
        texts.push_back(answer.AnswerText());
        correct.push_back(answer.IsCorrect());
    }
    quizPresenter->UpdateAnswers(texts, correct);
}

void QuizSystem::Update() {
    if (isPlaying) {
        const float delta = Time().deltaTime;
        currentTotalTime -= delta;
        currentRoundTime -= delta;
        if (quizPresenter != nullptr) quizPresenter->UpdateTimer(currentTotalTime, currentRoundTime);
        const auto* input = World().Services().Get<engine::Input>();
        if (input != nullptr && input->KeyDown(engine::Key::Escape) && cancelGamePresenter != nullptr) {
            cancelGamePresenter->ShowCancelGamePopup();
        }
    }
    if (currentRoundTime <= 0 && isPlaying) {
        currentRoundTime = 0;
        if (quizPresenter != nullptr) quizPresenter->UpdateTimer(currentTotalTime, 0);
        GameFinished(GameEnding::TimeUp);
    } else if (currentTotalTime <= 0 && isPlaying) {
        currentTotalTime = 0;
        if (quizPresenter != nullptr) quizPresenter->UpdateTimer(0, currentRoundTime);
        GameFinished(GameEnding::TimeUp);
    }
}

void QuizSystem::AnswerProvided(bool isAnswerCorrect) {
    if (isAnswerCorrect) {
        points += pointsForAnswer * currentPointsMultiplier;
        ++currentPointsMultiplier;
        if (quizPresenter != nullptr) {
            quizPresenter->UpdatePoints(points);
            quizPresenter->RemoveListeners();
        }
        if (!currentQuestions->empty()) {
            LoadQuestion();
            return;
        }
    }
    GameFinished(isAnswerCorrect ? GameEnding::Cleared : GameEnding::Mistake);
}

void QuizSystem::UnsubscribeFromCancelPopup() {
    if (auto* cancelGame = ReferencesProvider::FindReferenceInChildren<ICancelGame>(CancelPopupId)) {
        cancelGame->OnGameCanceled().Unsubscribe(this, &QuizSystem::GameCanceled);
    }
}

void QuizSystem::GameFinished(GameEnding ending) {
    if (cancelGamePresenter != nullptr) cancelGamePresenter->HideCancelGamePopup();
    UnsubscribeFromCancelPopup();
    isPlaying = false;
    if (quizPresenter != nullptr) {
        quizPresenter->RemoveListeners();
        quizPresenter->OnAnswerProvided().Unsubscribe(this, &QuizSystem::AnswerProvided);
    }
    if (quizController != nullptr) {
        quizController->FinishGame(GameResult(maxTime - currentTotalTime, points, common::GameType::Quiz, ending));
    }
}

}  // namespace app
