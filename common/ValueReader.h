#pragma once
// One reading of a field's value, whatever parser holds the JSON: the field's
// type decides which kind of value it takes and how that value becomes the
// field, by the rules of common/CodecRules.h. The reader of parsed documents
// (common/JsonCodec.h) and the streaming reader of wire text
// (common/WireCodec.cpp) implement the small ValueReader concept and hand
// every value to ReadValue, so a field of any type reads the same from a
// scene file, a response and a request body, and fails with the same message.
//
//   ReadValue(reader, value, field)    ReadStep; a refusal is kept by the reader
//
// Field types: bool, whole numbers, float and double, std::string, enums with
// EnumNames, std::vector, std::map (an object keyed by text, number or enum
// member name, two spellings of one key refused; other keys as a list of
// [key, value] pairs), records with a
// Visit member, and whatever the reader reads itself through an optional
//   ReadStep Special(Value&, T&)
// which is asked first.
//
// A reader derives from ReadFailure and has:
//   Value                             a cheap handle on one JSON value
//   Kind(value, kind)                 the kind of value, without consuming it
//   Bool, Text, Number, Real          the value as that kind, once Kind said so
//   Skip(value)                       consumes a value that is not read
//   Items(value, each)                each(item, index) for an array's items
//   Members(value, each)              each(key, item) for an object's members
//   Record(value, record)             the members into the fields a Visit list names
//   List<Item>(value)                 where a list's items go: Add(), HandTo(field)
// Items and Members stop at broken text; once `each` refused, they consume
// the rest without calling it again, so the first refusal is the one kept.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/CodecRules.h"
#include "common/Result.h"

namespace common {

// How reading a value went. A refused value is kept as the failure while the
// rest is still consumed; broken means the text is not JSON (only a reader
// that parses as it goes meets that).
enum class ReadStep { Read, Refused, Broken };

// The refusal a reader keeps, with the place added as it travels outwards.
class ReadFailure {
public:
    ReadStep Refuse(Error error) {
        failure = std::move(error);
        return ReadStep::Refused;
    }
    // A failed result is refused; a success reads.
    ReadStep Refuse(Result<void> read) {
        if (read) return ReadStep::Read;
        return Refuse(std::move(read).Failure());
    }

    // Only after a refusal.
    Error& Failure() & { return *failure; }
    Error&& Failure() && { return std::move(*failure); }

private:
    std::optional<Error> failure;
};

// A number as the parser found it: whole numbers that fit 64 bits as whole
// numbers, anything else (a whole number past 64 bits too) as a double.
struct JsonNumber {
    enum class Form { Signed, Unsigned, Real };
    Form form = Form::Signed;
    std::int64_t whole = 0;   // Signed
    std::uint64_t large = 0;  // Unsigned: past the largest signed number
    double real = 0;          // Real
};

namespace value_detail {

template <class Value>
struct EachItem {
    ReadStep operator()(Value, std::size_t) const { return ReadStep::Read; }
};
template <class Value>
struct EachMember {
    ReadStep operator()(std::string_view, Value) const { return ReadStep::Read; }
};
struct EmptyRecord {
    template <class V>
    void Visit(V&) {}
};

}  // namespace value_detail

template <class R>
concept ValueReader = std::derived_from<R, ReadFailure> &&
    requires(R& reader, typename R::Value& value, JsonKind& kind, bool& flag, std::string_view& text,
             JsonNumber& number, double& real, value_detail::EmptyRecord& record) {
    { reader.Kind(value, kind) } -> std::same_as<ReadStep>;
    { reader.Bool(value, flag) } -> std::same_as<ReadStep>;
    { reader.Text(value, text) } -> std::same_as<ReadStep>;
    { reader.Number(value, number) } -> std::same_as<ReadStep>;
    { reader.Real(value, real) } -> std::same_as<ReadStep>;
    { reader.Skip(value) } -> std::same_as<ReadStep>;
    { reader.Items(value, value_detail::EachItem<typename R::Value>{}) } -> std::same_as<ReadStep>;
    { reader.Members(value, value_detail::EachMember<typename R::Value>{}) } -> std::same_as<ReadStep>;
    { reader.Record(value, record) } -> std::same_as<ReadStep>;
    typename R::template List<int>;
};

template <ValueReader Reader, class T>
ReadStep ReadValue(Reader& reader, typename Reader::Value value, T& field);

namespace value_detail {

inline constexpr const char* PairExpected = "expected a [key, value] pair";

// The value is consumed before it is refused, so that broken text after it
// is still reported as broken.
template <class Reader>
ReadStep RefuseValue(Reader& reader, typename Reader::Value& value, Error error) {
    if (const ReadStep step = reader.Skip(value); step != ReadStep::Read) return step;
    return reader.Refuse(std::move(error));
}

template <class Reader>
ReadStep Mismatched(Reader& reader, typename Reader::Value& value, const char* expected, JsonKind found) {
    return RefuseValue(reader, value, Mismatch(expected, found));
}

template <std::integral T>
Result<void> FromNumber(const JsonNumber& number, T& value) {
    switch (number.form) {
    case JsonNumber::Form::Signed: return FromWholeNumber(number.whole, value);
    case JsonNumber::Form::Unsigned: return FromWholeNumber(number.large, value);
    case JsonNumber::Form::Real: break;
    }
    return FromWholeReal(number.real, value);
}

template <FieldEnum E>
Result<void> FromNumber(const JsonNumber& number, E& value) {
    switch (number.form) {
    case JsonNumber::Form::Signed: return FromEnumNumber(number.whole, value);
    case JsonNumber::Form::Unsigned: return Error("the number is out of range");
    case JsonNumber::Form::Real: break;
    }
    if (!(number.real >= -9.2e18 && number.real <= 9.2e18)) return Error("the number is out of range");
    return Error("expected a member number or name, got a fraction");
}

template <class Reader, class Item>
ReadStep ReadList(Reader& reader, typename Reader::Value& value, std::vector<Item>& field) {
    typename Reader::template List<Item> list(value);
    const ReadStep step = reader.Items(value, [&](typename Reader::Value item, std::size_t index) {
        const ReadStep read = ReadValue(reader, item, list.Add());
        if (read == ReadStep::Refused) reader.Failure().AtIndex(index);
        return read;
    });
    if (step == ReadStep::Read) list.HandTo(field);
    return step;
}

template <class Reader, class K, class V, class C, class A>
ReadStep ReadPair(Reader& reader, typename Reader::Value& pair, std::map<K, V, C, A>& items) {
    JsonKind kind{};
    if (const ReadStep step = reader.Kind(pair, kind); step != ReadStep::Read) return step;
    if (kind != JsonKind::Array) return RefuseValue(reader, pair, Error(PairExpected));
    K key{};
    V item{};
    std::size_t count = 0;
    const ReadStep step = reader.Items(pair, [&](typename Reader::Value part, std::size_t at) {
        count = at + 1;
        if (at >= 2) return RefuseValue(reader, part, Error(PairExpected));
        const ReadStep read = at == 0 ? ReadValue(reader, part, key) : ReadValue(reader, part, item);
        if (read == ReadStep::Refused) reader.Failure().AtIndex(at);
        return read;
    });
    if (step != ReadStep::Read) return step;
    if (count != 2) return reader.Refuse(Error(PairExpected));
    items.insert_or_assign(std::move(key), std::move(item));
    return ReadStep::Read;
}

// Two texts that name one key ("Red" and "0" for the first member, "1" and
// "01"). Which value would count depends on the order a reader meets the
// members in, and a parsed document need not keep the text's order, so
// neither counts. A text given twice is one key, its last value kept, as
// every JSON parser does.
template <class K, class C, class A>
Result<void> KeepOneSpelling(std::map<K, std::string, C, A>& spellings, const K& key, std::string_view name) {
    const auto [spelled, fresh] = spellings.try_emplace(key, name);
    if (fresh || spelled->second == name) return Success();
    const std::string other(name);
    const auto& [first, second] = std::minmax(spelled->second, other);
    return Error("the keys \"" + first + "\" and \"" + second + "\" name the same key");
}

template <class Reader, class K, class V, class C, class A>
ReadStep ReadMap(Reader& reader, typename Reader::Value& value, JsonKind kind, std::map<K, V, C, A>& field) {
    std::map<K, V, C, A> items;
    ReadStep step = ReadStep::Read;
    if (kind == JsonKind::Object && TextKey<K>) {
        if constexpr (TextKey<K>) {
            std::map<K, std::string, C> spellings;
            step = reader.Members(value, [&](std::string_view name, typename Reader::Value member) {
                K key{};
                if (auto read = KeyFromText(name, key); !read) {
                    return RefuseValue(reader, member, std::move(read).Failure().InField(name));
                }
                if constexpr (!std::is_same_v<K, std::string>) {
                    if (auto kept = KeepOneSpelling(spellings, key, name); !kept) {
                        return RefuseValue(reader, member, std::move(kept).Failure());
                    }
                }
                V item{};
                const ReadStep read = ReadValue(reader, member, item);
                if (read == ReadStep::Refused) reader.Failure().InField(name);
                if (read == ReadStep::Read) items.insert_or_assign(std::move(key), std::move(item));
                return read;
            });
        }
    } else if (kind == JsonKind::Array) {
        step = reader.Items(value, [&](typename Reader::Value pair, std::size_t index) {
            const ReadStep read = ReadPair(reader, pair, items);
            if (read == ReadStep::Refused) reader.Failure().AtIndex(index);
            return read;
        });
    } else {
        return Mismatched(reader, value,
                          TextKey<K> ? "an object or a list of [key, value] pairs" : "a list of [key, value] pairs",
                          kind);
    }
    if (step == ReadStep::Read) field = std::move(items);
    return step;
}

// A value of the wrong kind is refused once it has been consumed; a failure
// while a value of the right kind is consumed is broken text.
template <class Reader, class T>
ReadStep ReadKind(Reader& reader, typename Reader::Value& value, JsonKind kind, T& field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (kind != JsonKind::Boolean) return Mismatched(reader, value, "true or false", kind);
        return reader.Bool(value, field);
    } else if constexpr (std::is_enum_v<T>) {
        if (kind == JsonKind::String) {
            std::string_view name;
            if (const ReadStep step = reader.Text(value, name); step != ReadStep::Read) return step;
            return reader.Refuse(FromEnumName(name, field));
        }
        if (kind != JsonKind::Number) return Mismatched(reader, value, "a member number or name", kind);
        JsonNumber number;
        if (const ReadStep step = reader.Number(value, number); step != ReadStep::Read) return step;
        return reader.Refuse(FromNumber(number, field));
    } else if constexpr (std::is_integral_v<T>) {
        if (kind != JsonKind::Number) return Mismatched(reader, value, "a whole number", kind);
        JsonNumber number;
        if (const ReadStep step = reader.Number(value, number); step != ReadStep::Read) return step;
        return reader.Refuse(FromNumber(number, field));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (kind != JsonKind::Number) return Mismatched(reader, value, "a number", kind);
        double number = 0;
        if (const ReadStep step = reader.Real(value, number); step != ReadStep::Read) return step;
        return reader.Refuse(FromRealNumber(number, field));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (kind != JsonKind::String) return Mismatched(reader, value, "a text", kind);
        std::string_view text;
        if (const ReadStep step = reader.Text(value, text); step != ReadStep::Read) return step;
        field.assign(text);
        return ReadStep::Read;
    } else if constexpr (codec_detail::IsVector<T>::value) {
        if (kind != JsonKind::Array) return Mismatched(reader, value, "an array", kind);
        return ReadList(reader, value, field);
    } else if constexpr (codec_detail::IsMap<T>::value) {
        return ReadMap(reader, value, kind, field);
    } else {
        static_assert(VisitableRecord<T>,
                      "a field type with no reader: a record needs a Visit member, another type a ReadSpecial "
                      "in the reading context");
        if (kind != JsonKind::Object) return Mismatched(reader, value, "an object", kind);
        return reader.Record(value, field);
    }
}

}  // namespace value_detail

template <ValueReader Reader, class T>
ReadStep ReadValue(Reader& reader, typename Reader::Value value, T& field) {
    if constexpr (requires { reader.Special(value, field); }) {
        return reader.Special(value, field);
    } else {
        JsonKind kind{};
        if (const ReadStep step = reader.Kind(value, kind); step != ReadStep::Read) return step;
        return value_detail::ReadKind(reader, value, kind, field);
    }
}

}  // namespace common
