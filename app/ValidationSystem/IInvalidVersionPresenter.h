#pragma once
// Shows that the server refused this application's version. The notice
// offers no new check.

namespace app {

class IInvalidVersionPresenter {
public:
    virtual ~IInvalidVersionPresenter() = default;
    virtual void PresentInvalidVersion() = 0;
};

}  // namespace app
