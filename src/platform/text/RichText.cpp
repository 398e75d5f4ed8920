/*
 * Turns markup into a flat list of styled runs. RichText::Parse lets a Parser walk the string
 * once: Run finds the tags, Tag changes the bold, colour and link state or passes sprites to
 * Sprite, and AddText appends text in the style then in force. Text in front of a tag must be
 * added after the tag has proved valid but before the style changes. Markup that is not understood
 * is no error and stays as text. EscapeRichText works in the other direction, so that text comes
 * through Parse unchanged.
 */
#include "platform/text/RichText.h"

#include <cctype>
#include <charconv>

namespace quibb {

namespace {

constexpr std::string_view noparseClose = "</noparse>";

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because std::tolower is undefined for negative values, which bytes above
    // 127 have where char is signed.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns the position in haystack, not relative to from, or npos when there is no match.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (needle.size() > haystack.size()) return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < needle.size() && match; ++k)
            match = std::tolower(static_cast<unsigned char>(haystack[i + k])) ==
                    std::tolower(static_cast<unsigned char>(needle[k]));
        if (match) return i;
    }
    return std::string_view::npos;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

struct Value {
    std::string text;
    // Kept because Sprite refuses a quoted number as an index.
    bool quoted = false;
};

// The attributes of a tag after its name: an optional "=value" right after the name, then blank-separated
// key[=value] pairs, then an optional closing "/".
struct Attributes {
    // The value directly after the tag name, such as the colour in a color tag; unset when the
    // name has no "=".
    std::optional<Value> main;
    // Keys are lower-case and unique, in written order. A key without "=" has no value, which
    // differs from an empty quoted one.
    std::vector<std::pair<std::string, std::optional<Value>>> pairs;
};

// Reads one value at pos and leaves pos just behind it. A quoted value may hold blanks or be
// empty, and has no escape for a quote inside it; an unquoted one must not be empty.
bool ReadValue(std::string_view s, std::size_t& pos, Value& v) {
    if (pos < s.size() && s[pos] == '"') {
        std::size_t end = s.find('"', pos + 1);
        if (end == std::string_view::npos) return false;
        v.text = std::string(s.substr(pos + 1, end - pos - 1));
        v.quoted = true;
        pos = end + 1;
        return true;
    }
    // A slash ends the value only as the very last character, so "a/b/" gives "a/b" and leaves the
    // closing slash to ReadAttributes.
    std::size_t start = pos;
    while (pos < s.size() && !IsSpace(s[pos]) && !(s[pos] == '/' && pos + 1 == s.size())) ++pos;
    v.text = std::string(s.substr(start, pos - start));
    return !v.text.empty();
}

// For the input ="icons" index=3 tint/ this sets main to the quoted "icons", adds index with "3"
// and tint without a value, and accepts the final slash.
bool ReadAttributes(std::string_view s, Attributes& a) {
    std::size_t pos = 0;
    if (pos < s.size() && s[pos] == '=') {
        ++pos;
        Value v;
        if (!ReadValue(s, pos, v)) return false;
        a.main = v;
    }
    while (pos < s.size()) {
        if (!IsSpace(s[pos])) {
            if (s[pos] == '/' && pos + 1 == s.size()) return true;
            return false;  // attributes must be separated by blanks
        }
        while (pos < s.size() && IsSpace(s[pos])) ++pos;
        if (pos == s.size()) return true;
        if (s[pos] == '/' && pos + 1 == s.size()) return true;
        std::size_t start = pos;
        while (pos < s.size() && std::isalpha(static_cast<unsigned char>(s[pos]))) ++pos;
        if (pos == start) return false;
        std::string key = Lower(s.substr(start, pos - start));
        // A repeated key makes the whole tag malformed; neither value wins.
        for (auto& p : a.pairs)
            if (p.first == key) return false;
        std::optional<Value> value;
        if (pos < s.size() && s[pos] == '=') {
            ++pos;
            Value v;
            if (!ReadValue(s, pos, v)) return false;
            value = v;
        }
        a.pairs.emplace_back(std::move(key), std::move(value));
    }
    return true;
}

bool ParseIndex(std::string_view s, int& out) {
    // At most nine digits, so the largest value, 999999999, fits a 32-bit int and the from_chars
    // result needs no check. Signs and blanks fail the digit test.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return true;
}

bool ParseColor(const Value& v, Color& out) {
    std::string_view s = v.text;
    // The length includes the "#": six digits for a colour, eight for a colour with alpha.
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    uint32_t x = 0;
    for (char c : s.substr(1)) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Each digit takes four bits, so eight digits just fill the 32 bits of x.
        x = (x << 4) | static_cast<uint32_t>(d);
    }
    if (s.size() == 7) {
        out = Color::FromHex(x);
    } else {
        // Alpha is the last byte: "#FF000080" splits into colour 0xFF0000 and alpha 128 / 255,
        // about 0.5.
        out = Color::FromHex(x >> 8, static_cast<float>(x & 0xFF) / 255.0f);
    }
    return true;
}

// Holds the state of a single parse. Run does not reset it, so each parse needs a new Parser.
class Parser {
public:
    std::vector<RichTextRun> runs;

    void Run(std::string_view s) {
        std::size_t i = 0;
        // Start of the text not yet added to runs; everything before it has been added or was an
        // applied tag.
        std::size_t textStart = 0;
        while (i < s.size()) {
            if (s[i] != '<') {
                ++i;
                continue;
            }
            // Stopping at either bracket keeps a stray "<" from swallowing a later tag: in "1 < 2
            // <b>" the first one meets another "<" and stays text. It also means a quoted value
            // cannot contain either bracket.
            std::size_t close = s.find_first_of("<>", i + 1);
            if (close == std::string_view::npos || s[close] == '<') {
                ++i;  // a lone "<" is text
                continue;
            }
            std::string_view inside = s.substr(i + 1, close - i - 1);
            // Handled here and not in Tag, because everything up to the closing tag must be
            // skipped unparsed. Without a closing tag, the rest of the input is literal.
            if (Lower(inside) == "noparse") {
                AddText(s.substr(textStart, i - textStart));
                std::size_t from = close + 1;
                std::size_t end = FindNoCase(s, noparseClose, from);
                AddText(s.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
                i = end == std::string_view::npos ? s.size() : end + noparseClose.size();
                textStart = i;
                continue;
            }
            // Text before the tag belongs to the style in force before it.
            std::string_view before = s.substr(textStart, i - textStart);
            // For "a<x>b" Tag returns false, textStart stays 0, and the text comes out as one
            // piece, "a<x>b".
            bool applied = Tag(inside, before);
            i = close + 1;
            // A tag that is not applied stays in the text and is taken up with the text that follows.
            if (applied) textStart = i;
        }
        AddText(s.substr(textStart));
    }

private:
    // A count, so nested bold tags need as many closing tags before the text is plain again.
    int boldDepth = 0;
    // A stack, so closing an inner colour brings back the outer one.
    std::vector<Color> colors;
    std::vector<std::string> links;

    RichTextRun Styled(RichTextRun::Kind kind) const {
        RichTextRun r;
        r.kind = kind;
        r.bold = boldDepth > 0;
        if (!colors.empty()) r.color = colors.back();
        if (!links.empty()) r.link = links.back();
        return r;
    }

    void AddText(std::string_view text) {
        if (text.empty()) return;
        RichTextRun r = Styled(RichTextRun::Kind::Text);
        // Joins text of equal style, so noparse sections and tags without effect do not split it.
        // A sprite run in between prevents the join.
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.kind == RichTextRun::Kind::Text && last.bold == r.bold && last.color == r.color &&
                last.link == r.link) {
                last.text += text;
                return;
            }
        }
        r.text = std::string(text);
        runs.push_back(std::move(r));
    }

    // Applies a tag; false when it is not one we know, or malformed (nothing has changed then).
    bool Tag(std::string_view inside, std::string_view before) {
        if (!inside.empty() && inside[0] == '/') {
            std::string name = Lower(inside.substr(1));
            while (!name.empty() && IsSpace(name.back())) name.pop_back();
            // Closing tags act on their own style alone, so overlapping tags need not close in
            // reverse order. One with nothing to close is still applied and vanishes from the
            // text.
            if (name == "b") {
                AddText(before);
                if (boldDepth > 0) --boldDepth;
                return true;
            }
            if (name == "color") {
                AddText(before);
                if (!colors.empty()) colors.pop_back();
                return true;
            }
            if (name == "link") {
                AddText(before);
                if (!links.empty()) links.pop_back();
                return true;
            }
            if (name == "noparse") {
                AddText(before);  // nothing to close
                return true;
            }
            return false;
        }
        std::size_t nameEnd = 0;
        while (nameEnd < inside.size() && std::isalpha(static_cast<unsigned char>(inside[nameEnd]))) ++nameEnd;
        std::string name = Lower(inside.substr(0, nameEnd));
        std::string_view rest = inside.substr(nameEnd);
        if (name == "b") {
            // The bold tag takes nothing after its name; even a trailing blank makes it plain
            // text.
            if (!rest.empty()) return false;
            AddText(before);
            ++boldDepth;
            return true;
        }
        Attributes a;
        if (!ReadAttributes(rest, a)) return false;
        if (name == "color") {
            Color c;
            // All checks come before AddText and push_back, so a refused tag leaves the runs and
            // the colour stack untouched.
            if (!a.main || !a.pairs.empty() || !ParseColor(*a.main, c)) return false;
            AddText(before);
            colors.push_back(c);
            return true;
        }
        if (name == "link") {
            if (!a.main || !a.pairs.empty() || a.main->text.empty()) return false;
            AddText(before);
            links.push_back(a.main->text);
            return true;
        }
        if (name == "sprite") return Sprite(a, before);
        return false;
    }

    // Accepts two forms. With an index attribute, the main value names the asset; without one, the
    // main value is itself the index and must be unquoted. An index attribute alone is enough and
    // leaves spriteAsset unset.
    bool Sprite(const Attributes& a, std::string_view before) {
        RichTextRun r = Styled(RichTextRun::Kind::Sprite);
        bool haveIndex = false;
        for (auto& [key, value] : a.pairs) {
            if (key == "index") {
                if (!value || value->quoted || !ParseIndex(value->text, r.spriteIndex)) return false;
                haveIndex = true;
            } else if (key == "tint") {
                // A bare tint means the same as tint=1.
                if (!value || value->text == "1")
                    r.tint = true;
                else if (value->text == "0")
                    r.tint = false;
                else
                    return false;
            } else {
                return false;
            }
        }
        if (a.main) {
            if (haveIndex) {
                if (a.main->text.empty()) return false;
                r.spriteAsset = a.main->text;
            } else {
                if (a.main->quoted || !ParseIndex(a.main->text, r.spriteIndex)) return false;
            }
        } else if (!haveIndex) {
            return false;
        }
        // Comes last, once nothing can fail any more, and before the sprite is pushed, so the runs
        // keep the order of the markup.
        AddText(before);
        runs.push_back(std::move(r));
        return true;
    }
};

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view markup) {
    Parser p;
    p.Run(markup);
    // runs is a member of p, which a plain return would copy, hence the explicit move.
    return std::move(p.runs);
}

// Sprites and applied tags leave no trace in the result, while tags that were not understood
// appear as written.
std::string RichText::PlainText(std::string_view markup) {
    std::string out;
    for (auto& r : Parse(markup))
        if (r.kind == RichTextRun::Kind::Text) out += r.text;
    return out;
}

std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Only "<" can begin a tag, so wrapping it alone is enough. When parsed, "a<b" comes back
        // as a single run because AddText joins the three pieces.
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out += c;
    }
    return out;
}

}  // namespace quibb
