/*
 * Drives an engine frame by frame and feeds it scripted input. An action queues its events on the
 * engine's input and then calls Step, which lets the engine take them in; Tap and Drag are chains
 * of such single-frame actions. The last point given is kept in pointer_ for a Release without
 * one. StepFrames and AdvanceUntil stop on a quit request or stop signal, while scripted actions
 * run their frames regardless.
 */
#include "platform/headless/HeadlessBackend.h"

#include <cmath>
#include <stdexcept>

#include "platform/base/StopSignal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"

namespace quibb {

HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight) : engine_(std::make_unique<Engine>()) {
    engine_->GetScreen().SetSize(screenWidth, screenHeight);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::Step() {
    engine_->Step(kStep);
}

int HeadlessBackend::StepFrames(int frames) {
    int run = 0;
    while (run < frames && !engine_->QuitRequested() && !StopSignal::Requested()) {
        Step();
        ++run;
    }
    return run;
}

int HeadlessBackend::Advance(double seconds) {
    // The negated test also turns away NaN.
    if (!(seconds > 0)) return 0;
    // The tolerance keeps 2 s from turning into 121 frames through rounding.
    const double frames = std::ceil(seconds / static_cast<double>(kStep) - 1e-6);
    // Capped before the cast, because converting a double beyond the range of int is undefined.
    return StepFrames(frames > 1e9 ? 1000000000 : static_cast<int>(frames));
}

bool HeadlessBackend::AdvanceUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = engine_->GetTime().time + maxSeconds;
    // The condition is tested before the time limit, so it still counts when the last permitted
    // frame makes it true.
    while (!condition()) {
        if (engine_->GetTime().time >= end - 1e-9 || engine_->QuitRequested() || StopSignal::Requested()) return false;
        Step();
    }
    return true;
}

void HeadlessBackend::Press(Vec2 screen) {
    pointer_ = screen;
    engine_->GetInput().QueuePointerDown(screen);
    Step();
}

void HeadlessBackend::MoveTo(Vec2 screen) {
    pointer_ = screen;
    engine_->GetInput().QueuePointerMove(screen);
    Step();
}

void HeadlessBackend::Release() {
    Release(pointer_);
}

void HeadlessBackend::Release(Vec2 screen) {
    pointer_ = screen;
    engine_->GetInput().QueuePointerUp(screen);
    Step();
}

void HeadlessBackend::Cancel() {
    engine_->GetInput().QueuePointerCancel();
    Step();
}

void HeadlessBackend::Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
}

void HeadlessBackend::Drag(Vec2 from, Vec2 to, int frames) {
    if (frames < 1) frames = 1;
    Press(from);
    for (int i = 1; i <= frames; ++i) {
        // Starts at 1 / frames and ends at exactly 1: four frames from x = 0 to 100 visit 25, 50,
        // 75 and 100. Press and release add two more frames.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo(from + (to - from) * t);
    }
    Release(to);
}

void HeadlessBackend::Wheel(Vec2 screen, Vec2 notches) {
    pointer_ = screen;
    // The wheel is applied at the pointer's position, so the move has to be in the same frame.
    engine_->GetInput().QueuePointerMove(screen);
    engine_->GetInput().QueueScroll(notches);
    Step();
}

Node* HeadlessBackend::FindNode(std::string_view name) {
    if (Node* n = engine_->SceneRoot().FindDeep(name)) return n;
    return engine_->PersistentRoot().FindDeep(name);
}

Vec2 HeadlessBackend::ScreenCenterOf(const Node& node) {
    return engine_->UI().ScreenRectOf(node).Center();
}

void HeadlessBackend::TapNode(std::string_view name) {
    Node* n = FindNode(name);
    if (!n) throw std::runtime_error("TapNode: no node named \"" + std::string(name) + "\"");
    // The tap goes to whatever is topmost at that point, so a graphic covering the node takes it
    // instead.
    Tap(ScreenCenterOf(*n));
}

void HeadlessBackend::PressKey(Key key) {
    engine_->GetInput().QueueKeyDown(key);
    Step();
    engine_->GetInput().QueueKeyUp(key);
    Step();
}

void HeadlessBackend::TypeText(std::string utf8) {
    engine_->GetInput().QueueText(std::move(utf8));
    Step();
}

void HeadlessBackend::Shutdown() {
    engine_->Shutdown();
}

}  // namespace quibb
