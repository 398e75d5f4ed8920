#include "app/AppRunner.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>

#include <SDL.h>
#include "app/DefaultDataDir.h"
#include "app/ScriptRunner.h"
#include "core/Prefs.h"
#include "core/StartupScene.h"
#include "game/MainScene.h"
#include "services/SampleScene.h"

#include "platform/base/FolderLock.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/StopSignal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlDesktop.h"
#include "platform/sdl/SdlScreenshot.h"
#include "services/ZorvManager.h"
#include "tickets/TicketCatalog.h"

namespace quibb {

void AppRunner::RegisterScenes(SceneManager& scenes, bool demo) {
    if (demo) {
        // The service kit's demonstration stands alone: it is the only scene.
        scenes.Register(0, "Demo", [](Node& root) { SampleScene::Build(root); });
        return;
    }
    // The boot scene shows the logo while the main scene loads; the main scene's screens are built by the game.
    scenes.Register(0, "Boot", [](Node& root) { StartupScene::Build(root); });
    scenes.Register(1, "Main", [](Node& root) { MainScene::Build(root); });
}

bool AppRunner::HasDisplay(const std::function<const char*(const char*)>& env) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = env(name);
        if (value && *value) return true;
    }
    return false;
}

int AppRunner::Run(std::ostream& err) {
    // Before anything starts or touches the data folder: without a display the window would open nowhere.
    if (options_.backend == AppOptions::Backend::Desktop &&
        !HasDisplay([](const char* name) { return std::getenv(name); })) {
        err << "quibb: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run with --headless, "
               "or choose a video driver with SDL_VIDEODRIVER\n";
        return 1;
    }
    // Before SDL starts, so that it leaves SIGINT and SIGTERM to us.
    StopSignal::Install();
    // A script is read and checked before anything else, so a bad one stops the program before the run starts.
    if (!options_.script.empty()) {
        std::string error;
        script_ = HeadlessScript::Load(options_.script, error);
        if (!script_) {
            err << "quibb: " << error << "\n";
            return kExitBadScript;
        }
    }
    if (options_.seed) Random::Seed(*options_.seed);
    // Held until the end of Run, after the last save.
    std::optional<FolderLock> lock;
    // The ticket catalogue is checked before anything starts: a broken one stops the game with what is wrong.
    {
        const TicketCatalog catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
        if (!catalogue.Ok()) {
            err << "quibb: the ticket catalogue is broken:\n";
            for (const CatalogProblem& p : catalogue.problems) err << "  " << p.Message() << "\n";
            return 1;
        }
    }
    try {
        std::string dir = options_.dataDir;
        if (dir.empty()) {
            std::string why;
            dir = DefaultDataDir(why);
            if (dir.empty()) {
                err << "quibb: cannot find the per-user data folder (" << why << "); give one with --data-dir DIR\n";
                return 1;
            }
        }
        Paths::SetDataDir(dir);
        // One copy per data folder: a second one would overwrite the first one's saves with its own.
        lock.emplace(Paths::DataDir());
        if (lock->GetState() == FolderLock::State::InUse) {
            const std::string message = "the data folder " + Paths::DataDir().string() +
                                        " is in use by another copy of the game; only one copy runs per data folder";
            err << "quibb: " << message << "\n";
            if (options_.backend == AppOptions::Backend::Desktop)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quibb", ("Quibb cannot start: " + message).c_str(),
                                         nullptr);
            return kExitFolderInUse;
        }
        if (lock->GetState() == FolderLock::State::Failed)
            Log::Warning("Data folder lock: " + lock->Message() + "; running without it");
        // Shipped defaults, then the player's own settings.json in the data folder; a bad file is logged and its
        // values ignored.
        Settings::Shared().Load(Settings::DefaultsPath(), Paths::DataFile("settings.json").string());
        if (!options_.remoteConfig.empty())
            Settings::Shared().Set("services.remoteConfigFile",
                                   std::filesystem::absolute(options_.remoteConfig).string());
        if (!options_.ads.empty()) Settings::Shared().Set("ads.behaviour", options_.ads);
        Prefs::Open(Paths::DataDir());
    } catch (const std::exception& e) {
        err << "quibb: " << e.what() << "\n";
        return 1;
    }
    // Whatever the run's outcome, buffered preferences reach the disk before the process ends.
    struct PrefsCloser {
        ~PrefsCloser() { Prefs::Close(); }
    } closePrefs;

    switch (options_.backend) {
        case AppOptions::Backend::Headless:
            return RunHeadless(err);
        case AppOptions::Backend::Desktop:
            return RunDesktop(err);
    }
    return 1;
}

namespace {
// The service hub's screenshot share draws the current screen offscreen, as a headless shot does.
void ShareCaptureFrom(Engine& engine) {
    ZorvManager::screenCapture = [&engine](const std::filesystem::path& path) {
        try {
            SdlScreenshot::Write(engine, path.string());
            return true;
        } catch (const std::exception& e) {
            Log::Warning(std::string("Screenshot to share: ") + e.what());
            return false;
        }
    };
}
}  // namespace

int AppRunner::RunHeadless(std::ostream& err) {
    try {
        HeadlessBackend backend;
        Engine& engine = backend.GetEngine();
        if (!options_.screenshot.empty() || script_) {
            // The picture is what the window would show: its game area at the window's size. A script's points
            // are the pixels of those pictures.
            const SdlDesktop::Options window;
            const auto [w, h] = options_.window.value_or(std::make_pair(window.width, window.height));
            const IntRect area = SdlDesktop::GameArea(w, h);
            engine.GetScreen().SetSize(area.w, area.h);
        }
        RegisterScenes(engine.Scenes(), options_.demo);
        ShareCaptureFrom(engine);
        engine.Scenes().LoadScene(0);
        std::ostringstream line;
        if (script_)
            line << "Headless run of the script " << options_.script;
        else
            line << "Headless run";
        if (options_.seconds) line << (script_ ? " for at most " : " of ") << *options_.seconds << " s";
        line << ", data in " << Paths::DataDir().string();
        Log::Info(line.str());
        ScriptRunner::Outcome outcome;
        if (script_) {
            ScriptRunner runner(backend, options_.seconds);
            outcome = runner.Run(*script_);
            framesRun_ = runner.FramesRun();
        } else {
            framesRun_ = backend.Advance(*options_.seconds);
        }
        gameSeconds_ = engine.GetTime().time;
        if (!options_.screenshot.empty()) {
            SdlScreenshot::Write(engine, options_.screenshot);
            Log::Info("Screenshot written to " + options_.screenshot);
        }
        if (StopSignal::Requested()) Log::Info("Stopped by signal " + std::to_string(StopSignal::Last()));
        backend.Shutdown();
        Log::Info("Headless run ended after " + std::to_string(framesRun_) + " frames");
        if (outcome.kind == ScriptRunner::Outcome::Kind::Failed) {
            err << "quibb: " << options_.script << ":" << outcome.line << ": " << outcome.message << "\n";
            return kExitScriptFailed;
        }
        return 0;
    } catch (const std::exception& e) {
        err << "quibb: " << e.what() << "\n";
        return 1;
    }
}

int AppRunner::RunDesktop(std::ostream& err) {
    try {
        Engine engine;
        RegisterScenes(engine.Scenes(), options_.demo);
        ShareCaptureFrom(engine);
        SdlDesktop::Options window;
        if (options_.window) std::tie(window.width, window.height) = *options_.window;
        window.fullscreen = options_.fullscreen;
        SdlDesktop desktop(engine, window);
        engine.Scenes().LoadScene(0);
        framesRun_ = desktop.Run(options_.seconds);
        gameSeconds_ = engine.GetTime().time;
        if (StopSignal::Requested()) Log::Info("Stopped by signal " + std::to_string(StopSignal::Last()));
        return 0;
    } catch (const std::exception& e) {
        err << "quibb: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace quibb
