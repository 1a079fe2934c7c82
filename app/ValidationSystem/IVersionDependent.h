#pragma once
// Told that the server accepted this application's version; the start-up
// chain goes on from there. Every implementer in the validator's services
// group is told, in the registry's order.

namespace app {

class IVersionDependent {
public:
    virtual ~IVersionDependent() = default;
    virtual void HandleSuccessfulValidation() = 0;
};

}  // namespace app
