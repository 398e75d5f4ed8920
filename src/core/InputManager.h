#pragma once
// Turns touch 0 and the registered keys into calls: a press, a hold on every frame while the finger stays down (the
// press frame included) and a release, each with the pointer position, to one listener per kind. A press that lands
// on an interface element is swallowed, so buttons and scratch areas never react to the same tap. It also owns the
// invisible hit plane that scratch rays are cast against, and hides the hand hints.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeRef.h"

namespace quibb {

class SpriteRenderer;
class UISystem;

class InputManager : public Behaviour {
public:
    using ClickDelegate = std::function<void(Vec3)>;
    using MoveDelegate = std::function<void(float)>;

    // The global input lock: presses, holds and registered keys are ignored while it is set; a release of a touch
    // pressed before is still delivered. A plain flag: the last writer wins.
    static inline GameStatic<bool> BLOCK_INPUT{false, "InputManager::BLOCK_INPUT"};
    static inline GameStatic<Vec3> currentMousePosition{Vec3{}, "InputManager::currentMousePosition"};
    static inline GameStatic<Vec2> lastClickedPosition{Vec2{-1, -1}, "InputManager::lastClickedPosition"};
    static inline GameStatic<std::map<Key, std::function<void()>>> registeredKeysWithAction{
        "InputManager::registeredKeysWithAction"};
    static inline GameStatic<UISystem*> EventSystem{nullptr, "InputManager::EventSystem"};

    // Scene references: the invisible collider plane that scratch rays hit, and the two hand hints. The scratching
    // hand (handParent) holds three sprite animations as children of these names: the hand coming in, scratching and
    // going; the ticket round plays them one after another.
    Node* hitPlane = nullptr;
    Node* handParent = nullptr;
    Node* handParentUnlocked = nullptr;
    static constexpr std::string_view kHandIncoming = "HandIncoming";
    static constexpr std::string_view kHandScratching = "HandScratching";
    static constexpr std::string_view kHandHiding = "HandHiding";

    MoveDelegate onMoveRight;
    ClickDelegate onLeftMouseDown, onLeftMouse, onLeftMouseUp;
    // While it answers true, the registered keys act even while BLOCK_INPUT is set (touches stay blocked): the
    // screen then shown takes the back key as it takes a tap. The game controller sets it (the big-win screen).
    std::function<bool()> keysPassTheBlock;
    Vec3 previousMousePosition{};
    bool bMouseLeftDown = false;
    bool wasInit = false;

    // Empties the key table, takes the UI event system, hides both hand hints. The game registers its keys after.
    void Init();
    // The per-frame poll; the game controller calls it from its own per-frame step.
    void UpdateInputs();
    // Registering a key that is already registered is an error (std::logic_error).
    void RegisterKey(Key key, std::function<void()> action);
    void RegisterKeys(const std::vector<Key>& keys, const std::vector<std::function<void()>>& actions);
    // Whether a press at touch 0 lands on an interface element that swallows it (objects on the UI layers 5 and 9;
    // names containing "IGNORE" let presses through while at most two interface hits remain).
    static bool IsPointerOverInterface();
    // Fits the hit plane over the ticket's scratch foreground (the plane is 10 x 10 units in its local XY plane),
    // and keeps it there: every poll fits it again before it routes anything, so while a zoom or the list moves the
    // card, the plane covers the card as the player sees it. nullptr leaves the plane where it is.
    void PrepareInputForTicket(const SpriteRenderer* foreground);
    void HideHandParent();

    static bool KeyLeftMouse_Down();
    static bool KeyLeftMouse_Up();
    static bool KeyLeftMouse();
    static bool KeyLeft();
    static bool KeyRight();
    static bool KeyLeft_Down();
    static bool KeyRight_Down();

private:
    void FitHitPlane();
    // The foreground the hit plane covers.
    NodeRef<const SpriteRenderer> hitPlaneTarget_;
};

}  // namespace quibb
