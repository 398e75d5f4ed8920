#pragma once
// The game's small UI kit: builders for the shapes every screen uses (backdrops, panels, pill counters, the three
// button styles, labels and icons), with the palette and sizes of the look. Layouts read as descriptions:
//   auto& b = UiKit::MakeButton(parent, "BuyBtn", UiKit::ButtonStyle::Primary, "BUY", UiKit::Wide);
//   UiKit::Place(b, UiKit::Bottom, {0, 60});
#include <string>
#include <string_view>

#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Panel.h"

namespace quibb {

class UiKit {
public:
    // Palette.
    static constexpr Color BackdropTop = Color::FromHex(0x1B1140);
    static constexpr Color BackdropBottom = Color::FromHex(0x3A1C71);
    static constexpr Color PyramidTop = Color::FromHex(0x2B1A05);
    static constexpr Color PyramidBottom = Color::FromHex(0x7A4A12);
    static constexpr Color PanelFill = Color::FromHex(0x2A1F5C);
    static constexpr Color PanelBorder = Color::FromHex(0xF5C542);
    static constexpr Color Gold = Color::FromHex(0xFFD54A);
    static constexpr Color Cyan = Color::FromHex(0x3EC6FF);
    static constexpr Color Text = Color::FromHex(0xFFFFFF);
    static constexpr Color MutedText = Color::FromHex(0xB9B3D9);
    static constexpr Color Danger = Color::FromHex(0xE84545);

    // Type sizes.
    static constexpr float Title = 72, Heading = 56, Body = 40, Small = 30;
    // The smallest a label's text may be set when it does not fit its box, as a part of its size.
    static constexpr float SmallestTextScale = 0.6f;

    // Button sizes.
    static constexpr Vec2 Wide{640, 120};
    static constexpr Vec2 Narrow{300, 120};

    enum class ButtonStyle { Primary, Secondary, AdPaid, Danger };

    // Anchor presets: where in the parent a node sits (the pivot follows the anchor).
    enum Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

    // Sets a node's anchor and pivot to the preset and its offset from there.
    static void Place(Node& node, Anchor anchor, Vec2 offset = {});
    // Stretches a node over its parent, with a margin on every side (negative grows it).
    static void Stretch(Node& node, float margin = 0);
    // Stretches a node across its parent's width at the top or bottom, with a fixed height.
    static void StretchTop(Node& node, float height);
    static void StretchBottom(Node& node, float height);

    // A node with its own canvas on a sorting layer (sorted by its own layer and order), stretched over its parent.
    static Node& MakeCanvas(Node& parent, std::string name, const char* layer, int order, bool enabled = true);
    // Keeps the label's text the translation of a term (upper-cased when asked) in the current language.
    static Label& Localized(Label& label, const char* term, bool upper = false);
    // A full-screen vertical gradient.
    static Panel& MakeBackdrop(Node& parent, std::string name, Color top, Color bottom);
    // A dialog-style panel: the panel fill, the gold border, rounded corners.
    static Panel& MakePanel(Node& parent, std::string name, Vec2 size);
    // A rounded pill (counters, badges).
    static Panel& MakePill(Node& parent, std::string name, Vec2 size, Color fill, Color border);
    static Label& MakeLabel(Node& parent, std::string name, std::string text, float size, bool bold = true,
                            Color color = Text);
    // Best fit down to SmallestTextScale of the label's size as it is now: a text too long for the box is set
    // smaller on one line, then wrapped (when the label wraps) as large as its lines fit.
    static Label& BestFit(Label& label);
    static Image& MakeIcon(Node& parent, std::string name, std::string_view art, Vec2 size);
    // A gradient button with its label (the child named "Label", best fit, kept off the rounded ends); a click plays
    // the click sound.
    static Button& MakeButton(Node& parent, std::string name, ButtonStyle style, std::string text, Vec2 size);
    // A full-screen black layer at the given alpha that takes every ray.
    static Panel& MakeDim(Node& parent, std::string name, float alpha);
};

}  // namespace quibb
