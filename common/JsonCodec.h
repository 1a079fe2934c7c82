#pragma once
// The field codec on a parsed JSON document (nlohmann): reads a value into a
// field through the dispatch on the field's type that the wire reader shares
// (common/ValueReader.h) and writes one back, walking the `Visit` list of
// records. Scene files, configuration assets, the state the drive protocol
// shows and the copies of objects all go through here; wire records are read
// from text by common/WireCodec.h the same way.
//
//   ReadJson(json, value, context)     Result<void>; the failure names the field path
//   WriteJson(value, context)          the value as an ordered JSON value
//
// Built-in field types: bool, whole numbers, float and double, std::string,
// enums with EnumNames (read as a listed number or a member name, written as
// the number), std::vector, std::map (an object keyed by text, number or enum
// member name; other keys as a list of [key, value] pairs), and records.
//
// A context says how to read and may add types:
//   ReadModes Modes() const;                                  (read contexts)
//   Result<void> ReadSpecial(const nlohmann::json&, T&);      optional, per type
//   nlohmann::ordered_json WriteSpecial(const T&);            optional, per type
// A special reader is asked first, so a context may also take over a
// built-in type. The engine's context adds scene references, assets and its
// vector and colour types (engine/core/Fields.h).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CodecRules.h"
#include "common/ValueReader.h"

namespace common {

namespace codec_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Types for which null is a value (no object, no asset) rather than absence.
template <class T>
inline constexpr bool HoldsNull = std::is_pointer_v<T> || IsSharedPtr<T>::value;

inline JsonKind KindOf(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null: return JsonKind::Null;
        case nlohmann::json::value_t::boolean: return JsonKind::Boolean;
        case nlohmann::json::value_t::string: return JsonKind::String;
        case nlohmann::json::value_t::array: return JsonKind::Array;
        case nlohmann::json::value_t::object: return JsonKind::Object;
        default: return JsonKind::Number;
    }
}

}  // namespace codec_detail

template <class T, class Context>
Result<void> ReadJson(const nlohmann::json& json, T& value, Context& context);
template <class T, class Context>
nlohmann::ordered_json WriteJson(const T& value, Context& context);

// Reads the keys of one JSON object into the fields a Visit list names; the
// first failure is kept, named by its field, and ends the reading.
template <class Context>
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& theObject, Context& theContext) : object(theObject), context(theContext) {}

    template <class F>
    void Field(const char* name, F& value) {
        if (failure) return;
        auto found = object.find(name);
        const bool absent = found == object.end() || (found->is_null() && !codec_detail::HoldsNull<F>);
        if (absent) {
            if (context.Modes().missingKeys == MissingKeys::Refuse) failure = Error("missing").InField(name);
            return;
        }
        ++matched;
        if (auto read = ReadJson(*found, value, context); !read) failure = std::move(read).Failure().InField(name);
    }

    // Call after `record.Visit(reader)`: keys that no field declares, when
    // refused, fail. Counting matches keeps the common case to one walk.
    template <class T>
    Result<void> Finish(T& record) {
        if (failure) return *failure;
        if (context.Modes().unknownKeys == UnknownKeys::Ignore || matched == object.size()) return Success();
        FieldNames known;
        record.Visit(known);
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (const char* name : known.names) isKnown = isKnown || it.key() == name;
            if (!isKnown) return Error("unknown field").InField(it.key());
        }
        return Success();
    }

private:
    const nlohmann::json& object;
    Context& context;
    std::size_t matched = 0;
    std::optional<Error> failure;
};

template <VisitableRecord T, class Context>
Result<void> ReadJsonRecord(const nlohmann::json& json, T& record, Context& context) {
    if (!json.is_object()) return Mismatch("an object", codec_detail::KindOf(json));
    JsonFieldReader<Context> reader(json, context);
    record.Visit(reader);
    return reader.Finish(record);
}

// The ValueReader (common/ValueReader.h) on a parsed document: the text was
// checked whole by the parser, so nothing here is broken and a value that is
// not read needs no consuming.
template <class Context>
class JsonValueReader : public ReadFailure {
public:
    using Value = const nlohmann::json*;

    explicit JsonValueReader(Context& theContext) : context(theContext) {}

    template <class T>
    requires requires(Context& c, const nlohmann::json& json, T& field) { c.ReadSpecial(json, field); }
    ReadStep Special(Value& value, T& field) { return Refuse(context.ReadSpecial(*value, field)); }

    ReadStep Kind(Value& value, JsonKind& kind) {
        kind = codec_detail::KindOf(*value);
        return ReadStep::Read;
    }
    ReadStep Bool(Value& value, bool& flag) {
        flag = value->get<bool>();
        return ReadStep::Read;
    }
    ReadStep Text(Value& value, std::string_view& text) {
        text = value->get_ref<const std::string&>();
        return ReadStep::Read;
    }
    // The parser keeps a whole number past 64 bits as a double, and every
    // non-negative one as unsigned.
    ReadStep Number(Value& value, JsonNumber& number) {
        if (value->is_number_float()) {
            number.form = JsonNumber::Form::Real;
            number.real = value->get<double>();
        } else if (value->is_number_unsigned() && !std::in_range<std::int64_t>(value->get<std::uint64_t>())) {
            number.form = JsonNumber::Form::Unsigned;
            number.large = value->get<std::uint64_t>();
        } else {
            number.form = JsonNumber::Form::Signed;
            number.whole = value->get<std::int64_t>();
        }
        return ReadStep::Read;
    }
    ReadStep Real(Value& value, double& real) {
        real = value->get<double>();
        return ReadStep::Read;
    }
    ReadStep Skip(Value&) { return ReadStep::Read; }

    template <class Each>
    ReadStep Items(Value& value, Each&& each) {
        for (std::size_t i = 0; i < value->size(); ++i) {
            if (const ReadStep step = each(&(*value)[i], i); step != ReadStep::Read) return step;
        }
        return ReadStep::Read;
    }
    template <class Each>
    ReadStep Members(Value& value, Each&& each) {
        for (auto it = value->begin(); it != value->end(); ++it) {
            if (const ReadStep step = each(std::string_view(it.key()), &it.value()); step != ReadStep::Read) {
                return step;
            }
        }
        return ReadStep::Read;
    }
    template <class T>
    ReadStep Record(Value& value, T& record) {
        return Refuse(ReadJsonRecord(*value, record, context));
    }

    // The size is known before the items are read.
    template <class Item>
    class List {
    public:
        explicit List(const Value& value) { items.reserve(value->size()); }
        Item& Add() { return items.emplace_back(); }
        void HandTo(std::vector<Item>& field) { field = std::move(items); }

    private:
        std::vector<Item> items;
    };

private:
    Context& context;
};

template <class T, class Context>
Result<void> ReadJson(const nlohmann::json& json, T& value, Context& context) {
    JsonValueReader<Context> reader(context);
    if (ReadValue(reader, &json, value) == ReadStep::Read) return Success();
    return std::move(reader).Failure();
}

// Writes the fields a Visit list names into one JSON object.
template <class Context>
class JsonFieldWriter {
public:
    JsonFieldWriter(nlohmann::ordered_json& theObject, Context& theContext) : object(theObject), context(theContext) {}

    template <class F>
    void Field(const char* name, const F& value) {
        object[name] = WriteJson(value, context);
    }

private:
    nlohmann::ordered_json& object;
    Context& context;
};

template <VisitableRecord T, class Context>
nlohmann::ordered_json WriteJsonRecord(const T& record, Context& context) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    JsonFieldWriter<Context> writer(object, context);
    // One Visit member serves reading and writing; the writer only reads.
    const_cast<T&>(record).Visit(writer);
    return object;
}

template <class T, class Context>
nlohmann::ordered_json WriteJson(const T& value, Context& context) {
    using namespace codec_detail;
    if constexpr (requires { context.WriteSpecial(value); }) {
        return context.WriteSpecial(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return std::isfinite(value) ? nlohmann::ordered_json(ShortestDouble(value)) : nlohmann::ordered_json();
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json();
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(WriteJson(item, context));
        return array;
    } else if constexpr (IsMap<T>::value) {
        using Key = typename T::key_type;
        if constexpr (TextKey<Key>) {
            auto object = nlohmann::ordered_json::object();
            for (const auto& [key, item] : value) object[KeyText(key)] = WriteJson(item, context);
            return object;
        } else {
            auto pairs = nlohmann::ordered_json::array();
            for (const auto& [key, item] : value) {
                pairs.push_back(nlohmann::ordered_json::array({WriteJson(key, context), WriteJson(item, context)}));
            }
            return pairs;
        }
    } else {
        static_assert(VisitableRecord<T>, "a field type with no writer: give the context a WriteSpecial for it");
        return WriteJsonRecord(value, context);
    }
}

}  // namespace common
