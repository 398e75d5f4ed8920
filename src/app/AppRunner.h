#pragma once
// Runs the game for a parsed command line: sets up the data folder, picks the backend, registers the scenes,
// starts the first scene and runs the loop until its end, then shuts down through the normal path.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <utility>

#include "app/AppOptions.h"
#include "app/HeadlessScript.h"

namespace quibb {

class SceneManager;

class AppRunner {
public:
    explicit AppRunner(AppOptions options) : options_(std::move(options)) {}

    // The exit code when another copy of the game holds the data folder; nothing in the folder is touched.
    static constexpr int kExitFolderInUse = 4;
    // The exit code when a script's step fails (a check that does not hold, a tap with nothing to tap, a shot not
    // written, the --seconds limit before the script's end); the run still shuts down normally.
    static constexpr int kExitScriptFailed = 3;
    // The exit code when the script cannot be read or has a bad line; nothing runs.
    static constexpr int kExitBadScript = 5;

    // Runs the app; returns the process's exit code (0 success, also after SIGTERM, SIGINT or SIGHUP, which end the
    // run as closing the window does; 1 failure, also a desktop run without a display; kExitFolderInUse,
    // kExitScriptFailed, kExitBadScript). Messages for the user go to err.
    int Run(std::ostream& err);

    // Whether the window has somewhere to open: a display named by DISPLAY (X11) or WAYLAND_DISPLAY, or a video
    // driver chosen through SDL_VIDEODRIVER (as the tests choose SDL's dummy driver). Without any of them SDL falls
    // back to its offscreen driver and the game would run unseen, so a desktop run refuses to start. env looks a
    // variable up, nullptr when it is unset; an empty value counts as unset.
    static bool HasDisplay(const std::function<const char*(const char*)>& env);

    // The scenes of the game by build index: 0 the boot scene, 1 the main scene.
    static void RegisterScenes(SceneManager& scenes, bool demo = false);

    // After a run: the frames it ran and the game time it reached.
    int64_t FramesRun() const { return framesRun_; }
    double GameSeconds() const { return gameSeconds_; }

private:
    int RunHeadless(std::ostream& err);
    int RunDesktop(std::ostream& err);

    AppOptions options_;
    std::optional<HeadlessScript> script_;
    int64_t framesRun_ = 0;
    double gameSeconds_ = 0;
};

}  // namespace quibb
