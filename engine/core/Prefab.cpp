/*
 * Reads a prefab field as a file name and writes it back as that name. Reading goes through the
 * context's Asset with a loader that parses the file to check its shape, then keeps just the name
 * in the Prefab; the parsed document is dropped.
 */
#include "engine/core/Prefab.h"

#include "engine/core/FieldsJson.h"

namespace engine {

template <class Json>
Result<void> FieldCodec<std::shared_ptr<const Prefab>>::Read(const Json& input,
                                                            std::shared_ptr<const Prefab>& value,
                                                            FieldReadContext& context) {
    const nlohmann::json& json = input;
    if (json.is_null()) {
        value = nullptr;
        return Success();
    }
    if (!json.is_string()) return Error("expected a prefab file");
    const std::string file = json.get<std::string>();
    const AssetLoader load = [](const std::string& name, FieldReadContext& ctx) -> Result<std::shared_ptr<void>> {
        auto object = fields_detail::ReadJsonFile(ctx.ContentPath(name));
        if (!object) return std::move(object).Failure();
        const auto named = object->find("name");
        // find returns end() on a document that is not an object, so looking up the name before
        // the is_object test does no harm. {"name": "Popup"} passes; the same object with a
        // "prefab" key beside the name is refused.
        if (!object->is_object() || named == object->end() || !named->is_string() || object->contains("prefab")) {
            return Error("a prefab holds one object with a name");
        }
        return std::shared_ptr<void>(std::make_shared<Prefab>(Prefab{name}));
    };
    auto asset = context.Asset(file, std::type_index(typeid(Prefab)), load);
    if (!asset) return fields_detail::AssetFailure(file, asset.Failure());
    value = std::static_pointer_cast<const Prefab>(asset.Value());
    return Success();
}

template <class Json>
Json FieldCodec<std::shared_ptr<const Prefab>>::Write(const std::shared_ptr<const Prefab>& value,
                                                                       FieldWriteContext&) {
    return value == nullptr ? Json() : Json(value->file);
}

// The header keeps the document type out of the field lists that name this
// type; the loaders and formatters use this one.
template Result<void> FieldCodec<std::shared_ptr<const Prefab>>::Read(const nlohmann::json&, std::shared_ptr<const Prefab>& value, FieldReadContext& context);
// The template bodies live in this source file, so these instantiations are what other source
// files link to; a further Json type needs its own line here.
template nlohmann::ordered_json FieldCodec<std::shared_ptr<const Prefab>>::Write(const std::shared_ptr<const Prefab>& value, FieldWriteContext&);

}  // namespace engine
