/*
 * Raises SIGHUP in the test process itself and checks that a desktop window's run then ends at
 * once, with a component in the scene told first of the focus loss and then of the quit. The
 * handler must be installed before the signal is raised, since SIGHUP by default terminates the
 * process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/base/StopSignal.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/sdl/SdlDesktop.h"

namespace quibb {
namespace {

struct LifeCycle : Behaviour {
    explicit LifeCycle(std::vector<std::string>* log) : log(log) {}
    std::vector<std::string>* log;
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// SIGHUP (the terminal or the session going away) ends the window's run the way closing the window does.
TEST(SdlDesktop, SighupEndsTheWindowRunThroughFocusLossAndQuit) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Declared before the engine so that it outlives the component, which holds only a pointer to
    // it.
    std::vector<std::string> log;
    Engine engine;
    engine.SceneRoot().AddChild<Node>("life").AddComponent<LifeCycle>(&log);
    StopSignal::Clear();
    StopSignal::Install();
    {
        SdlDesktop desktop(engine, SdlDesktop::Options{});
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_EQ(desktop.Run(30.0), 0) << "frames ran after the signal";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "quit"}));
    StopSignal::Clear();
}

}  // namespace
}  // namespace quibb
