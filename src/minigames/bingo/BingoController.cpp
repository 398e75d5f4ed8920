/*
 * Runs the Bingo screen: each frame Update advances the BingoGame clock and Sync then copies the
 * game's state into the scene objects held in ui. Taps wired by Bind mostly go straight to the
 * game, and the next Sync shows their effect. The start menu's bet and price texts are not part of
 * Sync, so RefreshTexts has to run after a choice changes. Panel slides, reward popups, letter
 * shows and marker growth are view state kept here as ages or fractions that grow with the frame's
 * dt. The functions at the end answer the game's own requests and pass them to the shell, the VIP
 * bar, the piggy bank and other services.
 */
#include "minigames/bingo/BingoController.h"

#include <algorithm>
#include <cmath>

#include "core/CancelGameDialog.h"
#include "core/GameShell.h"
#include "core/GameSounds.h"
#include "core/IngameNotifications.h"
#include "core/SceneSteps.h"
#include "core/TextUtils.h"
#include "core/UiKit.h"
#include "meta/DailyMissionsUI.h"
#include "meta/GameSettingsUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "meta/PiggyBankPopupUI.h"
#include "meta/Tutorial.h"
#include "meta/VipController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"

namespace quibb {

namespace {

// The X values are where each side panel rests when it is out; a closed panel rests at 0, so the
// left one slides to positive x and the right one to negative x. The last two are seconds.
constexpr float kLeftShownX = 250.9f, kRightShownX = -338.0f, kSideSlide = 0.5f, kPatternStep = 0.55f;
// Conveyor x positions: a ball rolls in from the entry to the rolled place, moves 210 when the
// next ball arrives and 133 for each ball after that.
constexpr float kConveyorEntryX = -1178, kConveyorRolledX = -312, kShiftNewest = 210, kShiftOlder = 133;
constexpr float kPopupRise = 94.8f, kPopupTime = 1.2f, kCelebration = 1.6f;

// Ball colours by letter column: B, I, N, G, O.
constexpr std::array<Color, 5> kBallColors{Color::FromHex(0x3EA7FF), Color::FromHex(0xE84545), Color::FromHex(0xB9B3D9),
                                           Color::FromHex(0x3FCB6E), Color::FromHex(0xFFB020)};
constexpr Color kLetterOn = Color::FromHex(0xFFD54A), kLetterOff = Color::FromHex(0x5B4A9A);
constexpr Color kBoardText = Color::FromHex(0xFFFFFF), kBoardBg = Color::FromHex(0x2A1F5C);
constexpr Color kBoardMarkedText = Color::FromHex(0x2A1F5C), kBoardMarkedBg = Color::FromHex(0xFFD54A);
constexpr Color kCellText = Color::FromHex(0x2A1F5C), kCellMarkedText = Color::FromHex(0xFFFFFF);

GameShell* Shell() {
    return GameShell::current;
}

std::string Tr(const char* term) {
    return Localization::Shared().Translate(term);
}
std::string TrUpper(const char* term) {
    Localization& loc = Localization::Shared();
    return loc.ToUpper(loc.Translate(term));
}

// Formats seconds as HH:MM:SS. It rounds up, so 0.2 s left still reads 00:00:01 and zero appears
// only when the time has run out; negative input counts as zero. 3661 gives 01:01:01.
std::string Clock(float seconds) {
    const int s = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

// Fifteen numbers share a letter: 15 gives 0, 16 gives 1 and 75 gives 4. Any number outside 1 to
// 75 falls back to 0, so the result can index kBallColors without a check.
int Column(int32_t n) {
    return n >= 1 && n <= 75 ? (n - 1) / 15 : 0;
}

// Whether letter i of a card's row is lit at `age` seconds into its light show; false once it is over.
bool LetterLit(int i, float age) {
    // First phase: the letters come on one by one, 0.15 s apart, and stay on. Letter 2 lights at
    // 0.30 s.
    const float on = 0.15f * static_cast<float>(i);
    if (age < 0.75f) return age >= on;
    float t = age - 0.75f;
    // Second phase: ten blinks of 0.25 s. Even steps light letters 0, 2 and 4, odd steps light 1
    // and 3.
    if (t < 2.5f) {
        const int k = static_cast<int>(t / 0.25f);
        return (i % 2 == 0) == (k % 2 == 0);
    }
    t -= 2.5f;
    // Last phase: the whole row is lit for 0.15 s, then goes out from the left, letter 0 after
    // another 0.15 s and letter 4 after 0.75 s.
    if (t < 0.15f) return true;
    t -= 0.15f;
    return t < 0.15f * static_cast<float>(i + 1);
}

}  // namespace

BingoController::BingoController() = default;
BingoController::~BingoController() = default;

// With true it also puts the card and chest choices back on their first tiles, without animation.
// That comes after game.Init, so the choices land in a game that is already prepared.
void BingoController::Init(bool resetSettings) {
    for (Node* g : ui.bingoGames)
        if (g) g->SetActive(false);
    game.Init(resetSettings);
    if (resetSettings) {
        SelectCardTile(0, true);
        SelectChestTile(0, true);
    }
    RefreshTexts();
}

void BingoController::ShowSubmenu(int index) {
    (void)index;
    // Opening Bingo shows its start menu; the game's own sub-menu states follow from its flow.
    game.StopPlay();
    // Set by hand because Sync, which normally derives both flags, does not run while the canvas
    // is disabled.
    IS_PLAYING = false;
    submenuVisible = true;
}

// popups_ holds plain pointers to labels living under the popup layer, so the list is emptied
// together with the labels; otherwise SyncPopups would go on to use destroyed ones.
void BingoController::StopPlay() {
    game.StopPlay();
    popups_.clear();
    if (ui.popupLayer)
        for (const auto& c : ui.popupLayer->Children()) c->Destroy();
    IS_PLAYING = false;
    submenuVisible = true;
}

// Gives the choice to the game first, then selects tile k and unselects the other two, so one tile
// at most looks chosen. The texts come last because they read the game's new values.
void BingoController::SelectCardTile(int k, bool instant) {
    game.SelectCardTile(k);
    for (int i = 0; i < 3; ++i) {
        MenuBingoCardSelector* t = ui.menuBingoCardSelectors[static_cast<size_t>(i)];
        if (!t) continue;
        if (i == k) {
            t->Select(instant);
        } else {
            t->UnSelect(instant);
        }
    }
    RefreshTexts();
}

// The same pattern for the four chest options; option 0 is the one RefreshTexts labels as free.
void BingoController::SelectChestTile(int k, bool instant) {
    game.SelectChestOption(k);
    for (int i = 0; i < 4; ++i) {
        MenuCaseSelector* t = ui.caseSelectors[static_cast<size_t>(i)];
        if (!t) continue;
        if (i == k) {
            t->Select(instant);
        } else {
            t->UnSelect(instant);
        }
    }
    RefreshTexts();
}

void BingoController::Bind() {
    // Clears earlier listeners before adding the new one, so running Bind twice does not make a
    // tap act twice. Buttons the view did not create are skipped.
    auto on = [](Button* b, std::function<void()> f) {
        if (!b) return;
        b->OnClick().RemoveAllListeners();
        b->OnClick().AddListener(std::move(f));
    };
    on(ui.betMinusPlus[0], [this] {
        game.BetMinus();
        RefreshTexts();
    });
    on(ui.betMinusPlus[1], [this] {
        game.BetPlus();
        RefreshTexts();
    });
    for (int k = 0; k < 3; ++k)
        if (auto* t = ui.menuBingoCardSelectors[static_cast<size_t>(k)])
            t->OnClick = [this, k] { SelectCardTile(k, false); };
    for (int k = 0; k < 4; ++k)
        if (auto* t = ui.caseSelectors[static_cast<size_t>(k)]) t->OnClick = [this, k] { SelectChestTile(k, false); };
    on(ui.playButton, [this] {
        game.PressPlay();
        RefreshTexts();
    });
    // The shell is looked up at the moment of the tap, so the handler keeps no pointer to it.
    auto back = [] {
        if (GameShell* s = Shell()) s->ReturnOneStateBack();
    };
    on(ui.backButton, back);
    on(ui.backButton_Gameplay, back);
    // The game leaves its result first, then Init(false) hides the card groups while keeping the
    // chosen tiles, and only then does the shell enter the Bingo state again.
    on(ui.result_BackToMenu, [this] {
        game.PressResultBack();
        Init(false);
        if (GameShell* s = Shell()) s->SetGameState(GameState::BINGO, true, false);
    });
    on(ui.retryBtn, [this] { game.PressRetry(); });
    on(ui.gameOver_MoreBallsVideo, [this] { game.PressMoreBallsVideo(); });
    on(ui.gameOver_MoreBallsDiamonds, [this] { game.PressMoreBallsDiamonds(); });
    on(ui.gameOver_EndGame, [this] { game.PressEndGame(); });
    on(ui.gameOver_finishGameBtn, [this] { game.PressFinish(); });
    on(ui.wholeTicketsSliderBtn, [this] {
        // A tap during a slide is ignored: leftVisible flips only when the slide ends, so until
        // then it would give the wrong target.
        if (left_.running) return;
        left_ = Slide{ui.leftAnchorRT->AnchoredPosition().x, leftVisible ? 0.0f : kLeftShownX, 0, kSideSlide, true};
    });
    on(ui.winningRowsSliderBtn, [this] {
        if (right_.running) return;
        // Opening restarts the pattern show from the first pattern; closing stops it, so the last
        // pattern stays while the panel slides away.
        if (rightVisible) {
            patternCycle_ = false;
        } else {
            patternCycle_ = true;
            patternIndex_ = 0;
            patternTime_ = 0;
        }
        right_ = Slide{ui.rightAnchorRT->AnchoredPosition().x, rightVisible ? 0.0f : kRightShownX, 0, kSideSlide, true};
    });
    // k counts cards across all three groups, 0 to 6, not the place within a group; the game
    // receives this same index.
    for (int k = 0; k < 7; ++k)
        for (int c = 0; c < 25; ++c)
            on(ui.cards[static_cast<size_t>(k)].cells[static_cast<size_t>(c)].button,
               [this, k, c] { game.TapCell(k, c); });
}

// Rewrites everything on the start menu that depends on the bet, the card count or the chest
// option. Call it after any of these change.
void BingoController::RefreshTexts() {
    if (ui.totalCoinsGameTxt[1]) ui.totalCoinsGameTxt[1]->SetText(TextUtils::SeparateTousands(game.BetPerCard()));
    if (ui.totalCoinsGameTxt[0]) ui.totalCoinsGameTxt[0]->SetText(TextUtils::SeparateTousands(game.BingoTotalBet()));
    if (ui.pyramidBetGemsText[0]) ui.pyramidBetGemsText[0]->SetText(std::to_string(game.bingoMultiplyCaseCount()));
    if (ui.pyramidBetGemsText[1]) ui.pyramidBetGemsText[1]->SetText(std::to_string(game.BingoTotalGemCost()));
    // Starts at 1 because tile 0 shows a word instead of a price. The gem price grows with the
    // card multiplier: a base price of 5 at multiplier 4 would read 20.
    for (size_t k = 1; k < 4; ++k)
        if (ui.caseSelectors[k] && ui.caseSelectors[k]->priceText)
            ui.caseSelectors[k]->priceText->SetText(
                std::to_string(BingoTables::bingoBetsGemsBase[k] * static_cast<uint64_t>(game.BingoMultiplier())));
    if (ui.caseSelectors[0] && ui.caseSelectors[0]->priceText) ui.caseSelectors[0]->priceText->SetText(TrUpper("Free"));
    // The level text is written only while the bet is locked; otherwise its parent is hidden and
    // the old text does not show.
    const bool locked = game.BetLocked();
    if (ui.lockedLevelBetGOParent) ui.lockedLevelBetGOParent->SetActive(locked);
    if (locked && ui.lockedLevelBetText) {
        std::string text = TrUpper("LEVEL");
        text.push_back(' ');
        text.append(std::to_string(BingoTables::bingoBetsUnlockLevel[static_cast<size_t>(game.bingoBetSelected)]));
        ui.lockedLevelBetText->SetText(std::move(text));
    }
    // Each button goes dead at its end of the bet table, so the selection cannot be stepped past
    // the first or last bet from here.
    if (ui.betMinusPlus[0]) ui.betMinusPlus[0]->SetInteractable(game.bingoBetSelected > 0);
    if (ui.betMinusPlus[1]) ui.betMinusPlus[1]->SetInteractable(game.bingoBetSelected < BingoTables::kBets - 1);
}

// --- the frame ---

void BingoController::Update() {
    // With the canvas disabled the game clock stands still as well, so a run resumes where it was
    // when the screen comes back.
    if (!shell::CanvasEnabled(canvas)) return;
    const float dt = Engine::Get().GetTime().deltaTime;
    game.Update(dt);
    Sync(dt);
}

// Reads the game afresh each frame instead of waiting for change events, so whatever the game
// alters in its Update is visible in the same frame.
void BingoController::Sync(float dt) {
    using P = BingoGame::Phase;
    using S = BingoGame::Submenu;
    IS_PLAYING = game.playing();
    submenuVisible = game.PanelVisible();
    if (ui.submenuRT) {
        // PanelOut is used as a fraction of the screen height: 0 is in place, and 0.5 on a canvas
        // 1920 high puts the panel 960 lower. 1920 also stands in for the height when there is no
        // shell.
        const float h = Shell() ? Shell()->CanvasSize().y : 1920.0f;
        ui.submenuRT->SetAnchoredPosition({0, -h * game.PanelOut()});
    }
    const S sm = game.submenu();
    const P ph = game.phase();
    const bool start = sm == S::StartMenu, dialog = sm == S::GameOverDialog, result = sm == S::Result;
    if (ui.submenu_StartMenu) ui.submenu_StartMenu->SetActive(start);
    if (ui.submenu_GameOverDialog) ui.submenu_GameOverDialog->SetActive(dialog);
    if (ui.submenu_Result) ui.submenu_Result->SetActive(result);
    if (ui.submenu_BgGreen) ui.submenu_BgGreen->SetActive(start);
    if (ui.submenu_BgDark) {
        const bool dark = dialog || result;
        // The fade starts from the backdrop's present alpha, so turning round halfway causes no
        // jump. A full fade between 0 and 0.75 takes 0.35 s; a frame of 0.07 s moves it by 0.15.
        // Close to zero the node is switched off.
        const float a = ui.submenu_BgDark->Color().a;
        const float target = dark ? 0.75f : 0.0f;
        const float step = dt * 0.75f / 0.35f;
        ui.submenu_BgDark->SetAlpha(a < target ? std::min(target, a + step) : std::max(target, a - step));
        ui.submenu_BgDark->SetActive(ui.submenu_BgDark->Color().a > 0.001f);
    }
    if (ui.gameOver_Timer) ui.gameOver_Timer->SetText(Clock(game.DialogSecondsLeft()));
    if (ui.gameOver_MoreBallsDiamonds) ui.gameOver_MoreBallsDiamonds->SetInteractable(game.DiamondButtonInteractable());
    if (ui.gameOver_MoreBallsVideo) ui.gameOver_MoreBallsVideo->SetInteractable(game.VideoButtonInteractable());
    if (ui.gameOver_EndGame) ui.gameOver_EndGame->SetInteractable(game.VideoButtonInteractable());
    if (ui.gameOver_finishGameBtn) ui.gameOver_finishGameBtn->SetInteractable(game.FinishInteractable());
    if (ui.bottomTextTimerGameOver) {
        std::string caption = Tr("FinishGame");
        // The remaining time is added only in the finish phase and only when it is not negative;
        // in other cases the caption stands alone.
        if (ph == P::Finish && game.FinishSecondsLeft() >= 0) {
            caption.push_back(' ');
            caption.append(Clock(game.FinishSecondsLeft()));
        }
        ui.bottomTextTimerGameOver->SetText(caption);
    }
    if (ui.ballCounterText) ui.ballCounterText->SetText(std::to_string(game.BallsLeftText()));
    if (ui.backButton_Gameplay) ui.backButton_Gameplay->SetInteractable(ph != P::Dialog);
    // The result panel.
    const PyramidBingResultUI& r = game.result;
    if (ui.caseText) ui.caseText->SetText(r.caseText);
    if (ui.xpText) ui.xpText->SetText(r.xpText);
    if (ui.winText) {
        std::string w = r.winText;
        // Cuts the coin suffix off the end of the win text; text without it passes unchanged. The
        // length test must come first, as the subtraction would wrap round on a shorter string.
        const std::string tag = PyramidBingResultUI::kCoinSuffix;
        if (w.size() >= tag.size() && w.compare(w.size() - tag.size(), tag.size(), tag) == 0)
            w = w.substr(0, w.size() - tag.size());
        ui.winText->SetText(w);
    }
    // An empty term leaves the previous title in place.
    if (ui.resultTitle && !r.titleTerm.empty()) ui.resultTitle->SetText(TrUpper(r.titleTerm.c_str()));
    if (ui.starsImg) ui.starsImg->SetActive(r.starsShown);
    if (ui.caseBorderImg) ui.caseBorderImg->SetAlpha(r.caseBorderAlpha);
    if (ui.xpBorderImg) ui.xpBorderImg->SetAlpha(r.xpBorderAlpha);
    // The ribbon moves by 30 percent of its distance from the shown height, so it comes to rest at
    // 0 when ribbonY reaches kRibbonShownY.
    if (ui.winRibbonRT)
        ui.winRibbonRT->SetAnchoredPosition({0, (r.ribbonY - PyramidBingResultUI::kRibbonShownY) * 0.3f});
    if (ui.retryBtn) ui.retryBtn->SetInteractable(game.RetryInteractable());
    // The cards in play.
    const int groups = game.BingoMultiplier() == 4 ? 2 : (game.BingoMultiplier() == 2 ? 1 : 0);
    // Counts as in the game already while the start menu is sliding away, so the cards are there
    // behind the moving panel. They still need drawnNumbers to have entries.
    const bool inGame = ph != P::StartMenu || game.PanelOut() > 0;
    for (int g = 0; g < 3; ++g)
        if (ui.bingoGames[static_cast<size_t>(g)])
            ui.bingoGames[static_cast<size_t>(g)]->SetActive(inGame && g == groups && !game.drawnNumbers.empty());
    SyncCards(dt);
    SyncConveyor();
    SyncSidePanels(dt);
    SyncPopups(dt);
    for (int n = 1; n <= 75; ++n) {
        const bool m = game.BoardMarked(n);
        if (Label* l = ui.layoutNumbers[static_cast<size_t>(n - 1)]) l->SetColor(m ? kBoardMarkedText : kBoardText);
        if (Panel* b = ui.layoutBgImgs[static_cast<size_t>(n - 1)]) b->SetColor(m ? kBoardMarkedBg : kBoardBg);
    }
}

void BingoController::SyncCards(float dt) {
    for (auto& row : topRows_) row.age += dt;
    // 4.15 s is the full length of LetterLit's show: 0.75 + 2.5 + 0.15 + 0.75. Changing a phase
    // there means changing this limit too.
    topRows_.erase(std::remove_if(topRows_.begin(), topRows_.end(), [](const TopRowShow& s) { return s.age > 4.15f; }),
                   topRows_.end());
    // Cards outside the current game are left as they last looked; the hidden group node keeps
    // them off the screen.
    for (int k : game.CardsInPlay()) {
        const BingoCard& card = game.cards[static_cast<size_t>(k)];
        BingoUI::Card& view = ui.cards[static_cast<size_t>(k)];
        for (int c = 0; c < 25; ++c) {
            BingoUI::Cell& cell = view.cells[static_cast<size_t>(c)];
            const size_t i = static_cast<size_t>(c);
            if (cell.text) {
                cell.text->SetText(std::to_string(card.numbers[i]));
                cell.text->SetColor(card.marked[i] ? kCellMarkedText : kCellText);
            }
            // State 1 shows the yellow marker together with the chest picture, state 2 shows the
            // red marker, and any other state hides all three.
            if (cell.yellowMarker) cell.yellowMarker->SetActive(card.state[i] == 1);
            if (cell.chestImage) cell.chestImage->SetActive(card.state[i] == 1);
            if (cell.redMarker) cell.redMarker->SetActive(card.state[i] == 2);
            float& s = selectorScale_[static_cast<size_t>(k)][i];
            // Marking grows the selector over 0.3 s with an out-back ease; a fresh layout clears it at once.
            if (!card.marked[i]) {
                s = 0;
            } else if (s < 1) {
                s = std::min(1.0f, s + dt / 0.3f);
            }
            if (cell.redSelector) {
                cell.redSelector->SetActive(card.marked[i]);
                // The out-back ease goes a little past 1 before it settles, so the selector
                // briefly swells over its normal size.
                const float e = EaseValue(Ease::OutBack, s);
                cell.redSelector->SetLocalScale({e, e, 1});
            }
        }
        // The letter row: the newest light show on this card decides.
        const TopRowShow* show = nullptr;
        // CardCelebration appends to topRows_, so the last match is the newest show.
        for (const auto& t : topRows_)
            if (t.card == k) show = &t;
        for (int i = 0; i < 5; ++i)
            if (Label* l = view.letters[static_cast<size_t>(i)])
                l->SetColor(show && LetterLit(i, show->age) ? kLetterOn : kLetterOff);
        // Zero means no celebration is running; CardCelebration starts one by writing a tiny
        // positive age.
        float& age = celebrationAge_[static_cast<size_t>(k)];
        if (view.celebration) {
            if (age > 0) {
                age += dt;
                // t runs from 0 to 1 over 1.6 s. The pop-in fills the first quarter and the text
                // fades over the last one: at t = 0.9 its alpha is 0.4.
                const float t = age / kCelebration;
                const float pop = EaseValue(Ease::OutBack, std::min(1.0f, t * 4));
                view.celebration->SetActive(t < 1);
                view.celebration->SetLocalScale({pop, pop, 1});
                if (Node* rays = view.celebration->Find("Rays")) rays->SetLocalEulerAngles({0, 0, -age * 90});
                if (auto* label = dynamic_cast<Graphic*>(view.celebration->Find("Text")))
                    label->SetAlpha(t < 0.75f ? 1.0f : std::max(0.0f, (1 - t) * 4));
                // The celebration's completion hides it.
                if (t >= 1) age = 0;
            } else {
                view.celebration->SetActive(false);
            }
        }
    }
}

// Places are worked out from each ball's birth time and slot rather than added up per frame, so
// they do not depend on the frame rate and follow the game's clock when it stops.
void BingoController::SyncConveyor() {
    const auto& balls = game.Balls();
    const size_t shown = std::min(balls.size(), ui.balls.size());
    const float now = game.now();
    const float newestBorn = balls.empty() ? 0 : balls.back().born;
    for (size_t v = 0; v < ui.balls.size(); ++v) {
        BingoUI::BallView& view = ui.balls[v];
        if (!view.ball) continue;
        if (v >= shown) {
            view.ball->SetActive(false);
            continue;
        }
        // View 0 always takes the newest ball. When there are more balls than views, the oldest
        // ones are not drawn.
        const BingoGame::Ball& b = balls[balls.size() - 1 - v];
        view.ball->SetActive(true);
        view.ball->SetColor(kBallColors[static_cast<size_t>(Column(b.number))]);
        if (view.number) view.number->SetText(std::to_string(b.number));
        float x, scale = 1, angle = 0;
        // The newest ball rolls in, turning twice on the way; the ease carries it slightly beyond
        // its resting place and back.
        if (b.slot == 0) {
            const float p = std::min(1.0f, (now - b.born) / BingoGame::kRollTime);
            const float e = EaseValue(Ease::OutBack, p);
            x = kConveyorEntryX + (kConveyorRolledX - kConveyorEntryX) * e;
            angle = -720 * e;
        } else {
            // Resting x of a slot: slot 0 is -312, slot 1 is -102, slot 2 is 31 and slot 3 is 164.
            auto target = [](int slot) {
                return slot <= 0 ? kConveyorRolledX
                                 : kConveyorRolledX + kShiftNewest + kShiftOlder * static_cast<float>(slot - 1);
            };
            // Older balls are timed by the newest one's birth, so they make room together as it
            // arrives. A ball in slot 2 moves from -102 to 31 during that second.
            const float p = std::min(1.0f, (now - newestBorn) / 1.0f);
            const float e = EaseValue(Ease::OutQuart, p);
            x = target(b.slot - 1) + (target(b.slot) - target(b.slot - 1)) * e;
            // The ball that has just left slot 0 shrinks from full size to 0.85; balls further
            // along stay at 0.85.
            scale = b.slot == 1 ? 1 - 0.15f * e : 0.85f;
            // Equal to the end angle of the roll, so a ball does not jump round when it leaves
            // slot 0.
            angle = -720;
        }
        view.ball->SetAnchoredPosition({x, 0});
        view.ball->SetLocalScale({scale, scale, 1});
        if (view.rotating) view.rotating->SetLocalEulerAngles({0, 0, angle});
    }
}

void BingoController::SyncSidePanels(float dt) {
    // Moves one panel along x and keeps its y. The visible flag flips only on arrival, and the
    // slider buttons rely on that to tell which way to go next.
    auto step = [dt](Slide& s, Node* rt, bool& visible) {
        if (!s.running || !rt) return;
        s.t = std::min(1.0f, s.t + dt / s.length);
        rt->SetAnchoredPosition({s.from + (s.to - s.from) * s.t, rt->AnchoredPosition().y});
        if (s.t >= 1) {
            s.running = false;
            visible = !visible;
        }
    };
    step(left_, ui.leftAnchorRT, leftVisible);
    step(right_, ui.rightAnchorRT, rightVisible);
    if (patternCycle_) {
        patternTime_ += dt;
        // A loop, so a long frame may pass several patterns and the remainder is kept: 1.2 s
        // advances two patterns and leaves 0.1 s.
        while (patternTime_ >= kPatternStep) {
            patternTime_ -= kPatternStep;
            patternIndex_ = (patternIndex_ + 1) % BingoTables::kPatterns;
        }
    }
    const auto& cells = BingoCard::Patterns()[static_cast<size_t>(patternIndex_)];
    for (int c = 0; c < 25; ++c)
        if (Panel* p = ui.winRowsCells[static_cast<size_t>(c)])
            p->SetColor(std::find(cells.begin(), cells.end(), c) != cells.end() ? kLetterOn : kLetterOff);
    // A ball run closes a side panel that is out.
    if (game.phase() == BingoGame::Phase::Balls && game.ballsCount() == 0) {
        // Clicking the button runs the same handler as a tap. The running test stops a second
        // click while the slide it started is still under way.
        if (leftVisible && !left_.running && ui.wholeTicketsSliderBtn) ui.wholeTicketsSliderBtn->Click();
        if (rightVisible && !right_.running && ui.winningRowsSliderBtn) ui.winningRowsSliderBtn->Click();
    }
}

void BingoController::SyncPopups(float dt) {
    for (Popup& p : popups_) {
        p.age += dt;
        const float grow = EaseValue(Ease::OutBack, std::min(1.0f, p.age / 0.15f)) * 1.3f;
        p.label->SetLocalScale({grow, grow, 1});
        const float rise = std::min(1.0f, p.age / kPopupTime);
        Vec2 pos = p.label->AnchoredPosition();
        p.label->SetAnchoredPosition({pos.x, p.startY + kPopupRise * rise});
        float alpha = std::min(1.0f, p.age / 0.15f);
        // The fade covers ages 1.45 to 1.70; at 1.575 the alpha is one half.
        if (p.age > kPopupTime + 0.25f) alpha = std::max(0.0f, 1 - (p.age - kPopupTime - 0.25f) / 0.25f);
        p.label->SetAlpha(alpha);
    }
    // Removal has its own pass because erase invalidates iterators; the loop goes on from the one
    // erase returns.
    for (auto it = popups_.begin(); it != popups_.end();) {
        if (it->age > kPopupTime + 0.5f) {
            it->label->Destroy();
            it = popups_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- BingoHost ---

void BingoController::AddXP(int32_t xp) {
    if (GameShell* s = Shell()) s->AddXPNew(xp);
}

void BingoController::RefreshCounters() {
    if (GameShell* s = Shell()) s->RefreshCoinsDiamondsValueUI();
}

void BingoController::Notice(const char* term, bool upperCase) {
    IngameNotifications::ShowNotification(upperCase ? TrUpper(term) : Tr(term), 1.25f);
}

void BingoController::TutorialStageBingo(int stage) {
    if (tutorial) tutorial->SetStage_Bingo(stage);
}

void BingoController::AddVipPoints(uint64_t points) {
    // Without a VIP controller only the shared WAIT_TO_SHOW flag is raised, the one ClearVipWait
    // lowers.
    if (vip) {
        vip->AddVipPoints(points);
    } else {
        VipController::WAIT_TO_SHOW = true;
    }
}

void BingoController::HideVipBar(float time) {
    if (vip) vip->Hide(time);
}

void BingoController::ShowVipBar() {
    if (vip) vip->Show();
}

void BingoController::ClearVipWait() {
    VipController::WAIT_TO_SHOW = false;
}

void BingoController::PlayBingoMusic() {
    if (GameShell* s = Shell()) s->Sounds().PlayMainMusic("BINGO");
}

void BingoController::PlaySound(Sound sound) {
    GameShell* s = Shell();
    if (!s) return;
    GameSounds& gs = s->Sounds();
    // There is no default case, so a Sound value added later stays silent until it gets a case
    // here.
    switch (sound) {
        case Sound::CountdownLoop:
            gs.PlayBingoCountdownLoop();
            break;
        case Sound::CountdownLoopEnd:
            gs.PlayBingoCountdownLoopEnd();
            break;
        case Sound::Pop:
            gs.PlayBingoPop();
            break;
        case Sound::Hit:
            gs.PlayBingoHit();
            break;
        case Sound::HitWin:
            gs.PlayBingoHitWin();
            break;
    }
}

void BingoController::PlayBallCall(int index) {
    if (GameShell* s = Shell()) s->Sounds().PlayBingoNumberLetter(index);
}

// False means no ad was started; without the manager, onReward is dropped and never runs.
bool BingoController::ShowRewardedAd(const char* placement, std::function<void()> onReward) {
    ZorvManager* hub = ZorvManager::Instance();
    if (!hub) return false;
    return hub->Ads().ShowRewardedAd(placement, std::move(onReward));
}

// True while any of these four windows is open over the game. A window that was not wired counts
// as closed.
bool BingoController::ConveyorHeld() {
    return (cancelUI && cancelUI->IsVisible()) || (settingsUI && settingsUI->IsVisible()) ||
           (piggyBankPopup && piggyBankPopup->IsVisible()) || (dailyMissionsUI && dailyMissionsUI->IsVisible());
}

void BingoController::SetSettingsButtons(bool interactable) {
    if (GameShell* s = Shell()) s->SetSettingsBtns(interactable);
}

void BingoController::AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) {
    if (!piggyBank) return;
    piggyBank->AddLostCoins(coins);
    piggyBank->AddLostDiamonds(diamonds);
}

void BingoController::PiggyBankCoinAnim() {
    if (piggyBank) piggyBank->ShowCoinAnim();
}

void BingoController::ReportBingoSpecialist() {
    SocialCenter::BingoSpecialist();
}

void BingoController::SetBlockUI(bool blocked) {
    GameShell::SetBlockUI(blocked);
}

// Starts both the celebration and the letter show of a card; an index outside 0 to 6 is ignored. A
// repeated call restarts the celebration and its newer letter show takes over.
void BingoController::CardCelebration(int card) {
    if (card < 0 || card >= 7) return;
    // Not zero, because SyncCards treats zero as idle and would never start the age running.
    celebrationAge_[static_cast<size_t>(card)] = 0.0001f;
    topRows_.push_back({card, 0});
}

// Puts a floating reward text over the given cell and hands it to SyncPopups to animate and
// destroy. The cell must be 0 to 24, as it indexes the card's cells directly.
void BingoController::ChestPopup(int card, int cell, const CaseReward& reward, const std::string& text) {
    if (!ui.popupLayer || card < 0 || card >= 7) return;
    Node* at = ui.cards[static_cast<size_t>(card)].cells[static_cast<size_t>(cell)].button;
    static constexpr std::array<Color, 3> colors{Color::FromHex(0xFFE908), Color::FromHex(0xBA05FC),
                                                 Color::FromHex(0x32C3FB)};
    Label& label = UiKit::MakeLabel(*ui.popupLayer, "PopupTextPrice", text, UiKit::Heading);
    label.SetRichText(true);
    label.SetSpriteAsset("IconPackMasterBar");
    label.SetSizeDelta({420, 90});
    label.SetOutlineWidth(4);
    label.SetOutlineColor(Color::FromHex(0x1B1140));
    // The first reward value picks the colour; values outside 0 to 2 take the nearest end, so 5
    // uses the third colour.
    label.SetColor(colors[static_cast<size_t>(std::clamp(reward[0], 0, 2))]);
    // Starts at zero size so that the label is not seen at full size before SyncPopups begins to
    // grow it.
    label.SetLocalScale({0, 0, 1});
    if (at) label.SetWorldPosition(at->WorldPosition());
    // The starting height is read after the label has been moved over the cell; read earlier, the
    // rise would begin from the wrong place.
    popups_.push_back({&label, 0, label.AnchoredPosition().y});
}

}  // namespace quibb
