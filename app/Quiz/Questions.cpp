/*
 * Checks quiz content before play, stopping at the first fault. The set's check runs each
 * question's own check and adds the question's text and index to the message.
 */
#include "app/Quiz/Questions.h"

#include <algorithm>
#include <set>

namespace app {

engine::Result<void> Question::Validate() const {
    using engine::Error;
    if (questionText.empty()) return Error("the question has no text");
    if (answers.size() != AnswerCount) {
        return Error("it has " + std::to_string(answers.size()) + " answers, not " + std::to_string(AnswerCount));
    }
    // Runs after the size test, so it counts among exactly three answers; both 0 and 2 right
    // answers are refused.
    const auto right = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.IsCorrect(); });
    if (right != 1) return Error(std::to_string(right) + " of its answers are right, not exactly one");
    std::set<std::string> texts;
    for (const Answer& answer : answers) {
        if (answer.AnswerText().empty()) return Error("an answer has no text");
        // insert reports false for a text already in the set: "A", "B", "A" fails at the third
        // answer. The comparison is exact, so "A" and "a" count as different.
        if (!texts.insert(answer.AnswerText()).second) {
            return Error("the answer \"" + answer.AnswerText() + "\" is repeated");
        }
    }
    return engine::Success();
}

engine::Result<void> Questions::Validate() const {
    if (allQuestions.empty()) return engine::Error("allQuestions holds no question");
    for (std::size_t i = 0; i < allQuestions.size(); ++i) {
        if (auto valid = allQuestions[i].Validate(); !valid) {
            return engine::Error("\"" + allQuestions[i].QuestionText() + "\": " + valid.Failure().Message())
                .AtIndex(i)
                .InField("allQuestions");
        }
    }
    return engine::Success();
}

}  // namespace app
