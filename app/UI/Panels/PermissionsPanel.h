#pragma once
// PermissionsPanel: the notice of missing permissions. Each notice is shown
// exactly when its permission is among the lacking ones.

#include "engine/core/Ref.h"
#include "app/Core/PermissionType.h"
#include "app/UI/Panels/UIPanel.h"
#include "engine/core/SceneObject.h"

namespace app {

class PermissionsPanel final : public UIPanel {
public:
    void Setup(PermissionType permissionType);

    template <class V>
    void Visit(V& v) {
        UIPanel::Visit(v);
        v.Field("cameraInfo", cameraInfo);
        v.Field("locationInfo", locationInfo);
    }

private:
    engine::Ref<engine::SceneObject> cameraInfo;
    engine::Ref<engine::SceneObject> locationInfo;
};

}  // namespace app
