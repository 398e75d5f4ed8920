/*
 * Holds one on/off state and keeps its checkmark and its group in step with it. Clicks and the
 * public setters go through Set, which asks the group before switching off and tells it after
 * switching on.
 */
#include "platform/engine/Toggle.h"

#include "platform/engine/ToggleGroup.h"

namespace quibb {

Toggle::Toggle(std::string name) : Selectable(std::move(name)) {}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    // Leaves the old group before joining the new one, so the toggle is never registered in both.
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    group_ = group;
    if (!group) return;
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
}

void Toggle::SetCheckmark(Graphic* g) {
    checkmark_ = g;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* g = checkmark_.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that does not allow switching off stays on.
    if (!on && g && !g->AllowSwitchOff() && !g->AnyOtherOn(*this)) return;
    // The state changes before any listener runs. The group's other toggles report false first,
    // then this one reports true.
    isOn_ = on;
    ShowCheckmark();
    if (on && g) g->NotifyToggleOn(*this, notify);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace quibb
