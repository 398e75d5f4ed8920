#pragma once
// The game's configuration: content/settings.json (the shipped defaults), overridden key by key by
// settings.json in the data folder, then by the file the environment variable QUIBB_SETTINGS names, if any. Values
// are flat dotted keys ("connectivity.host"). A file that cannot be parsed is reported with its path and ignored, so
// the defaults stand.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quibb {

class Settings {
public:
    static Settings& Shared();

    // Loads the defaults file, then the override file when it exists. Returns false when a file that exists could
    // not be read or parsed (see Errors()); the values that did load stay.
    bool Load(const std::string& defaultsPath, const std::string& overridePath);
    const std::vector<std::string>& Errors() const { return errors_; }

    std::string GetString(std::string_view key, std::string_view fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    void Clear() {
        values_.clear();
        errors_.clear();
    }

    static std::string DefaultsPath();

private:
    bool LoadFile(const std::string& path, bool required);
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> errors_;
};

}  // namespace quibb
