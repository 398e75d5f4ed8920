/*
 * Builds UI nodes under a given parent and returns a reference to each, so that the caller can go
 * on adjusting it. Panels, pills, icons and buttons get a look and a size but no position, which
 * the caller gives with Place; canvases, backdrops and dims stretch themselves over the parent.
 * The layout functions rely on the size delta being the size itself where the two anchors meet,
 * and the difference from the parent's size where they are apart. The stretching ones write it, so
 * a size set before them is lost.
 */
#include "core/UiKit.h"

#include <algorithm>
#include <cmath>

#include "core/ButtonClickSound.h"
#include "core/LocalizedText.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Canvas.h"

namespace quibb {

namespace {
struct AnchorPoint {
    Vec2 anchor;
};
// Anchors are fractions of the parent's box with y pointing up, so Top is 1 and Bottom is 0.
Vec2 PointOf(UiKit::Anchor a) {
    switch (a) {
        case UiKit::Center:
            return {0.5f, 0.5f};
        case UiKit::Top:
            return {0.5f, 1};
        case UiKit::Bottom:
            return {0.5f, 0};
        case UiKit::Left:
            return {0, 0.5f};
        case UiKit::Right:
            return {1, 0.5f};
        case UiKit::TopLeft:
            return {0, 1};
        case UiKit::TopRight:
            return {1, 1};
        case UiKit::BottomLeft:
            return {0, 0};
        case UiKit::BottomRight:
            return {1, 0};
    }
    // Reached only by a value outside the enumerators, which lands in the centre.
    return {0.5f, 0.5f};
}
}  // namespace

// Leaves the size alone. As the pivot equals the anchor, Bottom with {0, 60} puts the node's lower
// edge 60 units above the parent's.
void UiKit::Place(Node& node, Anchor anchor, Vec2 offset) {
    const Vec2 p = PointOf(anchor);
    node.SetAnchorMin(p);
    node.SetAnchorMax(p);
    node.SetPivot(p);
    node.SetAnchoredPosition(offset);
}

void UiKit::Stretch(Node& node, float margin) {
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 1});
    node.SetPivot({0.5f, 0.5f});
    node.SetAnchoredPosition({0, 0});
    // The margin counts on both sides: 4 makes the node 8 smaller each way, -200 makes it 400
    // larger.
    node.SetSizeDelta({-2 * margin, -2 * margin});
}

void UiKit::StretchTop(Node& node, float height) {
    node.SetAnchorMin({0, 1});
    node.SetAnchorMax({1, 1});
    // With the pivot on the top edge, the height extends downwards from the parent's top.
    node.SetPivot({0.5f, 1});
    node.SetAnchoredPosition({0, 0});
    node.SetSizeDelta({0, height});
}

void UiKit::StretchBottom(Node& node, float height) {
    node.SetAnchorMin({0, 0});
    node.SetAnchorMax({1, 0});
    node.SetPivot({0.5f, 0});
    node.SetAnchoredPosition({0, 0});
    node.SetSizeDelta({0, height});
}

Label& UiKit::Localized(Label& label, const char* term, bool upper) {
    label.AddComponent<LocalizedText>(term, upper);
    return label;
}

Node& UiKit::MakeCanvas(Node& parent, std::string name, const char* layer, int order, bool enabled) {
    Node& n = parent.AddChild<Node>(std::move(name));
    Canvas& c = n.AddCanvas();
    c.SetOverrideSorting(true);
    c.SetSortingLayer(layer);
    c.SetSortingOrder(order);
    c.SetEnabled(enabled);
    // A caller that wants only a strip of the parent lays the node out again afterwards, as the
    // bottom panel does with StretchBottom.
    Stretch(n);
    return n;
}

Panel& UiKit::MakeBackdrop(Node& parent, std::string name, Color top, Color bottom) {
    Panel& p = parent.AddChild<Panel>(std::move(name));
    p.SetGradient(top, bottom);
    p.SetRaycastTarget(false);
    // Oversized so that letterboxing or an odd window shape never shows an edge.
    Stretch(p, -200);
    return p;
}

Panel& UiKit::MakePanel(Node& parent, std::string name, Vec2 size) {
    Panel& p = parent.AddChild<Panel>(std::move(name));
    p.SetColor(PanelFill);
    p.SetBorderColor(PanelBorder);
    p.SetBorderWidth(6);
    p.SetCornerRadius(36);
    p.SetSizeDelta(size);
    return p;
}

Panel& UiKit::MakePill(Node& parent, std::string name, Vec2 size, Color fill, Color border) {
    Panel& p = parent.AddChild<Panel>(std::move(name));
    p.SetColor(fill);
    p.SetBorderColor(border);
    p.SetBorderWidth(4);
    // Half the height rounds the ends into half circles: a height of 100 gives a radius of 50.
    p.SetCornerRadius(size.y / 2);
    p.SetSizeDelta(size);
    return p;
}

Label& UiKit::MakeLabel(Node& parent, std::string name, std::string text, float size, bool bold, Color color) {
    Label& l = parent.AddChild<Label>(std::move(name), std::move(text));
    l.SetFontSize(size);
    l.SetBold(bold);
    l.SetColor(color);
    l.SetOutlineWidth(3);
    l.SetOutlineColor(Color(0, 0, 0, 0.55f));
    // Text takes no rays, so a tap on a caption goes to the button under it.
    l.SetRaycastTarget(false);
    return l;
}

Label& UiKit::BestFit(Label& label) {
    // Computed once from the current font size, so set that first: 30 gives a minimum of 18, and
    // 44 gives 26.4, rounded to 26.
    label.SetMinFontSize(std::round(label.FontSize() * SmallestTextScale));
    return label;
}

Image& UiKit::MakeIcon(Node& parent, std::string name, std::string_view art, Vec2 size) {
    Image& i = parent.AddChild<Image>(std::move(name));
    i.SetSprite(ArtCatalog::SpriteFor(art));
    i.SetPreserveAspect(true);
    i.SetSizeDelta(size);
    i.SetRaycastTarget(false);
    return i;
}

Button& UiKit::MakeButton(Node& parent, std::string name, ButtonStyle style, std::string text, Vec2 size) {
    Button& b = parent.AddChild<Button>(std::move(name));
    b.SetSizeDelta(size);
    Panel& face = b.AddChild<Panel>("Face");
    Stretch(face);
    switch (style) {
        case ButtonStyle::Primary:
            face.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
            break;
        case ButtonStyle::Secondary:
            face.SetGradient(Color::FromHex(0x3D7BF7), Color::FromHex(0x2553C9));
            break;
        case ButtonStyle::AdPaid:
            face.SetGradient(Color::FromHex(0xFF9F1C), Color::FromHex(0xE0680A));
            break;
        case ButtonStyle::Danger:
            // Danger here is the palette colour; the style of the same name needs its ButtonStyle
            // prefix.
            face.SetGradient(Color::FromHex(0xF06A6A), Danger);
            break;
    }
    face.SetCornerRadius(size.y / 2);
    face.SetBorderColor(Color(1, 1, 1, 0.35f));
    face.SetBorderWidth(4);
    b.SetTargetGraphic(&face);
    // Buttons 120 high get 44-point text, the 76-high autobuy switch 30. Callers find this child
    // by the name "Label", so the name must stay.
    Label& label = MakeLabel(b, "Label", std::move(text), size.y >= 110 ? Body + 4 : Small);
    // A fifth of the height in from either end keeps the text clear of the rounded ends.
    Stretch(label);
    // Must follow Stretch, which resets the size delta. A height of 120 takes 24 off either end;
    // below a height of 40 the minimum of 8 applies.
    label.SetSizeDelta({-2 * std::max(8.0f, size.y / 5), -16});
    BestFit(label);
    b.AddComponent<ButtonClickSound>();
    return b;
}

Panel& UiKit::MakeDim(Node& parent, std::string name, float alpha) {
    Panel& p = parent.AddChild<Panel>(std::move(name));
    p.SetColor(Color(0, 0, 0, alpha));
    Stretch(p, -200);
    return p;
}

}  // namespace quibb
