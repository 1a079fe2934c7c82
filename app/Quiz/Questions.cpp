#include "app/Quiz/Questions.h"

#include <algorithm>
#include <set>

namespace app {

std::string Question::Fault() const {
    if (questionText.empty()) return "the question has no text";
    if (answers.size() != AnswerCount) {
        return "it has " + std::to_string(answers.size()) + " answers, not " + std::to_string(AnswerCount);
    }
    const auto right = std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return a.IsCorrect(); });
    if (right != 1) return std::to_string(right) + " of its answers are right, not exactly one";
    std::set<std::string> texts;
    for (const Answer& answer : answers) {
        if (answer.AnswerText().empty()) return "an answer has no text";
        if (!texts.insert(answer.AnswerText()).second) return "the answer \"" + answer.AnswerText() + "\" is repeated";
    }
    return {};
}

std::string Questions::Fault() const {
    if (allQuestions.empty()) return "allQuestions holds no question";
    for (std::size_t i = 0; i < allQuestions.size(); ++i) {
        if (std::string fault = allQuestions[i].Fault(); !fault.empty()) {
            return "allQuestions[" + std::to_string(i) + "] \"" + allQuestions[i].QuestionText() + "\": " + fault;
        }
    }
    return {};
}

}  // namespace app

namespace engine {

std::optional<std::string> FieldCodec<std::shared_ptr<const app::Questions>>::Read(
    const nlohmann::json& json, std::shared_ptr<const app::Questions>& value, FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return std::nullopt;
    }
    if (!json.is_string()) return std::string("expected a questions file");
    const std::string file = json.get<std::string>();
    const AssetLoader load = [](const std::string& name, FieldReadContext& ctx, std::string& why) {
        auto asset = fields_detail::LoadRecordAsset<app::Questions>(name, ctx, why);
        if (!asset) return asset;
        if (std::string fault = static_cast<const app::Questions*>(asset.get())->Fault(); !fault.empty()) {
            why = std::move(fault);
            return std::shared_ptr<const void>();
        }
        return asset;
    };
    std::string error;
    auto asset = context.Asset(file, std::type_index(typeid(app::Questions)), load, error);
    if (!asset) return file + ": " + error;
    value = std::static_pointer_cast<const app::Questions>(asset);
    return std::nullopt;
}

nlohmann::ordered_json FieldCodec<std::shared_ptr<const app::Questions>>::Write(
    const std::shared_ptr<const app::Questions>& value, FieldWriteContext& context) {
    if (!value) return nullptr;
    return context.AssetFileOf(value.get());
}

}  // namespace engine
