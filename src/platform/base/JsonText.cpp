/*
 * Explains why a text does not hold a JSON object. JsonObjectProblem rules out other encodings by
 * their byte-order marks, then parses the text into a tree and checks the type of its root. Only
 * when that parse fails does it run a second one with ProblemFinder, whose callbacks keep a stack
 * of the open containers, so that the error can be given with its path.
 */
#include "platform/base/JsonText.h"

#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace quibb {

namespace {

// What stops a JSON text from parsing, as the parser says it, with the key it was reading ("ads.fillRate",
// "list[2]"): nlohmann's own message names the position but not the key.
class ProblemFinder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Stays empty unless parse_error runs.
    std::string problem;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    // The parent's index moves only when this container closes, so an error inside the third
    // element still reads "[2]".
    bool start_object(std::size_t) override {
        frames_.push_back({true, {}, 0});
        return true;
    }
    bool key(string_t& k) override {
        // Kept until the next key replaces it, so an error just after a value still names that
        // value's key.
        frames_.back().key = k;
        return true;
    }
    bool end_object() override { return End(); }
    bool start_array(std::size_t) override {
        frames_.push_back({false, {}, 0});
        return true;
    }
    bool end_array() override { return End(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." without its tag.
        if (!what.empty() && what.front() == '[') {
            // The first "] " ends the tag; later ones belong to the message and stay.
            const std::size_t close = what.find("] ");
            if (close != std::string::npos) what.erase(0, close + 2);
        }
        // Built by appending: g++ 12 gives a false -Wrestrict on the equivalent chain of operator+.
        const std::string at = Path();
        problem.clear();
        // The path is empty when the error is outside any container or before the first key of the
        // root object.
        if (!at.empty()) {
            problem += "at \"";
            problem += at;
            problem += "\": ";
        }
        problem += what;
        // Returning false stops the parser; the other callbacks return true to go on.
        return false;
    }

private:
    struct Frame {
        bool object;
        std::string key;
        // Elements finished so far, which is also the index of the one being read: after 1 and 2
        // in "[1,2,x" it is 2.
        std::size_t index;
    };
    bool Value() {
        // Only arrays count; in an object the key already marks the place, and a root value has no
        // frame.
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
        return true;
    }
    bool End() {
        // Popped first, because the closed container is itself one finished element of its parent.
        frames_.pop_back();
        return Value();
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.object) {
                // No key has been read in this object yet, so it adds nothing, not even a dot.
                if (f.key.empty()) continue;
                if (!path.empty()) path += '.';
                path += f.key;
            } else {
                path += '[';
                path += std::to_string(f.index);
                path += ']';
            }
        }
        return path;
    }
    std::vector<Frame> frames_;
};

// A byte-order mark that says the text is not UTF-8; nothing for UTF-8 text.
const char* OtherEncoding(std::string_view text) {
    auto starts = [&](std::string_view mark) { return text.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes; as a plain C string this mark would be empty and match
    // every text.
    if (starts("\x00\x00\xFE\xFF"sv)) return "UTF-32 (big-endian)";
    // Must precede the UTF-16 little-endian test, whose two bytes also begin this mark.
    if (starts("\xFF\xFE\x00\x00"sv)) return "UTF-32 (little-endian)";
    if (starts("\xFE\xFF"sv)) return "UTF-16 (big-endian)";
    if (starts("\xFF\xFE"sv)) return "UTF-16 (little-endian)";
    return nullptr;
}

const char* JsonTypeName(const nlohmann::json& j) {
    if (j.is_array()) return "an array";
    if (j.is_string()) return "a text";
    if (j.is_number()) return "a number";
    if (j.is_boolean()) return "true or false";
    // Reached for null; the caller has already ruled out objects.
    return "null";
}
}  // namespace

std::string_view WithoutUtf8Mark(std::string_view text) {
    // A text shorter than the mark compares unequal and comes back whole. The result points into
    // the caller's text.
    return text.substr(0, 3) == "\xEF\xBB\xBF" ? text.substr(3) : text;
}

std::string JsonObjectProblem(std::string_view text) {
    if (const char* encoding = OtherEncoding(text))
        return std::string("starts with the byte-order mark of ") + encoding + " text; it is read as UTF-8";
    // Without exceptions a failure yields only a discarded value and no reason, hence the second
    // parse below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        ProblemFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        return finder.problem.empty() ? std::string("not JSON") : finder.problem;
    }
    if (!j.is_object()) return std::string("holds ") + JsonTypeName(j) + ", not a JSON object";
    return {};
}

}  // namespace quibb
