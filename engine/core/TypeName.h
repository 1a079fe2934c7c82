#pragma once
// The namespace-qualified name of a type, known at compile time, for messages
// that name the kind of thing that was sought ("app::IRequestSender").

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    const auto start = name.find(marker) + marker.size();
    const auto end = name.find_first_of(";]", start);
    return name.substr(start, end - start);
}

}  // namespace engine
