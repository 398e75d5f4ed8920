#pragma once
// The game's log: levelled lines to stderr (and to any sinks added, such as a test capture). Callers pass finished
// text; nothing secret is ever handed to it (service keys and tokens are redacted by their owners).
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quibb {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines below this level are dropped (default Info; QUIBB_LOG=debug|info|warning|error overrides at start).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel MinimumLevel();
    // Whether lines also go to stderr (tests switch it off to keep their output readable).
    static void SetConsole(bool on);
    static bool Console();

    // Adds a sink; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects log lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;

private:
    int id_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace quibb
