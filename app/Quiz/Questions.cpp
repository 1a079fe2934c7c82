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

Result<void> FieldCodec<std::shared_ptr<const app::Questions>>::Read(
    const nlohmann::json& json, std::shared_ptr<const app::Questions>& value, FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return Success();
    }
    if (!json.is_string()) return Error("expected a questions file");
    const std::string file = json.get<std::string>();
    const AssetLoader load = [](const std::string& name, FieldReadContext& ctx) {
        auto asset = fields_detail::LoadRecordAsset<app::Questions>(name, ctx);
        if (!asset) return asset;
        if (std::string fault = static_cast<const app::Questions*>(asset.Value().get())->Fault(); !fault.empty()) {
            return Result<std::shared_ptr<const void>>(Error(std::move(fault)));
        }
        return asset;
    };
    auto asset = context.Asset(file, std::type_index(typeid(app::Questions)), load);
    if (!asset) return fields_detail::AssetFailure(file, asset.Failure());
    value = std::static_pointer_cast<const app::Questions>(asset.Value());
    return Success();
}

nlohmann::ordered_json FieldCodec<std::shared_ptr<const app::Questions>>::Write(
    const std::shared_ptr<const app::Questions>& value, FieldWriteContext& context) {
    if (!value) return nullptr;
    return context.AssetFileOf(value.get());
}

}  // namespace engine
