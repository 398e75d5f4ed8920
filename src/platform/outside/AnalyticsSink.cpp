/*
 * Turns a record into one stamped line of text and appends it to the log, moving a full log aside
 * first. Shared() picks the sink for the current data folder, and the sink remembers whether its
 * last append failed so that a run of failures warns once.
 */
#include "platform/outside/AnalyticsSink.h"

#include <fcntl.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <system_error>

#include "platform/base/Clock.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace quibb {

namespace {

std::string UtcTimeText() {
    const int64_t ticks = Clock::UtcNowTicks();
    const int64_t unixMillis = (ticks - Clock::UnixEpochTicks) / Clock::TicksPerMillisecond;
    std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    int millis = static_cast<int>(unixMillis % 1000);
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder: -1 ms gives
    // 0 s and -1 ms, corrected here to -1 s and 999 ms.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

std::unique_ptr<AnalyticsSink>& SharedSink() {
    static std::unique_ptr<AnalyticsSink> sink;  // app-wide: the sink of the current data folder
    return sink;
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

bool AnalyticsSink::Append(std::string_view service, const nlohmann::ordered_json& record) {
    // An empty path is how Shared() says that there is no data folder.
    if (file_.empty()) {
        if (!failing_) Log::Warning("Analytics: no data folder; reports are not recorded");
        failing_ = true;
        return false;
    }
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["time"] = UtcTimeText();
    line["service"] = std::string(service);
    // A record field called "time" or "service" would replace the stamp set above; a record that
    // is not an object adds nothing.
    if (record.is_object())
        for (auto it = record.begin(); it != record.end(); ++it) line[it.key()] = it.value();
    // Invalid UTF-8 in a text (a typed profile name) is replaced rather than refused.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text.push_back('\n');

    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file_, ec);
    // For a log that does not exist yet file_size sets ec and returns the largest value, so ec is
    // tested before the sum, which would wrap around. A line that brings the file to exactly
    // MaxBytes still fits.
    if (!ec && size + text.size() > MaxBytes) {
        std::filesystem::path old = file_;
        old += ".1";
        std::filesystem::rename(file_, old, ec);
        if (ec) Log::Warning("Analytics: cannot start a fresh " + file_.string() + ": " + ec.message());
    }

    // A FIFO or a device in place of the log is refused, not waited on.
    const RegularFile file = OpenRegularFile(file_, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0644);
    // A failed open hands on its own status, so both kinds of failure are reported in one place
    // below.
    const StoreResult written =
        !file.IsOpen() ? file.status
                       : WriteAll(file.fd, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                  file_.string());
    if (!written.Ok()) {
        if (!failing_) Log::Warning("Analytics: a report was not recorded: " + written.message);
        failing_ = true;
        return false;
    }
    // A success ends the run of failures, so the next failure warns again.
    failing_ = false;
    return true;
}

AnalyticsSink& AnalyticsSink::Shared() {
    auto& sink = SharedSink();
    std::filesystem::path file = Paths::HasDataDir() ? Paths::DataFile(FileName) : std::filesystem::path();
    // A changed path destroys the old sink and any reference to it, which is why the services call
    // Shared() anew for each report. The new sink starts with failing_ cleared.
    if (!sink || sink->FilePath() != file) sink = std::make_unique<AnalyticsSink>(std::move(file));
    return *sink;
}

void AnalyticsSink::ResetShared() {
    SharedSink().reset();
}

}  // namespace quibb
