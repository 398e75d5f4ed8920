#pragma once
// One ticket card: a background picture, the scratch layer (the foreground, drawn through a mask), the cells under
// it, the price and code texts, the lock parts and a statistics back side. A card is bound to one definition and
// one TicketType; GenerateGridForTicket lays its cells out, through the type's kind (TicketKind.h), so that the
// card shows exactly the outcome drawn.
//
// Children by index: 0 the background, 1 the cells, 2 the scratch layer, 3 the texts, 4 the lock parts, 5 the back
// side, 6 the bottom text. A new layout is written into the cells over the frames after the call (cell writes are
// scheduled end-of-frame steps hosted on the card); the reveal lists are complete when the call returns.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Label.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "tickets/PyramidLayout.h"
#include "tickets/SingleWinItem.h"
#include "tickets/TicketData.h"

namespace quibb {

class Crc32;

class Ticket : public Node {
public:
    struct TicketTextUI {
        Label* ticketPrice = nullptr;
        Label* ticketPrice_Back = nullptr;
        Label* ticketCode = nullptr;
        Label* ticketName = nullptr;
        Label* totalScratchedTicketsCount = nullptr;
        Label* sumOfWin = nullptr;
        Label* moneySpentOnTickets = nullptr;
        Label* winningProbability = nullptr;
        std::vector<Label*> winTable_price;
        std::vector<Label*> winTable_totalWin;
        SpriteRenderer* lockedBg = nullptr;
        SpriteRenderer* fadeBg = nullptr;
        SpriteRenderer* lockWhite = nullptr;
        SpriteRenderer* lockDark = nullptr;
        SpriteRenderer* lockStar = nullptr;
        std::vector<Sprite> lockDarkSpritesAnim;
    };

    // The longest a mask hand-over waits for the card's scratch-layer picture before it draws the placeholder.
    static constexpr float MaskArtWaitLimit = 2.0f;
    // The art the scratch layer shows when its own picture never arrives.
    static constexpr std::string_view PlaceholderCoverArt = "scratch_foil";

    explicit Ticket(std::string name = "Ticket");

    // --- fields ---
    bool LIGHTWEIGHT_TICKET = false;
    SpriteRenderer* backgroundImage = nullptr;
    SpriteRenderer* foregroundImage = nullptr;
    TicketType ticketType = TicketType::FIND_3_NUMBER_RANDOM;
    Color particlesColor = Color::White();
    std::vector<SingleWinItemParent*> singleWinItems;
    TicketTextUI ticketTextUI;
    // The definition; may be absent (then ID() is 0). Owned by the catalogue, or by the card when given one.
    TicketData* ticketData = nullptr;
    std::vector<Sprite> winSpriteSymbols;
    std::vector<Sprite> winSpriteSymbolsBig;
    SpriteRenderer* winSpriteRendererFreeTicket = nullptr;
    int32_t pokerTypeUpperValue = 13;
    SingleWinItem* centerItemFind3 = nullptr;
    Vec3 rot{}, rot2{};
    SpriteRenderer* foregroundSpriteRenderer = nullptr;
    Label* bottomTextLabel = nullptr;
    // The localised call over the scratch layer; it shows with the layer.
    Label* scratchCallLabel = nullptr;
    std::vector<SingleWinItemParent*> itemsToFadeOut;
    std::vector<SingleWinItemParent*> itemsToFadeIn;
    bool infoVisible = false;
    bool tapToUnlock = false;
    bool locked = true;
    static constexpr Color CLEAR_COLOR{0, 0, 0, 0};

    // --- start-up ---
    // Takes the scratch layer (child 2) and the bottom text (child 6); writes the price and "????????" as code.
    void Setup();

    // --- definition ---
    int32_t ID() const { return ticketData ? ticketData->ID : 0; }
    uint64_t Price() const { return ticketData ? ticketData->price.Get() : 0; }
    // Keeps a definition of its own (cards built without a catalogue, the tests).
    void AdoptTicketData(TicketData data);
    Vec2 ForegroundBoundsSize() const;

    // --- layouts ---
    // Lays the cells out for the outcome (win level -1 for a loss) and returns winValue unchanged.
    uint64_t GenerateGridForTicket(int64_t ticketNumber, int32_t winLevel, uint64_t winValue);
    // The first ticket number of a level's block.
    int64_t GetTicketStartIDForLevel(int32_t level) const;
    // A ticket number for a Versus turn.
    int64_t GetTicketRandomWin(int32_t totalOverride, const std::vector<int32_t>& countsOverride) const;
    // A ticket number whose level pays the prize (the losing rest for 0).
    int64_t GetRandomTicketNumFromWinValue(uint64_t prize, int32_t totalOverride,
                                           const std::vector<int32_t>& countsOverride) const;

    // --- reveal ---
    float ShowWinSymbolsVisibility();
    void ResetWinSymbolsVisibility();
    static std::string GenerateTicketCode(int64_t ticketNumber);
    void SetTicketCodeString(const std::string& text);
    const std::string& TicketCode() const { return ticketCodeText_; }
    void ShowWinGrid();
    void HideWinGrid();

    // --- scratch layer ---
    // Hands the scratch layer a mask; onComplete runs once the layer's picture is there (or the wait gave up).
    void SetMaskTexture(std::shared_ptr<MaskTexture> mask, std::function<void()> onComplete = {});
    void AnimateScratchArea();
    void SetTicketSprites(const Sprite& background, const Sprite& foreground);
    // A look-alike copy of the carousel takes the card's pictures, bottom text, code and price.
    void SetupLightweightTicket(const Ticket& ori);

    // --- back side ---
    void ShowInfo();
    void HideInfo();
    void FillOpenedCount(const std::vector<int32_t>& counts);

    // --- locks ---
    void SetIfLocked(bool locked, bool tapToUnlock);
    void AnimateTapToUnlock();
    void ResetLockRotation();
    void AnimateUnlocked(std::function<void()> onComplete);

    // --- sorting and overlays ---
    void SetForMenuZoom();
    void SetForMenuZoom_Revert();
    void SetLayerDefault();
    void SetLayerTutorial();
    void FadeInOverlay();
    void FadeOutOverlay(float time);
    void SetTicketVisibility(bool /*visible*/) {}
    void SetInfoBacksideVisible(bool /*visible*/) {}

    // --- the Pyramid card (type PYRAMID) ---
    // The centred position of the symbol carousel, and the picked position the next layout searches for.
    int32_t pyramidSelectedSymbolToFindID = 0;
    int32_t pyramidSelectedSymbolToFindID_New = 0;
    // The carousel's moving row and its items.
    Node* pyramidScrollContent = nullptr;
    std::vector<SpriteRenderer*> pyramidScrollContentItems;
    // The chest picture per chest option.
    std::vector<Sprite> pyramidChestSymbols;
    // Set by the Pyramid before each layout: how many chests to place and of which option.
    int32_t pyramidMultiplyCaseCount = 0;
    int32_t pyramidBetCaseSelected = 0;
    // The rows as laid out; cell k of the layout is singleWinItems[k].
    PyramidLayout pyramid;
    // The last chance: deals the rows from startRow up again and dims their symbol cells.
    void Pyramid_RegenerateSymbolsFromRow(int startRow);
    float Pyramid_GetWinMultiplierPerLevel(int row) const { return pyramid.Pyramid_GetWinMultiplierPerLevel(row); }
    void Pyramid_FadeInWinItemsOnLevel(int row);
    void Pyramid_FadeOutWinItemsOnLevel(int row);
    void Pyramid_FadeOutWinItemsOnLevelAndUp(int row);
    SingleWinItem* PyramidCell(int cell) const;

    static inline GameStatic<int32_t> DefaultSortingLayerID{0, "Ticket::DefaultSortingLayerID"};
    static inline GameStatic<int32_t> AdLoaderSortingLayerID{0, "Ticket::AdLoaderSortingLayerID"};

    // Draws with rejection give up after this many tries (the content validator makes sure they never need to).
    static constexpr int MaxDrawTries = 10000;

private:
    // Writes the layout's symbols and chests into the cells of rows fromRow to 6, all dimmed.
    void WritePyramidCells(int fromRow);
    std::unique_ptr<TicketData> ownData_;
    std::string ticketCodeText_ = "????????";
    TaskHandle shine_;
    TaskHandle maskWait_;
    TaskHandle fadeOutTask_;
    TaskHandle unlockFrames_;
    Sequence seq_;
    // Bumped by every layout, so that a pending fade-out of an earlier reveal does nothing.
    uint64_t layoutSerial_ = 0;
    Node* backSide_ = nullptr;
};

// The shared CRC-32 instance for ticket codes (the app object's one when there is an app object).
const Crc32& TicketCrc32();

}  // namespace quibb
