#include "app/UI/Popups/PopupCreator.h"

#include "app/UI/Popups/MessagePopup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace app {

template <class Popup>
Popup* PopupCreator::Copy(engine::SceneObject* popupTemplate) {
    auto* scenes = dynamic_cast<engine::SceneManager*>(&World().Scenes());
    if (popupTemplate == nullptr || popupsParent == nullptr || scenes == nullptr) {
        engine::Log::Error("PopupCreator on " + Object().Path() + " has no template or parent to make a popup from");
        return nullptr;
    }
    std::string error;
    engine::SceneObject* copy = scenes->Instantiate(*popupTemplate, *popupsParent, error);
    if (copy == nullptr) {
        engine::Log::Error("Cannot copy " + popupTemplate->Path() + ": " + error);
        return nullptr;
    }
    // Numbered so that every popup has its own path (the drive protocol and
    // logs name objects by path).
    copy->SetName(popupTemplate->Name() + " " + std::to_string(++madeCount));
    copy->SetActive(true);
    auto* popup = copy->GetComponent<Popup>();
    if (popup == nullptr) {
        engine::Log::Error(popupTemplate->Path() + " has no " + std::string(engine::TypeName<Popup>()) + " on its root");
        World().Destroy(*copy);
        return nullptr;
    }
    madePopups.push_back(popup->Self());
    return popup;
}

void PopupCreator::CreatePopup(std::string_view message, std::string_view title) {
    if (auto* popup = Copy<MessagePopup>(messagePopupTemplate)) {
        popup->Setup(message, title);
        popup->Enable();
    }
}

void PopupCreator::Update() {
    std::erase_if(madePopups, [this](const engine::Handle<engine::Component>& made) {
        auto* popup = static_cast<UIPopup*>(made.Get());
        if (popup == nullptr) return true;
        if (popup->Shown()) return false;
        World().Destroy(popup->Object());
        return true;
    });
}

}  // namespace app
