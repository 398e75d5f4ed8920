#pragma once
// Text on an SDL renderer with SDL_ttf: lays out a label's rich-text runs (colours, bold, inline sprite glyphs) in
// its box with word wrap, alignment, outline and the overflow rule (draw past, cut, ellipsis, shrink), and draws
// them. Each distinct piece of text is rendered once, in white, into a texture that is tinted when drawn; pieces
// and font sizes not used for a while are freed. A label's layout is kept, under the label that owns it, until its
// text, style or box size changes (a change of colour, as a fade makes, only colours its pieces again), so a still
// or fading label costs only its texture copies. While a scale animates a label (its size and box scaled alike
// from frame to frame) the kept layout is drawn scaled; it is made again for the new size once the size holds for
// a frame, a little time of each frame at most, the others drawn scaled until their turn.
// Best fit (a label's smallest size, see Label) comes before the overflow rule.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/engine/Label.h"
#include "platform/engine/Math.h"
#include "platform/sdl/FontFiles.h"

typedef struct _TTF_Font TTF_Font;

namespace quibb {

class SdlTextureCache;

class SdlText {
public:
    struct Style {
        float size = 40;  // pixels
        // Best fit's smallest size (pixels); 0, or not below size: no best fit.
        float minSize = 0;
        bool bold = false;
        Color color = Color::White();
        float outlineWidth = 0;  // pixels
        Color outlineColor = Color::Black();
        TextAlignment alignment = TextAlignment::Center;
        TextOverflow overflow = TextOverflow::Overflow;
        bool wordWrap = true;
        bool richText = true;
        bool caret = false;
        // The asset of sprite tags that name none (empty: the default asset).
        std::string spriteAsset;
    };

    // Throws std::runtime_error when SDL_ttf cannot start or a font file cannot be opened.
    SdlText(SDL_Renderer* renderer, SdlTextureCache& art, FontFiles fonts);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Draws the text in box (renderer pixels, y down); clip, when set, is already applied by the caller. With an
    // owner (the label's node), the layout is kept for the next draw of the same owner.
    void Draw(const std::string& text, const SDL_FRect& box, const Style& style, const void* owner = nullptr);
    // Lays the label out (and renders its words) before it is drawn, as Draw would for the owner, within the
    // frame's time for that (PrepareMsPerFrame, with the text this frame made). A layout made ahead is kept for
    // KeepPreparedFrames even while its label is not drawn. True once the layout is kept; false when the frame had
    // no time left for it.
    bool Prepare(const std::string& text, const SDL_FRect& box, const Style& style, const void* owner);
    static constexpr double PrepareMsPerFrame = 1.5;
    static constexpr long KeepPreparedFrames = 3600;
    // Size the text takes at the style's size without a width limit (pixels).
    SDL_FPoint Measure(const std::string& text, const Style& style);
    // How Draw lays the text out in a box of w x h pixels: the size it is set at, its lines and the room they take.
    struct Fitted {
        int px = 0;
        int lines = 0;
        float width = 0, height = 0;
    };
    Fitted Fit(const std::string& text, float w, float h, const Style& style);
    void EndFrame();
    // How many layouts were made so far: drawing unchanged labels again makes none.
    long Layouts() const { return layouts_; }
    // Lets the next frame make every layout that waits for a new size (for a picture that must show them).
    void Finish() { relaidMs_ = -1e9; }
    // The time this frame spent on labels whose layout it made (new ones and ones laid out again).
    double MadeMs() const { return madeMs_; }
    // The time a frame may spend making layouts again for labels that a scale left at a new size.
    static constexpr double RelayoutMsPerFrame = 1.5;

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        long lastUsed = 0;
    };
    struct Piece {
        std::string text;  // empty for a sprite
        std::string spriteArt;
        bool bold = false;
        bool tint = false;
        bool space = false;
        bool newline = false;
        // Where its colour comes from: the label's colour, the markup's (faded with the label) or white (a sprite
        // drawn untinted, faded with the label).
        enum class ColourFrom : uint8_t { Style, Run, White } colourFrom = ColourFrom::Style;
        Color runColor{};
        Color color{};
        float width = 0;
        // A sprite's natural height in pixels.
        int spriteHeight = 1;
        // The rendered textures, found on the first draw (a piece's textures outlive its layout).
        Cached* fill = nullptr;
        Cached* edge = nullptr;
        int edgeWidth = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineSkip = 0;
        float ascent = 0;
        int px = 0;
        float Height() const { return lineSkip * static_cast<float>(lines.size()); }
        float Width() const;
    };
    // A layout as made for one owner, with what it was made from.
    struct Kept {
        std::string text;
        float size = 0, minSize = 0, boxW = 0, boxH = 0;
        bool bold = false, wordWrap = false, richText = false;
        TextOverflow overflow = TextOverflow::Overflow;
        Color color{};
        std::string spriteAsset;
        Layout layout;
        long lastUsed = 0;
        // The size the label was last drawn at (a size that changes from frame to frame is an animation).
        float shownSize = -1;
        bool Matches(const std::string& t, const SDL_FRect& box, const Style& s) const;
        // The same text and style, with the size and the box scaled by one factor.
        bool ScaledMatches(const std::string& t, const SDL_FRect& box, const Style& s) const;
        bool SameBut(const std::string& t, const Style& s) const;
    };

    TTF_Font* Font(bool bold, int px, int outline);
    static Color Colour(const Piece& p, Color styleColor);
    static void Recolour(Layout& layout, Color styleColor);
    std::vector<Piece> Pieces(const std::string& text, const Style& style);
    Layout Lay(const std::vector<Piece>& pieces, int px, float maxWidth, bool wrap);
    float PieceWidth(Piece& p, int px);
    Cached* Rendered(const std::string& text, bool bold, int px, int outline);
    Layout Make(const std::string& text, const SDL_FRect& box, const Style& style);
    void DrawLayout(Layout& layout, const SDL_FRect& madeFor, const SDL_FRect& target, const Style& style);

    SDL_Renderer* renderer_;
    SdlTextureCache& art_;
    FontFiles files_;
    // The faces' files, read once; fonts of every size are opened from them.
    std::vector<uint8_t> regularBytes_;
    std::vector<uint8_t> boldBytes_;
    std::map<std::tuple<bool, int, int>, std::pair<TTF_Font*, long>> fonts_;
    std::map<std::tuple<std::string, bool, int, int>, Cached> pieces_;
    std::map<const void*, Kept> kept_;
    long layouts_ = 0;
    long frame_ = 0;
    double madeMs_ = 0;
    double relaidMs_ = 0;
};

}  // namespace quibb
