#pragma once
// An on/off switch: a click flips it; OnValueChanged reports every change with the new value. In a group, turning
// one on turns the others off, and (unless the group allows it) the last one on cannot be switched off. The
// checkmark graphic is shown only while the toggle is on.
#include <string>

#include "platform/engine/NodeRef.h"
#include "platform/engine/Selectable.h"
#include "platform/engine/UIEvent.h"

namespace quibb {

class ToggleGroup;

class Toggle : public Selectable {
public:
    explicit Toggle(std::string name = "Toggle");
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    UIEvent<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Joins the group (nullptr leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    Graphic* Checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* g);

protected:
    void OnPointerClick(const PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    UIEvent<bool> onValueChanged_;
    NodeRef<ToggleGroup> group_;
    NodeRef<Graphic> checkmark_;
};

}  // namespace quibb
