#pragma once
// The rich-text markup of labels, parsed into runs for drawing. Tags (names case-insensitive):
//   <sprite=N>  <sprite index=N>  <sprite="asset" index=N>     an inline sprite; add "tint" (or tint=1) to multiply
//                                                               it by the text colour, else it keeps its own colours;
//                                                               a closing "/" before ">" is allowed
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>          text colour (nested colours restore the outer one)
//   <b> ... </b>                                               bold
//   <link="id"> ... </link>                                    a tappable span; its runs carry the id
//   <noparse> ... </noparse>                                   everything inside is shown as written
// An unknown or malformed tag is shown as text. A closing tag with nothing open is dropped. Text that a player
// typed goes through EscapeRichText before it is put into markup, so it is always shown and never interpreted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/SpriteAssets.h"

namespace quibb {

struct RichTextRun {
    enum class Kind { Text, Sprite };

    Kind kind = Kind::Text;
    std::string text;         // Text: UTF-8 to draw
    std::string spriteAsset;  // Sprite: the asset named in the tag; empty for the label's own (else Default)
    int spriteIndex = 0;
    bool tint = false;  // Sprite: multiplied by the text colour
    bool bold = false;
    std::optional<Color> color;  // none: the label's colour
    std::string link;            // id of the link the run is in, empty when none

    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // Adjacent text of the same style forms one run.
    static std::vector<RichTextRun> Parse(std::string_view markup);
    // The text of the text runs without the tags (sprites left out); for measuring and searching.
    static std::string PlainText(std::string_view markup);
};

// Makes a typed text safe to put into markup: every "<" is wrapped so that it shows as itself.
std::string EscapeRichText(std::string_view text);

}  // namespace quibb
