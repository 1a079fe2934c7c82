/*
 * Passes widget clicks on as OnButtonClicked with the button's ID, and follows the system's two AI
 * events to lock and unlock the widget. Initialize does the wiring and leaves the button locked
 * until the first AiStoppedPlaying. Without a Button on the same object nothing is coloured or
 * clicked, but Highlight still takes its full time.
 */
#include "app/SimonSays/SimonButton.h"

#include "app/SimonSays/SimonSaysSystem.h"
#include "engine/core/SceneObject.h"

namespace app {

void SimonButton::Initialize(int id, SimonSaysSystem* system) {
    buttonId = id;
    simonSaysSystem = system;
    button = Object().GetComponent<engine::Button>();
    SetButtonColors(defaultColorBlock);
    if (button != nullptr) {
        // Clears the listener of an earlier Initialize, so that one click is not reported twice.
        button->RemoveAllListeners();
        button->AddListener(this, &SimonButton::ButtonClicked);
    }
    system->OnAiStartedPlaying().Subscribe(this, &SimonButton::AiPlaying);
    system->OnAiStoppedPlaying().Subscribe(this, &SimonButton::AiStoppedPlaying);
    DisableButton();
}

void SimonButton::SetButtonColors(const engine::ColorBlock& colors) {
    if (button != nullptr) button->SetColors(colors);
}

void SimonButton::ButtonClicked() { onButtonClicked.Raise(buttonId); }

void SimonButton::DisableButton() {
    if (button != nullptr) button->SetInteractable(false);
}

void SimonButton::AiPlaying() {
    SetButtonColors(defaultColorBlock);
    DisableButton();
}

void SimonButton::AiStoppedPlaying() {
    if (button != nullptr) button->SetInteractable(true);
}

void SimonButton::HighlightOnFinish() { SetButtonColors(redColorBlock); }

// Takes time + 1 s in all: three buttons awaited in turn at 0.5 s each need 4.5 s.
engine::Sequence SimonButton::Highlight(float time) {
    SetButtonColors(highlightColorBlock);
    co_await engine::WaitSeconds(time);
    SetButtonColors(defaultColorBlock);
    co_await engine::WaitSeconds(1.0);
}

}  // namespace app
