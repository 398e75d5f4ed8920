#pragma once
// What a screen may ask of the running game: the state switch, the bottom button panel, the two locks, the sounds,
// the input, the back key, the tutorial, the coin and diamond counters and the shell's own buttons. The game controller
// is the one shell; screens reach it through `current` and never through the controller itself, so they sit below the
// game in the layers.
#include <functional>

#include "core/GameState.h"
#include "core/GameStatic.h"
#include "core/GameUIReferences.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace quibb {

class BackKey;
class Camera;
class GameSounds;
class InputManager;
class TutorialGuide;

class GameShell : public Behaviour {
public:
    static inline GameStatic<GameShell*> current{nullptr, "GameShell::current"};
    // The main camera, for rays from screen points; set by the game's start-up.
    static inline GameStatic<Camera*> cam{nullptr, "GameController::cam"};
    // The ticket list's autobuy mode.
    static inline GameStatic<bool> AUTOBUY{false, "GameController::AUTOBUY"};
    // Set while the level-up animation runs: buying, the back key and the settings button hold back.
    static inline GameStatic<bool> LEVEL_UP{false, "GameController::LEVEL_UP"};

    // The full-screen layer that swallows every UI tap (and makes the back key be ignored) while it is on.
    static bool BlockUI();
    static void SetBlockUI(bool blocked);

    // The shell's scene objects: the bottom panel and its buttons, the top bar, the overlays' canvases.
    GameUIReferences ui;

    virtual GameState CurrentState() const = 0;
    virtual void SetGameState(GameState newGameState, bool showBottomPanel, bool forceState) = 0;
    virtual BottomButtonsState PanelState() const = 0;
    virtual void ShowBottomPanel(BottomButtonsState state, std::function<void()> onComplete = {},
                                 float time = 0.15f) = 0;
    virtual void HideBottomPanel(std::function<void()> onComplete = {}, float time = 0.15f) = 0;
    virtual GameSounds& Sounds() = 0;
    virtual InputManager& Input() = 0;
    virtual TutorialGuide& Guide() = 0;
    virtual BackKey& Back() = 0;
    // Stops the hand hint's timer (a zoom or a tap on a ticket ends the hint).
    virtual void StopHandHint() = 0;
    // The main canvas as laid out, in reference units.
    virtual Vec2 CanvasSize() const = 0;
    // Counts the top bar's coin and diamond texts to the stored values.
    virtual void RefreshCoinsDiamondsValueUI() = 0;
    // Adds experience (it may start the level-up) and sets the settings button's interactable flag.
    virtual void AddXPNew(int xpToAdd) = 0;
    virtual void SetSettingsBtns(bool active) = 0;
    // The back key's routine, for the screens' own back buttons.
    virtual void ReturnOneStateBack() = 0;
};

}  // namespace quibb
