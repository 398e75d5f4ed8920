// The ticket round: the buy and free-ticket actions, the outcome draw once the fresh mask is in place, the hand
// hint, the check-win action, the after-result panel with its double-up, the rating prompt, the interstitial, and the
// reward grants other screens call.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "core/AntiCheatUtils.h"
#include "core/Delay.h"
#include "core/GameSounds.h"
#include "core/IngameNotifications.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/RateDialog.h"
#include "core/SceneSteps.h"
#include "game/GameController.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteAnimation.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/ResultScreenNew2.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

using namespace shell;

namespace {

// The hub's ads; none without a hub.
AdsManager* Ads() {
    ZorvManager* hub = ZorvManager::Instance();
    return hub ? &hub->Ads() : nullptr;
}

void Notice(std::string_view term) {
    IngameNotifications::ShowNotification(Localization::Shared().Translate(term), 1.25f);
}

int32_t OpenedCount() {
    return PlayerManager::Data().openedTicketsGlobalCount.Get();
}

// A prize as a mission count: saturated at the largest 32-bit value rather than cut.
int32_t AsCount(uint64_t value) {
    return value > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
}

// The hand hint's start and the far end of its rub, in the hand's parent's space.
constexpr Vec3 kHandStart{-0.346f, 0.5f, 1};
constexpr Vec2 kHandEnd{-0.76f, 0.91f};

// Shows only the hand's animation of that name (none for an empty name) and plays it from its first frame; then
// runs onEnd when it has played through. A missing animation ends at once.
void PlayHandPart(Node& hand, std::string_view name, std::function<void()> onEnd = {}) {
    SpriteAnimation* shown = nullptr;
    for (std::string_view part :
         {InputManager::kHandIncoming, InputManager::kHandScratching, InputManager::kHandHiding}) {
        Node* n = hand.Find(part);
        SpriteAnimation* a = n ? n->GetComponent<SpriteAnimation>() : nullptr;
        if (!a) continue;
        a->Stop();
        a->onComplete = nullptr;
        n->SetActive(part == name);
        if (part == name) shown = a;
    }
    if (!shown || shown->sprites.empty()) {
        if (onEnd) onEnd();
        return;
    }
    shown->onComplete = std::move(onEnd);
    shown->Play();
}

}  // namespace

Ticket* GameController::Selected() const {
    return ticketsMenu->SelectedTicket();
}

void GameController::BuyTicket() {
    if (LEVEL_UP) return;
    IngameNotifications::ForceHideBottom();
    Ticket* ticket = Selected();
    if (!ticket || !PlayerManager::playerData()) return;
    PlayerData& p = PlayerManager::Data();
    const uint64_t price = ticket->Price();
    if (p.currentMoney.Get() < price) {
        if (Graphic* face = ui.buyTicketBtn->TargetGraphic()) {
            face->SetColor(Color::White());
            auto alpha = [face] { return face->Color().a; };
            auto setAlpha = [face](float a) { face->SetColor(face->Color().WithAlpha(a)); };
            Tweens::NewSequence(*face)
                .Append(Tweens::To(*face, alpha, setAlpha, 0.5f, 0.15f).SetLoops(4, LoopType::Yoyo))
                .Append(Tweens::To(*face, alpha, setAlpha, 1.0f, 0.1f));
        }
        Notice("NO_MONEY_LEFT");
        return;
    }
    // The mission's save and the buy's own reach the disk as one commit.
    const PlayerManager::SaveScope oneCommit;
    ticket->FadeOutOverlay(0.4f);
    InputManager::BLOCK_INPUT = true;
    SetBlockUI(true);
    PlayerManager::ProcessMission(DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE, 1, ticket->ID());
    p.openedTicketsGlobalCount = OpenedCount() == INT32_MAX ? INT32_MAX : OpenedCount() + 1;
    if (OpenedCount() > 2 && p.gdprConsentAnswered == 1) {
        SetCanvasEnabled(floatMission->canvas, true);
        SetCanvasEnabled(piggyBank->canvas, true);
    }
    PlayerManager::RemoveCoins(price, PlayerManager::Earned);
    const std::string name = ticket->ticketData ? ticket->ticketData->ticketName : std::string();
    if (price / 1000 > 0) AnalyticsEvents::TrackCurrencySpent(name, "Scratch", 1, price / 1000);
    doubleUpUsed_ = false;
    SetGameState(GameState::GAME_SCRATCH, true, true);
    RefreshCoinsDiamondsValueUI();
    PlayerManager::Save();
    if (price != 0) SocialCenter::IncrementTickets(1);
    Log::Info("BUY TICKED: " + std::to_string(OpenedCount()) +
              " tut: " + (Tutorial::TUTORIAL_IN_PROGRESS ? "True" : "False"));
    if (Tutorial::TUTORIAL_IN_PROGRESS && tutorial) {
        if (OpenedCount() == 1)
            tutorial->SetStage(TutorialStage::FirstTicketBought);
        else if (tutorial->Stage() == TutorialStage::CarouselTurned)
            tutorial->SetStage(TutorialStage::SecondTicketBought);
    }
    vip->AddVipPoints(price);
    AnalyticsEvents::TicketBuy(ticket->ID(), name);
}

void GameController::FreeTicket() {
    Ticket* ticket = Selected();
    if (!ticket) return;
    AdsManager* ads = Ads();
    if (!ads || !ads->IsRewardedReady()) {
        Notice("NO_AD_TRY_AGAIN");
        return;
    }
    const std::string name = ticket->ticketData ? ticket->ticketData->ticketName : std::string();
    ads->ShowRewardedAd("free_" + name, [this] { OnFreeTicketRewarded(); });
}

void GameController::OnFreeTicketRewarded() {
    // The same locks as a buy, so that nothing but the round acts until its GAME_SCRATCH entry lifts them.
    InputManager::BLOCK_INPUT = true;
    SetBlockUI(true);
    const bool inRound = gameState == GameState::MENU_TICKETS_ZOOM || gameState == GameState::GAME_SCRATCH;
    if (!inRound) SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    Delay::Execute(
        *this,
        [this] {
            Ticket* ticket = Selected();
            if (!ticket) return;
            ticket->FadeOutOverlay(0.4f);
            if (Prefs::IsOpen()) {
                const int32_t count = Prefs::Plain().GetInt("free_counter_new", 0);
                const int32_t next = count == INT32_MAX ? INT32_MAX : count + 1;
                Prefs::Plain().SetInt("free_counter_new", next);
                if (next > 24) SocialCenter::FreeScratchSpecialist();
            }
            vip->AddVipPoints(0);
            PlayerManager::ProcessMission(DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY, 1, ticket->ID());
            doubleUpUsed_ = false;
            SetGameState(GameState::GAME_SCRATCH, true, true);
            AnalyticsEvents::TicketBuy(ticket->ID(),
                                       "free_" + (ticket->ticketData ? ticket->ticketData->ticketName : ""));
        },
        inRound ? 0.01f : 0.4f);
}

void GameController::DrawOutcome() {
    Ticket* ticket = Selected();
    if (!ticket || !ticket->ticketData) return;
    TicketData& data = *ticket->ticketData;
    // The remote win table, for a definition with exactly ten levels (the definition checks the table itself).
    if (totalCountOverride != -1 && data.winCounts().size() == 10)
        if (!data.InstallOverride(winCountsOverride, totalCountOverride))
            Log::Warning("Ticket " + std::to_string(data.ID) + ": the remote win table does not fit; its own is used");
    const int32_t pool = std::max(1, data.totalCount());
    const bool paid = !data.IsFree();
    if (paid && Tutorial::TUTORIAL_IN_PROGRESS) {
        // The tutorial's tickets win: level 6 for the first, level 9 after.
        const int32_t level = OpenedCount() == 1 ? 6 : 9;
        const std::vector<int32_t>& counts = data.winCounts();
        const int64_t start = ticket->GetTicketStartIDForLevel(level);
        const int32_t count = static_cast<size_t>(level) < counts.size() ? counts[static_cast<size_t>(level)] : 0;
        ticketnum = count > 0 ? static_cast<int>(Random::Range(start, start + count)) : Random::Range(0, pool);
    } else {
        ticketnum = Random::Range(0, pool);
    }
    HandCoroutineAnimStart(OpenedCount() == 1 && Tutorial::TUTORIAL_IN_PROGRESS ? 0.4f : 3.4f);
    winLevel = data.WinLevelOf(ticketnum);
    winValue = data.PrizeOf(winLevel);
    winValue = ticket->GenerateGridForTicket(ticketnum, winLevel, winValue);
    PlayerManager::IncreaseOpenedTicket(data.ID, winLevel);
    ui.checkWinBtn->OnClick().RemoveAllListeners();
    ui.checkWinBtn->OnClick().AddListener([this] { CheckWin(); });
    TicketsZoomer_->SetGameplayZoomState([this] { PrepareInputForSelectedTicket(); }, false);
}

void GameController::HandCoroutineAnimStart(float startDelay) {
    handCoroutineAnim.Cancel();
    const uint64_t serial = ++handHintSerial_;
    Node* hand = im->handParent;
    if (!hand) return;
    Tweens::KillTweensOf(*hand);
    handCoroutineAnim = Delay::Execute(
        *this,
        [this, hand, serial] {
            hand->SetLocalPosition(kHandStart);
            hand->SetActive(true);
            PlayHandPart(*hand, {});
            HandHintIncoming(serial);
        },
        startDelay);
}

// One cycle: the incoming hand; then the scratching hand, whose last frame stays while the hand rubs there and back
// 8 times; then the hand goes back to its start and the hiding hand plays; 0.6 s later the cycle begins again. A
// step of a hint that was stopped, hidden or started anew does nothing.
void GameController::HandHintIncoming(uint64_t serial) {
    Node* hand = im->handParent;
    auto live = [this, hand, serial] { return serial == handHintSerial_ && hand->ActiveSelf(); };
    if (!hand || !live()) return;
    auto hiding = [this, hand, serial, live] {
        if (!live()) return;
        hand->SetLocalPosition({kHandStart.x, kHandStart.y, hand->LocalPosition().z});
        PlayHandPart(*hand, InputManager::kHandHiding, [this, hand, serial, live] {
            if (!live()) return;
            PlayHandPart(*hand, {});
            handCoroutineAnim = Delay::Execute(
                *this, [this, serial] { HandHintIncoming(serial); }, 0.6f);
        });
    };
    auto scratching = [hand, live, hiding] {
        if (!live()) return;
        PlayHandPart(*hand, InputManager::kHandScratching, [hand, live, hiding] {
            if (!live()) return;
            Tweens::MoveLocal(*hand, {kHandEnd.x, kHandEnd.y, hand->LocalPosition().z}, 0.3f)
                .SetLoops(8, LoopType::Yoyo)
                .OnComplete(hiding);
        });
    };
    PlayHandPart(*hand, InputManager::kHandIncoming, scratching);
}

void GameController::CheckWin() {
    // Once per ticket: a second tap during the panel's slide-out would credit everything again.
    ui.checkWinBtn->OnClick().RemoveAllListeners();
    Ticket* ticket = Selected();
    if (!ticket) return;
    // The mission's save, the check's own and, after a loss, the experience's reach the disk as one commit.
    const PlayerManager::SaveScope oneCommit;
    HideBottomPanel(nullptr, 0.15f);
    InputManager::BLOCK_INPUT = true;
    PlayerManager::AddCoins(winValue, PlayerManager::Earned, false);
    PlayerManager::ProcessMission(DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE, AsCount(winValue), ticket->ID());
    if (ticket->foregroundImage) ticket->foregroundImage->SetEnabled(false);
    // The ticket's experience is owed from here on: it goes into the record with the save of the result, so a quit
    // during the big-win screen keeps it; the bar catches up when the result closes.
    if (ticket->Price() != 0) CreditXp(PlayerManager::GetXpFromPrice(ticket->Price()));
    PlayerManager::Save();
    if (OpenedCount() == 1) {
        AnalyticsEvents::Tutorial(3);
        tutorial->SetStage(TutorialStage::FirstWinCollected);
    } else {
        AnalyticsEvents::TicketEnd(ticket->ticketData ? ticket->ticketData->ticketName : "",
                                   static_cast<int64_t>(winValue) - static_cast<int64_t>(ticket->Price()));
    }
    gs->End();
    resultScreen->onComplete = [this] { AfterResult(); };
    if (winValue != 0) {
        // The big-win screen's drawings are made during the reveal, before it opens.
        resultScreen->PrepareToShow();
        const float reveal = ticket->ShowWinSymbolsVisibility();
        SetBlockUI(true);
        InputManager::BLOCK_INPUT = true;
        const uint64_t prize = winValue;
        const int32_t level = winLevel;
        Delay::Execute(
            *this, [this, prize, level] { resultScreen->ShowResultTickets(prize, level, 0); }, std::max(2.0f, reveal));
    } else {
        piggyBank->AddLostCoins(ticket->Price());
        resultScreen->onComplete = nullptr;
        AfterResult();
        gs->PlayLoseGeneral();
    }
}

void GameController::AfterResult() {
    Ticket* ticket = Selected();
    if (!ticket) return;
    if (Tutorial::TUTORIAL_IN_PROGRESS && tutorial->Stage() == TutorialStage::SecondTicketBought)
        tutorial->SetStage(TutorialStage::VipBarShown);
    if (!Tutorial::TUTORIAL_IN_PROGRESS) ticket->FadeInOverlay();
    RefreshCoinsDiamondsValueUI();
    if (ticket->Price() != 0) CatchUpXpBar();
    if (OpenedCount() == 1) {
        AnalyticsEvents::Tutorial(4);
        OnClick(ui.bottomMenuBtn, [this] { FirstTicketMenuAction(); });
    }
    HideBottomPanel(
        [this] {
            ShowBottomPanel(BottomButtonsState::CHECK_WIN_BONUS);
            VipController::WAIT_TO_SHOW = false;
        },
        0.15f);
    if (winValue == 0 && piggyBank) piggyBank->ShowCoinAnim();
    const bool ratingShown = Prefs::IsOpen() && Prefs::Plain().GetInt("ratingWasVisible", 0) != 0;
    if (OpenedCount() >= 10 && winValue != 0 && !ratingShown && Prefs::IsOpen()) {
        Prefs::Plain().SetInt("ratingWasVisible", 1);
        ShowRatingDialog();
    } else {
        InputManager::BLOCK_INPUT = false;
    }
    if (AdsManager* ads = Ads()) ads->ShowInterstitial(winValue != 0 ? "ticketWin" : "ticketLost");
}

void GameController::ShowAfterResultButtons() {
    auto show = [](Node* n, bool on) {
        if (n) n->SetActive(on);
    };
    Ticket* ticket = Selected();
    const bool firstTutorialTicket =
        Tutorial::TUTORIAL_IN_PROGRESS && PlayerManager::playerData() && OpenedCount() == 1;
    if (firstTutorialTicket) {
        if (ticketsMenu->ui.randomTicketBtnRT) ticketsMenu->ui.randomTicketBtnRT->SetLocalScale({});
        show(ui.bottomMenuBtn, true);
        tutorial->SetStage(TutorialStage::AfterFirstTicket);
        return;
    }
    if (ticket && ticket->Price() == 0) {
        show(ui.freeTicketBtn_Bottom, true);
        show(ui.backBtn, true);
        return;
    }
    // One decision shows the double-up and binds it: the button that shows is the button that acts, and no earlier
    // binding outlives a panel that does not offer it.
    const int r = Random::Range(0, 100);
    const bool offerDouble = r <= 65 && winLevel >= 5 && winValue != 0 && !doubleUpUsed_;
    if (offerDouble) {
        OnClick(ui.getBonusBtn, [this] { DoubleUp(); });
        OnClick(ui.getBonusBtn_Narrow, [this] { ui.getBonusBtn->Click(); });
    } else {
        ui.getBonusBtn->OnClick().RemoveAllListeners();
        ui.getBonusBtn_Narrow->OnClick().RemoveAllListeners();
    }
    show(offerDouble ? ui.buyTicketBtn_Narrow : ui.buyTicketBtn, true);
    show(ui.getBonusBtn_Narrow, offerDouble);
    show(ui.backBtn, true);
}

void GameController::DoubleUp() {
    Ticket* ticket = Selected();
    if (!ticket || doubleUpUsed_) return;
    if (!AntiCheatUtils::IS_ONLINE) return Notice("NO_INTERNET_CONNECTION");
    AdsManager* ads = Ads();
    if (!ads || !ads->IsRewardedReady()) return Notice("NO_AD_TRY_AGAIN");
    ads->ShowRewardedAd("doubleUp_" + (ticket->ticketData ? ticket->ticketData->ticketName : ""), [this] {
        // A win doubles once.
        if (doubleUpUsed_) return;
        doubleUpUsed_ = true;
        PlayerManager::AddCoins(winValue, PlayerManager::Earned, false);
        if (Ticket* t = Selected(); t && t->foregroundImage) t->foregroundImage->SetEnabled(false);
        RefreshCoinsDiamondsValueUI();
        SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
        PlayerManager::Save();
    });
}

void GameController::FirstTicketMenuAction() {
    InputManager::BLOCK_INPUT = true;
    SetBlockUI(true);
    SetOverlay(true);
    SetGameState(GameState::MENU_TICKETS_ZOOM, true, false);
    Delay::Execute(
        *this,
        [this] {
            SetGameState(GameState::MENU_TICKETS_SCROLL, true, false);
            Delay::Execute(
                *this,
                [this] {
                    InputManager::BLOCK_INPUT = false;
                    SetBlockUI(false);
                    SetOverlay(false);
                },
                0.1f);
        },
        0.55f);
}

void GameController::OnCoinsRewardGrant(uint64_t amount, bool /*increaseCounter*/) {
    PlayerManager::AddCoins(amount, PlayerManager::Bought, true);
    RefreshCoinsDiamondsValueUI();
    PlayerManager::Save();
}

void GameController::OnDiamondsRewardGrant(uint64_t amount, bool /*increaseCounter*/) {
    PlayerManager::AddDiamonds(amount, PlayerManager::Bought, true);
    RefreshCoinsDiamondsValueUI();
    PlayerManager::Save();
}

void GameController::OnRemoveAdsGrant() {
    PlayerManager::Data().removeAds = 1;
    PlayerManager::Save();
}

}  // namespace quibb
