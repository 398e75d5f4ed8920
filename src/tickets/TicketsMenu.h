#pragma once
// The ticket list: every ticket card of the game in list order, which one is selected, which are locked by level
// and which wait for a tap, the three free-ticket slots, the list's buttons, and showing and hiding the list's
// screens as the game-state machine enters and leaves it. It also routes pointer input in the ticket states: in the
// list a tap selects, unlocks or opens a ticket; in the zoom view a tap buys; while scratching a held finger paints
// the mask and, once enough is cleared, the check-win button shows.
//
// In the zoom view the selected ticket stands in a carousel of look-alike copies taken from a pool: a swipe turns the
// carousel one slot, the random pick turns it six slots and then buys. The copies are only pictures: the ticket bought
// and scratched is always the selected one. The list's autobuy switch skips the zoom step.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameState.h"
#include "core/GameStatic.h"
#include "platform/engine/Frustum.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"

namespace quibb {

class Button;
class Graphic;
class Label;
class ScrollView;
class ScratchTextureMask;
class Ticket;
class TicketsZoomer;
class InputManager;
struct Ray;

// The list's widgets (scene content).
struct TicketsMenuUI {
    Label* buyTicketWidePriceTxt = nullptr;
    Label* buyTicketNarrowPriceTxt = nullptr;
    Node* menuScrollFollower = nullptr;
    Node* ticketsListGO = nullptr;
    std::vector<Node*> canvas_ScrollMenu;
    Node* canvasGroup_ScrollMenu = nullptr;
    std::vector<Node*> canvas_ZoomMenu;
    Node* chooseYourTicketText = nullptr;
    Node* randomTicketBtnRT = nullptr;
    Button* randomTicketBtn = nullptr;
    // The autobuy switch of the list's bottom panel: its value label, knob, on and off pictures and border.
    Button* autobuyToggle = nullptr;
    Label* autobuyValueTxt = nullptr;
    Node* autobuyOnOffImageRT = nullptr;
    Graphic* autobuyOnImage = nullptr;
    Graphic* autobuyOffImage = nullptr;
    Graphic* autobuyBorder = nullptr;
    // Per free-ticket button: its normal and its autobuy caption.
    std::array<Node*, 3> freeTicketsNormalCaptions{};
    std::array<Node*, 3> freeTicketsAutobuyCaptions{};
    ScrollView* scrollRect = nullptr;
    // Per list place: the price label and the tap-to-unlock button under the ticket.
    std::vector<Label*> menuTicketPrices;
    std::vector<Button*> menuTicketTapUnlockBtns;
    // Left, centre, right.
    std::array<Button*, 3> freeTicketsBtns{};
    Node* freeTicketsFlag = nullptr;
    Button* freeTicketsFlag_Btn = nullptr;
    // The Versus button's lock.
    Node* mpBtn_lockedBg = nullptr;
    Node* mpBtn_TapToUnlockBigBG = nullptr;
    Node* mpBtn_lockedContent = nullptr;
    Node* mpBtn_tapToUnlockContent = nullptr;
    Node* mpBtn_darkLockStarRT = nullptr;
};

class TicketsMenu : public Behaviour {
public:
    enum class LockState { Open, Locked, TapToUnlock };

    // Ids above this are free tickets.
    static constexpr int32_t kFreeTicketIdsAbove = 90;
    static constexpr float kListCardScale = 0.142f;
    // Layer masks of the scratch hit plane over a card and of the list's cards.
    static constexpr uint32_t kHitPlaneMask = 256;
    static constexpr uint32_t kCardsMask = 512;

    // The free tickets of the left, centre and right slots; replaced by the remote order.
    static inline GameStatic<std::vector<int32_t>> freeTicketsOrder{std::vector<int32_t>{99, 103, 100},
                                                                    "TicketsMenu::freeTicketsOrder"};
    // Set while the carousel turns; hold reports are dropped meanwhile.
    static inline GameStatic<bool> movementLock{false, "TicketsMenu::movementLock"};

    // The carousel's turn: a card moves one slot in 0.13 s times the multiplier; the list follows after 0.15 s times
    // it.
    static constexpr float kTurnMoveTime = 0.13f;
    static constexpr float kTurnListTime = 0.15f;
    static constexpr float kSideScale = 0.8f;
    static constexpr int kRandomPickTurns = 6;
    // A second take-down within this time finds the copies already on their way back and returns none twice.
    static constexpr float kDestroyTime = 0.2f;

    // Scene references.
    ScratchTextureMask* stm = nullptr;
    // The carousel: its slots' parent (moved onto the selected card) and the slots in a row, all in the list's space;
    // the pool of look-alike copies.
    Node* ticketRotatorParent = nullptr;
    std::vector<Node*> ticketRotatorPositions;
    std::vector<Ticket*> lightWeightTickets;
    // The cards in the carousel, in slot order; the selected card is one of them.
    std::vector<Ticket*> ticketsInRotation;
    Vec3 oriPos{};
    int32_t rotatorMiddleIdx = 0;
    Vec3 rotatorMiddleOriScale{kListCardScale, kListCardScale, kListCardScale};
    std::vector<Ticket*> tickets;
    std::vector<int32_t> ticketsToChooseRandom;
    Vec3 leftSlotPos{}, centerSlotPos{}, rightSlotPos{};
    TicketsMenuUI ui;
    // The tutorial's second ticket.
    Ticket* secondTicket = nullptr;
    // Whether a Versus tier is still locked by level (the Versus match answers; unset, every tier is locked).
    std::function<bool(int)> versusTierLocked;

    int32_t highlightedTicket = 0;
    std::array<Plane, 6> planes{};

    // Pointer routing state.
    GameState startClickState = GameState::NULL_;
    float prevWorldX = 0, prevWorldY = 0;
    float currentDeltaY = 0, previousDeltaY = 0;
    float currentDeltaXzoom = 0, previousDeltaXzoom = 0;
    float deltaSum = 0;
    // A hold of the current touch was dropped (the carousel was turning): such a touch is never a tap.
    bool holdDropped = false;
    std::array<RaycastHit, 1> hits{};

    void Start() override;
    void Update() override;

    // Each time the list is opened from the main menu.
    void Init(std::function<void()> onInitCompleted);
    void RescanLocks();
    void ReloadFreeTickets(bool skipRandom);
    Ticket* GetTicketByID(int32_t id) const;
    // The index of the first card with the id; the number of cards when none has it.
    int32_t GetTicketIndexByID(int32_t id) const;
    void SetHighlightedTicketAuto(const Ticket* ticket);
    std::vector<Ticket*> GetPaidUnlockedTickets() const;
    std::vector<Ticket*> GetFreeTickets() const;
    Ticket* SelectedTicket() const;
    static LockState LockStateOf(int32_t unlockedAtLevel, int32_t level, bool tapUnlocked);
    LockState LockStateOf(const Ticket& ticket) const;

    void VersusBtn_SetLocked(bool locked, bool tapToUnlock);
    void AnimateTapToUnlock();

    void ShowScrollUI();
    // Has the renderer make the list's drawings (its cards and its canvas) ready before it shows, as it is the
    // screen the main menu leads to.
    void PrepareList();
    void HideScrollUI(bool forceSelectedToHide, float time);
    void Reparent();
    void HideWinGrids();
    void Hide(std::function<void()> onComplete = {});
    bool IsTicketVisible(const Ticket& ticket) const;
    void SetTicketsListCanvasEnabled(bool enabled);
    void RefreshRenderedTickets() {}
    void SetTicketsInViewVisibility(bool /*visible*/) {}
    void SetTicketsOutOfScreen(bool /*outOfScreen*/) {}
    void ScrollValueChanged(Vec2 position);

    // The zoom view's caption and random-pick button; the pick is offered when showChoose and the coins cover the
    // selected ticket.
    void HideZoomUI();
    void ShowZoomUI(bool showChoose);
    // Builds the carousel around the given card (the selected one when none is given) at the list-card scale;
    // assignPos keeps the card's list place to return it there. With autobuy on, only a return from a scratched
    // ticket brings copies.
    void CreateTicketsRotator(float oriScale, Ticket* ori, bool assignPos);
    // The copies shrink and go back to the pool; the selected card returns to its place.
    void DestroyTicketsRotator();
    // A copy from the pool, made free from the carousel when the pool is empty; none when neither holds one.
    Ticket* GetLightweightFromPool();
    // Parks the copy in the pool; tells whether it was in the carousel.
    bool PutLightweightToPool(Ticket& ticket);
    // Turns the carousel one slot (left: each card to the next lower slot); durations scale with m.
    void RotateTickets(float m, bool left, std::function<void()> onComplete = {});
    void TicketRotatorLeft(float m, std::function<void()> onComplete = {}) {
        RotateTickets(m, true, std::move(onComplete));
    }
    void TicketRotatorRight(float m, std::function<void()> onComplete = {}) {
        RotateTickets(m, false, std::move(onComplete));
    }
    // Six turns in one random direction, then the buy (or the free ticket) of the selected ticket.
    void RandomTicketRotator();
    // The direction of the random pick from a roll in 0..98.
    static bool RandomPickTurnsLeft(int roll) { return roll < 50; }
    // The autobuy switch set to the value, and the free-ticket buttons' faces that go with it.
    void SetAutobuy(bool on);
    void ReloadFreeBtns();
    // The list order after one turn: left, the first card goes to the end; right, the last to the front.
    template <class T>
    static void RotateOrder(std::vector<T>& order, bool left) {
        if (order.size() < 2) return;
        if (left)
            std::rotate(order.begin(), order.begin() + 1, order.end());
        else
            std::rotate(order.rbegin(), order.rbegin() + 1, order.rend());
    }

    void OnLeftMouseDown(const Ray& ray, Vec3 point, GameState state);
    void OnLeftMouse(const Ray& ray, Vec3 point, GameState state);
    void OnLeftMouseUp(const Ray& ray, GameState state);

    // The classifiers of a touch, rounded as the routing rounds them: the list's smoothed vertical step and the zoom
    // view's running horizontal total.
    static float RoundHalfEven3(double value);
    static bool IsListTap(float deltaSum) { return deltaSum > -0.2f && deltaSum < 0.2f; }
    // -1 turns the carousel right, +1 left, 0 is a tap.
    static int ZoomSwipe(float deltaSum) { return deltaSum > 0.11f ? 1 : deltaSum < -0.11f ? -1 : 0; }

private:
    void UnlockByButton(int32_t index);
    // Adds the card to the tap set, saves, plays the sound and the card's unlock animation.
    void UnlockTicket(Ticket& ticket, std::function<void()> afterUnlock);
    void TutorialStepAfterUnlock();
    void BindButtons();
    void OnListRelease(const Ray& ray);
    void OnZoomRelease(const Ray& ray);
    void OnScratchHold(const Ray& ray);
    // The check-win panel once enough of the selected ticket's cover is off.
    void CheckScratchedEnough();
    // The release of a scratch state's touch: the stroke is painted on to where the pointer lifted, however far the
    // pointer went since the last painted frame.
    void OnScratchRelease(const Ray& ray);
    // Ends a stroke of the scratch states: the loop goes quiet and the next touch starts a new stroke.
    void EndScratchStroke();
    static Vec3 WorldPointOf(Vec3 screen);
    // Where slot i is in the list's space.
    Vec3 SlotPosition(size_t i) const;
    void BindZoomButtons();
    void TweenAutobuyLook(bool on);
    void RandomPickStep(int done, bool left);
    // Turns whose completion is still to come; the last one lifts movementLock.
    int turnsRunning_ = 0;
    std::array<Color, 3> freeFaceColours_{};
    std::array<bool, 3> freeFaceKept_{};
    float flagTarget_ = 0;
    // When the carousel was last taken down (engine time), to tell a second take-down within kDestroyTime.
    double destroyedAt_ = -1;
    // Copies on their way back to the pool after a take-down.
    std::vector<Ticket*> leaving_;
    // Whether the cards were given their pictures for a list made ready ahead.
    bool artGivenAhead_ = false;
};

// Builds the ticket view: the cards of the catalogue in world space under the zoom's transforms, the list's scroll
// view, price labels and unlock buttons on a canvas of their own, the scratch hit plane and the mask's brush.
void BuildTicketsView(Node& root, Node& canvas, TicketsMenu& menu, TicketsZoomer& zoomer, InputManager& input,
                      ScratchTextureMask& stm);

}  // namespace quibb
