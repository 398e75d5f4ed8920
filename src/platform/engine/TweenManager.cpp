/*
 * Creates, advances and ends tweens and sequences kept in reusable record slots. Creating one
 * takes a slot, stamps it with a fresh serial and returns an index-and-serial handle that Resolve
 * or ResolveSequence checks later. Tick drives standalone tweens first and then sequences, which
 * place their nested tweens by timeline position. Both routes turn a position into a value with
 * ValueAt and store it with Write. A kill only marks the record; Reap frees the slot once no Busy
 * scope is open, so code that is still running user callbacks can go on using its record
 * references.
 */
#include "platform/engine/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Host.h"
#include "platform/engine/Node.h"

namespace quibb {

namespace {

// Frame deltas are floats summed in doubles; this absorbs their rounding so that, say, twenty-five steps of 0.02 s
// finish a half-second tween instead of leaving it a hair short for one more frame.
constexpr double kTimeSlack = 1e-5;

// Serials are unique across every manager of the process, so a handle kept from an engine that is gone can never
// name a record of the next one.
uint64_t nextSerial = 1;

// Scrambles the bits so that neighbouring inputs, such as consecutive shake counters or draw
// numbers, give unrelated-looking results. The same input gives the same output, and unsigned
// overflow simply wraps.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A repeatable value in [0, 1) for draw i of a shake.
float Unit(uint64_t seed, uint64_t i) {
    // The shift leaves 24 bits, which a float holds exactly, and the divisor is 2^24, so the
    // largest result stays just below 1.
    return static_cast<float>(Mix(seed ^ Mix(i)) >> 40) / 16777216.0f;
}

// Brings an angle into [-180, 180], so a turn takes the short way: 350 becomes -10 and -190
// becomes 170. Exactly 180 or -180 keeps its sign.
float WrapAngle(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Zero, negative, NaN and infinite lengths all become 0, which the rest of the code treats as a
// tween that ends on its first update.
float SafeDuration(float d) {
    return d > 0 && std::isfinite(d) ? d : 0;
}

// Adds a separate array and leaves the existing ones where they are. Growth therefore never moves
// a record, and references held across a callback that creates more tweens stay valid; a single
// resizable vector of records would break that.
template <class Record>
void AddChunk(std::vector<std::unique_ptr<Record[]>>& chunks, std::vector<Record*>& slots, std::vector<uint32_t>& free,
              size_t count) {
    if (count == 0) return;
    chunks.push_back(std::make_unique<Record[]>(count));
    Record* base = chunks.back().get();
    const size_t first = slots.size();
    for (size_t i = 0; i < count; ++i) slots.push_back(base + i);
    // Pushed highest first so the lowest index is handed out first.
    for (size_t i = count; i-- > 0;) free.push_back(static_cast<uint32_t>(first + i));
}

}  // namespace

// Held by every operation that may run callbacks; dead records are released when the outermost one ends.
struct TweenManager::Busy {
    TweenManager& m;
    // Scopes nest by counting: a kill made from a callback inside Tick sees the count return to 1,
    // not 0, and leaves the release to Tick's own scope.
    explicit Busy(TweenManager& manager) : m(manager) { ++m.busy_; }
    ~Busy() {
        if (--m.busy_ == 0) m.Reap();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

TweenManager::TweenManager() : TweenManager(kDefaultTweenCapacity, kDefaultSequenceCapacity) {}

TweenManager::TweenManager(int tweens, int sequences) {
    SetCapacity(tweens, sequences);
}

TweenManager::~TweenManager() = default;

// Capacity only grows; a number at or below the present one, negative included, changes nothing.
void TweenManager::SetCapacity(int tweens, int sequences) {
    if (tweens > TweenCapacity())
        AddChunk(tweenChunks_, tweenSlots_, freeTweens_, static_cast<size_t>(tweens - TweenCapacity()));
    if (sequences > SequenceCapacity())
        AddChunk(sequenceChunks_, sequenceSlots_, freeSequences_, static_cast<size_t>(sequences - SequenceCapacity()));
}

uint32_t TweenManager::AllocTween() {
    // Dead slots are reclaimed before growing, but only outside a Busy scope, since inside one an
    // outer call may still be using a dead record. In that case the pool grows instead.
    if (freeTweens_.empty() && busy_ == 0) Reap();
    if (freeTweens_.empty()) {
        const size_t old = tweenSlots_.size();
        // Doubles the pool, or makes the first slot when the capacity was 0.
        AddChunk(tweenChunks_, tweenSlots_, freeTweens_, std::max<size_t>(old, 1));
        Log::Warning("Tweens: more than " + std::to_string(old) + " tweens at once; capacity raised to " +
                     std::to_string(tweenSlots_.size()) + " (set a larger capacity at start-up)");
    }
    const uint32_t i = freeTweens_.back();
    freeTweens_.pop_back();
    return i;
}

uint32_t TweenManager::AllocSequence() {
    if (freeSequences_.empty() && busy_ == 0) Reap();
    if (freeSequences_.empty()) {
        const size_t old = sequenceSlots_.size();
        AddChunk(sequenceChunks_, sequenceSlots_, freeSequences_, std::max<size_t>(old, 1));
        Log::Warning("Tweens: more than " + std::to_string(old) + " sequences at once; capacity raised to " +
                     std::to_string(sequenceSlots_.size()) + " (set a larger capacity at start-up)");
    }
    const uint32_t i = freeSequences_.back();
    freeSequences_.pop_back();
    return i;
}

// Turns a handle into its record, or null if the slot was freed, reused or killed. A reused slot
// carries a newer serial, so an old handle cannot reach the tween that now lives there.
TweenRecord* TweenManager::Resolve(uint32_t index, uint64_t serial) {
    // Serial 0 marks a free slot, and nextSerial starts at 1, so 0 never matches a live record.
    if (serial == 0 || index >= tweenSlots_.size()) return nullptr;
    TweenRecord& r = TweenAt(index);
    return r.serial == serial && !r.dead ? &r : nullptr;
}

SequenceRecord* TweenManager::ResolveSequence(uint32_t index, uint64_t serial) {
    if (serial == 0 || index >= sequenceSlots_.size()) return nullptr;
    SequenceRecord& s = SequenceAt(index);
    return s.serial == serial && !s.dead ? &s : nullptr;
}

// ---- Creation

namespace {

// Resets the whole record first, so callbacks, flags and delays of the slot's last user, including
// its dead mark, do not leak into the new tween.
void InitTween(TweenRecord& r, Host& target, Node* node, TweenProperty property, TweenValue end, float duration) {
    r = TweenRecord{};
    r.serial = nextSerial++;
    r.host = &target;
    // Later code tests this life token before touching the host or node. For node tweens the host
    // is the node itself, so one token covers both pointers.
    r.life = target.Life();
    r.node = node;
    r.property = property;
    r.end = end;
    r.duration = SafeDuration(duration);
}

}  // namespace

// Animates through the caller's getter and setter instead of a node property. The target only
// supplies the lifetime, and the identity that KillTweensOf matches.
Tween TweenManager::CreateCustom(Host& target, std::function<TweenValue()> get,
                                 std::function<void(const TweenValue&)> set, TweenValue end, float duration) {
    if (!target.IsAlive()) return {};
    const uint32_t i = AllocTween();
    TweenRecord& r = TweenAt(i);
    InitTween(r, target, nullptr, TweenProperty::Custom, end, duration);
    r.get = std::move(get);
    r.set = std::move(set);
    activeTweens_.push_back({i, r.serial});
    return {i, r.serial};
}

Tween TweenManager::Animate(Node& node, TweenProperty property, TweenValue end, float duration) {
    // Custom is refused because this path sets no getter or setter; CreateCustom is the way in for
    // that.
    if (!node.IsAlive() || property == TweenProperty::Custom) return {};
    // The group must exist before the tween runs: Write skips a node without one, so the fade
    // would have no effect.
    if (property == TweenProperty::CanvasGroupAlpha && !node.GetCanvasGroup()) node.AddCanvasGroup();
    const uint32_t i = AllocTween();
    TweenRecord& r = TweenAt(i);
    InitTween(r, node, &node, property, end, duration);
    // Joins the list that Tick walks. Nothing is read from the node yet; the start value is taken
    // in Startup, after any delay.
    activeTweens_.push_back({i, r.serial});
    return {i, r.serial};
}

Tween TweenManager::Rotate(Node& node, Vec3 euler, float duration, RotateMode mode) {
    Tween t = Animate(node, TweenProperty::LocalEulerAngles, TweenValue::Of(euler), duration);
    // Looks the record up again through the handle because Animate may have refused the node; in
    // that case the handle goes back to the caller unchanged.
    if (TweenRecord* r = Resolve(t.index_, t.serial_)) r->rotateMode = mode;
    return t;
}

// For a punch, the record's end value holds the strength of the push, not a destination;
// ShapeOffset scales it and the motion returns to the start value.
Tween TweenManager::Punch(Node& node, TweenProperty property, Vec3 punch, float duration, int vibrato,
                          float elasticity) {
    Tween t = Animate(node, property, TweenValue::Of(punch), duration);
    if (TweenRecord* r = Resolve(t.index_, t.serial_)) {
        r->shape = TweenShape::Punch;
        r->vibrato = vibrato;
        r->shapeParam = Mathf::Clamp01(elasticity);
    }
    return t;
}

Tween TweenManager::Shake(Node& node, TweenProperty property, Vec3 strength, float duration, int vibrato,
                          float randomness, bool fadeOut) {
    Tween t = Animate(node, property, TweenValue::Of(strength), duration);
    if (TweenRecord* r = Resolve(t.index_, t.serial_)) {
        r->shape = TweenShape::Shake;
        r->vibrato = vibrato;
        r->shapeParam = Mathf::Clamp(randomness, 0, 180);
        r->fadeOut = fadeOut;
        // Each shake takes the next counter value, so two shakes with the same settings move
        // differently, while one shake gives the same offsets however often it is evaluated.
        r->seed = Mix(shakeSeed_++);
    }
    return t;
}

// Makes an empty sequence bound to its owner's life. Items can be added until it starts.
Sequence TweenManager::NewSequence(Host& owner) {
    if (!owner.IsAlive()) return {};
    const uint32_t i = AllocSequence();
    SequenceRecord& s = SequenceAt(i);
    // Keeps the item list's storage from the record's last use.
    std::vector<SequenceItem> items = std::move(s.items);
    items.clear();
    s = SequenceRecord{};
    s.items = std::move(items);
    s.serial = nextSerial++;
    s.host = &owner;
    s.life = owner.Life();
    activeSequences_.push_back({i, s.serial});
    return {i, s.serial};
}

// ---- Values

bool TweenManager::Read(TweenRecord& r, TweenValue& out) {
    if (r.life.expired()) return false;
    if (r.property == TweenProperty::Custom) {
        if (!r.get) return false;
        out = r.get();
        return true;
    }
    Node& n = *r.node;
    switch (r.property) {
        case TweenProperty::Custom:
            break;
        case TweenProperty::LocalPosition:
            out = TweenValue::Of(n.LocalPosition());
            break;
        case TweenProperty::LocalPositionX:
            out = TweenValue::Of(n.LocalPosition().x);
            break;
        case TweenProperty::LocalPositionY:
            out = TweenValue::Of(n.LocalPosition().y);
            break;
        case TweenProperty::WorldPosition:
            out = TweenValue::Of(n.WorldPosition());
            break;
        case TweenProperty::WorldPositionX:
            out = TweenValue::Of(n.WorldPosition().x);
            break;
        case TweenProperty::WorldPositionY:
            out = TweenValue::Of(n.WorldPosition().y);
            break;
        case TweenProperty::AnchoredPosition:
            out = TweenValue::Of(n.AnchoredPosition());
            break;
        case TweenProperty::AnchoredPositionX:
            out = TweenValue::Of(n.AnchoredPosition().x);
            break;
        case TweenProperty::AnchoredPositionY:
            out = TweenValue::Of(n.AnchoredPosition().y);
            break;
        case TweenProperty::LocalScale:
            out = TweenValue::Of(n.LocalScale());
            break;
        case TweenProperty::LocalEulerAngles:
            out = TweenValue::Of(n.LocalEulerAngles());
            break;
        case TweenProperty::SizeDelta:
            out = TweenValue::Of(n.SizeDelta());
            break;
        case TweenProperty::CanvasGroupAlpha: {
            const CanvasGroup* g = n.GetCanvasGroup();
            // A group removed since creation reads as fully opaque.
            out = TweenValue::Of(g ? g->Alpha() : 1.0f);
            break;
        }
    }
    return true;
}

// Stores a value in the target. False means only that the host is gone; a custom tween without a
// setter still counts as written.
bool TweenManager::Write(TweenRecord& r, const TweenValue& v) {
    if (r.life.expired()) return false;
    if (r.property == TweenProperty::Custom) {
        if (r.set) r.set(v);
        return true;
    }
    Node& n = *r.node;
    switch (r.property) {
        case TweenProperty::Custom:
            break;
        case TweenProperty::LocalPosition:
            n.SetLocalPosition(v.As<Vec3>());
            break;
        case TweenProperty::LocalPositionX: {
            Vec3 p = n.LocalPosition();
            // Single-axis values travel in v.x whatever axis they drive, so the Y cases read v.x
            // as well. The other components are fetched afresh at each write, so separate X and Y
            // tweens can run on one node.
            p.x = v.x;
            n.SetLocalPosition(p);
            break;
        }
        case TweenProperty::LocalPositionY: {
            Vec3 p = n.LocalPosition();
            p.y = v.x;
            n.SetLocalPosition(p);
            break;
        }
        case TweenProperty::WorldPosition:
            n.SetWorldPosition(v.As<Vec3>());
            break;
        case TweenProperty::WorldPositionX: {
            Vec3 p = n.WorldPosition();
            p.x = v.x;
            n.SetWorldPosition(p);
            break;
        }
        case TweenProperty::WorldPositionY: {
            Vec3 p = n.WorldPosition();
            p.y = v.x;
            n.SetWorldPosition(p);
            break;
        }
        case TweenProperty::AnchoredPosition:
            n.SetAnchoredPosition(v.As<Vec2>());
            break;
        case TweenProperty::AnchoredPositionX:
            n.SetAnchoredPosition({v.x, n.AnchoredPosition().y});
            break;
        case TweenProperty::AnchoredPositionY:
            n.SetAnchoredPosition({n.AnchoredPosition().x, v.x});
            break;
        case TweenProperty::LocalScale:
            n.SetLocalScale(v.As<Vec3>());
            break;
        case TweenProperty::LocalEulerAngles:
            n.SetLocalEulerAngles(v.As<Vec3>());
            break;
        case TweenProperty::SizeDelta:
            n.SetSizeDelta(v.As<Vec2>());
            break;
        case TweenProperty::CanvasGroupAlpha:
            if (CanvasGroup* g = n.GetCanvasGroup()) g->SetAlpha(v.x);
            break;
    }
    return true;
}

// Maps r.position to a value through the loop number k and the fraction t inside that loop. With a
// duration of 0.5, position 0.6 gives k = 1 and t = 0.2; a yoyo then eases at 0.8, and an
// incremental linear tween from 0 with change 10 gives 12.
TweenValue TweenManager::ValueAt(const TweenRecord& r) const {
    const int loops = r.loops < 0 ? -1 : std::max(1, r.loops);
    int64_t k = 0;
    double t = 1;
    if (r.duration <= 0) {
        // A zero-length tween goes straight to the end of its last loop, so no division by the
        // duration takes place.
        k = loops < 0 ? 0 : loops - 1;
    } else if (loops > 0 && r.position + kTimeSlack >= static_cast<double>(r.duration) * loops) {
        // At the full length, k stays on the last loop with t = 1; plain division would give the
        // start of a loop that does not exist.
        k = loops - 1;
    } else {
        k = static_cast<int64_t>(std::floor((r.position + kTimeSlack) / r.duration));
        // The slack can count a position just short of a boundary as the next loop, which makes
        // the fraction slightly negative; the clamp brings it back to 0.
        t = std::clamp((r.position - static_cast<double>(k) * r.duration) / r.duration, 0.0, 1.0);
    }
    // A backward loop retraces the forward curve.
    const bool backward = r.loopType == LoopType::Yoyo && k % 2 == 1;
    const float u = static_cast<float>(backward ? 1 - t : t);
    // Punches and shakes are offsets from the start value, so change and incremental looping play
    // no part in them.
    if (r.shape != TweenShape::Line) return r.start + ShapeOffset(r, u);
    const float e = EaseValue(r.ease, u);
    if (r.loopType == LoopType::Incremental) return r.start + r.change * (static_cast<float>(k) + e);
    // The end points are returned exactly, because start + change can miss the end by a rounding
    // error.
    if (e == 1) return r.end;
    if (e == 0) return r.start;
    return r.start + r.change * e;
}

// Gives the punch or shake offset at fraction u. Vibrato 10 over 0.5 s gives 5 keys; a punch with
// elasticity 1 then passes through 1, -0.75, 0.5, -0.25 and 0 times its strength. At u = 0.5 it is
// halfway in time between the second and third keys.
TweenValue TweenManager::ShapeOffset(const TweenRecord& r, float u) const {
    // The motion runs through n keys spaced evenly in time, the last one back on the start; each leg is eased.
    const int n = std::max(2, static_cast<int>(static_cast<float>(r.vibrato) * r.duration));
    auto key = [&](int j) -> TweenValue {
        if (j <= 0 || j >= n) return {};
        const float amplitude = static_cast<float>(n - j) / static_cast<float>(n - 1);
        if (r.shape == TweenShape::Punch) return r.end * (amplitude * (j % 2 == 1 ? 1.0f : -r.shapeParam));
        const float fade = r.fadeOut ? amplitude : 1.0f;
        // Draw 0 sets the direction of the whole shake; key j uses draws 2j and 2j + 1, so no two
        // keys share a random number.
        const uint64_t draw = static_cast<uint64_t>(j) * 2;
        const float angle =
            (Unit(r.seed, 0) * 360 + static_cast<float>(j - 1) * 180 + (Unit(r.seed, draw) * 2 - 1) * r.shapeParam) *
            Mathf::Deg2Rad;
        // Out of the plane only when z has strength; it alternates sides like the turn in the plane does.
        const float elevation =
            r.end.z != 0 ? (j % 2 == 1 ? 1.0f : -1.0f) * (0.25f + 0.75f * Unit(r.seed, draw + 1)) * Mathf::Pi / 2
                         : 0.0f;
        return TweenValue{std::cos(angle) * std::cos(elevation) * r.end.x,
                          std::sin(angle) * std::cos(elevation) * r.end.y, std::sin(elevation) * r.end.z, 0} *
               fade;
    };
    const float scaled = u * static_cast<float>(n);
    // At u = 1 the scaled time equals n, one past the last leg; the minimum keeps the last leg,
    // evaluated at its end.
    const int leg = std::min(n - 1, static_cast<int>(scaled));
    const TweenValue a = key(leg), b = key(leg + 1);
    return a + (b - a) * EaseValue(r.ease, scaled - static_cast<float>(leg));
}

// ---- Tweens

bool TweenManager::Startup(TweenRecord& r) {
    // Set before the getter and onStart run, so a completion requested from inside them does not
    // enter Startup again.
    r.started = true;
    if (!r.fromSet) {
        TweenValue current;
        if (!Read(r, current)) return false;
        r.start = current;
        // A relative end is an offset until now: reading 3 with an end of 2 makes the end 5.
        if (r.shape == TweenShape::Line && r.relative) r.end = current + r.end;
    }
    if (r.shape == TweenShape::Line) {
        r.change = r.end - r.start;
        if (r.property == TweenProperty::LocalEulerAngles && r.rotateMode == RotateMode::Fast) {
            r.change = {WrapAngle(r.change.x), WrapAngle(r.change.y), WrapAngle(r.change.z), 0};
            // The end follows the shortened turn. From 10 to 350 the change becomes -20 and the
            // end -10, so the last write does not jump to 350.
            r.end = r.start + r.change;
        }
    }
    if (r.onStart) r.onStart();
    return Alive(r);
}

// Per-frame step of a standalone tween: it checks the host, waits out the delay, starts the tween
// and moves it on.
void TweenManager::Advance(uint32_t index, double dt) {
    TweenRecord& r = TweenAt(index);
    if (r.life.expired()) {
        KillTween(index);
        return;
    }
    if (r.paused) return;
    if (!r.started) {
        if (r.delay > 0) {
            r.elapsedDelay += dt;
            if (r.elapsedDelay + kTimeSlack < r.delay) return;
            // The part of the step beyond the delay already counts.
            dt = std::max(0.0, r.elapsedDelay - r.delay);
        }
        if (!Startup(r)) {
            KillTween(index);
            return;
        }
    }
    GotoStandalone(index, r.position + dt);
}

// Moves a tween outside any sequence to a position, then runs onUpdate and, at the end,
// onComplete. Callers hold a Busy scope, so the record can still be read and its callbacks run
// after the kill below.
void TweenManager::GotoStandalone(uint32_t index, double position) {
    TweenRecord& r = TweenAt(index);
    const double full = static_cast<double>(r.duration) * std::max(1, r.loops);
    const bool finishing = r.duration <= 0 || (r.loops > 0 && position + kTimeSlack >= full);
    r.position = finishing ? (r.duration <= 0 ? 0 : full) : position;
    // Ended before its callbacks run, so a kill or completion from inside them does nothing more.
    if (finishing) KillTween(index);
    if (!Write(r, ValueAt(r))) {
        KillTween(index);
        return;
    }
    if (r.onUpdate) r.onUpdate();
    // The host is checked again because onUpdate may have destroyed it.
    if (finishing && r.onComplete && !r.life.expired()) r.onComplete();
}

// Places a tween of a sequence at a time relative to its own start. Unlike GotoStandalone it does
// not kill the tween at the end, since a later loop may play it again or backward.
void TweenManager::GotoNested(uint32_t index, double position) {
    TweenRecord& r = TweenAt(index);
    if (r.dead) return;
    if (r.life.expired() || (!r.started && !Startup(r))) {
        KillTween(index);
        return;
    }
    const double full = static_cast<double>(r.duration) * r.loops;
    position = std::clamp(position, 0.0, full);
    // Later passes keep visiting finished items, whose position clamps to the same value, and stop
    // here. The touched test lets the first visit through even at position 0, where nothing has
    // been written yet.
    if (r.touched && position == r.position) return;
    r.touched = true;
    r.position = position;
    const bool finishing = r.duration <= 0 || position + kTimeSlack >= full;
    if (!Write(r, ValueAt(r))) {
        KillTween(index);
        return;
    }
    if (r.onUpdate) r.onUpdate();
    if (!finishing) {
        // Moving off the end re-arms onComplete, so it runs once per arrival and not on each step
        // spent there.
        r.atEnd = false;
    } else if (!r.atEnd && Alive(r)) {
        r.atEnd = true;
        if (r.onComplete) r.onComplete();
    }
}

// Jumps a standalone tween to its end, skipping any remaining delay. Tweens inside a sequence are
// left alone, because their sequence decides their time.
void TweenManager::CompleteTween(uint32_t index, bool killEndless) {
    Busy busy(*this);
    TweenRecord& r = TweenAt(index);
    if (r.dead || r.sequenced) return;
    if (r.life.expired()) {
        KillTween(index);
        return;
    }
    // An endless tween has no final value to jump to, so it is either killed where it stands or
    // left running. One of zero length can still complete.
    if (r.loops < 0 && r.duration > 0) {
        if (killEndless) KillTween(index);
        return;
    }
    if (!r.started && !Startup(r)) {
        KillTween(index);
        return;
    }
    GotoStandalone(index, static_cast<double>(r.duration) * std::max(1, r.loops));
}

// Ends a tween, first bringing it to its final value and running its callbacks if asked. The
// closing kill does nothing if completion already killed it.
void TweenManager::EndTween(uint32_t index, bool complete) {
    Busy busy(*this);
    TweenRecord& r = TweenAt(index);
    if (r.dead) return;
    if (complete && !r.life.expired()) {
        if (!r.sequenced) {
            CompleteTween(index, true);
        } else {
            GotoNested(index, static_cast<double>(r.duration) * r.loops);
        }
    }
    KillTween(index);
}

void TweenManager::KillTween(uint32_t index) {
    TweenRecord& r = TweenAt(index);
    // This test keeps an index from entering the dead list twice, which would put one slot on the
    // free list twice and give it to two tweens.
    if (r.dead) return;
    r.dead = true;
    deadTweens_.push_back(index);
}

// ---- Sequences

void TweenManager::InsertItem(SequenceRecord& s, SequenceItem item) {
    // Items stay sorted by start time, which lets PassForward stop early. Inserting after equal
    // starts keeps items of the same time in the order they were added.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](float v, const SequenceItem& i) { return v < i.start; });
    s.items.insert(at, std::move(item));
}

// Hands a tween that has not begun over to a sequence. From then on Tick skips it, and it moves
// only with the sequence's timeline.
void TweenManager::AddToSequence(uint32_t seqIndex, uint64_t seqSerial, Tween tween, float at) {
    SequenceRecord* s = ResolveSequence(seqIndex, seqSerial);
    if (!s) return;
    if (s->started) {
        Log::Warning("Tweens: a sequence that has started takes no more items");
        return;
    }
    TweenRecord* r = Resolve(tween.index_, tween.serial_);
    if (!r) return;
    if (r->sequenced || r->started || r->elapsedDelay > 0) {
        Log::Warning("Tweens: a tween that has started or belongs to a sequence cannot be added to another");
        return;
    }
    r->sequenced = true;
    // An endless tween would give the timeline no length, so it plays once inside a sequence.
    if (r->loops < 0) r->loops = 1;
    r->loops = std::max(1, r->loops);
    // The tween's delay becomes part of its place on the timeline. At 1 with delay 0.5, duration 2
    // and 2 loops, it starts at 1.5, lasts 4 and stretches the sequence to at least 5.5.
    const float start = std::max(0.0f, at) + r->delay;
    r->delay = 0;
    const float length = r->duration * static_cast<float>(r->loops);
    s->lastInsert = start;
    s->duration = std::max(s->duration, start + length);
    InsertItem(*s, {start, length, tween.index_, tween.serial_, {}});
}

void TweenManager::AddCallback(uint32_t seqIndex, uint64_t seqSerial, float at, std::function<void()> callback) {
    SequenceRecord* s = ResolveSequence(seqIndex, seqSerial);
    if (!s) return;
    if (s->started) {
        Log::Warning("Tweens: a sequence that has started takes no more items");
        return;
    }
    at = std::max(0.0f, at);
    s->lastInsert = at;
    s->duration = std::max(s->duration, at);
    // A tween serial of 0 marks the item as a callback; the passes, the rewind and the kill all
    // tell the two kinds apart by it.
    InsertItem(*s, {at, 0, 0, 0, std::move(callback)});
}

void TweenManager::AdvanceSequence(uint32_t index, double dt) {
    SequenceRecord& s = SequenceAt(index);
    if (s.life.expired()) {
        KillSequence(index);
        return;
    }
    if (s.paused) return;
    if (!s.started) {
        if (s.delay > 0) {
            s.elapsedDelay += dt;
            if (s.elapsedDelay + kTimeSlack < s.delay) return;
            dt = std::max(0.0, s.elapsedDelay - s.delay);
        }
        // From here on the item list is closed, which the passes rely on while they hold
        // references into it.
        s.started = true;
    }
    GotoSequence(index, s.total + dt);
}

// Moves a sequence to a total time, split into a loop number and a position inside that loop. With
// length 2 and 3 loops, 5 gives loop 2 at position 1, and 6 gives loop 2 at position 2 and ends
// it.
void TweenManager::GotoSequence(uint32_t index, double total) {
    SequenceRecord& s = SequenceAt(index);
    const double d = s.duration;
    const bool endless = s.loops < 0;
    const int loops = endless ? -1 : std::max(1, s.loops);
    bool finishing = false;
    int64_t cycle = 0;
    double pos = 0;
    if (d <= 0) {
        // A timeline without length is run once at time 0 and then ends, even if set to loop for
        // ever.
        finishing = true;
        total = 0;
    } else if (!endless && total + kTimeSlack >= d * loops) {
        finishing = true;
        total = d * loops;
        cycle = loops - 1;
        pos = d;
    } else {
        cycle = static_cast<int64_t>(std::floor((total + kTimeSlack) / d));
        pos = std::clamp(total - static_cast<double>(cycle) * d, 0.0, d);
    }

    if (cycle == s.cycle) {
        // False from RunCycle means a callback ended the sequence, so its position is left alone
        // and onComplete is not called from here.
        if (!RunCycle(index, cycle, s.cyclePos, pos)) return;
    } else {
        if (!RunCycle(index, s.cycle, s.cyclePos, d)) return;
        // Whole loops passed over in one step are skipped; a yoyo keeps the one before the last so the timeline
        // sweeps back to where the last loop begins.
        const int64_t first = s.loopType == LoopType::Yoyo ? std::max(s.cycle + 1, cycle - 1) : cycle;
        // Going from loop 0 to loop 3 in one step finishes loop 0, then plays only loop 3 after a
        // rewind; a yoyo plays loops 2 and 3.
        for (int64_t c = first; c <= cycle; ++c) {
            s.cycle = c;
            s.cyclePos = 0;
            if (s.loopType != LoopType::Yoyo) RewindSequence(index);
            if (!RunCycle(index, c, 0, c == cycle ? pos : d)) return;
        }
    }
    s.cycle = cycle;
    s.cyclePos = pos;
    s.total = total;
    if (finishing) {
        // Killed before onComplete, so ending the sequence again from inside it has no effect.
        KillSequence(index);
        if (s.onComplete && !s.life.expired()) s.onComplete();
    }
}

// Turns positions within a loop into timeline times. Odd yoyo loops run in reverse: with length 2,
// moving from 0.5 to 1.5 walks the timeline from 1.5 down to 0.5.
bool TweenManager::RunCycle(uint32_t index, int64_t cycle, double p0, double p1) {
    SequenceRecord& s = SequenceAt(index);
    const bool forward = s.loopType != LoopType::Yoyo || cycle % 2 == 0;
    if (!forward) return RunBackward(index, s.duration - p0, s.duration - p1);
    const bool includeStart = s.atCycleStart;
    // Used up by the first forward step, so callbacks at time 0 are let in once after a rewind and
    // not again on the next step.
    s.atCycleStart = false;
    return RunForward(index, p0, p1, includeStart);
}

// A step covers (a, b] with a little slack on both ends, so a callback fires once per pass over its time however
// the steps fall. A step that spans the start or end of items is cut there, so that even one long step (or
// Complete) runs starts, ends and callbacks in timeline order.
bool TweenManager::RunForward(uint32_t index, double a, double b, bool includeStart) {
    const SequenceRecord& s = SequenceAt(index);
    double from = a;
    for (;;) {
        double to = b;
        for (const SequenceItem& item : s.items)
            for (double t : {static_cast<double>(item.start), static_cast<double>(item.start) + item.length})
                if (t > from + kTimeSlack && t < to - kTimeSlack) to = t;
        if (!PassForward(index, from, to, includeStart)) return false;
        if (to >= b) return true;
        includeStart = false;
        from = to;
    }
}

// Mirror of RunForward: it cuts the step at the nearest edge below, working from a down to b.
bool TweenManager::RunBackward(uint32_t index, double a, double b) {
    const SequenceRecord& s = SequenceAt(index);
    double from = a;
    for (;;) {
        double to = b;
        for (const SequenceItem& item : s.items)
            for (double t : {static_cast<double>(item.start), static_cast<double>(item.start) + item.length})
                if (t < from - kTimeSlack && t > to + kTimeSlack) to = t;
        if (!PassBackward(index, from, to)) return false;
        if (to <= b) return true;
        from = to;
    }
}

bool TweenManager::PassForward(uint32_t index, double a, double b, bool includeStart) {
    // Items cannot be added once the sequence has started, so item references stay valid across callbacks.
    SequenceRecord& s = SequenceAt(index);
    for (size_t k = 0; k < s.items.size(); ++k) {
        const SequenceItem& item = s.items[k];
        if (item.start > b + kTimeSlack) break;
        if (item.serial == 0) {
            if ((includeStart || item.start > a + kTimeSlack) && item.callback) item.callback();
        } else if (Resolve(item.tween, item.serial)) {
            // An item starting within the slack after b gives a slightly negative time, which
            // GotoNested clamps to 0.
            GotoNested(item.tween, b - item.start);
        }
        // Any callback above may have killed the sequence; its items must not be driven after
        // that.
        if (!Alive(s)) return false;
    }
    return true;
}

bool TweenManager::PassBackward(uint32_t index, double a, double b) {
    SequenceRecord& s = SequenceAt(index);
    // Latest first, so overlapping tweens are undone in the reverse of the order in which they
    // were applied.
    for (size_t k = s.items.size(); k-- > 0;) {
        const SequenceItem& item = s.items[k];
        if (item.serial == 0) {
            // The end of the step is included and its beginning is not. At a yoyo turn, a callback
            // on the very last moment has fired on the way forward and does not fire again on the
            // way back.
            if (item.start < a - kTimeSlack && item.start >= b - kTimeSlack && item.callback) item.callback();
        } else if (TweenRecord* r = Resolve(item.tween, item.serial); r && r->touched) {
            GotoNested(item.tween, b - item.start);
        }
        if (!Alive(s)) return false;
    }
    return true;
}

// Puts the items back to their start values before a loop that plays forward again. The tweens
// stay started, so their start values are not read anew and onStart does not run a second time.
void TweenManager::RewindSequence(uint32_t index) {
    SequenceRecord& s = SequenceAt(index);
    // Latest first, so where two tweens drive the same value the earliest one's start wins.
    for (size_t k = s.items.size(); k-- > 0;) {
        const SequenceItem& item = s.items[k];
        TweenRecord* r = item.serial ? Resolve(item.tween, item.serial) : nullptr;
        // A tween that has not started has no captured start value to write back.
        if (!r || !r->started) continue;
        if (!Write(*r, r->start)) {
            KillTween(item.tween);
            continue;
        }
        r->position = 0;
        r->atEnd = false;
        // Lets the next pass write position 0 again, which GotoNested would otherwise skip as
        // unchanged.
        r->touched = false;
    }
    s.atCycleStart = true;
}

// Same rules as CompleteTween: the delay is skipped, and an endless sequence with some length is
// either killed or left running.
void TweenManager::CompleteSequence(uint32_t index, bool killEndless) {
    Busy busy(*this);
    SequenceRecord& s = SequenceAt(index);
    if (s.dead) return;
    if (s.life.expired()) {
        KillSequence(index);
        return;
    }
    if (s.loops < 0 && s.duration > 0) {
        if (killEndless) KillSequence(index);
        return;
    }
    s.started = true;
    GotoSequence(index, static_cast<double>(s.duration) * std::max(1, s.loops));
}

void TweenManager::EndSequence(uint32_t index, bool complete) {
    Busy busy(*this);
    SequenceRecord& s = SequenceAt(index);
    if (s.dead) return;
    if (complete && !s.life.expired()) CompleteSequence(index, true);
    KillSequence(index);
}

void TweenManager::KillSequence(uint32_t index) {
    SequenceRecord& s = SequenceAt(index);
    if (s.dead) return;
    s.dead = true;
    deadSequences_.push_back(index);
    // Nested tweens end with their sequence, as nothing else would advance or release them.
    // KillTween only marks them and runs no callback, so the item list does not change under this
    // loop.
    for (const SequenceItem& item : s.items)
        if (item.serial && Resolve(item.tween, item.serial)) KillTween(item.tween);
}

// ---- Kill, counts, frame

int TweenManager::KillTweensOf(const Host& target, bool complete) {
    Busy busy(*this);
    int count = 0;
    // Work started by the completions run here is not ended by this call.
    const size_t tweens = activeTweens_.size();
    const size_t sequences = activeSequences_.size();
    for (size_t i = 0; i < tweens; ++i) {
        // Copied, not referenced, because a completion callback may add to the list and move its
        // storage.
        const Ref ref = activeTweens_[i];
        TweenRecord* r = Resolve(ref.index, ref.serial);
        if (!r || r->sequenced || r->host != &target) continue;
        ++count;
        EndTween(ref.index, complete);
    }
    for (size_t i = 0; i < sequences; ++i) {
        const Ref ref = activeSequences_[i];
        SequenceRecord* s = ResolveSequence(ref.index, ref.serial);
        if (!s) continue;
        if (s->host == &target) {
            ++count;
            EndSequence(ref.index, complete);
            continue;
        }
        for (size_t k = 0; k < s->items.size(); ++k) {
            // Takes only the start and the handle, leaving the callback behind to save copying it.
            const SequenceItem item = {s->items[k].start, 0, s->items[k].tween, s->items[k].serial, {}};
            TweenRecord* r = item.serial ? Resolve(item.tween, item.serial) : nullptr;
            if (!r || r->host != &target) continue;
            ++count;
            EndTween(item.tween, complete);
            // A completion may have ended the whole sequence, and then its remaining items are
            // already dead.
            if (!ResolveSequence(ref.index, ref.serial)) break;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    Busy busy(*this);
    const size_t tweens = activeTweens_.size();
    const size_t sequences = activeSequences_.size();
    for (size_t i = 0; i < tweens; ++i) {
        const Ref ref = activeTweens_[i];
        // Nested tweens are skipped here and end with their sequence below, so that a completing
        // sequence can still play them in timeline order.
        if (TweenRecord* r = Resolve(ref.index, ref.serial); r && !r->sequenced) EndTween(ref.index, complete);
    }
    for (size_t i = 0; i < sequences; ++i) {
        const Ref ref = activeSequences_[i];
        if (ResolveSequence(ref.index, ref.serial)) EndSequence(ref.index, complete);
    }
}

// Scans the slots rather than the active list, because Compact drops nested tweens from that list
// and they count here too.
int TweenManager::ActiveTweenCount() const {
    int n = 0;
    for (const TweenRecord* r : tweenSlots_) n += r->serial != 0 && Alive(*r) ? 1 : 0;
    return n;
}

int TweenManager::ActiveSequenceCount() const {
    int n = 0;
    for (const SequenceRecord* s : sequenceSlots_) n += s->serial != 0 && Alive(*s) ? 1 : 0;
    return n;
}

void TweenManager::Tick(float dt) {
    // A Tick called from a callback is ignored; otherwise time would advance twice and Compact
    // would shrink the lists under the loops below.
    if (ticking_) return;
    const double step = dt > 0 ? dt : 0;  // also catches NaN
    Busy busy(*this);
    ticking_ = true;
    struct PassEnd {
        bool& flag;
        ~PassEnd() { flag = false; }
    } passEnd{ticking_};
    // Work started during the pass is first advanced in the next frame.
    const size_t tweens = activeTweens_.size();
    const size_t sequences = activeSequences_.size();
    for (size_t i = 0; i < tweens; ++i) {
        const Ref ref = activeTweens_[i];
        if (TweenRecord* r = Resolve(ref.index, ref.serial); r && !r->sequenced) Advance(ref.index, step);
    }
    for (size_t i = 0; i < sequences; ++i) {
        const Ref ref = activeSequences_[i];
        if (ResolveSequence(ref.index, ref.serial)) AdvanceSequence(ref.index, step);
    }
    // Runs after both loops, since they walk the lists by index.
    Compact();
}

// Drops entries whose records are dead, and tweens that a sequence has taken over. Only list
// entries go; the slots themselves are returned by Reap.
void TweenManager::Compact() {
    std::erase_if(activeTweens_, [this](const Ref& ref) {
        TweenRecord* r = Resolve(ref.index, ref.serial);
        return !r || r->sequenced;
    });
    std::erase_if(activeSequences_, [this](const Ref& ref) { return !ResolveSequence(ref.index, ref.serial); });
}

// Empties dead records and returns their slots to the free lists. The flag turns away nested
// calls, which destructors of captured objects can cause by ending tweens.
void TweenManager::Reap() {
    if (reaping_) return;
    reaping_ = true;
    // Clearing a callback may destroy captured objects whose destructors end more tweens; the loops take those too.
    while (!deadTweens_.empty()) {
        const uint32_t i = deadTweens_.back();
        deadTweens_.pop_back();
        TweenRecord& r = TweenAt(i);
        r.get = nullptr;
        r.set = nullptr;
        r.onStart = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        r.life.reset();
        r.serial = 0;
        // Freed only after every field is cleared, so a tween created by one of those destructors
        // cannot be given this slot half-emptied.
        freeTweens_.push_back(i);
    }
    while (!deadSequences_.empty()) {
        const uint32_t i = deadSequences_.back();
        deadSequences_.pop_back();
        SequenceRecord& s = SequenceAt(i);
        // Clearing destroys the callbacks but keeps the list's storage, which NewSequence takes
        // over when the slot is used again.
        s.items.clear();
        s.onComplete = nullptr;
        s.life.reset();
        s.serial = 0;
        freeSequences_.push_back(i);
    }
    reaping_ = false;
}

}  // namespace quibb
