#pragma once
// Questions: the quiz's question set, a configuration asset.
//
//   { "allQuestions": [ { "questionText": "...",
//                         "answers": [ { "answerText": "...", "isCorrect": true }, ... ] } ] }
//
// A writable asset (`std::shared_ptr<Questions>`): the quiz reorders the set
// in place at every game (SetAllQuestions), an order that lasts for the run
// and that every holder of the file sees. The file is checked when it is
// read: a set with no question, or any question that cannot be played (see
// Question::Validate), refuses the scene that names it, naming the question.

#include <memory>
#include <string>
#include <vector>

#include "app/Quiz/Question.h"
#include "engine/core/Result.h"

namespace app {

class Questions {
public:
    const std::vector<Question>& AllQuestions() const { return allQuestions; }
    void SetAllQuestions(std::vector<Question> questions) { allQuestions = std::move(questions); }

    // Called when the file is loaded.
    engine::Result<void> Validate() const;

    template <class V>
    void Visit(V& v) {
        v.Field("allQuestions", allQuestions);
    }

private:
    std::vector<Question> allQuestions;
};

}  // namespace app
