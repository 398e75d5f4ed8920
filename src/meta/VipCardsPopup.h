#pragma once
// The VIP cards screen: the eight cards in a horizontal carousel over a dim. Each card shows its eight pieces: a
// completed piece is uncovered, the next one to complete can be bought at once with diamonds, later ones stay
// covered. A card with all eight pieces complete, while it is the centred card, can be scratched off with a finger
// like a ticket; past 62.5 % cleared it pays its reward once and is marked scratched for good.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/MaskTexture.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace quibb {

class Button;
class Image;
class Label;
class Panel;
class PlaneCollider;
class ScratchTextureMask;
class ScrollView;
class Tutorial;
class VipController;

enum class CardRewardsType : int32_t { COINS = 0, GEMS, FREE_PIGGY_BREAKS, REMOVE_ADS, SLOT_CAPACITY_100 };

class VipCardBig : public Behaviour {
public:
    static constexpr int kPieces = 8;

    // Scene references.
    Node* rt = nullptr;
    std::array<Image*, kPieces> piecesBuy_BG{};
    std::array<Button*, kPieces> piecesBuy_Btn{};
    std::array<Label*, kPieces> piecesBuy_Price{};
    Image* cardImg_BG = nullptr;
    Image* cardImg_FG = nullptr;
    Node* cardGrid = nullptr;
    Label* rewardText = nullptr;
    CardRewardsType rewardType = CardRewardsType::COINS;
    int32_t value = 0;
    bool scratchEnabled = false;
    // The name the currency-spend report uses.
    std::string cardName;

    // Binds the piece's buy button: its label and what a tap does.
    void SetBuyClick(int piece, int price, std::function<void()> onPurchaseOK);
    // Fades the piece's cover in (locked) or out over `time`; true when the piece has just been uncovered.
    bool SetPieceState(int piece, bool locked, bool wasLockedBeforeThis, float time);
    void SetMaskTexture(std::shared_ptr<MaskTexture> texture);
    // The shine sweep over the cover, once a second.
    void AnimateScratchArea();
    void StopScrachAnim();
    bool ShineRunning() const { return animateScratchArea_.IsRunning(); }
    void InitTexts();
    // The cover's size in world units.
    Vec3 ForegroundBoundsSize() const;

private:
    TaskHandle animateScratchArea_;
    std::array<Tween, kPieces> pieceFades_{};
};

class VipCardsPopup : public Behaviour {
public:
    static constexpr int kCards = 8;
    // Content x of card i is -kCardSpacing * i.
    static constexpr float kCardSpacing = 1087;
    static constexpr float kDragToTurn = 175;
    // Past this cleared fraction the cover pays.
    static constexpr float kScratchPays = 0.625f;
    static constexpr int kHitPlaneLayer = 14;

    static constexpr std::array<const char*, kCards> cardNames = {"Bronze",   "Silver", "Gold",    "Diamond",
                                                                  "Obsidian", "Ruby",   "Emerald", "Sapphire"};

    // Scene references.
    Node* rt = nullptr;
    Node* c = nullptr;
    Panel* fadeBg = nullptr;
    std::array<VipCardBig*, kCards> cards{};
    ScrollView* scroll = nullptr;
    Node* scrollContent = nullptr;
    std::array<Node*, kCards> smallCollectionCardsRT{};
    ScratchTextureMask* stm = nullptr;
    PlaneCollider* hitPlane = nullptr;
    std::array<std::shared_ptr<MaskTexture>, kCards> maskTexturesPerCard{};
    Button* leftBtn = nullptr;
    Button* rightBtn = nullptr;
    Node* handRectTransform = nullptr;
    VipController* vip = nullptr;
    Tutorial* tutorial = nullptr;
    // The game core's grants that the rewards use: ad removal (saves), and the slot machine's texts.
    std::function<void()> removeAdsGrant;
    std::function<void()> reloadSlotTexts;

    std::function<void()> onMouseUpAction;
    int32_t selectedID = 0;
    bool IsVisible() const { return visible_; }
    float scrollStartX = 0;
    float deltaScrollX = 0;
    bool blockScrollMouseUpEvent = false;
    bool pressDown = false;
    float deltaSum = 0;
    RaycastHit hits{};

    void Start() override;
    void Update() override;

    // Opens the screen centred on the card (-1 keeps the carousel where it is).
    void Show(int showCard);
    // The tap on the VIP progress bar.
    void Show_ClickPanel();
    void Hide(float time, std::function<void()> a = {});
    void Rescan(float time);
    void ScrollToAnotherCard(int idChange);
    void OnLeftMouseDown();
    void OnLeftMouse(const Ray& ray);
    void OnLeftMouseUp();
    void AnimateHand_Start();
    void AnimateHand_Stop(bool instant);
    void PrepareInputForCard(VipCardBig& card);

    // The scratch loop is playing (from a press on a scratchable card or its centring, until release or hiding).
    bool ScratchLoopPlaying() const { return scratchLoop_; }

private:
    VipCardBig* Selected() const;
    bool SelectedScratchable() const;
    void MoveContentTo(int card, float time);
    void OnScrollChanged(Vec2 normalized);
    void PayReward(VipCardBig& card);
    void StartScratchLoop();
    void StopScratchLoop();
    bool visible_ = false;
    bool scratchLoop_ = false;
    Tween content_;
    Tween hand_;
    TaskHandle scrollTask_;
};

}  // namespace quibb
