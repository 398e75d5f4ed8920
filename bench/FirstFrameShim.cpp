// Loaded into the game by BM_ExecToFirstFrame (LD_PRELOAD): notes when the window's first frame is presented. It
// passes every SDL_RenderPresent on and, at the first, writes the monotonic clock's reading in nanoseconds to the
// file descriptor named by QUIBB_FIRST_FRAME_FD. Nothing else of the game changes.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_RenderPresent(void* renderer) {
    using Present = void (*)(void*);
    static const Present real = reinterpret_cast<Present>(::dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    static std::atomic<bool> noted{false};
    if (noted.exchange(true)) return;
    const char* fd = std::getenv("QUIBB_FIRST_FRAME_FD");
    if (!fd) return;
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n",
                                static_cast<long long>(ts.tv_sec) * 1000000000LL + static_cast<long long>(ts.tv_nsec));
    if (n > 0 && ::write(std::atoi(fd), line, static_cast<size_t>(n)) < 0) return;
}
