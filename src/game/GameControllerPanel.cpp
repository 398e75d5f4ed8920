// The bottom button panel with its stack of earlier states, and the overlays that open over the current state.
#include "game/GameController.h"

#include "core/Delay.h"
#include "core/InputManager.h"
#include "core/SceneSteps.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/Tutorial.h"
#include "platform/engine/Button.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

using namespace shell;

// Clears the whole panel, both the wide and the _Narrow buttons, without touching buttonsState or
// the stack. A button added to the panel must be listed here too, or it stays visible when
// ShowBottomPanel changes to a state that does not use it.
void GameController::HideAllBottoms() {
    for (Button* b : {ui.buyTicketBtn, ui.buyTicketBtn_Narrow, ui.getBonusBtn, ui.getBonusBtn_Narrow,
                      ui.freeTicketBtn_Bottom, ui.checkWinBtn, ui.backBtn, ui.bottomMenuBtn})
        if (b) b->SetActive(false);
    for (Node* n : {ui.settingsIndicator_Bottom, ui.dailyMissionsIndicator_Bottom, ui.ticketListAutobuy_Bottom,
                    ui.piggyBankIndicator_Bottom, ui.statisticsIndicator_Bottom, ui.vipPopupIndicator_Bottom,
                    ui.profileAvatarSelector_Bottom, ui.slotMachine_Bottom, ui.multiplayerPlayBtn_Bottom,
                    ui.multiplayerResultBtn_Bottom})
        SetActive(n, false);
}

// Slides the panel in and swaps its buttons, pushing the state being left so that
// previousButtonsState can bring it back. A request for HIDDEN goes to HideBottomPanel instead:
// onComplete is then dropped without being called, and time gives way to a fixed 0.15 s.
void GameController::ShowBottomPanel(BottomButtonsState state, std::function<void()> onComplete, float time) {
    if (state == BottomButtonsState::HIDDEN) {
        HideBottomPanel(nullptr, 0.15f);
        return;
    }
    Node* panel = ui.bottomBtnPanel;
    SetCanvasEnabled(ui.bottomBtnPanelCanvas, true);
    if (panel) {
        // A hide still sliding has to be stopped here, because its completion switches off the
        // canvas that was just enabled.
        Tweens::KillTweensOf(*panel);
        Tweens::MoveAnchoredY(*panel, 0.0f, time).OnComplete(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
    // Showing the current state again still slides the panel in and runs onComplete, but pushes
    // nothing and leaves the buttons alone. For CHECK_WIN_BONUS this also means that the double-up
    // offer is not drawn a second time.
    if (state == buttonsState) return;
    // The first push takes any state, even HIDDEN; later ones skip HIDDEN and a repeat of the top.
    // Going from HIDDEN to BUY_TICKET to SETTINGS_INDICATOR therefore leaves HIDDEN, BUY_TICKET on
    // the stack, and closing the settings pops BUY_TICKET.
    if (buttonStateQ_.empty())
        buttonStateQ_.push_back(buttonsState);
    else if (buttonsState != buttonStateQ_.back() && buttonsState != BottomButtonsState::HIDDEN)
        buttonStateQ_.push_back(buttonsState);
    HideAllBottoms();
    buttonsState = state;
    // Generic because the panel mixes Button and Node pointers; a null one is skipped.
    auto show = [](auto* n) {
        if (n) n->SetActive(true);
    };
    switch (state) {
        case BottomButtonsState::BUY_TICKET:
            show(ui.buyTicketBtn);
            show(ui.backBtn);
            break;
        case BottomButtonsState::GET_FREE_TICKET:
            show(ui.freeTicketBtn_Bottom);
            show(ui.backBtn);
            break;
        case BottomButtonsState::CHECK_WIN:
            show(ui.checkWinBtn);
            // BuyTicket raises the count before it enters GAME_SCRATCH, so 1 means that the first
            // bought ticket is being scratched. playerData() is tested first because Data() is
            // read right after it.
            if (Tutorial::TUTORIAL_IN_PROGRESS && PlayerManager::playerData() &&
                PlayerManager::Data().openedTicketsGlobalCount.Get() == 1)
                tutorial->SetStage(TutorialStage::ScratchFirstTicket);
            break;
        case BottomButtonsState::CHECK_WIN_BONUS:
            // The buttons depend on the round here: only the menu button after the tutorial's
            // first ticket, the free-ticket and back buttons for a ticket with price 0, otherwise
            // the buy and back buttons, with a possible double-up.
            ShowAfterResultButtons();
            break;
        case BottomButtonsState::SETTINGS_INDICATOR:
            show(ui.backBtn);
            show(ui.settingsIndicator_Bottom);
            break;
        case BottomButtonsState::MENU_TICKETS_SCROLL:
            show(ui.backBtn);
            show(ui.ticketListAutobuy_Bottom);
            break;
        case BottomButtonsState::MENU_DAILY_MISSIONS:
            show(ui.backBtn);
            show(ui.dailyMissionsIndicator_Bottom);
            break;
        case BottomButtonsState::MENU_PIGGY_BANK:
            show(ui.backBtn);
            show(ui.piggyBankIndicator_Bottom);
            break;
        case BottomButtonsState::MENU_TICKET_DETAIL:
            show(ui.backBtn);
            show(ui.statisticsIndicator_Bottom);
            break;
        case BottomButtonsState::VIP_POPUP:
            show(ui.backBtn);
            show(ui.vipPopupIndicator_Bottom);
            break;
        case BottomButtonsState::PROFILE_AVATAR_NAME_SELECTOR:
            show(ui.backBtn);
            show(ui.profileAvatarSelector_Bottom);
            break;
        case BottomButtonsState::SLOT_MACHINE_POPUP:
            show(ui.backBtn);
            show(ui.slotMachine_Bottom);
            break;
        case BottomButtonsState::MULTIPLAYER_START:
            show(ui.backBtn);
            show(ui.multiplayerPlayBtn_Bottom);
            break;
        case BottomButtonsState::MULTIPLAYER_RESULT:
            show(ui.backBtn);
            show(ui.multiplayerResultBtn_Bottom);
            break;
        // NULL_ gives a visible panel with no buttons. HIDDEN has already returned at the top and
        // is listed only to complete the switch.
        case BottomButtonsState::NULL_:
        case BottomButtonsState::HIDDEN:
            break;
    }
}

// The state becomes HIDDEN at once, while the buttons stay active during the slide. The state
// being left is not pushed, so after CheckWin hides the panel, CHECK_WIN is not there for a later
// restore.
void GameController::HideBottomPanel(std::function<void()> onComplete, float time) {
    Node* panel = ui.bottomBtnPanel;
    buttonsState = BottomButtonsState::HIDDEN;
    if (!panel) {
        if (onComplete) onComplete();
        return;
    }
    Tweens::KillTweensOf(*panel);
    Tweens::MoveAnchoredY(*panel, kBottomPanelHiddenY, time).OnComplete([this, onComplete = std::move(onComplete)] {
        // The canvas goes off before the callback runs, because AfterResult shows the panel again
        // from that callback; in the reverse order the new panel would lose its canvas.
        SetCanvasEnabled(ui.bottomBtnPanelCanvas, false);
        if (onComplete) onComplete();
    });
}

// Takes the top off the stack, so each call changes what the next one returns: with HIDDEN,
// BUY_TICKET stacked, the first gives BUY_TICKET and the second HIDDEN.
BottomButtonsState GameController::previousButtonsState() {
    if (buttonStateQ_.empty()) return BottomButtonsState::HIDDEN;
    BottomButtonsState top = buttonStateQ_.back();
    buttonStateQ_.pop_back();
    return top;
}

// Overlays: each hide waits its time plus 0.05 s and then clears the input lock.
void GameController::AfterOverlayClosed(float time, std::function<void()> onComplete) {
    // With this flag set nothing waits: onComplete runs before the calling hide method returns.
    if (startupOverlayHides_) {
        InputManager::BLOCK_INPUT = false;
        if (onComplete) onComplete();
        return;
    }
    Delay::Execute(
        *this,
        [onComplete = std::move(onComplete)] {
            // The lock is cleared before the callback, so a callback that sets it again keeps it
            // set.
            InputManager::BLOCK_INPUT = false;
            if (onComplete) onComplete();
        },
        time + 0.05f);
}

void GameController::HideSettings(float time, std::function<void()> onComplete) {
    settingsUI->HideSettings(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

void GameController::HideDailyMissions(float time, std::function<void()> onComplete) {
    // Undoes the Hide_Full calls that ShowDailyMissions made on both float buttons.
    floatMission->RestorePrevious(0);
    piggyBank->RestorePrevious(0);
    dailyMissionsUI->Hide(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

void GameController::HidePiggyBankPopup(float time, std::function<void()> onComplete) {
    piggyBankPopupUI->Hide(time);
    AfterOverlayClosed(time, std::move(onComplete));
}

// Restores the panel an overlay replaced: the top of the stack slides back in after the panel has slid out. An empty
// stack restores nothing and the panel stays hidden.
void GameController::RestoreBottomPanel(std::function<void()> onShown) {
    const BottomButtonsState popped = previousButtonsState();  // HIDDEN when the stack is empty
    // Setting the state to HIDDEN first keeps ShowBottomPanel from pushing the closing overlay's
    // own indicator onto the stack.
    HideBottomPanel(nullptr, 0.15f);
    ShowBottomPanel(popped, std::move(onShown), 0.15f);
}

// The three overlays share one opening: an overlay already open does nothing; another open one closes first (0.31 s),
// the panel slides out and its earlier state back in, and only then does the new overlay open with its indicator. A
// restore that pops HIDDEN leaves the panel hidden and opens nothing.
void GameController::OpenOverlay(Overlay which) {
    // Drops the hand hint's waiting step; parts already playing check at their next step that the
    // hand is still active.
    handCoroutineAnim.Cancel();
    auto showAction = [this, which] {
        BottomButtonsState indicator = BottomButtonsState::SETTINGS_INDICATOR;
        switch (which) {
            case Overlay::Settings:
                settingsUI->ShowSettings();
                break;
            case Overlay::DailyMissions:
                dailyMissionsUI->Show();
                indicator = BottomButtonsState::MENU_DAILY_MISSIONS;
                break;
            case Overlay::PiggyBank:
                piggyBankPopupUI->Show();
                indicator = BottomButtonsState::MENU_PIGGY_BANK;
                break;
        }
        ticketsMenu->SetTicketsOutOfScreen(true);
        im->HideHandParent();
        // Pushes the state the overlay covers. When the piggy bank replaces settings opened over
        // BUY_TICKET, the restore has already made BUY_TICKET current, so that is pushed again and
        // closing the piggy bank leads there, not to the settings.
        ShowBottomPanel(indicator, nullptr, 0.15f);
    };
    // A popped HIDDEN keeps the panel hidden and never runs the show action.
    auto afterClose = [this, showAction] { RestoreBottomPanel(showAction); };
    const bool settingsOpen = settingsUI->IsVisible();
    const bool missionsOpen = dailyMissionsUI->IsVisible();
    const bool piggyOpen = piggyBankPopupUI->IsVisible();
    // Closes at most one other overlay and returns; showAction then runs later through afterClose.
    // With 0.31 s for the hide, the restore starts after 0.36 s.
    switch (which) {
        case Overlay::Settings:
            if (piggyOpen) return HidePiggyBankPopup(0.31f, afterClose);
            if (missionsOpen) return HideDailyMissions(0.31f, afterClose);
            break;
        case Overlay::DailyMissions:
            if (piggyOpen) return HidePiggyBankPopup(0.31f, afterClose);
            if (settingsOpen) return HideSettings(0.31f, afterClose);
            break;
        case Overlay::PiggyBank:
            if (settingsOpen) return HideSettings(0.31f, afterClose);
            if (missionsOpen) return HideDailyMissions(0.31f, afterClose);
            break;
    }
    showAction();
}

void GameController::ShowSettings() {
    if (settingsUI->IsVisible()) return;
    OpenOverlay(Overlay::Settings);
}

void GameController::ShowDailyMissions() {
    // Checked before the float buttons are hidden, since OpenOverlay does not test whether the
    // requested overlay is already open.
    if (dailyMissionsUI->IsVisible()) return;
    floatMission->Rotate_Stop();
    floatMission->Hide_Full(0, false);
    piggyBank->Hide_Full(0, false);
    OpenOverlay(Overlay::DailyMissions);
}

void GameController::ShowPiggyBankPopup() {
    if (piggyBankPopupUI->IsVisible()) return;
    OpenOverlay(Overlay::PiggyBank);
}

// A float button fully shown opens its overlay; one only peeking slides fully out and, 1.5 s after that slide has
// ended, returns to where it was.
void GameController::OnDailyMissionFloatTap() {
    if (floatMission->IsVisibleClick()) {
        ShowDailyMissions();
        // Can run before the missions are on screen, when another overlay has to close first.
        tutorial->SetStage_DailyTask(1);
        return;
    }
    floatMission->Show([this] { floatMission->RestorePrevious(1.5f); }, true, false);
}

void GameController::OnPiggyBankFloatTap() {
    if (piggyBank->IsVisibleClick()) {
        ShowPiggyBankPopup();
        return;
    }
    piggyBank->Show([this] { piggyBank->RestorePrevious(1.5f); }, true, false);
}

}  // namespace quibb
