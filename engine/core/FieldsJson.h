/*
 * Turns fields into JSON and back. The walk over a record's fields is left to the common codec,
 * which comes back to the context's ReadSpecial and WriteSpecial for the engine's own types. Those
 * two choose the JSON form at compile time from the field's type. Object and component references
 * become scene paths, and assets become file names, which the context resolves. An asset file is
 * itself read as a record with the same context, so one asset may name another.
 */
#pragma once
// Reading and writing the fields of engine/core/Fields.h as JSON: the
// loaders of scenes, prefabs and configuration assets, the scene formatter
// and the state dumps include this; the code that only declares fields does
// not, so it compiles without the JSON library.
//
//   ReadRecord(json, record, context)    WriteRecord(record, context)
//   ReadField(json, value, context)      WriteField(value, context)

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "common/JsonCodec.h"
#include "engine/core/Fields.h"

namespace engine {

template <class T>
Result<void> ReadField(const nlohmann::json& json, T& value, FieldReadContext& context) {
    return common::ReadJson(json, value, context);
}

// The ordered JSON type keeps keys as they are added, where nlohmann::json would sort them, so the
// output can follow the field list.
template <class T>
nlohmann::ordered_json WriteField(const T& value, FieldWriteContext& context) {
    return common::WriteJson(value, context);
}

template <VisitableRecord T>
Result<void> ReadRecord(const nlohmann::json& json, T& record, FieldReadContext& context) {
    return common::ReadJsonRecord(json, record, context);
}

template <VisitableRecord T>
nlohmann::ordered_json WriteRecord(const T& record, FieldWriteContext& context) {
    return common::WriteJsonRecord(record, context);
}

namespace fields_detail {

// `count` is the room in `out` and `required` the fewest numbers accepted: 3 and 2 let a Vector3
// be given as [4, 5]. Callers fill `out` with defaults first.
Result<void> ReadFloats(const nlohmann::json& json, float* out, std::size_t count, std::size_t required);

// Configuration assets are JSON files holding one Visit-able record.
Result<nlohmann::json> ReadJsonFile(const std::string& fullPath);

// Reads into a default-constructed T and returns at the first failure, so the context is never
// handed a half-read record.
template <class T>
Result<std::shared_ptr<void>> LoadRecordAsset(const std::string& file, FieldReadContext& context) {
    auto json = ReadJsonFile(context.ContentPath(file));
    if (!json) return std::move(json).Failure();
    auto record = std::make_shared<T>();
    MARKERPLAY_TRY(ReadRecord(json.Value(), *record, context));
    // Validate is optional and judges the whole record, so it has to run after the fields are
    // read.
    if constexpr (requires { record->Validate(); }) {
        MARKERPLAY_TRY(record->Validate());
    }
    // The untyped pointer still destroys the record as a T, since shared_ptr keeps the deleter it
    // was made with.
    return std::shared_ptr<void>(std::move(record));
}

template <class Element>
Result<void> ReadAsset(const nlohmann::json& json, std::shared_ptr<void>& asset, FieldReadContext& context) {
    if (!json.is_string()) return common::Mismatch("an asset file", common::codec_detail::KindOf(json));
    const std::string& file = json.get_ref<const std::string&>();
    // Element carries no const, so shared_ptr<T> and shared_ptr<const T> fields ask for the same
    // type and can share one instance.
    auto loaded = context.Asset(file, std::type_index(typeid(Element)), &LoadRecordAsset<Element>);
    // If the field speed is refused in a.json, the message starts with "a.json: speed: ".
    if (!loaded) return AssetFailure(file, loaded.Failure());
    asset = std::move(loaded).Value();
    return Success();
}

}  // namespace fields_detail

template <fields_detail::EngineField T, class Json>
Result<void> FieldReadContext::ReadSpecial(const Json& input, T& value) {
    using namespace fields_detail;
    const nlohmann::json& json = input;
    // Tested first so that a specialized codec wins: shared_ptr<const Prefab> would otherwise be
    // read as an ordinary record asset. The specialization must be declared before this is
    // instantiated for its type.
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Read(json, value, *this);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        float xy[2]{};
        if (auto read = ReadFloats(json, xy, 2, 2); !read) return read;
        value = {xy[0], xy[1]};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float xyz[3]{};
        if (auto read = ReadFloats(json, xyz, 3, 2); !read) return read;
        value = {xyz[0], xyz[1], json.size() == 3 ? xyz[2] : 0.0F};
    } else if constexpr (std::is_same_v<T, Color>) {
        // Starts opaque white, so [1, 0, 0] gets an alpha of 1.
        float rgba[4]{1.0F, 1.0F, 1.0F, 1.0F};
        if (auto read = ReadFloats(json, rgba, 4, 3); !read) return read;
        value = {rgba[0], rgba[1], rgba[2], rgba[3]};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (json.is_number()) {
            value = Quaternion::Euler({0, 0, json.get<float>()});
            return Success();
        }
        float xyz[3]{};
        if (auto read = ReadFloats(json, xyz, 3, 3); !read) {
            return Error("expected degrees about the view axis or " + read.Failure().Message());
        }
        value = Quaternion::Euler({xyz[0], xyz[1], xyz[2]});
    } else if constexpr (std::is_pointer_v<T>) {
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        if (!json.is_string()) return common::Mismatch("an object path", common::codec_detail::KindOf(json));
        const std::string& path = json.get_ref<const std::string&>();
        // The path is looked up now and not retried, so the object and its components must exist
        // before a field that names them is read.
        SceneObject* object = ResolveObject(path);
        if (object == nullptr) return Error("no object at " + path);
        if constexpr (std::is_same_v<T, SceneObject*>) {
            value = object;
        } else {
            using Target = std::remove_pointer_t<T>;
            value = object->GetComponent<Target>();
            if (value == nullptr) return Error("no " + std::string(TypeName<Target>()) + " on " + path);
        }
    } else {
        using Element = typename AssetPointer<T>::Element;
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        std::shared_ptr<void> asset;
        if (auto read = ReadAsset<Element>(json, asset, *this); !read) return read;
        // The cast checks nothing; it relies on the context keeping assets apart by the type
        // passed in ReadAsset.
        value = std::static_pointer_cast<Element>(asset);
    }
    return Success();
}

template <fields_detail::EngineField T>
auto FieldWriteContext::WriteSpecial(const T& value) {
    using Json = nlohmann::ordered_json;
    using common::ShortestDouble;
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::template Write<Json>(value, *this);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({ShortestDouble(value.x), ShortestDouble(value.y)});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({ShortestDouble(value.x), ShortestDouble(value.y), ShortestDouble(value.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({ShortestDouble(value.r), ShortestDouble(value.g), ShortestDouble(value.b),
                            ShortestDouble(value.a)});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        const Vector3 euler = value.EulerAngles();
        // A turn about z alone is written as one number. Angles come back in [0, 360), so a field
        // read as -90 is written as about 270.
        if (euler.x == 0 && euler.y == 0) return Json(ShortestDouble(euler.z));
        return Json::array({ShortestDouble(euler.x), ShortestDouble(euler.y), ShortestDouble(euler.z)});
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        return value == nullptr ? Json() : Json(PathOf(*value));
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return Json(nullptr);
        // Just the object's path is written, since reading finds the component again by the
        // field's type. The pointer is followed, so its target must still be alive.
        if constexpr (std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
            return Json(PathOf(value->Object()));
        } else {
            // An interface: the component that implements it names the object.
            const auto* component = dynamic_cast<const Component*>(value);
            // An implementer that is not a Component has no object to name and is written as null.
            return component == nullptr ? Json() : Json(PathOf(component->Object()));
        }
    } else {
        return value == nullptr ? Json() : Json(AssetFileOf(value.get()));
    }
}

}  // namespace engine
