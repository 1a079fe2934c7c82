#pragma once
// What a request carries: nothing, a payload wire record, or a text (the icon
// path of an icon download). Immutable once made, so copies of a request
// share it.

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/WireCodec.h"

namespace app {

class RequestPayload {
public:
    RequestPayload() = default;
    template <common::JsonRecord T>
    RequestPayload(T record) : held(std::make_shared<Record<T>>(std::move(record))) {}
    RequestPayload(std::string text) : held(std::make_shared<Text>(std::move(text))) {}
    RequestPayload(const char* text) : RequestPayload(std::string(text)) {}

    // The record of type T, or nullptr when the payload is something else.
    template <class T>
    const T* Get() const {
        return held && held->Type() == typeid(T) ? static_cast<const T*>(held->Address()) : nullptr;
    }
    // The text, or nullptr when the payload is not a text.
    const std::string* GetText() const { return Get<std::string>(); }

    // The request body: a record's JSON, a text as a JSON string, and empty
    // text when there is no payload.
    std::string ToJsonText() const { return held ? held->ToJsonText() : std::string(); }

private:
    struct Holder {
        virtual ~Holder() = default;
        virtual const std::type_info& Type() const = 0;
        virtual const void* Address() const = 0;
        virtual std::string ToJsonText() const = 0;
    };

    template <class T>
    struct Record final : Holder {
        explicit Record(T theValue) : value(std::move(theValue)) {}
        const std::type_info& Type() const override { return typeid(T); }
        const void* Address() const override { return &value; }
        std::string ToJsonText() const override { return common::ToJsonText(value); }
        T value;
    };

    struct Text final : Holder {
        explicit Text(std::string theValue) : value(std::move(theValue)) {}
        const std::type_info& Type() const override { return typeid(std::string); }
        const void* Address() const override { return &value; }
        std::string ToJsonText() const override { return common::JsonStringText(value); }
        std::string value;
    };

    std::shared_ptr<const Holder> held;
};

}  // namespace app
