#pragma once
// The runtime tag of the type a request's completion callback expects. It
// names the type for parser lookup and, for wire records, knows how to build
// one from JSON text, so the JSON parser needs no list of record types.

#include <any>
#include <string>
#include <string_view>
#include <typeindex>

#include "common/WireCodec.h"
#include "engine/core/Result.h"
#include "engine/core/TypeName.h"

namespace app {

// A parsed response (a wire record or a sprite) on its way to the callback.
using ResponseValue = std::any;

class ResponseTypeTag {
public:
    template <class T>
    static ResponseTypeTag Of() {
        if constexpr (common::JsonRecord<T>) {
            return ResponseTypeTag(typeid(T), engine::TypeName<T>(), &ReadRecord<T>);
        } else {
            static_assert(!common::VisitableRecord<T>,
                          "a response read from JSON is a wire record: list it in MARKERPLAY_WIRE_RECORDS");
            return ResponseTypeTag(typeid(T), engine::TypeName<T>(), nullptr);
        }
    }

    std::type_index Id() const { return id; }
    // The qualified type name, for messages.
    std::string_view Name() const { return name; }
    // Whether the JSON object mapper can build this type.
    bool IsJsonRecord() const { return readJson != nullptr; }
    // A new record read from JSON text; fails when the text is not the
    // record's JSON or the type is not a record.
    engine::Result<ResponseValue> ReadJson(std::string_view text) const {
        if (readJson == nullptr) {
            return engine::Error(std::string(name) + " is not read from JSON");
        }
        return readJson(text);
    }

    friend bool operator==(const ResponseTypeTag& a, const ResponseTypeTag& b) { return a.id == b.id; }

private:
    using JsonReader = engine::Result<ResponseValue> (*)(std::string_view);

    ResponseTypeTag(std::type_index theId, std::string_view theName, JsonReader theReader)
        : id(theId), name(theName), readJson(theReader) {}

    template <class T>
    static engine::Result<ResponseValue> ReadRecord(std::string_view text) {
        auto read = common::FromJsonText<T>(text);
        if (!read) {
            return std::move(read).Failure();
        }
        return ResponseValue(std::move(read).Value());
    }

    std::type_index id;
    std::string_view name;
    JsonReader readJson;
};

}  // namespace app
