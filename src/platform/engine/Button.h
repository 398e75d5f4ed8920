#pragma once
// A button: clicks when the pointer is pressed and released over it (a drag in between cancels the click), while
// it is interactable. While pressed it is drawn at PressedScale (0.95), easing there and back over 0.08 s.
// Click() runs the listeners directly, as game code raises a button's click, whatever the interactable flag.
#include <string>

#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace quibb {

class Button : public Selectable {
public:
    static constexpr float DefaultPressedScale = 0.95f;
    static constexpr float PressDuration = 0.08f;

    explicit Button(std::string name = "Button");

    // Add, replace all (ReplaceListeners) or clear (RemoveAllListeners) the click listeners.
    UIEvent<>& OnClick() { return onClick_; }
    void Click() { onClick_.Invoke(); }

    void SetPressedScale(float s) { pressedScale_ = s; }

protected:
    void OnPointerClick(const PointerEventData& data) override;
    float PressedScale() const override { return pressedScale_; }

private:
    UIEvent<> onClick_;
    float pressedScale_ = DefaultPressedScale;
};

}  // namespace quibb
