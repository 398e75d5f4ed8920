#pragma once
// Switches the C locale to German (de_DE.UTF-8), which writes numbers with a decimal comma, while it lives, and
// puts the earlier locale back. ./check installs and generates that locale (tools/ensure-deps.sh); Active() says
// whether the switch took place, so a test can fail, rather than pass without meaning, on a machine that lacks it.
#include <clocale>
#include <cstring>
#include <string>

namespace quibb::test {

class CommaLocale {
public:
    static constexpr const char* Name = "de_DE.UTF-8";

    CommaLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        active_ = std::setlocale(LC_ALL, Name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    }
    ~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace quibb::test
