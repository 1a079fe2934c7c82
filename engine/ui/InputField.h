#pragma once
// A one-line text input, plain or password. A tap focuses it; typed text
// goes to the focused field; Enter or a tap elsewhere ends the editing.
// It shows its text through a label, and the placeholder while empty.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEdit.h"
#include "engine/ui/TextLabel.h"

namespace engine {

class InputField final : public Selectable {
public:
    Ref<TextLabel> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;

    const std::string& Text() const { return edit.Text(); }
    // Sets the text without raising OnValueChanged.
    void SetTextWithoutNotify(std::string_view value);
    void SetCharacterLimit(int limit) { edit.SetCharacterLimit(limit); }
    bool Focused() const { return Selected(); }

    // Typing into the focused field (the event system calls these).
    void Type(std::string_view utf8);
    void Backspace();

    EventView<const std::string&>& OnValueChanged() { return valueChanged; }
    EventView<const std::string&>& OnEndEdit() { return endEdit; }

    template <class V>
    void Visit(V& v) {
        VisitSelectable(v);
        v.Field("textComponent", textComponent);
        v.Field("placeholder", placeholder);
        v.Field("contentType", contentType);
        v.Field("characterLimit", characterLimit);
        v.Field("text", initialText);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDeselected() override;

private:
    void Show();

    TextEdit edit;
    int characterLimit = 0;
    std::string initialText;
    Event<const std::string&> valueChanged;
    Event<const std::string&> endEdit;
};

}  // namespace engine
