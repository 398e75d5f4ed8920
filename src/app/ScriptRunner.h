#pragma once
// Plays a headless script on the headless backend, one command after the other, each running the frames it spans
// (a tap is down in one frame and up in the next). Input goes in through the engine's input queue, so the game
// sees it as it sees a player's: a block layer or a lock stops a scripted tap as it stops a real one.
#include <cstdint>
#include <optional>
#include <string>

#include "app/HeadlessScript.h"

namespace quibb {

class HeadlessBackend;
class Node;

class ScriptRunner {
public:
    struct Outcome {
        enum class Kind {
            Finished,  // every command ran and every check held
            Failed,    // a command failed; line and message say which and why
            Stopped,   // a stop signal ended the run early, as it ends any run
        };
        Kind kind = Kind::Finished;
        int line = 0;
        std::string message;
    };

    // seconds: the game time the script may take at most (--seconds), in whole frames as
    // HeadlessBackend::Advance counts them; unset for no limit.
    ScriptRunner(HeadlessBackend& backend, std::optional<double> seconds);

    Outcome Run(const HeadlessScript& script);
    int64_t FramesRun() const { return frames_; }

    // The first active node of the name that takes rays at the centre of its screen rect (itself or a node under
    // it), searched depth first in the active scene, then under the persistent root; nullptr when none.
    Node* TapTarget(const std::string& name);

private:
    // Whether another frame may run; when not, why goes into stop_.
    bool CanStep();
    // Runs one frame of the backend's scripted action, when one may run.
    template <class Action>
    bool Frame(Action&& action);
    bool Frames(int64_t n);
    // Game points from the top left to input pixels from the bottom left.
    Vec2 ToInput(Vec2 point) const;
    // Runs one command; false with the reason in message when it fails or the run has to stop.
    bool RunCommand(const ScriptCommand& c, std::string& message);

    HeadlessBackend& backend_;
    std::optional<int64_t> frameLimit_;
    int64_t frames_ = 0;
    enum class Stop { None, Limit, Quit, Signal } stop_ = Stop::None;
};

}  // namespace quibb
