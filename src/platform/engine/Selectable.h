#pragma once
// The base of the controls that react to presses (buttons, toggles, text inputs): the interactable flag, the
// target graphic, and the pressed state. A control is interactable when its own flag is set, it is active and no
// canvas group above it forbids interaction; one that is not is drawn at half alpha (DisabledAlpha) and ignores
// clicks, but its graphics still take UI rays, so a tap on it never reaches what lies behind.
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeRef.h"
#include "platform/engine/PointerClickHandler.h"

namespace quibb {

class UISystem;

class Selectable : public Node {
public:
    explicit Selectable(std::string name);

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { Assign(interactable_, on); }
    bool IsInteractable() const;

    // The graphic that shows the control (an image's alpha threshold, for one, is set on it).
    Graphic* TargetGraphic() const { return target_.Get(); }
    void SetTargetGraphic(Graphic* g) { target_ = g; }

    // The pointer went down on this control and has neither left by a drag nor been released.
    bool IsPressed() const { return pressed_; }

    float DisabledAlpha() const { return disabledAlpha_; }
    void SetDisabledAlpha(float a) { Assign(disabledAlpha_, a); }
    // Scale the control is drawn at on top of its own (a pressed button shrinks a little).
    float VisualScale() const { return visualScale_; }

protected:
    friend class UISystem;
    // The UI system's pointer events.
    virtual void OnPointerDown(UISystem&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Scale while pressed; 1 for controls that do not shrink.
    virtual float PressedScale() const { return 1; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    float disabledAlpha_ = 0.5f;
    float visualScale_ = 1;
    NodeRef<Graphic> target_;
};

}  // namespace quibb
