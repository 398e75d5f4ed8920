#pragma once
// The tutorial overlay: the guided first run (14 stages, advanced by the game core, the ticket list and the VIP
// screens through SetStage) and the hooks of the feature tutorials. The overlay dims the screen, points an arrow at
// the next control, shows the chosen assistant beside a speech box and raises single controls above the dim. While
// the first run is guided, TUTORIAL_IN_PROGRESS makes saving, the back key, interstitials, the first sign-in,
// autobuy and the VIP cards hold back.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/TutorialGuide.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Button;
class Image;
class Label;
class Panel;
class TicketsMenu;
class VipController;
class VipCardsPopup;

// The speech box: a panel with a message and an optional button, placed by a template rectangle.
class GenericTutorialDialog : public Behaviour {
public:
    Node* rt = nullptr;
    Button* btn = nullptr;
    Label* btnText = nullptr;
    Label* text = nullptr;
    // The box's height grows by this much while its button shows.
    static constexpr float kButtonHeight = 249.28f;
    // The room the message leaves at the box's bottom, with and without the button, and at its top.
    static constexpr float kTextBottomWithButton = 170, kTextBottom = 30, kTextTop = 30;

    void Show(const Node& positionSize, std::string message, std::function<void()> onShowCompleted = {});
    // An empty btnText keeps the button's label as it is.
    void Show(const Node& positionSize, std::string message, bool button, std::string btnText,
              std::function<void()> buttonAction, std::function<void()> onShowCompleted = {});
    void Hide(std::function<void()> onComplete = {});
    void SetButtonState(bool isActive);
};

class Tutorial : public TutorialGuide {
public:
    // Where the arrow stands relative to its target.
    enum class ArrowPos : int32_t { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3, BOTTOM_LEFT = 4 };
    // Where the arrow goes for a target at p (overlay units) with the given half size: its place, its turn and its
    // endless bob (relative, 0.35 s each way); placed is false for a position outside the table (it only scales).
    struct ArrowPose {
        Vec2 anchored{};
        float rotationZ = 0;
        Vec2 bob{};
        bool placed = false;
    };
    static ArrowPose ArrowPlacement(Vec2 p, Vec2 halfSize, ArrowPos pos, Vec2 offset);
    // Whether stage `to` follows stage `from` in the first run (from 7 both 8 and 9 follow).
    static bool IsSuccessor(int32_t from, int32_t to);

    ~Tutorial() override;
    void Start() override;

    // The first run's stage machine: runs the entry of a stage that follows the current one, stores every stage
    // it is told while the tutorial runs.
    void SetStage(TutorialStage stage) override;
    TutorialStage Stage() const override { return static_cast<TutorialStage>(stageID); }
    int32_t stageID = -1;
    void ShowDialog(Node* target, std::string_view term, std::function<void()> onShown = {}) override;
    void HideDialog(std::function<void()> onHidden = {}) override;

    void HideSelectAssistant(std::function<void()> onComplete);
    // A tap on a portrait: 0 the male assistant (left), 1 the female (right).
    void PickAssistant(int assistant);
    // Points the arrow at a UI or world node (half its box on each side) or at a plain point of the overlay.
    void PointArrowHere(const Node& target, ArrowPos pos, float offsetX, float offsetY);
    void PointArrowAt(Vec2 overlayPoint, Vec2 halfSize, ArrowPos pos, float offsetX, float offsetY);
    void HideArrow();
    void ShowAvatar(bool reverse);
    void HideAvatar();
    // A tap on the dim runs the pending background action once.
    void BackgroundPointerClick();
    std::function<void()> BackgroundPointerClickAction;
    // The VIP cards may open from the bar: the first run is over or has reached its VIP steps.
    bool CanShowVip() const { return !TUTORIAL_IN_PROGRESS || stageID > 9; }
    // A VIP card piece costs nothing: the first run is guided and has not yet bought its piece.
    static bool VipFree();
    // The overlay's canvas is on (for any tutorial).
    static bool TutorialCanvasEnabled();
    static inline GameStatic<Tutorial*> _i{nullptr, "Tutorial::_i"};

    // The feature tutorials' hooks (they have no stages yet).
    void SetStage_Bingo(int /*stage*/) {}
    void SetStage_Pyramid(int /*stage*/) {}
    void SetStage_Slot(int /*stage*/) {}
    void SetStage_DailyTask(int stage);
    int stageID_Slot = -1;
    bool DialogSequenceRunning() const { return false; }
    void StopDialogSequence() {}
    std::function<void()> onFirstStep;

    // The overlay (its canvas is the switch), built by BuildTutorial.
    Node* canvas = nullptr;
    Panel* fade = nullptr;
    Node* arrow = nullptr;
    Node* handRT = nullptr;
    Node* leftSelector = nullptr;
    Node* rightSelector = nullptr;
    Button* leftTrigger = nullptr;
    Button* rightTrigger = nullptr;
    Node* pickYourTutorialGO = nullptr;
    Image* maleAvatar = nullptr;
    Image* femaleAvatar = nullptr;
    Node* avatarRt = nullptr;
    GenericTutorialDialog* dialog = nullptr;
    // The speech box's places (step_3 is the guide's).
    Node* step_1 = nullptr;
    Node* step_2 = nullptr;
    Node* step_4 = nullptr;
    Node* step_5 = nullptr;
    Node* step_6 = nullptr;
    // What the stages raise and point at.
    TicketsMenu* ticketsMenu = nullptr;
    VipController* vip = nullptr;
    VipCardsPopup* vipCards = nullptr;
    // The bottom panel's own layer and order, restored when a stage has lifted it.
    std::string bottomPanelLayer = "MainMenu";
    int bottomPanelOrder = 20;
    bool bottomPanelOverride = false;

private:
    void OverlayOn(const char* layer = nullptr, int order = 0);
    void OverlayOff();
    void Dim(float alpha, float time, std::function<void()> onComplete = {});
    static void Block(bool on);
    static void Raise(Node* node, const char* layer, int order, bool rays);
    static void Lower(Node* node);
    void BottomPanelTo(const char* layer, int order);
    void Entry(int32_t n);
    void Stage1();
    void Stage2();
    void Stage3();
    void Stage4();
    void Stage5();
    void Stage6();
    void Stage7();
    void Stage8();
    void Stage9();
    void Stage10();
    void Stage11();
    void Stage12();
    void Stage13();
    void Stage14();
    void HideAll();
    Node* AutobuyToggle() const;
    Node* PriceLabel(size_t index) const;
    Node* UnlockButton(size_t index) const;
    Node* PieceButton() const;
    TaskHandle tempC;
    // A portrait was tapped: the pick takes one tap.
    bool picked_ = false;
    // The VIP cards' own order while stage 12 has them under the dim.
    int vipCardsOrder_ = -1;
};

// Builds the overlay on the main canvas, above the screens it raises controls from.
Tutorial& BuildTutorial(Node& canvas, Tutorial& tutorial);

}  // namespace quibb
