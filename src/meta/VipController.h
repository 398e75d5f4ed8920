#pragma once
// VIP progress: spending fills the pieces of eight VIP cards. Each paid ticket feeds a card chosen by its id, free
// tickets the Ruby card, Bingo the Emerald card and the Pyramid the Sapphire card; the amount spent becomes points
// at the card's rate and the points fill the card's eight pieces strictly in order, the excess of a piece running
// on into the next. A completed piece opens the VIP cards screen at that card once the result screen of the game
// that completed it has closed (WAIT_TO_SHOW). The controller also draws the progress bar at the top of the play
// screens and the main menu's card icons with the count of complete cards. The card state itself lives in
// PlayerManager and is saved with the record.
#include <array>
#include <cstdint>
#include <string>

#include "core/GameStatic.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Tween.h"

namespace quibb {

class Button;
class Image;
class Label;
class ParticleEmitter;
class VipCardsPopup;

enum class VipCards : int32_t { BRONZE = 0, SILVER, GOLD, DIAMOND, OBSIDIAN, RUBY, EMERALD, SAPPHIRE };

class VipController : public Behaviour {
public:
    static constexpr int kCards = 8;
    static constexpr int kPieces = 8;
    // The bar fill's anchored x when empty, and its travel to full.
    static constexpr float kFillEmptyX = -666.5f;
    static constexpr float kFillTravel = 855.3f;

    // Set by every point addition; the result screens clear it when they close, and only then does a completed
    // piece open the VIP cards screen.
    static inline GameStatic<bool> WAIT_TO_SHOW{false, "VipController::WAIT_TO_SHOW"};

    // The card that collects points now; set again whenever a ticket, Bingo or the Pyramid is entered.
    VipCards selectedForCollection = VipCards::BRONZE;

    // Scene references.
    Node* topBar_RT = nullptr;
    // The bar's tap area: a tap opens the VIP cards (the game core binds it).
    Button* topBarButton = nullptr;
    Image* loadingBar_BG_Img = nullptr;
    Image* loadingBar_FG_Img = nullptr;
    Image* loadingBar_SmallCard_Img = nullptr;
    // The bar's art per card (names in the art catalogue; an empty fill name leaves the fill transparent).
    std::array<std::string, kCards> topLoadingBar_BG_Sprite{};
    std::array<std::string, kCards> topLoadingBar_FG_Sprite{};
    std::array<std::string, kCards> topLoadingBar_SmallCard_Sprite{};
    Label* barPorgressText = nullptr;
    Node* loadingBar_RT = nullptr;
    ParticleEmitter* loadingBar_PS = nullptr;
    std::array<Node*, kCards> mainMenuVipCardsIconsRT{};
    Label* mainMenuVipProgressText = nullptr;
    std::array<Node*, kCards> settingsVipCardsIconRT{};
    Vec2 settingsVipCardOnScale{0.63f, 0.63f};
    VipCardsPopup* vipPopup = nullptr;

    // The card that a ticket id (0..15 by table, 99 and up free tickets), Bingo (-1) or the Pyramid (-2) feeds;
    // any other id keeps `current`.
    static VipCards CardForTicket(int ticketID, VipCards current);
    // The points an amount of coins spent gives the card: the whole thousands at the card's rate (Ruby: 30).
    static float PointsFor(VipCards card, uint64_t purchaseAmount);
    // The piece the bar shows: from the last down to the second, the first with points above 0 and at most its
    // target; else the first.
    static int PieceShown(int card);
    static bool PieceComplete(int card, int piece);
    static bool CardComplete(int card);
    // Cards whose eight pieces are complete, scratched or not.
    static int CompleteCards();

    void Start() override;

    void SetVipCardLevel(int ticketID);
    void AddVipPoints(uint64_t purchaseAmount);
    void AddVipPoints_Local(float points);
    void UpdateBarUI(bool instant);
    void Show();
    void Hide(float timeToHide);
    void SetTopBarCardLevel(int cardLevel);
    void RescanMainMenu(float time);
    // Stops the pending wait-to-show task (the screen opening cancels it).
    void StopWaitToShow() { waitToShow_.Cancel(); }
    bool WaitToShowPending() const { return waitToShow_.IsRunning(); }

private:
    void PieceCompleted();
    TaskHandle waitToShow_;
    Tween fill_;
    Tween bar_;
};

}  // namespace quibb
