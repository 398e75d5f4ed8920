#pragma once
// Delays and per-frame tasks owned by a host. A task never runs once its host is gone or it was cancelled.
//
// Pass rules (one pass a frame, after the components' Update):
//  - A task scheduled outside a pass is first considered in the next pass, which is this frame's own pass when it
//    has not run yet. A task scheduled from inside a pass (from a task's callback) is first considered in the next
//    frame's pass.
//  - Cancelling, from anywhere, stops the task at once; the record is removed when the pass ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/Time.h"

namespace quibb {

// A cheap value naming one scheduled task of the current engine's scheduler. A default handle, or one whose task
// has ended, is inert: cancelling it does nothing and it reports not running.
class TaskHandle {
public:
    TaskHandle() = default;

    // True while the task may still run: not finished, not cancelled and its host alive.
    bool IsRunning() const;
    // Stops the task; it never runs after this.
    void Cancel() const;

    bool operator==(const TaskHandle&) const = default;

private:
    friend class Scheduler;
    explicit TaskHandle(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
};

class Scheduler {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;
    using Step = std::function<bool()>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the action in the first pass in which at least `seconds` of game time have gone by since this call.
    TaskHandle After(const Host& host, float seconds, Action action);
    // Runs the action at the end of the `frames`-th scheduler pass from now (this frame's pass counting as the first
    // when it has not run yet). 0 or fewer frames runs the action at once, inside this call.
    TaskHandle AfterFrames(const Host& host, int frames, Action action);
    // Evaluates the condition now and then once a frame (from the next frame on) while it is true; runs the action
    // in the frame after the first evaluation that gave false, so a condition already false runs it in the next
    // frame. A call between frames counts as made at the end of the frame before. An empty condition is false.
    TaskHandle WaitWhile(const Host& host, Condition condition, Action action);
    // Calls the step once in every pass until it returns false or the task is cancelled.
    TaskHandle EveryFrame(const Host& host, Step step);

    void Cancel(TaskHandle handle);
    // Cancels every task owned by the host.
    void CancelAll(const Host& host);
    bool IsRunning(TaskHandle handle) const;
    // Tasks that may still run.
    size_t TaskCount() const;

    // Runs the due delays and the per-frame tasks of this frame.
    void Tick(const Time& time);

private:
    enum class Kind : uint8_t { Seconds, Frames, While, EveryFrame };

    struct Task {
        uint64_t id = 0;
        const Host* host = nullptr;
        std::weak_ptr<void> life;
        Kind kind = Kind::Seconds;
        bool done = false;
        // While: the condition has given false; the action runs in the next pass.
        bool fireNext = false;
        int framesLeft = 0;
        // While: the frame whose pass must not evaluate again (the call evaluated in it), or -1.
        int64_t skipFrame = -1;
        double due = 0;
        Action action;
        // The condition of a While task, the step of an EveryFrame task.
        std::function<bool()> test;
    };

    TaskHandle Add(Task task);
    Task* Find(uint64_t id);
    const Task* Find(uint64_t id) const;
    static bool Live(const Task& t) { return !t.done && !t.life.expired(); }
    void RunTask(Task& task, const Time& time);
    void EndPass();

    // Ordered by id: new tasks only ever go to the end, and compaction keeps the order.
    std::vector<Task> tasks_;
    // Tasks scheduled during a pass; they join tasks_ when it ends.
    std::vector<Task> incoming_;
    bool inPass_ = false;
    int64_t lastPassFrame_ = -1;
};

}  // namespace quibb
