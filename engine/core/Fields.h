#pragma once
// Fields as data. Every component and configuration asset lists its
// designer-set fields once, in declared order:
//
//   template <class V> void Visit(V& v) { v.Field("speed", speed); v.Field("target", target); }
//
// The same list reads scene files, writes state dumps and copies objects,
// through the one field codec of common/JsonCodec.h, which this header
// extends with the engine's own field types:
//
//   bool, integers, float, double, std::string, enums with EnumNames,
//   std::vector, std::map and nested records    see common/JsonCodec.h
//   Vector2, Vector3 ([x, y(, z)]), Color ([r, g, b(, a)] in 0..1)
//   Quaternion                          degrees about the view axis (a number), or
//                                       Euler angles [x, y, z] in degrees
//   SceneObject*                        a path in the same scene, "Root/Child"
//   T* (T a component or interface)     a path; the first component of kind T there
//   std::shared_ptr<const T>            an asset file below the content folder,
//                                       loaded once and shared, read-only
//   std::shared_ptr<T>                  the same asset, writable: every field
//                                       naming the file holds the one instance,
//                                       so a change made through one lasts for
//                                       the run and is seen by all
// (T a Visit-able record, or any type with a FieldCodec that loads it). An
// asset record may have `Result<void> Validate() const`: a failure refuses
// the file that names the asset.
//
// Other types are added by specializing FieldCodec<T> with
//   static Result<void> Read(const nlohmann::json&, T&, FieldReadContext&);
//   static nlohmann::ordered_json Write(const T&, FieldWriteContext&);
// where a failure's message is the reason the value was refused; the record
// around it adds the field's name.
//
// Writing for people (the scene formatter, prefabs): a write context whose
// Modes() has omitDefaults leaves out every field equal to its class default,
// and common::LayoutJson (common/JsonLayout.h) lays the result out with
// vectors, colours and other flat lists on one line.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "common/JsonCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

using common::VisitableRecord;

class FieldReadContext;
class FieldWriteContext;

template <class T>
struct FieldCodec;

template <class T>
concept HasFieldCodec = requires { sizeof(FieldCodec<T>); };

// Loads the asset in a content file; the cache of the reading context keeps
// it, so each file is loaded once per context.
using AssetLoader = std::function<Result<std::shared_ptr<void>>(const std::string& file, FieldReadContext& context)>;

namespace fields_detail {

template <class T>
struct AssetPointer : std::false_type {};
template <class T>
struct AssetPointer<std::shared_ptr<T>> : std::true_type {
    using Element = std::remove_const_t<T>;
};

template <class T>
concept EngineValue =
    std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Color> || std::same_as<T, Quaternion>;

// What the engine reads itself rather than leaving to the common codec.
template <class T>
concept EngineField = HasFieldCodec<T> || EngineValue<T> || std::is_pointer_v<T> || AssetPointer<T>::value;

template <class T>
Result<std::shared_ptr<void>> LoadRecordAsset(const std::string& file, FieldReadContext& context);

Result<void> ReadFloats(const nlohmann::json& json, float* out, std::size_t count, std::size_t required);

}  // namespace fields_detail

// What reading a field may need beyond its JSON value.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // An object of the scene being read, or nullptr.
    virtual SceneObject* ResolveObject(std::string_view path) = 0;
    // The asset in `file` (relative to the content folder), loaded once and
    // shared.
    virtual Result<std::shared_ptr<void>> Asset(const std::string& file, std::type_index type,
                                                const AssetLoader& load) = 0;
    // The full path of a content file, for loaders.
    virtual std::string ContentPath(const std::string& file) const = 0;
    // Scene files refuse keys no field declares and leave out what keeps its
    // default.
    virtual common::ReadModes Modes() const { return common::ContentModes; }

    // The engine's field types, for common::ReadJson.
    template <fields_detail::EngineField T>
    Result<void> ReadSpecial(const nlohmann::json& json, T& value);
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    virtual std::string PathOf(const SceneObject& object) const = 0;
    virtual std::string AssetFileOf(const void* asset) const = 0;
    virtual common::WriteModes Modes() const { return {}; }

    // The engine's field types, for common::WriteJson.
    template <fields_detail::EngineField T>
    nlohmann::ordered_json WriteSpecial(const T& value);
};

// The reader a Visit member is handed when a scene file or asset is read, for
// the rare field list that reads a key it never writes (an older name).
using RecordReader = common::JsonFieldReader<FieldReadContext>;

template <class T>
Result<void> ReadField(const nlohmann::json& json, T& value, FieldReadContext& context) {
    return common::ReadJson(json, value, context);
}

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

// The file that refers to an asset is the failure's file; the asset's own
// name leads the message, with the place inside the asset kept.
inline Error AssetFailure(const std::string& asset, const Error& failure) {
    return Error(asset + ": " + (failure.Field().empty() ? "" : failure.Field() + ": ") + failure.Message());
}

// Configuration assets are JSON files holding one Visit-able record.
Result<nlohmann::json> ReadJsonFile(const std::string& fullPath);

template <class T>
Result<std::shared_ptr<void>> LoadRecordAsset(const std::string& file, FieldReadContext& context) {
    auto json = ReadJsonFile(context.ContentPath(file));
    if (!json) return std::move(json).Failure();
    auto record = std::make_shared<T>();
    if (auto read = ReadRecord(json.Value(), *record, context); !read) return std::move(read).Failure();
    if constexpr (requires { record->Validate(); }) {
        if (auto valid = record->Validate(); !valid) return std::move(valid).Failure();
    }
    return std::shared_ptr<void>(std::move(record));
}

template <class Element>
Result<void> ReadAsset(const nlohmann::json& json, std::shared_ptr<void>& asset, FieldReadContext& context) {
    if (!json.is_string()) return common::Mismatch("an asset file", common::codec_detail::KindOf(json));
    const std::string& file = json.get_ref<const std::string&>();
    auto loaded = context.Asset(file, std::type_index(typeid(Element)), &LoadRecordAsset<Element>);
    if (!loaded) return AssetFailure(file, loaded.Failure());
    asset = std::move(loaded).Value();
    return Success();
}

}  // namespace fields_detail

template <fields_detail::EngineField T>
Result<void> FieldReadContext::ReadSpecial(const nlohmann::json& json, T& value) {
    using namespace fields_detail;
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
        value = std::static_pointer_cast<Element>(asset);
    }
    return Success();
}

template <fields_detail::EngineField T>
nlohmann::ordered_json FieldWriteContext::WriteSpecial(const T& value) {
    using Json = nlohmann::ordered_json;
    using common::ShortestDouble;
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Write(value, *this);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return Json::array({ShortestDouble(value.x), ShortestDouble(value.y)});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return Json::array({ShortestDouble(value.x), ShortestDouble(value.y), ShortestDouble(value.z)});
    } else if constexpr (std::is_same_v<T, Color>) {
        return Json::array({ShortestDouble(value.r), ShortestDouble(value.g), ShortestDouble(value.b),
                            ShortestDouble(value.a)});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        const Vector3 euler = value.EulerAngles();
        if (euler.x == 0 && euler.y == 0) return ShortestDouble(euler.z);
        return Json::array({ShortestDouble(euler.x), ShortestDouble(euler.y), ShortestDouble(euler.z)});
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        return value == nullptr ? Json() : Json(PathOf(*value));
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
            return PathOf(value->Object());
        } else {
            // An interface: the component that implements it names the object.
            const auto* component = dynamic_cast<const Component*>(value);
            return component == nullptr ? Json() : Json(PathOf(component->Object()));
        }
    } else {
        return value == nullptr ? Json() : Json(AssetFileOf(value.get()));
    }
}

}  // namespace engine
