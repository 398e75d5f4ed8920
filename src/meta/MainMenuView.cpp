// The main menu's scene objects.
#include <functional>

#include "core/UiKit.h"
#include "meta/MainMenuUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"

namespace quibb {

// The main menu's screen: the logo and the three mode buttons.
MainMenuUI& BuildMainMenu(Node& canvas) {
    Node& menu = UiKit::MakeCanvas(canvas, "MainMenu", "MainMenu", 0);
    MainMenuUI& ui = menu.AddComponent<MainMenuUI>();
    ui.canvas = &menu;
    Image& logo = UiKit::MakeIcon(menu, "Logo", "logo", {760, 360});
    UiKit::Place(logo, UiKit::Top, {0, -260});
    using S = UiKit::ButtonStyle;
    auto mode = [&](const char* name, S style, const char* term, float y, std::function<void()> MainMenuUI::*slot) {
        Button& b = UiKit::MakeButton(menu, name, style, "", {760, 180});
        UiKit::Localized(*static_cast<Label*>(b.Find("Label")), term, true);
        static_cast<Label*>(b.Find("Label"))->SetFontSize(UiKit::Heading);
        UiKit::Place(b, UiKit::Center, {0, y});
        b.OnClick().AddListener([&ui, slot] {
            if (ui.*slot) (ui.*slot)();
        });
    };
    mode("TicketsBtn", S::Primary, "MENU_TICKETS", 120, &MainMenuUI::onTickets);
    mode("BingoBtn", S::Secondary, "MENU_BINGO", -110, &MainMenuUI::onBingo);
    mode("PyramidBtn", S::Secondary, "MENU_PYRAMID", -340, &MainMenuUI::onPyramid);
    return ui;
}

}  // namespace quibb
