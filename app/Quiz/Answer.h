#pragma once
// One answer of a quiz question, as shown, and whether it is the right one.

#include <string>
#include <utility>

namespace app {

class Answer {
public:
    Answer() = default;
    Answer(std::string theAnswerText, bool theIsCorrect)
        : answerText(std::move(theAnswerText)), isCorrect(theIsCorrect) {}

    const std::string& AnswerText() const { return answerText; }
    void SetAnswerText(std::string text) { answerText = std::move(text); }
    bool IsCorrect() const { return isCorrect; }
    void SetIsCorrect(bool correct) { isCorrect = correct; }

    template <class V>
    void Visit(V& v) {
        v.Field("answerText", answerText);
        v.Field("isCorrect", isCorrect);
    }

private:
    std::string answerText;
    bool isCorrect = false;
};

}  // namespace app
