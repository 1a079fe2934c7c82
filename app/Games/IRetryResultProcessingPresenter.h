#pragma once
// What became of a result the server did not store. A result it may still
// store is offered again: the popup's retry button runs the callback once
// and closes; its cancel button only closes. A result it refused for good
// is not offered again; the refusal's message says why.

#include <cstdint>
#include <functional>

namespace app {

class IRetryResultProcessingPresenter {
public:
    virtual ~IRetryResultProcessingPresenter() = default;
    virtual void PresentRetryResultProcessing(std::function<void()> processingCallback) = 0;
    // errorCode: the server's status, Request::NotSent when it never went out.
    virtual void PresentRefusedResult(std::int64_t errorCode) = 0;
};

}  // namespace app
