/*
 * Checks the parser of the headless run's script language and the command line options that go
 * with it. Good lines are parsed one at a time and compared field by field, while bad ones are
 * matched against a part of their error message. Line numbers matter throughout: each command
 * keeps its own, and errors name the line they come from. No game is started here, so only the
 * reading of scripts and options is tested, not what the commands do.
 */
#include "app/HeadlessScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/store/StoreTestSupport.h"

namespace quibb {
namespace {

using Kind = ScriptCommand::Kind;

// Parses a text that should hold exactly one command and returns that command. On failure it
// records the line and its error and returns a default command, so the caller's checks go on and
// fail without reading past the end of an empty list.
ScriptCommand One(const std::string& line) {
    std::string error;
    std::optional<HeadlessScript> s = HeadlessScript::Parse(line, error);
    EXPECT_TRUE(s) << line << ": " << error;
    if (!s || s->commands.size() != 1) {
        ADD_FAILURE() << line << " gave no single command";
        return {};
    }
    return s->commands[0];
}

TEST(HeadlessScript, ParsesEveryCommand) {
    ScriptCommand c = One("wait 1.5");
    EXPECT_EQ(c.kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);
    c = One("frames 12");
    EXPECT_EQ(c.kind, Kind::Frames);
    EXPECT_EQ(c.frames, 12);
    c = One("tap TicketsBtn");
    EXPECT_EQ(c.kind, Kind::TapNode);
    EXPECT_EQ(c.text, "TicketsBtn");
    c = One("tap Close Button");  // a name may hold spaces
    EXPECT_EQ(c.kind, Kind::TapNode);
    EXPECT_EQ(c.text, "Close Button");
    // Two numbers after tap make a screen point, while other text is taken as a node's name,
    // spaces included.
    c = One("tap 270 420.5");
    EXPECT_EQ(c.kind, Kind::TapPoint);
    EXPECT_EQ(c.from, (Vec2{270, 420.5f}));
    c = One("drag 10 20 30 40 0.25");
    EXPECT_EQ(c.kind, Kind::Drag);
    EXPECT_EQ(c.from, (Vec2{10, 20}));
    EXPECT_EQ(c.to, (Vec2{30, 40}));
    EXPECT_DOUBLE_EQ(c.seconds, 0.25);
    c = One("wheel 270 500 -2.5");
    EXPECT_EQ(c.kind, Kind::Wheel);
    EXPECT_EQ(c.from, (Vec2{270, 500}));
    EXPECT_DOUBLE_EQ(c.notches, -2.5);
    c = One("key escape");
    EXPECT_EQ(c.kind, Kind::PressKey);
    EXPECT_EQ(c.key, Key::Escape);
    c = One("shot out/the menu.png");
    EXPECT_EQ(c.kind, Kind::Shot);
    EXPECT_EQ(c.text, "out/the menu.png");
    c = One("expect-state MENU_TICKETS_SCROLL");
    EXPECT_EQ(c.kind, Kind::ExpectState);
    EXPECT_EQ(c.state, GameState::MENU_TICKETS_SCROLL);
    c = One("expect-node MainMenu");
    EXPECT_EQ(c.kind, Kind::ExpectNode);
    EXPECT_EQ(c.text, "MainMenu");
    // The key ends at the first space. The spaces around the value are dropped, but the one inside
    // it stays.
    c = One("expect-pref player_name  Ann Lee ");
    EXPECT_EQ(c.kind, Kind::ExpectPref);
    EXPECT_EQ(c.text, "player_name");
    EXPECT_EQ(c.value, "Ann Lee");
    c = One("expect-text CoinsSpentVal_0 9,000 coins");
    EXPECT_EQ(c.kind, Kind::ExpectText);
    EXPECT_EQ(c.text, "CoinsSpentVal_0");
    EXPECT_EQ(c.value, "9,000 coins");
    c = One("log  the menu is up");
    EXPECT_EQ(c.kind, Kind::Log);
    EXPECT_EQ(c.text, "the menu is up");

    // Comments, blank lines, indentation and CRLF line ends; every command keeps its line.
    std::string error;
    auto s = HeadlessScript::Parse("# start\r\n\r\n  wait 0\r\n\t# more\npress 1 2\nrelease\nframes 0", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 4u);
    EXPECT_EQ(s->commands[0].line, 3);
    EXPECT_EQ(s->commands[1].kind, Kind::Press);
    EXPECT_EQ(s->commands[2].kind, Kind::Release);
    EXPECT_EQ(s->commands[3].line, 7);
}

TEST(HeadlessScript, RefusesABadLineNamingIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"jump 3", "line 1: unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "wait needs one number of seconds"},
        {"wait -1", "wait needs one number of seconds"},
        {"wait 1,5", "wait needs one number of seconds"},  // the locale never changes the notation
        {"wait nan", "wait needs one number of seconds"},
        {"wait 1e9", "wait needs one number of seconds"},
        {"wait 1 2", "wait needs one number of seconds"},
        {"frames 1.5", "frames needs one whole number"},
        {"frames -2", "frames needs one whole number"},
        {"tap", "tap needs a node's name or a screen point"},
        {"drag 1 2 3 4", "drag needs X1 Y1 X2 Y2 S"},
        {"drag 1 2 3 4 -1", "drag needs X1 Y1 X2 Y2 S"},
        {"wheel 1 2", "wheel needs X Y N"},
        {"wheel 1 2 1001", "wheel needs X Y N"},
        {"wheel 1 2 down", "wheel needs X Y N"},
        {"press 1", "press needs a screen point"},
        {"press 1 inf", "press needs a screen point"},
        {"release", "line 1: release without a press before it"},
        {"press 1 2\nrelease now", "line 2: release takes nothing"},
        {"press 1 2\npress 3 4", "line 2: press while a touch is down"},
        {"press 1 2\ntap 3 4", "line 2: tap while a touch is down"},
        {"press 1 2\ndrag 1 2 3 4 1", "line 2: drag while a touch is down"},
        {"key", "key needs one key name"},
        {"key f12", "unknown key \"f12\" (known: escape, enter"},
        {"shot", "shot needs a file name"},
        {"expect-state", "expect-state needs one state name"},
        {"expect-state MENU_NOWHERE", "unknown game state \"MENU_NOWHERE\""},
        {"expect-node ", "expect-node needs a node's name"},
        {"expect-pref coins", "expect-pref needs a key and a value"},
        {"expect-text Total", "expect-text needs a text's name and what it shows"},
        {"# fine\nwait 1\n\nbogus", "line 4: unknown command \"bogus\""},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        // One bad line refuses the whole text, even when good lines come before it, as in the last
        // case.
        EXPECT_FALSE(HeadlessScript::Parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
}

TEST(HeadlessScript, LoadNamesTheFileAndTheLine) {
    test::TempFolder dir;
    const std::string path = (dir / "run.txt").string();
    // The first line is good and the second bad, so the number in the message has to come from
    // counting.
    std::ofstream(path) << "wait 1\nwait x\n";
    std::string error;
    EXPECT_FALSE(HeadlessScript::Load(path, error));
    // A result of 0 means the message begins with the path. Load puts the file name and the number
    // in front, where Parse alone writes the word line and the number.
    EXPECT_EQ(error.rfind(path + ":2: wait needs", 0), 0u) << error;

    EXPECT_FALSE(HeadlessScript::Load((dir / "missing.txt").string(), error));
    EXPECT_NE(error.find("missing.txt: cannot read the script"), std::string::npos) << error;
}

TEST(AppOptions, ScriptAndSeed) {
    std::string error;
    // This seed is 2^64 - 1, the largest value an unsigned 64-bit integer holds. The list below
    // has the next number up, which must be refused rather than wrap round to 0.
    auto o = AppOptions::Parse({"--headless", "--script", "s.txt", "--seed", "18446744073709551615"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_FALSE(o->seconds) << "the script's end ends the run";
    EXPECT_EQ(o->seed, 18446744073709551615u);
    // A script and a time limit may be given together. The joined form with an equals sign works
    // for --script as well.
    o = AppOptions::Parse({"--headless", "--script=s.txt", "--seconds", "3", "--remote-config", "rc.json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(*o->seconds, 3);
    EXPECT_EQ(o->remoteConfig, "rc.json");

    // The cases about --seed and an empty --remote-config carry a time limit, so the complaint
    // that --headless needs one cannot hide the error under test.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--script", "s.txt"}, "--script works with --headless"},
        {{"--headless", "--script="}, "--script needs a file name"},
        {{"--headless", "--seconds", "1", "--seed", "-1"}, "--seed needs a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--headless", "--seconds", "1", "--seed", "7x"}, "--seed needs a whole number"},
        {{"--headless", "--seconds", "1", "--seed="}, "--seed needs a whole number"},
        {{"--headless", "--seconds", "1", "--remote-config="}, "--remote-config needs a file name"},
        {{"--remote-config", "a", "--remote-config", "b"}, "--remote-config is given more than once"},
    };
    for (const auto& [args, message] : bad) {
        EXPECT_FALSE(AppOptions::Parse(args, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
    // Besides the options, the help text must name a script command and the exit code of a failed
    // script step.
    for (const char* option : {"--script", "--seed", "--remote-config", "expect-state", "exits with code 3"})
        EXPECT_NE(AppOptions::Usage("quibb").find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace quibb
