#pragma once
// Offers the retry of a result that did not reach the server. The popup's
// retry button runs the callback once and closes; its cancel button only closes.

#include <functional>

namespace app {

class IRetryResultProcessingPresenter {
public:
    virtual ~IRetryResultProcessingPresenter() = default;
    virtual void PresentRetryResultProcessing(std::function<void()> processingCallback) = 0;
};

}  // namespace app
