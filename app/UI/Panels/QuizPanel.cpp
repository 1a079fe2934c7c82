#include "app/UI/Panels/QuizPanel.h"

#include "app/Core/Constants.h"
#include "app/UI/Elements/Cultures.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {

void QuizPanel::Initialize() {
    for (int i = 0; i < AnswerCount; ++i) {
        Colour(i, defaultColor, defaultTextColor);
        if (answerBadImages[i]) answerBadImages[i]->SetActive(false);
    }
}

void QuizPanel::UpdateQuestion(const std::string& question) {
    if (questionText) questionText->SetText(question);
}

void QuizPanel::UpdatePoints(int points) {
    if (scoreText) scoreText->SetText(std::to_string(points));
}

void QuizPanel::UpdateAnswers(const std::vector<std::string>& answerText, const std::vector<bool>& isCorrect) {
    for (int i = 0; i < AnswerCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (answerTexts[i] && index < answerText.size()) answerTexts[i]->SetText(answerText[index]);
        if (answerButtons[i] == nullptr || index >= isCorrect.size()) continue;
        // A plain bool, not the element deduced: where vector<bool> hands out a
        // reference into its words, the listener would read the caller's
        // vector, long freed by the time the answer is tapped.
        const bool correct = isCorrect[index];
        answerButtons[i]->AddListener(*this, [this, i, correct] { ButtonClicked(i, correct); });
    }
}

void QuizPanel::ButtonClicked(int answer, bool isCorrect) {
    answerProvided.Raise(isCorrect);
    // Raising may have ended the game and taken the panel's objects with it;
    // the references notice.
    if (isCorrect) {
        Colour(answer, defaultColor, defaultTextColor);
    } else {
        Colour(answer, badAnswerColor, badAnswerTextColor);
    }
    if (answerBadImages[answer]) answerBadImages[answer]->SetActive(!isCorrect);
}

void QuizPanel::Colour(int answer, engine::Color face, engine::Color text) {
    if (answerButtons[answer]) {
        if (auto* image = answerButtons[answer]->Object().GetComponent<engine::Image>()) image->color = face;
    }
    if (answerTexts[answer]) answerTexts[answer]->color = text;
}

void QuizPanel::RemoveListeners() {
    for (const auto& button : answerButtons) {
        if (button) button->RemoveAllListeners();
    }
}

void QuizPanel::UpdateTimer(float currentTotalTime, float currentRoundTime) {
    // The full time goes first and the current time second; the game bar is scaled by GAME_TIME,
    // the round bar by QUIZ_TIME.
    if (timerImage) timerImage->SetFillAmount(UIUtils::AnimateFillAmount(Constants::GAME_TIME, currentTotalTime));
    if (currentRoundTimeText) {
        currentRoundTimeText->SetText(UIUtils::FormatTimeToSeconds(currentRoundTime, NumberCulture(World())));
    }
    if (currentRoundTimerImage) {
        currentRoundTimerImage->SetFillAmount(UIUtils::AnimateFillAmount(Constants::QUIZ_TIME, currentRoundTime));
    }
}

}  // namespace app
