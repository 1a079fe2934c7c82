#pragma once
// Builds a Request fluently; every call replaces its earlier value and returns
// the builder:
//
//   RequestBuilder()
//       .OfType(RequestType::Login)
//       .WithPayload(LoginPayload(login, password))
//       .WithCompletionCallback<LoginResponse>(*this, [this](LoginResponse r) { ... })
//       .Build();
//
// A callback that refers to a component is given with its owner (first
// argument: the component, or anything with a `Life()`); the forms without an
// owner are for callbacks that refer to nothing that can die first. A request
// has one owner: the last one given.
//
// Building validates nothing: a type without configuration is dropped later
// by the network connection.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "app/NetworkSystem/Data/Request.h"
#include "engine/core/LifeToken.h"

namespace app {

class RequestBuilder {
public:
    RequestBuilder& OfType(RequestType requestType) {
        request.type = requestType;
        return *this;
    }

    RequestBuilder& WithPayload(RequestPayload payload) {
        request.payload = std::move(payload);
        return *this;
    }

    // Takes the error code (see app::ErrorCallback), or nothing when the
    // sender only needs to hear that no answer comes.
    template <class F>
    requires std::invocable<F&, std::int64_t> || std::invocable<F&> RequestBuilder& WithErrorCallback(F errorCallback) {
        if constexpr (std::invocable<F&, std::int64_t>) {
            request.errorCallback = std::move(errorCallback);
        } else {
            request.errorCallback = [callback = std::move(errorCallback)](std::int64_t) mutable { callback(); };
        }
        return *this;
    }

    template <class Owner, class F>
    requires engine::HasLife<Owner> RequestBuilder& WithErrorCallback(const Owner& owner, F errorCallback) {
        OwnedBy(owner);
        return WithErrorCallback(std::move(errorCallback));
    }

    template <class T, class Owner>
        requires engine::HasLife<Owner>
    RequestBuilder& WithCompletionCallback(const Owner& owner, std::function<void(T)> completionCallback) {
        OwnedBy(owner);
        return WithCompletionCallback<T>(std::move(completionCallback));
    }

    // Sets the response type to T even when the callback is unset, so the
    // response is still parsed and checked. The stored wrapper hands the
    // callback a copy of the value, or reports a conversion failure when the
    // value is not a T (or there is none).
    template <class T>
    RequestBuilder& WithCompletionCallback(std::function<void(T)> completionCallback) {
        request.responseType = ResponseTypeTag::Of<T>();
        request.completionCallback = [callback = std::move(completionCallback)](
                                         const ResponseValue& response) -> engine::Result<void> {
            if (!callback) {
                return engine::Success();
            }
            const T* value = std::any_cast<T>(&response);
            if (value == nullptr) {
                return engine::Error("the response " +
                                     std::string(response.has_value() ? "is not a " : "is missing, expected a ") +
                                     std::string(engine::TypeName<T>()));
            }
            callback(*value);
            return engine::Success();
        };
        return *this;
    }

    // A copy: later calls on the builder do not change requests already built.
    Request Build() const { return request; }

private:
    template <class Owner>
    void OwnedBy(const Owner& owner) {
        request.owner = owner.Life().Watch();
        request.owned = true;
    }

    Request request;
};

}  // namespace app
