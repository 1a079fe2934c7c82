#include "common/WireCodec.h"

#include <simdjson.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/JsonCodec.h"
#include "common/JsonLayout.h"

namespace common {

namespace {

namespace dom = simdjson::dom;

struct WireWriting {
    WriteModes Modes() const { return {}; }
};

JsonKind KindOf(dom::element_type type) {
    switch (type) {
        case dom::element_type::NULL_VALUE: return JsonKind::Null;
        case dom::element_type::BOOL: return JsonKind::Boolean;
        case dom::element_type::STRING: return JsonKind::String;
        case dom::element_type::ARRAY: return JsonKind::Array;
        case dom::element_type::OBJECT: return JsonKind::Object;
        default: return JsonKind::Number;
    }
}

// Reads fields from a parsed document, whose text simdjson has checked whole
// (UTF-8, escapes, numbers, nesting). The first refused field wins.
class WireReader {
public:
    explicit WireReader(ReadModes theModes) : modes(theModes) {}

    // Wire records are small: presence is kept for the first 64 fields.
    template <class T>
    Result<void> ReadObject(dom::object object, T& record) {
        const std::vector<std::string_view>& names = NamesOf<T>();
        std::uint64_t seen = 0;
        std::size_t next = 0;
        for (const auto [key, value] : object) {
            // Keys usually come in the order the record lists them.
            std::size_t index = next < names.size() && names[next] == key ? next : IndexOf(names, key);
            if (index == names.size()) {
                if (modes.unknownKeys == UnknownKeys::Refuse) return Error("unknown field").InField(key);
                continue;
            }
            next = index + 1;
            if (value.is_null()) continue;
            FieldReader reader{*this, index, value};
            record.Visit(reader);
            if (!reader.read) return std::move(reader.read).Failure().InField(key);
            if (index < 64) seen |= std::uint64_t{1} << index;
        }
        if (modes.missingKeys == MissingKeys::Refuse) {
            MissingFinder missing{seen};
            record.Visit(missing);
            if (missing.name != nullptr) return Error("missing").InField(missing.name);
        }
        return Success();
    }

private:
    // The names a record lists, found once per record type.
    template <class T>
    static const std::vector<std::string_view>& NamesOf() {
        static const std::vector<std::string_view> names = [] {
            FieldNames listed;
            T probe{};
            probe.Visit(listed);
            return std::vector<std::string_view>(listed.names.begin(), listed.names.end());
        }();
        return names;
    }

    static std::size_t IndexOf(const std::vector<std::string_view>& names, std::string_view key) {
        std::size_t i = 0;
        while (i < names.size() && names[i] != key) ++i;
        return i;
    }

    // Reads the value into the field at one place of the Visit list.
    struct FieldReader {
        WireReader& reader;
        std::size_t index;
        dom::element value;
        Result<void> read = Success();
        std::size_t at = 0;

        template <class F>
        void Field(const char*, F& field) {
            if (at++ == index) read = reader.ReadValue(value, field);
        }
    };

    struct MissingFinder {
        std::uint64_t seen;
        std::size_t at = 0;
        const char* name = nullptr;

        template <class F>
        void Field(const char* field, F&) {
            const std::size_t here = at++;
            if (name == nullptr && here < 64 && (seen & (std::uint64_t{1} << here)) == 0) name = field;
        }
    };

    template <class T>
    Result<void> ReadValue(dom::element value, T& field) {
        const dom::element_type type = value.type();
        if constexpr (std::is_same_v<T, bool>) {
            if (type != dom::element_type::BOOL) return Mismatch("true or false", KindOf(type));
            field = value.get_bool().value_unsafe();
        } else if constexpr (std::is_enum_v<T>) {
            if (type == dom::element_type::STRING) return FromEnumName(value.get_string().value_unsafe(), field);
            if (type == dom::element_type::INT64) return FromEnumNumber(value.get_int64().value_unsafe(), field);
            if (type == dom::element_type::UINT64) return Error("the number is out of range");
            if (type == dom::element_type::DOUBLE) return Error("expected a member number or name, got a fraction");
            return Mismatch("a member number or name", KindOf(type));
        } else if constexpr (std::is_integral_v<T>) {
            if (type == dom::element_type::INT64) return FromWholeNumber(value.get_int64().value_unsafe(), field);
            if (type == dom::element_type::UINT64) return FromWholeNumber(value.get_uint64().value_unsafe(), field);
            if (type == dom::element_type::DOUBLE) return FromWholeReal(value.get_double().value_unsafe(), field);
            return Mismatch("a whole number", KindOf(type));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (KindOf(type) != JsonKind::Number) return Mismatch("a number", KindOf(type));
            return FromRealNumber(value.get_double().value_unsafe(), field);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (type != dom::element_type::STRING) return Mismatch("a text", KindOf(type));
            field.assign(value.get_string().value_unsafe());
        } else if constexpr (codec_detail::IsVector<T>::value) {
            if (type != dom::element_type::ARRAY) return Mismatch("an array", KindOf(type));
            const dom::array array = value.get_array().value_unsafe();
            T items(array.size());
            std::size_t i = 0;
            for (const dom::element item : array) {
                if (auto read = ReadValue(item, items[i]); !read) return std::move(read).Failure().AtIndex(i);
                ++i;
            }
            field = std::move(items);
        } else {
            static_assert(VisitableRecord<T>, "a wire field type the wire reader cannot read");
            if (type != dom::element_type::OBJECT) return Mismatch("an object", KindOf(type));
            // In place: the field is part of a record made for this read.
            return ReadObject(value.get_object().value_unsafe(), field);
        }
        return Success();
    }

    ReadModes modes;
};

// Nothing we exchange nests more than a few levels.
constexpr std::size_t MaxDepth = 256;

}  // namespace

template <JsonRecord T>
std::string ToJsonText(const T& record) {
    WireWriting writing;
    return CompactJson(WriteJson(record, writing));
}

template <JsonRecord T>
Result<T> FromJsonText(std::string_view text, ReadModes modes) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Error("empty body, expected a JSON object");
    }
    // The parser keeps its buffers between bodies; one per thread, since the
    // server reads on several.
    thread_local dom::parser parser;
    if (parser.max_depth() != MaxDepth) {
        if (auto code = parser.allocate(text.size(), MaxDepth)) return Error(simdjson::error_message(code));
    }
    dom::element document;
    if (auto code = parser.parse(text.data(), text.size()).get(document)) {
        return Error(std::string("not valid JSON: ") + simdjson::error_message(code));
    }
    if (document.type() != dom::element_type::OBJECT) {
        return Error(std::string("expected a JSON object, got ") + KindName(KindOf(document.type())));
    }
    T record{};
    WireReader reader(modes);
    if (auto read = reader.ReadObject(document.get_object().value_unsafe(), record); !read) {
        return std::move(read).Failure();
    }
    return record;
}

std::string JsonStringText(std::string_view text) { return CompactJson(nlohmann::ordered_json(std::string(text))); }

template std::string ToJsonText(const SessionToken&);
template std::string ToJsonText(const RewardResponse&);
template std::string ToJsonText(const LoginPayload&);
template std::string ToJsonText(const RefreshSessionPayload&);
template std::string ToJsonText(const GameAtPositionPayload&);
template std::string ToJsonText(const PlayabilityPayload&);
template std::string ToJsonText(const StartGamePayload&);
template std::string ToJsonText(const GameResultPayload&);
template std::string ToJsonText(const LoginResponse&);
template std::string ToJsonText(const RefreshSessionResponse&);
template std::string ToJsonText(const PlayabilityResponse&);
template std::string ToJsonText(const StartGameResponse&);
template std::string ToJsonText(const RewardsResponse&);
template std::string ToJsonText(const GetVersionResponse&);

template Result<SessionToken> FromJsonText(std::string_view, ReadModes);
template Result<RewardResponse> FromJsonText(std::string_view, ReadModes);
template Result<LoginPayload> FromJsonText(std::string_view, ReadModes);
template Result<RefreshSessionPayload> FromJsonText(std::string_view, ReadModes);
template Result<GameAtPositionPayload> FromJsonText(std::string_view, ReadModes);
template Result<PlayabilityPayload> FromJsonText(std::string_view, ReadModes);
template Result<StartGamePayload> FromJsonText(std::string_view, ReadModes);
template Result<GameResultPayload> FromJsonText(std::string_view, ReadModes);
template Result<LoginResponse> FromJsonText(std::string_view, ReadModes);
template Result<RefreshSessionResponse> FromJsonText(std::string_view, ReadModes);
template Result<PlayabilityResponse> FromJsonText(std::string_view, ReadModes);
template Result<StartGameResponse> FromJsonText(std::string_view, ReadModes);
template Result<RewardsResponse> FromJsonText(std::string_view, ReadModes);
template Result<GetVersionResponse> FromJsonText(std::string_view, ReadModes);

}  // namespace common
