#pragma once
// Delayed actions on a host object: after seconds of game time, after a number of frames (0 runs at once), or once
// a condition turns false. Each returns the task's handle; the task dies with its host and never runs after it.
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Delay {
public:
    static TaskHandle Execute(const Host& host, std::function<void()> action, float seconds) {
        if (!action) return {};
        return Engine::Get().GetScheduler().After(host, seconds, std::move(action));
    }
    static TaskHandle Execute(const Host& host, std::function<void()> action, int frames) {
        if (!action) return {};
        return Engine::Get().GetScheduler().AfterFrames(host, frames, std::move(action));
    }
    // The condition is evaluated at once and then once a frame while true; the action runs on the frame after the
    // first evaluation that gave false.
    static TaskHandle Execute(const Host& host, std::function<void()> action, std::function<bool()> condition) {
        if (!action) return {};
        return Engine::Get().GetScheduler().WaitWhile(host, std::move(condition), std::move(action));
    }
};

}  // namespace quibb
