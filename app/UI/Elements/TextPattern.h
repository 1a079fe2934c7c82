#pragma once
// Fills the numbered places of a text pattern: "{0}", "{1}", ... become the
// values at those indices; a place with no value stays as written.

#include <initializer_list>
#include <string>
#include <string_view>

namespace app {

inline std::string FillPattern(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close != std::string_view::npos && close > i + 1) {
            const std::string_view digits = pattern.substr(i + 1, close - i - 1);
            if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string_view::npos) {
                const std::size_t index = std::stoul(std::string(digits));
                if (index < values.size()) {
                    text += *(values.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        text += pattern[i];
    }
    return text;
}

}  // namespace app
