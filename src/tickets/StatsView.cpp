// The statistics screen's scene objects: a title under the top bar and a vertical scroll list of ticket panels, each
// with the ticket's name and price, its prize table with the opened counts, and the three totals.
#include <string>

#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "tickets/StatsUI.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

constexpr float kTitleHeight = 120;
// Panels stack downward at a pitch of 1010 + 40 = 1050.
constexpr Vec2 kPanelSize{960, 1010};
constexpr float kPanelGap = 40;
constexpr float kRowPitch = 50;
// The y of the first prize row from the panel's top, where down is negative. The tenth row sits at
// -250 - 9*50 = -700.
constexpr float kTableTop = -250;

Label& Text(Node& parent, std::string name, std::string text, float size, Color color, TextAlignment align, Vec2 at,
            Vec2 box) {
    Label& l = UiKit::MakeLabel(parent, std::move(name), std::move(text), size, true, color);
    l.SetAlignment(align);
    // Shrink keeps a long name or a large number inside its box, so it does not run into the next
    // column.
    l.SetOverflow(TextOverflow::Shrink);
    l.SetSizeDelta(box);
    UiKit::Place(l, UiKit::Top, at);
    return l;
}

// The label is created empty because its words come from the localization term.
Label& Term(Node& parent, std::string name, const char* term, float size, Color color, TextAlignment align, Vec2 at,
            Vec2 box) {
    return UiKit::Localized(Text(parent, std::move(name), "", size, color, align, at, box), term);
}

// The value texts carry the ticket's id in their names ("SumOfWinsVal_3"), so a script can find each panel's.
TicketBackSide& BuildPanel(Node& content, int index, int32_t id) {
    std::string tag = "_";
    tag += std::to_string(id);
    // The panel's own name carries its place in the list, unlike the tag, which carries the
    // ticket's id.
    std::string panelName = "StatsPanel";
    panelName += std::to_string(index);
    Node& rt = content.AddChild<Node>(panelName);
    rt.SetSizeDelta(kPanelSize);
    // Half a gap stays free above the first panel: index 0 sits at -20, index 1 at -1070, index 2
    // at -2120.
    UiKit::Place(rt, UiKit::Top, {0, -(kPanelSize.y + kPanelGap) * static_cast<float>(index) - kPanelGap / 2});
    TicketBackSide& side = rt.AddComponent<TicketBackSide>();
    side.rt = &rt;
    Image& bg = rt.AddChild<Image>("StatsPanelBg");
    UiKit::Stretch(bg);
    bg.SetRaycastTarget(false);
    // Stays off until StatsUI::FillData has a picture for it.
    bg.SetEnabled(false);
    side.bg = &bg;

    const Color muted = UiKit::MutedText;
    // The value labels start empty and are kept in the TicketBackSide, where ImportData finds
    // them. The headings need no pointer, as nothing writes to them later.
    side.ticketName =
        &Text(rt, "TicketName", "", UiKit::Heading, UiKit::Text, TextAlignment::Center, {0, -24}, {860, 76});
    Term(rt, "PriceLabel", "STATS_PRICE", UiKit::Body, muted, TextAlignment::Right, {-200, -100}, {380, 56});
    side.ticketPriceVal =
        &Text(rt, "TicketPriceVal" + tag, "", UiKit::Body, UiKit::Gold, TextAlignment::Left, {250, -100}, {380, 56});
    UiKit::Place(UiKit::MakeIcon(rt, "PriceCoin", "coin", {48, 48}), UiKit::Top, {30, -104});

    Term(rt, "PrizeHeader", "STATS_PRIZE", UiKit::Small, muted, TextAlignment::Center, {-210, -200}, {400, 50});
    Term(rt, "OpenedHeader", "STATS_OPENED", UiKit::Small, muted, TextAlignment::Center, {210, -200}, {400, 50});
    // Both columns get a label in every pass, so the two vectors stay equally long and index i
    // means the same row in both.
    for (size_t i = 0; i < TicketBackSide::Rows; ++i) {
        const float y = kTableTop - kRowPitch * static_cast<float>(i);
        Panel& stripe = rt.AddChild<Panel>("Row" + std::to_string(i));
        // Even rows get a faint stripe and odd rows an invisible one. The height of 46 leaves 4
        // units between rows.
        stripe.SetColor(Color::White().WithAlpha(i % 2 == 0 ? 0.07f : 0.0f));
        stripe.SetCornerRadius(14);
        stripe.SetSizeDelta({860, kRowPitch - 4});
        stripe.SetRaycastTarget(false);
        UiKit::Place(stripe, UiKit::Top, {0, y});
        side.winTable_price.push_back(&Text(rt, "Prize" + std::to_string(i), "", UiKit::Small, UiKit::Gold,
                                            TextAlignment::Center, {-210, y}, {400, kRowPitch - 4}));
        side.winTable_totalWin.push_back(&Text(rt, "Opened" + std::to_string(i) + tag, "", UiKit::Small, UiKit::Text,
                                               TextAlignment::Center, {210, y}, {400, kRowPitch - 4}));
    }
    // Starts 40 below the table: -250 - 500 - 40 = -790. The three lines then sit at -790, -852
    // and -914, within the panel's height of 1010.
    const float totalsTop = kTableTop - kRowPitch * static_cast<float>(TicketBackSide::Rows) - 40;
    // The value field points at the TicketBackSide member that receives the label, so one loop can
    // build all three lines.
    struct Total {
        const char* name;
        const char* term;
        Label** value;
        Color color;
    };
    const Total totals[] = {{"TotalScratched", "STATS_TOTAL_SCRATCHED", &side.totalScratchedVal, UiKit::Text},
                            {"CoinsSpent", "STATS_COINS_SPENT", &side.totalCoinsSpentVal, UiKit::Text},
                            {"SumOfWins", "STATS_SUM_OF_WINS", &side.sumOfWinsVal, UiKit::Gold}};
    for (int i = 0; i < 3; ++i) {
        const float y = totalsTop - 62 * static_cast<float>(i);
        const Total& t = totals[i];
        Term(rt, std::string(t.name) + "Label", t.term, UiKit::Body, muted, TextAlignment::Left, {-160, y}, {540, 58});
        *t.value = &Text(rt, std::string(t.name) + "Val" + tag, "", UiKit::Body, t.color, TextAlignment::Right,
                         {250, y}, {340, 58});
    }
    return side;
}

}  // namespace

// The menu's ticket list must be filled before this call: the panels are counted once here, and a
// ticket added later gets none.
StatsUI& BuildStats(Node& systems, Node& canvas, TicketsMenu& menu) {
    StatsUI& stats = systems.AddChild<Node>("StatsUI").AddComponent<StatsUI>();
    stats.ticketsMenu = &menu;
    Node& root = UiKit::MakeCanvas(canvas, "StatsCanvas", "MainMenu", 5, false);
    stats.c = &root;
    Label& title = UiKit::Localized(UiKit::MakeLabel(root, "StatsTitle", "", UiKit::Title), "STATISTICS", true);
    title.SetSizeDelta({1000, kTitleHeight});
    title.SetOutlineWidth(3);
    UiKit::Place(title, UiKit::Top, {0, -kTopBarHeight});

    ScrollView& scroll = root.AddChild<ScrollView>("StatsScroll");
    UiKit::Stretch(scroll);
    const float top = kTopBarHeight + kTitleHeight;
    // The stretched view gives up the height of the bars and moves by half their difference, so it
    // fills the area between them. With 300 taken above and 200 below, it is 500 shorter and its
    // centre moves by (200 - 300) / 2 = -50.
    scroll.SetSizeDelta({0, -(top + kBottomPanelHeight)});
    scroll.SetAnchoredPosition({0, (kBottomPanelHeight - top) / 2});
    scroll.SetHorizontal(false);
    scroll.SetMovement(ScrollView::MovementType::Elastic);
    // Inactive until StatsUI::Show turns it on.
    scroll.SetActive(false);
    stats.scroll = &scroll;
    Node& content = *scroll.Content();
    const size_t count = menu.tickets.size();
    for (size_t i = 0; i < count; ++i) {
        // An empty slot still gets a panel, with id -1, so that panel i keeps matching ticket i;
        // FillData hides it.
        const Ticket* t = menu.tickets[i];
        stats.backSides.push_back(&BuildPanel(content, static_cast<int>(i), t ? t->ID() : -1));
    }
    // Three tickets give 3150. The last panel ends at 3130, which leaves half a gap below it, as
    // above the first.
    content.SetSizeDelta({0, (kPanelSize.y + kPanelGap) * static_cast<float>(count)});
    return stats;
}

}  // namespace quibb
