#pragma once
// The server-time check: asks the time service ("/jsontime.php" on the host named by the setting
// "services.timeHost"; none by default) for the current time and decides whether the device clock can be trusted
// (within 15 seconds of the server). The request runs on a worker thread (HttpGet) and is polled once a frame on
// the main thread; one check is in flight at a time, and a check asked for while one runs joins it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Host.h"
#include "platform/engine/Scheduler.h"
#include "platform/net/HttpGet.h"

namespace quibb {

class TimeManager : public Host {
public:
    enum class DeviceTimeState { Unknown = 0, Invalid = 1, Validating = 2, Valid = 3 };
    using Callback = std::function<void(DeviceTimeState)>;

    // What one answer body held.
    struct Answer {
        bool json = false;
        bool hasTimestamp = false;
        int64_t timestamp = 0;
        bool hasIsoTime = false;
        std::string isoTime;
    };

    TimeManager();
    ~TimeManager() override;

    // The time service address: "https://<services.timeHost>/jsontime.php", or empty when no host is configured
    // (or the setting is not a plain host name).
    static std::string ConfiguredUri();
    // Scans a body as a stream of JSON tokens: the last property name seen names each value, at any depth; only an
    // integer "timestamp" and a string "iso_time" are taken.
    static Answer ScanBody(std::string_view body);
    // An ISO 8601 date-time ("2026-12-27T18:00:00", optional fraction, "Z" or an offset; UTC when no zone) as UTC
    // ticks from the year 1.
    static bool ParseIsoTime(std::string_view text, int64_t& utcTicks);

    std::string uri;
    HttpGetOptions options;
    // The device's clock in Unix seconds, and the app's real running time in seconds (replaceable for tests).
    std::function<int64_t()> deviceUnixSeconds;
    std::function<double()> realtimeSinceStartup;

    DeviceTimeState LocalDeviceTimeState() const { return deviceTimeState; }
    bool HasServerTime() const {
        return deviceTimeState == DeviceTimeState::Invalid || deviceTimeState == DeviceTimeState::Valid;
    }
    virtual bool IsChecking() const { return request_ != nullptr || checking_; }
    // UTC ticks of the last server timestamp plus the real time elapsed since it came; 0 (with a warning) before
    // any answer carried a timestamp.
    int64_t GetCurrentServerTicksUTC() const;
    // Checks the time once; the callback gets the final state. An address that cannot be asked ends the check at
    // once with Unknown.
    virtual void ValidateTime(Callback callback = {});
    // Applies one answer (the end of a check): a failed request, or the body of a successful one.
    void OnAnswer(bool ok, std::string_view body);

    DeviceTimeState deviceTimeState = DeviceTimeState::Unknown;
    double lastCheckTimeSinceStartup = 0;
    int64_t lastCheckISOTime = 0;
    int64_t lastCheckUnixTimestamp = 0;
    bool isTimeParseError = false;

private:
    void Finish();

    std::unique_ptr<HttpGet> request_;
    TaskHandle poll_;
    bool checking_ = false;
    bool hasTimeBase_ = false;
    std::vector<Callback> callbacks_;
};

}  // namespace quibb
