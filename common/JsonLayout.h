#pragma once
// JSON values as text.
//
//   CompactJson(value)         one line, no spaces: bodies on the wire
//   LayoutJson(value, indent)  for files people read and review: one key or
//                              element per line, except arrays that hold only
//                              numbers, texts, booleans and nulls (a vector, a
//                              colour, a list of paths), which stay on one line
//
// Text that is not valid UTF-8 (a login typed on a broken keyboard) is written
// with U+FFFD in place of the bad bytes rather than throwing.

#include <string>

#include <nlohmann/json.hpp>

namespace common {

inline std::string CompactJson(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace layout_detail {

inline bool IsFlat(const nlohmann::ordered_json& array) {
    for (const auto& item : array) {
        if (item.is_structured()) return false;
    }
    return true;
}

inline void Append(std::string& out, const nlohmann::ordered_json& value, int indent, int depth) {
    const std::string inner(static_cast<std::size_t>(indent * (depth + 1)), ' ');
    const std::string outer(static_cast<std::size_t>(indent * depth), ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += inner + CompactJson(it.key()) + ": ";
            Append(out, it.value(), indent, depth + 1);
        }
        out += "\n" + outer + "}";
    } else if (value.is_array() && !value.empty() && !IsFlat(value)) {
        out += "[\n";
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ",\n";
            first = false;
            out += inner;
            Append(out, item, indent, depth + 1);
        }
        out += "\n" + outer + "]";
    } else if (value.is_array()) {
        out += "[";
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ", ";
            first = false;
            out += CompactJson(item);
        }
        out += "]";
    } else {
        out += CompactJson(value);
    }
}

}  // namespace layout_detail

inline std::string LayoutJson(const nlohmann::ordered_json& value, int indent = 2) {
    std::string out;
    layout_detail::Append(out, value, indent, 0);
    out += "\n";
    return out;
}

}  // namespace common
