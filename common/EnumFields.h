#pragma once
// The enum fields of a record's JSON, found by walking the record's Visit
// list: the scene formatter writes them as member names, so a designer reads
// "panelType": "Rewards", not 17, and the content check refuses a number
// written back by hand. Readers take either (common/CodecRules.h); what
// travels on the wire stays numbers.
//
//   NameEnumFields<Button>(json)     rewrites numbers as names; json is the object a Button reads from
//   FindEnumNumbers<Button>(json)    every enum field that holds a number, with its place and the names allowed
//   NameEnumFieldsOf(probe, json), FindEnumNumbersOf(probe, json)
//                                    the same, the Visit list taken from a record made elsewhere
//
// Fields, list items, map values and nested records are walked. The namer
// leaves a number no member has, and anything that is not a number where an
// enum is, for the reader to refuse with its place; the finder reports every
// number, since none belongs in content.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/CodecRules.h"
#include "common/EnumNames.h"

namespace common {

// An enum field of content written as a number.
struct EnumNumber {
    std::string field;    // dotted from the record walked, list positions in brackets
    std::string number;   // as written
    std::string allowed;  // the member names, comma separated
};

// `probe` is any record of the type `object` is read into; only its Visit
// list is used. `field` is the place of `object` itself, empty at the top.
template <class T, class Json, class Action>
void WalkEnumFields(T& probe, Json& object, Action& action, const std::string& field = {});

namespace enum_detail {

inline std::string Join(const std::string& outer, std::string_view name) {
    return outer.empty() ? std::string(name) : outer + "." + std::string(name);
}

template <class F, class Json, class Action>
void WalkEnumValue(Json& json, const std::string& field, Action& action);

template <class Json, class Action>
class FieldWalker {
public:
    FieldWalker(Json& theObject, const std::string& thePlace, Action& theAction)
        : object(theObject), place(thePlace), action(theAction) {}

    template <class F>
    void Field(const char* name, F&) {
        auto found = object.find(name);
        if (found != object.end()) WalkEnumValue<F>(*found, Join(place, name), action);
    }

private:
    Json& object;
    const std::string& place;
    Action& action;
};

template <class F, class Json, class Action>
void WalkEnumValue(Json& json, const std::string& field, Action& action) {
    if constexpr (NamedEnum<F>) {
        action.template Enum<F>(json, field);
    } else if constexpr (codec_detail::IsVector<F>::value) {
        if (!json.is_array()) return;
        for (std::size_t i = 0; i < json.size(); ++i) {
            WalkEnumValue<typename F::value_type>(json[i], field + "[" + std::to_string(i) + "]", action);
        }
    } else if constexpr (codec_detail::IsMap<F>::value) {
        if (json.is_object()) {
            for (auto item = json.begin(); item != json.end(); ++item) {
                WalkEnumValue<typename F::mapped_type>(item.value(), Join(field, item.key()), action);
            }
        } else if (json.is_array()) {
            for (std::size_t i = 0; i < json.size(); ++i) {
                auto& pair = json[i];
                if (!pair.is_array() || pair.size() != 2) continue;
                const std::string at = field + "[" + std::to_string(i) + "]";
                WalkEnumValue<typename F::key_type>(pair[0], at + "[0]", action);
                WalkEnumValue<typename F::mapped_type>(pair[1], at + "[1]", action);
            }
        }
    } else if constexpr (VisitableRecord<F> && std::is_default_constructible_v<F>) {
        F probe{};
        WalkEnumFields(probe, json, action, field);
    }
}

struct Namer {
    template <class E, class Json>
    void Enum(Json& json, const std::string&) {
        if (!json.is_number_integer()) return;
        if (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.template get<std::uint64_t>())) return;
        if (const auto member = EnumFromNumber<E>(json.template get<std::int64_t>())) {
            json = std::string(NameOf(*member));
        }
    }
};

struct NumberFinder {
    std::vector<EnumNumber> found;

    template <class E, class Json>
    void Enum(const Json& json, const std::string& field) {
        if (!json.is_number()) return;
        std::string allowed;
        for (const auto& entry : EnumNames(E{})) {
            allowed += (allowed.empty() ? "" : ", ") + std::string(entry.name);
        }
        found.push_back({field, json.dump(), std::move(allowed)});
    }
};

}  // namespace enum_detail

template <class T, class Json, class Action>
void WalkEnumFields(T& probe, Json& object, Action& action, const std::string& field) {
    if (!object.is_object()) return;
    enum_detail::FieldWalker<Json, Action> walker(object, field, action);
    probe.Visit(walker);
}

// `probe` only lends its Visit list: a component too large for the stack is
// made once on the heap.
template <class T, class Json>
void NameEnumFieldsOf(T& probe, Json& object) {
    enum_detail::Namer namer;
    WalkEnumFields(probe, object, namer);
}

template <class T, class Json>
std::vector<EnumNumber> FindEnumNumbersOf(T& probe, const Json& object) {
    enum_detail::NumberFinder finder;
    WalkEnumFields(probe, object, finder);
    return std::move(finder.found);
}

template <class T, class Json>
void NameEnumFields(Json& object) {
    if constexpr (VisitableRecord<T> && std::is_default_constructible_v<T>) {
        T probe{};
        NameEnumFieldsOf(probe, object);
    }
}

template <class T, class Json>
std::vector<EnumNumber> FindEnumNumbers(const Json& object) {
    if constexpr (VisitableRecord<T> && std::is_default_constructible_v<T>) {
        T probe{};
        return FindEnumNumbersOf(probe, object);
    } else {
        return {};
    }
}

}  // namespace common
