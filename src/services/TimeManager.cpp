/*
 * Compares the device clock with a time read from a JSON answer fetched over HTTP. ValidateTime
 * queues the callback and starts a request, a per-frame poll waits for it, OnAnswer scans the body
 * and sets the verdict, and Finish ends the check and runs the queued callbacks. The time base
 * pairs a server timestamp with the running time at its arrival, and GetCurrentServerTicksUTC
 * extrapolates from that pair. A failed check keeps the base but sets the state to Unknown, so the
 * server time reads 0 until a later check reaches a verdict.
 */
#include "services/TimeManager.h"

#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/base/Clock.h"
#include "platform/base/JsonDepth.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {
constexpr int kMaxDepth = 16;
constexpr int64_t kValidSeconds = 15;

// The SAX handler of the token scan.
struct Scan : nlohmann::json_sax<nlohmann::json> {
    TimeManager::Answer& out;
    // Not reset when an object or array ends, and a later match overwrites an earlier one:
    // {"timestamp":5,"a":{"timestamp":7}} yields 7.
    std::string lastName;
    explicit Scan(TimeManager::Answer& a) : out(a) {}
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t v) override {
        if (lastName == "timestamp") {
            out.hasTimestamp = true;
            out.timestamp = v;
        }
        return true;
    }
    // The parser reports non-negative integers here and negative ones through number_integer, so
    // both handlers are needed. A value above INT64_MAX is skipped, since the cast could not
    // represent it.
    bool number_unsigned(number_unsigned_t v) override {
        if (lastName == "timestamp" && v <= static_cast<number_unsigned_t>(INT64_MAX)) {
            out.hasTimestamp = true;
            out.timestamp = static_cast<int64_t>(v);
        }
        return true;
    }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t& v) override {
        if (lastName == "iso_time") {
            out.hasIsoTime = true;
            out.isoTime = v;
        }
        return true;
    }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t& v) override {
        lastName = v;
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// Reads exactly n decimal digits starting at the given index. On failure the output may already
// hold a partial number, so callers use it only after true.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

// Checks characters and length only. A colon passes, so the setting may carry a port, while '/',
// '?', '#' and '@' are refused because they would change the rest of the address.
bool PlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':'))
            return false;
    return true;
}

std::string DeviceIso(int64_t unixSeconds) {
    // Rounds towards minus infinity so the seconds of the day stay in 0..86399: -1 gives day -1
    // and second 86399, which is 1969-12-31T23:59:59Z.
    const int64_t days = unixSeconds >= 0 ? unixSeconds / 86400 : (unixSeconds - 86399) / 86400;
    int64_t secs = unixSeconds - days * 86400;
    // Civil from days (Howard Hinnant).
    int64_t z = days + 719468;
    // Years are counted from 1 March, which puts the leap day last. Day 0 gives z 719468, era 4,
    // doe 135080, yoe 369, doy 306 and mp 10, hence 1 January; January and February belong to the
    // next civil year, so y is 369 + 1600 + 1 = 1970.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
    return buf;
}
}  // namespace

TimeManager::TimeManager() {
    deviceUnixSeconds = [] { return (Clock::UtcNowTicks() - Clock::UnixEpochTicks) / Clock::TicksPerSecond; };
    // The steady clock does not follow changes to the device's date, so elapsed time stays right
    // when the user moves the clock.
    const auto start = std::chrono::steady_clock::now();
    realtimeSinceStartup = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

TimeManager::~TimeManager() {
    // The poll's lambda captures this, so it must not outlive the object.
    poll_.Cancel();
}

std::string TimeManager::ConfiguredUri() {
    const std::string host = Settings::Shared().GetString("services.timeHost", "");
    if (host.empty()) return {};
    if (!PlainHostName(host)) {
        Log::Warning("[ZORVManager]: services.timeHost is not a host name; the time check is off");
        return {};
    }
    return "https://" + host + "/jsontime.php";
}

TimeManager::Answer TimeManager::ScanBody(std::string_view body) {
    Answer a;
    // The depth limit is applied before parsing. A body refused here or by the parser returns the
    // untouched answer, so values collected before a syntax error are dropped.
    if (JsonNestingDepth(body, kMaxDepth) > kMaxDepth) return a;
    Answer scanned;
    Scan handler(scanned);
    if (!nlohmann::json::sax_parse(body, &handler)) return a;
    scanned.json = true;
    return scanned;
}

bool TimeManager::ParseIsoTime(std::string_view s, int64_t& utcTicks) {
    int y, mo, d, h, mi, se;
    // The length test comes before the first fixed index, and short-circuiting keeps the later
    // reads within the text.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != ' ') || !Digits(s, 11, 2, h) || s[13] != ':' ||
        !Digits(s, 14, 2, mi) || s[16] != ':' || !Digits(s, 17, 2, se))
        return false;
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes kDays. February is listed with 29 days, so the
    // leap-year test refuses the 29th separately.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || se > 59)
        return false;
    size_t i = 19;
    int64_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        int64_t scale = Clock::TicksPerSecond;
        const size_t first = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Each digit is worth a tenth of the one before: ".25" adds two tenths and five
            // hundredths of a second. Once scale reaches 0, further digits add nothing.
            scale /= 10;
            fraction += (s[i] - '0') * scale;
            ++i;
        }
        if (i == first) return false;
    }
    int64_t offsetSeconds = 0;
    if (i < s.size()) {
        if (s[i] == 'Z' && i + 1 == s.size()) {
            ++i;
        } else if ((s[i] == '+' || s[i] == '-') && i + 6 == s.size() && s[i + 3] == ':') {
            int oh, om;
            if (!Digits(s, i + 1, 2, oh) || !Digits(s, i + 4, 2, om) || oh > 14 || om > 59) return false;
            offsetSeconds = (s[i] == '+' ? 1 : -1) * (oh * 3600 + om * 60);
            i += 6;
        } else {
            return false;
        }
    }
    utcTicks = Clock::TicksFromDate(y, mo, d, h, mi, se) - offsetSeconds * Clock::TicksPerSecond + fraction;
    return true;
}

int64_t TimeManager::GetCurrentServerTicksUTC() const {
    // Both tests are needed: an answer without a timestamp can still end in a verdict while no
    // base exists. The state test also makes this return 0 while a new check is running.
    if (!HasServerTime() || !hasTimeBase_) {
        ZorvLog::Waring("Can't get server Time!");
        return 0;
    }
    const double elapsed = realtimeSinceStartup() - lastCheckTimeSinceStartup;
    return Clock::UnixEpochTicks + lastCheckUnixTimestamp * Clock::TicksPerSecond +
           static_cast<int64_t>(elapsed * static_cast<double>(Clock::TicksPerSecond));
}

void TimeManager::ValidateTime(Callback callback) {
    // Queued before the running test, so a caller that joins a check is also called back.
    if (callback) callbacks_.push_back(std::move(callback));
    if (IsChecking()) return;
    deviceTimeState = DeviceTimeState::Validating;
    checking_ = true;
    if (uri.empty() || !HttpGet::Allowed(uri, options)) {
        // Ends the check synchronously, so the callback runs before ValidateTime returns.
        OnAnswer(false, {});
        return;
    }
    request_ = std::make_unique<HttpGet>(uri, options);
    poll_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        if (!request_ || !request_->IsDone()) return true;
        // Taking the request out first lets IsChecking turn false in Finish, so a callback can
        // start another check. The local owner keeps the result alive while OnAnswer reads the
        // body.
        std::unique_ptr<HttpGet> done = std::move(request_);
        const HttpGetResult& r = done->Result();
        if (!r.ok) ZorvLog::Verbose("Time check failed: " + r.error);
        OnAnswer(r.ok, r.body);
        return false;
    });
}

void TimeManager::OnAnswer(bool ok, std::string_view body) {
    Answer a;
    if (ok) a = ScanBody(body);
    if (!ok || !a.json) {
        deviceTimeState = DeviceTimeState::Unknown;
        Finish();
        return;
    }
    // Only a timestamp moves the time base; the verdict of an answer without one uses the last base.
    if (a.hasTimestamp) {
        lastCheckUnixTimestamp = a.timestamp;
        lastCheckTimeSinceStartup = realtimeSinceStartup();
        hasTimeBase_ = true;
    }
    const int64_t device = deviceUnixSeconds();
    ZorvLog::Verbose("Server Timestamp: " + std::to_string(lastCheckUnixTimestamp) +
                     ",\nLocal device timestamp: " + std::to_string(device));
    ZorvLog::Verbose("Server ISO Time: " + a.isoTime + ",\n Local device ISO time: " + DeviceIso(device));
    int64_t iso = 0;
    // The ISO time does not affect the verdict. When it is absent or malformed, the previous
    // lastCheckISOTime stays.
    isTimeParseError = !(a.hasIsoTime && ParseIsoTime(a.isoTime, iso));
    if (!isTimeParseError) lastCheckISOTime = iso;
    const int64_t diff = lastCheckUnixTimestamp - device;
    // The limit is exclusive in both directions: 14 seconds off is Valid, 15 is Invalid.
    if (std::llabs(diff) < kValidSeconds) {
        ZorvLog::Verbose("Time is Valid!");
        deviceTimeState = DeviceTimeState::Valid;
    } else {
        ZorvLog::Verbose("Time is NOT valid !!!");
        deviceTimeState = DeviceTimeState::Invalid;
    }
    Finish();
}

void TimeManager::Finish() {
    checking_ = false;
    poll_.Cancel();
    // The list is moved out before the calls, so a callback that asks for a new check adds to a
    // fresh list and not to the one being walked.
    std::vector<Callback> callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks)
        if (c) c(deviceTimeState);
}

}  // namespace quibb
