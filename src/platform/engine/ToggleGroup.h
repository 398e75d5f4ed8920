#pragma once
// Keeps at most one of its toggles on (radio buttons). Without AllowSwitchOff, the one that is on stays on until
// another is turned on.
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/NodeRef.h"

namespace quibb {

class Toggle;

class ToggleGroup : public Node {
public:
    explicit ToggleGroup(std::string name = "ToggleGroup");

    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, also the last one (reporting each change).
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // t was turned on: the others go off.
    void NotifyToggleOn(Toggle& t, bool notify);
    bool AnyOtherOn(const Toggle& t) const;

    bool allowSwitchOff_ = false;
    std::vector<NodeRef<Toggle>> toggles_;
};

}  // namespace quibb
