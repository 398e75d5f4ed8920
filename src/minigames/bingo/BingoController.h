#pragma once
// Bingo's screen: the start menu with its bet, chest and card tiles, the ball conveyor, the cards, the number
// board and the patterns in the side panels, the game-over dialog, the finish countdown and the result. The game
// itself is BingoGame; this component runs its clock every frame, passes the taps in and shows what it holds.
#include <array>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "minigames/bingo/BingoGame.h"
#include "minigames/common/SelectorTiles.h"
#include "platform/engine/Node.h"

namespace quibb {

class Button;
class CancelGameDialog;
class DailyMissionsUI;
class GameSettingsUI;
class Image;
class Label;
class Panel;
class PiggyBankFloatButton;
class PiggyBankPopupUI;
class Tutorial;
class VipController;

// The screen's scene objects.
struct BingoUI {
    Node* canvas = nullptr;
    // The number board: element n - 1 for number n.
    std::array<Label*, 75> layoutNumbers{};
    std::array<Panel*, 75> layoutBgImgs{};
    Button* wholeTicketsSliderBtn = nullptr;
    Node* leftAnchorRT = nullptr;
    Button* winningRowsSliderBtn = nullptr;
    Node* rightAnchorRT = nullptr;
    std::array<Panel*, 25> winRowsCells{};
    Node* submenuRT = nullptr;
    Node *submenu_StartMenu = nullptr, *submenu_GameOverDialog = nullptr, *submenu_Result = nullptr;
    Panel *submenu_BgGreen = nullptr, *submenu_BgDark = nullptr;
    std::array<Button*, 2> betMinusPlus{};
    Button *playButton = nullptr, *backButton = nullptr, *backButton_Gameplay = nullptr;
    Label* bottomTextTimerGameOver = nullptr;
    std::array<Label*, 2> totalCoinsGameTxt{};
    Label* ballCounterText = nullptr;
    Label* gameOver_Timer = nullptr;
    Button *gameOver_finishGameBtn = nullptr, *gameOver_MoreBallsDiamonds = nullptr, *gameOver_MoreBallsVideo = nullptr,
           *gameOver_EndGame = nullptr;
    Button* result_BackToMenu = nullptr;
    std::array<MenuBingoCardSelector*, 3> menuBingoCardSelectors{};
    std::array<MenuCaseSelector*, 4> caseSelectors{};
    std::array<Label*, 2> pyramidBetGemsText{};
    Label* lockedLevelBetText = nullptr;
    Node* lockedLevelBetGOParent = nullptr;
    // The result panel's figures.
    Label *resultTitle = nullptr, *caseText = nullptr, *xpText = nullptr, *winText = nullptr;
    Panel *caseBorderImg = nullptr, *xpBorderImg = nullptr;
    Node *winRibbonRT = nullptr, *starsImg = nullptr;
    Button* retryBtn = nullptr;
    // The cards: three groups (one, two, four cards), seven cards of 25 cells.
    std::array<Node*, 3> bingoGames{};
    struct Cell {
        Button* button = nullptr;
        Label* text = nullptr;
        Panel* yellowMarker = nullptr;
        Panel* redMarker = nullptr;
        Node* redSelector = nullptr;
        Image* chestImage = nullptr;
    };
    struct Card {
        Node* node = nullptr;
        std::array<Cell, 25> cells{};
        std::array<Label*, 5> letters{};
        Node* celebration = nullptr;
    };
    std::array<Card, 7> cards{};
    // The conveyor and its balls.
    Node* conveyor = nullptr;
    struct BallView {
        Panel* ball = nullptr;
        Node* rotating = nullptr;
        Label* number = nullptr;
    };
    std::vector<BallView> balls;
    // The floating chest rewards.
    Node* popupLayer = nullptr;
};

class BingoController : public Behaviour, public BingoHost {
public:
    BingoController();
    ~BingoController() override;

    // Prepares the screen; the result's back calls it with false (bet, option and card count stay).
    void Init(bool resetSettings);
    void ShowSubmenu(int index);
    void StopPlay();
    // A ball run in progress, and the sub-menu panel up; the back key reads both.
    static inline GameStatic<bool> IS_PLAYING{false, "BingoController::IS_PLAYING"};
    static inline GameStatic<bool> submenuVisible{false, "BingoController::submenuVisible"};
    // Whether the game-over dialog of the sub-menu is up.
    bool GameOverDialogShown() const {
        return game.submenu() == BingoGame::Submenu::GameOverDialog && game.PanelVisible();
    }
    // The Bingo screen's canvas node.
    Node* canvas = nullptr;

    void Update() override;
    // Wires the screen's buttons to the game (the view calls it once built).
    void Bind();
    void RefreshTexts();

    BingoUI ui;
    BingoGame game{*this};
    // What the game asks of the rest of the game.
    VipController* vip = nullptr;
    PiggyBankFloatButton* piggyBank = nullptr;
    PiggyBankPopupUI* piggyBankPopup = nullptr;
    GameSettingsUI* settingsUI = nullptr;
    DailyMissionsUI* dailyMissionsUI = nullptr;
    CancelGameDialog* cancelUI = nullptr;
    Tutorial* tutorial = nullptr;

    // Side panels.
    bool leftVisible = false, rightVisible = false;

    // BingoHost.
    void AddXP(int32_t xp) override;
    void RefreshCounters() override;
    void Notice(const char* term, bool upperCase) override;
    void TutorialStageBingo(int stage) override;
    void AddVipPoints(uint64_t points) override;
    void HideVipBar(float time) override;
    void ShowVipBar() override;
    void ClearVipWait() override;
    void PlayBingoMusic() override;
    void PlaySound(Sound sound) override;
    void PlayBallCall(int index) override;
    bool ShowRewardedAd(const char* placement, std::function<void()> onReward) override;
    bool ConveyorHeld() override;
    void SetSettingsButtons(bool interactable) override;
    void AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) override;
    void PiggyBankCoinAnim() override;
    void ReportBingoSpecialist() override;
    void SetBlockUI(bool blocked) override;
    void CardCelebration(int card) override;
    void ChestPopup(int card, int cell, const CaseReward& reward, const std::string& text) override;

private:
    void Sync(float dt);
    void SyncCards(float dt);
    void SyncConveyor();
    void SyncSidePanels(float dt);
    void SyncPopups(float dt);
    void SelectCardTile(int k, bool instant);
    void SelectChestTile(int k, bool instant);

    struct Slide {
        float from = 0, to = 0, t = 1, length = 0.5f;
        bool running = false;
    };
    Slide left_, right_;
    float patternTime_ = 0;
    int patternIndex_ = 0;
    bool patternCycle_ = false;
    struct Popup {
        Label* label = nullptr;
        float age = 0;
        float startY = 0;
    };
    std::vector<Popup> popups_;
    struct TopRowShow {
        int card;
        float age;
    };
    std::vector<TopRowShow> topRows_;
    std::array<float, 7> celebrationAge_{};
    std::array<std::array<float, 25>, 7> selectorScale_{};
};

}  // namespace quibb
