/*
 * Fixes how RichText splits markup into text and sprite runs, which tags it honours and which it
 * leaves as ordinary text. Describe flattens the parsed runs into one string, so a table of cases
 * can compare content, style and link in one step. The second test sends typed text through
 * EscapeRichText and checks that it survives inside other markup.
 */
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace quibb {
namespace {

// A compact picture of the runs: text as [text], sprites as {asset:index}, with b (bold), t (tint), a colour as
// #RRGGBBAA and a link as @id after a "|".
std::string Describe(std::string_view markup) {
    std::ostringstream out;
    for (const auto& r : RichText::Parse(markup)) {
        if (r.kind == RichTextRun::Kind::Text)
            out << "[" << r.text << "]";
        else
            out << "{" << r.spriteAsset << ":" << r.spriteIndex << (r.tint ? "t" : "") << "}";
        std::string style;
        if (r.bold) style += "b";
        if (r.color) {
            // Room for "#", eight hex digits and the terminating zero.
            char hex[10];
            // Adding 0.5 rounds to the nearest step instead of cutting off. 0x5F is 95, and 95/255
            // times 255 may land just below 95, which would otherwise print as 5E.
            auto ch = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", ch(r.color->r), ch(r.color->g), ch(r.color->b),
                          ch(r.color->a));
            style += hex;
        }
        if (!r.link.empty()) style += "@" + r.link;
        if (!style.empty()) out << "|" << style;
        // Each run ends in a blank, so the expected strings do too, while empty markup gives an
        // empty string.
        out << " ";
    }
    return out.str();
}

TEST(RichText, ParsesTagsIntoRuns) {
    struct Case {
        const char* markup;
        const char* runs;
    };
    // Neighbouring runs of one style are joined, and tags nest: in "<b><b>x</b>y</b>z" the first
    // </b> closes only the inner tag, so x and y form one bold run. Closing a colour brings back
    // the outer one, and six digits mean an alpha of FF. When an opening tag is refused, as in
    // "<color=red>x</color>", it stays as text but its closing tag is still dropped. An unclosed
    // <noparse> reaches to the end.
    const Case cases[] = {
        {"plain", "[plain] "},
        {"", ""},
        {"+ 250 <sprite=2>", "[+ 250 ] {:2} "},
        {"<sprite index=9 tint><sprite index=0>", "{:9t} {:0} "},
        {"<sprite=\"Font02_NEW\" index=13 tint>", "{Font02_NEW:13t} "},
        {"<sprite=\"numbers\" index=1/><sprite=\"numbers\" index=2/>", "{numbers:1} {numbers:2} "},
        {"<sprite=\"IconyZreb\" index=0 tint=0>", "{IconyZreb:0} "},
        {"<SPRITE INDEX=3 TINT=1 />", "{:3t} "},
        {"<color=#5F7484>7</color> x", "[7]|#5F7484FF [ x] "},
        {"<color=#FF000080>a<color=#00FF00>b</color>c</color>d", "[a]|#FF000080 [b]|#00FF00FF [c]|#FF000080 [d] "},
        {"<b>big</b> and <b><b>x</b>y</b>z", "[big]|b [ and ] [xy]|b [z] "},
        {"<link=\"terms\">Terms <sprite=1></link>!", "[Terms ]|@terms {:1}|@terms [!] "},
        {"<link=a><b>x</b></link>", "[x]|b@a "},
        {"<color=#5F7484><sprite index=2 tint></color>", "{:2t}|#5F7484FF "},
        {"a</b></color></link>b", "[ab] "},  // nothing open: dropped
        // Unknown and malformed tags stay as text.
        {"<i>x</i>", "[<i>x</i>] "},
        {"<sprite>", "[<sprite>] "},
        {"<sprite=x>", "[<sprite=x>] "},
        {"<sprite=\"numbers\">", "[<sprite=\"numbers\">] "},
        {"<sprite index=-1>", "[<sprite index=-1>] "},
        {"<sprite index=1 size=3>", "[<sprite index=1 size=3>] "},
        {"<sprite index=1 tint=2>", "[<sprite index=1 tint=2>] "},
        {"<sprite=\"a index=1>", "[<sprite=\"a index=1>] "},
        {"<color=red>x</color>", "[<color=red>x] "},
        {"<color=#12345>x", "[<color=#12345>x] "},
        {"<b x>y", "[<b x>y] "},
        {"<link=\"\">x</link>", "[<link=\"\">x] "},
        {"1 < 2 <b>3</b>", "[1 < 2 ] [3]|b "},
        {"a<b", "[a<b] "},
        {"x>y<", "[x>y<] "},
        {"<noparse><b>not bold</b></noparse><b>bold</b>", "[<b>not bold</b>] [bold]|b "},
        {"<noparse><sprite=1>", "[<sprite=1>] "},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(c.markup), c.runs) << c.markup;
}

TEST(RichText, EscapedTypedTextIsShownAsWritten) {
    // Includes a stray </noparse> and a doubled "<", since escaped text must not be able to end
    // its own protection or open a tag.
    const char* typed[] = {"<b>Boss</b>", "<sprite=1>", "</noparse><color=#FF0000>x",
                           "a < b > c",   "<<noparse>", "plain"};
    for (const char* t : typed) {
        std::string markup = "<color=#FFFFFF>" + EscapeRichText(t) + "</color> <sprite=2>";
        auto runs = RichText::Parse(markup);
        // Exactly three runs: the escaped text in one piece, the blank, and the sprite. The ASSERT
        // guards the indexes 0 and 2 used below.
        ASSERT_EQ(runs.size(), 3u) << t;
        EXPECT_EQ(runs[0].text, t);
        EXPECT_TRUE(runs[0].color.has_value());
        EXPECT_EQ(runs[2].kind, RichTextRun::Kind::Sprite);
        EXPECT_EQ(RichText::PlainText(EscapeRichText(t)), t);
    }
    // Unescaped, the same text is interpreted.
    EXPECT_EQ(RichText::PlainText("<b>Boss</b>"), "Boss");
}

}  // namespace
}  // namespace quibb
