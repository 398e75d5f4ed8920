#pragma once
// Tells the player the disk is full and offers to retry saving. Placeholder until dialogs are built.
#include <functional>
#include "platform/engine/Node.h"

namespace quibb {

class StorageFullDialog : public Behaviour {
public:
    bool IsVisible() const { return false; }
    void Show() {}
    void Hide(float /*time*/) {}
    void SetYesClick(std::function<void()> action) { onYes = std::move(action); }
    std::function<void()> onYes;
};

}  // namespace quibb
