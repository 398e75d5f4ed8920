#pragma once
// An analytics back end as the game sees it: before it may be used, a check of what it depends on; then events with
// named parameters. LocalAnalyticsBackend is this build's back end: it writes its events as lines of the analytics
// log in the data folder (AnalyticsSink), so its check asks whether that folder can be written, which answers at
// once; nothing is sent anywhere.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quibb {

class AnalyticsBackend {
public:
    enum class DependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };
    struct Param {
        std::string name;
        std::variant<int64_t, double, std::string> value;
    };

    virtual ~AnalyticsBackend() = default;
    // Starts the check (main thread). done gets its result once, in the call or later, on any thread: it only
    // records the result.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // One event with its parameters in the order given (main thread).
    virtual void LogEvent(std::string_view name, const std::vector<Param>& params) = 0;
};

class LocalAnalyticsBackend : public AnalyticsBackend {
public:
    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(std::string_view name, const std::vector<Param>& params) override;
};

}  // namespace quibb
