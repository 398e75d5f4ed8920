#pragma once
// A duration as three display texts (hours, minutes, seconds), "--" while unset. The texts arrive formatted.
#include <string>

namespace quibb {

class TimeHMS {
public:
    std::string H = "--";
    std::string M = "--";
    std::string S = "--";

    TimeHMS() = default;
    TimeHMS(std::string h, std::string m, std::string s) : H(std::move(h)), M(std::move(m)), S(std::move(s)) {}

    std::string ToString() const { return H + ":" + M + ":" + S; }
    std::string ToStringSpaced() const { return H + " : " + M + " : " + S; }
};

}  // namespace quibb
