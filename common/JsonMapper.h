#pragma once
// The JSON object mapper: turns a record with a Visit member into JSON and a
// JSON object back into a new record, by the names and order Visit lists.
//
//   ToJsonText(record)          the record as compact JSON text
//   ToJson(record)              the record as an ordered JSON value
//   FromJsonText<T>(text)       a new T read from text, or a failure message
//   FromJson<T>(value)          a new T read from a parsed JSON value
//
// Writing lists every field in declared order. Reading matches keys by name in
// any order; a missing key (or null) leaves the field as the default record
// has it, keys the record does not know are ignored. Text that is empty, not
// JSON or not an object, and a known key of the wrong JSON type, are failures
// that carry a message naming the field; nothing here throws to the caller.
//
// Field types: std::string, bool, float, double, signed integers, GameType (as
// its integer), nested records and std::vector of any of these.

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

// The outcome of reading: a record, or the reason there is none.
template <class T>
class JsonReadResult {
public:
    static JsonReadResult Success(T value) { return JsonReadResult(std::move(value), {}); }
    static JsonReadResult Failure(std::string message) { return JsonReadResult(std::nullopt, std::move(message)); }

    bool Ok() const { return value.has_value(); }
    // Only valid when Ok().
    const T& Value() const& { return *value; }
    T&& Value() && { return std::move(*value); }
    // Empty when Ok().
    const std::string& Error() const { return error; }

private:
    JsonReadResult(std::optional<T> v, std::string message) : value(std::move(v)), error(std::move(message)) {}

    std::optional<T> value;
    std::string error;
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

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

inline std::string TypeName(const nlohmann::json& value) { return value.type_name(); }

class Reader {
public:
    Reader(const nlohmann::json& theObject, std::string thePath, std::string& theError)
        : object(theObject), path(std::move(thePath)), error(theError) {}

    template <class F>
    void Field(const char* name, F& value) {
        if (!error.empty()) {
            return;
        }
        const auto found = object.find(name);
        if (found == object.end() || found->is_null()) {
            return;
        }
        Decode(*found, value, path.empty() ? std::string(name) : path + "." + name, error);
    }

    template <class F>
    static void Decode(const nlohmann::json& json, F& value, const std::string& where, std::string& error) {
        const auto mismatch = [&](const char* expected) {
            error = "field \"" + where + "\": expected " + expected + ", got " + TypeName(json);
        };
        if constexpr (std::is_same_v<F, std::string>) {
            if (!json.is_string()) {
                return mismatch("a string");
            }
            value = json.get_ref<const std::string&>();
        } else if constexpr (std::is_same_v<F, bool>) {
            if (!json.is_boolean()) {
                return mismatch("true or false");
            }
            value = json.get<bool>();
        } else if constexpr (std::is_floating_point_v<F>) {
            if (!json.is_number()) {
                return mismatch("a number");
            }
            value = static_cast<F>(json.get<double>());
        } else if constexpr (std::is_same_v<F, GameType>) {
            std::int64_t number = 0;
            if (!ReadInteger(json, number)) {
                return mismatch("a game type number");
            }
            if (!IsGameType(number)) {
                error = "field \"" + where + "\": " + std::to_string(number) + " is not a game type";
                return;
            }
            value = static_cast<GameType>(number);
        } else if constexpr (std::is_integral_v<F>) {
            std::int64_t number = 0;
            if (!ReadInteger(json, number)) {
                return mismatch("an integer");
            }
            if (number < std::numeric_limits<F>::min() || number > std::numeric_limits<F>::max()) {
                error = "field \"" + where + "\": " + std::to_string(number) + " is out of range";
                return;
            }
            value = static_cast<F>(number);
        } else if constexpr (IsVector<F>::value) {
            if (!json.is_array()) {
                return mismatch("an array");
            }
            F list;
            list.reserve(json.size());
            for (std::size_t i = 0; i < json.size() && error.empty(); ++i) {
                typename F::value_type element{};
                Decode(json[i], element, where + "[" + std::to_string(i) + "]", error);
                list.push_back(std::move(element));
            }
            if (error.empty()) {
                value = std::move(list);
            }
        } else {
            static_assert(JsonRecord<F>, "a field type the JSON mapper cannot read");
            if (!json.is_object()) {
                return mismatch("an object");
            }
            F record{};
            Reader nested(json, where, error);
            record.Visit(nested);
            if (error.empty()) {
                value = std::move(record);
            }
        }
    }

private:
    // Whole numbers only: 3.0 counts, 3.5 does not.
    static bool ReadInteger(const nlohmann::json& json, std::int64_t& number) {
        if (json.is_number_integer()) {
            number = json.get<std::int64_t>();
            return !(json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t{INT64_MAX});
        }
        if (json.is_number_float()) {
            const double real = json.get<double>();
            if (std::trunc(real) != real || std::fabs(real) > 9.0e15) {
                return false;
            }
            number = static_cast<std::int64_t>(real);
            return true;
        }
        return false;
    }

    const nlohmann::json& object;
    std::string path;
    std::string& error;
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
JsonReadResult<T> FromJson(const nlohmann::json& value) {
    if (!value.is_object()) {
        return JsonReadResult<T>::Failure("expected a JSON object, got " + json_detail::TypeName(value));
    }
    std::string error;
    T record{};
    json_detail::Reader reader(value, {}, error);
    record.Visit(reader);
    if (!error.empty()) {
        return JsonReadResult<T>::Failure(std::move(error));
    }
    return JsonReadResult<T>::Success(std::move(record));
}

template <JsonRecord T>
JsonReadResult<T> FromJsonText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return JsonReadResult<T>::Failure("empty body, expected a JSON object");
    }
    // The parser's own error carries the byte position; exceptions are caught
    // here so that no caller has to guard against them.
    try {
        return FromJson<T>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::exception& failure) {
        return JsonReadResult<T>::Failure(std::string("not valid JSON: ") + failure.what());
    }
}

}  // namespace common
