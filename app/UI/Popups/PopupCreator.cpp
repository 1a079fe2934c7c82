/*
 * Both CreatePopup overloads copy a prefab, fill the copy and show it, while Update destroys the
 * copies that are no longer shown.
 */
#include "app/UI/Popups/PopupCreator.h"

#include "app/UI/Elements/Copies.h"
#include "app/UI/Popups/MessagePopup.h"
#include "app/UI/Popups/RewardPopup.h"

namespace app {

template <class Popup>
Popup* PopupCreator::Copy(const std::shared_ptr<const engine::Prefab>& popupPrefab) {
    engine::SceneObject* copy = CopyPrefab(*this, popupPrefab, popupsParent.Get());
    if (copy == nullptr) return nullptr;
    // Numbered so that every popup has its own path (the drive protocol and
    // logs name objects by path).
    copy->SetName(copy->Name() + " " + std::to_string(++madeCount));
    auto* popup = ComponentOfCopy<Popup>(*copy);
    // Listed while still hidden, which Update would take for an accepted popup; the callers
    // therefore run Setup and Enable straight after Copy, within the same call.
    if (popup != nullptr) madePopups.push_back(popup);
    return popup;
}

void PopupCreator::CreatePopup(std::string_view message, std::string_view title) {
    if (auto* popup = Copy<MessagePopup>(messagePopupPrefab)) {
        popup->Setup(message, title);
        popup->Enable();
    }
}

void PopupCreator::CreatePopup(const RewardData& rewardData) {
    if (auto* popup = Copy<RewardPopup>(rewardPopupPrefab)) {
        popup->Setup(rewardData);
        popup->Enable();
    }
}

void PopupCreator::Update() {
    std::erase_if(madePopups, [this](const engine::Ref<UIPopup>& made) {
        UIPopup* popup = made.Get();
        // The popup is already gone, so only its entry is dropped.
        if (popup == nullptr) return true;
        if (popup->Shown()) return false;
        World().Destroy(popup->Object());
        return true;
    });
}

}  // namespace app
