#pragma once
// Links in a label's text (<link="https://...">...</link>): a click on a link opens its address in the browser.
// Only absolute http and https addresses are opened; any other link id is refused with a warning. The link under
// the pointer is found on the label's text as laid out in its rect: lines broken at blanks where the width ends,
// each character about 0.6 of the font size wide (a sprite one font size), lines 1.2 font sizes apart, placed by
// the label's alignment. The game's camera sees the pointer through the canvas, so the point is the label's own.
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/PointerClickHandler.h"

namespace quibb {

class Label;

class OpenHyperlinks : public Behaviour, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& data) override;
    // The id of the link at a point of the label (local units, origin at its pivot) inside its local rect; empty
    // when no link is there.
    static std::string LinkAt(const Label& label, const Rect& rect, Vec2 local);
    // Opens the link's address when it is an http or https address; false (logged) otherwise.
    static bool OpenLink(const std::string& id);
};

}  // namespace quibb
