/*
 * Writes a record by building a JSON document and printing it compactly, but reads one straight
 * from its text.
 */
#include "common/WireCodec.h"

#include <string>
#include <string_view>

#include "common/JsonCodec.h"
#include "common/JsonLayout.h"
#include "common/WireReader.h"

namespace common {

namespace {

struct WireWriting {};

}  // namespace

template <JsonRecord T>
std::string ToJsonText(const T& record) {
    WireWriting writing;
    return CompactJson(WriteJson(record, writing));
}

template <JsonRecord T>
Result<T> FromJsonText(std::string_view text, ReadModes modes) {
    return wire_detail::ReadWireText<T>(text, modes);
}

// Going through a JSON value adds the quotes and escapes: a"b becomes "a\"b".
std::string JsonStringText(std::string_view text) { return CompactJson(nlohmann::ordered_json(std::string(text))); }

// Other sources see only the templates' declarations, so without these explicit instantiations
// their calls would not link.
#define MARKERPLAY_WIRE_CODEC(record)               \
    template std::string ToJsonText(const record&); \
    template Result<record> FromJsonText(std::string_view, ReadModes);
MARKERPLAY_WIRE_RECORDS(MARKERPLAY_WIRE_CODEC)
#undef MARKERPLAY_WIRE_CODEC

}  // namespace common
