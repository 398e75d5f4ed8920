#pragma once
// The pooled records behind Tween and Sequence handles. Internal to the tween manager; game code uses the handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ease.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenValue.h"

namespace quibb {

class Host;
class Node;

// What a tween drives. Node properties are read and written directly (no callback per frame); Custom goes through
// the getter and setter of the generic form. The X and Y forms drive one axis and leave the others as they are.
enum class TweenProperty : uint8_t {
    Custom,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    WorldPosition,
    WorldPositionX,
    WorldPositionY,
    AnchoredPosition,
    AnchoredPositionX,
    AnchoredPositionY,
    LocalScale,
    LocalEulerAngles,
    SizeDelta,
    CanvasGroupAlpha,
};

// How the value moves between its start and its end.
enum class TweenShape : uint8_t {
    // Eased from start to end.
    Line,
    // Swings around the start and settles back on it: end holds the punch vector.
    Punch,
    // Jitters around the start and settles back on it: end holds the strength per axis.
    Shake,
};

struct TweenRecord {
    // 0 while the record is free; unique across managers otherwise.
    uint64_t serial = 0;
    const Host* host = nullptr;
    std::weak_ptr<void> life;
    Node* node = nullptr;

    TweenProperty property = TweenProperty::Custom;
    TweenShape shape = TweenShape::Line;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool sequenced = false;
    bool relative = false;
    // From() already fixed start and end.
    bool fromSet = false;
    // Inside a sequence: sits on its end (its completion has run).
    bool atEnd = false;
    // Inside a sequence: has been driven at least once.
    bool touched = false;

    int loops = 1;
    float duration = 0;
    float delay = 0;
    double elapsedDelay = 0;
    // Seconds into the whole tween (all loops), after the delay.
    double position = 0;

    TweenValue start, end, change;
    // Punch and shake.
    int vibrato = 10;
    // Punch: elasticity (0..1); shake: randomness in degrees.
    float shapeParam = 0;
    bool fadeOut = true;
    uint64_t seed = 0;

    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    std::function<void()> onStart, onUpdate, onComplete;
};

struct SequenceItem {
    float start = 0;
    // Length on the timeline (all loops of the tween); 0 for a callback.
    float length = 0;
    uint32_t tween = 0;
    // The tween's serial; 0 marks a callback.
    uint64_t serial = 0;
    std::function<void()> callback;
};

struct SequenceRecord {
    uint64_t serial = 0;
    const Host* host = nullptr;
    std::weak_ptr<void> life;

    // Ordered by start; items at the same time keep the order they were added in.
    std::vector<SequenceItem> items;
    float duration = 0;
    float lastInsert = 0;
    float delay = 0;
    double elapsedDelay = 0;
    // Seconds into the whole sequence (all loops), after the delay.
    double total = 0;
    int64_t cycle = 0;
    // Seconds into the current loop, counted in the loop's own direction.
    double cyclePos = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool started = false;
    bool paused = false;
    bool dead = false;
    // The next forward run also fires callbacks placed exactly where it begins.
    bool atCycleStart = true;

    std::function<void()> onComplete;
};

}  // namespace quibb
