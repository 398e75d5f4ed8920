/*
 * Loads JSON settings files into one flat map of text values and converts a value to a number only
 * when a getter asks for it. Load reads the files in order, so a later file replaces the keys it
 * shares with an earlier one. Getters return the caller's fallback for a missing key without a
 * word, and the numeric ones warn through WarnOnce when the stored text does not fit.
 */
#include "platform/base/Settings.h"

#include "platform/base/JsonDepth.h"
#include "platform/base/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace quibb {

Settings& Settings::Shared() {
    static Settings s;
    return s;
}

std::string Settings::DefaultsPath() {
    return std::string(QUIBB_CONTENT_DIR) + "/settings.json";
}

namespace {
// Real settings files are two or three levels deep; the cap keeps a damaged or hostile file from costing a stack
// frame and a key as long as its path for every level.
constexpr int kMaxDepth = 32;
// Far beyond any real settings file; a larger one is refused rather than read into memory.
constexpr std::size_t kMaxFileBytes = 1u << 20;

// Turns nested objects into dotted keys: {"a":{"b":5}} stores "5" under "a.b". Strings are stored
// without their quotes; numbers, booleans, null and whole arrays are stored as their JSON text.
// Returns false once an object lies deeper than the cap, with out partly filled.
bool Flatten(const nlohmann::json& j, const std::string& prefix, int depth,
             std::map<std::string, std::string, std::less<>>& out) {
    if (depth > kMaxDepth) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it->is_object()) {
            if (!Flatten(*it, key, depth + 1, out)) return false;
        } else if (it->is_string()) {
            out[key] = it->get<std::string>();
        } else {
            out[key] = it->dump();
        }
    }
    return true;
}

}  // namespace

bool Settings::LoadFile(const std::string& path, bool required) {
    FileReadResult file = ReadFile(path, kMaxFileBytes);
    // A missing optional file counts as success and changes nothing; any other read failure is
    // still refused.
    if (file.status.status == StoreStatus::NotFound && !required) return true;
    auto refuse = [&](const std::string& why) {
        errors_.push_back(path + ": " + why);
        Log::Error("Settings: " + errors_.back() + "; its values are ignored");
        return false;
    };
    if (!file.status.Ok()) return refuse("cannot be read (" + file.status.message + ")");
    // A UTF-8 byte-order mark (some editors write one) says nothing.
    const std::string_view text =
        WithoutUtf8Mark(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    // Measured on the raw text, so an over-deep file is refused before a tree is built from it.
    if (JsonNestingDepth(text, kMaxDepth) > kMaxDepth)
        return refuse("nested more than " + std::to_string(kMaxDepth) + " levels deep");
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return refuse(JsonObjectProblem(text));
    // Filled apart from values_, so a file refused halfway through flattening leaves the current
    // settings untouched.
    std::map<std::string, std::string, std::less<>> loaded;
    if (!Flatten(j, "", 1, loaded)) return refuse("nested more than " + std::to_string(kMaxDepth) + " levels deep");
    for (auto& [key, value] : loaded) {
        // The key has a new value, so a bad one may be warned about again.
        warned_.erase(key);
        values_[key] = std::move(value);
    }
    return true;
}

bool Settings::Load(const std::string& defaultsPath, const std::string& overridePath) {
    bool ok = LoadFile(defaultsPath, true);
    // LoadFile stands to the left of && so that it runs even when an earlier file failed.
    if (!overridePath.empty()) ok = LoadFile(overridePath, false) && ok;
    // Automated runs (the test suite) point this at a file of their own, e.g. to keep every probe on loopback.
    if (const char* extra = std::getenv("QUIBB_SETTINGS"); extra && *extra) ok = LoadFile(extra, true) && ok;
    return ok;
}

void Settings::WarnOnce(std::string_view key, const std::string& value, const std::string& wanted,
                        const std::string& fallback) const {
    // emplace reports false when the key is already in the set, which means it has been warned
    // about.
    if (!warned_.emplace(key).second) return;
    Log::Warning("Settings: \"" + std::string(key) + "\" is " + value + ", not " + wanted + "; using " + fallback);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    return GetInt(key, fallback, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int Settings::GetInt(std::string_view key, int fallback, int min, int max) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    long long v = 0;
    // Parsed as long long, so 3000000000 is seen as out of range rather than cut down to an int.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Text left over means this is not a whole number: "2.0" stops at the dot. Empty text leaves
    // nothing over, so ec is tested as well.
    if (p != text.data() + text.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        WarnOnce(key, text, range, std::to_string(fallback));
        return fallback;
    }
    // On overflow v keeps its 0, which could lie inside the range, so ec must be tested too.
    if (ec == std::errc::result_out_of_range || v < min || v > max) {
        WarnOnce(key, text, range, std::to_string(fallback));
        return fallback;
    }
    return static_cast<int>(v);
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    return GetDouble(key, fallback, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
}

double Settings::GetDouble(std::string_view key, double fallback, double min, double max) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& text = it->second;
    // from_chars reads "." as the decimal point whatever the C locale says (strtod would not).
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars accepts "inf" and "nan", and a NaN passes both range comparisons, hence the
    // isfinite test.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v < min || v > max) {
        // With the limits the two-argument overload passes, the warning says "a finite number"
        // instead of printing huge bounds.
        const bool whole = min == -std::numeric_limits<double>::max() && max == std::numeric_limits<double>::max();
        char bounds[96];
        std::snprintf(bounds, sizeof bounds, "a number from %g to %g", min, max);
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", fallback);
        WarnOnce(key, text, whole ? std::string("a finite number") : std::string(bounds), shown);
        return fallback;
    }
    return v;
}

}  // namespace quibb
