/*
 * Draws the achievements list or the best leaderboard score in one shared panel above the game.
 * Show builds the nodes when there are none or the earlier root was destroyed, fills in the title
 * and list, then activates the root. Hide only deactivates it, so the next Show reuses the same
 * nodes. The title and list pointers belong to the node tree and are valid only as long as the
 * root is.
 */
#include "services/GameServicesScreen.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/UiKit.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/text/TextFormat.h"
#include "services/SocialCenter.h"

namespace quibb {

// Strips the known prefixes, turns underscores into spaces and capitalises the first letter:
// "leaderboard_top_score" becomes "top_score", then "top score", then "Top score". An id without a
// prefix goes through the same last two steps.
std::string GameServicesScreen::DisplayName(std::string_view id) {
    std::string_view rest = id;
    for (std::string_view prefix : {"achievement_", "leaderboard_"})
        if (rest.substr(0, prefix.size()) == prefix) rest.remove_prefix(prefix.size());
    std::string name;
    for (char c : rest) name.push_back(c == '_' ? ' ' : c);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold. The empty check protects the access to name[0].
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void GameServicesScreen::Build(Node& parent) {
    Node& root = UiKit::MakeCanvas(parent, "GameServicesScreen", "AdLoader", 40);
    root.AddCanvas().SetMatchWidthOrHeight(0.5f);
    Panel& dim = UiKit::MakeDim(root, "Dim", 0.7f);
    (void)dim;
    Panel& panel = UiKit::MakePanel(root, "Panel", {920, 1280});
    UiKit::Place(panel, UiKit::Center);
    Label& title = UiKit::MakeLabel(panel, "Title", "", UiKit::Heading);
    UiKit::Place(title, UiKit::Top, {0, -50});
    title.SetSizeDelta({860, 90});
    Label& list = UiKit::MakeLabel(panel, "List", "", UiKit::Small, false);
    UiKit::Place(list, UiKit::Top, {0, -170});
    list.SetSizeDelta({820, 900});
    list.SetAlignment(TextAlignment::Top);
    Button& close = UiKit::MakeButton(panel, "CloseBtn", UiKit::ButtonStyle::Primary, "OK", UiKit::Narrow);
    UiKit::Place(close, UiKit::Bottom, {0, 50});
    close.OnClick().AddListener([this] { Hide(); });
    root.SetActive(false);
    root_ = &root;
    title_ = &title;
    list_ = &list;
}

void GameServicesScreen::Show(Node& parent, LocalGameServices::Screen which, GameServices& services) {
    // IsDestroyed covers a root whose parent tree went away since the last call; Build then
    // replaces all three pointers together.
    if (!root_ || root_->IsDestroyed()) Build(parent);
    std::string text;
    if (which == LocalGameServices::Screen::Achievements) {
        title_->SetText("Achievements");
        // The callback fills the local text by reference and text is read straight afterwards, so
        // the answer has to come before LoadAchievements returns.
        services.LoadAchievements([&text](std::vector<AchievementState> all) {
            for (const AchievementState& a : all)
                text += Format("{0}  {1} %\n", DisplayName(a.id), static_cast<int>(std::floor(a.percent)));
        });
        if (text.empty()) text = "No achievements yet";
    } else {
        title_->SetText("Leaderboard");
        text = Format("{0}\n\nYour best: {1:N0}", DisplayName(SocialCenter::LEADERBOARD_ID),
                      services.BestScore(SocialCenter::LEADERBOARD_ID));
    }
    list_->SetText(text);
    root_->SetActive(true);
}

void GameServicesScreen::Hide() {
    if (root_ && !root_->IsDestroyed()) root_->SetActive(false);
}

bool GameServicesScreen::IsVisible() const {
    return root_ && !root_->IsDestroyed() && root_->ActiveSelf();
}

}  // namespace quibb
