#pragma once
// A drawn panel without a picture: a solid or vertically graded fill with rounded corners and a border, the
// look's panels, dialogs and buttons. Color() is the fill (the gradient's top); its alpha is the whole panel's
// opacity, so a fade also fades the gradient's bottom and the border.
#include "platform/engine/Graphic.h"

namespace quibb {

class Panel : public Graphic {
public:
    explicit Panel(std::string name = "Panel");

    bool HasGradient() const { return gradient_; }
    quibb::Color GradientBottom() const { return gradientBottom_; }
    // Sets the fill to top and the gradient's bottom colour.
    void SetGradient(quibb::Color top, quibb::Color bottom);
    void ClearGradient() { gradient_ = false; }

    // In the rect's units (reference units under a canvas).
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float r) { cornerRadius_ = r; }
    quibb::Color BorderColor() const { return borderColor_; }
    void SetBorderColor(quibb::Color c) { borderColor_ = c; }
    float BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(float w) { borderWidth_ = w; }

    bool BuildDrawItem(DrawItem& item, quibb::Rect& rect, const DrawContext& ctx) const override;

private:
    bool gradient_ = false;
    quibb::Color gradientBottom_ = quibb::Color::White();
    float cornerRadius_ = 0;
    quibb::Color borderColor_ = quibb::Color::Clear();
    float borderWidth_ = 0;
};

}  // namespace quibb
