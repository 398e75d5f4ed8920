#pragma once
// The backend for tests and automated runs: no window, no real time. It owns an engine and advances it by a fixed
// step of 1/60 s, and it scripts input the way a player would give it: presses, drags and releases at screen
// points or on a node found by name, key presses and typed text. Every scripted action runs the frames it spans
// (a tap is down in one frame and up in the next), so the game sees it exactly as it would see a real one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace quibb {

class Engine;
class Node;

class HeadlessBackend {
public:
    static constexpr float kStep = 1.0f / 60;

    // Creates the engine with a screen of the given size in pixels (std::logic_error when another engine is
    // current).
    explicit HeadlessBackend(int screenWidth = 1080, int screenHeight = 1920);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Engine& GetEngine() { return *engine_; }

    // One frame of kStep.
    void Step();
    // Runs n frames (fewer when the game asks to quit or a stop signal arrives, see StopSignal); returns the frames
    // run.
    int StepFrames(int frames);
    // Runs whole frames until at least the given seconds of game time have passed (fewer when the game asks to
    // quit); returns the frames run. A part of a frame counts as a whole one.
    int Advance(double seconds);
    // Runs frames until the condition holds (checked before each frame) or maxSeconds have passed; returns
    // whether it holds.
    bool AdvanceUntil(const std::function<bool()>& condition, double maxSeconds);

    // Pointer, in screen pixels with the origin at the bottom left. Each runs one frame.
    void Press(Vec2 screen);
    void MoveTo(Vec2 screen);
    void Release();  // where the pointer is
    void Release(Vec2 screen);
    // Focus loss while pressed: the touch ends as Canceled.
    void Cancel();
    // Down in one frame, up in the next.
    void Tap(Vec2 screen);
    // Press at from, moves over the given frames (at least one) to to, then release there.
    void Drag(Vec2 from, Vec2 to, int frames = 10);
    // The pointer moves to the point and the mouse wheel turns by the notches there (y positive away from the
    // user), in one frame.
    void Wheel(Vec2 screen, Vec2 notches);
    // Taps the centre of the on-screen rect of the node with the name (see FindNode). Throws std::runtime_error
    // when no live node has the name.
    void TapNode(std::string_view name);
    // The first live node with the name, searched depth first in the active scene, then under the persistent
    // root; nullptr when none.
    Node* FindNode(std::string_view name);
    // Centre of the node's on-screen rect, in screen pixels.
    Vec2 ScreenCenterOf(const Node& node);
    Vec2 PointerPosition() const { return pointer_; }

    // Key down in one frame, up in the next.
    void PressKey(Key key);
    // Typed text arrives in one frame.
    void TypeText(std::string utf8);

    // The normal end of a run: focus loss, then quit, delivered once.
    void Shutdown();

private:
    std::unique_ptr<Engine> engine_;
    Vec2 pointer_{};
};

}  // namespace quibb
