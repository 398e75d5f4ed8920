/*
 * Fills numbered placeholders in a pattern with arguments, following the .NET style of number
 * formats. The pattern is scanned once from left to right; each placeholder is split into an index
 * and an optional format, and its argument is turned into text. Fixed-decimal formats go through a
 * decimal digit string that is rounded and then split into integer and fraction digits, so
 * rounding works on decimal digits and not on binary values. A placeholder that cannot be filled
 * stays in the output as written and is logged once, with the record of logged problems shared by
 * all threads under a mutex.
 */
#include "platform/text/TextFormat.h"

#include <charconv>
#include <cmath>
#include <mutex>
#include <set>

#include "platform/base/Log.h"

namespace quibb {

namespace {

// Precision asked of a format ("D2", "N12") is capped so that a typo cannot ask for megabytes.
constexpr int maxPrecision = 99;
// Bounds the memory held by LogOnce; once this many problems are recorded, new ones are no longer
// logged.
constexpr std::size_t maxLoggedProblems = 4096;

// A number as decimal digits: value = 0.digits x 10^point, digits without leading zeros ("" for zero).
struct Decimal {
    // Examples: 1234.5 is digits "12345" with point 4, and 0.05 is digits "5" with point -1. The
    // sign is kept apart and may remain set on a value that is zero.
    bool negative = false;
    std::string digits;
    int point = 0;
};

Decimal FromUnsigned(uint64_t v, bool negative) {
    Decimal d;
    d.negative = negative;
    if (v == 0) return d;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    d.digits.assign(buf, r.ptr);
    d.point = static_cast<int>(d.digits.size());
    return d;
}

// Negating in unsigned arithmetic also covers the lowest int64_t, whose magnitude
// 9223372036854775808 does not fit in a signed value.
uint64_t Magnitude(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The shortest decimal form that reads back as the same float or double.
Decimal FromFloating(double v, bool isFloat) {
    // The value must be finite, since the parsing below relies on an exponent; callers deal with
    // NaN and infinity first.
    Decimal d;
    d.negative = std::signbit(v);
    char buf[64];
    // A float is printed as a float: 0.1f gives "1e-01", while the same value as a double would
    // bring out digits such as 0.10000000149011612.
    std::to_chars_result r =
        isFloat ? std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<float>(v)), std::chars_format::scientific)
                : std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = s.find('e');
    for (char c : s.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view expText = s.substr(e + 1);
    // std::from_chars does not accept a leading plus sign, which to_chars writes for exponents of
    // zero and above.
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.point = 0;
        return d;
    }
    // Scientific form has one digit before the point and Decimal has none, hence the extra one:
    // 1234.5 prints as "1.2345e+03" and gets point 4.
    d.point = exponent + 1;
    return d;
}

// Rounds to the given number of decimals, halves away from zero.
void Round(Decimal& d, int decimals) {
    // Number of leading digits that survive. For 1.005 with 2 decimals, digits "1005" and point 1
    // give keep 3; the next digit is 5, so "100" becomes "101" and the result is 1.01.
    long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    // The value is below a tenth of the last kept place, so it rounds to zero. When keep is
    // exactly 0 the first digit still decides: 0.05 with 1 decimal becomes 0.1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        // The carry ran through all kept digits, or none were kept. 9.99 with 1 decimal turns "99"
        // into "00", then "100" with point 2, which is 10.
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            d.digits[i - 1] += 1;
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

// The integer digits (without leading zeros, "" for none) and exactly `decimals` fraction digits of a number
// already rounded to that many decimals.
void Split(const Decimal& d, int decimals, std::string& integer, std::string& fraction) {
    // Places outside the stored digits are filled with zeros: digits "12" with point 4 give
    // "1200", and 0.05 with 3 decimals gives an empty integer and fraction "050".
    integer.clear();
    fraction.clear();
    const int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < d.point; ++i) integer += i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
    for (int i = 0; i < decimals; ++i) {
        int at = d.point + i;
        fraction += at >= 0 && at < n ? d.digits[static_cast<std::size_t>(at)] : '0';
    }
}

std::string Group(const std::string& integer) {
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes where the number of digits still to come is a multiple of three: "1234567"
        // gets one before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

// An empty string counts as zero, which the sign checks rely on because Split leaves the integer
// empty for values below 1.
bool AllZero(std::string_view s) {
    return s.find_first_not_of('0') == std::string_view::npos;
}

// .NET's default text of a float or double: shortest round-trip digits, scientific ("1E+15", "1E-05") when the
// exponent is large or very negative.
std::string DefaultFloating(double v, bool isFloat) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    Decimal d = FromFloating(v, isFloat);
    // Covers negative zero too, which is therefore shown without a sign.
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    const int maxScale = isFloat ? 7 : 15;
    // point is the exponent plus one. The double 1E+15 has point 16 and goes scientific, as does
    // 0.00001 with point -4, while 0.0001 with point -3 stays plain.
    if (d.point > maxScale || d.point < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1, std::string::npos);
        }
        int exponent = d.point - 1;
        out += exponent < 0 ? "E-" : "E+";
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        if (e.size() < 2) e.insert(0, 2 - e.size(), '0');
        return out + e;
    }
    std::string integer, fraction;
    // Just enough decimals to show each digit: 1234.5 has 5 digits and point 4, so 1; 0.05 has 1
    // digit and point -1, so 2.
    int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    Split(d, decimals, integer, fraction);
    out += integer.empty() ? "0" : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

// Accepts nothing or one to two characters that form a number from 0 to 99. Trailing characters
// and a minus sign are refused, and out is then left unchanged.
bool ParsePrecision(std::string_view s, int fallback, int& out) {
    if (s.empty()) {
        out = fallback;
        return true;
    }
    if (s.size() > 2) return false;
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0 || v > maxPrecision) return false;
    out = v;
    return true;
}

bool IsInteger(const TextFormat::Arg& a) {
    return a.GetKind() == TextFormat::Arg::Kind::Signed || a.GetKind() == TextFormat::Arg::Kind::Unsigned;
}

// Text and Bool arguments do not get here, because FormatValue answers them before looking at the
// format.
Decimal ToDecimal(const TextFormat::Arg& a) {
    using K = TextFormat::Arg::Kind;
    switch (a.GetKind()) {
        case K::Signed:
            return FromUnsigned(Magnitude(a.Signed()), a.Signed() < 0);
        case K::Unsigned:
            return FromUnsigned(a.Unsigned(), false);
        case K::Float:
            return FromFloating(a.Floating(), true);
        default:
            return FromFloating(a.Floating(), false);
    }
}

// Returns true when it has written the complete output, so the caller must stop there and not go
// on to digits.
bool NotFinite(const TextFormat::Arg& a, std::string& out) {
    if (IsInteger(a) || std::isfinite(a.Floating())) return false;
    out = DefaultFloating(a.Floating(), false);
    return true;
}

// A custom pattern such as "0", "0.00", "#,##0.0#": required (0) and optional (#) digits, "," grouping.
bool FormatCustom(const TextFormat::Arg& a, std::string_view format, std::string& out) {
    std::size_t dot = format.find('.');
    std::string_view intPart = format.substr(0, dot);
    std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : format.substr(dot + 1);
    if (intPart.empty() && fracPart.empty()) return false;
    int minInt = 0;
    bool grouping = false, seenZero = false;
    for (std::size_t i = 0; i < intPart.size(); ++i) {
        char c = intPart[i];
        if (c == '0') {
            seenZero = true;
        } else if (c == ',') {
            // A comma groups only between digit places; trailing commas (scaling in .NET) are not supported.
            if (i == 0 || i + 1 == intPart.size()) return false;
            grouping = true;
            continue;
        } else if (c != '#') {
            return false;
        }
        // Each place from the first 0 onwards is required, even a later "#": "#,##0" needs 1 digit
        // and "0##" needs 3.
        if (seenZero) ++minInt;
    }
    int minFrac = 0, maxFrac = 0;
    for (std::size_t i = 0; i < fracPart.size(); ++i) {
        char c = fracPart[i];
        if (c != '0' && c != '#') return false;
        ++maxFrac;
        // The last 0 sets the minimum, so "#" places before it are required as well.
        if (c == '0') minFrac = maxFrac;
    }
    if (maxFrac > maxPrecision || minInt > maxPrecision) return false;
    // Comes after the pattern checks, so a malformed pattern fails for NaN and infinity too.
    if (NotFinite(a, out)) return true;

    Decimal d = ToDecimal(a);
    // Rounds to the most decimals allowed, after which optional zeros are dropped. With
    // "#,##0.0#", 1234.5 gives fraction "50", cut to "5", and the result "1,234.5".
    Round(d, maxFrac);
    std::string integer, fraction;
    Split(d, maxFrac, integer, fraction);
    while (static_cast<int>(fraction.size()) > minFrac && fraction.back() == '0') fraction.pop_back();
    if (static_cast<int>(integer.size()) < minInt)
        integer.insert(0, static_cast<std::size_t>(minInt) - integer.size(), '0');
    // Grouping follows the zero padding so that padded digits are grouped too: 5 with "0,000"
    // gives "0,005". Zero with only "#" places gives an empty text.
    std::string body = grouping ? Group(integer) : integer;
    if (!fraction.empty()) {
        body += '.';
        body += fraction;
    }
    // Decided on the rounded digits, so -0.004 with "0.00" shows as "0.00" without a minus sign.
    bool nonZero = !AllZero(integer) || !AllZero(fraction);
    out = d.negative && nonZero ? "-" + body : body;
    return true;
}

struct LoggedProblems {
    std::mutex mutex;
    std::set<std::string, std::less<>> seen;
};

void LogOnce(std::string_view pattern, std::string_view placeholder, std::string_view reason) {
    static LoggedProblems logged;
    // The separator keeps the two parts apart, so different pairs of ordinary text do not run
    // together into the same key.
    std::string key = std::string(pattern) + '\x1f' + std::string(placeholder);
    {
        // The lock covers the lookup and insert together, so two threads cannot both log the same
        // problem; it is released before the log call.
        std::lock_guard lock(logged.mutex);
        if (logged.seen.count(key) || logged.seen.size() >= maxLoggedProblems) return;
        logged.seen.insert(std::move(key));
    }
    Log::Warning("Format: \"" + std::string(placeholder) + "\" in \"" + std::string(pattern) + "\" " +
                 std::string(reason) + "; left as written");
}

}  // namespace

// Returns false when the format does not fit the argument. Text and Bool ignore the format
// altogether.
bool TextFormat::FormatValue(const Arg& a, std::string_view format, std::string& out) {
    using K = Arg::Kind;
    if (a.GetKind() == K::Text) {
        out = std::string(a.Text());
        return true;
    }
    if (a.GetKind() == K::Bool) {
        out = a.Unsigned() ? "True" : "False";
        return true;
    }
    if (format.empty()) {
        if (a.GetKind() == K::Signed) {
            out = std::to_string(a.Signed());
        } else if (a.GetKind() == K::Unsigned) {
            out = std::to_string(a.Unsigned());
        } else {
            out = DefaultFloating(a.Floating(), a.GetKind() == K::Float);
        }
        return true;
    }

    char letter = format[0];
    std::string_view rest = format.substr(1);
    int precision = 0;
    switch (letter) {
        case 'D':
        case 'd': {
            if (!IsInteger(a) || !ParsePrecision(rest, 0, precision)) return false;
            bool negative = a.GetKind() == K::Signed && a.Signed() < 0;
            std::string digits =
                a.GetKind() == K::Signed ? std::to_string(Magnitude(a.Signed())) : std::to_string(a.Unsigned());
            // Precision is the least number of digits and does not count the sign: -5 with "D3"
            // gives "-005".
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out = negative ? "-" + digits : digits;
            return true;
        }
        case 'X':
        case 'x': {
            if (!IsInteger(a) || !ParsePrecision(rest, 0, precision)) return false;
            uint64_t v = a.GetKind() == K::Unsigned ? a.Unsigned() : static_cast<uint64_t>(a.Signed());
            // Cuts a sign-extended negative back to its own width: -1 with 32 bits gives FFFFFFFF,
            // not sixteen F digits. The condition matters because shifting a 64-bit value by 64 is
            // undefined.
            if (a.Bits() < 64) v &= (uint64_t{1} << a.Bits()) - 1;
            const char* hex = letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            std::string digits;
            // The body runs at least once, so zero yields "0".
            do {
                digits.insert(digits.begin(), hex[v & 0xF]);
                v >>= 4;
            } while (v);
            if (static_cast<int>(digits.size()) < precision)
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            out = digits;
            return true;
        }
        case 'N':
        case 'n': {
            // Two decimals when no precision is given: 1234.5 with "N" gives "1,234.50".
            if (!ParsePrecision(rest, 2, precision)) return false;
            if (NotFinite(a, out)) return true;
            Decimal d = ToDecimal(a);
            Round(d, precision);
            std::string integer, fraction;
            Split(d, precision, integer, fraction);
            std::string body = Group(integer.empty() ? "0" : integer);
            if (precision > 0) {
                body += '.';
                body += fraction;
            }
            bool nonZero = !AllZero(integer) || !AllZero(fraction);
            out = d.negative && nonZero ? "-" + body : body;
            return true;
        }
        default:
            return FormatCustom(a, format, out);
    }
}

// Inserted values are not scanned again, so braces inside an argument come out unchanged. Doubled
// braces stand for single ones: "{{0}}" gives "{0}".
std::string TextFormat::FormatList(std::string_view pattern, std::initializer_list<Arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                LogOnce(pattern, "}", "is a lone closing brace (write }} for one)");
                out += '}';
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        std::size_t close = pattern.find('}', i + 1);
        std::size_t nextOpen = pattern.find('{', i + 1);
        // Another opening brace before the closing one means this brace starts nothing. In "{a
        // {0}" the first brace is written as text and "{0}" is still filled.
        if (close == std::string_view::npos || nextOpen < close) {
            // Not a placeholder: the brace stays, and scanning goes on after it.
            LogOnce(pattern, pattern.substr(i, std::min(close, nextOpen) - i), "is not closed");
            out += '{';
            ++i;
            continue;
        }
        std::string_view whole = pattern.substr(i, close - i + 1);
        std::string_view inner = pattern.substr(i + 1, close - i - 1);
        // Moved on before the checks below, so each of their early exits resumes after the
        // placeholder instead of reading it again.
        i = close + 1;

        std::size_t colon = inner.find(':');
        std::string_view indexText = inner.substr(0, colon);
        std::string_view format = colon == std::string_view::npos ? std::string_view() : inner.substr(colon + 1);
        std::size_t index = 0;
        auto r = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be digits, so "{ 0}", "{-1}" and "{0,5}" are all malformed.
        if (indexText.empty() || indexText.size() > 6 || r.ec != std::errc() ||
            r.ptr != indexText.data() + indexText.size()) {
            LogOnce(pattern, whole, "is malformed");
            out += whole;
            continue;
        }
        if (index >= args.size()) {
            LogOnce(pattern, whole, "has no argument (" + std::to_string(args.size()) + " given)");
            out += whole;
            continue;
        }
        std::string value;
        if (!FormatValue(*(args.begin() + index), format, value)) {
            LogOnce(pattern, whole, "has a format that does not fit its argument");
            out += whole;
            continue;
        }
        out += value;
    }
    return out;
}

}  // namespace quibb
