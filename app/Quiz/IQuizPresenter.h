#pragma once
// The quiz panel: question, three answer buttons, score and both clocks.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace app {

class IQuizPresenter {
public:
    virtual ~IQuizPresenter() = default;
    // Raised when the player picks an answer: true for the right one.
    virtual engine::EventView<bool>& OnAnswerProvided() = 0;
    // Remaining game time and remaining question time, in seconds.
    virtual void UpdateTimer(float currentTotalTime, float currentRoundTime) = 0;
    virtual void UpdatePoints(int points) = 0;
    // The answers in display order, their correctness at the same indices; arms the buttons.
    virtual void UpdateAnswers(const std::vector<std::string>& answerText, const std::vector<bool>& isCorrect) = 0;
    virtual void UpdateQuestion(const std::string& question) = 0;
    // The answer buttons stop reacting until the next UpdateAnswers.
    virtual void RemoveListeners() = 0;
    // Resets the buttons' look for a new game.
    virtual void Initialize() = 0;
};

}  // namespace app
