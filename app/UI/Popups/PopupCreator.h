#pragma once
// PopupCreator: makes a new popup from a prefab for every message (and
// every reward shown), as the last child of popupsParent, so the newest is
// drawn on top. Accepting a popup hides it; the creator then destroys it, so
// hidden popups (and a reward popup's QR picture) do not pile up.

#include <memory>
#include <string_view>
#include <vector>

#include "app/Rewards/RewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace app {

class MessagePopup;
class UIPopup;

class PopupCreator final : public engine::Component {
public:
    // Note the order: the message first, the title second.
    void CreatePopup(std::string_view message, std::string_view title);
    // A reward popup: the reward's name and the QR code of its identifier.
    void CreatePopup(const RewardData& rewardData);

    template <class V>
    void Visit(V& v) {
        v.Field("messagePopupPrefab", messagePopupPrefab);
        v.Field("rewardPopupPrefab", rewardPopupPrefab);
        v.Field("popupsParent", popupsParent);
    }

protected:
    void Update() override;

private:
    // A copy's popup component, or nullptr after a logged error (a prefab
    // that cannot be copied or lacks the component).
    template <class Popup>
    Popup* Copy(const std::shared_ptr<const engine::Prefab>& popupPrefab);

    std::shared_ptr<const engine::Prefab> messagePopupPrefab;
    std::shared_ptr<const engine::Prefab> rewardPopupPrefab;
    engine::Ref<engine::SceneObject> popupsParent;
    // The popups this creator made and has not destroyed yet.
    std::vector<engine::Ref<UIPopup>> madePopups;
    int madeCount = 0;
};

}  // namespace app
