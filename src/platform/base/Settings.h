#pragma once
// The game's configuration: content/settings.json (the shipped defaults), overridden key by key by
// settings.json in the data folder, then by the file the environment variable QUIBB_SETTINGS names, if any. Values
// are flat dotted keys ("connectivity.host"). A file that cannot be used is reported with its path and what is wrong
// with it (where the parser stopped and why, naming the key it was reading; a text that is not UTF-8), and ignored,
// so the defaults stand; a UTF-8 byte-order mark at its start is skipped. A value of the wrong type or out of range
// for what asks for it reads as the fallback, with a warning naming the key (once per key).
#include <map>
#include <set>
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
    // A whole number that fits an int; the fallback (warned) for anything else.
    int GetInt(std::string_view key, int fallback) const;
    // A finite number; the fallback (warned) for anything else.
    double GetDouble(std::string_view key, double fallback) const;
    // As above, and from min to max; the fallback (warned) outside.
    int GetInt(std::string_view key, int fallback, int min, int max) const;
    double GetDouble(std::string_view key, double fallback, double min, double max) const;
    void Set(std::string key, std::string value) {
        warned_.erase(key);
        values_[std::move(key)] = std::move(value);
    }
    void Clear() {
        values_.clear();
        errors_.clear();
        warned_.clear();
    }

    static std::string DefaultsPath();

private:
    bool LoadFile(const std::string& path, bool required);
    void WarnOnce(std::string_view key, const std::string& value, const std::string& wanted,
                  const std::string& fallback) const;
    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> errors_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace quibb
