#pragma once
// The main menu (game state MENU_MAIN): the tickets, Bingo and Pyramid buttons, the game services' achievements and
// leaderboard, the ticket statistics, and one mission row that mirrors the first unclaimed of missions 1 to 3. Two
// layouts: with the mission row (1, the layout at creation) and without it (0), switched by the missions' refresh;
// a switch animates over 0.3 s and a switch to the layout already shown does nothing.
#include <functional>
#include <memory>

#include "platform/engine/Node.h"

namespace quibb {

class Button;
class CanvasGroup;
class DailyMission;
class Material;
class SingleMissionUI;
class SocialCenter;

struct MainMenuUIRef {
    Node* canvas = nullptr;
    CanvasGroup* cg = nullptr;
    Button* ticketsButton = nullptr;
    Button* bingoButton = nullptr;
    Button* pyramidsButton = nullptr;
    SingleMissionUI* menuSingleMission = nullptr;
    // The mission row's area, and the block below it that moves up or down.
    Node* tempAnchorRT = nullptr;
    Node* permanentAnchorRT = nullptr;
    Button* achievementsBtn = nullptr;
    Button* leaderBoardsBtn = nullptr;
    Button* statisticsBtn = nullptr;
};

class MainMenuUI : public Behaviour {
public:
    // Anchored y of the moving parts in the two layouts.
    static constexpr float kRowYMission = -255.5f;
    static constexpr float kRowYNormal = -193;
    static constexpr float kBlockYMission = -283;
    static constexpr float kBlockYNormal = -15;
    static constexpr float kLayoutSeconds = 0.3f;

    MainMenuUIRef mainUI;
    // 0 normal (no mission row), 1 the mission row.
    int state = 1;
    bool dailyScaling = false;
    // Whether the mission row was bound by UpdateDailyMissionMenu (which then binds it only when it changes).
    bool mirrorBound_ = false;
    // The game services, for the achievements and leaderboard buttons (scene reference).
    SocialCenter* social = nullptr;
    // The material of the mission row's striped bar.
    std::shared_ptr<Material> missionStripeMaterial;

    void Start() override;

    // Each replaces every listener of its button by one that runs the action (none when it is empty).
    void SetOnTicketsClick(std::function<void()> a);
    void SetOnBingoClick(std::function<void()> a);
    void SetOnPyramidClick(std::function<void()> a);

    // The canvas group fades in (out) over 0.3 s, at once when instant; the canvas is on while shown.
    void Show(std::function<void()> a, bool instant);
    void Hide(std::function<void()> a, bool instant);
    bool CanvasEnabled() const;

    // Called by the missions' refresh: the first unclaimed of missions 1 to 3 and its index, or none (index 0).
    void UpdateDailyMissionMenu(const DailyMission* mission, int flagIDX);
    void SetNormal(bool quick);
    void SetMissionOnly(bool quick);
};

// Builds the main menu on its own canvas: the logo, the mission row's area, the three mode buttons and the row of
// the achievements, leaderboard and statistics buttons.
MainMenuUI& BuildMainMenu(Node& canvas, SocialCenter* social, std::shared_ptr<Material> stripes);

}  // namespace quibb
