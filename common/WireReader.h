#pragma once
// The wire text reader behind common/WireCodec.h: fields are filled while
// simdjson's On-Demand parser walks the text, through the type dispatch that
// the document reader shares (common/ValueReader.h). Only the codec and the
// tests that hold it against the document reader include this header; the
// rest of the program reads wire records through WireCodec.h, which keeps
// the JSON libraries out of sight.
//
//   ReadWireText<T>(text, modes)    a new T, or the failure; any record with a Visit list

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CodecRules.h"
#include "common/Result.h"
#include "common/ValueReader.h"

namespace common::wire_detail {

namespace od = simdjson::ondemand;

inline JsonKind KindOf(od::json_type type) {
    switch (type) {
    case od::json_type::null: return JsonKind::Null;
    case od::json_type::boolean: return JsonKind::Boolean;
    case od::json_type::string: return JsonKind::String;
    case od::json_type::array: return JsonKind::Array;
    case od::json_type::object: return JsonKind::Object;
    default: return JsonKind::Number;
    }
}

// Nothing we exchange nests more than a few levels.
inline constexpr std::size_t MaxDepth = 256;

// A value with the depth it sits at, which bounds the parser's recursion.
struct WireValue {
    od::value value;
    std::size_t depth;
};

// Lists are read into a buffer that has room from the reads before, which the
// record then takes over. Growing the list itself would move every item read
// so far several times, and its allocations, coming between those of the
// items' texts, would make the allocator sort its free memory each time.
template <class Item>
class ListBuffer {
public:
    // The streaming parser knows a list's length only at its end.
    explicit ListBuffer(const WireValue&) : items(Take()) {}
    ~ListBuffer() {
        items.clear();
        if (items.capacity() > KeptItems) std::vector<Item>().swap(items);
        if (&items == &Shared()) Busy() = false;
    }
    ListBuffer(const ListBuffer&) = delete;
    ListBuffer& operator=(const ListBuffer&) = delete;

    Item& Add() { return items.emplace_back(); }
    // The record takes the buffer as it stands, and the buffer gets the same
    // room again for the next list.
    void HandTo(std::vector<Item>& field) {
        const std::size_t room = items.capacity();
        field = std::move(items);
        items = {};
        items.reserve(room);
    }

private:
    // A list inside an item of the same type reads into a buffer of its own.
    std::vector<Item> own;
    std::vector<Item>& items;

    // Room for the longest lists we expect; a longer one is not kept.
    static constexpr std::size_t KeptItems = 1024;

    static std::vector<Item>& Shared() {
        thread_local std::vector<Item> shared;
        return shared;
    }
    static bool& Busy() {
        thread_local bool busy = false;
        return busy;
    }
    std::vector<Item>& Take() {
        if (Busy()) return own;
        Busy() = true;
        return Shared();
    }
};

// Reads fields while simdjson's On-Demand parser walks the text, with no
// document tree in between: every value is consumed, the ones no field takes
// only to check their syntax.
class WireReader : public ReadFailure {
public:
    // The ValueReader of common/ValueReader.h.
    using Value = WireValue;
    template <class Item>
    using List = ListBuffer<Item>;

    explicit WireReader(ReadModes theModes) : modes(theModes) {}

    simdjson::error_code Broken() const { return broken; }

    ReadStep Kind(Value& value, JsonKind& kind) {
        od::json_type type;
        if (auto code = value.value.type().get(type)) return Break(code);
        kind = KindOf(type);
        return ReadStep::Read;
    }
    ReadStep Bool(Value& value, bool& flag) { return Consumed(value.value.get_bool().get(flag)); }
    ReadStep Text(Value& value, std::string_view& text) { return Consumed(value.value.get_string().get(text)); }
    // The parser refuses a whole number past 64 bits as a number; one that
    // still reads as a double is valid JSON, and is given as that double. A
    // failed read leaves the value where it was, so it can be read again.
    ReadStep Number(Value& value, JsonNumber& number) {
        od::number parsed;
        if (auto code = value.value.get_number().get(parsed)) {
            number.form = JsonNumber::Form::Real;
            return value.value.get_double().get(number.real) ? Break(code) : ReadStep::Read;
        }
        switch (parsed.get_number_type()) {
        case od::number_type::signed_integer:
            number.form = JsonNumber::Form::Signed;
            number.whole = parsed.get_int64();
            break;
        case od::number_type::unsigned_integer:
            number.form = JsonNumber::Form::Unsigned;
            number.large = parsed.get_uint64();
            break;
        default:
            number.form = JsonNumber::Form::Real;
            number.real = parsed.get_double();
            break;
        }
        return ReadStep::Read;
    }
    ReadStep Real(Value& value, double& real) { return Consumed(value.value.get_double().get(real)); }
    ReadStep Skip(Value& value) { return Check(value.value, value.depth); }

    template <class Each>
    ReadStep Items(Value& value, Each&& each) {
        if (value.depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
        od::array array;
        if (auto code = value.value.get_array().get(array)) return Break(code);
        ReadStep step = ReadStep::Read;
        std::size_t index = 0;
        for (auto entry : array) {
            od::value item;
            if (auto code = std::move(entry).get(item)) return Break(code);
            step = Next(step, Value{item, value.depth + 1}, [&](Value read) { return each(read, index++); });
            if (step == ReadStep::Broken) return step;
        }
        return step;
    }
    template <class Each>
    ReadStep Members(Value& value, Each&& each) {
        if (value.depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
        od::object object;
        if (auto code = value.value.get_object().get(object)) return Break(code);
        ReadStep step = ReadStep::Read;
        for (auto entry : object) {
            od::field field;
            if (auto code = std::move(entry).get(field)) return Break(code);
            std::string_view key;
            if (auto code = field.unescaped_key().get(key)) return Break(code);
            step = Next(step, Value{field.value(), value.depth + 1}, [&](Value read) { return each(key, read); });
            if (step == ReadStep::Broken) return step;
        }
        return step;
    }
    template <class T>
    ReadStep Record(Value& value, T& record) {
        od::object object;
        if (auto code = value.value.get_object().get(object)) return Break(code);
        // In place: the field is part of a record made for this read.
        return ReadObject(object, record, value.depth);
    }

    // Wire records are small: presence is kept for the first 64 fields.
    template <class T>
    ReadStep ReadObject(od::object object, T& record, std::size_t depth) {
        if (depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
        const std::vector<std::string_view>& names = NamesOf<T>();
        std::uint64_t seen = 0;
        std::size_t next = 0;
        ReadStep step = ReadStep::Read;
        for (auto entry : object) {
            od::field field;
            if (auto code = std::move(entry).get(field)) return Break(code);
            // Keys usually come in the order the record lists them, and
            // unescaped: they are matched in the text itself, and only a key
            // that matches no name is unescaped (which also checks it).
            const od::raw_json_string raw = field.key();
            std::size_t index = next < names.size() && raw.unsafe_is_equal(names[next]) ? next : RawIndexOf(names, raw);
            std::string_view key = index < names.size() ? names[index] : std::string_view();
            if (index == names.size()) {
                if (auto code = field.unescaped_key().get(key)) return Break(code);
                index = IndexOf(names, key);
            }
            od::value value = field.value();
            if (step == ReadStep::Read && index == names.size() && modes.unknownKeys == UnknownKeys::Refuse) {
                step = Refuse(Error("unknown field").InField(key));
            }
            if (step != ReadStep::Read || index == names.size()) {
                if (Check(value, depth + 1) == ReadStep::Broken) return ReadStep::Broken;
                continue;
            }
            next = index + 1;
            bool null = false;
            if (auto code = value.is_null().get(null)) return Break(code);
            if (null) continue;
            FieldReader reader{*this, index, value, depth + 1};
            record.Visit(reader);
            if (reader.step == ReadStep::Broken) return ReadStep::Broken;
            if (reader.step == ReadStep::Refused) {
                Failure().InField(key);
                step = ReadStep::Refused;
                continue;
            }
            if (index < 64) seen |= std::uint64_t{1} << index;
        }
        if (step == ReadStep::Read && modes.missingKeys == MissingKeys::Refuse) {
            MissingFinder missing{seen};
            record.Visit(missing);
            if (missing.name != nullptr) step = Refuse(Error("missing").InField(missing.name));
        }
        return step;
    }

    // Consumes a value no field takes, checking only its syntax.
    ReadStep Check(od::value value, std::size_t depth) {
        if (depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
        od::json_type type;
        if (auto code = value.type().get(type)) return Break(code);
        switch (type) {
        case od::json_type::object: {
            od::object object;
            if (auto code = value.get_object().get(object)) return Break(code);
            for (auto entry : object) {
                od::field field;
                if (auto code = std::move(entry).get(field)) return Break(code);
                std::string_view key;
                if (auto code = field.unescaped_key().get(key)) return Break(code);
                if (Check(field.value(), depth + 1) == ReadStep::Broken) return ReadStep::Broken;
            }
            return ReadStep::Read;
        }
        case od::json_type::array: {
            od::array array;
            if (auto code = value.get_array().get(array)) return Break(code);
            for (auto entry : array) {
                od::value item;
                if (auto code = std::move(entry).get(item)) return Break(code);
                if (Check(item, depth + 1) == ReadStep::Broken) return ReadStep::Broken;
            }
            return ReadStep::Read;
        }
        // Whole numbers past 64 bits are still numbers; as a double any
        // valid number reads.
        case od::json_type::number: return Consumed(value.get_double().error());
        case od::json_type::string: return Consumed(value.get_string().error());
        case od::json_type::boolean: return Consumed(value.get_bool().error());
        case od::json_type::null: {
            bool null = false;
            if (auto code = value.is_null().get(null)) return Break(code);
            return null ? ReadStep::Read : Break(simdjson::N_ATOM_ERROR);
        }
        }
        return Break(simdjson::TAPE_ERROR);
    }

private:
    ReadStep Break(simdjson::error_code code) {
        broken = code;
        return ReadStep::Broken;
    }
    ReadStep Consumed(simdjson::error_code code) { return code ? Break(code) : ReadStep::Read; }
    // Once an item or member was refused, the rest is only checked.
    template <class Read>
    ReadStep Next(ReadStep step, Value value, Read&& read) {
        if (step != ReadStep::Refused) return read(value);
        return Check(value.value, value.depth) == ReadStep::Broken ? ReadStep::Broken : ReadStep::Refused;
    }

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

    // Names are plain ASCII with no quotes or backslashes, so a key that
    // equals one in the text is that name.
    static std::size_t RawIndexOf(const std::vector<std::string_view>& names, od::raw_json_string key) {
        std::size_t i = 0;
        while (i < names.size() && !key.unsafe_is_equal(names[i])) ++i;
        return i;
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
        od::value value;
        std::size_t depth;
        ReadStep step = ReadStep::Read;
        std::size_t at = 0;

        template <class F>
        void Field(const char*, F& field) {
            if (at++ == index) step = ReadValue(reader, WireValue{value, depth}, field);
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

    ReadModes modes;
    simdjson::error_code broken = simdjson::SUCCESS;
};

inline Error BrokenJson(simdjson::error_code code) {
    return Error(std::string("not valid JSON: ") + simdjson::error_message(code));
}

// A new T read from wire text under `modes`: what FromJsonText does for the
// listed records, for any record.
template <class T>
Result<T> ReadWireText(std::string_view text, ReadModes modes) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return Error("empty body, expected a JSON object");
    }
    // JSON has no place for a NUL byte, but the parser may take one for the
    // end of a scalar and not look at what follows it.
    if (text.find('\0') != std::string_view::npos) return Error("not valid JSON: the body holds a NUL byte");
    // The parser and the padded copy of the text keep their buffers between
    // bodies; one of each per thread, since the server reads on several.
    thread_local od::parser parser;
    thread_local std::string padded;
    padded.assign(text);
    padded.append(simdjson::SIMDJSON_PADDING, ' ');
    od::document document;
    if (auto code = parser.iterate(padded.data(), text.size(), padded.size()).get(document)) return BrokenJson(code);
    od::json_type type;
    if (auto code = document.type().get(type)) return BrokenJson(code);
    WireReader reader(modes);
    T record{};
    ReadStep step = ReadStep::Read;
    if (type == od::json_type::object) {
        od::object object;
        if (auto code = document.get_object().get(object)) return BrokenJson(code);
        step = reader.ReadObject(object, record, 1);
    } else if (type == od::json_type::array) {
        od::array array;
        if (auto code = document.get_array().get(array)) return BrokenJson(code);
        for (auto entry : array) {
            od::value item;
            if (auto code = std::move(entry).get(item)) return BrokenJson(code);
            if (reader.Check(item, 2) == ReadStep::Broken) return BrokenJson(reader.Broken());
        }
    } else {
        // A body that is one scalar is refused anyway; the parser reads a
        // root scalar loosely ("nullk"), so its syntax is judged by the
        // reader of content files.
        if (!nlohmann::json::accept(text)) return Error("not valid JSON: a malformed value at the top level");
        return Error(std::string("expected a JSON object, got ") + KindName(KindOf(type)));
    }
    if (step == ReadStep::Broken) return BrokenJson(reader.Broken());
    // Past the last token the parser has no location left.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return BrokenJson(simdjson::TRAILING_CONTENT);
    if (type != od::json_type::object) return Error("expected a JSON object, got an array");
    if (step == ReadStep::Refused) return std::move(reader).Failure();
    return record;
}

}  // namespace common::wire_detail
