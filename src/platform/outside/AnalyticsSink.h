#pragma once
// Where the analytics, attribution, analytics back-end and social-network reports of this build go: one JSON object
// a line appended to "analytics.jsonl" in the data folder. Nothing is sent anywhere. Each line carries the UTC time
// ("time", ISO 8601 with milliseconds) and the reporting service ("service") before the record's own fields, in
// the order the record gives them.
//
// When the file grows past MaxBytes it is renamed to "analytics.jsonl.1" (replacing an older one) and a fresh file
// is started, so the log never fills the disk. A line that cannot be written is logged as a warning once per run
// of failures and dropped; the game goes on. Main thread only.
#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quibb {

class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr std::uintmax_t MaxBytes = 16u << 20;

    explicit AnalyticsSink(std::filesystem::path file);
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Appends one line: {"time":..., "service": service, then the fields of record}. Returns false when the line
    // could not be written.
    bool Append(std::string_view service, const nlohmann::ordered_json& record);
    const std::filesystem::path& FilePath() const { return file_; }

    // The sink of this run: "analytics.jsonl" in the current data folder. It is made at first use and kept while
    // the data folder stays; a run that sets another data folder (a second run in the same process) gets a fresh
    // sink on it. Without a data folder the lines are dropped with one warning. ResetShared forgets the sink.
    static AnalyticsSink& Shared();
    static void ResetShared();

private:
    std::filesystem::path file_;
    bool failing_ = false;
};

}  // namespace quibb
