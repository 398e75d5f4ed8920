/*
 * Tracks member toggles by NodeRef and switches the others off when one goes on. Toggle calls
 * Register, Unregister, AnyOtherOn and NotifyToggleOn; the group in turn writes the toggles' state
 * directly.
 */
#include "platform/engine/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/Toggle.h"

namespace quibb {

ToggleGroup::ToggleGroup(std::string name) : Node(std::move(name)) {}

void ToggleGroup::Register(Toggle& t) {
    for (auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also drops references whose toggle is gone, so dead entries do not pile up.
    std::erase_if(toggles_, [&](const NodeRef<Toggle>& r) { return !r.Get() || r.Get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const NodeRef<Toggle>& r) { return r && r->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [&](const NodeRef<Toggle>& r) { return r && r.Get() != &t && r->IsOn(); });
}

// Returns raw pointers in registration order, which are valid only while those toggles live.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (auto& r : toggles_)
        if (r && r->IsOn()) on.push_back(r.Get());
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify) {
    // A copy: a listener may change the group.
    std::vector<NodeRef<Toggle>> others = toggles_;
    for (auto& r : others) {
        Toggle* o = r.Get();
        // Checked at each step, because an earlier listener may have destroyed this toggle or
        // switched it off.
        if (!o || o == &t || !o->IsOn()) continue;
        o->isOn_ = false;
        o->ShowCheckmark();
        if (notify) o->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff() {
    std::vector<NodeRef<Toggle>> all = toggles_;
    for (auto& r : all) {
        Toggle* o = r.Get();
        if (!o || !o->IsOn()) continue;
        // Written directly because Set would refuse to switch off the last toggle when
        // AllowSwitchOff is false.
        o->isOn_ = false;
        o->ShowCheckmark();
        o->onValueChanged_.Invoke(false);
    }
}

}  // namespace quibb
