#include "platform/base/Settings.h"

#include "platform/base/JsonDepth.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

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
    if (file.status.status == StoreStatus::NotFound && !required) return true;
    if (!file.status.Ok()) {
        errors_.push_back(path + ": cannot be read (" + file.status.message + ")");
        Log::Error("Settings: " + errors_.back() + "; its values are ignored");
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    if (JsonNestingDepth(text, kMaxDepth) > kMaxDepth) {
        errors_.push_back(path + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
        Log::Error("Settings: " + errors_.back() + "; its values are ignored");
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        errors_.push_back(path + ": not a JSON object");
        Log::Error("Settings: " + errors_.back() + "; its values are ignored");
        return false;
    }
    std::map<std::string, std::string, std::less<>> loaded;
    if (!Flatten(j, "", 1, loaded)) {
        errors_.push_back(path + ": nested more than " + std::to_string(kMaxDepth) + " levels deep");
        Log::Error("Settings: " + errors_.back() + "; its values are ignored");
        return false;
    }
    for (auto& [key, value] : loaded) values_[key] = std::move(value);
    return true;
}

bool Settings::Load(const std::string& defaultsPath, const std::string& overridePath) {
    bool ok = LoadFile(defaultsPath, true);
    if (!overridePath.empty()) ok = LoadFile(overridePath, false) && ok;
    // Automated runs (the test suite) point this at a file of their own, e.g. to keep every probe on loopback.
    if (const char* extra = std::getenv("QUIBB_SETTINGS"); extra && *extra) ok = LoadFile(extra, true) && ok;
    return ok;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = 0;
    auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return ec == std::errc() && p == it->second.data() + it->second.size() ? v : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // from_chars reads "." as the decimal point whatever the C locale says (strtod would not).
    double v = 0;
    auto [p, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return ec == std::errc() && p == it->second.data() + it->second.size() ? v : fallback;
}

}  // namespace quibb
