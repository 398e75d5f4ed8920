#pragma once
// The consent/login dialog. Placeholder until dialogs are built.
#include "platform/engine/Node.h"

namespace quibb {

class LoginDialog : public Behaviour {
public:
    void Show() {}
    void Hide() {}
    bool IsShown() const { return false; }
};

}  // namespace quibb
