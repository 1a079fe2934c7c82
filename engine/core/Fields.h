#pragma once
// Fields as data. Every component and configuration asset lists its
// designer-set fields once, in declared order:
//
//   template <class V> void Visit(V& v) { v.Field("speed", speed); v.Field("target", target); }
//
// The same list reads scene files, writes state dumps and copies objects.
//
// Field types understood here:
//   bool, integers, float, double, std::string, enums (as integers)
//   Vector2, Vector3 ([x, y(, z)]), Color ([r, g, b, a] in 0..1)
//   Quaternion                          degrees about the view axis (a number), or
//                                       Euler angles [x, y, z] in degrees
//   SceneObject*                        a path in the same scene, "Root/Child"
//   T* (T a component or interface)     a path; the first component of kind T there
//   std::shared_ptr<const T>            an asset file below the content folder
//                                       (T a Visit-able record, or any type with
//                                       a FieldCodec that loads it)
//   std::vector<...> of any of these, and nested Visit-able records (objects)
// Other types are added by specializing FieldCodec<T> with
//   static Result<void> Read(const nlohmann::json&, T&, FieldReadContext&);
//   static nlohmann::ordered_json Write(const T&, FieldWriteContext&);
// where a failure's message is the reason the value was refused; the record
// around it adds the field's name.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReadContext;
class FieldWriteContext;

template <class T>
struct FieldCodec;

namespace fields_detail {
struct Probe {
    template <class F>
    void Field(const char*, F&) {}
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsSharedConst : std::false_type {};
template <class T>
struct IsSharedConst<std::shared_ptr<const T>> : std::true_type {
    using Element = T;
};
}  // namespace fields_detail

template <class T>
concept VisitableRecord = requires(T& record, fields_detail::Probe& probe) { record.Visit(probe); };

template <class T>
concept HasFieldCodec = requires { sizeof(FieldCodec<T>); };

using AssetLoader = std::function<Result<std::shared_ptr<const void>>(const std::string& file, FieldReadContext& context)>;

// What reading a field may need beyond its JSON value.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // An object of the scene being read, or nullptr.
    virtual SceneObject* ResolveObject(std::string_view path) = 0;
    // The asset in `file` (relative to the content folder), loaded once and
    // shared.
    virtual Result<std::shared_ptr<const void>> Asset(const std::string& file, std::type_index type,
                                                      const AssetLoader& load) = 0;
    // The full path of a content file, for loaders.
    virtual std::string ContentPath(const std::string& file) const = 0;
    // Whether keys that no field declares are refused (scene files) or ignored.
    virtual bool RejectUnknownKeys() const { return true; }
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    virtual std::string PathOf(const SceneObject& object) const = 0;
    virtual std::string AssetFileOf(const void* asset) const = 0;
};

template <class T>
Result<void> ReadField(const nlohmann::json& json, T& value, FieldReadContext& context);
template <class T>
nlohmann::ordered_json WriteField(const T& value, FieldWriteContext& context);

// Reads a JSON object into a Visit-able record; the first failure names the key.
class RecordReader {
public:
    RecordReader(const nlohmann::json& object, FieldReadContext& context) : object(object), context(context) {}

    template <class F>
    void Field(const char* name, F& value) {
        seen.emplace_back(name);
        if (failure) return;
        auto found = object.find(name);
        if (found == object.end()) return;
        if (auto read = ReadField(*found, value, context); !read) failure = std::move(read).Failure().InField(name);
    }

    // Call after Visit: unknown keys, when refused, are a failure.
    Result<void> Finish() {
        if (failure) return *failure;
        if (!context.RejectUnknownKeys()) return Success();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(seen.begin(), seen.end(), it.key()) == seen.end()) {
                return Error("unknown field").InField(it.key());
            }
        }
        return Success();
    }

private:
    const nlohmann::json& object;
    FieldReadContext& context;
    std::vector<std::string> seen;
    std::optional<Error> failure;
};

class RecordWriter {
public:
    RecordWriter(nlohmann::ordered_json& object, FieldWriteContext& context) : object(object), context(context) {}

    template <class F>
    void Field(const char* name, F& value) {
        object[name] = WriteField(value, context);
    }

private:
    nlohmann::ordered_json& object;
    FieldWriteContext& context;
};

template <VisitableRecord T>
Result<void> ReadRecord(const nlohmann::json& json, T& record, FieldReadContext& context) {
    if (!json.is_object()) return Error("expected an object");
    RecordReader reader(json, context);
    record.Visit(reader);
    return reader.Finish();
}

template <VisitableRecord T>
nlohmann::ordered_json WriteRecord(const T& record, FieldWriteContext& context) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    RecordWriter writer(object, context);
    // One Visit member serves reading and writing; the writer only reads.
    const_cast<T&>(record).Visit(writer);
    return object;
}

namespace fields_detail {

inline Result<void> ReadFloats(const nlohmann::json& json, float* out, std::size_t count, std::size_t required) {
    if (!json.is_array() || json.size() < required || json.size() > count) {
        return Error("expected an array of " + std::to_string(required) +
                     (required == count ? "" : " to " + std::to_string(count)) + " numbers");
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!json[i].is_number()) return Error("expected numbers");
        out[i] = json[i].get<float>();
    }
    return Success();
}

template <class T>
Result<std::shared_ptr<const void>> LoadRecordAsset(const std::string& file, FieldReadContext& context);

// The file that refers to an asset is the failure's file; the asset's own
// name leads the message, with the place inside the asset kept.
inline Error AssetFailure(const std::string& asset, const Error& failure) {
    return Error(asset + ": " + (failure.Field().empty() ? "" : failure.Field() + ": ") + failure.Message());
}

}  // namespace fields_detail

template <class T>
Result<void> ReadField(const nlohmann::json& json, T& value, FieldReadContext& context) {
    using namespace fields_detail;
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Read(json, value, context);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return Error("expected true or false");
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (!json.is_number_integer()) return Error("expected a whole number");
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<Number>::max()))
                return Error("number out of range");
            value = static_cast<T>(number);
        } else {
            const auto number = json.get<std::int64_t>();
            if (number < static_cast<std::int64_t>(std::numeric_limits<Number>::min()) ||
                (number > 0 && static_cast<std::uint64_t>(number) >
                                   static_cast<std::uint64_t>(std::numeric_limits<Number>::max())))
                return Error("number out of range");
            value = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return Error("expected a number");
        value = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return Error("expected a text");
        value = json.get<std::string>();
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
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        if (!json.is_string()) return Error("expected an object path");
        value = context.ResolveObject(json.get<std::string>());
        if (value == nullptr) return Error("no object at " + json.get<std::string>());
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        if (!json.is_string()) return Error("expected an object path");
        SceneObject* object = context.ResolveObject(json.get<std::string>());
        if (object == nullptr) return Error("no object at " + json.get<std::string>());
        value = object->GetComponent<Target>();
        if (value == nullptr) return Error("no " + std::string(TypeName<Target>()) + " on " + json.get<std::string>());
    } else if constexpr (IsSharedConst<T>::value) {
        using Element = typename IsSharedConst<T>::Element;
        if (json.is_null()) {
            value = nullptr;
            return Success();
        }
        if (!json.is_string()) return Error("expected an asset file");
        AssetLoader load;
        if constexpr (HasFieldCodec<T>) {
            load = FieldCodec<T>::Loader();
        } else {
            load = &LoadRecordAsset<Element>;
        }
        auto asset = context.Asset(json.get<std::string>(), std::type_index(typeid(Element)), load);
        if (!asset) return AssetFailure(json.get<std::string>(), std::move(asset).Failure());
        value = std::static_pointer_cast<const Element>(asset.Value());
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return Error("expected an array");
        T items;
        items.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if (auto read = ReadField(json[i], items[i], context); !read) return std::move(read).Failure().AtIndex(i);
        }
        value = std::move(items);
    } else {
        static_assert(VisitableRecord<T>, "a field type with no reader: add a FieldCodec specialization");
        return ReadRecord(json, value, context);
    }
    return Success();
}

template <class T>
nlohmann::ordered_json WriteField(const T& value, FieldWriteContext& context) {
    using namespace fields_detail;
    if constexpr (HasFieldCodec<T>) {
        return FieldCodec<T>::Write(value, context);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return nlohmann::ordered_json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return nlohmann::ordered_json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Color>) {
        return nlohmann::ordered_json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        const Vector3 euler = value.EulerAngles();
        if (euler.x == 0 && euler.y == 0) return euler.z;
        return nlohmann::ordered_json::array({euler.x, euler.y, euler.z});
    } else if constexpr (std::is_same_v<T, SceneObject*>) {
        return value == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(context.PathOf(*value));
    } else if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, std::remove_pointer_t<T>>) {
            return context.PathOf(value->Object());
        } else {
            // An interface: the component that implements it names the object.
            const auto* component = dynamic_cast<const Component*>(value);
            return component == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(context.PathOf(component->Object()));
        }
    } else if constexpr (IsSharedConst<T>::value) {
        return value == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(context.AssetFileOf(value.get()));
    } else if constexpr (IsVector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(WriteField(item, context));
        return array;
    } else {
        static_assert(VisitableRecord<T>, "a field type with no writer: add a FieldCodec specialization");
        return WriteRecord(value, context);
    }
}

namespace fields_detail {

// Configuration assets are JSON files holding one Visit-able record.
Result<nlohmann::json> ReadJsonFile(const std::string& fullPath);

template <class T>
Result<std::shared_ptr<const void>> LoadRecordAsset(const std::string& file, FieldReadContext& context) {
    auto json = ReadJsonFile(context.ContentPath(file));
    if (!json) return std::move(json).Failure();
    auto record = std::make_shared<T>();
    if (auto read = ReadRecord(json.Value(), *record, context); !read) return std::move(read).Failure();
    return std::shared_ptr<const void>(std::move(record));
}

}  // namespace fields_detail

}  // namespace engine
