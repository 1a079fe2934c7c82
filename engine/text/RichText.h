#pragma once
// Rich text as designers write it in labels: plain UTF-8 with link tags,
//   Zobacz <link="Tutorial">samouczek</link> albo <link="https://example.org">stronę</link>.
// Parsing removes the tags and remembers which bytes of the plain text each
// link covers. Anything that is not a well-formed link tag stays as written.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LinkSpan {
    std::size_t begin = 0;  // byte offsets into RichText::plain, end exclusive
    std::size_t end = 0;
    std::string id;
};

struct RichText {
    std::string plain;
    std::vector<LinkSpan> links;

    static RichText Parse(std::string_view markup);
};

}  // namespace engine
