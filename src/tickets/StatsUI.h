#pragma once
// The ticket statistics screen. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {

class StatsUI : public Behaviour {
public:
    void Show() {}
    void Hide(bool /*instant*/) {}
};

}  // namespace quibb
