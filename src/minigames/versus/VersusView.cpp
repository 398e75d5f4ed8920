// The Versus screens: built in code on their own canvas over the ticket list, and the Versus button on the
// list's canvas.
#include <string>

#include "core/SceneSteps.h"
#include "core/UiKit.h"
#include "minigames/versus/MultiplayerController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

using shell::OnClick;
using shell::SetActive;
using shell::SetCanvasEnabled;

namespace {

// Layer and order apply to the Versus root canvas alone; the button on the ticket list belongs to
// the list's own canvas.
constexpr const char* kLayer = "MainMenu";
constexpr int kOrder = 5;

// Makes an empty label with a fixed box at an anchored position, with rich text on and best fit
// applied. The wording comes later, from Term or through the pointers that BuildVersus stores in
// ui.
Label& Text(Node& parent, std::string name, float size, Vec2 box, UiKit::Anchor anchor, Vec2 at,
            Color color = UiKit::Text) {
    Label& l = UiKit::MakeLabel(parent, std::move(name), "", size, true, color);
    l.SetSizeDelta(box);
    UiKit::Place(l, anchor, at);
    l.SetRichText(true);
    return UiKit::BestFit(l);
}

// Text plus a localization term, for wording that is settled when the screen is built. Labels
// whose content changes during play use Text alone.
Label& Term(Node& parent, std::string name, const char* term, float size, Vec2 box, UiKit::Anchor anchor, Vec2 at,
            Color color = UiKit::Text) {
    Label& l = Text(parent, std::move(name), size, box, anchor, at, color);
    UiKit::Localized(l, term, true);
    return l;
}

// A null term leaves the caption empty, for buttons whose sign or numeral the caller sets through
// Caption. The caption is looked up by the child name "Label"; if there is no such label, the
// button is still placed and returned without the caption steps.
Button& Btn(Node& parent, std::string name, UiKit::ButtonStyle style, const char* term, Vec2 size, UiKit::Anchor anchor,
            Vec2 at) {
    Button& b = UiKit::MakeButton(parent, std::move(name), style, "", size);
    UiKit::Place(b, anchor, at);
    if (Label* caption = dynamic_cast<Label*>(b.Find("Label"))) {
        if (term) UiKit::Localized(*caption, term, true);
        UiKit::BestFit(*caption);
        caption->SetRichText(true);
    }
    return b;
}

// Gives null when the button has no child label of that name, so callers test the result before
// setting text.
Label* Caption(Button& b) {
    return dynamic_cast<Label*>(b.Find("Label"));
}

}  // namespace

// Builds the whole node tree once and records the widgets in ui, which the controller then works
// through. Controller and ui point at each other from the first two lines on, so neither may be
// destroyed or moved while the other is in use. listCanvas may be null, in which case the ticket
// list gets no Versus button.
void BuildVersus(Node& canvas, MultiplayerController& mp, MultiplayerUI& ui, Node* listCanvas) {
    mp.ui = &ui;
    ui.mp = &mp;
    Node& root = UiKit::MakeCanvas(canvas, "Versus", kLayer, kOrder, false);
    ui.canvas = &root;
    Panel& dim = UiKit::MakeDim(root, "VersusDim", 0.7f);
    // The dim starts switched off, so building the screens does not darken the list.
    dim.SetActive(false);
    ui.fadeBg = &dim;

    // The start screen.
    Panel& start = UiKit::MakePanel(root, "VersusStart", {1000, 1380});
    UiKit::Place(start, UiKit::Center, {0, 40});
    // The panel itself takes taps, so one that misses its buttons does not fall through to what
    // lies behind.
    start.SetRaycastTarget(true);
    ui.rt_Start = &start;
    Term(start, "Title", "VERSUS", UiKit::Title, {900, 100}, UiKit::Top, {0, -30}, UiKit::Gold);
    for (int i = 0; i < VersusRules::kTiers; ++i) {
        // Four columns centred on the panel: x is -345, -115, 115 and 345. The step of 230 leaves
        // 20 between buttons 210 wide. Another tier would need a new start and step here.
        const float x = -345 + 230.0f * static_cast<float>(i);
        Button& tier = Btn(start, "Tier" + std::to_string(i), UiKit::ButtonStyle::Secondary, nullptr, {210, 130},
                           UiKit::Top, {x, -150});
        // Repeating "I" gives I, II and III for the first three tiers; the fourth is the exception
        // and is written out as IV.
        if (Label* c = Caption(tier)) c->SetText(i == 3 ? "IV" : std::string(static_cast<size_t>(i + 1), 'I'));
        ui.tierBtns[static_cast<size_t>(i)] = &tier;
        ui.tierFeeTexts[static_cast<size_t>(i)] =
            &Text(start, "TierFee" + std::to_string(i), UiKit::Small, {210, 44}, UiKit::Top, {x, -290}, UiKit::Cyan);
        // Lock text and fee text share one spot under the tier button, so only one of the two
        // should be visible at a time.
        ui.tierLockTexts[static_cast<size_t>(i)] = &Text(start, "TierLock" + std::to_string(i), UiKit::Small, {210, 44},
                                                         UiKit::Top, {x, -290}, UiKit::MutedText);
    }
    // Budget, count and prize form three columns at x -300, 0 and 300. Each box is 300 wide, so
    // they touch without overlapping.
    Term(start, "BudgetTitle", "VS_BUDGET", UiKit::Small, {300, 44}, UiKit::Top, {-300, -350}, UiKit::MutedText);
    ui.budgetText = &Text(start, "Budget", UiKit::Body, {300, 56}, UiKit::Top, {-300, -395}, UiKit::Gold);
    Term(start, "CountTitle", "VS_TICKETS", UiKit::Small, {300, 44}, UiKit::Top, {0, -350}, UiKit::MutedText);
    ui.countText = &Text(start, "Count", UiKit::Body, {300, 56}, UiKit::Top, {0, -395});
    Term(start, "PrizeTitle", "VS_PRIZE", UiKit::Small, {300, 44}, UiKit::Top, {300, -350}, UiKit::MutedText);
    ui.prizeText = &Text(start, "Prize", UiKit::Body, {300, 56}, UiKit::Top, {300, -395}, UiKit::Cyan);
    for (int r = 0; r < MultiplayerUI::kRows; ++r) {
        const auto k = static_cast<size_t>(r);
        // Rows are 100 high and step down by 115, which leaves a gap of 15: row 0 is at -480, row
        // 1 at -595. Raising kRows moves the last row closer to the Play button.
        const float y = -480 - 115.0f * static_cast<float>(r);
        Panel& row = UiKit::MakePill(start, "Row" + std::to_string(r), {920, 100}, UiKit::PanelFill, UiKit::MutedText);
        UiKit::Place(row, UiKit::Top, {0, y});
        ui.rowName[k] = &Text(row, "Name", UiKit::Small, {380, 50}, UiKit::Left, {30, 0});
        ui.rowPrice[k] = &Text(row, "Price", UiKit::Body, {170, 56}, UiKit::Center, {60, 0}, UiKit::Gold);
        Button& minus = Btn(row, "Remove", UiKit::ButtonStyle::Danger, nullptr, {90, 80}, UiKit::Right, {-230, 0});
        if (Label* c = Caption(minus)) c->SetText("-");
        Button& plus = Btn(row, "Add", UiKit::ButtonStyle::Primary, nullptr, {90, 80}, UiKit::Right, {-20, 0});
        if (Label* c = Caption(plus)) c->SetText("+");
        // All widgets of a row are stored under the same index k, so a handler that knows the row
        // can reach its name, price, badge and both buttons.
        ui.rowRemove[k] = &minus;
        ui.rowAdd[k] = &plus;
        // The badge sits midway between the two buttons: -125 is halfway from -230 to -20.
        ui.rowBadge[k] = &Text(row, "Badge", UiKit::Body, {100, 56}, UiKit::Right, {-125, 0}, UiKit::Cyan);
    }
    Button& play = Btn(start, "Play", UiKit::ButtonStyle::Primary, "PLAY", {560, 120}, UiKit::Bottom, {0, 40});
    ui.playBtn = &play;
    // The fee stands just right of the Play button: its box is 200 wide around x 380 and so begins
    // at 280, where the 560 wide button ends.
    ui.feeText = &Text(start, "Fee", UiKit::Body, {200, 56}, UiKit::Bottom, {380, 72}, UiKit::Cyan);

    // The top panel of the match: names, played counters, sums and the bar.
    Panel& top = UiKit::MakePanel(root, "VersusTop", {1060, 210});
    UiKit::Place(top, UiKit::Top, {0, -200});
    ui.topPanel = &top;
    // Index 0 is the player and index 1 the opponent, here and in the result arrays below.
    // Swapping them would put one side's sums under the other's name.
    for (size_t s = 0; s < 2; ++s) {
        const float x = s == 0 ? -270.0f : 270.0f;
        ui.topNames[s] = &Text(top, s == 0 ? "NameMine" : "NameTheirs", UiKit::Body, {480, 50}, UiKit::Top, {x, -8},
                               s == 0 ? UiKit::Cyan : UiKit::Danger);
        ui.topSums[s] =
            &Text(top, s == 0 ? "SumMine" : "SumTheirs", UiKit::Body, {480, 50}, UiKit::Top, {x, -58}, UiKit::Gold);
        ui.topCounters[s] =
            &Text(top, s == 0 ? "CountMine" : "CountTheirs", UiKit::Small, {200, 40}, UiKit::Top, {x, -104});
    }
    // The bar's own colour stands for the opponent, and the player's fill is laid over it. The
    // width of 1040 has to match BarX, which maps ratios 0 to 1 onto -520 to 520.
    Panel& bar = UiKit::MakePill(top, "Bar", {1040, 30}, UiKit::Danger, UiKit::PanelBorder);
    UiKit::Place(bar, UiKit::Bottom, {0, 18});
    Panel& mine = UiKit::MakePill(bar, "BarMine", {1040, 30}, UiKit::Cyan, UiKit::PanelBorder);
    UiKit::Place(mine, UiKit::Center, {-520, 0});
    Panel& knob = UiKit::MakePill(bar, "BarIndicator", {40, 56}, UiKit::Gold, UiKit::PanelBorder);
    // Centre is the even split: BarRatio gives 0.5 for two empty sums, and BarX turns that into 0.
    UiKit::Place(knob, UiKit::Center, {0, 0});
    ui.topPanel_MovingIndicator = &knob;
    // The player's part of the bar follows the indicator: it is its child, ending at the indicator's middle.
    mine.SetParent(knob);
    // The position is set again because it now counts from the indicator, not from the bar. A fill
    // 1040 wide centred at -520 has its right end at 0, the indicator's middle, so moving the
    // indicator alone moves the border between the two colours.
    UiKit::Place(mine, UiKit::Center, {-520, 0});

    // The opponent-turn bar.
    Panel& turn = UiKit::MakePill(root, "OpponentTurn", {700, 100}, UiKit::PanelFill, UiKit::Danger);
    UiKit::Place(turn, UiKit::Bottom, {0, 60});
    Term(turn, "Label", "VS_OPPONENT_TURN", UiKit::Body, {640, 70}, UiKit::Center, {0, 0});
    ui.opponentTurnBottomInfoRT = &turn;

    // The result.
    Panel& result = UiKit::MakePanel(root, "VersusResult", {1000, 1000});
    UiKit::Place(result, UiKit::Center, {0, 60});
    result.SetRaycastTarget(true);
    ui.rt_Result = &result;
    Panel& ribbon = UiKit::MakePill(result, "Ribbon", {760, 120}, UiKit::Danger, UiKit::PanelBorder);
    UiKit::Place(ribbon, UiKit::Top, {0, -30});
    ui.resultRibbon = &ribbon;
    // The title is a child of the result panel and not of the ribbon, so it does not move or hide
    // with the ribbon it lies on.
    ui.resultTitle = &Text(result, "Title", UiKit::Title, {720, 110}, UiKit::Top, {0, -35}, UiKit::Gold);
    for (size_t s = 0; s < 2; ++s) {
        const float x = s == 0 ? -240.0f : 240.0f;
        ui.resultNames[s] = &Text(result, s == 0 ? "NameMine" : "NameTheirs", UiKit::Body, {440, 56}, UiKit::Top,
                                  {x, -220}, s == 0 ? UiKit::Cyan : UiKit::Danger);
        ui.resultSums[s] =
            &Text(result, s == 0 ? "SumMine" : "SumTheirs", UiKit::Heading, {440, 80}, UiKit::Top, {x, -300});
        ui.resultCounters[s] = &Text(result, s == 0 ? "CountMine" : "CountTheirs", UiKit::Small, {440, 44}, UiKit::Top,
                                     {x, -400}, UiKit::MutedText);
    }
    Term(result, "PrizeTitle", "VS_PRIZE", UiKit::Body, {600, 56}, UiKit::Top, {0, -500}, UiKit::MutedText);
    ui.resultPrize = &Text(result, "Prize", UiKit::Title, {600, 100}, UiKit::Top, {0, -570}, UiKit::Cyan);
    ui.retryBtn = &Btn(result, "Retry", UiKit::ButtonStyle::Primary, "VS_RETRY", {560, 120}, UiKit::Bottom, {0, 50});

    // The notice dialog.
    Panel& notice = UiKit::MakePanel(root, "VersusNotice", {860, 460});
    UiKit::Place(notice, UiKit::Center, {0, 0});
    notice.SetRaycastTarget(true);
    ui.genericPanel = &notice;
    Label& noticeText = Text(notice, "Text", UiKit::Body, {780, 240}, UiKit::Top, {0, -40});
    // One label serves every notice, so longer messages must be able to run over several lines.
    noticeText.SetWordWrap(true);
    ui.genericText = &noticeText;
    ui.genericClose =
        &Btn(notice, "Close", UiKit::ButtonStyle::Primary, "VS_CLOSE", {300, 110}, UiKit::Bottom, {0, 40});

    // The Versus button of the ticket list, with its lock and tap-to-unlock looks.
    if (listCanvas && mp.tm) {
        // This part needs mp.tm to be set before BuildVersus is called; otherwise the button and
        // its lock looks are not made and the pointers to them are not filled in here.
        Button& open = Btn(*listCanvas, "VersusBtn", UiKit::ButtonStyle::Danger, "VERSUS", {300, 100},
                           UiKit::BottomLeft, {40, 240});
        // The lock looks are recorded in the ticket list's ui. The locked label is also kept in
        // the Versus ui, so both sides point at the same node.
        TicketsMenuUI& tui = mp.tm->ui;
        Panel& lockBg = UiKit::MakeDim(open, "LockedBg", 0.55f);
        UiKit::Stretch(lockBg);
        // The lock cover lies over the button, so it must let taps through or the button beneath
        // would not get them.
        lockBg.SetRaycastTarget(false);
        tui.mpBtn_lockedBg = &lockBg;
        Label& locked = Text(lockBg, "Locked", 26, {280, 34}, UiKit::Bottom, {0, 6}, UiKit::Gold);
        tui.mpBtn_lockedContent = &locked;
        ui.listLockText = &locked;
        // Same box and place as the locked text, so the two are alternatives and should not be
        // shown together. Both are children of the cover and disappear with it.
        Label& tap = Term(lockBg, "TapToUnlock", "TapToUnlock", 26, {280, 34}, UiKit::Bottom, {0, 6}, UiKit::Gold);
        tui.mpBtn_tapToUnlockContent = &tap;
        // The handler keeps a reference to the controller, which must outlive the button. It makes
        // no lock check of its own and passes each tap on to the controller.
        OnClick(&open, [&mp] { mp.ShowStartMenu_Click(); });
    }
    // Bind comes last, when the widget pointers and the link to the controller are in place. A new
    // widget that Bind is to use has to be created above this line.
    ui.Bind();
}

}  // namespace quibb
