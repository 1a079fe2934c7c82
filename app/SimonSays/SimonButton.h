#pragma once
// SimonButton: one button of the Simon Says grid, on the scene object of a
// button widget. It reports presses by its ID, lights up when the sequence
// shows it, stops reacting while the sequence is shown and turns red at the end.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"

namespace app {

class SimonSaysSystem;

class SimonButton final : public engine::Component {
public:
    void Initialize(int id, SimonSaysSystem* system);
    // Lit for `time` seconds, then dark for one second: a button shown twice in a row flashes twice.
    engine::Sequence Highlight(float time);
    void HighlightOnFinish();
    void DisableButton();

    int ButtonId() const { return buttonId; }
    engine::EventView<int>& OnButtonClicked() { return onButtonClicked; }

    template <class V>
    void Visit(V& v) {
        v.Field("highlightColorBlock", highlightColorBlock);
        v.Field("defaultColorBlock", defaultColorBlock);
        v.Field("redColorBlock", redColorBlock);
    }

private:
    void SetButtonColors(const engine::ColorBlock& colors);
    void ButtonClicked();
    void AiPlaying();
    void AiStoppedPlaying();

    engine::ColorBlock highlightColorBlock;
    engine::ColorBlock defaultColorBlock;
    engine::ColorBlock redColorBlock;
    SimonSaysSystem* simonSaysSystem = nullptr;
    engine::Button* button = nullptr;
    int buttonId = 0;
    engine::Event<int> onButtonClicked;
};

}  // namespace app
