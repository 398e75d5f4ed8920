#pragma once
// A one-line text field. A tap focuses it; while focused it takes the typed text, Backspace removes the last
// character and Enter ends the edit (so does a tap anywhere else). OnValueChanged reports every change of the
// text, OnEndEdit the text when the edit ends. CharacterLimit counts characters, not bytes (0: no limit).
//
// A new text input makes two labels that fill it: "Placeholder" (shown while the text is empty) and "Text". The
// text label shows what was typed as it stands (no markup) and takes the UI rays, so a tap anywhere on the field
// focuses it. Control characters and malformed UTF-8 in typed text are dropped.
#include <string>
#include <string_view>

#include "platform/engine/Label.h"
#include "platform/engine/NodeRef.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace quibb {

class TextInput : public Selectable {
public:
    explicit TextInput(std::string name = "TextInput");

    const std::string& Text() const { return text_; }
    // Cut to the character limit; reports the change.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    const std::string& Placeholder() const { return placeholder_; }
    void SetPlaceholder(std::string text);
    int CharacterLimit() const { return characterLimit_; }
    // Also cuts the current text (reporting the change).
    void SetCharacterLimit(int limit);

    bool IsFocused() const;
    // Through the engine's UI system; focusing one input ends the edit of another.
    void Focus();
    void Unfocus();

    Label* TextLabel() const { return textLabel_.Get(); }
    Label* PlaceholderLabel() const { return placeholderLabel_.Get(); }

    UIEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Keyboard input while focused (the UI system calls these).
    void Type(std::string_view utf8);
    void Backspace();

protected:
    void OnPointerDown(UISystem& ui) override;

private:
    friend class UISystem;
    void Assign(std::string text, bool notify);
    void Refresh();
    // The UI system moved the focus.
    void SetFocusedLook(bool focused);

    std::string text_;
    std::string placeholder_;
    int characterLimit_ = 0;
    NodeRef<Label> textLabel_;
    NodeRef<Label> placeholderLabel_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;
};

}  // namespace quibb
