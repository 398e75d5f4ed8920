/*
 * Turns the text of a headless script into a list of ScriptCommand values and refuses the whole
 * script at its first bad line. Load reads the file and hands its text to Parse, which cuts it
 * into lines and words, picks the command by the first word and checks its arguments with the
 * helpers at the top. Parse carries one fact from line to line, whether a touch is held, so that
 * press, release, tap and drag are checked for order before anything runs. The helpers pass slices
 * of the text around; the finished commands own copies.
 */
#include "app/HeadlessScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/base/Files.h"

namespace quibb {

namespace {

// Game time one command may ask for: a year, as --seconds allows.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
// The error texts of frames and wait spell out their limits as digits (1000000000 and 31536000),
// so a changed limit needs its text changed too.
constexpr int64_t kMaxFrames = 1000000000;
// A script is a short text; anything much larger is not one.
constexpr size_t kMaxScriptBytes = 4u << 20;

// The size is written out: a new key needs the 15 raised as well, and a size larger than the list
// would leave entries with an empty name. KnownKeys lists the names in this order.
constexpr std::array<std::pair<std::string_view, Key>, 15> kKeys{{
    {"escape", Key::Escape},
    {"enter", Key::Enter},
    {"backspace", Key::Backspace},
    {"delete", Key::Delete},
    {"tab", Key::Tab},
    {"space", Key::Space},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"home", Key::Home},
    {"end", Key::End},
    {"a", Key::A},
    {"d", Key::D},
    {"s", Key::S},
}};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The words are slices of s, so they stay valid only while the text behind s does.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        // Trailing blanks leave i equal to start; without this test they would add an empty word.
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// A finite number in the usual notation, read the same way whatever the locale.
bool Number(std::string_view s, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word has to be the number, so "1.5s" is refused because reading stops at the "s".
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool Seconds(std::string_view s, double& out) {
    return Number(s, out) && out >= 0 && out <= kMaxSeconds;
}

// Writes out only on success, which lets tap try its words as a point first and fall back to a
// node's name.
bool Point(std::string_view x, std::string_view y, Vec2& out) {
    double px = 0, py = 0;
    // Far outside any screen is a typing error, not a place.
    if (!Number(x, px) || !Number(y, py) || std::fabs(px) > 1e6 || std::fabs(py) > 1e6) return false;
    out = {static_cast<float>(px), static_cast<float>(py)};
    return true;
}

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

std::string KnownKeys() {
    std::string out;
    for (const auto& [name, key] : kKeys) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace

std::optional<Key> HeadlessScript::KeyNamed(std::string_view name) {
    for (const auto& [n, key] : kKeys)
        if (n == name) return key;
    return std::nullopt;
}

// Asks ToString for each value in turn, so there is no second list of names to keep in step. A
// state numbered 256 or more would not be found.
std::optional<GameState> HeadlessScript::StateNamed(std::string_view name) {
    // Every value ToString knows; the states are small numbers.
    for (int32_t i = 0; i < 256; ++i) {
        const auto state = static_cast<GameState>(i);
        if (ToString(state) == name) return state;
    }
    return std::nullopt;
}

std::optional<HeadlessScript> HeadlessScript::Parse(std::string_view text, std::string& error) {
    HeadlessScript script;
    bool held = false;  // a press without its release yet
    int lineNumber = 0;
    size_t pos = 0;
    // An empty text gives a valid script without commands. A last line without a newline ends at
    // the text's size, and pos then lands one past it, which ends the loop.
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank lines and comments are skipped, so the number is the one an editor
        // shows.
        ++lineNumber;
        // Has to come before Trim, which does not take '\r' for a blank; otherwise a file with
        // Windows line ends would keep it in the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') continue;

        // The line is trimmed and not empty here, so there is at least one word and w[0] exists.
        const std::vector<std::string_view> w = Words(line);
        const std::string_view name = w[0];
        // The rest of the line after the command's name, for names, files and texts that may hold spaces.
        const std::string_view rest = Trim(line.substr(name.size()));
        const size_t args = w.size() - 1;
        auto fail = [&](const std::string& what) {
            // Load cuts the first five characters, "line ", off this message, so the prefix must
            // keep that length.
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };

        ScriptCommand c;
        c.line = lineNumber;
        if (name == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (args != 1 || !Seconds(w[1], c.seconds))
                return fail("wait needs one number of seconds from 0 to 31536000, as in \"wait 1.5\"");
        } else if (name == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            // -1 stands for a wrong count of words, an unreadable number or trailing characters,
            // so one range check below refuses them all.
            int64_t n = -1;
            if (args == 1) {
                const auto [e, ec] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), n);
                if (ec != std::errc() || e != w[1].data() + w[1].size()) n = -1;
            }
            if (n < 0 || n > kMaxFrames) return fail("frames needs one whole number from 0 to 1000000000");
            c.frames = n;
        } else if (name == "tap") {
            if (held) return fail("tap while a touch is down; release it first");
            // Two numbers are taken as a point before a name is considered: "tap 10 20" is a
            // point, "tap Play Button" a node. "tap 10 2o" also becomes a node's name, and shows
            // as a mistake only when the script runs.
            if (args == 2 && Point(w[1], w[2], c.from)) {
                c.kind = ScriptCommand::Kind::TapPoint;
            } else if (args >= 1) {
                c.kind = ScriptCommand::Kind::TapNode;
                c.text = rest;
            } else {
                return fail("tap needs a node's name or a screen point X Y");
            }
        } else if (name == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            if (held) return fail("drag while a touch is down; release it first");
            if (args != 5 || !Point(w[1], w[2], c.from) || !Point(w[3], w[4], c.to) || !Seconds(w[5], c.seconds))
                return fail("drag needs X1 Y1 X2 Y2 S: two screen points and the seconds the move takes");
        } else if (name == "press") {
            c.kind = ScriptCommand::Kind::Press;
            if (held) return fail("press while a touch is down; release it first");
            if (args != 2 || !Point(w[1], w[2], c.from)) return fail("press needs a screen point X Y");
            // Stays set across lines until release; meanwhile tap, drag and a second press are
            // refused, while wait, wheel, key and the checks are allowed.
            held = true;
        } else if (name == "release") {
            c.kind = ScriptCommand::Kind::Release;
            if (args != 0) return fail("release takes nothing; it lifts the touch where it is");
            if (!held) return fail("release without a press before it");
            held = false;
        } else if (name == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            if (args != 3 || !Point(w[1], w[2], c.from) || !Number(w[3], c.notches) || std::fabs(c.notches) > 1000)
                return fail("wheel needs X Y N: a screen point and the notches the wheel turns (-1000 to 1000)");
        } else if (name == "key") {
            c.kind = ScriptCommand::Kind::PressKey;
            if (args != 1) return fail("key needs one key name (" + KnownKeys() + ")");
            const std::optional<Key> k = KeyNamed(w[1]);
            if (!k) return fail("unknown key " + Quoted(w[1]) + " (known: " + KnownKeys() + ")");
            c.key = *k;
        } else if (name == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            if (rest.empty()) return fail("shot needs a file name");
            c.text = rest;
        } else if (name == "expect-state") {
            c.kind = ScriptCommand::Kind::ExpectState;
            if (args != 1) return fail("expect-state needs one state name, as in \"expect-state MENU_MAIN\"");
            const std::optional<GameState> s = StateNamed(w[1]);
            if (!s) return fail("unknown game state " + Quoted(w[1]));
            c.state = *s;
        } else if (name == "expect-quit") {
            c.kind = ScriptCommand::Kind::ExpectQuit;
            if (args != 0) return fail("expect-quit takes nothing after it");
        } else if (name == "expect-node") {
            c.kind = ScriptCommand::Kind::ExpectNode;
            if (rest.empty()) return fail("expect-node needs a node's name");
            c.text = rest;
        } else if (name == "expect-pref") {
            c.kind = ScriptCommand::Kind::ExpectPref;
            if (args < 2) return fail("expect-pref needs a key and a value");
            c.text = w[1];
            // rest begins with the key, so cutting the key's length leaves the value with its
            // inner blanks. For "expect-pref name a  b", rest is "name a  b", and dropping 4
            // characters and trimming gives "a  b". The key itself cannot hold a blank.
            c.value = Trim(rest.substr(w[1].size()));
        } else if (name == "expect-text") {
            c.kind = ScriptCommand::Kind::ExpectText;
            if (args < 2) return fail("expect-text needs a text's name and what it shows");
            c.text = w[1];
            c.value = Trim(rest.substr(w[1].size()));
        } else if (name == "log") {
            c.kind = ScriptCommand::Kind::Log;
            c.text = rest;
        } else {
            return fail("unknown command " + Quoted(name));
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<HeadlessScript> HeadlessScript::Load(const std::string& path, std::string& error) {
    const FileReadResult file = ReadFile(path, kMaxScriptBytes);
    if (!file.status.Ok()) {
        error = path + ": cannot read the script (" + file.status.message + ")";
        return std::nullopt;
    }
    // A view into file.bytes, which must outlive the call to Parse; the script returned does not
    // refer to it.
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    std::optional<HeadlessScript> script = Parse(text, error);
    // "line N: ..." becomes "FILE:N: ...", the form editors jump to.
    if (!script) error = path + ":" + error.substr(5);
    return script;
}

}  // namespace quibb
