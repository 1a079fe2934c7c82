#include "common/WireCodec.h"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/JsonCodec.h"
#include "common/JsonLayout.h"

namespace common {

namespace {

namespace od = simdjson::ondemand;

struct WireWriting {};

JsonKind KindOf(od::json_type type) {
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
constexpr std::size_t MaxDepth = 256;

// Lists are read into a buffer that has room from the reads before, which the
// record then takes over. Growing the list itself would move every item read
// so far several times, and its allocations, coming between those of the
// items' texts, would make the allocator sort its free memory each time.
template <class Item>
class ListBuffer {
public:
    ListBuffer() : items(Take()) {}
    ~ListBuffer() {
        items.clear();
        if (items.capacity() > KeptItems) std::vector<Item>().swap(items);
        if (&items == &Shared()) Busy() = false;
    }
    ListBuffer(const ListBuffer&) = delete;
    ListBuffer& operator=(const ListBuffer&) = delete;

private:
    // A list inside an item of the same type reads into a buffer of its own.
    std::vector<Item> own;

public:
    std::vector<Item>& items;

private:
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

// How reading a value went. A refused value is kept as the failure, but the
// rest of the text is still checked, so that broken JSON is reported as such
// wherever it is, as a parser that checks the whole text first would.
enum class Step { Read, Refused, Broken };

// Reads fields while simdjson's On-Demand parser walks the text, with no
// document tree in between: every value is consumed, the ones no field takes
// only to check their syntax.
class WireReader {
public:
    explicit WireReader(ReadModes theModes) : modes(theModes) {}

    simdjson::error_code Broken() const { return broken; }
    Error&& Failure() && { return std::move(*failure); }

    // Wire records are small: presence is kept for the first 64 fields.
    template <class T>
    Step ReadObject(od::object object, T& record, std::size_t depth) {
        if (depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
        const std::vector<std::string_view>& names = NamesOf<T>();
        std::uint64_t seen = 0;
        std::size_t next = 0;
        Step step = Step::Read;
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
            if (step == Step::Read && index == names.size() && modes.unknownKeys == UnknownKeys::Refuse) {
                step = Refuse(Error("unknown field").InField(key));
            }
            if (step != Step::Read || index == names.size()) {
                if (Check(value, depth + 1) == Step::Broken) return Step::Broken;
                continue;
            }
            next = index + 1;
            bool null = false;
            if (auto code = value.is_null().get(null)) return Break(code);
            if (null) continue;
            FieldReader reader{*this, index, value, depth + 1};
            record.Visit(reader);
            if (reader.step == Step::Broken) return Step::Broken;
            if (reader.step == Step::Refused) {
                failure->InField(key);
                step = Step::Refused;
                continue;
            }
            if (index < 64) seen |= std::uint64_t{1} << index;
        }
        if (step == Step::Read && modes.missingKeys == MissingKeys::Refuse) {
            MissingFinder missing{seen};
            record.Visit(missing);
            if (missing.name != nullptr) step = Refuse(Error("missing").InField(missing.name));
        }
        return step;
    }

    // Consumes a value no field takes, checking only its syntax.
    Step Check(od::value value, std::size_t depth) {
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
                    if (Check(field.value(), depth + 1) == Step::Broken) return Step::Broken;
                }
                return Step::Read;
            }
            case od::json_type::array: {
                od::array array;
                if (auto code = value.get_array().get(array)) return Break(code);
                for (auto entry : array) {
                    od::value item;
                    if (auto code = std::move(entry).get(item)) return Break(code);
                    if (Check(item, depth + 1) == Step::Broken) return Step::Broken;
                }
                return Step::Read;
            }
            // Whole numbers past 64 bits are still numbers; as a double any
            // valid number reads.
            case od::json_type::number: return Consumed(value.get_double().error());
            case od::json_type::string: return Consumed(value.get_string().error());
            case od::json_type::boolean: return Consumed(value.get_bool().error());
            case od::json_type::null: {
                bool null = false;
                if (auto code = value.is_null().get(null)) return Break(code);
                return null ? Step::Read : Break(simdjson::N_ATOM_ERROR);
            }
        }
        return Break(simdjson::TAPE_ERROR);
    }

private:
    Step Break(simdjson::error_code code) {
        broken = code;
        return Step::Broken;
    }
    Step Consumed(simdjson::error_code code) { return code ? Break(code) : Step::Read; }
    // The parser refuses a whole number past 64 bits as a number; one that
    // still reads as a double is valid JSON, just too large for the field. A
    // failed read leaves the value where it was, so it can be read again.
    Step BeyondWholeNumbers(od::value& value, simdjson::error_code code) {
        double ignored = 0;
        if (value.get_double().get(ignored)) return Break(code);
        return Refuse(Error("the number is out of range"));
    }
    Step Refuse(Error error) {
        failure = std::move(error);
        return Step::Refused;
    }
    Step Refuse(Result<void> read) {
        if (read) return Step::Read;
        return Refuse(std::move(read).Failure());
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
        Step step = Step::Read;
        std::size_t at = 0;

        template <class F>
        void Field(const char*, F& field) {
            if (at++ == index) step = reader.ReadValue(value, field, depth);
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

    // A value of the wrong kind is refused once it has been checked; an
    // error while a value of the right kind is consumed is broken JSON.
    template <class T>
    Step ReadValue(od::value value, T& field, std::size_t depth) {
        od::json_type type;
        if (auto code = value.type().get(type)) return Break(code);
        const auto mismatch = [&](const char* expected) {
            if (Check(value, depth) == Step::Broken) return Step::Broken;
            return Refuse(Mismatch(expected, KindOf(type)));
        };
        if constexpr (std::is_same_v<T, bool>) {
            if (type != od::json_type::boolean) return mismatch("true or false");
            bool read = false;
            if (auto code = value.get_bool().get(read)) return Break(code);
            field = read;
        } else if constexpr (std::is_enum_v<T>) {
            if (type == od::json_type::string) {
                std::string_view name;
                if (auto code = value.get_string().get(name)) return Break(code);
                return Refuse(FromEnumName(name, field));
            }
            if (type != od::json_type::number) return mismatch("a member number or name");
            od::number number;
            if (auto code = value.get_number().get(number)) return BeyondWholeNumbers(value, code);
            switch (number.get_number_type()) {
                case od::number_type::signed_integer: return Refuse(FromEnumNumber(number.get_int64(), field));
                case od::number_type::unsigned_integer: return Refuse(Error("the number is out of range"));
                default: return Refuse(Error("expected a member number or name, got a fraction"));
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (type != od::json_type::number) return mismatch("a whole number");
            od::number number;
            if (auto code = value.get_number().get(number)) return BeyondWholeNumbers(value, code);
            switch (number.get_number_type()) {
                case od::number_type::signed_integer: return Refuse(FromWholeNumber(number.get_int64(), field));
                case od::number_type::unsigned_integer: return Refuse(FromWholeNumber(number.get_uint64(), field));
                default: return Refuse(FromWholeReal(number.get_double(), field));
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (type != od::json_type::number) return mismatch("a number");
            double number = 0;
            if (auto code = value.get_double().get(number)) return Break(code);
            return Refuse(FromRealNumber(number, field));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (type != od::json_type::string) return mismatch("a text");
            std::string_view text;
            if (auto code = value.get_string().get(text)) return Break(code);
            field = std::string(text);
        } else if constexpr (codec_detail::IsVector<T>::value) {
            if (type != od::json_type::array) return mismatch("an array");
            if (depth > MaxDepth) return Break(simdjson::DEPTH_ERROR);
            od::array array;
            if (auto code = value.get_array().get(array)) return Break(code);
            ListBuffer<typename T::value_type> buffer;
            std::vector<typename T::value_type>& items = buffer.items;
            Step step = Step::Read;
            for (auto entry : array) {
                od::value item;
                if (auto code = std::move(entry).get(item)) return Break(code);
                if (step == Step::Refused) {
                    if (Check(item, depth + 1) == Step::Broken) return Step::Broken;
                    continue;
                }
                items.emplace_back();
                step = ReadValue(item, items.back(), depth + 1);
                if (step == Step::Broken) return Step::Broken;
                if (step == Step::Refused) failure->AtIndex(items.size() - 1);
            }
            if (step != Step::Read) return step;
            // The record takes the buffer as it stands, and the buffer gets
            // the same room again for the next list.
            const std::size_t room = items.capacity();
            field = std::move(items);
            items = {};
            items.reserve(room);
        } else {
            static_assert(VisitableRecord<T>, "a wire field type the wire reader cannot read");
            if (type != od::json_type::object) return mismatch("an object");
            od::object object;
            if (auto code = value.get_object().get(object)) return Break(code);
            // In place: the field is part of a record made for this read.
            return ReadObject(object, field, depth);
        }
        return Step::Read;
    }

    ReadModes modes;
    std::optional<Error> failure;
    simdjson::error_code broken = simdjson::SUCCESS;
};

Error BrokenJson(simdjson::error_code code) { return Error(std::string("not valid JSON: ") + simdjson::error_message(code)); }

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
    Step step = Step::Read;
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
            if (reader.Check(item, 2) == Step::Broken) return BrokenJson(reader.Broken());
        }
    } else {
        // A body that is one scalar is refused anyway; the parser reads a
        // root scalar loosely ("nullk"), so its syntax is judged by the
        // reader of content files.
        if (!nlohmann::json::accept(text)) return Error("not valid JSON: a malformed value at the top level");
        return Error(std::string("expected a JSON object, got ") + KindName(KindOf(type)));
    }
    if (step == Step::Broken) return BrokenJson(reader.Broken());
    // Past the last token the parser has no location left.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) return BrokenJson(simdjson::TRAILING_CONTENT);
    if (type != od::json_type::object) return Error("expected a JSON object, got an array");
    if (step == Step::Refused) return std::move(reader).Failure();
    return record;
}

std::string JsonStringText(std::string_view text) { return CompactJson(nlohmann::ordered_json(std::string(text))); }

#define MARKERPLAY_WIRE_CODEC(record)               \
    template std::string ToJsonText(const record&); \
    template Result<record> FromJsonText(std::string_view, ReadModes);
MARKERPLAY_WIRE_RECORDS(MARKERPLAY_WIRE_CODEC)
#undef MARKERPLAY_WIRE_CODEC

}  // namespace common
