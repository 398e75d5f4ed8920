/*
 * Plays a parsed script against the headless backend, one command after another, and reports the
 * first one that fails. Run hands each command to RunCommand, which turns it into single frames, a
 * lookup in the node tree or a check of the game's state. Frames pass through Frame, which asks
 * CanStep first and then counts, so a signal, a quit or the time limit takes effect between any
 * two frames. CanStep records the cause in stop_, and Run reads it afterwards to tell a failed
 * step from a run that was cut short.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <variant>

#include "core/Prefs.h"
#include "game/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/StopSignal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"

namespace quibb {

namespace {

// Frames that cover the seconds: a part of a frame counts as a whole one, as HeadlessBackend::Advance counts.
int64_t FramesFor(double seconds) {
    // Written as a negation so that NaN gives 0 frames too.
    if (!(seconds > 0)) return 0;
    // At 1/60 s a frame, 0.51 s is 30.6 frames and becomes 31. The small subtraction keeps a
    // quotient that rounding put just above a whole number from costing an extra frame.
    return static_cast<int64_t>(std::ceil(seconds / static_cast<double>(HeadlessBackend::kStep) - 1e-6));
}

// Live, active nodes with the name, depth first in tree order; visit returns true to stop.
bool VisitNamed(Node& node, const std::string& name, const std::function<bool(Node&)>& visit) {
    // An inactive node hides everything below it, so its whole branch is skipped.
    if (node.IsDestroyed() || !node.ActiveSelf()) return false;
    if (node.Name() == name && node.ActiveInHierarchy() && visit(node)) return true;
    for (size_t i = 0; i < node.Children().size(); ++i)
        if (VisitNamed(*node.Children()[i], name, visit)) return true;
    return false;
}

// The scene is searched before the persistent nodes, so a scene node wins when both hold the name.
bool FindNamed(Engine& engine, const std::string& name, const std::function<bool(Node&)>& visit) {
    return VisitNamed(engine.SceneRoot(), name, visit) || VisitNamed(engine.PersistentRoot(), name, visit);
}

bool IsAtOrBelow(const Node* n, const Node& top) {
    for (; n; n = n->Parent())
        if (n == &top) return true;
    return false;
}

std::string Describe(const PreferenceStore::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&v)) {
        char buf[32];
        // to_chars gives the shortest text that reads back as the same double, which fits well
        // within the 32 bytes.
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
        return ec == std::errc() ? std::string(buf, end) : "a number";
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

// Whether the stored value is the one the script wrote: the same whole number, the same float (the store keeps
// floats, so "0.1" matches a stored 0.1f), or the same text.
bool Matches(const PreferenceStore::Value& v, const std::string& text) {
    if (const auto* s = std::get_if<std::string>(&v)) return *s == text;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        std::int64_t n = 0;
        const auto [end, ec] = std::from_chars(first, last, n);
        // All of the text must be the number: "12" matches a stored 12, but "12.0" does not, as
        // reading stops at the point.
        return ec == std::errc() && end == last && n == *i;
    }
    const double stored = std::get<double>(v);
    double d = 0;
    const auto [end, ec] = std::from_chars(first, last, d);
    // The text "0.1" reads as the double 0.1, while a stored 0.1f widens to about 0.1000000015.
    // They differ as doubles and agree once both are narrowed to float.
    return ec == std::errc() && end == last && (d == stored || static_cast<float>(d) == static_cast<float>(stored));
}

}  // namespace

ScriptRunner::ScriptRunner(HeadlessBackend& backend, std::optional<double> seconds) : backend_(backend) {
    // The limit covers the whole script, not one command; without seconds there is none.
    if (seconds) frameLimit_ = FramesFor(*seconds);
}

// The first cause found is kept, and from then on the answer stays false. A signal is tested
// before a quit, and a quit before the limit, so that order decides which is reported when several
// hold at once.
bool ScriptRunner::CanStep() {
    if (stop_ != Stop::None) return false;
    if (StopSignal::Requested())
        stop_ = Stop::Signal;
    else if (backend_.GetEngine().QuitRequested())
        stop_ = Stop::Quit;
    else if (frameLimit_ && frames_ >= *frameLimit_)
        stop_ = Stop::Limit;
    return stop_ == Stop::None;
}

// Adds one to the count whatever action does, so an action must advance the game by exactly one
// frame or the time limit drifts. When it returns false, action has not run.
template <class Action>
bool ScriptRunner::Frame(Action&& action) {
    if (!CanStep()) return false;
    action();
    ++frames_;
    return true;
}

bool ScriptRunner::Frames(int64_t n) {
    for (int64_t i = 0; i < n; ++i)
        if (!Frame([this] { backend_.Step(); })) return false;
    return true;
}

// Scripts measure y from the top, the input from the bottom: on a screen 960 high, y 100 becomes
// 860.
Vec2 ScriptRunner::ToInput(Vec2 point) const {
    return {point.x, static_cast<float>(backend_.GetEngine().GetScreen().Height()) - point.y};
}

// A name alone is not enough: a ray through the node's centre must hit it or something below it,
// so a button counts when its label is what takes the ray. Of several nodes with the name, the
// first in tree order that passes is taken, and the others are passed over. Returns nullptr when
// none does.
Node* ScriptRunner::TapTarget(const std::string& name) {
    Engine& engine = backend_.GetEngine();
    Node* found = nullptr;
    FindNamed(engine, name, [&](Node& n) {
        for (const UIHit& hit : engine.UI().RaycastAll(engine.UI().ScreenRectOf(n).Center()))
            if (IsAtOrBelow(hit.node, n)) {
                found = &n;
                return true;
            }
        return false;
    });
    return found;
}

// Returns false either for a failed step, with the reason in message, or because stop_ was set,
// when message may be empty. Run tells the two apart by stop_.
bool ScriptRunner::RunCommand(const ScriptCommand& c, std::string& message) {
    Engine& engine = backend_.GetEngine();
    using Kind = ScriptCommand::Kind;
    // Once the game has quit (or the run is stopped) only expect-quit can still pass.
    if (c.kind != Kind::ExpectQuit && !CanStep()) return false;
    switch (c.kind) {
        case Kind::Wait:
            return Frames(FramesFor(c.seconds));
        case Kind::Frames:
            return Frames(c.frames);
        case Kind::TapNode: {
            Node* target = TapTarget(c.text);
            if (!target) {
                message = "no active node named \"" + c.text + "\" takes rays";
                return false;
            }
            // This centre is already in input coordinates, so it does not go through ToInput. It
            // is worked out once, before the press, because the press runs a frame that may move
            // or destroy the target.
            const Vec2 p = engine.UI().ScreenRectOf(*target).Center();
            return Frame([&] { backend_.Press(p); }) && Frame([&] { backend_.Release(p); });
        }
        case Kind::TapPoint: {
            const Vec2 p = ToInput(c.from);
            return Frame([&] { backend_.Press(p); }) && Frame([&] { backend_.Release(p); });
        }
        case Kind::Drag: {
            const Vec2 from = ToInput(c.from), to = ToInput(c.to);
            // A drag over 0 seconds still gets one move, which takes it to its end point.
            const int64_t n = std::max<int64_t>(1, FramesFor(c.seconds));
            if (!Frame([&] { backend_.Press(from); })) return false;
            // The samples run from 1/n to exactly 1. A drag of 0.5 s has 30 moves, and with the
            // press and release frames around them it takes 32 frames.
            for (int64_t i = 1; i <= n; ++i) {
                const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
                if (!Frame([&] { backend_.MoveTo(from + (to - from) * t); })) return false;
            }
            return Frame([&] { backend_.Release(to); });
        }
        case Kind::Press: {
            const Vec2 p = ToInput(c.from);
            return Frame([&] { backend_.Press(p); });
        }
        case Kind::Release:
            return Frame([&] { backend_.Release(); });
        case Kind::Wheel: {
            const Vec2 p = ToInput(c.from);
            return Frame([&] { backend_.Wheel(p, {0, static_cast<float>(c.notches)}); });
        }
        case Kind::PressKey:
            // Down in one frame, up in the next, as HeadlessBackend::PressKey gives it.
            // A key that makes the game quit has done its work; the key-up is moot then.
            return Frame([&] {
                       engine.GetInput().QueueKeyDown(c.key);
                       backend_.Step();
                   }) &&
                   (Frame([&] {
                        engine.GetInput().QueueKeyUp(c.key);
                        backend_.Step();
                    }) ||
                    stop_ == Stop::Quit);
        case Kind::ExpectQuit:
            // One second is 60 frames. The test comes before the step, so a quit already asked for
            // passes without running a frame.
            for (int i = 0; i <= FramesFor(1.0); ++i) {
                if (engine.QuitRequested()) return true;
                if (!Frame([&] { backend_.Step(); })) break;
            }
            // Catches a quit asked for in the loop's last step, and one that is pending when a
            // signal or the limit ended the loop.
            if (engine.QuitRequested()) return true;
            message = "expected the game to quit, but it goes on";
            return false;
        case Kind::Shot:
            // An exception is turned into a failed step here, so that the error names the script's
            // line. Taking the shot runs no frame.
            try {
                SdlScreenshot::Write(engine, c.text);
            } catch (const std::exception& e) {
                message = e.what();
                return false;
            }
            Log::Info("Screenshot written to " + c.text);
            return true;
        case Kind::ExpectState: {
            // Null is an ordinary case here: a script can check the state while the boot scene is
            // still showing.
            GameController* game = GameController::game;
            if (!game) {
                message = std::string("expected the game state ") + ToString(c.state) +
                          ", but the game has not started yet (the main scene is not loaded)";
                return false;
            }
            if (game->gameState != c.state) {
                message = std::string("expected the game state ") + ToString(c.state) + ", but it is " +
                          ToString(game->gameState);
                return false;
            }
            return true;
        }
        case Kind::ExpectNode:
            if (!FindNamed(engine, c.text, [](Node&) { return true; })) {
                message = "expected an active node named \"" + c.text + "\", but there is none";
                return false;
            }
            return true;
        case Kind::ExpectText: {
            const Label* label = nullptr;
            FindNamed(engine, c.text, [&](Node& n) {
                // A node with the right name that is no Label yields nullptr, and the search goes
                // on to the next one.
                label = dynamic_cast<const Label*>(&n);
                return label != nullptr;
            });
            if (!label) {
                message = "expected an active text named \"" + c.text + "\", but there is none";
                return false;
            }
            if (label->Text() != c.value) {
                message = "expected the text \"" + c.text + "\" to show " + c.value + ", but it shows " + label->Text();
                return false;
            }
            return true;
        }
        case Kind::ExpectPref: {
            if (!Prefs::IsOpen()) {
                message = "the preference store is not open";
                return false;
            }
            // The flush comes before the comparison, so a store that cannot be written fails the
            // check even when the value in memory is right.
            if (const StoreResult flushed = Prefs::Plain().Flush(); !flushed.Ok()) {
                message = "the preference store could not be flushed: " + flushed.message;
                return false;
            }
            // An obscured value is compared as the number it encodes.
            if (const std::optional<std::string> decoded = Prefs::Obscured().DecodedText(c.text)) {
                // Compared character by character, unlike plain values, which Matches reads as
                // numbers.
                if (*decoded == c.value) return true;
                message = "expected the preference \"" + c.text + "\" to be " + c.value + ", but it is " + *decoded;
                return false;
            }
            // Reached when DecodedText has nothing for the key; from here it is looked up as a
            // plain preference.
            const std::optional<PreferenceStore::Value> v = Prefs::Plain().GetValue(c.text);
            if (!v) {
                message = "expected the preference \"" + c.text + "\" to be " + c.value + ", but it is not stored";
                return false;
            }
            if (!Matches(*v, c.value)) {
                message = "expected the preference \"" + c.text + "\" to be " + c.value + ", but it is " + Describe(*v);
                return false;
            }
            return true;
        }
        case Kind::Log:
            Log::Info(c.text);
            return true;
    }
    return true;
}

// Stops at the first command that returns false; the ones after it are not run. The outcome
// carries that command's line for the error message.
ScriptRunner::Outcome ScriptRunner::Run(const HeadlessScript& script) {
    for (const ScriptCommand& c : script.commands) {
        std::string message;
        if (RunCommand(c, message)) continue;
        Outcome out;
        out.line = c.line;
        // A failed check leaves stop_ at None and keeps its own message. In the other cases the
        // cause of the stop replaces it. A signal gives Stopped rather than Failed, so AppRunner
        // still ends with exit code 0.
        switch (stop_) {
            case Stop::None:
                out.kind = Outcome::Kind::Failed;
                out.message = message;
                break;
            case Stop::Signal:
                out.kind = Outcome::Kind::Stopped;
                out.message = "stopped by a signal";
                break;
            case Stop::Quit:
                out.kind = Outcome::Kind::Failed;
                out.message = "the game quit before the script's end";
                break;
            case Stop::Limit:
                out.kind = Outcome::Kind::Failed;
                out.message = "the run reached its --seconds limit before the script's end";
                break;
        }
        return out;
    }
    // Reaching the limit on the last frame is no failure, since nothing asks CanStep again: a
    // one-second limit with the single command "wait 1" runs its 60 frames and ends here.
    return {};
}

}  // namespace quibb
