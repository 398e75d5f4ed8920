#pragma once
// The daily missions: four missions per window of 23:59:59, created when a window starts (a fixed set in the
// player's first window, then drawn by level), kept as texts in the player record, counted by
// PlayerManager::ProcessMission, and shown in the missions panel, one row each. A refresh every 0.25 s, for the
// whole run, writes the countdown, rebinds the rows from the stored texts, mirrors the first unclaimed of slots 1 to
// 3 in the main menu and, once the window is over, creates the next one. A claim pays its reward once, with the
// coin or diamond burst; the video mission of slot 4 counts one rewarded video per tap and pays on the last.
//
// A stored window start or mission text that does not read (damaged storage) starts a fresh window, with a
// warning in the log.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "meta/DailyMissionRules.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sequence.h"

namespace quibb {

class DailyMissionFloatButton;
class Graphic;
class Label;
class MainMenuUI;
class ParticleEmitter;
class SingleMissionUI;
class TicketsMenu;
class Tutorial;

class DailyMissionsUI : public Behaviour {
public:
    // The preference key that says the first window's missions were made (written and flushed at once).
    static constexpr const char* kDay1Key = "day1wasSet";
    static constexpr float kDimAlpha = 0.7f;

    // Scene references.
    Node* rt = nullptr;
    Node* c = nullptr;
    Label* textTimer = nullptr;
    Graphic* fadeBg = nullptr;
    SingleMissionUI* mission1ui = nullptr;
    SingleMissionUI* mission2ui = nullptr;
    SingleMissionUI* mission3ui = nullptr;
    SingleMissionUI* mission4ui = nullptr;
    Node* timeSymbolRT = nullptr;
    std::vector<ParticleEmitter*> ps;
    MainMenuUI* mainMenu = nullptr;
    DailyMissionFloatButton* floatButton = nullptr;
    TicketsMenu* ticketsMenu = nullptr;
    Tutorial* tutorial = nullptr;

    // Set when the panel is created.
    int64_t dailyMissionsDuration = 0;
    float wfs = 0;
    Sequence s;

    void Awake() override;

    // A running window restarts the refresh; otherwise the next window's missions are created.
    void ReloadUI();
    // The four missions of a new window; unless forced, only when CanCreateDailyMissions.
    void CreateDailyMissions(bool force);
    bool CanCreateDailyMissions() const;
    bool IsDailyMissionTimerRunning() const;
    // Milliseconds left in the window; negative once it is over (or when none ever started).
    int64_t GetDailyMissionsRemainingTime() const;
    void CountTime_Missions();
    // The first row of slots 1 to 3 whose claim is active; nullptr when none.
    SingleMissionUI* GetClaimableMission() const;

    void Show();
    void Hide(float time);
    bool IsVisible() const;

    // What the rows ask: a claim of their mission, the first sight of a mission complete, a ticket's name (a
    // neutral name for a ticket that has no card).
    void Claim(SingleMissionUI& row);
    void OnMissionCompleted(SingleMissionUI& row);
    std::string TicketName(int32_t id) const;
    // The tickets new missions may be bound to: those of the list that have a card.
    MissionTickets TicketsForMissions() const;

    std::array<SingleMissionUI*, 4> Rows() const { return {mission1ui, mission2ui, mission3ui, mission4ui}; }
    // The stored missions, when all four read as missions.
    static bool ReadStored(std::array<DailyMission, 4>& out);

private:
    void RefreshStep();
    // Logs why and starts a fresh window.
    void ResetDamaged(const std::string& why);
    void Pay(SingleMissionUI& row, const DailyMission& m);
    void OnVideoWatched(SingleMissionUI& row);
    int64_t StoredStart() const;
    TaskHandle refresh_;
    // The stored texts the last refresh read, and what they read as.
    std::array<std::string, 4> lastTexts_;
    std::array<DailyMission, 4> lastStored_;
    bool storedRead_ = false;
};

}  // namespace quibb
