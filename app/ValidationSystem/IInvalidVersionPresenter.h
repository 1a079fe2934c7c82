#pragma once
// Shows what became of the version check: the server refused this
// application's version (the notice offers no new check), or its answer
// said no version at all (the screen that offers a new check).

namespace app {

class IInvalidVersionPresenter {
public:
    virtual ~IInvalidVersionPresenter() = default;
    virtual void PresentInvalidVersion() = 0;
    virtual void PresentUnknownVersion() = 0;
};

}  // namespace app
