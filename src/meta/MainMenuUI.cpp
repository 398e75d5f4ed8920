/*
 * Wires the main menu's buttons, fades its canvas in and out, and slides its parts between the
 * layouts with and without the mission row. The missions' refresh enters through
 * UpdateDailyMissionMenu, which picks the layout and then binds the row if its content changed.
 * The field state holds the layout last asked for, not the one an animation has reached, so
 * repeated calls cost nothing. Show and Hide touch only the canvas and leave the layout alone. New
 * animations first kill those still running on the same nodes, so opposing ones never fight.
 */
#include "meta/MainMenuUI.h"

#include "core/GameShell.h"
#include "core/UiUtils.h"
#include "meta/SingleMissionUI.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "services/SocialCenter.h"

namespace quibb {

namespace {
// A button missing from the scene is skipped.
void Bind(Button* b, std::function<void()> a) {
    if (b) UiUtils::OnClick(*b, std::move(a));
}
}  // namespace

// The game services and the shell are looked up at the tap, not here, so they may be set after
// Start; a tap without them does nothing.
void MainMenuUI::Start() {
    Bind(mainUI.achievementsBtn, [this] {
        if (social) social->ShowAchievements();
    });
    Bind(mainUI.leaderBoardsBtn, [this] {
        if (social) social->ShowLeaderBoards();
    });
    Bind(mainUI.statisticsBtn, [] {
        if (GameShell::current) GameShell::current->SetGameState(GameState::TICKET_DETAIL, true, false);
    });
}

void MainMenuUI::SetOnTicketsClick(std::function<void()> a) {
    Bind(mainUI.ticketsButton, std::move(a));
}

void MainMenuUI::SetOnBingoClick(std::function<void()> a) {
    Bind(mainUI.bingoButton, std::move(a));
}

void MainMenuUI::SetOnPyramidClick(std::function<void()> a) {
    Bind(mainUI.pyramidsButton, std::move(a));
}

// Still true during a fade out, because Hide switches the canvas off only at the end of the fade.
bool MainMenuUI::CanvasEnabled() const {
    return mainUI.canvas && mainUI.canvas->GetCanvas() && mainUI.canvas->GetCanvas()->Enabled() &&
           mainUI.canvas->ActiveInHierarchy();
}

// The action runs once the menu is fully shown, and at once when there is no canvas, so a caller
// that chains steps on it is not left waiting.
void MainMenuUI::Show(std::function<void()> a, bool instant) {
    Node* n = mainUI.canvas;
    if (!n) {
        if (a) a();
        return;
    }
    // Without this, a Hide still fading would finish later and switch off the canvas just shown.
    Tweens::KillTweensOf(*n);
    n->AddCanvas().SetEnabled(true);
    if (instant) {
        n->AddCanvasGroup().SetAlpha(1);
        if (a) a();
        return;
    }
    Tweens::Fade(*n, 1, kLayoutSeconds).OnComplete([a = std::move(a)] {
        if (a) a();
    });
}

void MainMenuUI::Hide(std::function<void()> a, bool instant) {
    Node* n = mainUI.canvas;
    if (!n) {
        if (a) a();
        return;
    }
    Tweens::KillTweensOf(*n);
    // Shared by the instant and the faded path. The canvas goes off before the action runs, so the
    // action already finds CanvasEnabled false.
    auto done = [n, a = std::move(a)] {
        n->AddCanvas().SetEnabled(false);
        if (a) a();
    };
    if (instant) {
        // Leaves the alpha at 0, so a later animated Show fades in from nothing.
        n->AddCanvasGroup().SetAlpha(0);
        done();
        return;
    }
    Tweens::Fade(*n, 0, kLayoutSeconds).OnComplete(done);
}

void MainMenuUI::UpdateDailyMissionMenu(const DailyMission* mission, int flagIDX) {
    // With no mission the row keeps its old binding, so it still shows its text while it folds
    // away, and the same mission coming back needs no new binding.
    if (!mission) {
        SetNormal(false);
        return;
    }
    SetMissionOnly(false);
    if (SingleMissionUI* row = mainUI.menuSingleMission) {
        // The missions' refresh comes every 0.25 s; the row is bound again only when what it shows changed.
        const std::string& lang = Localization::Shared().CurrentLanguage();
        // The language counts as content, since a switch changes the row's text while the mission
        // stays equal. mirrorBound_ forces the first binding, even if a fresh row happens to equal
        // the mission.
        if (row->entryID == flagIDX && row->mission == *mission && row->missionLang == lang && mirrorBound_) return;
        row->entryID = flagIDX;
        row->SetMission(*mission);
        row->SetFlagNumber(flagIDX);
        row->missionLang = lang;
        mirrorBound_ = true;
    }
}

void MainMenuUI::SetNormal(bool quick) {
    if (state == 0) return;
    state = 0;
    Log::Info("SET NORMAL");
    Node* area = mainUI.tempAnchorRT;
    Node* row = mainUI.menuSingleMission ? &mainUI.menuSingleMission->GetNode() : nullptr;
    Node* block = mainUI.permanentAnchorRT;
    for (Node* n : {area, row, block})
        if (n) Tweens::KillTweensOf(*n);
    const float d = quick ? 0.0f : kLayoutSeconds;
    if (quick) {
        if (area) {
            area->SetLocalScale({1, 0, 1});
            area->SetAnchoredPosition({area->AnchoredPosition().x, 0});
            area->SetActive(false);
        }
        if (row) row->SetAnchoredPosition({row->AnchoredPosition().x, kRowYNormal});
        if (block) block->SetAnchoredPosition({block->AnchoredPosition().x, kBlockYNormal});
        return;
    }
    if (area) {
        // Folds the height to 0 and only then deactivates the area; deactivating it first would
        // make the row vanish without the animation.
        Tweens::Scale(*area, Vec3{1, 0, 1}, d).OnComplete([area] { area->SetActive(false); });
        Tweens::MoveAnchoredY(*area, 0, d);
    }
    if (row) Tweens::MoveAnchoredY(*row, kRowYNormal, d);
    if (block) Tweens::MoveAnchoredY(*block, kBlockYNormal, d);
}

void MainMenuUI::SetMissionOnly(bool quick) {
    if (state == 1) return;
    state = 1;
    Log::Info("SET MISSION ONLY");
    Node* area = mainUI.tempAnchorRT;
    Node* row = mainUI.menuSingleMission ? &mainUI.menuSingleMission->GetNode() : nullptr;
    Node* block = mainUI.permanentAnchorRT;
    // This also stops a fold begun by SetNormal, whose end would deactivate the area after it was
    // opened again.
    for (Node* n : {area, row, block})
        if (n) Tweens::KillTweensOf(*n);
    // SetNormal leaves the area inactive, so it has to be on before it can be seen unfolding.
    if (area) area->SetActive(true);
    if (quick) {
        if (area) {
            area->SetLocalScale({1, 1, 1});
            area->SetAnchoredPosition({area->AnchoredPosition().x, 0});
        }
        if (row) {
            row->SetLocalScale({1, 1, 1});
            row->SetAnchoredPosition({row->AnchoredPosition().x, kRowYMission});
        }
        if (block) block->SetAnchoredPosition({block->AnchoredPosition().x, kBlockYMission});
        return;
    }
    const float d = kLayoutSeconds;
    if (area) {
        Tweens::Scale(*area, Vec3{1, 1, 1}, d);
        Tweens::MoveAnchoredY(*area, 0, d);
    }
    if (row) {
        Tweens::Scale(*row, Vec3{1, 1, 1}, d);
        Tweens::MoveAnchoredY(*row, kRowYMission, d);
    }
    if (block) Tweens::MoveAnchoredY(*block, kBlockYMission, d);
}

}  // namespace quibb
