/*
 * Finds the clicked link by laying the label's text out again. The parsed runs become a flat list
 * of pieces, a wrapping pass gives them a line and an x, and the alignment then places the block
 * so that the point can be matched to a piece. The pieces point into the parsed runs, so the runs
 * must stay alive and unmoved until the search ends.
 */
#include "core/OpenHyperlinks.h"

#include <algorithm>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/UISystem.h"
#include "platform/outside/BrowserLauncher.h"
#include "platform/text/RichText.h"

namespace quibb {

namespace {

constexpr float kAdvance = 0.6f;
constexpr float kLineHeight = 1.2f;

// One laid-out piece: a character or a sprite, its line and its place on the line.
struct Piece {
    // -1 marks a line break until the wrapping pass gives it a real line.
    int line = 0;
    float x = 0, w = 0;
    bool blank = false;
    const std::string* link = nullptr;
};

// Byte count of a character from its first byte: 0xC3 gives 2, 0xE2 gives 3. A stray continuation
// byte counts as 1, so the caller's loop still moves forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::string OpenHyperlinks::LinkAt(const Label& label, const Rect& rect, Vec2 local) {
    if (!rect.Contains(local)) return {};
    const std::vector<RichTextRun> runs = RichText::Parse(label.Text());
    const float size = label.FontSize();
    if (size <= 0) return {};
    // Pieces with their widths, then lines broken at the last blank before the width runs out.
    std::vector<Piece> pieces;
    for (const RichTextRun& run : runs) {
        if (run.kind == RichTextRun::Kind::Sprite) {
            pieces.push_back({0, 0, size, false, &run.link});
            continue;
        }
        for (size_t i = 0; i < run.text.size(); i += Utf8Length(static_cast<unsigned char>(run.text[i]))) {
            const char ch = run.text[i];
            if (ch == '\n') {
                pieces.push_back({-1, 0, 0, true, nullptr});
                continue;
            }
            pieces.push_back({0, 0, size * kAdvance, ch == ' ', &run.link});
        }
    }
    int line = 0;
    float x = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        if (p.line == -1) {
            p.line = line;
            ++line;
            x = 0;
            lineStart = i + 1;
            continue;
        }
        // Blanks may hang past the edge, and x > 0 keeps an oversized piece from leaving an empty
        // line before it. Example: at size 10 characters are 6 wide, so in a 32-wide rect "ab
        // cdef" overflows at "e" (30 + 6); "cd" moves to the next line at 0 and 6, and "e" follows
        // at 12.
        if (label.WordWrap() && x + p.w > rect.w && x > 0 && !p.blank) {
            // Back to the last blank of this line, and carry the word after it over.
            size_t cut = i;
            while (cut > lineStart && !pieces[cut - 1].blank) --cut;
            // With no blank on the line, the word itself is split before this piece.
            if (cut == lineStart) cut = i;
            ++line;
            x = 0;
            for (size_t j = cut; j < i; ++j) {
                pieces[j].line = line;
                pieces[j].x = x;
                x += pieces[j].w;
            }
            lineStart = cut;
        }
        p.line = line;
        p.x = x;
        x += p.w;
    }
    const int lines = line + 1;
    std::vector<float> widths(static_cast<size_t>(lines), 0);
    // Pieces are in text order, so the last one written gives its line's right edge. A line break
    // is skipped because its zero x and w would erase that width.
    for (const Piece& p : pieces)
        if (p.line >= 0 && p.line < lines && !(p.blank && p.w == 0)) widths[static_cast<size_t>(p.line)] = p.x + p.w;
    // Placement by the alignment.
    const TextAlignment a = label.Alignment();
    const bool left = a == TextAlignment::TopLeft || a == TextAlignment::Left || a == TextAlignment::BottomLeft;
    const bool right = a == TextAlignment::TopRight || a == TextAlignment::Right || a == TextAlignment::BottomRight;
    const bool top = a == TextAlignment::TopLeft || a == TextAlignment::Top || a == TextAlignment::TopRight;
    const bool bottom = a == TextAlignment::BottomLeft || a == TextAlignment::Bottom || a == TextAlignment::BottomRight;
    const float blockH = static_cast<float>(lines) * size * kLineHeight;
    const float blockTop = top ? rect.y + rect.h : bottom ? rect.y + blockH : rect.y + rect.h / 2 + blockH / 2;
    const int hitLine = static_cast<int>((blockTop - local.y) / (size * kLineHeight));
    if (local.y > blockTop || hitLine < 0 || hitLine >= lines) return {};
    const float w = widths[static_cast<size_t>(hitLine)];
    const float lineLeft = left ? rect.x : right ? rect.x + rect.w - w : rect.x + (rect.w - w) / 2;
    for (const Piece& p : pieces) {
        if (p.line != hitLine || !p.link || p.link->empty()) continue;
        if (local.x >= lineLeft + p.x && local.x < lineLeft + p.x + p.w) return *p.link;
    }
    return {};
}

bool OpenHyperlinks::OpenLink(const std::string& id) {
    if (!BrowserLauncher::IsWebAddress(id)) {
        Log::Warning("OpenHyperlinks: the link \"" + id + "\" is not a web address; it is not opened");
        return false;
    }
    return BrowserLauncher::Open(id);
}

void OpenHyperlinks::OnPointerClick(const PointerEventData& data) {
    const auto* label = dynamic_cast<const Label*>(&GetNode());
    if (!label) return;
    UISystem& ui = Engine::Get().UI();
    Vec2 local;
    if (!ui.ScreenPointToLocalPoint(*label, data.position, local)) return;
    const std::string link = LinkAt(*label, ui.LocalRectOf(*label), local);
    if (!link.empty()) OpenLink(link);
}

}  // namespace quibb
