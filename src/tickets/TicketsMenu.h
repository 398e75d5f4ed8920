#pragma once
// The ticket list: every ticket card of the game in list order, which one is selected, which are locked by level
// and which wait for a tap, the three free-ticket slots, the list's buttons, and showing and hiding the list's
// screens as the game-state machine enters and leaves it. It also routes pointer input in the ticket states: in the
// list a tap selects, unlocks or opens a ticket; in the zoom view a tap buys; while scratching a held finger paints
// the mask and, once enough is cleared, the check-win button shows.
//
// The zoom carousel, autobuy's switch and the random pick come with the carousel; until then the zoom view shows the
// selected ticket alone and the carousel operations do nothing.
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

    // Scene references.
    ScratchTextureMask* stm = nullptr;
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

    // The carousel and the zoom view's screens come with the carousel.
    void HideZoomUI() {}
    void ShowZoomUI(bool /*showChoose*/) {}
    void DestroyTicketsRotator() {}
    void CreateTicketsRotator(float /*scale*/, std::function<void()> /*onComplete*/, bool /*assignPos*/) {}
    // A turn tells the first run's tutorial its stage 8 (it acts only while the first run is guided).
    void RotateTickets(float time, bool left, std::function<void()> onComplete = {});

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
    float flagTarget_ = 0;
    // Whether the cards were given their pictures for a list made ready ahead.
    bool artGivenAhead_ = false;
};

// Builds the ticket view: the cards of the catalogue in world space under the zoom's transforms, the list's scroll
// view, price labels and unlock buttons on a canvas of their own, the scratch hit plane and the mask's brush.
void BuildTicketsView(Node& root, Node& canvas, TicketsMenu& menu, TicketsZoomer& zoomer, InputManager& input,
                      ScratchTextureMask& stm);

}  // namespace quibb
