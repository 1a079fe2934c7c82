#pragma once
// Questions: the quiz's question set, a configuration asset.
//
//   { "allQuestions": [ { "questionText": "...",
//                         "answers": [ { "answerText": "...", "isCorrect": true }, ... ] } ] }
//
// As a field (`std::shared_ptr<const Questions>`) the file is checked when it
// is read: a set with no question, or any question that cannot be played
// (see Question::Fault), refuses the scene that names it, naming the question.
// The quiz reorders the set in place at every game (SetAllQuestions), an
// order that lasts for the run.

#include <memory>
#include <string>
#include <vector>

#include "app/Quiz/Question.h"
#include "engine/core/Fields.h"

namespace app {

class Questions {
public:
    const std::vector<Question>& AllQuestions() const { return allQuestions; }
    void SetAllQuestions(std::vector<Question> questions) const { allQuestions = std::move(questions); }

    // Why the set cannot be played, or empty text.
    std::string Fault() const;

    template <class V>
    void Visit(V& v) {
        v.Field("allQuestions", allQuestions);
    }

private:
    mutable std::vector<Question> allQuestions;
};

}  // namespace app

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<const app::Questions>> {
    static Result<void> Read(const nlohmann::json& json, std::shared_ptr<const app::Questions>& value,
                             FieldReadContext& context);
    static nlohmann::ordered_json Write(const std::shared_ptr<const app::Questions>& value,
                                        FieldWriteContext& context);
};

}  // namespace engine
