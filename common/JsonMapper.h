#pragma once
// The JSON object mapper: turns a record with a Visit member into JSON and a
// JSON object back into a new record, by the names and order Visit lists.
//
//   ToJsonText(record)          the record as compact JSON text
//   ToJson(record)              the record as an ordered JSON value
//   FromJsonText<T>(text)       a new T read from text, or a failure message
//
// Writing lists every field in declared order. Reading matches keys by name in
// any order; a missing key (or null) leaves the field as the default record
// has it, keys the record does not know are ignored. Text that is empty, not
// JSON or not an object, and a known key of the wrong JSON type, are failures
// that carry a message naming the field; nothing here throws to the caller.
//
// Field types: std::string, bool, float, double, signed integers, GameType (as
// its integer), nested records and std::vector of any of these. JSON has no
// infinity, so a non-finite number is written as 0 and read as out of range.

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/GameType.h"
#include "common/JsonTextReader.h"
#include "common/Result.h"

namespace common {

namespace json_detail {

struct ProbeVisitor {
    template <class F>
    void Field(const char*, F&) {}
};

}  // namespace json_detail

template <class T>
concept JsonRecord = std::default_initializable<T> && requires(T& record, json_detail::ProbeVisitor& v) {
    record.Visit(v);
};

namespace json_detail {

// A float written as the shortest decimal that reads back to the same float,
// so 0.1f travels as 0.1 and not as the 17 digits of its double widening.
inline double FloatForText(float value) {
    if (!std::isfinite(value)) {
        return 0.0;
    }
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    if (ec != std::errc{}) {
        return value;
    }
    double shortest = 0;
    const auto parsed = std::from_chars(text, end, shortest);
    if (parsed.ec != std::errc{} || static_cast<float>(shortest) != value) {
        return value;
    }
    return shortest;
}

class Writer {
public:
    explicit Writer(nlohmann::ordered_json& theTarget) : target(theTarget) {}

    template <class F>
    void Field(const char* name, const F& value) {
        target[name] = Encode(value);
    }

    template <class F>
    static nlohmann::ordered_json Encode(const F& value) {
        if constexpr (std::is_same_v<F, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<F, bool>) {
            return value;
        } else if constexpr (std::is_same_v<F, float>) {
            return FloatForText(value);
        } else if constexpr (std::is_same_v<F, double>) {
            return std::isfinite(value) ? value : 0.0;
        } else if constexpr (std::is_same_v<F, GameType>) {
            return static_cast<std::int32_t>(value);
        } else if constexpr (std::is_integral_v<F>) {
            return value;
        } else if constexpr (IsVector<F>::value) {
            auto array = nlohmann::ordered_json::array();
            for (const auto& element : value) {
                array.push_back(Encode(element));
            }
            return array;
        } else {
            static_assert(JsonRecord<F>, "a field type the JSON mapper cannot write");
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            Writer nested(object);
            // Visit is one member for reading and writing; the writer only
            // reads the fields, so dropping const here modifies nothing.
            const_cast<F&>(value).Visit(nested);
            return object;
        }
    }

private:
    nlohmann::ordered_json& target;
};

// Where a value sits, kept as a chain on the stack and spelled out only when
// a field is refused, so that reading costs no string per field.
struct FieldPath {
    const FieldPath* parent = nullptr;
    const char* name = nullptr;  // a field, or none for a list element
    std::size_t index = 0;

    std::string Text() const {
        std::string prefix = parent != nullptr ? parent->Text() : std::string();
        if (name == nullptr) {
            return prefix + "[" + std::to_string(index) + "]";
        }
        return prefix.empty() ? std::string(name) : prefix + "." + name;
    }
};

// Reads fields from the text under a cursor. A field of the wrong type is
// remembered (the first one wins) and its value skipped, so that a document
// that is not JSON at all is still reported as such rather than as a field.
class Reader {
public:
    Reader(TextCursor& theCursor, std::string& theFieldError) : cursor(theCursor), fieldError(theFieldError) {}

    // Reads one object into the record; false once the text is broken.
    template <class T>
    bool ReadObject(T& record, const FieldPath* path, int depth) {
        if (depth > TextCursor::MaxDepth) {
            return cursor.Fail("nesting too deep");
        }
        if (!cursor.Consume('{')) {
            return false;
        }
        if (cursor.ConsumeIf('}')) {
            return true;
        }
        do {
            if (!cursor.ReadString(key) || !cursor.Consume(':')) {
                return false;
            }
            KeyMatcher matcher{*this, key, path, depth, false};
            record.Visit(matcher);
            if (!matcher.matched && !cursor.SkipValue(depth + 1)) {
                return false;
            }
            if (cursor.Failed()) {
                return false;
            }
        } while (cursor.ConsumeIf(','));
        return cursor.Consume('}');
    }

private:
    struct KeyMatcher {
        Reader& reader;
        const std::string& key;
        const FieldPath* path;
        int depth;
        bool matched;

        template <class F>
        void Field(const char* name, F& value) {
            // Matched once: a nested read reuses the reader's key buffer.
            if (matched || key != name) {
                return;
            }
            matched = true;
            const FieldPath where{path, name, 0};
            reader.ReadValue(value, where, depth + 1);
        }
    };

    bool Mismatch(const char* expected, const FieldPath& where, int depth) {
        if (fieldError.empty()) {
            fieldError = "field \"" + where.Text() + "\": expected " + expected + ", got " + cursor.NextTypeName();
        }
        return cursor.SkipValue(depth);
    }

    bool Refuse(const FieldPath& where, const std::string& why) {
        if (fieldError.empty()) {
            fieldError = "field \"" + where.Text() + "\": " + why;
        }
        return true;
    }

    template <class F>
    bool ReadValue(F& value, const FieldPath& where, int depth) {
        const char next = cursor.Peek();
        if (next == 'n') {
            return cursor.ReadLiteral("null");
        }
        if constexpr (std::is_same_v<F, std::string>) {
            return next == '"' ? cursor.ReadString(value) : Mismatch("a string", where, depth);
        } else if constexpr (std::is_same_v<F, bool>) {
            if (next == 't' || next == 'f') {
                value = next == 't';
                return cursor.ReadLiteral(value ? "true" : "false");
            }
            return Mismatch("true or false", where, depth);
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!IsNumberStart(next)) {
                return Mismatch("a number", where, depth);
            }
            JsonNumber number;
            if (!cursor.ReadNumber(number)) {
                return false;
            }
            // IEEE conversion rounds; only a value past the largest float
            // becomes infinite, and that is refused rather than kept.
            const F converted = static_cast<F>(number.real);
            if (!std::isfinite(converted)) {
                return Refuse(where, "the number is out of range");
            }
            value = converted;
            return true;
        } else if constexpr (std::is_same_v<F, GameType> || std::is_integral_v<F>) {
            constexpr bool isGame = std::is_same_v<F, GameType>;
            const char* expected = isGame ? "a game type number" : "an integer";
            if (!IsNumberStart(next)) {
                return Mismatch(expected, where, depth);
            }
            JsonNumber number;
            if (!cursor.ReadNumber(number)) {
                return false;
            }
            if (!number.fitsInt64) {
                return Refuse(where, std::string("expected ") + expected + ", got number");
            }
            if constexpr (isGame) {
                if (!IsGameType(number.integer)) {
                    return Refuse(where, std::to_string(number.integer) + " is not a game type");
                }
                value = static_cast<GameType>(number.integer);
            } else {
                if (number.integer < std::numeric_limits<F>::min() || number.integer > std::numeric_limits<F>::max()) {
                    return Refuse(where, std::to_string(number.integer) + " is out of range");
                }
                value = static_cast<F>(number.integer);
            }
            return true;
        } else if constexpr (IsVector<F>::value) {
            if (next != '[') {
                return Mismatch("an array", where, depth);
            }
            cursor.Consume('[');
            F list;
            if (!cursor.ConsumeIf(']')) {
                do {
                    typename F::value_type element{};
                    const FieldPath at{&where, nullptr, list.size()};
                    if (!ReadValue(element, at, depth + 1)) {
                        return false;
                    }
                    list.push_back(std::move(element));
                } while (cursor.ConsumeIf(','));
                if (!cursor.Consume(']')) {
                    return false;
                }
            }
            value = std::move(list);
            return true;
        } else {
            static_assert(JsonRecord<F>, "a field type the JSON mapper cannot read");
            if (next != '{') {
                return Mismatch("an object", where, depth);
            }
            F record{};
            if (!ReadObject(record, &where, depth)) {
                return false;
            }
            value = std::move(record);
            return true;
        }
    }

    static bool IsNumberStart(char c) { return c == '-' || (c >= '0' && c <= '9'); }

    TextCursor& cursor;
    std::string& fieldError;
    std::string key;
};

}  // namespace json_detail

template <JsonRecord T>
nlohmann::ordered_json ToJson(const T& record) {
    return json_detail::Writer::Encode(record);
}

template <JsonRecord T>
std::string ToJsonText(const T& record) {
    // Text that is not valid UTF-8 (a login typed on a broken keyboard) is
    // sent with U+FFFD in place of the bad bytes rather than throwing.
    return ToJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <JsonRecord T>
Result<T> FromJsonText(std::string_view text) {
    json_detail::TextCursor cursor(text);
    const char first = cursor.Peek();
    if (cursor.AtEnd()) {
        return Error("empty body, expected a JSON object");
    }
    T record{};
    std::string fieldError;
    const char* found = cursor.NextTypeName();
    if (first == '{') {
        json_detail::Reader reader(cursor, fieldError);
        reader.ReadObject(record, nullptr, 0);
    } else {
        cursor.SkipValue();
    }
    if (!cursor.Failed() && cursor.Peek() != '\0') {
        cursor.Fail("unexpected text after the value");
    }
    if (cursor.Failed()) {
        return Error("not valid JSON: " + cursor.SyntaxError());
    }
    if (first != '{') {
        return Error(std::string("expected a JSON object, got ") + found);
    }
    if (!fieldError.empty()) {
        return Error(std::move(fieldError));
    }
    return record;
}

}  // namespace common
