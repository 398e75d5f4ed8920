// The bottom button panel's scene objects.
#include "core/GameUIReferences.h"
#include "core/UiKit.h"
#include "game/ShellViews.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// The list's autobuy switch at the right end of its pill: a rim, the on and off faces, the knob that slides between
// them and the value; the whole switch is one button. The ticket list sets its look.
void BuildAutobuySwitch(Node& pill, TicketsMenuUI& tickets) {
    // The pill is wider than the other indicators to hold the switch beside its caption.
    pill.SetSizeDelta({720, 100});
    UiKit::Place(pill, UiKit::Bottom, {150, 50});
    if (Label* caption = dynamic_cast<Label*>(pill.Find("Label"))) {
        caption->SetSizeDelta({-280, -10});
        caption->SetAnchoredPosition({-130, 0});
        UiKit::BestFit(*caption);
    }
    Button& toggle = UiKit::MakeButton(pill, "AutobuySwitch", UiKit::ButtonStyle::Secondary, "", {220, 76});
    UiKit::Place(toggle, UiKit::Center, {225, 0});
    if (Graphic* face = toggle.TargetGraphic()) face->SetColor(face->Color().WithAlpha(0));
    auto pillIn = [&](const char* name, Vec2 size, Color fill) -> Panel& {
        Panel& p = UiKit::MakePill(toggle, name, size, fill, fill);
        p.SetRaycastTarget(false);
        return p;
    };
    Panel& rim = pillIn("Border", {220, 76}, {0, 0.15686275f, 0, 1});
    pillIn("Inside", {208, 64}, UiKit::PanelFill);
    Panel& onFace = pillIn("OnImage", {200, 56}, Color::FromHex(0x1E8E3E).WithAlpha(0));
    Panel& offFace = pillIn("OffImage", {200, 56}, Color::FromHex(0x4A4466));
    Panel& knob = pillIn("Knob", {96, 56}, Color::White());
    knob.SetAnchoredPosition({-50, 0});
    // The value rides on the knob.
    Label& value = UiKit::MakeLabel(knob, "AutobuyValue", "", UiKit::Small, true, {0, 0.15686275f, 0, 1});
    UiKit::Stretch(value, 4);
    value.SetRaycastTarget(false);
    UiKit::BestFit(value);
    if (Label* caption = dynamic_cast<Label*>(toggle.Find("Label"))) caption->SetActive(false);
    tickets.autobuyToggle = &toggle;
    tickets.autobuyValueTxt = &value;
    tickets.autobuyOnOffImageRT = &knob;
    tickets.autobuyOnImage = &onFace;
    tickets.autobuyOffImage = &offFace;
    tickets.autobuyBorder = &rim;
}

}  // namespace

// The bottom panel: every button and indicator the panel states show; all start hidden.
void BuildBottomPanel(Node& canvas, GameUIReferences& ui, TicketsMenuUI& tickets) {
    Node& panel = UiKit::MakeCanvas(canvas, "BottomPanel", "MainMenu", 20, false);
    UiKit::StretchBottom(panel, kBottomPanelHeight);
    panel.SetAnchoredPosition({0, kBottomPanelHiddenY});
    ui.bottomBtnPanel = &panel;
    ui.bottomBtnPanelCanvas = &panel;
    // The panel's own strip of the backdrop, so the buttons never stand on the cards scrolling under them.
    Panel& strip = panel.AddChild<Panel>("BottomPanelStrip");
    strip.SetGradient(UiKit::BackdropBottom.WithAlpha(0.94f), UiKit::BackdropBottom);
    strip.SetRaycastTarget(false);
    UiKit::Stretch(strip);
    strip.SetSizeDelta({400, 200});
    strip.SetAnchoredPosition({0, -100});

    auto button = [&](const char* name, UiKit::ButtonStyle style, const char* term, Vec2 size, Vec2 at) {
        Button& b = UiKit::MakeButton(panel, name, style, "", size);
        UiKit::Localized(*static_cast<Label*>(b.Find("Label")), term, true);
        UiKit::Place(b, UiKit::Bottom, at);
        b.SetActive(false);
        return &b;
    };
    using S = UiKit::ButtonStyle;
    ui.buyTicketBtn = button("BuyTicketBtn", S::Primary, "BUY", UiKit::Wide, {120, 40});
    ui.buyTicketBtn_Narrow = button("BuyTicketBtn_Narrow", S::Primary, "BUY", UiKit::Narrow, {-40, 40});
    // The buy buttons show the zoomed ticket's price under their caption; the state machine writes it.
    auto priceOf = [](Button& b) {
        Label& caption = *static_cast<Label*>(b.Find("Label"));
        caption.SetAnchorMin({0, 0.4f});
        caption.SetAnchorMax({1, 1});
        caption.SetSizeDelta({-16, -8});
        caption.SetAnchoredPosition({0, -2});
        caption.SetFontSize(caption.FontSize() * 0.85f);
        Label& price = UiKit::MakeLabel(b, "Price", "", UiKit::Small, true, UiKit::Gold);
        price.SetAnchorMin({0, 0});
        price.SetAnchorMax({1, 0.46f});
        price.SetSizeDelta({-16, 0});
        price.SetAnchoredPosition({0, 8});
        price.SetOverflow(TextOverflow::Shrink);
        return &price;
    };
    tickets.buyTicketWidePriceTxt = priceOf(*ui.buyTicketBtn);
    tickets.buyTicketNarrowPriceTxt = priceOf(*ui.buyTicketBtn_Narrow);
    ui.getBonusBtn = button("GetBonusBtn", S::AdPaid, "DOUBLE_UP", UiKit::Wide, {120, 40});
    ui.getBonusBtn_Narrow = button("GetBonusBtn_Narrow", S::AdPaid, "DOUBLE_UP", UiKit::Narrow, {290, 40});
    ui.freeTicketBtn_Bottom = button("FreeTicketBtn", S::AdPaid, "FREE_TICKET", UiKit::Wide, {120, 40});
    ui.checkWinBtn = button("CheckWinBtn", S::Primary, "CHECK_WIN", UiKit::Wide, {0, 40});
    ui.backBtn = button("BackBtn", S::Secondary, "BACK", {220, 120}, {-400, 40});
    ui.bottomMenuBtn = button("BottomMenuBtn", S::Secondary, "MENU", {220, 120}, {-400, 40});

    auto indicator = [&](const char* name, const char* term) {
        Panel& p = UiKit::MakePill(panel, name, {560, 100}, UiKit::PanelFill, UiKit::PanelBorder);
        UiKit::Place(p, UiKit::Bottom, {120, 50});
        Label& l = UiKit::MakeLabel(p, "Label", "", UiKit::Body);
        UiKit::Stretch(l);
        UiKit::Localized(l, term, true);
        p.SetActive(false);
        return static_cast<Node*>(&p);
    };
    ui.settingsIndicator_Bottom = indicator("SettingsIndicator", "SETTINGS");
    ui.dailyMissionsIndicator_Bottom = indicator("DailyMissionsIndicator", "DAILY_MISSIONS");
    ui.ticketListAutobuy_Bottom = indicator("TicketListAutobuy", "AUTOBUY");
    BuildAutobuySwitch(*ui.ticketListAutobuy_Bottom, tickets);
    ui.piggyBankIndicator_Bottom = indicator("PiggyBankIndicator", "PIGGY_BANK");
    ui.statisticsIndicator_Bottom = indicator("StatisticsIndicator", "STATISTICS");
    ui.vipPopupIndicator_Bottom = indicator("VipPopupIndicator", "VIP_CARDS");
    ui.profileAvatarSelector_Bottom = indicator("ProfileAvatarSelector", "PROFILE");
    ui.slotMachine_Bottom = indicator("SlotMachineIndicator", "SLOT_MACHINE");
    ui.multiplayerPlayBtn_Bottom = indicator("MultiplayerPlay", "VERSUS");
    ui.multiplayerResultBtn_Bottom = indicator("MultiplayerResult", "VERSUS");
}

}  // namespace quibb
