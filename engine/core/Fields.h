#pragma once
// Fields as data. Every component and configuration asset lists its
// designer-set fields once, in declared order:
//
//   template <class V> void Visit(V& v) { v.Field("speed", speed); v.Field("target", target); }
//
// The same list reads scene files, writes state dumps and copies objects,
// through the one field codec of common/JsonCodec.h, which FieldsJson.h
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
//   template <class Json> static Result<void> Read(const Json&, T&, FieldReadContext&);
//   template <class Json> static Json Write(const T&, FieldWriteContext&);
// where a failure's message is the reason the value was refused; the record
// around it adds the field's name. Json is the parsed document type of
// engine/core/FieldsJson.h: this header only declares fields, so the code
// that lists them (components, assets) compiles without the JSON library,
// and only the loaders and formatters that include FieldsJson.h pay for it.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "common/CodecRules.h"
#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace common {
template <class Context>
class JsonFieldReader;
}  // namespace common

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
    template <fields_detail::EngineField T, class Json>
    Result<void> ReadSpecial(const Json& input, T& value);
};

class FieldWriteContext {
public:
    virtual ~FieldWriteContext() = default;
    virtual std::string PathOf(const SceneObject& object) const = 0;
    virtual std::string AssetFileOf(const void* asset) const = 0;

    // The engine's field types, for common::WriteJson.
    template <fields_detail::EngineField T>
    auto WriteSpecial(const T& value);
};

// The reader a Visit member is handed when a scene file or asset is read, for
// the rare field list that reads a key it never writes (an older name).
using RecordReader = common::JsonFieldReader<FieldReadContext>;

namespace fields_detail {

// The file that refers to an asset is the failure's file; the asset's own
// name leads the message, with the place inside the asset kept.
inline Error AssetFailure(const std::string& asset, const Error& failure) {
    return Error(asset + ": " + (failure.Field().empty() ? "" : failure.Field() + ": ") + failure.Message());
}

}  // namespace fields_detail

}  // namespace engine
