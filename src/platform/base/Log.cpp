/*
 * Drops lines below the minimum level, prints the rest to stderr and passes them to the registered
 * sinks. Settings and sink list share one state behind a mutex, which Write holds while it checks,
 * prints and copies the list. LogCapture is a sink whose registration lasts as long as the object.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace quibb {

namespace {

// Matching is exact and case-sensitive, so an unset or unrecognised value such as "DEBUG" gives
// Info.
LogLevel LevelFromEnvironment() {
    const char* v = std::getenv("QUIBB_LOG");
    if (!v) return LogLevel::Info;
    if (!std::strcmp(v, "debug")) return LogLevel::Debug;
    if (!std::strcmp(v, "warning")) return LogLevel::Warning;
    if (!std::strcmp(v, "error")) return LogLevel::Error;
    return LogLevel::Info;
}

struct State {
    std::mutex mutex;
    LogLevel minimum = LevelFromEnvironment();
    bool console = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Built on first use, so logging from another file's static initialiser still finds it ready; the
// environment is read at that moment.
State& S() {
    static State s;
    return s;
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    State& s = S();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minimum) return;
        // A string_view need not end in a null byte, so its length is passed as the precision.
        if (s.console) std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so that one may log again.
    for (auto& sink : sinks) sink(level, text);
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(S().mutex);
    S().minimum = level;
}

LogLevel Log::MinimumLevel() {
    std::lock_guard lock(S().mutex);
    return S().minimum;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(S().mutex);
    S().console = on;
}

bool Log::Console() {
    std::lock_guard lock(S().mutex);
    return S().console;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(S().mutex);
    // Ids count up and are not reused after a removal, so a stale id cannot remove a later sink.
    int id = S().nextId++;
    S().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(S().mutex);
    auto& v = S().sinks;
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here.
            v.erase(it);
            return;
        }
}

LogCapture::LogCapture()
    : id_(Log::AddSink(
          [this](LogLevel level, std::string_view text) { lines_.emplace_back(level, std::string(text)); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (auto& [level, line] : lines_)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace quibb
