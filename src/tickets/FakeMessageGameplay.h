#pragma once
// The fake-win banner shown while scratching. Placeholder until built.
#include "core/GameStatic.h"
#include "platform/engine/Node.h"

namespace quibb {
class Ticket;

class FakeMessageGameplay : public Behaviour {
public:
    static inline GameStatic<float> PROBABILITY{0, "FakeMessageGameplay::PROBABILITY"};
    void Request(Ticket* /*ticket*/) {}
};

}  // namespace quibb
