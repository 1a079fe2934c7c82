/*
 * Converts a sprite field between its JSON form, a file name or null, and a shared sprite. Read
 * hands the context a loader together with the name and the Sprite type, and the loader decodes
 * the PNG and then applies the metadata. Write asks the context for the file name again.
 */
#include "engine/ui/SpriteField.h"

#include "engine/core/FieldsJson.h"

#include "engine/image/Png.h"
#include "engine/image/SpriteMetadata.h"

namespace engine {

template <class Json>
Result<void> FieldCodec<std::shared_ptr<const Sprite>>::Read(const Json& input,
                                                            std::shared_ptr<const Sprite>& value,
                                                            FieldReadContext& context) {
    const nlohmann::json& json = input;
    if (json.is_null()) {
        value = nullptr;
        return Success();
    }
    if (!json.is_string()) return Error("expected a PNG file");
    const std::string file = json.get<std::string>();
    // The result is a shared_ptr to void because the context handles assets without knowing their
    // type. The control block made by make_shared still destroys a Sprite.
    const AssetLoader load = [](const std::string& name, FieldReadContext& ctx) -> Result<std::shared_ptr<void>> {
        const std::string path = ctx.ContentPath(name);
        auto sprite = LoadSpriteFromPng(path);
        if (!sprite) return Error("not a readable PNG picture");
        auto withMetadata = ReadSpriteMetadata(SpriteMetadataPath(path), std::move(*sprite));
        if (!withMetadata) return std::move(withMetadata).Failure();
        return std::shared_ptr<void>(std::make_shared<Sprite>(std::move(withMetadata).Value()));
    };
    auto asset = context.Asset(file, std::type_index(typeid(Sprite)), load);
    if (!asset) return fields_detail::AssetFailure(file, asset.Failure());
    // The cast is valid because the loader above creates a Sprite, matching the type index passed
    // with it.
    value = std::static_pointer_cast<const Sprite>(asset.Value());
    return Success();
}

template <class Json>
Json FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& value,
                                                                       FieldWriteContext& context) {
    // Becomes JSON null, which Read turns back into a null pointer.
    if (!value) return nullptr;
    return context.AssetFileOf(value.get());
}

// The header keeps the document type out of the field lists that name this
// type; the loaders and formatters use this one.
template Result<void> FieldCodec<std::shared_ptr<const Sprite>>::Read(const nlohmann::json&, std::shared_ptr<const Sprite>& value, FieldReadContext& context);
// The templates are defined in this source file, so using another JSON type elsewhere needs its
// own instantiation here, or it fails to link.
template nlohmann::ordered_json FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& value, FieldWriteContext& context);

}  // namespace engine
