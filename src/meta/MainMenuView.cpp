// The main menu's scene objects.
#include <functional>
#include <memory>

#include "core/UiKit.h"
#include "meta/MainMenuUI.h"
#include "meta/SingleMissionView.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"

namespace quibb {

// The logo at the top; under it the mission row's area, and the block that moves with the layout: the three mode
// buttons and the row of the achievements, leaderboard and statistics buttons, each with its name below it.
MainMenuUI& BuildMainMenu(Node& canvas, SocialCenter* social, std::shared_ptr<Material> stripes) {
    // Order 0 keeps the menu under the floating mission button (4) and the missions panel (5),
    // which use the same layer.
    Node& menu = UiKit::MakeCanvas(canvas, "MainMenu", "MainMenu", 0);
    // Has to come before GetCanvasGroup below, which reads it back; Show and Hide fade this group.
    menu.AddCanvasGroup();
    MainMenuUI& ui = menu.AddComponent<MainMenuUI>();
    ui.mainUI.canvas = &menu;
    ui.mainUI.cg = menu.GetCanvasGroup();
    ui.social = social;
    // A caller without a material gets a new one, so the pointer is never null. The parameter may
    // be moved from here on, so the code below uses the field.
    ui.missionStripeMaterial = stripes ? std::move(stripes) : std::make_shared<Material>();
    ui.missionStripeMaterial->SetFloat("_UvOffsetX", 0);

    Image& logo = UiKit::MakeIcon(menu, "Logo", "logo", {620, 290});
    UiKit::Place(logo, UiKit::Top, {0, -222});

    // Holds the parts that change with the layout. The logo stays outside and does not move.
    Node& content = menu.AddChild<Node>("MenuContent");
    content.SetSizeDelta({1080, 1300});
    UiKit::Place(content, UiKit::Top, {0, -540});

    Node& area = content.AddChild<Node>("MissionArea");
    // The height of 268 is exactly how far the block travels between the layouts, from -283 to
    // -15, so closing the area leaves no gap.
    area.SetSizeDelta({1000, 268});
    UiKit::Place(area, UiKit::Top, {0, 0});
    ui.mainUI.tempAnchorRT = &area;
    MissionRowStyle rowStyle;
    rowStyle.name = "MenuMissionRow";
    rowStyle.claimName = "MenuClaimBtn";
    rowStyle.stripes = ui.missionStripeMaterial;
    SingleMissionUI& row = BuildMenuMissionRow(area, rowStyle);
    // Top-centre anchors with the pivot on the row's bottom edge: y says how far that edge lies
    // below the area's top. At -255.5 it ends 12.5 above the area's bottom. The kRowY constants
    // hold only for this anchoring.
    row.GetNode().SetAnchors({0.5f, 1}, {0.5f, 1});
    row.GetNode().SetPivot({0.5f, 0});
    row.GetNode().SetAnchoredPosition({0, MainMenuUI::kRowYMission});
    ui.mainUI.menuSingleMission = &row;

    Node& block = content.AddChild<Node>("MenuBlock");
    block.SetSizeDelta({1080, 880});
    // Must match the initial state of 1. SetMissionOnly returns early in that state and would not
    // correct a different start.
    UiKit::Place(block, UiKit::Top, {0, MainMenuUI::kBlockYMission});
    ui.mainUI.permanentAnchorRT = &block;

    using S = UiKit::ButtonStyle;
    auto mode = [&](const char* name, S style, const char* term, float y) {
        Button& b = UiKit::MakeButton(block, name, style, "", {780, 160});
        // Relies on MakeButton naming its caption child "Label" and on that child being a Label;
        // the cast is not checked.
        auto& label = *static_cast<Label*>(b.Find("Label"));
        UiKit::Localized(label, term, true);
        label.SetFontSize(UiKit::Heading);
        label.SetOverflow(TextOverflow::Shrink);
        label.SetWordWrap(false);
        UiKit::Place(b, UiKit::Top, {0, y});
        return &b;
    };
    // The buttons are 160 high and 190 apart, which leaves 30 between them. The last ends at -540,
    // 50 above the round buttons.
    ui.mainUI.ticketsButton = mode("TicketsBtn", S::Primary, "MENU_TICKETS", 0);
    ui.mainUI.bingoButton = mode("BingoBtn", S::Secondary, "MENU_BINGO", -190);
    ui.mainUI.pyramidsButton = mode("PyramidBtn", S::Secondary, "MENU_PYRAMID", -380);

    auto round = [&](const char* name, const char* art, const char* term, float x) {
        Button& b = UiKit::MakeButton(block, name, S::Secondary, "", {196, 196});
        UiKit::Place(b, UiKit::Top, {x, -590});
        Image& icon = UiKit::MakeIcon(b, "Icon", art, {124, 124});
        UiKit::Place(icon, UiKit::Center);
        // The caption belongs to the block, not the button, so it does not follow the button's own
        // scale. The button ends at -786 and the caption starts 10 below. Its width of 300 equals
        // the spacing of the columns, so neighbours touch but do not overlap.
        Label& name_ = UiKit::MakeLabel(block, std::string(name) + "Label", "", UiKit::Small);
        name_.SetSizeDelta({300, 44});
        name_.SetOverflow(TextOverflow::Shrink);
        name_.SetWordWrap(false);
        UiKit::Place(name_, UiKit::Top, {x, -796});
        UiKit::Localized(name_, term, true);
        return &b;
    };
    ui.mainUI.achievementsBtn = round("AchievementsBtn", "trophy", "ACHIEVEMENTS", -300);
    ui.mainUI.leaderBoardsBtn = round("LeaderboardBtn", "leaderboard", "LEADERBOARD", 0);
    ui.mainUI.statisticsBtn = round("StatisticsBtn", "statistics", "STATISTICS", 300);
    return ui;
}

}  // namespace quibb
