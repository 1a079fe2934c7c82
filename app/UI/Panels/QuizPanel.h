#pragma once
// QuizPanel: the quiz over a running game — the question, three answers, the
// game clock's bar, the question's own clock and the score.
//
// UpdateAnswers arms each answer button with one listener bound to that
// answer's correctness; RemoveListeners disarms them all. A click first
// raises OnAnswerProvided (which may already bring the next question or end
// the game), then marks the pick: the default colour for a right answer, the
// bad-answer colour and the wrong mark for a wrong one.

#include "engine/core/Ref.h"
#include <string>
#include <vector>

#include "app/Quiz/IQuizPresenter.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace app {

class QuizPanel final : public UIPanel, public IQuizPresenter {
public:
    engine::Event<bool>& OnAnswerProvided() override { return answerProvided; }
    void UpdateTimer(float currentTotalTime, float currentRoundTime) override;
    void UpdatePoints(int points) override;
    void UpdateAnswers(const std::vector<std::string>& answerText, const std::vector<bool>& isCorrect) override;
    void UpdateQuestion(const std::string& question) override;
    void RemoveListeners() override;
    void Initialize() override;

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("scoreText", scoreText);
        v.Field("questionText", questionText);
        v.Field("firstAnswerButton", answerButtons[0]);
        v.Field("secondAnswerButton", answerButtons[1]);
        v.Field("thirdAnswerButton", answerButtons[2]);
        v.Field("firstAnswerText", answerTexts[0]);
        v.Field("secondAnswerText", answerTexts[1]);
        v.Field("thirdAnswerText", answerTexts[2]);
        v.Field("firstAnswerBadImage", answerBadImages[0]);
        v.Field("secondAnswerBadImage", answerBadImages[1]);
        v.Field("thirdAnswerBadImage", answerBadImages[2]);
        v.Field("timerImage", timerImage);
        v.Field("currentRoundTimeText", currentRoundTimeText);
        v.Field("currentRoundTimerImage", currentRoundTimerImage);
        v.Field("defaultColor", defaultColor);
        v.Field("badAnswerColor", badAnswerColor);
        v.Field("defaultTextColor", defaultTextColor);
        v.Field("badAnswerTextColor", badAnswerTextColor);
    }

private:
    static constexpr int AnswerCount = 3;

    void ButtonClicked(int answer, bool isCorrect);
    void Colour(int answer, engine::Color face, engine::Color text);

    engine::Ref<engine::TextLabel> scoreText;
    engine::Ref<engine::TextLabel> questionText;
    engine::Ref<engine::Button> answerButtons[AnswerCount];
    engine::Ref<engine::TextLabel> answerTexts[AnswerCount];
    engine::Ref<engine::SceneObject> answerBadImages[AnswerCount];
    engine::Ref<engine::Image> timerImage;
    engine::Ref<engine::TextLabel> currentRoundTimeText;
    engine::Ref<engine::Image> currentRoundTimerImage;
    engine::Color defaultColor;
    engine::Color badAnswerColor;
    engine::Color defaultTextColor;
    engine::Color badAnswerTextColor;
    engine::Event<bool> answerProvided;
};

}  // namespace app
