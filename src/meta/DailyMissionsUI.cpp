/*
 * Runs the daily mission window, its four rows and the panel that shows them. The player data is
 * the shared state: each mission lives there as text, and the rows are filled from it. ReloadUI
 * resumes a running window or creates a new one, and both paths start RefreshStep, which
 * reschedules itself until the window ends and then calls ReloadUI again. Claims read the stored
 * text, mark it claimed, pay and save. A text that does not read leads to ResetDamaged, which
 * replaces the whole window.
 */
#include "meta/DailyMissionsUI.h"

#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/IngameNotifications.h"
#include "core/Prefs.h"
#include "core/TimeUtils.h"
#include "meta/DailyMissionFloatButton.h"
#include "meta/MainMenuUI.h"
#include "meta/SingleMissionUI.h"
#include "meta/Tutorial.h"
#include "platform/base/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEvents.h"
#include "services/ZorvManager.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// Points into the live player data, in slot order, so writing through a pointer changes the record
// itself.
std::array<std::string*, 4> SlotTexts() {
    PlayerData& p = PlayerManager::Data();
    return {&p.dailyMission1, &p.dailyMission2, &p.dailyMission3, &p.dailyMission4};
}

// Rejects a number outside the enum, which an imported text could carry; NULL_ marks the end and
// is no mission itself.
bool IsMissionType(DailyMissionType t) {
    const auto v = static_cast<int32_t>(t);
    return v >= 0 && v < static_cast<int32_t>(DailyMissionType::NULL_);
}

int32_t Level() {
    return PlayerManager::Data().currentLevel.Get();
}

}  // namespace

// Sets the window to 86,399,000 ms and the refresh interval to 0.25, and keeps the dimmer and the
// particles off until Show.
void DailyMissionsUI::Awake() {
    dailyMissionsDuration = TimeUtils::ConvertHMStoMillis(23, 59, 59);
    wfs = 0.25f;
    if (fadeBg) {
        fadeBg->SetActive(false);
        fadeBg->SetColor(fadeBg->Color().WithAlpha(0));
    }
    for (ParticleEmitter* e : ps) {
        if (!e) continue;
        e->playOnAwake = false;
        e->Stop();
    }
}

// The window.

int64_t DailyMissionsUI::StoredStart() const {
    return TimeUtils::ConvertStringToMillisOrUnset(PlayerManager::Data().dailyMissionsStart);
}

bool DailyMissionsUI::IsDailyMissionTimerRunning() const {
    const std::string& text = PlayerManager::Data().dailyMissionsStart;
    // The text "-1" means that no window has been started.
    if (text == "-1") return false;
    return DailyMissionRules::WindowRuns(StoredStart(), TimeUtils::CurrentTimeMillis(), dailyMissionsDuration);
}

bool DailyMissionsUI::CanCreateDailyMissions() const {
    return PlayerManager::Data().dailyMissionsStart == "-1" || !IsDailyMissionTimerRunning();
}

int64_t DailyMissionsUI::GetDailyMissionsRemainingTime() const {
    return dailyMissionsDuration - TimeUtils::ElapsedTimeInMillis(StoredStart());
}

// On false, the slots before the bad one are already overwritten, so the caller must not use the
// array.
bool DailyMissionsUI::ReadStored(std::array<DailyMission, 4>& out) {
    const auto texts = SlotTexts();
    for (size_t i = 0; i < 4; ++i) {
        try {
            out[i].Import(*texts[i]);
        } catch (const std::exception&) {
            return false;
        }
        if (!IsMissionType(out[i].missionType)) return false;
    }
    return true;
}

void DailyMissionsUI::ResetDamaged(const std::string& why) {
    Log::Warning("DailyMissions: " + why + "; a fresh mission window starts");
    // Forced because the damaged window may still be running, and an unforced call would then
    // change nothing. All four missions and their progress are replaced.
    CreateDailyMissions(true);
}

void DailyMissionsUI::ReloadUI() {
    const std::string& start = PlayerManager::Data().dailyMissionsStart;
    // Tells a start that cannot be read, which converts to -1, from the genuine "-1" of a player
    // without a window. It comes before the timer check, which does not make that distinction.
    if (start != "-1" && TimeUtils::ConvertStringToMillisOrUnset(start) == -1)
        return ResetDamaged("the stored window start \"" + start + "\" does not read");
    if (IsDailyMissionTimerRunning()) {
        std::array<DailyMission, 4> stored;
        if (!ReadStored(stored)) return ResetDamaged("a stored mission of the running window does not read");
        CountTime_Missions();
        return;
    }
    CreateDailyMissions(false);
}

// Without a tickets menu all the lists stay empty, and slot 1 then falls back to REACH_NEXT_LEVEL.
MissionTickets DailyMissionsUI::TicketsForMissions() const {
    MissionTickets out;
    if (!ticketsMenu) return out;
    for (const Ticket* t : ticketsMenu->GetPaidUnlockedTickets())
        if (t && t->ticketData) out.paidUnlocked.push_back({t->ID(), t->Price()});
    // Filters before the draw, so a free-ticket order whose ids have no card ends up empty and the
    // random picks take its place.
    auto withCards = [this](const std::vector<int32_t>& ids) {
        std::vector<int32_t> kept;
        for (int32_t id : ids)
            if (ticketsMenu->GetTicketByID(id)) kept.push_back(id);
        return kept;
    };
    out.freeOrder = withCards(TicketsMenu::freeTicketsOrder);
    out.freeRandom = withCards(ticketsMenu->ticketsToChooseRandom);
    return out;
}

void DailyMissionsUI::CreateDailyMissions(bool force) {
    if (!force && !CanCreateDailyMissions()) return;
    PlayerData& p = PlayerManager::Data();
    p.dailyMissionsStart = std::to_string(TimeUtils::CurrentTimeMillis());
    std::array<DailyMission, 4> missions;
    // The mark is kept in the preferences, apart from the player data, and is set before the
    // missions are made. The fixed set is therefore given while the mark reads 0, and later
    // windows are drawn for the level. A failed flush is logged and the window starts all the
    // same.
    if (Prefs::Plain().GetInt(kDay1Key, 0) == 0) {
        Prefs::Plain().SetInt(kDay1Key, 1);
        if (StoreResult r = Prefs::Plain().Flush(); !r.Ok())
            Log::Warning("DailyMissions: the first window's mark could not be saved: " + r.message);
        missions = DailyMissionRules::FirstWindow();
    } else {
        missions = DailyMissionRules::Draw(Level(), TicketsForMissions());
    }
    const auto texts = SlotTexts();
    const auto rows = Rows();
    for (size_t i = 0; i < 4; ++i) {
        // Row and stored text get the same mission. Start time and texts then go out in one save.
        if (rows[i]) rows[i]->SetMission(missions[i]);
        *texts[i] = missions[i].Export();
    }
    PlayerManager::Save();
    CountTime_Missions();
}

// Cancels the pending step so that a single refresh chain runs. The first step is scheduled rather
// than called, which keeps a reset made inside RefreshStep from entering it again.
void DailyMissionsUI::CountTime_Missions() {
    refresh_.Cancel();
    refresh_ = Delay::Execute(
        *this, [this] { RefreshStep(); }, 0);
}

void DailyMissionsUI::RefreshStep() {
    if (textTimer)
        textTimer->SetText(TimeUtils::ConvertMillisToStringHMS(GetDailyMissionsRemainingTime()).ToStringSpaced());
    // The stored texts are read again only when they changed since the last step.
    const auto texts = SlotTexts();
    bool changed = !storedRead_;
    for (size_t i = 0; i < 4 && !changed; ++i) changed = *texts[i] != lastTexts_[i];
    if (changed) {
        // Cleared before reading, because a failed read leaves lastStored_ partly overwritten; the
        // next step then reads everything again.
        storedRead_ = false;
        // This return schedules nothing itself: the reset has already started a new refresh chain
        // through CreateDailyMissions.
        if (!ReadStored(lastStored_)) return ResetDamaged("a stored mission does not read");
        for (size_t i = 0; i < 4; ++i) lastTexts_[i] = *texts[i];
        storedRead_ = true;
    }
    const std::array<DailyMission, 4>& stored = lastStored_;
    const auto rows = Rows();
    for (size_t i = 0; i < 4; ++i)
        if (rows[i]) rows[i]->SetMission(*texts[i]);
    if (mainMenu) {
        int index = 0;
        const DailyMission* first = nullptr;
        // The menu gets the first unclaimed mission of slots 1 to 3, without the video slot. Once
        // all three are claimed it gets null and index 0.
        for (int i = 0; i < 3 && !first; ++i)
            if (stored[static_cast<size_t>(i)].claimed != 1) {
                first = &stored[static_cast<size_t>(i)];
                index = i;
            }
        mainMenu->UpdateDailyMissionMenu(first, index);
    }
    // The chain goes on every 0.25 while the window runs. After its end ReloadUI takes over, finds
    // the timer stopped and creates the next window.
    if (IsDailyMissionTimerRunning())
        refresh_ = Delay::Execute(
            *this, [this] { RefreshStep(); }, wfs);
    else
        refresh_ = Delay::Execute(
            *this, [this] { ReloadUI(); }, 1);
}

// Returns the first claimable row in slot order; the video row is not considered.
SingleMissionUI* DailyMissionsUI::GetClaimableMission() const {
    for (SingleMissionUI* row : {mission1ui, mission2ui, mission3ui})
        if (row && row->ClaimActive()) return row;
    return nullptr;
}

std::string DailyMissionsUI::TicketName(int32_t id) const {
    const Ticket* t = ticketsMenu ? ticketsMenu->GetTicketByID(id) : nullptr;
    if (t && t->ticketData) return t->ticketData->ticketName;
    return Localization::Shared().Translate("TICKET");
}

// Rows.

void DailyMissionsUI::OnMissionCompleted(SingleMissionUI& row) {
    // The video row, entry 3, does not spin the button, but its completion is still announced.
    if (row.entryID != 3 && floatButton) floatButton->Rotate();
    IngameNotifications::ShowNotification(Localization::Shared().Translate("COMPLETED_DAILY_MISSION"), 1.25f);
}

// Does not check or mark the claim itself: callers must have written claimed = 1 to the stored
// text first, and they save afterwards.
void DailyMissionsUI::Pay(SingleMissionUI& row, const DailyMission& m) {
    if (m.rewardIsDiamonds == 1)
        PlayerManager::AddDiamonds(m.rewardValue, PlayerManager::Earned, true);
    else
        PlayerManager::AddCoins(m.rewardValue, PlayerManager::Earned, true);
    if (GameShell::current) GameShell::current->RefreshCoinsDiamondsValueUI();
    // The event takes slots counted from 1 and a 32-bit reward, so only the reported figure is
    // narrowed; the payment above uses the full value.
    AnalyticsEvents::DailyTaskClaim(row.entryID + 1, Level(),
                                    static_cast<int32_t>(static_cast<uint32_t>(m.rewardValue)));
    row.AnimateClaimed(0.25f);
}

void DailyMissionsUI::Claim(SingleMissionUI& row) {
    if (tutorial) tutorial->SetStage_DailyTask(2);
    PlayerManager::Data().tasksTutorial = 99;
    PlayerManager::Save();
    if (row.entryID == 3) {
        ZorvManager* hub = ZorvManager::Instance();
        if (!hub) return;
        // The ad ends later, when the row may be gone; the weak pointer lets the callback drop out
        // in that case.
        std::weak_ptr<void> life = row.Life();
        hub->Ads().ShowRewardedAd("dailyTask", [this, &row, life] {
            if (!life.expired()) OnVideoWatched(row);
        });
        return;
    }
    if (row.entryID < 0 || row.entryID > 2 || row.mission.claimed == 1) return;
    std::string& text = *SlotTexts()[static_cast<size_t>(row.entryID)];
    // The stored text decides, not the row's copy, which may be behind it.
    DailyMission m;
    try {
        m.Import(text);
    } catch (const std::exception&) {
        return ResetDamaged("the claimed mission does not read");
    }
    // Set before the stored flag is tested, so a row that lagged behind a paid mission is
    // corrected without a second payment, and its next claim stops at the check above.
    row.mission.claimed = 1;
    if (m.claimed == 1) return;
    m.claimed = 1;
    text = m.Export();
    Pay(row, m);
    PlayerManager::Save();
}

void DailyMissionsUI::OnVideoWatched(SingleMissionUI& row) {
    // Counts the video before the text is read, so that the comparison below sees the new
    // progress. With a target of 3, the first two videos only save progress and the third pays.
    PlayerManager::ProcessMission(DailyMissionType::WATCH_VIDEO, 1, 0);
    std::string& text = PlayerManager::Data().dailyMission4;
    DailyMission m;
    try {
        m.Import(text);
    } catch (const std::exception&) {
        return ResetDamaged("the video mission does not read");
    }
    row.mission = m;
    if (m.claimed != 1 && m.currentValue >= m.missionGetValue) {
        m.claimed = 1;
        row.mission.claimed = 1;
        text = m.Export();
        Pay(row, m);
        PlayerManager::Save();
    }
    text = m.Export();
    PlayerManager::Save();
}

// The panel.

bool DailyMissionsUI::IsVisible() const {
    return c && c->GetCanvas() && c->GetCanvas()->Enabled();
}

void DailyMissionsUI::Show() {
    // An orthographic size of 5 gives scale 1, and 10 gives 2, so the particles keep their size
    // relative to the view.
    const float scale = Engine::Get().MainCamera().OrthographicSize() / 5;
    for (ParticleEmitter* e : ps) {
        if (!e) continue;
        e->GetNode().SetLocalScale({scale, scale, scale});
        e->Play();
    }
    if (c) c->AddCanvas().SetEnabled(true);
    if (fadeBg) {
        fadeBg->SetActive(true);
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, kDimAlpha, 0.3f);
    }
    if (rt) {
        // Stops a slide-out still under way, which would otherwise work against this one and end
        // by turning the canvas off.
        Tweens::KillTweensOf(*rt);
        Tweens::MoveAnchoredY(*rt, 0, 0.31f);
    }
    if (timeSymbolRT) {
        s.Kill();
        Tweens::KillTweensOf(*timeSymbolRT);
        timeSymbolRT->SetLocalEulerAngles({});
        // One round waits 2 s, swings for 5 x 0.15 s and settles in 0.2 s, 2.95 s in all. The odd
        // number of passes ends at -15 degrees, so the last step has a tilt to bring back to 0.
        s = Tweens::NewSequence(*timeSymbolRT)
                .AppendInterval(2)
                .Append(Tweens::RotateLocal(*timeSymbolRT, {0, 0, -15}, 0.15f)
                            .SetLoops(5, LoopType::Yoyo)
                            .SetEase(Ease::InOutSine))
                .Append(Tweens::RotateLocal(*timeSymbolRT, {0, 0, 0}, 0.2f).SetEase(Ease::OutBack))
                .SetLoops(-1);
    }
}

void DailyMissionsUI::Hide(float time) {
    if (fadeBg) {
        Tweens::KillTweensOf(*fadeBg);
        Tweens::FadeColor(*fadeBg, 0, time);
    }
    for (ParticleEmitter* e : ps) {
        if (!e) continue;
        e->Stop();
        e->Clear();
    }
    // Runs after the slide so that the panel stays drawn while it leaves. The symbol's sequence
    // loops without end and has to be killed here.
    auto done = [this] {
        if (c) c->AddCanvas().SetEnabled(false);
        if (fadeBg) fadeBg->SetActive(false);
        s.Kill();
        if (timeSymbolRT) {
            Tweens::KillTweensOf(*timeSymbolRT);
            timeSymbolRT->SetLocalEulerAngles({});
        }
    };
    // With no panel to slide, everything is turned off at once and the fade is not seen through.
    if (!rt) return done();
    Tweens::KillTweensOf(*rt);
    // One canvas height moves the panel a full screen away from its open position at 0; 1920
    // stands in when there is no shell to ask.
    const float height = GameShell::current ? GameShell::current->CanvasSize().y : 1920;
    Tweens::MoveAnchoredY(*rt, height, time).OnComplete(done);
}

}  // namespace quibb
