#pragma once
// Names of an enum's members, listed once beside the enum as a constexpr
// function that argument-dependent lookup finds:
//
//   enum class Ease { Linear, InOut };
//   constexpr auto EnumNames(Ease) {
//       return common::NameList<Ease>({{Ease::Linear, "Linear"}, {Ease::InOut, "InOut"}});
//   }
//
// The list is also the set of valid values: the field codec refuses a number
// that no listed member has, and writes map keys by name.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
constexpr std::array<EnumName<E>, N> NameList(const EnumName<E> (&names)[N]) {
    std::array<EnumName<E>, N> list{};
    for (std::size_t i = 0; i < N; ++i) list[i] = names[i];
    return list;
}

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e).size(); };

template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

// The member with this number, if one is listed.
template <NamedEnum E>
constexpr std::optional<E> EnumFromNumber(std::int64_t number) {
    for (const auto& entry : EnumNames(E{})) {
        if (static_cast<std::int64_t>(entry.value) == number) return entry.value;
    }
    return std::nullopt;
}

}  // namespace common
