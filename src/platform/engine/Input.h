#pragma once
// The input snapshot of the current frame: touch 0 (the left mouse button on the desktop) with its phase and
// screen position, and the keys pressed this frame and held. Backends queue raw events; BeginFrame turns the
// events queued since the last frame into the snapshot without losing a phase: a press and a release queued in the
// same frame give Began in one frame and Ended in the next. A touch shows Ended or Canceled for one frame and is
// gone the frame after.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace quibb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    // Screen pixels, origin at the bottom left (y grows upwards), as the game's rays expect.
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : uint8_t {
    Unknown,
    Escape,  // the back key
    Enter,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    A,
    D,
    S,
    Count
};

class Input {
public:
    // This frame's snapshot.
    int TouchCount() const;
    // The touch at index i (only index 0 exists); the caller checks TouchCount first.
    const Touch& GetTouch(int i) const;
    // The pointer's position in screen pixels (bottom-left origin), also between touches.
    Vec2 PointerPosition() const;
    bool GetKeyDown(Key k) const;
    bool GetKey(Key k) const;
    bool GetKeyUp(Key k) const;
    // Text typed this frame (UTF-8), for focused text inputs.
    const std::string& TypedText() const;
    // The mouse wheel's turn this frame, in notches (fractions from smooth wheels): y positive away from the user,
    // x positive to the right. The UI sends it to the scroll view under the pointer.
    Vec2 ScrollDelta() const { return scroll_; }

    // Backend side: raw events, in screen pixels with a bottom-left origin.
    void QueuePointerDown(Vec2 screen);
    void QueuePointerMove(Vec2 screen);
    void QueuePointerUp(Vec2 screen);
    // The touch ended without a release (focus loss): phase Canceled.
    void QueuePointerCancel();
    void QueueKeyDown(Key k);
    void QueueKeyUp(Key k);
    void QueueText(std::string utf8);
    // A turn of the mouse wheel, in notches; the turns queued before a frame add up in it.
    void QueueScroll(Vec2 notches);
    // Events queued and not yet taken into a snapshot (a burst can spread over a few frames).
    size_t PendingEvents() const;

    // Turns the events queued since the last frame into this frame's snapshot.
    void BeginFrame(const Time& time);

private:
    struct Event {
        enum Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, Scroll } kind;
        Vec2 pos{};
        Key key = Key::Unknown;
        std::string text;
    };
    std::deque<Event> queue_;
    Touch touch_{};
    bool hasTouch_ = false;
    bool pointerDown_ = false;
    Vec2 pointer_{};
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> up_{};
    std::string typed_;
    Vec2 scroll_{};
};

}  // namespace quibb
