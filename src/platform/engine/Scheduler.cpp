#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace quibb {

namespace {

// Ids are unique across every scheduler of the process, so a handle kept from an engine that is gone can never
// name a task of the next one.
uint64_t nextTaskId = 1;

// Frame deltas are floats summed into a double clock; this absorbs their rounding so that, say, fifty steps of
// 0.02 s count as one second.
constexpr double kTimeSlack = 1e-5;

Time Clock() {
    if (Engine* engine = Engine::TryGet()) return engine->GetTime();
    return Time{};
}

Scheduler* CurrentScheduler() {
    Engine* engine = Engine::TryGet();
    return engine ? &engine->GetScheduler() : nullptr;
}

}  // namespace

bool TaskHandle::IsRunning() const {
    Scheduler* s = CurrentScheduler();
    return s && s->IsRunning(*this);
}

void TaskHandle::Cancel() const {
    if (Scheduler* s = CurrentScheduler()) s->Cancel(*this);
}

TaskHandle Scheduler::After(const Host& host, float seconds, Action action) {
    Task t;
    t.kind = Kind::Seconds;
    t.host = &host;
    t.life = host.Life();
    if (!(seconds > 0)) seconds = 0;  // also catches NaN
    t.due = Clock().time + seconds;
    t.action = std::move(action);
    return Add(std::move(t));
}

TaskHandle Scheduler::AfterFrames(const Host& host, int frames, Action action) {
    if (frames <= 0) {
        if (host.IsAlive() && action) action();
        return {};
    }
    Task t;
    t.kind = Kind::Frames;
    t.host = &host;
    t.life = host.Life();
    t.framesLeft = frames;
    t.action = std::move(action);
    return Add(std::move(t));
}

TaskHandle Scheduler::WaitWhile(const Host& host, Condition condition, Action action) {
    if (!host.IsAlive()) return {};
    Task t;
    t.kind = Kind::While;
    t.host = &host;
    t.life = host.Life();
    // Called in a frame before that frame's pass: the call's evaluation stands for this frame, so the pass skips
    // the task. Between frames (or after this frame's pass) the next pass is already another frame.
    Engine* engine = Engine::TryGet();
    const int64_t frame = Clock().frameCount;
    t.skipFrame = engine && engine->InFrame() && lastPassFrame_ != frame ? frame : -1;
    t.fireNext = !condition || !condition();
    t.test = std::move(condition);
    t.action = std::move(action);
    return Add(std::move(t));
}

TaskHandle Scheduler::EveryFrame(const Host& host, Step step) {
    if (!step) return {};
    Task t;
    t.kind = Kind::EveryFrame;
    t.host = &host;
    t.life = host.Life();
    t.test = std::move(step);
    return Add(std::move(t));
}

TaskHandle Scheduler::Add(Task task) {
    // A host that is already gone (or died inside a condition evaluated above) gets nothing scheduled.
    if (task.life.expired()) return {};
    task.id = nextTaskId++;
    TaskHandle handle(task.id);
    (inPass_ ? incoming_ : tasks_).push_back(std::move(task));
    return handle;
}

Scheduler::Task* Scheduler::Find(uint64_t id) {
    return const_cast<Task*>(static_cast<const Scheduler*>(this)->Find(id));
}

const Scheduler::Task* Scheduler::Find(uint64_t id) const {
    if (id == 0) return nullptr;
    for (const std::vector<Task>* list : {&tasks_, &incoming_}) {
        auto it = std::lower_bound(list->begin(), list->end(), id, [](const Task& t, uint64_t v) { return t.id < v; });
        if (it != list->end() && it->id == id) return &*it;
    }
    return nullptr;
}

void Scheduler::Cancel(TaskHandle handle) {
    if (Task* t = Find(handle.id_)) t->done = true;
}

void Scheduler::CancelAll(const Host& host) {
    for (std::vector<Task>* list : {&tasks_, &incoming_})
        for (Task& t : *list)
            if (t.host == &host) t.done = true;
}

bool Scheduler::IsRunning(TaskHandle handle) const {
    const Task* t = Find(handle.id_);
    return t && Live(*t);
}

size_t Scheduler::TaskCount() const {
    size_t n = 0;
    for (const std::vector<Task>* list : {&tasks_, &incoming_})
        for (const Task& t : *list) n += Live(t) ? 1 : 0;
    return n;
}

void Scheduler::Tick(const Time& time) {
    if (inPass_) return;  // a callback stepping the engine again gets no nested pass
    inPass_ = true;
    lastPassFrame_ = time.frameCount;
    struct PassEnd {
        Scheduler* s;
        ~PassEnd() { s->EndPass(); }
    } passEnd{this};
    // tasks_ does not change size during the pass (new tasks wait in incoming_), so the reference stays valid
    // across the callbacks.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) RunTask(tasks_[i], time);
}

void Scheduler::RunTask(Task& t, const Time& time) {
    if (t.done) return;
    if (t.life.expired()) {
        t.done = true;
        return;
    }
    switch (t.kind) {
        case Kind::Seconds:
            if (time.time + kTimeSlack < t.due) return;
            t.done = true;
            if (t.action) t.action();
            return;
        case Kind::Frames:
            if (--t.framesLeft > 0) return;
            t.done = true;
            if (t.action) t.action();
            return;
        case Kind::While:
            if (t.skipFrame == time.frameCount) return;
            if (t.fireNext) {
                t.done = true;
                if (t.action) t.action();
                return;
            }
            if (!t.test()) t.fireNext = true;
            return;
        case Kind::EveryFrame:
            if (!t.test()) t.done = true;
            return;
    }
}

void Scheduler::EndPass() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const Task& t) { return !Live(t); }), tasks_.end());
    for (Task& t : incoming_)
        if (Live(t)) tasks_.push_back(std::move(t));
    incoming_.clear();
    inPass_ = false;
}

}  // namespace quibb
