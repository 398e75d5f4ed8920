// Experience and levels: AddXPNew (the one way XP is added), the level text and the experience bar, the level-up
// animation that walks the bar through every level gained, the bar's shimmer and the stripes of the striped bars.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/InputManager.h"
#include "core/RateDialog.h"
#include "game/GameController.h"
#include "meta/MainMenuUI.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Time.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/AnalyticsEvents.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

// Whole frames in `seconds` at the current frame time, at least one: a frame longer than the span (the engine cuts
// a frame to a third of a second) still takes one step. A frame that advanced no time counts at the target rate.
int FramesIn(float seconds) {
    const Time& time = Engine::Get().GetTime();
    float dt = time.deltaTime;
    if (!(dt > 0)) dt = 1.0f / static_cast<float>(time.targetFrameRate > 0 ? time.targetFrameRate : 60);
    return std::max(1, static_cast<int>(seconds / dt));
}

// A repeating texture's offset, wrapped to (-1, 0] so that it never loses precision however long the game runs.
float WrapOffset(float x) {
    x = std::fmod(x, 1.0f);
    if (x > 0) x -= 1;
    return x;
}

std::string LevelText(int level) {
    Localization& loc = Localization::Shared();
    return loc.ToUpper(loc.Translate("LEVEL")) + " " + std::to_string(level);
}

}  // namespace

void GameController::AddXPNew(int xpToAdd) {
    if (!PlayerManager::playerData()) return;
    CreditXp(xpToAdd);
    PlayerManager::Save();
    CatchUpXpBar();
}

void GameController::CreditXp(int xpToAdd) {
    if (!PlayerManager::playerData()) return;
    PlayerData& p = PlayerManager::Data();
    // A running animation goes on from the level and XP it shows, so every level gained since then gets its step.
    if (!levelUpCoroutine.IsRunning()) {
        oldXp = p.currentXp;
        oldLevel = p.currentLevel;
    }
    Log::Info("Old XP: " + std::to_string(p.currentXp.Get()) + " Old Level: " + std::to_string(p.currentLevel.Get()));
    Log::Info("XP To add: " + std::to_string(xpToAdd) +
              " Remaining XP: " + std::to_string(PlayerManager::GetRemainingXpForNextLevel()));
    const int64_t xp = int64_t{p.currentXp} + xpToAdd;
    p.currentXp = static_cast<int32_t>(std::clamp<int64_t>(xp, 0, INT32_MAX));
    p.currentLevel = PlayerManager::GetLevelFromXP(p.currentXp);
    Log::Info("New XP: " + std::to_string(p.currentXp.Get()) + " New Level: " + std::to_string(p.currentLevel.Get()) +
              " Remaining for next level: " + std::to_string(PlayerManager::GetRemainingXpForNextLevel()));
}

void GameController::CatchUpXpBar() {
    if (!PlayerManager::playerData()) return;
    if (!levelUpCoroutine.IsRunning()) StartLevelUpAnimation();
    Log::Info("ADD XP ---------------- END");
}

// The bar catches up with the record, one task frame per step. Each level gained first fills the bar to the end of
// the level shown (0.8 s worth of frames for the first, 0.4 s for every later fill), reports the level, waits
// 0.2 s, drains the bar over 0.4 s, counts the level mission and waits 0.2 s; a final fill then brings the bar to
// the XP inside the level reached, with the particles and a faster shimmer, and waits 0.2 s. The list's locks are
// scanned again, the rating dialog is waited for, and the locks are lifted. XP added while it runs is caught up
// with in the same run: the targets are read from the record at every step.
void GameController::StartLevelUpAnimation() {
    enum class Phase { First, LevelFill, AfterLevelFill, Drain, AfterDrain, FinalFill, AfterFinalFill, Rating };
    struct State {
        Phase phase = Phase::First;
        int steps = 1;
        int frame = 0;
        float waited = 0;
        // The XP the bar shows, inside the level shown and in total, and the level's span; wide and fractional so
        // that the steps add up.
        double start = 0;
        double limit = 1;
        double perStep = 0;
        double shown = 0;
        float offset = 0;
    };
    auto s = std::make_shared<State>();

    auto particles = [this](bool on) {
        if (on)
            ui.levelUpParticles->Play();
        else
            ui.levelUpParticles->Stop();
    };
    auto fill = [this](double current, double max) { SetXPMeter(static_cast<float>(current / max)); };

    // The bar shows a level of 1 or more and XP inside that level; a level above the record's (XP only grows,
    // but a record may be edited) is brought down to it.
    auto normalise = [this, s] {
        const int level = PlayerManager::Data().currentLevel;
        const int shownLevel = oldLevel;
        oldLevel = std::max(oldLevel, 1);
        if (oldLevel > level) oldLevel = std::max(level, 1);
        if (oldLevel != shownLevel && ui.currentLevel) ui.currentLevel->SetText(LevelText(oldLevel));
        const double lo = static_cast<double>(PlayerManager::GetTotalXpForLevel(oldLevel));
        const double hi = static_cast<double>(PlayerManager::GetTotalXpForLevel(oldLevel + 1));
        s->shown = std::clamp(s->shown, lo, hi);
    };

    auto beginLevel = [this, s, particles] {
        LEVEL_UP = true;
        InputManager::BLOCK_INPUT = true;
        s->start = s->shown - static_cast<double>(PlayerManager::GetTotalXpForLevel(oldLevel));
        s->limit = PlayerManager::GetXpForNextLevel(oldLevel);
        s->perStep = (s->limit - s->start) / s->steps;
        Log::Info("LEVELUP startVal: " + std::to_string(s->start) + " endVal: " + std::to_string(s->limit) + " " +
                  std::to_string(s->limit - s->start));
        particles(true);
        s->frame = 0;
        s->phase = Phase::LevelFill;
    };

    auto beginFinal = [this, s, particles] {
        s->start = s->shown - static_cast<double>(PlayerManager::GetTotalXpForLevel(oldLevel));
        s->limit = PlayerManager::GetXpForNextLevel(oldLevel);
        s->offset = ui.xpProgressLoadingBars->GetMaterial().GetFloat("_UvOffsetX");
        particles(true);
        s->frame = 0;
        s->phase = Phase::FinalFill;
    };

    // The next part of the catch-up: a level step while the record is levels ahead, else the final fill.
    auto next = [this, normalise, beginLevel, beginFinal] {
        normalise();
        if (oldLevel < PlayerManager::Data().currentLevel)
            beginLevel();
        else
            beginFinal();
    };
    auto caughtUp = [this, s] {
        const PlayerData& p = PlayerManager::Data();
        return oldLevel >= p.currentLevel && s->shown == static_cast<double>(p.currentXp.Get());
    };

    s->shown = oldXp;
    levelUpCoroutine = Engine::Get().GetScheduler().EveryFrame(*this, [this, s, particles, fill, next, caughtUp] {
        const float dt = Engine::Get().GetTime().deltaTime;
        const PlayerData& p = PlayerManager::Data();
        switch (s->phase) {
            case Phase::First:
                // This frame only measures the frame time; the bar moves from the next one.
                s->steps = FramesIn(0.8f);
                next();
                return true;
            case Phase::LevelFill:
                if (s->frame < s->steps) {
                    s->start += s->perStep;
                    s->shown += s->perStep;
                    fill(s->start, s->limit);
                    ++s->frame;
                    return true;
                }
                SetXPMeter(1.0f);
                particles(false);
                ++oldLevel;
                s->shown = static_cast<double>(PlayerManager::GetTotalXpForLevel(oldLevel));
                oldXp = static_cast<int>(std::min<double>(s->shown, INT32_MAX));
                AnalyticsEvents::LevelUp(oldLevel, p.currentMoney.Get(), p.currentDiamonds.Get());
                ui.currentLevel->SetText(LevelText(oldLevel));
                s->waited = 0;
                s->phase = Phase::AfterLevelFill;
                return true;
            case Phase::AfterLevelFill:
                s->waited += dt;
                if (s->waited < 0.2f) return true;
                // Every later fill and drain takes 0.4 s worth of frames.
                s->steps = FramesIn(0.4f);
                s->frame = 0;
                s->phase = Phase::Drain;
                return true;
            case Phase::Drain:
                if (s->frame < s->steps) {
                    ++s->frame;
                    SetXPMeter(1.0f - static_cast<float>(s->frame) / static_cast<float>(s->steps));
                    return true;
                }
                SetXPMeter(0.0f);
                PlayerManager::ProcessMission(DailyMissionType::REACH_NEXT_LEVEL, 1, 0);
                s->waited = 0;
                s->phase = Phase::AfterDrain;
                return true;
            case Phase::AfterDrain:
                s->waited += dt;
                if (s->waited >= 0.2f) next();
                return true;
            case Phase::FinalFill:
                if (oldLevel < p.currentLevel) {
                    // XP added meanwhile reached a further level: its step comes first.
                    particles(false);
                    next();
                    return true;
                }
                if (s->frame < s->steps) {
                    // The rest of the way in the frames left, so that XP added meanwhile is caught up with too.
                    const double step = (static_cast<double>(p.currentXp.Get()) - s->shown) / (s->steps - s->frame);
                    s->start += step;
                    s->shown += step;
                    s->offset = WrapOffset(s->offset - 0.1f);
                    uvOffset = s->offset;
                    ui.xpProgressLoadingBars->GetMaterial().SetFloat("_UvOffsetX", s->offset);
                    fill(s->start, s->limit);
                    ++s->frame;
                    return true;
                }
                s->shown = p.currentXp;
                oldXp = p.currentXp;
                SetXPMeter(PlayerManager::GetCurrentXpAmountForLevel(), PlayerManager::GetXpForNextLevel(oldLevel));
                particles(false);
                s->waited = 0;
                s->phase = Phase::AfterFinalFill;
                return true;
            case Phase::AfterFinalFill:
                s->waited += dt;
                if (s->waited < 0.2f) return true;
                if (!caughtUp()) {
                    next();
                    return true;
                }
                ticketsMenu->RescanLocks();
                s->phase = Phase::Rating;
                [[fallthrough]];
            case Phase::Rating:
                if (rateDialog->IsVisible()) return true;
                if (!caughtUp()) {
                    next();
                    return true;
                }
                LEVEL_UP = false;
                InputManager::BLOCK_INPUT = false;
                return false;
        }
        return false;
    });
}

void GameController::RefreshXpValueUI() {
    if (!PlayerManager::playerData()) return;
    const PlayerData& p = PlayerManager::Data();
    // While the bar catches up, it and the level text stay on the level it shows.
    if (levelUpCoroutine.IsRunning()) {
        ui.currentLevel->SetText(LevelText(oldLevel));
        return;
    }
    oldLevel = p.currentLevel;
    oldXp = p.currentXp;
    ui.currentLevel->SetText(LevelText(p.currentLevel));
    SetXPMeter(PlayerManager::GetCurrentXpAmountForLevel(), PlayerManager::GetXpForNextLevel(p.currentLevel));
}

void GameController::SetXPMeter(int current, int max) {
    // A level below 1 has no span: the bar shows empty rather than dividing by it.
    SetXPMeter(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
}

void GameController::SetXPMeter(float pct) {
    const float fraction = Mathf::Clamp01(pct);
    ui.xpProgressBar_Mask->SetSizeDelta({fraction * kXpBarWidth, kXpBarHeight});
}

void GameController::StartXpBarShimmer() {
    Material& m = ui.xpProgressLoadingBars->GetMaterial();
    uvOffset = WrapOffset(m.GetFloat("_UvOffsetX"));
    Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        if (!ui.xpProgressLoadingBars) return false;
        // Per frame, not scaled by time.
        uvOffset = WrapOffset(uvOffset - 0.001f);
        ui.xpProgressLoadingBars->GetMaterial().SetFloat("_UvOffsetX", uvOffset);
        return true;
    });
}

void GameController::StartBarAnim() {
    StopBarAnim();
    if (!yellowStripeOffsetMaterial) return;
    uvOffsetTasks = yellowStripeOffsetMaterial->GetFloat("_UvOffsetX");
    barAnimCoroutine = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        if (!yellowStripeOffsetMaterial) return false;
        uvOffsetTasks -= 0.05f * Engine::Get().GetTime().deltaTime;
        if (uvOffsetTasks < -1) uvOffsetTasks += 1;
        yellowStripeOffsetMaterial->SetFloat("_UvOffsetX", uvOffsetTasks);
        if (mainMenu->CanvasEnabled() && mainMenu->missionStripeMaterial)
            mainMenu->missionStripeMaterial->SetFloat("_UvOffsetX", uvOffsetTasks);
        return true;
    });
}

void GameController::StopBarAnim() {
    barAnimCoroutine.Cancel();
}

}  // namespace quibb
