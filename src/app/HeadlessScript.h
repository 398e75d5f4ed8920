#pragma once
// The script of a scripted headless run (--script FILE): one command a line; blank lines and lines whose first
// character other than a space or tab is '#' are skipped. Every line is checked before the run starts, so an
// unknown command or a bad argument never leaves a run half done.
//
//   wait S                 S seconds of game time (whole frames of 1/60 s)
//   frames N               N frames
//   tap NAME               a tap on the centre of the first active node of that name that takes rays
//   tap X Y                a tap at a screen point
//   drag X1 Y1 X2 Y2 S     a held touch from one point to the other over S seconds, one sample a frame
//   press X Y / release    a touch put down, and lifted where it is
//   wheel X Y N            the mouse wheel turned N notches at a screen point (N > 0 away from the player, which
//                          shows what lies above; N < 0 towards)
//   key NAME               a key pressed and let go (escape, enter, backspace, delete, tab, space, left, right,
//                          up, down, home, end, a, d, s)
//   shot FILE              a PNG of what the window shows now (FILE relative to the working folder)
//   expect-state NAME      the game's state is NAME (MENU_MAIN, MENU_TICKETS_SCROLL, ...)
//   expect-node NAME       an active node of that name exists
//   expect-pref KEY VALUE  the preference store holds VALUE under KEY once it has been flushed
//   expect-text NAME TEXT  the first active text named NAME shows TEXT (the rest of the line, as written)
//   expect-quit            the game has asked to quit, at once or within the next second (the script's last
//                          command)
//   log TEXT               TEXT goes to the log
//
// Screen points are pixels of the game's screen (the pictures `shot` writes), x from the left edge and y from the
// top edge.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace quibb {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        TapNode,
        TapPoint,
        Drag,
        Press,
        Release,
        Wheel,
        PressKey,
        Shot,
        ExpectState,
        ExpectNode,
        ExpectPref,
        ExpectText,
        ExpectQuit,
        Log
    };
    Kind kind = Kind::Wait;
    // The command's line in the script, from 1.
    int line = 0;
    // wait, drag.
    double seconds = 0;
    // wheel.
    double notches = 0;
    // frames.
    int64_t frames = 0;
    // tap X Y and press (from); drag (from, to). Screen points from the top left.
    Vec2 from{}, to{};
    Key key = Key::Unknown;
    GameState state = GameState::NULL_;
    // The node's name (tap, expect-node, expect-text), the file (shot), the key (expect-pref) or the text (log).
    std::string text;
    // expect-pref's value, expect-text's text.
    std::string value;
};

class HeadlessScript {
public:
    std::vector<ScriptCommand> commands;

    // Parses a script's text. On a bad line it returns nothing and puts "line N: what is wrong" into error.
    static std::optional<HeadlessScript> Parse(std::string_view text, std::string& error);
    // Reads and parses a file; the error then starts with the file's name ("FILE:N: ..." for a bad line).
    static std::optional<HeadlessScript> Load(const std::string& path, std::string& error);

    // The key of a `key` command's name; nothing for a name the game does not know.
    static std::optional<Key> KeyNamed(std::string_view name);
    // The game state of an `expect-state` name (as ToString writes it); nothing when there is none.
    static std::optional<GameState> StateNamed(std::string_view name);
};

}  // namespace quibb
