// Any label text must parse into link spans inside the plain text, and lay
// out with every line and link inside it, never a crash or a hang.

#include <cstdint>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "fixtures/FixedWidthFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    const auto rich = engine::RichText::Parse(markup);
    for (const auto& link : rich.links) {
        if (link.begin > link.end || link.end > rich.plain.size()) __builtin_trap();
    }
    const fixtures::FixedWidthFont font(7, 10);
    const auto layout = engine::TextLayout::Build(font, rich, {}, {0, 0, 50, 100});
    for (const auto& line : layout.Lines()) {
        if (line.begin > line.end || line.end > rich.plain.size()) __builtin_trap();
    }
    return 0;
}
