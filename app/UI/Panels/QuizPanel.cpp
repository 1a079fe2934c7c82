/*
 * Shows quiz rounds and reports whether the picked answer was right. Initialize clears the marks
 * of earlier picks, UpdateAnswers fills the answers and attaches the click listeners, and
 * RemoveListeners detaches them. Buttons, texts and wrong marks are parallel arrays, so one index
 * stands for one answer throughout.
 */
#include "app/UI/Panels/QuizPanel.h"

#include "app/Core/Constants.h"
#include "app/UI/Elements/Cultures.h"
#include "app/UI/Utils/UIUtils.h"

namespace app {

void QuizPanel::Initialize() {
    for (int i = 0; i < AnswerCount; ++i) {
        if (answerButtons[i]) {
            if (auto* image = answerButtons[i]->Object().GetComponent<engine::Image>()) image->color = defaultColor;
        }
        if (answerBadImages[i]) answerBadImages[i]->SetActive(false);
    }
}

void QuizPanel::UpdateQuestion(const std::string& question) {
    if (questionText) questionText->SetText(question);
}

void QuizPanel::UpdatePoints(int points) {
    if (scoreText) scoreText->SetText(std::to_string(points));
}

// Texts and flags are checked against their own lengths: an answer without a text keeps its old
// label, and one without a flag gets no listener. Earlier listeners are not removed here; that is
// left to RemoveListeners.
void QuizPanel::UpdateAnswers(const std::vector<std::string>& answerText, const std::vector<bool>& isCorrect) {
    for (int i = 0; i < AnswerCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (answerTexts[i] && index < answerText.size()) answerTexts[i]->SetText(answerText[index]);
        if (answerButtons[i] == nullptr || index >= isCorrect.size()) continue;
        engine::Ref<engine::Image> image = answerButtons[i]->Object().GetComponent<engine::Image>();
        // Everything the click needs is captured by value, since the vectors belong to the caller.
        // Reading the const vector<bool> yields a plain bool; from a non-const one the capture
        // would hold a proxy into the vector.
        answerButtons[i]->AddListener(*this, [this, image, correct = isCorrect[index], mark = answerBadImages[i]] {
            ButtonClicked(image.Get(), correct, mark.Get());
        });
    }
}

void QuizPanel::ButtonClicked(engine::Image* image, bool isCorrect, engine::SceneObject* badImage) {
    answerProvided.Raise(isCorrect);
    if (image) image->color = isCorrect ? defaultColor : badAnswerColor;
    // Set for right answers too, so a pick that is right also hides a mark left on that button.
    if (badImage) badImage->SetActive(!isCorrect);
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
