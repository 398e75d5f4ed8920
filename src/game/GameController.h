#pragma once
// The hub of the running game: the game-state machine with one entry routine per state, the one-time start-up,
// the routing of touches to the ticket list and the Pyramid, the bindings of the shell's buttons and the two UI
// locks (the full-screen block layer and, with InputManager, the input lock). One instance lives in the main scene;
// every subsystem reaches it through `game`.
//
// One class, its members in files by concern:
//   GameController.cpp         life cycle, UI locks, settings it applies
//   GameControllerStartup.cpp  Init, the start-up-complete handler (first run / returning player), input bindings
//   GameControllerStates.cpp   SetGameState and the entry routine of each state
//   GameControllerPanel.cpp    the bottom button panel and its stack, the overlays
//   GameControllerTopBar.cpp   coin and diamond counters
//   GameControllerExperience.cpp  experience, the level and its bar, the level-up animation
//   GameControllerDialogs.cpp  the rating prompt
#include <cstdint>
#include <functional>
#include <memory>
#include <stack>
#include <vector>

#include "core/BackKey.h"
#include "core/GameShell.h"
#include "core/GameState.h"
#include "core/GameStatic.h"
#include "core/GameUIReferences.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Camera;
class TicketsZoomer;
class MainMenuUI;
class TicketsMenu;
class BingoController;
class PyramidController;
class PlayerManager;
class InputManager;
class GameSounds;
class SocialCenter;
class VipController;
class SlotMachine;
class ScreenScaling;
class FakeMessageGameplay;
class GameSettingsUI;
class DailyMissionsUI;
class PiggyBankPopupUI;
class StatsUI;
class ResultScreen;
class ResultScreenNew;
class CancelGameDialog;
class StorageFullDialog;
class RateDialog;
class LoginDialog;
class SaveNoticeDialog;
class MultiplayerController;
class ResultScreenNew2;
class DailyMissionFloatButton;
class PiggyBankFloatButton;
class Tutorial;
class ScratchTextureMask;
class Ticket;
class Material;
class Label;
class ParticleEmitter;

class GameController : public GameShell {
public:
    static inline GameStatic<GameController*> game{nullptr, "GameController::game"};
    static inline GameStatic<bool> _wasInit{false, "GameController::_wasInit"};

    GameState gameState = GameState::NULL_;
    GameState previousGameState = GameState::MENU_TICKETS_SCROLL;
    BottomButtonsState buttonsState = BottomButtonsState::NULL_;
    std::vector<BottomButtonsState> buttonStateQ_;
    // Set while the main menu's entry at start-up closes the overlays: nothing is open then and nothing holds the
    // input lock, so their closing clears it at once instead of 0.05 s later, where it could undo the first-run lock.
    bool startupOverlayHides_ = false;

    int totalCountOverride = -1;
    std::vector<int32_t> winCountsOverride = std::vector<int32_t>(10, 0);
    int ticketnum = 0;
    uint64_t winValue = 0;
    int winLevel = -1;
    // The hand hint's timer while it runs; zooming a ticket and the Versus turn stop it.
    TaskHandle handCoroutineAnim;

    // The level and XP the experience bar shows: before the last addition, then as the level-up animation
    // catches the bar up with the record.
    int oldLevel = 1;
    int oldXp = 0;
    // Experience-bar shimmer and the stripes of the striped progress bars.
    float uvOffset = 0;
    float uvOffsetTasks = 0;
    TaskHandle barAnimCoroutine;
    // The material of the striped bars (the scene sets it).
    std::shared_ptr<Material> yellowStripeOffsetMaterial;

    // Scene references, set by the main scene before Awake, which then checks them (CheckReferences).
    TicketsZoomer* TicketsZoomer_ = nullptr;
    MainMenuUI* mainMenu = nullptr;
    TicketsMenu* ticketsMenu = nullptr;
    BingoController* bingoController = nullptr;
    PyramidController* pyramidController = nullptr;
    PlayerManager* pm = nullptr;
    InputManager* im = nullptr;
    GameSounds* gs = nullptr;
    SocialCenter* social = nullptr;
    VipController* vip = nullptr;
    SlotMachine* slotMachine = nullptr;
    ScreenScaling* scrScaling = nullptr;
    FakeMessageGameplay* fakeMessage = nullptr;
    GameSettingsUI* settingsUI = nullptr;
    DailyMissionsUI* dailyMissionsUI = nullptr;
    PiggyBankPopupUI* piggyBankPopupUI = nullptr;
    StatsUI* statsUI = nullptr;
    CancelGameDialog* cancelUI = nullptr;
    StorageFullDialog* storageFullUI = nullptr;
    SaveNoticeDialog* saveNoticeUI = nullptr;
    RateDialog* rateDialog = nullptr;
    LoginDialog* loginDialog = nullptr;
    MultiplayerController* mp = nullptr;
    ResultScreenNew2* resultScreen = nullptr;
    // The earlier result screens; nothing in the game opens them.
    ResultScreenNew* resultScreenNew = nullptr;
    ResultScreen* resultScreenOld = nullptr;
    DailyMissionFloatButton* floatMission = nullptr;
    PiggyBankFloatButton* piggyBank = nullptr;
    Tutorial* tutorial = nullptr;
    ScratchTextureMask* scratchMask = nullptr;

    // Life cycle, locks and settings (GameController.cpp).
    GameController();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Throws std::logic_error naming every reference the scene left unset.
    void CheckReferences() const;

    // Start-up (GameControllerStartup.cpp).
    void Init();
    // The state machine (GameControllerStates.cpp).
    void SetGameState(GameState newGameState, bool showBottomPanel, bool forceState) override;

    // What the screens ask of the game (GameShell).
    GameState CurrentState() const override { return gameState; }
    BottomButtonsState PanelState() const override { return buttonsState; }
    GameSounds& Sounds() override;
    InputManager& Input() override;
    TutorialGuide& Guide() override;
    BackKey& Back() override { return backKey_; }
    void StopHandHint() override {
        handCoroutineAnim.Cancel();
        ++handHintSerial_;
    }
    static bool SoundsOn();
    static void ReloadStateFromSettings();
    // 30 frames per second in power-saver mode, else 60. Applied again once the service hub has started, so that
    // no other writer of the frame rate can undo the player's setting.
    static void ApplyFrameRateSetting();
    void SetSettingsBtns(bool active) override;
    Vec2 CanvasSize() const override;

    // Never called by the game itself; kept as entry points for tools.
    void InitZorvSDK();
    void ShowGDPR();

    // The start-up-complete handler and the first-step handler (GameControllerStartup.cpp).
    void OnStartupComplete(bool loginStatus);
    void OnFirstStep();

    // Bottom panel (GameControllerPanel.cpp).
    void ShowBottomPanel(BottomButtonsState state, std::function<void()> onComplete = {}, float time = 0.15f) override;
    void HideBottomPanel(std::function<void()> onComplete = {}, float time = 0.15f) override;
    void HideAllBottoms();
    // Pops the stack of earlier panel states.
    BottomButtonsState previousButtonsState();

    // Overlays (their screens come later; closing waits time + 0.05 s, then clears the input lock).
    void HideSettings(float time, std::function<void()> onComplete = {});
    void HideDailyMissions(float time, std::function<void()> onComplete = {});
    void HidePiggyBankPopup(float time, std::function<void()> onComplete = {});
    void ShowSettings();
    void ShowDailyMissions();
    void ShowPiggyBankPopup();
    // The float buttons' taps.
    void OnDailyMissionFloatTap();
    void OnPiggyBankFloatTap();
    // Back key and back button (GameControllerBack.cpp).
    void ReturnOneStateBack() override;

    // Top bar (GameControllerTopBar.cpp) and experience (GameControllerExperience.cpp).
    void SetIntroCoinsXPVal();
    void RefreshXpValueUI();
    void SetXPMeter(int current, int max);
    void SetXPMeter(float pct);
    // The stripes' endless scroll: StartBarAnim replaces a running one.
    void StartBarAnim();
    void StopBarAnim();

    // The ticket round (GameControllerRound.cpp).
    void BuyTicket();
    void FreeTicket();
    // Draws the selected ticket's outcome once its fresh mask is in place and lays the card out for it.
    void DrawOutcome();
    void CheckWin();
    void AfterResult();
    void DoubleUp();
    void HandCoroutineAnimStart(float startDelay);
    // Counts the coin and diamond texts to the stored values.
    void RefreshCoinsDiamondsValueUI() override;
    // A second back press within 1.55 s quits; the first asks.
    void ExitPrompt();
    // Adds XP, recomputes the level, saves, and lets the bar catch up with a level step for every level gained.
    void AddXPNew(int xpToAdd) override;
    // The two halves of AddXPNew, for the ticket round, which records a ticket's XP with the save that records its
    // result and lets the bar catch up when the result closes: CreditXp changes the record (not the bar) and does
    // not save; CatchUpXpBar starts the bar's catch-up unless it runs.
    void CreditXp(int xpToAdd);
    void CatchUpXpBar();
    // True while the bar's catch-up animation runs.
    bool XpAnimationRunning() const { return levelUpCoroutine.IsRunning(); }
    // Reward grants.
    void OnDiamondsRewardGrant(uint64_t amount, bool increaseCounter);
    void OnCoinsRewardGrant(uint64_t amount, bool increaseCounter);
    void OnRemoveAdsGrant();

private:
    BackKey backKey_;
    // The ticket round.
    Ticket* Selected() const;
    void OnFreeTicketRewarded();
    // What the CHECK_WIN_BONUS panel shows.
    void ShowAfterResultButtons();
    void FirstTicketMenuAction();
    void ShowRatingDialog();
    // The counters' count animations.
    void CountCounter(Label* text, ParticleEmitter* particles, uint64_t stored, TaskHandle& task);
    TaskHandle addCoinsCoroutine, addDiamondsCoroutine;
    // The run time of the last back press that asked before quitting.
    float lastExitPromptTime = 0;
    bool exitPromptShown_ = false;
    // The last win was doubled: a win doubles once.
    bool doubleUpUsed_ = false;
    // The hand hint's cycle from the incoming hand on; its steps belong to the hint started last (the serial).
    void HandHintIncoming(uint64_t serial);
    uint64_t handHintSerial_ = 0;
    // Experience.
    void StartXpBarShimmer();
    void StartLevelUpAnimation();
    TaskHandle levelUpCoroutine;
    // Panel and overlays: waits an overlay's closing time plus 0.05 s, then clears the input lock and runs onComplete.
    void AfterOverlayClosed(float time, std::function<void()> onComplete);
    enum class Overlay { Settings, DailyMissions, PiggyBank };
    void OpenOverlay(Overlay which);
    // Slides the panel out and the top of the stack back in; an empty stack leaves it hidden.
    void RestoreBottomPanel(std::function<void()> onShown = {});
    // The back key's cases for the mini-games.
    void LeaveBingo();
    void LeavePyramid();
    void MainMenuAfterLeaving();
    // Start-up.
    void InputSetup();
    void BindMainMenuButtons();
    // State machine: the steps the entry routines share, then the routines.
    void TuckFloatButtons();
    // The main or the Pyramid backdrop.
    void ShowBackground(bool pyramid);
    void ScrollFollowerHome();
    // Fits the scratch hit plane to the ticket selected now.
    void PrepareInputForSelectedTicket();
    void ResetMask(Ticket* ticket);
    void SetOverlay(bool on);
    void MenuInterstitial();

    // A change of state as the state's routines see it: the state the last unforced change left (what the entries
    // mean by coming from a state), the panel flag and whether the change was forced.
    struct StateChange {
        GameState previous;
        bool showBottomPanel;
        bool forced;
    };
    // One row of the state table (GameControllerStates.cpp); an empty column does nothing.
    struct StateRules {
        void (GameController::*enter)(const StateChange&);
        void (GameController::*exit)(GameState next);
        void (GameController::*back)();
    };
    static const StateRules& RulesOf(GameState state);

    void EnterMenuMain(const StateChange& change);
    void EnterTicketsScroll(const StateChange& change);
    void EnterTicketsZoom(const StateChange& change);
    void EnterGameScratch(const StateChange& change);
    void EnterTicketDetail(const StateChange& change);
    void LeaveTicketDetail(GameState next);
    void EnterBingo(const StateChange& change);
    void EnterPyramid(const StateChange& change);
    void EnterPyramidScratch(const StateChange& change);
    void EnterPyramidSelectSymbol(const StateChange& change);
    void EnterScratchVersus(const StateChange& change);

    // The back key (GameControllerBack.cpp): its locks and the screens over the game, registered once; then each
    // state's own rule.
    void RegisterBackKey();
    void BackFromList();
    void BackToList();
    void BackToZoom();
    void BackToMainMenu();
    void BackFromBingo();
    void BackFromPyramid();
    // On the main menu, the press-twice-to-quit prompt.
    void QuitPromptOnMainMenu();
};

}  // namespace quibb
