#pragma once
// Composite formatting in the "{0}" style: Format("{0} of {1:N0}", name, 1200) gives "name of 1,200".
//
// Placeholders are {index} or {index:format}; "{{" and "}}" stand for braces. Formats of numbers:
//   D or Dn   integer, at least n digits ("{0:D2}" of 5 is "05")
//   N or Nn   n decimals (default 2), thousands grouped by "," in threes ("{0:N0}" of 1200000 is "1,200,000")
//   X or Xn   integer in hexadecimal, upper (X) or lower (x) case, at least n digits
//   0, 0.00, #,##0.0# ...   a custom pattern: 0 is a required digit, # an optional one, "," groups the integer part
// Numbers are always written with "." and ",", whatever the system locale. Rounding is half away from zero on the
// number's shortest exact decimal form (2.5 gives 3, 1.005 with two decimals gives 1.01). A format given to a text
// (or a bool) is ignored, so "{0:D2}" of the text "07" is "07". A placeholder whose index has no argument, that is
// malformed, or whose format does not fit its argument is left in the result as written and logged once; Format
// never throws.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace quibb {

class TextFormat {
public:
    // One argument: a text, an integer, a float or a double.
    class Arg {
    public:
        enum class Kind { Text, Signed, Unsigned, Float, Double, Bool };

        Arg(std::string_view s) : kind_(Kind::Text), text_(s) {}
        Arg(const std::string& s) : kind_(Kind::Text), text_(s) {}
        Arg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
        Arg(char c) : kind_(Kind::Text), text_(&char_, 1), char_(c) {}
        Arg(bool b) : kind_(Kind::Bool), u_(b) {}
        Arg(float f) : kind_(Kind::Float), d_(f) {}
        Arg(double d) : kind_(Kind::Double), d_(d) {}
        template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) Arg(T v)
            : bits_(static_cast<int>(sizeof(T) * 8)) {
            if constexpr (std::is_signed_v<T>) {
                kind_ = Kind::Signed;
                i_ = v;
            } else {
                kind_ = Kind::Unsigned;
                u_ = v;
            }
        }
        Arg(const Arg& o)
            : kind_(o.kind_), text_(o.text_), char_(o.char_), i_(o.i_), u_(o.u_), d_(o.d_), bits_(o.bits_) {
            if (kind_ == Kind::Text && o.text_.data() == &o.char_) text_ = std::string_view(&char_, 1);
        }
        Arg& operator=(const Arg&) = delete;

        Kind GetKind() const { return kind_; }
        std::string_view Text() const { return text_; }
        int64_t Signed() const { return i_; }
        uint64_t Unsigned() const { return u_; }
        double Floating() const { return d_; }
        // Width of an integer argument in bits (hexadecimal of a negative number is its two's complement).
        int Bits() const { return bits_; }

    private:
        Kind kind_ = Kind::Text;
        std::string_view text_;
        char char_ = 0;
        int64_t i_ = 0;
        uint64_t u_ = 0;
        double d_ = 0;
        int bits_ = 64;
    };

    static std::string FormatList(std::string_view pattern, std::initializer_list<Arg> args);

    template <class... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        return FormatList(pattern, {Arg(args)...});
    }

    // One value as "{0:format}" would write it; false (and out untouched) when the format does not fit the value.
    static bool FormatValue(const Arg& arg, std::string_view format, std::string& out);
};

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    return TextFormat::FormatList(pattern, {TextFormat::Arg(args)...});
}

}  // namespace quibb
