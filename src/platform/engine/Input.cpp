#include "platform/engine/Input.h"

#include <cmath>

namespace quibb {

namespace {
constexpr size_t Index(Key k) {
    return static_cast<size_t>(k);
}
constexpr bool Valid(Key k) {
    return Index(k) < Index(Key::Count);
}
}  // namespace

int Input::TouchCount() const {
    return hasTouch_ ? 1 : 0;
}

const Touch& Input::GetTouch(int /*i*/) const {
    return touch_;
}

Vec2 Input::PointerPosition() const {
    return pointer_;
}

bool Input::GetKeyDown(Key k) const {
    return Valid(k) && down_[Index(k)];
}
bool Input::GetKey(Key k) const {
    return Valid(k) && held_[Index(k)];
}
bool Input::GetKeyUp(Key k) const {
    return Valid(k) && up_[Index(k)];
}

const std::string& Input::TypedText() const {
    return typed_;
}

void Input::QueuePointerDown(Vec2 screen) {
    queue_.push_back({Event::Down, screen, Key::Unknown, {}});
}
void Input::QueuePointerMove(Vec2 screen) {
    queue_.push_back({Event::Move, screen, Key::Unknown, {}});
}
void Input::QueuePointerUp(Vec2 screen) {
    queue_.push_back({Event::Up, screen, Key::Unknown, {}});
}
void Input::QueuePointerCancel() {
    queue_.push_back({Event::Cancel, {}, Key::Unknown, {}});
}
void Input::QueueKeyDown(Key k) {
    if (Valid(k)) queue_.push_back({Event::KeyDown, {}, k, {}});
}
void Input::QueueKeyUp(Key k) {
    if (Valid(k)) queue_.push_back({Event::KeyUp, {}, k, {}});
}
void Input::QueueText(std::string utf8) {
    if (!utf8.empty()) queue_.push_back({Event::Text, {}, Key::Unknown, std::move(utf8)});
}

void Input::QueueScroll(Vec2 notches) {
    if (std::isfinite(notches.x) && std::isfinite(notches.y) && notches != Vec2{})
        queue_.push_back({Event::Scroll, notches, Key::Unknown, {}});
}

size_t Input::PendingEvents() const {
    return queue_.size();
}

void Input::BeginFrame(const Time& /*time*/) {
    down_.fill(false);
    up_.fill(false);
    typed_.clear();
    scroll_ = {};

    // A touch is reported for one frame after it ends, then disappears.
    if (hasTouch_ && (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)) hasTouch_ = false;
    const Vec2 frameStart = touch_.position;
    if (hasTouch_) {
        touch_.phase = TouchPhase::Stationary;
        touch_.deltaPosition = {};
    }

    // Events are applied in the order they came. The first one that would overwrite a phase already decided this
    // frame (a release right after its press, a second press after a release, a key's up after its down) stops the
    // pass; it and everything after it wait for the next frame, so no phase is lost and the order is kept.
    bool touchDecided = false;  // Began, Ended or Canceled this frame
    while (!queue_.empty()) {
        Event& e = queue_.front();
        bool applied = true;
        switch (e.kind) {
            case Event::Down:
                if (touchDecided) {
                    applied = false;
                } else if (hasTouch_) {
                    // A second press without a release: the touch simply continues from there.
                    touch_.position = e.pos;
                    pointer_ = e.pos;
                } else {
                    hasTouch_ = true;
                    pointerDown_ = true;
                    touch_ = Touch{};
                    touch_.position = e.pos;
                    touch_.phase = TouchPhase::Began;
                    pointer_ = e.pos;
                    touchDecided = true;
                }
                break;
            case Event::Move:
                if (touchDecided) {
                    applied = false;
                } else {
                    if (hasTouch_) touch_.position = e.pos;
                    pointer_ = e.pos;
                }
                break;
            case Event::Up:
            case Event::Cancel:
                if (touchDecided) {
                    applied = false;
                } else if (!hasTouch_) {
                    if (e.kind == Event::Up) pointer_ = e.pos;  // a release with nothing held
                } else if (touch_.position != frameStart) {
                    applied = false;  // this frame shows the move; the end comes next frame
                } else {
                    if (e.kind == Event::Up) {
                        touch_.position = e.pos;
                        pointer_ = e.pos;
                        touch_.phase = TouchPhase::Ended;
                    } else {
                        touch_.phase = TouchPhase::Canceled;
                    }
                    pointerDown_ = false;
                    touchDecided = true;
                }
                break;
            case Event::KeyDown: {
                const size_t k = Index(e.key);
                if (down_[k] || up_[k])
                    applied = false;
                else if (!held_[k])  // auto-repeat of a held key adds nothing
                    held_[k] = down_[k] = true;
                break;
            }
            case Event::KeyUp: {
                const size_t k = Index(e.key);
                if (down_[k] || up_[k]) {
                    applied = false;
                } else if (held_[k]) {
                    held_[k] = false;
                    up_[k] = true;
                }
                break;
            }
            case Event::Text:
                typed_ += e.text;
                break;
            case Event::Scroll:
                scroll_ = scroll_ + e.pos;
                break;
        }
        if (!applied) break;
        queue_.pop_front();
    }

    if (hasTouch_) {
        if (touch_.phase == TouchPhase::Stationary && touch_.position != frameStart) touch_.phase = TouchPhase::Moved;
        if (touch_.phase != TouchPhase::Began) touch_.deltaPosition = touch_.position - frameStart;
    }
}

}  // namespace quibb
