#pragma once
// Shows how many requests are pending, the one in flight included (the UI
// shows a loading popup while it is not zero).

namespace app {

class IRequestsPresenter {
public:
    virtual ~IRequestsPresenter() = default;
    virtual void PresentRequestCount(int requestCount) = 0;
};

}  // namespace app
