// Every label of the main scene that shows a translated term, with each text it can show in each of the eleven
// languages, laid out in its own box the way the window (and a headless run's pictures) draw it: it must fit the box
// at no less than the label's smallest size (its font size when it has no best fit), at the default window size and
// at the reference size. And the best-fit rule on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/CancelGameDialog.h"
#include "core/LocalizedText.h"
#include "meta/Tutorial.h"
#include "minigames/pyramid/PyramidController.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/engine/Label.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlText.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"
#include "support/MainSceneRig.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

// One label and the texts it shows, made in the current language.
struct Shown {
    // The scene owns the label, so an entry is good only while the scene it was collected from
    // stands.
    Label* label;
    std::string what;
    // Called again for every size and language, so the texts come out in the language set at that
    // moment. Strings made once at collection would stay in the language of that time.
    std::function<std::vector<std::string>()> texts;
};

// Collects the labels once from the running scene into shown, which the test then goes through for
// each window size and language. CollectLabels reads game and backend, so the round must have been
// started before it is called.
struct LabelFitTest : ::testing::Test, test::RoundRig {
    std::vector<Shown> shown;

    // Depth first, a node before its children, so labels are collected in the order of the scene
    // tree.
    static void Walk(Node& node, const std::function<void(Node&)>& visit) {
        visit(node);
        for (const auto& child : node.Children()) Walk(*child, visit);
    }
    Label& Named(const char* name) {
        Node* n = backend->GetEngine().SceneRoot().FindDeep(name);
        auto* label = dynamic_cast<Label*>(n);
        EXPECT_NE(label, nullptr) << name;
        return *label;
    }
    void Add(Label& label, std::string what, std::function<std::vector<std::string>()> texts) {
        shown.push_back({&label, std::move(what), std::move(texts)});
    }
    // Screen pixels per local unit of a label as it shows at rest: a label on a canvas at the canvas's scale (what
    // animates its parents' scale aside); a card's label, every card being built alike, at the size of the selected
    // card's, zoomed as it is now.
    float PixelsPerUnit(const UISystem& ui, const Label& label, float canvasScale) {
        // The first canvas found on the label or above it settles the answer: with a canvas scale
        // of 0.5, a font size of 40 is drawn at 20 pixels.
        for (const Node* n = &label; n; n = n->Parent())
            if (n->GetCanvas()) return canvasScale;
        Matrix4x4 m;
        Rect r;
        ui.NodeGeometry(*Selected().scratchCallLabel, m, r);
        // The column is where one local unit of height ends up. Its length gives the scale even if
        // the card is turned, where y alone would come out too small: (0.3, 0.4) gives 0.5.
        const Vec3 v = m.Column(1);
        return std::sqrt(v.x * v.x + v.y * v.y);
    }
    static std::string Tr(const char* term) { return Localization::Shared().Translate(term); }
    static std::string Upper(const std::string& text) { return Localization::Shared().ToUpper(text); }

    // The labels kept on a term, and those the game sets from terms in its code.
    void CollectLabels() {
        Walk(backend->GetEngine().SceneRoot(), [this](Node& node) {
            auto* label = dynamic_cast<Label*>(&node);
            // Null both for a node that is no label and for a label without a kept term, so one
            // check leaves out both.
            LocalizedText* kept = label ? label->GetComponent<LocalizedText>() : nullptr;
            if (!kept) return;
            // The component is captured, not its term, so the term and the upper-case flag are
            // read when the texts are made.
            Add(*label, node.Name() + " (" + kept->Term() + ")", [kept] {
                const std::string text = Tr(kept->Term().c_str());
                return std::vector<std::string>{kept->UpperCase() ? Upper(text) : text};
            });
        });
        // An empty or nearly empty collection would let the fit test pass with hardly anything
        // checked.
        ASSERT_GT(shown.size(), 20u) << "the builders' translated labels";

        // Longest is counted in bytes of the name, and the first of equally long names stays.
        // Tickets without data are left out, and the level stays 1 if none has a higher one.
        std::string longestName;
        int32_t highestLevel = 1;
        for (Ticket* t : game->ticketsMenu->tickets) {
            if (!t || !t->ticketData) continue;
            if (t->ticketData->ticketName.size() > longestName.size()) longestName = t->ticketData->ticketName;
            highestLevel = std::max(highestLevel, t->ticketData->unlockedAtLevel);
        }
        // Gives back a function that makes the text later: the number is copied into it, while the
        // word is translated and upper-cased at each call.
        auto level = [](int32_t l) {
            return [l] { return std::vector<std::string>{Upper(Tr("LEVEL")) + " " + std::to_string(l)}; };
        };
        Add(Named("LevelText"), "the experience bar's level", level(999));
        // Every price label is tried with the highest unlock level, whichever ticket it belongs
        // to.
        for (Label* price : game->ticketsMenu->ui.menuTicketPrices)
            Add(*price, "a locked ticket's level", level(highestLevel));
        for (Ticket* t : game->ticketsMenu->tickets)
            if (t && t->scratchCallLabel)
                Add(*t->scratchCallLabel, "a card's scratch call",
                    [] { return std::vector<std::string>{Tr("SCRATCH_HERE")}; });
        // The name is captured by value because the local variable is gone by the time the texts
        // are made.
        auto notices = [longestName] {
            std::vector<std::string> out;
            for (const char* term :
                 {"NO_MONEY_LEFT", "NO_AD_TRY_AGAIN", "NO_INTERNET_CONNECTION", "PRESS_AGAIN_TO_QUIT"})
                out.push_back(Tr(term));
            // The ticket's name goes in as its data holds it, upper-cased but not translated; only
            // the words before it change with the language.
            out.push_back(Tr("NewTicketUnlocked") + ": " + Upper(longestName));
            return out;
        };
        Node& root = backend->GetEngine().SceneRoot();
        // Both banners have a child of the same name, so each Text is looked up under its own
        // banner; a search for that name from the root could not tell them apart.
        for (const char* banner : {"NotificationTop", "NotificationBottom"})
            Add(*dynamic_cast<Label*>(root.FindDeep(banner)->Find("Text")), std::string(banner) + " notices", notices);
        Add(Named("AdTitle"), "the ad's title", [] {
            return std::vector<std::string>{Tr("AD_REWARDED_TITLE"), Tr("AD_LABEL")};
        });
        Add(Named("AdText"), "the ad's text", [] {
            return std::vector<std::string>{Tr("AD_REWARDED_TEXT"), Tr("AD_INTERSTITIAL_TEXT")};
        });
        Add(Named("AdCountdownText"), "the ad's countdown", [] {
            return std::vector<std::string>{Tr("AD_REWARD_EARNED"), TextFormat::Format(Tr("AD_REWARD_IN"), 30)};
        });
        const PyramidUI& pyramid = game->pyramidController->ui;
        Add(*pyramid.resultTitle, "the Pyramid's result title", [] {
            return std::vector<std::string>{Upper(Tr("YourWin")), Upper(Tr("Nothing"))};
        });
        Add(*pyramid.lockedLevelBetText, "the Pyramid's locked bet", level(95));
        const MultiplayerUI& versus = *game->mp->ui;
        for (Label* lock : versus.tierLockTexts) Add(*lock, "a locked Versus tier", level(50));
        Add(*versus.listLockText, "the Versus button's lock", level(3));
        Add(*versus.resultTitle, "the Versus result's title", [] {
            return std::vector<std::string>{Tr("YourWin"), Tr("Draw"), Tr("OpponentWin")};
        });
        for (Label* counter : versus.resultCounters)
            Add(*counter, "a Versus result's ticket count",
                [] { return std::vector<std::string>{Tr("VS_TICKETS") + ": 10"}; });
        Add(*versus.genericText, "the Versus notice", [] {
            return std::vector<std::string>{TextFormat::Format(Tr("SelectAtLeastXTicketError"), 5),
                                            Tr("LoadingGameError"), Tr("ConnectionError")};
        });
        Add(*game->cancelUI->titleText, "the cancel dialog's title", [] {
            return std::vector<std::string>{Upper(Tr("CancelBingoTitle")), Upper(Tr("CancelPyramidTitle"))};
        });
        // The tutorial's speech box, at the size its places give the message beside the box's button.
        Add(*game->tutorial->dialog->text, "the tutorial's speech box", [] {
            std::vector<std::string> out{Tr("Tutorial/PickYourAssistent")};
            // Both ends count, so this adds eleven terms, Tutorial_0 to Tutorial_10, to the one
            // above. The joined string lives until Tr has returned, which keeps its c_str valid.
            for (int i = 0; i <= 10; ++i) out.push_back(Tr(("Tutorial/Tutorial_" + std::to_string(i)).c_str()));
            return out;
        });
        Add(*game->cancelUI->testText, "the cancel dialog's text", [] {
            return std::vector<std::string>{Tr("CancelBingoText"), Tr("CancelPyramidText")};
        });
    }
};

// Misfits are gathered and reported together at the end, so one run names every text, language and
// size that needs attention.
TEST_F(LabelFitTest, EveryLabelShowingATranslatedTermFitsItsBoxInEveryLanguage) {
    Start(1000, 0);
    CollectLabels();
    SdlScreenshot::Target target(1080, 1920);
    SdlText& text = target.Renderer().Text();
    Localization& loc = Localization::Shared();
    std::vector<std::string> misfits;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        backend->GetEngine().GetScreen().SetSize(w, h);
        // A frame runs at the new size before any rectangle or matrix is read from the UI.
        backend->Step();
        const UISystem& ui = backend->GetEngine().UI();
        // The height alone is enough since both sizes have the same shape: 960 / 1920 and 540 /
        // 1080 are both 0.5.
        const float canvasScale = static_cast<float>(h) / 1920;
        for (std::string_view language : Localization::LanguageNames) {
            ASSERT_TRUE(loc.SetCurrentLanguage(language));
            for (const Shown& s : shown) {
                const Label& l = *s.label;
                const Rect local = ui.LocalRectOf(l);
                const float perUnit = PixelsPerUnit(ui, l, canvasScale);
                ASSERT_GT(local.h * perUnit, 0) << s.what;
                // Box and font sizes are scaled by the same factor, so the fit is judged in screen
                // pixels: at 0.5, a 200 x 60 box with font size 40 becomes 100 x 30 with 20.
                const Rect box{0, 0, local.w * perUnit, local.h * perUnit};
                SdlText::Style style;
                style.size = l.FontSize() * perUnit;
                style.minSize = l.MinFontSize() * perUnit;
                style.bold = l.Bold();
                style.wordWrap = l.WordWrap();
                style.richText = l.RichText();
                style.overflow = l.Overflow();
                style.spriteAsset = l.SpriteAsset();
                // Best fit counts only with a smallest size above zero and below the font size. At
                // a scale of 0.5, font size 40 with smallest 24 may go down to 12 pixels; with
                // smallest 0 or 48 it must keep 20.
                const float smallest =
                    l.MinFontSize() > 0 && l.MinFontSize() < l.FontSize() ? style.minSize : style.size;
                for (const std::string& t : s.texts()) {
                    const SdlText::Fitted f = text.Fit(t, box.w, box.h, style);
                    // Half a pixel of overrun is allowed each way: a box 100 wide takes 100.5 but
                    // not 101. The size limit is rounded to whole pixels before comparing, so 12.5
                    // asks for at least 13.
                    const bool fits = f.width <= box.w + 0.5f && f.height <= box.h + 0.5f &&
                                      f.px >= std::min(std::lround(smallest), std::lround(style.size));
                    if (!fits)
                        misfits.push_back(std::to_string(w) + "x" + std::to_string(h) + " " + std::string(language) +
                                          ": " + s.what + " \"" + t + "\" at " + std::to_string(f.px) + " px (" +
                                          std::to_string(f.lines) + " lines, " + std::to_string(f.width) + " x " +
                                          std::to_string(f.height) + ") in " + std::to_string(box.w) + " x " +
                                          std::to_string(box.h));
                }
            }
        }
    }
    // The localization is shared by the whole process, so the last language of the loop would
    // otherwise carry over into later tests.
    loc.SetCurrentLanguage("English");
    std::string all;
    for (const std::string& m : misfits) all += m + "\n";
    EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << all;
}

// Best fit on its own: one line set smaller first, down to the smallest size; then wrapped as large as the lines fit;
// without a smallest size the text wraps at its size as before.
TEST(SdlTextBestFit, OneLineSmallerFirstThenWrappedAsLargeAsItFits) {
    SdlScreenshot::Target target(64, 64);
    SdlText& text = target.Renderer().Text();
    const std::string words = "WWWW WWWW";
    SdlText::Style style;
    style.size = 40;
    // The words on one line at full size are the yardstick: the boxes below are shares of this
    // width and height, so the cases don't hang on the font's exact measures.
    const SDL_FPoint one = text.Measure(words, style);
    const float lineHeight = one.y;
    struct Case {
        const char* name;
        // The box is widthPart of the one-line width and lines times its height.
        float min, widthPart, lines;
        bool wrap;
        int expectLines;
        // full expects exactly 40 pixels; fits says whether the result should lie within the box
        // at all.
        bool full, fits;
    };
    // At 0.8 of the width one line needs about 32 pixels, above the smallest 24, so it only
    // shrinks. At 0.5 it would need about 20, so it wraps, and each word fits half the width at
    // 40. With height for 1.5 lines, two lines come down to about 30. Without wrapping, 24 pixels
    // still take about 0.6 of the width, too much for 0.5.
    for (const Case& c : {
             Case{"fits at its size", 24, 1.05f, 1.5f, true, 1, true, true},
             Case{"one line, smaller", 24, 0.8f, 3, true, 1, false, true},
             Case{"too long for one line even at the smallest: wrapped at full size", 24, 0.5f, 3, true, 2, true, true},
             Case{"wrapped, smaller until both lines fit the height", 24, 0.5f, 1.5f, true, 2, false, true},
             Case{"no wrapping: the smallest size, still too wide", 24, 0.5f, 3, false, 1, false, false},
             Case{"no best fit: wrapped at its size", 0, 0.8f, 3, true, 2, true, true},
         }) {
        SCOPED_TRACE(c.name);
        // The style is shared by the cases, so both fields that differ are set on every turn and
        // nothing is left from the case before.
        style.minSize = c.min;
        style.wordWrap = c.wrap;
        const float w = one.x * c.widthPart, h = lineHeight * c.lines;
        const SdlText::Fitted f = text.Fit(words, w, h, style);
        EXPECT_EQ(f.lines, c.expectLines);
        EXPECT_EQ(f.px == 40, c.full) << f.px;
        // Without a smallest size the text may not shrink at all, so the lower bound is then the
        // full 40.
        EXPECT_GE(f.px, c.min > 0 ? 24 : 40);
        // Compared with the expected answer instead of just required, since the case without
        // wrapping has to come out too wide.
        EXPECT_EQ(f.width <= w + 0.5f && f.height <= h + 0.5f, c.fits) << f.width << " x " << f.height;
    }
}

}  // namespace
}  // namespace quibb
