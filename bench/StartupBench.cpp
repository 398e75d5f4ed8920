// The window's start as a player starts it: the game executed afresh, over a fresh data folder, until its first
// frame is presented (SDL's dummy video driver, so the desktop backend draws with SDL's software renderer, the
// desktop renderer's benchmark target). FirstFrameShim, preloaded into the game, notes the moment of the first
// SDL_RenderPresent; the game runs one frame (--seconds 0) and ends. Run without a sound card (this machine's
// sound system, which finds no device) and with one (SDL's dummy audio driver, which opens at once).
// first_frame_ms is the median time from the exec to the first frame over the runs, first_frame_max_ms the
// slowest, and run_ms the median time to the process's end.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/TempFolder.h"

#ifdef QUIBB_EXE
namespace quibb {
namespace {

long long MonotonicNs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_ExecToFirstFrame(benchmark::State& state) {
    const bool soundCard = state.range(0) != 0;
    std::vector<double> firstFrame, run;
    for (auto _ : state) {
        test::TempFolder folder("quibb-start");
        const std::string data = (folder.Path() / "data").string();
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const long long start = MonotonicNs();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(fds[1], 3);
            ::setenv("QUIBB_FIRST_FRAME_FD", "3", 1);
            ::setenv("LD_PRELOAD", QUIBB_FIRST_FRAME_SHIM, 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (soundCard)
                ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            else
                ::unsetenv("SDL_AUDIODRIVER");
            ::setenv("QUIBB_SETTINGS", QUIBB_TEST_SETTINGS, 1);
            ::setenv("QUIBB_URL_OPENER", "", 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, 2);
            ::execl(QUIBB_EXE, QUIBB_EXE, "--seconds", "0", "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char line[64] = {};
        size_t got = 0;
        for (ssize_t n; got + 1 < sizeof line && (n = ::read(fds[0], line + got, sizeof line - 1 - got)) > 0;)
            got += static_cast<size_t>(n);
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const long long end = MonotonicNs();
        if (got == 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game drew no frame or failed");
            return;
        }
        firstFrame.push_back(static_cast<double>(std::atoll(line) - start) / 1e6);
        run.push_back(static_cast<double>(end - start) / 1e6);
    }
    state.counters["first_frame_ms"] = Median(firstFrame);
    state.counters["first_frame_max_ms"] = *std::max_element(firstFrame.begin(), firstFrame.end());
    state.counters["run_ms"] = Median(run);
}
BENCHMARK(BM_ExecToFirstFrame)->ArgName("sound_card")->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibb
#endif
