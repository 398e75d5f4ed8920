/*
 * Turns the command-line arguments into one options record, or into a single message that tells
 * the user what is wrong. Parse walks the arguments once from left to right, checking each value
 * as it meets it, and stops at the first problem. Only after that walk does it check the options
 * against each other, so they may come in any order. Two small readers handle seconds and window
 * sizes, writing to locals of Parse that are copied into the record only when the text was valid.
 * The help text is a separate literal that the parser never consults, so a changed option or limit
 * has to be edited in both places.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quibb {

namespace {

// Game time a run may ask for: a year, far beyond any test, well inside the frame counter.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;

// Accepts the text only if strtod consumes the whole of it and the number lies from 0 to
// kMaxSeconds. The output is written only on success.
bool ParseSeconds(const std::string& text, double& out) {
    // Both cases would slip past the checks below. On empty text strtod converts nothing and
    // leaves end at the start, which is also the end of the text, so it would read as 0. Leading
    // white space is skipped by strtod, so " 5" would read as 5.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    // strtod sets errno on a range error but never clears it, so a value left by an earlier call
    // would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The end pointer catches trailing text: "5s" stops at the s. errno catches "1e999". The words
    // "inf" and "nan" parse without an error, and a NaN is neither below 0 nor above the limit, so
    // isfinite has to refuse it.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds) return false;
    out = v;
    return true;
}

// "WxH" with each side from 1 to 16384.
bool ParseSize(const std::string& text, std::pair<int, int>& out) {
    // Splits at the first x of either case. "540x960" has it at index 3, giving "540" and "960";
    // "x960" and "540x" are refused here for a missing side. In "1x2x3" the second side becomes
    // "2x3", which the digit check refuses.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto side = [](const std::string& t, int& v) {
        // 16384 has five digits, so a longer text is refused before the conversion. With digits
        // only and at most 99999, std::stoi can neither throw nor overflow. Signs and spaces fail
        // the digit check.
        if (t.empty() || t.size() > 5) return false;
        for (char c : t)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = std::stoi(t);
        return v >= 1 && v <= 16384;
    };
    // The first side may already be stored when the second one fails, so the output means
    // something only when the result is true.
    return side(text.substr(0, x), out.first) && side(text.substr(x + 1), out.second);
}

}  // namespace

// Expects the arguments without the program's name, since each element must be an option or the
// value of one. On failure the result is empty and error holds the message; on success error is
// left as it was.
std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // One flag per option that may be given once. --help has none, so repeating it is accepted.
    bool sawHeadless = false, sawSeconds = false, sawDataDir = false, sawWindow = false, sawFullscreen = false,
         sawScreenshot = false, sawScript = false, sawSeed = false, sawDemo = false, sawRemoteConfig = false,
         sawAds = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b". A short option
            // is not split: "-h=1" stays whole and ends as an unknown option.
            if (size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        // Takes the option's value: the part after '=' or the next argument.
        auto takeValue = [&](std::string& out) {
            // An empty part after '=' still counts as a value, so "--seconds=" never takes the
            // next argument; the option's own check then refuses the empty text.
            if (value) {
                out = *value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Moves the loop's index onto the value, so the loop's own increment steps past it.
            // For "--seconds 5" at index 0, i becomes 1 here and the next option is read at 2.
            out = args[++i];
            return true;
        };
        // Called before takeValue in the conditions below, so a repeated option is reported as
        // repeated even when its value is missing too.
        auto once = [&](bool& seen) {
            if (seen) {
                error = name + " is given more than once";
                return false;
            }
            seen = true;
            return true;
        };
        auto noValue = [&] {
            // Tests whether a value is present, not its content, so "--demo=" is refused just like
            // "--demo=1".
            if (!value) return true;
            error = name + " takes no value";
            return false;
        };

        if (name == "--help" || name == "-h") {
            if (!noValue()) return std::nullopt;
            // Parsing goes on after this, so a bad option later on the line is still reported
            // instead of the help.
            o.help = true;
        } else if (name == "--demo") {
            if (!noValue() || !once(sawDemo)) return std::nullopt;
            o.demo = true;
        } else if (name == "--headless") {
            if (!noValue() || !once(sawHeadless)) return std::nullopt;
            o.backend = Backend::Headless;
        } else if (name == "--seconds") {
            std::string text;
            if (!once(sawSeconds) || !takeValue(text)) return std::nullopt;
            double s = 0;
            if (!ParseSeconds(text, s)) {
                // The cast makes the limit print as 31536000; std::to_string on a double would add
                // six decimals.
                error = "--seconds needs a number of seconds from 0 to " +
                        std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + text + "\"";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (name == "--data-dir") {
            if (!once(sawDataDir) || !takeValue(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (name == "--window") {
            std::string text;
            if (!once(sawWindow) || !takeValue(text)) return std::nullopt;
            std::pair<int, int> size;
            if (!ParseSize(text, size)) {
                error = "--window needs a size WxH (for example 540x960), not \"" + text + "\"";
                return std::nullopt;
            }
            o.window = size;
        } else if (name == "--fullscreen") {
            if (!noValue() || !once(sawFullscreen)) return std::nullopt;
            o.fullscreen = true;
        } else if (name == "--screenshot") {
            if (!once(sawScreenshot) || !takeValue(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (name == "--script") {
            if (!once(sawScript) || !takeValue(o.script)) return std::nullopt;
            if (o.script.empty()) {
                error = "--script needs a file name";
                return std::nullopt;
            }
        } else if (name == "--remote-config") {
            if (!once(sawRemoteConfig) || !takeValue(o.remoteConfig)) return std::nullopt;
            if (o.remoteConfig.empty()) {
                error = "--remote-config needs a file name";
                return std::nullopt;
            }
        } else if (name == "--seed") {
            std::string text;
            if (!once(sawSeed) || !takeValue(text)) return std::nullopt;
            uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
            // from_chars takes no leading space or sign here, so "-1" and "+1" fail with an error
            // code, as does a number above the 64-bit range. "12x" converts to 12 but stops at the
            // x, which the end pointer shows.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (name == "--ads") {
            if (!once(sawAds) || !takeValue(o.ads)) return std::nullopt;
            if (o.ads != "never" && o.ads != "always" && o.ads != "flaky") {
                error = "--ads needs never, always or flaky, not \"" + o.ads + "\"";
                return std::nullopt;
            }
        } else {
            // Prints the argument as it was typed, including any "=value" that was cut from name.
            // The index has not moved, because no branch took a value.
            error = "unknown option \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    // Returns before the checks between options, so "--help --headless" shows the help instead of
    // asking for --seconds.
    if (o.help) return o;
    if (o.backend == Backend::Headless && !o.seconds && o.script.empty()) {
        // Nothing ends a headless run but its time limit or its script's end; without one it would never stop.
        error = "--headless needs --seconds S or --script FILE";
        return std::nullopt;
    }
    // Must wait until the loop is done: in "--script F --headless" the backend is not yet set when
    // the script is read.
    if (!o.script.empty() && o.backend != Backend::Headless) {
        error = "--script works with --headless";
        return std::nullopt;
    }
    if (!o.screenshot.empty() && o.backend != Backend::Headless) {
        error = "--screenshot works with --headless";
        return std::nullopt;
    }
    return o;
}

// Only builds the text and leaves the printing to the caller. The program's name appears just in
// the first line; everything after it is fixed.
std::string AppOptions::Usage(std::string_view program) {
    std::string p(program);
    return "Usage: " + p +
           " [options]\n"
           "\n"
           "Options:\n"
           "  --headless        run without a window: game time advances by a fixed 1/60 s step as fast as the\n"
           "                    computer allows (needs --seconds or --script)\n"
           "  --seconds S       run S seconds (game time when headless), then shut down normally and exit; with\n"
           "                    --script the longest the script may take\n"
           "  --data-dir DIR    keep the game's data in DIR (created when missing); default: the per-user\n"
           "                    preference folder (on Linux ~/.local/share/Zorvik/Quibb/)\n"
           "  --window WxH      window size in screen points (default 540x960, portrait); with --headless the\n"
           "                    size of the screenshots and of a script's screen\n"
           "  --fullscreen      start in full screen (desktop)\n"
           "  --screenshot F    with --headless: at the end of the run, write what the window would show to the\n"
           "                    PNG file F\n"
           "  --script FILE     with --headless: play the script FILE, then shut down normally and exit (see\n"
           "                    below)\n"
           "  --remote-config F answer the remote configuration with the JSON object in F (default: the data\n"
           "                    folder's remote-config.json, when there is one)\n"
           "  --seed N          start the game's random numbers from N, so a run's draws repeat\n"
           "  --ads MODE        how the local ad stand-in behaves: always (every ad loads; the default), never\n"
           "                    (no ad is ever available) or flaky (ads load by chance and sometimes fail to show)\n"
           "  --demo            run the service kit's small demonstration scene instead of the game\n"
           "  -h, --help        show this help and exit\n"
           "\n"
           "A script has one command a line; blank lines and lines starting with # are skipped. Points are pixels\n"
           "of the game's screen (the shots' pixels), x from the left, y from the top; S is seconds of game time.\n"
           "  wait S                 let S seconds pass\n"
           "  frames N               run N frames\n"
           "  tap NAME               tap the centre of the first active node named NAME that takes rays\n"
           "  tap X Y                tap a point\n"
           "  drag X1 Y1 X2 Y2 S     hold a touch and move it from one point to the other over S seconds\n"
           "  press X Y / release    put a touch down; lift it where it is\n"
           "  wheel X Y N            turn the mouse wheel N notches at a point (N > 0 away from the player)\n"
           "  key NAME               press and let go a key: escape (the back key), enter, backspace, delete,\n"
           "                         tab, space, left, right, up, down, home, end, a, d, s\n"
           "  shot FILE              write what the window would show now to the PNG file FILE\n"
           "  expect-state NAME      check the game's state (MENU_MAIN, MENU_TICKETS_SCROLL, BINGO, ...)\n"
           "  expect-node NAME       check that an active node named NAME exists\n"
           "  expect-pref KEY VALUE  check the value stored under KEY once the preferences are flushed\n"
           "  expect-text NAME TEXT  check that the first active text named NAME shows TEXT (the rest of\n"
           "                         the line)\n"
           "  expect-quit            check that the game asks to quit, now or within a second (the last\n"
           "                         command: any command after a quit fails the run)\n"
           "  log TEXT               write TEXT to the log\n"
           "A script that cannot be read or has a bad line stops the program before the run starts, naming the\n"
           "line. A failed check, a tap with nothing to tap, a shot not written, or reaching --seconds before the\n"
           "script's end fails the run: it shuts down normally and exits with code 3.\n"
           "\n"
           "SIGTERM, SIGINT and SIGHUP end the run the way closing the window does (the game saves first).\n"
           "One copy of the game runs per data folder. Without a display (DISPLAY or WAYLAND_DISPLAY) only a\n"
           "--headless run starts, unless SDL_VIDEODRIVER names a video driver.\n"
           "\n"
           "Exit codes: 0 success, 1 failure while running, 2 bad command line, 3 a script's step failed, 4 the data\n"
           "folder is in use by another copy of the game, 5 a script that cannot be read or has a bad line.\n";
}

}  // namespace quibb
