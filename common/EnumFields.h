#pragma once
// Rewrites the enum fields of a record's JSON from member numbers to member
// names, walking the record's Visit list: the scene formatter writes content
// this way, so a designer reads "panelType": "Rewards", not 17. Readers take
// either (common/CodecRules.h); what travels on the wire stays numbers.
//
//   NameEnumFields<Button>(json)    json is the object a Button reads from
//
// Fields, list items, map values and nested records are named; a number no
// member has, and anything that is not a number where an enum is, are left
// as they are for the reader to refuse with its place.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "common/CodecRules.h"
#include "common/EnumNames.h"

namespace common {

template <class F, class Json>
void NameEnumValue(Json& json);

template <class Json>
class EnumFieldNamer {
public:
    explicit EnumFieldNamer(Json& theObject) : object(theObject) {}

    template <class F>
    void Field(const char* name, F&) {
        auto found = object.find(name);
        if (found != object.end()) NameEnumValue<F>(*found);
    }

private:
    Json& object;
};

template <class T, class Json>
void NameEnumFields(Json& object) {
    if constexpr (VisitableRecord<T> && std::is_default_constructible_v<T>) {
        if (!object.is_object()) return;
        T probe{};
        EnumFieldNamer<Json> namer(object);
        probe.Visit(namer);
    }
}

template <class F, class Json>
void NameEnumValue(Json& json) {
    if constexpr (NamedEnum<F>) {
        if (!json.is_number_integer()) return;
        if (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.template get<std::uint64_t>())) return;
        if (const auto member = EnumFromNumber<F>(json.template get<std::int64_t>())) {
            json = std::string(NameOf(*member));
        }
    } else if constexpr (codec_detail::IsVector<F>::value) {
        if (!json.is_array()) return;
        for (auto& item : json) NameEnumValue<typename F::value_type>(item);
    } else if constexpr (codec_detail::IsMap<F>::value) {
        if (json.is_object()) {
            for (auto& item : json) NameEnumValue<typename F::mapped_type>(item);
        } else if (json.is_array()) {
            for (auto& pair : json) {
                if (!pair.is_array() || pair.size() != 2) continue;
                NameEnumValue<typename F::key_type>(pair[0]);
                NameEnumValue<typename F::mapped_type>(pair[1]);
            }
        }
    } else {
        NameEnumFields<F>(json);
    }
}

}  // namespace common
