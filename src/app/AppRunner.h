#pragma once
// Runs the game for a parsed command line: sets up the data folder, picks the backend, registers the scenes,
// starts the first scene and runs the loop until its end, then shuts down through the normal path.
#include <cstdint>
#include <iosfwd>
#include <utility>

#include "app/AppOptions.h"

namespace quibb {

class SceneManager;

class AppRunner {
public:
    explicit AppRunner(AppOptions options) : options_(std::move(options)) {}

    // The exit code when another copy of the game holds the data folder; nothing in the folder is touched.
    static constexpr int kExitFolderInUse = 4;

    // Runs the app; returns the process's exit code (0 success, also after SIGTERM, SIGINT or SIGHUP, which end the
    // run as closing the window does; 1 failure; kExitFolderInUse). Messages for the user go to err.
    int Run(std::ostream& err);

    // The scenes of the game by build index: 0 the boot scene, 1 the main scene.
    static void RegisterScenes(SceneManager& scenes);

    // After a run: the frames it ran and the game time it reached.
    int64_t FramesRun() const { return framesRun_; }
    double GameSeconds() const { return gameSeconds_; }

private:
    int RunHeadless(std::ostream& err);
    int RunDesktop(std::ostream& err);

    AppOptions options_;
    int64_t framesRun_ = 0;
    double gameSeconds_ = 0;
};

}  // namespace quibb
