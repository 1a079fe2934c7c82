#pragma once
// The rules every reader of fields follows, whatever JSON library holds the
// text: the modes a caller chooses, and how one JSON value becomes a field's
// value or the reason it cannot. The DOM reader (common/JsonCodec.h) and the
// wire reader (common/WireCodec.cpp) both decide through these functions, so
// a record reads the same from a scene file, a response and a request body.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/EnumNames.h"
#include "common/Result.h"

namespace common {

// Keys that no field of the record declares.
enum class UnknownKeys { Ignore, Refuse };
// Fields whose key is absent (or null, for a field that cannot hold null).
enum class MissingKeys { Default, Refuse };

struct ReadModes {
    UnknownKeys unknownKeys = UnknownKeys::Refuse;
    MissingKeys missingKeys = MissingKeys::Default;
};

// Scene files and configuration assets: a misspelt key is a mistake to show,
// a left-out one keeps the class default.
inline constexpr ReadModes ContentModes{UnknownKeys::Refuse, MissingKeys::Default};
// The client reading a response: a newer server may add keys; what it leaves
// out reads as unset.
inline constexpr ReadModes ResponseModes{UnknownKeys::Ignore, MissingKeys::Default};
// The server reading a request body: it must not guess a value the client
// did not send.
inline constexpr ReadModes PayloadModes{UnknownKeys::Ignore, MissingKeys::Refuse};

namespace codec_detail {

struct Probe {
    template <class F>
    void Field(const char*, F&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

}  // namespace codec_detail

// A record lists its fields once, in declared order:
//   template <class V> void Visit(V& v) { v.Field("speed", speed); }
template <class T>
concept VisitableRecord = requires(T& record, codec_detail::Probe& probe) { record.Visit(probe); };

// The kinds of JSON value, for messages that say what was found.
enum class JsonKind { Null, Boolean, Number, String, Array, Object };

inline const char* KindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Null: return "null";
        case JsonKind::Boolean: return "true or false";
        case JsonKind::Number: return "a number";
        case JsonKind::String: return "a text";
        case JsonKind::Array: return "an array";
        case JsonKind::Object: return "an object";
    }
    return "a value";
}

inline Error Mismatch(const char* expected, JsonKind found) {
    return Error(std::string("expected ") + expected + ", got " + KindName(found));
}

// The number of fields a record lists, and the name of each.
struct FieldNames {
    std::vector<const char*> names;
    template <class F>
    void Field(const char* name, F&) {
        names.push_back(name);
    }
};

// Whole numbers: a field of type T takes a number only when it fits.
template <std::integral T>
Result<void> FromWholeNumber(std::int64_t number, T& value) {
    if (!std::in_range<T>(number)) return Error(std::to_string(number) + " is out of range");
    value = static_cast<T>(number);
    return Success();
}
template <std::integral T>
Result<void> FromWholeNumber(std::uint64_t number, T& value) {
    if (!std::in_range<T>(number)) return Error(std::to_string(number) + " is out of range");
    value = static_cast<T>(number);
    return Success();
}

// A whole number written with a fraction part of zero (42.0, as some writers
// do) is still whole.
template <std::integral T>
Result<void> FromWholeReal(double number, T& value) {
    if (std::trunc(number) != number) return Error("expected a whole number, got a fraction");
    if (!(number >= -9.2e18 && number <= 9.2e18)) return Error("the number is out of range");
    return FromWholeNumber(static_cast<std::int64_t>(number), value);
}

// JSON has no infinity: a number past the largest float is refused rather
// than kept as one.
template <std::floating_point T>
Result<void> FromRealNumber(double number, T& value) {
    const T converted = static_cast<T>(number);
    if (!std::isfinite(converted)) return Error("the number is out of range");
    value = converted;
    return Success();
}

template <class E>
concept FieldEnum = std::is_enum_v<E>;

template <FieldEnum E>
Result<void> FromEnumNumber(std::int64_t number, E& value) {
    static_assert(NamedEnum<E>, "an enum field needs its member names: define EnumNames (common/EnumNames.h)");
    auto member = EnumFromNumber<E>(number);
    if (!member) return Error(std::to_string(number) + " is not a member of the enum");
    value = *member;
    return Success();
}

template <FieldEnum E>
Result<void> FromEnumName(std::string_view name, E& value) {
    static_assert(NamedEnum<E>, "an enum field needs its member names: define EnumNames (common/EnumNames.h)");
    auto member = EnumFromName<E>(name);
    if (!member) return Error("\"" + std::string(name) + "\" is not a member of the enum");
    value = *member;
    return Success();
}

// A float written as the shortest decimal that reads back to the same float,
// so 0.1f travels as 0.1 and not as the 17 digits of its double widening.
inline double ShortestDouble(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) return value;
    double shortest = 0;
    const auto parsed = std::from_chars(text, end, shortest);
    if (parsed.ec != std::errc{} || static_cast<float>(shortest) != value) return value;
    return shortest;
}

// Map keys are JSON object keys, so they are texts: strings as they are,
// whole numbers in decimal, enum members by name (a number is accepted too).
template <class K>
concept TextKey = std::same_as<K, std::string> || std::integral<K> || NamedEnum<K>;

template <TextKey K>
std::string KeyText(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else if constexpr (std::integral<K>) {
        return std::to_string(key);
    } else {
        const std::string_view name = NameOf(key);
        return name.empty() ? std::to_string(static_cast<std::int64_t>(key)) : std::string(name);
    }
}

template <TextKey K>
Result<void> KeyFromText(std::string_view text, K& key) {
    if constexpr (std::same_as<K, std::string>) {
        key = std::string(text);
        return Success();
    } else {
        std::int64_t number = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        const bool isNumber = ec == std::errc{} && end == text.data() + text.size() && !text.empty();
        if constexpr (std::integral<K>) {
            if (!isNumber) return Error("the key \"" + std::string(text) + "\" is not a whole number");
            return FromWholeNumber(number, key);
        } else {
            return isNumber ? FromEnumNumber(number, key) : FromEnumName(text, key);
        }
    }
}

}  // namespace common
