/*
 * Turns strings into lines of words and sprites and draws them through an SDL renderer, with
 * glyphs from SDL_ttf. Pieces splits a string, Lay stacks the pieces into lines at one pixel size,
 * Make picks the size and handles overflow, and DrawLayout places the result. Open fonts, rendered
 * words and the layouts kept per owner are cached and aged by frame_, and kept layouts point into
 * the word cache. EndFrame advances that counter, drops what has gone unused and resets the time
 * budgets of Draw and Prepare, so it has to run once per frame.
 */
#include "platform/sdl/SdlText.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlTextureCache.h"
#include "platform/text/RichText.h"

namespace quibb {

namespace {
constexpr long EvictAfterFrames = 120;
constexpr int MinPixels = 4;
constexpr int MaxPixels = 512;
const char* const Ellipsis = "\xE2\x80\xA6";

// Clamps before scaling, since a value outside 0 to 1 might not fit a Uint8; 0.5 gives 127.5,
// which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
}
}  // namespace

float SdlText::Layout::Width() const {
    float w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    return w;
}

SdlText::SdlText(SDL_Renderer* renderer, SdlTextureCache& art, FontFiles fonts)
    : renderer_(renderer), art_(art), files_(std::move(fonts)) {
    // SDL_ttf counts its starts: each SdlText starts it once and stops it once, so a picture drawn while the
    // window's text is alive does not close the fonts under it.
    // The font files are read once; every size is opened from memory, so a new size never reads the disk.
    for (auto [path, bytes] : {std::pair{&files_.regular, &regularBytes_}, std::pair{&files_.bold, &boldBytes_}}) {
        FileReadResult read = ReadFile(*path);
        if (!read.status.Ok() || read.bytes.empty())
            throw std::runtime_error("Cannot read the font " + *path + ": " + read.status.message);
        *bytes = std::move(read.bytes);
    }
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    // Open both faces now, so a broken font file is an error at start-up rather than a blank screen later.
    if (!Font(false, 40, 0) || !Font(true, 40, 0)) {
        // The destructor does not run when a constructor throws, so the fonts and TTF_Init are
        // undone here. The message is built first, while TTF_GetError still tells of the failed
        // open.
        const std::string error =
            "Cannot open the fonts " + files_.regular + " and " + files_.bold + ": " + TTF_GetError();
        for (auto& [k, f] : fonts_) TTF_CloseFont(f.first);
        TTF_Quit();
        throw std::runtime_error(error);
    }
}

// The textures belong to renderer_, which must still be alive here, and fonts have to be closed
// before TTF_Quit.
SdlText::~SdlText() {
    for (auto& [k, c] : pieces_) SDL_DestroyTexture(c.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.first);
    TTF_Quit();
}

// Opens a face at this size and outline on first use. The pointer belongs to fonts_ and may go in
// EndFrame, so callers ask again instead of storing it. A failed open returns null and is not
// remembered, so the next call tries again.
TTF_Font* SdlText::Font(bool bold, int px, int outline) {
    auto key = std::make_tuple(bold, px, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.second = frame_;
        return it->second.first;
    }
    const std::vector<uint8_t>& bytes = bold ? boldBytes_ : regularBytes_;
    // SDL reads these bytes in place for as long as the font is open, so they must not change or
    // move while fonts_ holds a font made from them.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is a setting of the open font itself, so it is part of the key; with one shared
    // font the fills would be outlined too.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = {f, frame_};
    return f;
}

// Splits text into the units that Lay can move between lines. Nothing here depends on the pixel
// size, so Make can lay the same pieces out at many sizes. The text "to  be" gives three pieces: a
// word, one space piece of two blanks, and a word.
std::vector<SdlText::Piece> SdlText::Pieces(const std::string& text, const Style& style) {
    std::vector<RichTextRun> runs;
    if (style.richText) {
        runs = RichText::Parse(text);
    } else {
        RichTextRun r;
        r.text = text;
        runs.push_back(std::move(r));
    }
    std::vector<Piece> out;
    for (const RichTextRun& run : runs) {
        Piece base;
        base.bold = style.bold || run.bold;
        if (run.color) {
            base.colourFrom = Piece::ColourFrom::Run;
            base.runColor = *run.color;
        }
        if (run.kind == RichTextRun::Kind::Sprite) {
            auto art = ArtCatalog::SpriteAssetArt(run.spriteAsset.empty() ? style.spriteAsset : run.spriteAsset,
                                                  run.spriteIndex);
            if (!art) continue;  // an unknown sprite shows nothing, as the markup would
            base.spriteArt = *art;
            base.tint = run.tint;
            // An untinted sprite keeps the colours of its art even inside a coloured run; a tinted
            // one takes the run's colour, or the style's if the run has none.
            if (!run.tint) base.colourFrom = Piece::ColourFrom::White;
            base.color = Colour(base, style.color);
            out.push_back(base);
            continue;
        }
        // Split into words, runs of spaces and line breaks, keeping UTF-8 sequences whole.
        base.color = Colour(base, style.color);
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            Piece p = base;
            if (s[i] == '\n') {
                p.newline = true;
                ++i;
            } else if (s[i] == ' ' || s[i] == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                p.text.assign(j - i, ' ');
                p.space = true;
                i = j;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
                p.text = s.substr(i, j - i);
                i = j;
            }
            out.push_back(std::move(p));
        }
    }
    return out;
}

// Works from the recorded source of the colour, so Recolour needs no new split. The style's alpha
// fades each kind: a run colour with alpha 0.5 under a style alpha of 0.5 gives 0.25.
Color SdlText::Colour(const Piece& p, Color styleColor) {
    switch (p.colourFrom) {
        case Piece::ColourFrom::Run: {
            Color c = p.runColor;
            c.a *= styleColor.a;
            return c;
        }
        case Piece::ColourFrom::White:
            return Color::White().WithAlpha(styleColor.a);
        default:
            return styleColor;
    }
}

void SdlText::Recolour(Layout& layout, Color styleColor) {
    for (Line& line : layout.lines)
        for (Piece& p : line.pieces) p.color = Colour(p, styleColor);
}

// Stores the width in the piece, where Lay and DrawLayout read it. A sprite is as tall as the font
// size and keeps its proportions: art of 64 by 32 at px 20 is 40 wide, and art of unknown size is
// taken as square. Words are measured without the outline, so an outline does not push them apart.
float SdlText::PieceWidth(Piece& p, int px) {
    if (p.newline) return p.width = 0;
    if (!p.spriteArt.empty()) {
        auto size = ArtCatalog::SizeOf(p.spriteArt);
        if (size) p.spriteHeight = std::max(1, size->h);
        const float h = px * 1.0f;
        p.width = size && size->h > 0 ? h * size->w / size->h : h;
        return p.width;
    }
    int w = 0, h = 0;
    if (TTF_Font* f = Font(p.bold, px, 0)) TTF_SizeUTF8(f, p.text.c_str(), &w, &h);
    return p.width = static_cast<float>(w);
}

// Fills lines from left to right, copying each piece so that source can be laid out again at
// another size. There is at least one line even for no pieces, and a newline piece starts the next
// line without being stored.
SdlText::Layout SdlText::Lay(const std::vector<Piece>& source, int px, float maxWidth, bool wrap) {
    Layout layout;
    layout.px = px;
    TTF_Font* f = Font(false, px, 0);
    layout.lineSkip = f ? static_cast<float>(TTF_FontLineSkip(f)) : px * 1.2f;
    layout.ascent = f ? static_cast<float>(TTF_FontAscent(f)) : px * 0.9f;
    layout.lines.emplace_back();
    for (Piece p : source) {
        PieceWidth(p, px);
        Line* line = &layout.lines.back();
        if (p.newline) {
            layout.lines.emplace_back();
            continue;
        }
        // A piece moves down only if the line already holds something, so a word wider than the
        // box stays whole on its own line. With maxWidth 100, a line of 70, a space of 8 and a
        // word of 30 make 108, so the space is dropped and the word starts the next line.
        if (wrap && !p.space && !line->pieces.empty() && line->width + p.width > maxWidth + 0.5f) {
            // Trailing spaces do not count at a break.
            while (!line->pieces.empty() && line->pieces.back().space) {
                line->width -= line->pieces.back().width;
                line->pieces.pop_back();
            }
            layout.lines.emplace_back();
            line = &layout.lines.back();
        }
        // When wrapping, lines after the first do not begin with spaces, even after an explicit
        // line break.
        if (p.space && line->pieces.empty() && layout.lines.size() > 1 && wrap) continue;
        line->width += p.width;
        line->pieces.push_back(std::move(p));
    }
    return layout;
}

// Finds or makes the texture of one word, or returns null on failure. It is rendered in white so
// that modulation can give it any colour at draw time, and labels that agree on word, face, size
// and outline share it. The entry belongs to pieces_, but layouts keep pointers to it, so it must
// not be dropped while one of them can still be drawn.
SdlText::Cached* SdlText::Rendered(const std::string& text, bool bold, int px, int outline) {
    auto key = std::make_tuple(text, bold, px, outline);
    if (auto it = pieces_.find(key); it != pieces_.end()) {
        // Never earlier than it was: a layout made ahead keeps its words to a later frame.
        it->second.lastUsed = std::max(it->second.lastUsed, frame_);
        return &it->second;
    }
    TTF_Font* f = Font(bold, px, outline);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Cached c;
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    c.w = s->w;
    c.h = s->h;
    c.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!c.texture) return nullptr;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    return &pieces_.emplace(key, c).first->second;
}

// Only line breaks in the text make new lines here; wrapping, minSize and overflow play no part.
SDL_FPoint SdlText::Measure(const std::string& text, const Style& style) {
    const int px = std::clamp(static_cast<int>(std::lround(style.size)), MinPixels, MaxPixels);
    Layout l = Lay(Pieces(text, style), px, 1e9f, false);
    return {l.Width(), l.Height()};
}

// Colour, alignment, outline and caret are not compared, as they do not change the layout: Draw
// recolours the pieces, and DrawLayout applies the rest.
bool SdlText::Kept::Matches(const std::string& t, const SDL_FRect& box, const Style& s) const {
    return size == s.size && minSize == s.minSize && boxW == box.w && boxH == box.h && SameBut(t, s);
}

bool SdlText::Kept::SameBut(const std::string& t, const Style& s) const {
    return bold == s.bold && wordWrap == s.wordWrap && richText == s.richText && overflow == s.overflow &&
           spriteAsset == s.spriteAsset && text == t;
}

// True when the box and the smallest size have changed by the same factor as the font size, within
// about one percent, and the rest is equal. A layout kept at size 20 for 200 by 40 matches size 30
// in 300 by 60, a factor of 1.5. The first test rules out dividing by zero, here and in
// DrawLayout.
bool SdlText::Kept::ScaledMatches(const std::string& t, const SDL_FRect& box, const Style& s) const {
    if (!(size > 0 && boxW > 0 && boxH > 0)) return false;
    const float k = s.size / size;
    auto near = [k](float a, float b) { return std::fabs(a - b * k) <= 0.01f * std::max(1.0f, std::fabs(a)); };
    return near(box.w, boxW) && near(box.h, boxH) && near(s.minSize, minSize) && SameBut(t, s);
}

SdlText::Fitted SdlText::Fit(const std::string& text, float w, float h, const Style& style) {
    const Layout l = Make(text, SDL_FRect{0, 0, w, h}, style);
    return {l.px, static_cast<int>(l.lines.size()), l.Width(), l.Height()};
}

// Chooses a size first, then deals with what still does not fit. A minSize below the size opens a
// search between the two; otherwise the size is taken as given. The overflow mode may then shrink
// the text further or cut lines.
SdlText::Layout SdlText::Make(const std::string& text, const SDL_FRect& box, const Style& style) {
    ++layouts_;
    int px = std::clamp(static_cast<int>(std::lround(style.size)), MinPixels, MaxPixels);
    const std::vector<Piece> pieces = Pieces(text, style);
    const int minPx = std::clamp(static_cast<int>(std::lround(style.minSize)), MinPixels, MaxPixels);
    Layout layout;
    if (style.minSize > 0 && minPx < px) {
        auto fits = [&box](const Layout& l) { return l.Width() <= box.w + 0.5f && l.Height() <= box.h + 0.5f; };
        // The largest size from hi down to lo whose layout fits, by halving (a smaller size never takes more room);
        // false with the layout at lo when none fits.
        auto largest = [&](int lo, int hi, bool wrap, Layout& out) {
            Layout top = Lay(pieces, hi, box.w, wrap);
            if (fits(top)) {
                out = std::move(top);
                return true;
            }
            Layout low = Lay(pieces, lo, box.w, wrap);
            const bool any = fits(low);
            // Here lo fits and hi does not, and the gap halves until they are neighbours. From 10
            // to 40, with 27 the largest that fits, it tries 25, 32, 28, 26 and 27, and low ends
            // as the layout at 27.
            while (any && hi - lo > 1) {
                const int mid = lo + (hi - lo) / 2;
                Layout m = Lay(pieces, mid, box.w, wrap);
                if (fits(m)) {
                    lo = mid;
                    low = std::move(m);
                } else {
                    hi = mid;
                }
            }
            out = std::move(low);
            return any;
        };
        // One line first, smaller down to the smallest size; then wrapped, as large as its lines fit.
        if (!largest(minPx, px, false, layout) && style.wordWrap) largest(minPx, px, true, layout);
        px = layout.px;
    } else {
        layout = Lay(pieces, px, box.w, style.wordWrap);
    }
    if (style.overflow == TextOverflow::Shrink) {
        // Smaller sizes until the text fits the box (or the size is tiny).
        while (px > MinPixels && (layout.Height() > box.h + 0.5f || layout.Width() > box.w + 0.5f)) {
            // Rounding down lowers px by at least one each time, so the loop ends: 40, 36, 33, 30
            // and so on, at the latest at MinPixels. This can go below minSize.
            px = std::max(MinPixels, static_cast<int>(px * 0.92f));
            layout = Lay(pieces, px, box.w, style.wordWrap);
        }
    } else if (style.overflow == TextOverflow::Ellipsis && layout.Height() > box.h + 0.5f) {
        // Counts the whole lines that fit, but at least one: a box 50 high with a line skip of 20
        // keeps two.
        const size_t fit = std::max<size_t>(1, static_cast<size_t>(box.h / std::max(1.0f, layout.lineSkip)));
        if (fit < layout.lines.size()) {
            layout.lines.resize(fit);
            Line& last = layout.lines.back();
            Piece dots;
            dots.text = Ellipsis;
            if (!last.pieces.empty()) {
                // The dots take the colour source of the last piece before trimming, so Recolour
                // can treat them like the text.
                dots.colourFrom = last.pieces.back().colourFrom;
                dots.runColor = last.pieces.back().runColor;
            }
            dots.color = last.pieces.empty() ? style.color : last.pieces.back().color;
            dots.bold = style.bold;
            PieceWidth(dots, px);
            // Whole pieces go until the dots fit, and so do spaces right before them. Dots that
            // are too wide on their own remain as the only piece.
            while (!last.pieces.empty() && (last.width + dots.width > box.w || last.pieces.back().space)) {
                last.width -= last.pieces.back().width;
                last.pieces.pop_back();
            }
            last.width += dots.width;
            last.pieces.push_back(dots);
        }
    }
    return layout;
}

// The owner is only a key and is not read through: with one, the layout is kept between frames
// under that address; without one, it is made anew for each call. An empty text still gets through
// when a caret has to be drawn.
void SdlText::Draw(const std::string& text, const SDL_FRect& box, const Style& style, const void* owner) {
    if (text.empty() && !style.caret) return;
    Layout made;
    Layout* layout = &made;
    // The box the layout was made for, when it is drawn scaled into another.
    SDL_FRect madeFor = box;
    Uint64 relayoutStart = 0, madeStart = 0;
    if (owner) {
        Kept& k = kept_[owner];
        // While a scale animates the label (its size and box scaled alike from frame to frame), the kept layout
        // is drawn scaled; it is made again for the new size once the size holds for a frame, as far as the
        // frame's time for that allows (the rest wait, scaled, for the next frames).
        const bool moving = style.size != k.shownSize;
        k.shownSize = style.size;
        const bool kept = k.lastUsed != 0 && k.Matches(text, box, style);
        // An entry with lastUsed 0 is new and has nothing to scale, so it is laid out now whatever
        // the budget says.
        if (!kept && k.lastUsed != 0 && (moving || relaidMs_ >= RelayoutMsPerFrame) &&
            k.ScaledMatches(text, box, style)) {
            madeFor = SDL_FRect{box.x, box.y, k.boxW, k.boxH};
        } else if (!kept) {
            madeStart = SDL_GetPerformanceCounter();
            if (k.lastUsed != 0) relayoutStart = madeStart;
            k.layout = Make(text, box, style);
            k.text = text;
            k.size = style.size;
            k.minSize = style.minSize;
            k.boxW = box.w;
            k.boxH = box.h;
            k.bold = style.bold;
            k.wordWrap = style.wordWrap;
            k.richText = style.richText;
            k.overflow = style.overflow;
            k.color = style.color;
            k.spriteAsset = style.spriteAsset;
        }
        // A fade or a colour change keeps the layout and colours its pieces again.
        if (k.color != style.color) {
            Recolour(k.layout, style.color);
            k.color = style.color;
        }
        // Frame numbers start at 1 for a kept layout, so 0 means made just now.
        k.lastUsed = frame_ + 1;
        layout = &k.layout;
    } else {
        made = Make(text, box, style);
    }
    SDL_Rect oldClip;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    if (style.overflow == TextOverflow::Truncate || style.overflow == TextOverflow::Ellipsis) {
        // Widens the box to whole pixels: x 10.7 and width 20.2 end at 30.9, and the clip runs
        // from 10 to 32. A clip already set still limits it.
        SDL_Rect r{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                   static_cast<int>(std::ceil(box.w)) + 1, static_cast<int>(std::ceil(box.h)) + 1};
        if (hadClip) SDL_IntersectRect(&r, &oldClip, &r);
        SDL_RenderSetClipRect(renderer_, &r);
    }
    DrawLayout(*layout, madeFor, box, style);
    if (style.overflow == TextOverflow::Truncate || style.overflow == TextOverflow::Ellipsis)
        SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
    // Taken after DrawLayout, because words are rendered there on first use and count toward the
    // cost of a new layout.
    if (madeStart != 0) madeMs_ += MsSince(madeStart);
    if (relayoutStart != 0) relaidMs_ += MsSince(relayoutStart);
}

// Lays out a label and renders its words before it shows, so that its Draw can find them ready.
// False means this frame's budget is already spent and the caller may ask again; true means done
// or nothing to do. The budget is tested before the work, so one long text can run past it.
bool SdlText::Prepare(const std::string& text, const SDL_FRect& box, const Style& style, const void* owner) {
    if (!owner || text.empty()) return true;
    // Kept as it stands, or drawn this frame (which keeps what the frame needs: a label a scale animates is laid out
    // once its size holds, not at every size it passes).
    if (auto it = kept_.find(owner); it != kept_.end() && it->second.lastUsed != 0 &&
                                     (it->second.lastUsed == frame_ + 1 || it->second.Matches(text, box, style)))
        return true;
    if (madeMs_ >= PrepareMsPerFrame) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    Kept& k = kept_[owner];
    k.layout = Make(text, box, style);
    k.text = text;
    k.size = style.size;
    k.boxW = box.w;
    k.boxH = box.h;
    k.bold = style.bold;
    k.wordWrap = style.wordWrap;
    k.richText = style.richText;
    k.overflow = style.overflow;
    k.color = style.color;
    k.spriteAsset = style.spriteAsset;
    k.shownSize = style.size;
    // Kept (with the words it points at) until its label shows, or for a while if it never does.
    const long keepUntil = frame_ + KeepPreparedFrames;
    // The same offset of one that Draw uses, so EndFrame ages both alike.
    k.lastUsed = keepUntil + 1;
    // Has to round as DrawLayout does, or the edges made here would be of another width; 0.3
    // becomes 1.
    const int outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
    for (Line& line : k.layout.lines)
        for (Piece& p : line.pieces) {
            if (!p.spriteArt.empty()) {
                art_.Prepare(p.spriteArt, static_cast<float>(k.layout.px) / static_cast<float>(p.spriteHeight));
                continue;
            }
            if (p.space || p.text.empty()) continue;
            if (!p.fill) p.fill = Rendered(p.text, p.bold, k.layout.px, 0);
            if (p.fill) p.fill->lastUsed = std::max(p.fill->lastUsed, keepUntil);
            if (outline > 0 && style.outlineColor.a > 0) {
                p.edge = Rendered(p.text, p.bold, k.layout.px, outline);
                p.edgeWidth = outline;
                if (p.edge) p.edge->lastUsed = std::max(p.edge->lastUsed, keepUntil);
            }
        }
    madeMs_ += MsSince(start);
    return true;
}

// Walks the lines, advancing x by each piece's stored width, and fills in word textures that are
// still missing, so layout is not const. Word textures are shared, so colour and alpha are set
// before each copy.
void SdlText::DrawLayout(Layout& layout, const SDL_FRect& madeFor, const SDL_FRect& target, const Style& style) {
    // Laid out in the box it was made for; scaled into the target about the box's corner when the two differ.
    const bool scaled = madeFor.w != target.w || madeFor.h != target.h;
    const SDL_FRect box = scaled ? SDL_FRect{0, 0, madeFor.w, madeFor.h} : target;
    // Draw passes differing boxes only after ScaledMatches accepted the kept one, so neither
    // divisor is zero. When a layout box 200 wide is shown 300 wide at x 50, a piece at 10 lands
    // at 50 + 10 * 1.5 = 65.
    const float kx = scaled ? target.w / madeFor.w : 1, ky = scaled ? target.h / madeFor.h : 1;
    auto place = [&](SDL_FRect d) {
        return scaled ? SDL_FRect{target.x + d.x * kx, target.y + d.y * ky, d.w * kx, d.h * ky} : d;
    };
    const int a = static_cast<int>(style.alignment);
    // Counts row by row: 5 gives column 2 and row 1, the right edge at middle height.
    const int col = a % 3, row = a / 3;  // TopLeft .. BottomRight
    const float height = layout.Height();
    float y = row == 0 ? box.y : row == 1 ? box.y + (box.h - height) / 2 : box.y + box.h - height;
    const int outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth))) : 0;
    float caretX = box.x, caretY = y;
    for (Line& line : layout.lines) {
        float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - line.width) / 2 : box.x + box.w - line.width;
        caretX = x;
        caretY = y;
        for (Piece& p : line.pieces) {
            if (!p.spriteArt.empty()) {
                const float h = static_cast<float>(layout.px);
                const SDL_FRect dst = place({x, y + (layout.lineSkip - h) / 2, p.width, h});
                if (const auto* e = art_.Get(p.spriteArt, h / static_cast<float>(p.spriteHeight))) {
                    SDL_SetTextureColorMod(e->texture, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
                    SDL_SetTextureAlphaMod(e->texture, Byte(p.color.a));
                    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
                    // The art texture is shared through the cache, so the tint is taken off again
                    // for its next user.
                    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(e->texture, 255);
                }
            } else if (!p.space && !p.text.empty()) {
                if (outline > 0 && style.outlineColor.a > 0) {
                    if (!p.edge || p.edgeWidth != outline) {
                        p.edge = Rendered(p.text, p.bold, layout.px, outline);
                        p.edgeWidth = outline;
                    }
                    if (Cached* c = p.edge) {
                        // A stored pointer bypasses Rendered, so the use is noted here; otherwise
                        // EndFrame would destroy a texture that is still being drawn.
                        c->lastUsed = std::max(c->lastUsed, frame_);
                        // Outlined glyphs reach out by outline pixels on each side, so the texture
                        // starts that much further up and left, and the fill drawn after it lands
                        // in the middle.
                        const SDL_FRect dst =
                            place({x - outline, y - outline, static_cast<float>(c->w), static_cast<float>(c->h)});
                        SDL_SetTextureColorMod(c->texture, Byte(style.outlineColor.r), Byte(style.outlineColor.g),
                                               Byte(style.outlineColor.b));
                        SDL_SetTextureAlphaMod(c->texture, Byte(style.outlineColor.a * p.color.a));
                        SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
                    }
                } else {
                    // Not drawn now, so not kept alive: found again when the outline comes back.
                    p.edge = nullptr;
                }
                if (!p.fill) p.fill = Rendered(p.text, p.bold, layout.px, 0);
                if (Cached* c = p.fill) {
                    c->lastUsed = std::max(c->lastUsed, frame_);
                    const SDL_FRect dst = place({x, y, static_cast<float>(c->w), static_cast<float>(c->h)});
                    SDL_SetTextureColorMod(c->texture, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
                    SDL_SetTextureAlphaMod(c->texture, Byte(p.color.a));
                    SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
                }
            }
            x += p.width;
        }
        caretX = x;
        y += layout.lineSkip;
    }
    // The caret stands after the last line's text; an empty text still has one line, so it follows
    // the alignment. Its width is 8 percent of px but at least 2: 2 at px 20, 4 at px 50.
    if (style.caret) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(style.color.r), Byte(style.color.g), Byte(style.color.b),
                               Byte(style.color.a));
        const SDL_FRect caret = place(
            {caretX + 1, caretY + layout.lineSkip * 0.1f, std::max(2.0f, layout.px * 0.08f), layout.lineSkip * 0.8f});
        SDL_RenderFillRectF(renderer_, &caret);
    }
}

void SdlText::EndFrame() {
    ++frame_;
    relaidMs_ = 0;
    madeMs_ = 0;
    // Layouts go first: the piece textures a kept layout points at were last used no earlier than the layout.
    for (auto it = kept_.begin(); it != kept_.end();) {
        // A layout last drawn in frame 10 holds lastUsed 11 and its words hold 10, so both pass
        // the limit when frame_ reaches 131. With the layouts dropped first, none is left pointing
        // at a destroyed texture.
        if (frame_ + 1 - it->second.lastUsed > EvictAfterFrames)
            it = kept_.erase(it);
        else
            ++it;
    }
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (frame_ - it->second.lastUsed > EvictAfterFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = pieces_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        // The two faces opened at start stay, so the fonts never have to be found again.
        if (frame_ - it->second.second > EvictAfterFrames && std::get<1>(it->first) != 40) {
            TTF_CloseFont(it->second.first);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace quibb
