/*
 * Splits link markup into plain text and byte spans in one left-to-right pass. An opening tag
 * counts only if a closing tag follows it; otherwise its '<' is copied like any other byte and
 * scanning goes on from the next one.
 */
#include "engine/text/RichText.h"

#include <optional>

namespace engine {
namespace {

constexpr std::string_view closeTag = "</link>";

struct OpenTag {
    std::string id;
    std::size_t length = 0;
};

// Reads <link="ID"> or <link=ID> at the start of `s`.
std::optional<OpenTag> ReadOpenTag(std::string_view s) {
    constexpr std::string_view prefix = "<link=";
    if (!s.starts_with(prefix)) return std::nullopt;
    std::size_t i = prefix.size();
    const bool quoted = i < s.size() && s[i] == '"';
    if (quoted) ++i;
    const std::size_t idBegin = i;
    while (i < s.size() && s[i] != (quoted ? '"' : '>')) ++i;
    if (i >= s.size()) return std::nullopt;
    std::string id(s.substr(idBegin, i - idBegin));
    if (quoted) {
        ++i;
        if (i >= s.size() || s[i] != '>') return std::nullopt;
    }
    // The length runs from '<' through '>': for <link="A"> the '>' is at index 9, so it is 10.
    return OpenTag{std::move(id), i + 1};
}

}  // namespace

RichText RichText::Parse(std::string_view markup) {
    RichText result;
    result.plain.reserve(markup.size());
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            if (auto open = ReadOpenTag(markup.substr(i))) {
                const std::size_t close = markup.find(closeTag, i + open->length);
                if (close != std::string_view::npos) {
                    const std::size_t begin = result.plain.size();
                    // The label is copied unparsed, so an opening tag inside it stays as text.
                    // "See <link=a>me</link>" gives the span 4 to 6.
                    result.plain.append(markup.substr(i + open->length, close - i - open->length));
                    result.links.push_back({begin, result.plain.size(), std::move(open->id)});
                    i = close + closeTag.size();
                    continue;
                }
            }
        }
        result.plain.push_back(markup[i]);
        ++i;
    }
    return result;
}

}  // namespace engine
