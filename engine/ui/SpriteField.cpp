#include "engine/ui/SpriteField.h"

#include "engine/image/Png.h"

namespace engine {

std::optional<std::string> FieldCodec<std::shared_ptr<const Sprite>>::Read(const nlohmann::json& json,
                                                                          std::shared_ptr<const Sprite>& value,
                                                                          FieldReadContext& context) {
    if (json.is_null()) {
        value = nullptr;
        return std::nullopt;
    }
    if (!json.is_string()) return std::string("expected a PNG file");
    const std::string file = json.get<std::string>();
    std::string error;
    const AssetLoader load = [](const std::string& name, FieldReadContext& ctx, std::string& why) {
        auto sprite = LoadSpriteFromPng(ctx.ContentPath(name));
        if (!sprite) {
            why = "not a readable PNG picture";
            return std::shared_ptr<const void>();
        }
        return std::shared_ptr<const void>(std::make_shared<const Sprite>(std::move(*sprite)));
    };
    auto asset = context.Asset(file, std::type_index(typeid(Sprite)), load, error);
    if (!asset) return file + ": " + error;
    value = std::static_pointer_cast<const Sprite>(asset);
    return std::nullopt;
}

nlohmann::ordered_json FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& value,
                                                                       FieldWriteContext& context) {
    if (!value) return nullptr;
    return context.AssetFileOf(value.get());
}

}  // namespace engine
