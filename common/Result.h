#pragma once
// The one way a function of the client or the server says that it failed:
// `Result<T>` holds either the value or an `Error`, and the error names the
// place it came from, so a message read in a log points at what to fix.
//
//   Result<Texture> Decode(...)  { if (bad) return Error("truncated"); return texture; }
//   auto read = Decode(bytes);
//   if (!read) return std::move(read).Failure().InFile(path);
//   MARKERPLAY_TRY(Check(bytes));      the failure as it is, when nothing is added
//
// Places are added from the inside out as the failure travels up: the reader
// of one field knows the message, the record around it adds the field name,
// the scene loader adds the object path and the file. `Text()` spells it all
// as "request R: file F: object O: field a.b[2]: message". See docs/errors.md.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace common {

class Error {
public:
    explicit Error(std::string theMessage) : message(std::move(theMessage)) {}

    const std::string& Message() const { return message; }
    // Each place is empty when unknown.
    const std::string& File() const { return file; }
    const std::string& Object() const { return object; }
    // Dotted from the outermost record, list positions in brackets.
    const std::string& Field() const { return field; }
    const std::string& Request() const { return request; }

    // The field that held the failing value, one record further out.
    Error& InField(std::string_view name) & {
        if (name.empty()) return *this;
        if (field.empty()) {
            field = std::string(name);
        } else {
            field = std::string(name) + (field.front() == '[' ? "" : ".") + field;
        }
        return *this;
    }
    Error& AtIndex(std::size_t index) & {
        const std::string step = "[" + std::to_string(index) + "]";
        field = field.empty() ? step : step + (field.front() == '[' ? "" : ".") + field;
        return *this;
    }
    // The innermost place wins: a failure inside an asset file keeps the
    // asset's name when the scene that refers to it adds its own.
    Error& InFile(std::string_view name) & {
        if (file.empty()) file = std::string(name);
        return *this;
    }
    Error& AtObject(std::string_view path) & {
        if (object.empty()) object = std::string(path);
        return *this;
    }
    Error& ForRequest(std::string_view name) & {
        if (request.empty()) request = std::string(name);
        return *this;
    }
    Error&& InField(std::string_view name) && { return std::move(InField(name)); }
    Error&& AtIndex(std::size_t index) && { return std::move(AtIndex(index)); }
    Error&& InFile(std::string_view name) && { return std::move(InFile(name)); }
    Error&& AtObject(std::string_view path) && { return std::move(AtObject(path)); }
    Error&& ForRequest(std::string_view name) && { return std::move(ForRequest(name)); }

    std::string Text() const {
        std::string text;
        const auto add = [&text](const char* label, const std::string& place) {
            if (place.empty()) return;
            text += label;
            text += place;
            text += ": ";
        };
        add("request ", request);
        add("file ", file);
        add("object ", object);
        add("field ", field);
        return text + message;
    }

    friend bool operator==(const Error&, const Error&) = default;

private:
    std::string message;
    std::string file;
    std::string object;
    std::string field;
    std::string request;
};

namespace result_detail {

// A failure kept off the result itself, so that a success costs one null
// pointer to make, move and test: results travel through every field read.
class ErrorBox {
public:
    explicit ErrorBox(Error error) : error(std::make_unique<Error>(std::move(error))) {}
    ErrorBox(const ErrorBox& other) : error(std::make_unique<Error>(*other.error)) {}
    ErrorBox(ErrorBox&&) noexcept = default;
    ErrorBox& operator=(const ErrorBox& other) {
        error = std::make_unique<Error>(*other.error);
        return *this;
    }
    ErrorBox& operator=(ErrorBox&&) noexcept = default;
    ~ErrorBox() = default;

    Error& Get() const { return *error; }

private:
    std::unique_ptr<Error> error;
};

}  // namespace result_detail

template <class T>
class [[nodiscard]] Result {
public:
    Result(T theValue) : state(std::in_place_index<0>, std::move(theValue)) {}
    Result(Error error) : state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only when Ok().
    T& Value() & { return std::get<0>(state); }
    const T& Value() const& { return std::get<0>(state); }
    T&& Value() && { return std::get<0>(std::move(state)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }

    // Only when !Ok().
    Error& Failure() & { return std::get<1>(state).Get(); }
    const Error& Failure() const& { return std::get<1>(state).Get(); }
    Error&& Failure() && { return std::move(std::get<1>(state).Get()); }

    // The value, or `fallback` when there is none.
    T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }

private:
    std::variant<T, result_detail::ErrorBox> state;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : failure(std::make_unique<Error>(std::move(error))) {}
    Result(const Result& other) : failure(other.failure ? std::make_unique<Error>(*other.failure) : nullptr) {}
    Result(Result&&) noexcept = default;
    Result& operator=(const Result& other) {
        failure = other.failure ? std::make_unique<Error>(*other.failure) : nullptr;
        return *this;
    }
    Result& operator=(Result&&) noexcept = default;
    ~Result() = default;

    bool Ok() const { return failure == nullptr; }
    explicit operator bool() const { return Ok(); }

    Error& Failure() & { return *failure; }
    const Error& Failure() const& { return *failure; }
    Error&& Failure() && { return std::move(*failure); }

private:
    std::unique_ptr<Error> failure;
};

// The success of a Result<void>, for symmetry with `return Error(...)`.
inline Result<void> Success() { return {}; }

// Success when `condition` holds, else the failure `why`.
inline Result<void> Require(bool condition, std::string why) {
    if (condition) return {};
    return Error(std::move(why));
}

}  // namespace common

// Ends the enclosing function, which returns a Result, with the failure of
// `expression` (a Result whose value, if any, is not needed), adding nothing
// to it; goes on when it succeeded:
//
//   MARKERPLAY_TRY(DropDefaults(file, registry, ""));
//
// A failure that needs a place added (InField, InFile…) is spelled out.
#define MARKERPLAY_TRY(expression)                                   \
    do {                                                             \
        if (auto markerplayTried = (expression); !markerplayTried) { \
            return std::move(markerplayTried).Failure();             \
        }                                                            \
    } while (false)
