/*
 * Turns coins spent into points for the selected card, writes them into PlayerManager's arrays,
 * and redraws the progress bar from those same arrays. The card has to be selected first, because
 * AddVipPoints takes its rate and its destination from selectedForCollection. AddVipPoints_Local
 * fills the first unfinished piece and calls itself with what is left over, and PieceCompleted
 * then refreshes the cards screen or schedules its opening. Show and Hide only scale the bar
 * vertically, and RescanMainMenu redraws the menu icons from the scratch flags.
 */
#include "meta/VipController.h"

#include <charconv>

#include "core/Delay.h"
#include "core/TutorialGuide.h"
#include "meta/VipCardsPopup.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"

namespace quibb {

namespace {

using Card = VipCards;

// The index is the ticket id, so the order matters: id 5 feeds Gold and id 6 Diamond. A longer
// table also widens the range of ids that CardForTicket looks up here.
constexpr std::array<Card, 16> kCardByTicket = {
    Card::BRONZE,   Card::SILVER,   Card::BRONZE,   Card::BRONZE,   Card::SILVER, Card::GOLD,
    Card::DIAMOND,  Card::SILVER,   Card::GOLD,     Card::DIAMOND,  Card::GOLD,   Card::DIAMOND,
    Card::OBSIDIAN, Card::OBSIDIAN, Card::OBSIDIAN, Card::OBSIDIAN,
};

// A float as the bar writes it: the plain decimal form (37.5, 80, 100000).
std::string PlainFloat(float v) {
    // Without a precision argument to_chars writes the shortest digits that read back as the same
    // float, so 80 has no trailing zeros. Text that does not fit the buffer becomes "0".
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Returns a reference into the cache, so an assignment through it changes the player's progress
// directly. Neither index is checked.
float& Points(int card, int piece) {
    return PlayerManager::vipCardsCurrentStatus_Cache[static_cast<size_t>(card)][static_cast<size_t>(piece)];
}

float Target(int card, int piece) {
    return PlayerManager::vipCardsTargetStatus[static_cast<size_t>(card)][static_cast<size_t>(piece)];
}

}  // namespace

VipCards VipController::CardForTicket(int ticketID, VipCards current) {
    if (ticketID >= 0 && ticketID < static_cast<int>(kCardByTicket.size()))
        return kCardByTicket[static_cast<size_t>(ticketID)];
    // Ids 16 to 98 and those below -2 match no rule and fall through to the current card.
    if (ticketID >= 99) return Card::RUBY;
    if (ticketID == -1) return Card::EMERALD;
    if (ticketID == -2) return Card::SAPPHIRE;
    return current;
}

float VipController::PointsFor(VipCards card, uint64_t purchaseAmount) {
    // Integer division drops the remainder before the rate applies: 25,500 gives 25, so Bronze
    // gets 250 points and Obsidian 2.5. Under 1,000 every card but Ruby gets 0.
    const uint64_t q = purchaseAmount / 1000;
    const float qf = static_cast<float>(q);
    switch (card) {
        case Card::BRONZE:
            return 10 * qf;
        case Card::SILVER:
        case Card::EMERALD:
            return 2 * qf;
        case Card::GOLD:
        case Card::SAPPHIRE:
            return qf;
        case Card::DIAMOND:
            return 0.5f * qf;
        case Card::OBSIDIAN:
            return 0.1f * qf;
        case Card::RUBY:
            return 30;
    }
    return 0;
}

bool VipController::PieceComplete(int card, int piece) {
    return !(Points(card, piece) < Target(card, piece));
}

bool VipController::CardComplete(int card) {
    for (int p = 0; p < kPieces; ++p)
        if (!PieceComplete(card, p)) return false;
    return true;
}

int VipController::CompleteCards() {
    int n = 0;
    for (int c = 0; c < kCards; ++c) n += CardComplete(c) ? 1 : 0;
    return n;
}

int VipController::PieceShown(int card) {
    // Filling runs in order, so the last piece with points is the one in progress. When piece 0 is
    // full and piece 1 still has 0, piece 0 stays on show as a full bar.
    for (int p = kPieces - 1; p >= 1; --p)
        if (Points(card, p) > 0 && Points(card, p) <= Target(card, p)) return p;
    return 0;
}

void VipController::Start() {
    if (topBar_RT) {
        Vec3 s = topBar_RT->LocalScale();
        topBar_RT->SetLocalScale({s.x, 0, s.z});
    }
    RescanMainMenu(0);
}

void VipController::SetVipCardLevel(int ticketID) {
    // An id without a card keeps the selection, and the art is simply applied again. The fill and
    // text are not redrawn here; Show does that.
    selectedForCollection = CardForTicket(ticketID, selectedForCollection);
    SetTopBarCardLevel(static_cast<int>(selectedForCollection));
}

void VipController::AddVipPoints(uint64_t purchaseAmount) {
    AddVipPoints_Local(PointsFor(selectedForCollection, purchaseAmount));
}

void VipController::AddVipPoints_Local(float points) {
    waitToShow_.Cancel();
    WAIT_TO_SHOW = true;
    const int card = static_cast<int>(selectedForCollection);
    int piece = 0;
    while (piece < kPieces && Points(card, piece) == Target(card, piece)) ++piece;
    if (piece == kPieces) {
        // A complete card takes no more points.
        UpdateBarUI(false);
        return;
    }
    float& current = Points(card, piece);
    const float target = Target(card, piece);
    if (current + points > target) {
        // With 80 of 100 points and 50 added, the excess is 30. The piece is set to exactly its
        // target before the nested call, whose search for an unfinished piece would otherwise stop
        // at this one again.
        const float excess = current + points - target;
        current = target;
        // The excess runs on into the next piece (and redraws the bar there).
        AddVipPoints_Local(excess);
        // Runs after the nested call because each call begins by cancelling waitToShow_; an
        // opening scheduled before it would be lost. If several pieces complete at once, each
        // replaces the previous task, so one opening remains.
        PieceCompleted();
        return;
    }
    current += points;
    if (current == target) PieceCompleted();
    UpdateBarUI(false);
}

void VipController::PieceCompleted() {
    if (TutorialGuide::TUTORIAL_IN_PROGRESS) return;
    // With the screen already open, the new state is shown in place and no opening is scheduled.
    if (vipPopup && vipPopup->IsVisible()) {
        vipPopup->Rescan(0.25f);
        return;
    }
    // The screen opens at the card that completed, even when another card collects by the time the result closes.
    const int completed = static_cast<int>(selectedForCollection);
    waitToShow_.Cancel();
    waitToShow_ = Delay::Execute(
        *this,
        [this, completed] {
            if (vipPopup) vipPopup->Show(completed);
        },
        [] { return static_cast<bool>(WAIT_TO_SHOW); });
}

void VipController::UpdateBarUI(bool instant) {
    fill_.Kill();
    const int card = static_cast<int>(selectedForCollection);
    const int piece = PieceShown(card);
    const float points = Points(card, piece);
    const float target = Target(card, piece);
    // A quarter-full piece gives 0.25 * 855.3 - 666.5 = -452.675, and a full one gives 188.8.
    const float x = points / target * kFillTravel + kFillEmptyX;
    if (loadingBar_RT && loadingBar_RT->AnchoredPosition().x != x) {
        if (!instant && loadingBar_PS) loadingBar_PS->Play();
        auto stop = [this] {
            if (loadingBar_PS) loadingBar_PS->Stop();
        };
        if (x < loadingBar_RT->AnchoredPosition().x && !instant) {
            // A new piece has begun: the fill runs out to the end, starts over empty and rises to its points.
            Node& rt = *loadingBar_RT;
            Sequence seq = Tweens::NewSequence(rt)
                               .Append(Tweens::MoveAnchoredX(rt, 190.5f, 0.15f))
                               .Append(Tweens::MoveAnchoredX(rt, kFillEmptyX, 0.15f))
                               .Append(Tweens::MoveAnchoredX(rt, x, 0.35f))
                               .AppendCallback(stop);
            (void)seq;
        } else if (instant) {
            loadingBar_RT->SetAnchoredPosition({x, loadingBar_RT->AnchoredPosition().y});
            stop();
        } else {
            fill_ = Tweens::MoveAnchoredX(*loadingBar_RT, x, 0.35f).OnComplete(stop);
        }
    }
    // Set even when the fill does not move: 50/100 and 500/1000 put it at the same x but need
    // different text.
    if (barPorgressText) barPorgressText->SetText(PlainFloat(points) + "/" + PlainFloat(target));
}

void VipController::Show() {
    // The fill jumps to its place before the bar unfolds, so a change of card is not animated.
    UpdateBarUI(true);
    if (!topBar_RT) return;
    bar_.Kill();
    const Vec3 s = topBar_RT->LocalScale();
    bar_ = Tweens::Scale(*topBar_RT, Vec3{s.x, 1, s.z}, 0.15f).SetEase(Ease::Linear);
}

void VipController::Hide(float timeToHide) {
    if (!topBar_RT) return;
    bar_.Kill();
    const Vec3 s = topBar_RT->LocalScale();
    // The running tween is already killed here; otherwise it would go on changing the scale set
    // now.
    if (timeToHide <= 0) {
        topBar_RT->SetLocalScale({s.x, 0, s.z});
        return;
    }
    bar_ = Tweens::Scale(*topBar_RT, Vec3{s.x, 0, s.z}, timeToHide).SetEase(Ease::Linear);
}

void VipController::SetTopBarCardLevel(int cardLevel) {
    // An index outside the eight cards leaves the present art alone and protects the array lookups
    // below.
    if (cardLevel < 0 || cardLevel >= kCards) return;
    const size_t c = static_cast<size_t>(cardLevel);
    auto set = [](Image* img, const std::string& art) {
        if (!img) return;
        if (art.empty()) {
            img->ClearSprite();
            return;
        }
        img->SetSprite(ArtCatalog::SpriteFor(art));
    };
    // A card without a background picture keeps the track's own.
    if (!topLoadingBar_BG_Sprite[c].empty()) set(loadingBar_BG_Img, topLoadingBar_BG_Sprite[c]);
    set(loadingBar_SmallCard_Img, topLoadingBar_SmallCard_Sprite[c]);
    set(loadingBar_FG_Img, topLoadingBar_FG_Sprite[c]);
    // White is set again for a card with fill art, since the card before it may have left the
    // image transparent.
    if (loadingBar_FG_Img)
        loadingBar_FG_Img->SetColor(topLoadingBar_FG_Sprite[c].empty() ? Color::Clear() : Color::White());
}

void VipController::RescanMainMenu(float /*time*/) {
    for (int c = 0; c < kCards; ++c) {
        const bool scratched = PlayerManager::vipCardsScratchStatus_Cache[static_cast<size_t>(c)] == 1;
        if (Node* icon = mainMenuVipCardsIconsRT[static_cast<size_t>(c)])
            icon->SetLocalScale(scratched ? Vec3{1, 1, 1} : Vec3{0, 0, 0});
        if (Node* icon = settingsVipCardsIconRT[static_cast<size_t>(c)])
            icon->SetLocalScale(scratched ? Vec3{settingsVipCardOnScale.x, settingsVipCardOnScale.y, 1}
                                          : Vec3{0, 0, 0});
    }
    // Counts complete cards even if not yet scratched, so the number can be higher than the icons
    // on show.
    if (mainMenuVipProgressText) mainMenuVipProgressText->SetText(std::to_string(CompleteCards()) + " / 8");
}

}  // namespace quibb
