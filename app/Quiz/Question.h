#pragma once
// One quiz question with its three answers, exactly one of them right.
//
// The quiz shuffles a question's answers in place each time it asks it, and
// that order lasts for the rest of the run. Configuration assets are shared
// read-only, so the answers are the one member that may change through a
// const question (SetAnswers); the question text never does.

#include <string>
#include <vector>

#include "app/Quiz/Answer.h"
#include "engine/core/Result.h"

namespace app {

class Question {
public:
    static constexpr std::size_t AnswerCount = 3;

    const std::string& QuestionText() const { return questionText; }
    void SetQuestionText(std::string text) { questionText = std::move(text); }
    const std::vector<Answer>& Answers() const { return answers; }
    void SetAnswers(std::vector<Answer> newAnswers) const { answers = std::move(newAnswers); }

    // Fails when the question cannot be played: not three answers, not
    // exactly one right, an empty or repeated text.
    engine::Result<void> Validate() const;

    template <class V>
    void Visit(V& v) {
        v.Field("questionText", questionText);
        v.Field("answers", answers);
    }

private:
    std::string questionText;
    mutable std::vector<Answer> answers;
};

}  // namespace app
