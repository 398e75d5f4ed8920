#pragma once
// The Versus match: the player picks a tier and tickets within its virtual budget, pays the diamond fee and plays
// the tickets turn by turn against a generated opponent whose tickets and wins are drawn before the match. The
// turns play the ticket list's own cards in the gameplay zoom; the opponent's cards are scratched by a scripted
// zig-zag. The higher sum wins the tier's prize, a draw pays half. The rules are VersusRules; the screens are
// MultiplayerUI (built by BuildVersus).
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "minigames/versus/VersusRules.h"
#include "platform/engine/Node.h"

namespace quibb {

class Button;
class Label;
class Panel;
class ScratchTextureMask;
class Ticket;
class TicketsMenu;
class TicketsZoomer;
class TutorialGuide;

// The kinds of the Versus notice dialog.
enum class GenericText { CONNECTION_ERROR = 0, ERROR_LOADING_GAME = 1, SELECT_AT_LEAST_X_TICKETS = 2 };

// The opponent's scripted scratch: 12 zig-zag rows of 5 points over the card, the last point painted twice.
std::vector<Vec2> ScriptedScratchPath();

class MultiplayerController;

// The Versus screens: the start screen, the top panel with the tug-of-war bar, the opponent-turn bar, the result
// and the notice dialog.
class MultiplayerUI : public Behaviour {
public:
    static constexpr int kRows = 6;
    static inline GameStatic<bool> isVisibleStart{false, "MultiplayerUI::IsVisible_Start"};
    static inline GameStatic<bool> isVisibleResult{false, "MultiplayerUI::IsVisible_Result"};
    static inline GameStatic<bool> isGenericVisible{false, "MultiplayerUI::IsGenericVisible"};
    bool IsVisible_Result() const { return isVisibleResult; }
    bool IsVisible_Start() const { return isVisibleStart; }

    MultiplayerController* mp = nullptr;
    float oldRatio = 0.5f;
    std::vector<Ticket*> ticketList;

    // Scene references.
    Node* canvas = nullptr;
    Panel* fadeBg = nullptr;
    Node* rt_Start = nullptr;
    Node* rt_Result = nullptr;
    Node* topPanel = nullptr;
    std::array<Label*, 2> topNames{}, topCounters{}, topSums{};
    Node* topPanel_MovingIndicator = nullptr;
    std::array<Button*, 4> tierBtns{};
    std::array<Label*, 4> tierFeeTexts{}, tierLockTexts{};
    Label *budgetText = nullptr, *countText = nullptr, *prizeText = nullptr, *feeText = nullptr;
    std::array<Label*, kRows> rowPrice{}, rowBadge{}, rowName{};
    std::array<Button*, kRows> rowAdd{}, rowRemove{};
    Button* playBtn = nullptr;
    Label *resultTitle = nullptr, *resultPrize = nullptr;
    std::array<Label*, 2> resultNames{}, resultSums{}, resultCounters{};
    Node* resultRibbon = nullptr;
    Button* retryBtn = nullptr;
    Node* opponentTurnBottomInfoRT = nullptr;
    Node* genericPanel = nullptr;
    Label* genericText = nullptr;
    Button* genericClose = nullptr;
    // The lock line of the ticket list's Versus button.
    Label* listLockText = nullptr;

    void Start() override;
    void Update() override;
    void Bind();

    void Show_Start();
    void Hide_Start(float time);
    void SelectTier(int tier, bool forceReload);
    void RescanSelectedTickets();
    void RescanLockedTiers();
    void AddRow(int row);
    void RemoveRow(int row);
    // Returns whether the bar's ratio changed.
    bool RefreshTopPanel(float animTime);
    void ShowTopPanel(bool shown);
    void ShowOpponentTurn();
    void HideOpponentTurn(float time);
    void Show_Result();
    void Hide_Result(float time, std::function<void()> onComplete);
    void PressRetry();
    void ShowGenericDialog(GenericText kind);
    void HideGenericDialog(float time);
    // The prize paid by the last result (0 before any).
    int32_t LastPrize() const { return lastPrize_; }

private:
    void SetVisible(Node* panel, bool shown);
    float hideStartLeft_ = -1, hideResultLeft_ = -1, barFrom_ = 0, barTo_ = 0, barT_ = 1, barTime_ = 0;
    std::function<void()> onResultHidden_;
    int32_t lastPrize_ = 0;
};

class MultiplayerController : public Behaviour {
public:
    // The match statics: kept between matches.
    static inline GameStatic<VersusSelection> selection{{}, "MultiplayerController::selectedTickets"};
    static inline GameStatic<std::vector<uint64_t>> selectedTicketWins{{}, "MultiplayerController::selectedTicketWins"};
    static inline GameStatic<uint64_t> CurrentWinSum{0, "MultiplayerController::CurrentWinSum"};
    static inline GameStatic<uint64_t> CurrentWinSum_Enemy{0, "MultiplayerController::CurrentWinSum_Enemy"};
    static inline GameStatic<std::vector<int32_t>> selectedTickets_Enemy{
        {}, "MultiplayerController::selectedTickets_Enemy"};
    static inline GameStatic<std::vector<uint64_t>> selectedTicketWins_Enemy{
        {}, "MultiplayerController::selectedTicketWins_Enemy"};
    static inline GameStatic<int32_t> myTicketIdx{0, "MultiplayerController::myTicketIdx"};
    static inline GameStatic<int32_t> enemyTicketIdx{0, "MultiplayerController::enemyTicketIdx"};
    // The match's step latch: set by the match, cleared by whoever ends the awaited step (the check-win button).
    static inline GameStatic<bool> nextStepWait{true, "MultiplayerController::nextStepWait"};

    static int SelectedTier() { return selection.tier(); }
    static bool IsTierLocked(int tier);
    static int32_t AddTicketToList(int32_t id, uint64_t price);
    static void RemoveTicketFromList(int32_t id, uint64_t price);
    static int32_t TicketCountForID(int32_t id) { return selection.CountFor(id); }

    MultiplayerUI* ui = nullptr;
    TicketsMenu* tm = nullptr;
    TicketsZoomer* zoomer = nullptr;
    ScratchTextureMask* stm = nullptr;
    TutorialGuide* tutorial = nullptr;

    void Update() override;
    bool IsMpRunning() const { return running_; }
    // The Versus button of the ticket list.
    void ShowStartMenu_Click();
    // The start screen's play button; returns the check that decided.
    VersusRules::PlayCheck Play();
    void GameplayHandler();
    // The offered tickets: the first tickets of the list, one per start-screen row.
    std::vector<Ticket*> OfferedTickets() const;
    // Builds the opponent for the tier into the match statics; false when none can be built.
    bool GetEnemyGame(int tier);
    // Paints the opponent's scratch on the selected card, then runs onComplete.
    void RandomScratch(std::function<void()> onComplete);
    // Whether the opponent's scripted scratch is painting.
    bool Scratching() const { return !scratchPath_.empty(); }
    // Whose turn it is next: true for the player.
    bool PlayerTurn() const { return playerTurn_; }

private:
    struct Step {
        float wait = 0;
        std::function<bool()> until;
        std::function<void()> run;
    };
    void After(float wait, std::function<void()> run) { steps_.push_back({wait, {}, std::move(run)}); }
    void When(std::function<bool()> until, std::function<void()> run) {
        steps_.push_back({0, std::move(until), std::move(run)});
    }
    void Stop();
    void NextTurn();
    void PlayTurn(Ticket& t, bool player);
    void EndTurn(Ticket& t, bool player, uint64_t win);
    void Finish();
    void Fail();
    void ShowLoading(bool shown);

    std::deque<Step> steps_;
    bool running_ = false, playerTurn_ = true, firstTurn_ = true;
    Ticket* shown_ = nullptr;
    int32_t paidFee_ = 0;
    // The scripted scratch's remaining points.
    std::vector<Vec2> scratchPath_;
    size_t scratchNext_ = 0;
    float scratchWait_ = 0;
    std::function<void()> scratchDone_;
};

// Builds the Versus screens on the canvas and its button on the ticket list's canvas.
void BuildVersus(Node& canvas, MultiplayerController& mp, MultiplayerUI& ui, Node* listCanvas);

}  // namespace quibb
