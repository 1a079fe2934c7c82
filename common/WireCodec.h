#pragma once
// The wire records (common/WireRecords.h) as JSON text, for the client and
// the reference server alike.
//
//   ToJsonText(record)                the record as compact JSON
//   FromJsonText<T>(text, modes)      a new T read from text, or the failure
//   JsonStringText(text)              a text as a JSON string (a body that is one text)
//
// Writing lists every field in declared order; floats take the shortest
// decimal that reads back to the same float; a non-finite number is written
// as null, which reads as absent. Reading matches keys by name in any order
// under the chosen modes (common/CodecRules.h): the client reads responses
// with ResponseModes, the server reads bodies with PayloadModes. Text that is
// empty, not JSON or not an object, and a value of the wrong kind or outside
// its field's domain, are failures naming the field; nothing throws.
//
// Reading walks the text with simdjson's On-Demand parser, building no
// document: fields are filled as their values are met, and values no field
// takes are still checked, so the whole text is (UTF-8, escapes, numbers,
// nesting up to 256 levels); the structural scan runs on the fastest kernel
// the processor has, chosen when the program runs. No JSON library is visible
// through this header: the codec is compiled once for the records listed in
// MARKERPLAY_WIRE_RECORDS (common/WireRecords.h).

#include <string>
#include <string_view>
#include <type_traits>

#include "common/CodecRules.h"
#include "common/Result.h"
#include "common/WireRecords.h"

namespace common {

template <class... T>
struct RecordList {};

namespace wire_detail {
// The list's rows as a type list; the leading void keeps the commas even.
template <class, class... T>
using WithoutFirst = RecordList<T...>;
}  // namespace wire_detail

#define MARKERPLAY_WIRE_RECORD_TYPE(record) , record
using WireRecordTypes = wire_detail::WithoutFirst<void MARKERPLAY_WIRE_RECORDS(MARKERPLAY_WIRE_RECORD_TYPE)>;
#undef MARKERPLAY_WIRE_RECORD_TYPE

namespace wire_detail {
template <class T, class List>
struct Listed : std::false_type {};
template <class T, class... Ts>
struct Listed<T, RecordList<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {};
}  // namespace wire_detail

template <class T>
concept JsonRecord = wire_detail::Listed<T, WireRecordTypes>::value;

template <JsonRecord T>
std::string ToJsonText(const T& record);

template <JsonRecord T>
Result<T> FromJsonText(std::string_view text, ReadModes modes = ResponseModes);

std::string JsonStringText(std::string_view text);

}  // namespace common
