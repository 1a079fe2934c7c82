/*
 * Passes typing to a TextEdit and mirrors the result: after an edit, Show updates the label and
 * placeholder, then the change event goes out, so listeners find the display current.
 */
#include "engine/ui/InputField.h"

namespace engine {

void InputField::Awake() {
    // Typed text is shown as typed, never read as markup.
    if (textComponent) textComponent->richText = false;
    edit.SetCharacterLimit(characterLimit);
    edit.SetText(initialText);
    Show();
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    edit.SetText(value);
    Show();
}

void InputField::Type(std::string_view utf8) {
    const std::string before = edit.Text();
    edit.Type(utf8);
    // Input that leaves the text as it was raises no event.
    if (edit.Text() == before) return;
    Show();
    valueChanged.Raise(edit.Text());
}

void InputField::Backspace() {
    if (edit.Text().empty()) return;
    edit.Backspace();
    Show();
    valueChanged.Raise(edit.Text());
}

void InputField::Update() {
    Selectable::Update();
    Show();
}

void InputField::OnDeselected() {
    // Raised on each deselection, even when nothing was typed.
    endEdit.Raise(edit.Text());
}

void InputField::Show() {
    if (textComponent) textComponent->SetText(edit.Shown(contentType));
    if (placeholder) placeholder->SetEnabled(edit.Text().empty());
}

}  // namespace engine
