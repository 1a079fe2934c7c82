#pragma once
// Direct access to the error presenter, so error presentation can be tried
// without any request (from a debug control).

#include <cstdint>
#include <string>

#include "app/ResponsingSystem/IErrorPresenter.h"
#include "engine/core/Component.h"

namespace app {

class ErrorMocker final : public engine::Component {
public:
    void PresentError(RequestType requestType, std::int64_t errorCode);

    template <class V>
    void Visit(V& v) {
        v.Field("presentersParentId", presentersParentId);
    }

protected:
    void Start() override;

private:
    std::string presentersParentId;
    NullErrorPresenter nullErrorPresenter;
    IErrorPresenter* errorPresenter = &nullErrorPresenter;
};

}  // namespace app
