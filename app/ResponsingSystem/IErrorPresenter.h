#pragma once
// Shows a failed exchange to the user; the message is chosen by request type
// and response code (0 when no response arrived).

#include <cstdint>

#include "app/NetworkSystem/Data/RequestType.h"

namespace app {

class IErrorPresenter {
public:
    virtual ~IErrorPresenter() = default;
    virtual void PresentError(RequestType requestType, std::int64_t errorCode) = 0;
};

class NullErrorPresenter final : public IErrorPresenter {
public:
    void PresentError(RequestType, std::int64_t) override {}
};

}  // namespace app
