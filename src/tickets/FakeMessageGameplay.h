#pragma once
// The fake-win banner shown while scratching. Placeholder until built.
#include "platform/engine/Node.h"

namespace quibb {
class Ticket;

class FakeMessageGameplay : public Behaviour {
public:
    static inline float PROBABILITY = 0;
    void Request(Ticket* /*ticket*/) {}
};

}  // namespace quibb
