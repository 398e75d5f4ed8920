/*
 * Runs one scratch card: its ticket number, its grid of cells, the scratch layer, the back side,
 * the lock and the drawing order. Ticket numbers form blocks laid end to end, one per win level in
 * order, with the losses after them. GenerateGridForTicket resets the cells of the previous grid
 * and hands the card to the layout of its type; ShowWinSymbolsVisibility later plays itemsToFadeIn
 * and then itemsToFadeOut. Delayed work is tied to the node, and layoutSerial_ tells a late
 * fade-out whether its grid is still the current one.
 */
#include "tickets/Ticket.h"

#include <algorithm>
#include <cstdio>

#include "core/Crc32.h"
#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/InputManager.h"
#include "core/TextUtils.h"
#include "core/TutorialGuide.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"
#include "services/AppController.h"
#include "tickets/TicketKind.h"

namespace quibb {

// Falls back to a shared instance, built on first use, so a card can make its code when no
// AppController exists.
const Crc32& TicketCrc32() {
    if (AppController* app = AppController::i) return app->GetCrc32();
    static const Crc32 shared;
    return shared;
}

Ticket::Ticket(std::string name) : Node(std::move(name)) {}

// The card owns this data and ticketData points into it, so the pointer is renewed together with
// the owner.
void Ticket::AdoptTicketData(TicketData data) {
    ownData_ = std::make_unique<TicketData>(std::move(data));
    ticketData = ownData_.get();
}

// Finds two parts by position: child 2 is the foreground and child 6 the bottom label, so the
// order in which children are added matters. A child of another type gives null, which the users
// of both pointers check for.
void Ticket::Setup() {
    const auto& kids = Children();
    if (kids.size() > 2) foregroundSpriteRenderer = dynamic_cast<SpriteRenderer*>(kids[2].get());
    if (kids.size() > 6) bottomTextLabel = dynamic_cast<Label*>(kids[6].get());
    // A lightweight card gets its texts from SetupLightweightTicket instead.
    if (LIGHTWEIGHT_TICKET) return;
    if (ticketData && !ticketData->IsFree() && ticketType != TicketType::PYRAMID) {
        if (ticketTextUI.ticketPrice) ticketTextUI.ticketPrice->SetText(TextUtils::FormatPriceValue(ticketData->price));
        SetTicketCodeString("????????");
        // The resting angles of the lock parts, which ResetLockRotation restores.
        if (ticketTextUI.lockStar) rot = ticketTextUI.lockStar->LocalEulerAngles();
        if (ticketTextUI.lockDark) rot2 = ticketTextUI.lockDark->LocalEulerAngles();
    }
}

// Extents are half sizes, hence the doubling.
Vec2 Ticket::ForegroundBoundsSize() const {
    if (!foregroundImage) return {};
    const Bounds b = foregroundImage->GetBounds();
    return {b.extents.x * 2, b.extents.y * 2};
}

// --- number pool ---

int64_t Ticket::GetTicketStartIDForLevel(int32_t level) const {
    if (!ticketData) return 0;
    const auto& counts = ticketData->winCounts();
    int64_t s = 0;
    // The sum of the counts before a level is where its block of numbers starts: counts {2, 5, 10}
    // put level 2 at 7. A level past the end gives 17, where the losses begin.
    for (int32_t i = 0; i < level && static_cast<size_t>(i) < counts.size(); ++i) s += counts[static_cast<size_t>(i)];
    return s;
}

int64_t Ticket::GetTicketRandomWin(int32_t totalOverride, const std::vector<int32_t>& countsOverride) const {
    if (!ticketData) return 0;
    std::vector<int32_t> counts = ticketData->winCounts();
    int64_t pool = TicketData::StandardPool;
    // The override counts when a total is given (-1 means none) and both lists have ten levels.
    // Pool and counts are replaced together, so they always belong to each other.
    if (totalOverride != -1 && counts.size() == 10 && countsOverride.size() == 10) {
        pool = totalOverride;
        counts = countsOverride;
    }
    const PlayerData* pd = PlayerManager::playerData();
    // While the tutorial runs and the global opened count is 1, a paid card draws from the block
    // of level 6. Its start is the sum of levels 0 to 5: counts {1, 2, 3, 4, 5, 6, 40} give a
    // start of 21 and an upper bound of 61.
    if (!ticketData->IsFree() && pd && pd->openedTicketsGlobalCount.Get() == 1 && TutorialGuide::TUTORIAL_IN_PROGRESS &&
        counts.size() > 6) {
        int64_t s = 0;
        for (int i = 0; i < 6; ++i) s += counts[static_cast<size_t>(i)];
        return Random::Range(s, s + counts[6]);
    }
    return Random::Range(int64_t{0}, pool);
}

int64_t Ticket::GetRandomTicketNumFromWinValue(uint64_t prize, int32_t totalOverride,
                                               const std::vector<int32_t>& countsOverride) const {
    if (!ticketData) return 0;
    std::vector<int32_t> counts = ticketData->winCounts();
    if (totalOverride != -1 && counts.size() == 10 && countsOverride.size() == 10) counts = countsOverride;
    int64_t s = 0, e = 0;
    bool found = false;
    // s and e bound the block of level i, each starting where the one before ended. With counts
    // {2, 5, 10} and prizes {100, 50, 10}, a prize of 50 stops the loop at 2 and 7.
    for (size_t i = 0; i < counts.size(); ++i) {
        s = e;
        e = s + counts[i];
        if (i < ticketData->winPrices.size() && ticketData->winPrices[i] == prize) {
            found = true;
            break;
        }
    }
    int64_t lo = s, hi = e;
    // When no level pays the prize, e has reached the sum of all win counts, so the number is
    // drawn from the losses, between there and the total.
    if (prize == 0 || !found) {
        lo = e;
        hi = totalOverride != -1 ? totalOverride : ticketData->totalCount();
    }
    const int64_t ret = Random::Range(lo, hi);
    Log::Debug("Get Ticket Number - BTM: " + std::to_string(lo) + " TOP:" + std::to_string(hi) +
               " RET: " + std::to_string(ret));
    return ret;
}

// --- common frame ---

uint64_t Ticket::GenerateGridForTicket(int64_t ticketNumber, int32_t winLevel, uint64_t winValue) {
    Log::Debug("Ticket ID: " + std::to_string(ID()));
    Log::Debug("Ticket number: " + std::to_string(ticketNumber));
    Log::Debug("Win level: " + std::to_string(winLevel));
    Log::Debug("Win value" + std::to_string(winValue));
    // Must run before the two lists are emptied below, since it finds the cells of the previous
    // grid through them.
    ResetWinSymbolsVisibility();
    // Makes a fade-out still waiting for the previous grid give up.
    ++layoutSerial_;
    if (ticketType != TicketType::PYRAMID) {
        const std::string code = GenerateTicketCode(ticketNumber);
        auto writeCode = [this, code] { SetTicketCodeString(code); };
        // The code is captured by value because the task runs long after this function has
        // returned.
        Delay::Execute(*this, writeCode, 3);
    }
    itemsToFadeOut.clear();
    itemsToFadeIn.clear();
    if (ticketType == TicketType::PYRAMID) {
        const bool tutorial = PlayerManager::playerData() && PlayerManager::Data().pyramidTutorial == 2;
        // The Pyramid card keeps its own layout object and does not go through TicketKind. Cells
        // are written when Generate reports true, from row 0 on.
        if (pyramid.Generate(pyramidSelectedSymbolToFindID_New, static_cast<int>(winSpriteSymbols.size()),
                             pyramidMultiplyCaseCount, tutorial))
            WritePyramidCells(0);
        return winValue;
    }
    // An unknown type lays out nothing.
    if (const TicketKind* kind = TicketKindFor(ticketType)) kind->layout(*this, winLevel, winValue);
    return winValue;
}

// --- the Pyramid card ---

SingleWinItem* Ticket::PyramidCell(int cell) const {
    // An index out of range, or a cell that is not a SingleWinItem, gives null, and the callers
    // skip it.
    if (cell < 0 || static_cast<size_t>(cell) >= singleWinItems.size()) return nullptr;
    return dynamic_cast<SingleWinItem*>(singleWinItems[static_cast<size_t>(cell)]);
}

// Writes from the first cell of fromRow to the end of the card and leaves the earlier rows alone.
// A symbol is an index into winSpriteSymbols, except kChest, whose picture depends on the selected
// bet case.
void Ticket::WritePyramidCells(int fromRow) {
    const int first = PyramidRules::GetRowItemsRange(fromRow).first;
    // A negative selection takes the first chest picture.
    const size_t chest = static_cast<size_t>(std::max(0, pyramidBetCaseSelected));
    for (int c = first; c < PyramidRules::kCells; ++c) {
        SingleWinItem* cell = PyramidCell(c);
        if (!cell) continue;
        const int symbol = pyramid.symbols[static_cast<size_t>(c)];
        if (symbol == PyramidLayout::kChest) {
            if (chest < pyramidChestSymbols.size()) cell->SetSpriteOnly(pyramidChestSymbols[chest]);
        } else if (symbol >= 0 && static_cast<size_t>(symbol) < winSpriteSymbols.size()) {
            cell->SetSpriteOnly(winSpriteSymbols[static_cast<size_t>(symbol)]);
        }
        // Every written cell starts dimmed; Pyramid_FadeInWinItemsOnLevel lights the winning ones
        // of a row later.
        cell->FadeOut();
    }
}

// The new symbols must be drawn first: the cells are written from pyramid.symbols and dimmed
// through itemsToFadeInPyramid. Rows before startRow keep their pictures.
void Ticket::Pyramid_RegenerateSymbolsFromRow(int startRow) {
    pyramid.RegenerateFromRow(startRow, pyramidMultiplyCaseCount);
    WritePyramidCells(startRow);
    Pyramid_FadeOutWinItemsOnLevelAndUp(startRow);
}

void Ticket::Pyramid_FadeInWinItemsOnLevel(int row) {
    // The row indexes itemsToFadeInPyramid directly, so a row outside the card is ignored here.
    if (row < 0 || row >= PyramidRules::kRows) return;
    for (int c : pyramid.itemsToFadeInPyramid[static_cast<size_t>(row)])
        if (SingleWinItem* cell = PyramidCell(c)) cell->FadeIn(0);
}

void Ticket::Pyramid_FadeOutWinItemsOnLevel(int row) {
    if (row < 0 || row >= PyramidRules::kRows) return;
    for (int c : pyramid.itemsToFadeInPyramid[static_cast<size_t>(row)])
        if (SingleWinItem* cell = PyramidCell(c)) cell->FadeOut();
}

// "Up" means towards higher row indexes; a negative row starts at 0.
void Ticket::Pyramid_FadeOutWinItemsOnLevelAndUp(int row) {
    for (int r = std::max(0, row); r < PyramidRules::kRows; ++r) Pyramid_FadeOutWinItemsOnLevel(r);
}

// --- reveal ---

float Ticket::ShowWinSymbolsVisibility() {
    // Cell k waits k steps, so the wins light up one after another. The returned time is one step
    // per winning cell: four cells give 4 * 0.625 = 2.5 s.
    for (size_t k = 0; k < itemsToFadeIn.size(); ++k) itemsToFadeIn[k]->FadeIn(static_cast<float>(k));
    const float t = static_cast<float>(itemsToFadeIn.size()) * SingleWinItemParent::delayMulTime;
    fadeOutTask_.Cancel();
    // Remembers which grid this fade-out is for. After a new layout the list names other cells,
    // which must not be dimmed by the old task.
    const uint64_t serial = layoutSerial_;
    auto fadeOut = [this, serial] {
        if (serial != layoutSerial_) return;
        for (SingleWinItemParent* c : itemsToFadeOut) c->FadeOut();
    };
    // With no winning cell there is nothing to wait for, so the losing cells dim at once.
    if (t <= 0)
        fadeOut();
    else
        fadeOutTask_ = Delay::Execute(*this, fadeOut, t);
    return t;
}

void Ticket::ResetWinSymbolsVisibility() {
    // Cancelled first, otherwise the waiting task could dim cells that have just been reset.
    fadeOutTask_.Cancel();
    for (SingleWinItemParent* c : itemsToFadeIn) c->FadeReset();
    for (SingleWinItemParent* c : itemsToFadeOut) c->FadeReset();
}

// The code is the CRC of the number's decimal text in upper-case hex without leading zeros, so the
// same number gives the same code. A 32-bit value needs at most 8 digits, which fits the buffer.
std::string Ticket::GenerateTicketCode(int64_t ticketNumber) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", TicketCrc32().Get(std::to_string(ticketNumber)));
    return buf;
}

void Ticket::SetTicketCodeString(const std::string& text) {
    ticketCodeText_ = text;
    if (ticketTextUI.ticketCode) ticketTextUI.ticketCode->SetText(text);
}

void Ticket::ShowWinGrid() {
    for (SingleWinItemParent* c : singleWinItems) c->EnableAll();
    // The extra symbol is turned on only when it has a sprite, so a card that does not use it
    // draws nothing there.
    if (winSpriteRendererFreeTicket && winSpriteRendererFreeTicket->GetSprite())
        winSpriteRendererFreeTicket->SetEnabled(true);
    if (centerItemFind3) centerItemFind3->EnableAll();
}

void Ticket::HideWinGrid() {
    for (SingleWinItemParent* c : singleWinItems) c->DisableAll();
    if (winSpriteRendererFreeTicket && winSpriteRendererFreeTicket->GetSprite() &&
        winSpriteRendererFreeTicket->Enabled())
        winSpriteRendererFreeTicket->SetEnabled(false);
    if (centerItemFind3) centerItemFind3->DisableAll();
}

// --- scratch layer ---

void Ticket::SetMaskTexture(std::shared_ptr<MaskTexture> mask, std::function<void()> onComplete) {
    // There is nothing to mask without a foreground, but onComplete still runs so that the caller
    // can go on.
    if (!foregroundImage) {
        if (onComplete) onComplete();
        return;
    }
    foregroundImage->GetMaterial().SetTexture("_MaskTex", std::move(mask));
    foregroundImage->SetEnabled(true);
    if (scratchCallLabel) scratchCallLabel->SetEnabled(true);
    // A wait left over from an earlier call is dropped, so the two cannot both finish.
    maskWait_.Cancel();
    auto finish = [this, onComplete] {
        const Sprite* sprite = foregroundImage->GetSprite();
        if (!sprite || sprite->texture.empty()) {
            Log::Error("Ticket " + std::to_string(ID()) + ": the scratch layer's picture did not arrive within " +
                       std::to_string(MaskArtWaitLimit).substr(0, 3) + " s; drawing the placeholder");
            foregroundImage->SetSprite(ArtCatalog::SpriteFor(PlaceholderCoverArt));
            sprite = foregroundImage->GetSprite();
        }
        Log::Debug("SetMaskTexture : Null? False");
        const auto size = ArtCatalog::SizeOf(sprite->texture);
        const float tw = size && size->w > 0 ? static_cast<float>(size->w) : std::max(1.0f, sprite->PixelSize().x);
        const float th = size && size->h > 0 ? static_cast<float>(size->h) : std::max(1.0f, sprite->PixelSize().y);
        // Tells the material where the sprite lies in its texture, as fractions of the texture's
        // size. A 512 x 1024 rect at (256, 0) in a 1024 x 2048 texture gives (0.25, 0, 0.5, 0.5).
        // When the size is unknown, the sprite's own size, at least 1, avoids a division by zero.
        foregroundImage->GetMaterial().SetVector(
            "_AtlasPosition", {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th});
        if (onComplete) onComplete();
    };
    auto hasArt = [this] { return foregroundImage->GetSprite() && !foregroundImage->GetSprite()->texture.empty(); };
    // With the art already there onComplete runs before this function returns, otherwise in a
    // later frame, so callers must cope with both.
    if (hasArt()) return finish();
    // The art may still be on its way: look again every 100 ms, for at most MaskArtWaitLimit. One per-frame task,
    // so cancelling it (or the card's end) leaves nothing behind.
    float waited = 0.0f, nextLook = 0.1f;
    // The lambda is mutable because it carries its own clock, waited and nextLook, from frame to
    // frame; returning true keeps it running.
    maskWait_ = Engine::Get().GetScheduler().EveryFrame(*this, [waited, nextLook, hasArt, finish]() mutable {
        waited += Engine::Get().GetTime().deltaTime;
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // put a look off by a frame.
        if (waited + 1e-4f < nextLook) return true;
        nextLook += 0.1f;
        // Once the limit is reached finish runs even without art and sets the placeholder.
        if (!hasArt() && waited < MaskArtWaitLimit - 1e-4f) return true;
        finish();
        return false;
    });
}

// Sweeps _ShineLocation from 1 down to 0 in 0.55 s, and the task ends once the value is no longer
// above 0. A second call cancels the running sweep and starts again at 1.
void Ticket::AnimateScratchArea() {
    if (!foregroundImage) return;
    shine_.Cancel();
    foregroundImage->GetMaterial().SetFloat("_ShineLocation", 1);
    shine_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        Material& m = foregroundImage->GetMaterial();
        const float v = m.GetFloat("_ShineLocation", 1) - Engine::Get().GetTime().deltaTime / 0.55f;
        m.SetFloat("_ShineLocation", v);
        return v > 0;
    });
}

void Ticket::SetTicketSprites(const Sprite& background, const Sprite& foreground) {
    if (backgroundImage) backgroundImage->SetSprite(background);
    if (foregroundImage) foregroundImage->SetSprite(foreground);
}

// Copies what the full card shows at this moment; later changes to it do not follow. Parts that
// either card lacks are skipped, and a source without a sprite leaves the target's picture as it
// is.
void Ticket::SetupLightweightTicket(const Ticket& ori) {
    auto copySprite = [](SpriteRenderer* to, const SpriteRenderer* from) {
        if (to && from && from->GetSprite()) to->SetSprite(*from->GetSprite());
    };
    auto copyText = [](Label* to, const Label* from) {
        if (to && from) to->SetText(from->Text());
    };
    copySprite(backgroundImage, ori.backgroundImage);
    copySprite(foregroundImage, ori.foregroundImage);
    copyText(bottomTextLabel, ori.bottomTextLabel);
    copyText(ticketTextUI.ticketCode, ori.ticketTextUI.ticketCode);
    copyText(ticketTextUI.ticketPrice, ori.ticketTextUI.ticketPrice);
    copyText(ticketTextUI.ticketName, ori.ticketTextUI.ticketName);
    copyText(scratchCallLabel, ori.scratchCallLabel);
    if (scratchCallLabel && ori.scratchCallLabel) scratchCallLabel->SetEnabled(ori.scratchCallLabel->Enabled());
}

// --- back side ---

void Ticket::ShowInfo() {
    if (infoVisible) return;
    infoVisible = true;
    if (ticketData) {
        // The counts are read anew at each turn of the card; a ticket without an entry keeps the
        // texts it has.
        auto& all = PlayerManager::openedTickets.Get();
        if (auto it = all.find(ticketData->ID); it != all.end()) FillOpenedCount(it->second);
    }
    // Input stays blocked for the 0.25 s of the turn and is released when the rotation completes.
    InputManager::BLOCK_INPUT = true;
    Tweens::RotateLocal(*this, {0, 180, 0}, 0.25f).OnComplete([] { InputManager::BLOCK_INPUT = false; });
    // At 0.125 s the turn is half done and the card stands edge on, so the back side can appear
    // without a visible jump. The infoVisible check covers a HideInfo called in between.
    Delay::Execute(
        *this,
        [this] {
            if (backSide_ && infoVisible) backSide_->SetActive(true);
        },
        0.125f);
}

void Ticket::HideInfo() {
    if (!infoVisible) return;
    infoVisible = false;
    InputManager::BLOCK_INPUT = true;
    Tweens::RotateLocal(*this, {0, 0, 0}, 0.25f).OnComplete([] { InputManager::BLOCK_INPUT = false; });
    // The back side goes away at the same halfway point, unless the card has been turned over
    // again by then.
    Delay::Execute(
        *this,
        [this] {
            if (backSide_ && !infoVisible) backSide_->SetActive(false);
        },
        0.125f);
}

// For prizes {50, 5}, counts {2, 4, 14} and a price of 2, the total is 20 cards, the money spent
// 40 and the sum won 2*50 + 4*5 = 120.
void Ticket::FillOpenedCount(const std::vector<int32_t>& counts) {
    if (!ticketData || ticketData->IsFree()) return;
    const auto& prizes = ticketData->winPrices;
    auto& ui = ticketTextUI;
    // One slot per win level and a last one for losses; every loop stops at the shorter of the arrays.
    const size_t levels = std::min(prizes.size(), counts.empty() ? size_t{0} : counts.size() - 1);
    int64_t total = 0;
    // Runs over all slots, so the losses are part of the total and of the money spent.
    for (int32_t c : counts) total += c;
    uint64_t sum = 0;
    for (size_t i = 0; i < levels; ++i) {
        if (i < ui.winTable_totalWin.size() && ui.winTable_totalWin[i])
            ui.winTable_totalWin[i]->SetText(TextUtils::SeparateTousands(counts[i]));
        sum += static_cast<uint64_t>(std::max(0, counts[i])) * prizes[i];
    }
    if (ui.totalScratchedTicketsCount) ui.totalScratchedTicketsCount->SetText(TextUtils::SeparateTousands(total));
    if (ui.moneySpentOnTickets)
        ui.moneySpentOnTickets->SetText(
            TextUtils::SeparateTousands(static_cast<uint64_t>(std::max<int64_t>(0, total)) * ticketData->price.Get()));
    if (ui.sumOfWin) ui.sumOfWin->SetText(TextUtils::SeparateTousands(sum));
    // Clears the rows past the prize table. A row that has a prize but no count keeps its text.
    for (size_t i = levels; i < ui.winTable_totalWin.size(); ++i)
        if (ui.winTable_totalWin[i] && i >= prizes.size()) ui.winTable_totalWin[i]->SetText("");
}

// --- locks ---

void Ticket::SetIfLocked(bool isLocked, bool waitsForTap) {
    locked = isLocked;
    tapToUnlock = waitsForTap;
    auto& ui = ticketTextUI;
    if (ui.lockedBg) {
        // Put back on every call, because AnimateUnlocked fades this alpha to 0.
        ui.lockedBg->SetColor({1, 1, 1, 0.8f});
        ui.lockedBg->SetActive(isLocked);
    }
    if (!isLocked) return;
    // A lock that waits for a tap shows the star and the dark lock in motion; a plain lock shows
    // the still white one.
    if (waitsForTap) {
        if (ui.lockWhite) ui.lockWhite->SetActive(false);
        if (ui.lockStar) ui.lockStar->SetActive(true);
        if (ui.lockDark) ui.lockDark->SetActive(true);
        AnimateTapToUnlock();
    } else {
        if (ui.lockWhite) ui.lockWhite->SetActive(true);
        if (ui.lockStar) ui.lockStar->SetActive(false);
        if (ui.lockDark) ui.lockDark->SetActive(false);
    }
}

// The tweens are killed before the angles are written, otherwise a running rotation would go on
// changing them.
void Ticket::ResetLockRotation() {
    auto& ui = ticketTextUI;
    if (ui.lockStar) {
        Tweens::KillTweensOf(*ui.lockStar);
        ui.lockStar->SetLocalEulerAngles(rot);
    }
    if (ui.lockDark) {
        Tweens::KillTweensOf(*ui.lockDark);
        ui.lockDark->SetLocalEulerAngles(rot2);
    }
}

void Ticket::AnimateTapToUnlock() {
    // The star turns relative to its current angle, so without this reset it would start from
    // wherever the last animation stopped.
    ResetLockRotation();
    auto& ui = ticketTextUI;
    if (ui.lockDark && !ui.lockDarkSpritesAnim.empty()) ui.lockDark->SetSprite(ui.lockDarkSpritesAnim.front());
    // Each loop adds 5 degrees in 0.15 s to the one before, and the linear ease hides the seams,
    // so the star turns evenly and without end.
    if (ui.lockStar)
        Tweens::RotateLocal(*ui.lockStar, {0, 0, 5}, 0.15f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    if (ui.lockDark) Tweens::RotateLocal(*ui.lockDark, {0, 0, 15}, 0.15f).SetLoops(5, LoopType::Yoyo);
}

// Shows the lock's frames 0.07 s apart, then shrinks the lock parts and fades the background. With
// 6 frames the last one appears at 0.35 s and starts the closing sequence.
void Ticket::AnimateUnlocked(std::function<void()> onComplete) {
    auto& ui = ticketTextUI;
    const size_t frames = ui.lockDarkSpritesAnim.size();
    auto finishSequence = [this, onComplete] {
        auto& u = ticketTextUI;
        seq_.Kill();
        seq_ = Tweens::NewSequence(*this);
        // With all parts present the dark lock shrinks from 0 to 0.3 s, the white one from 0.3 to
        // 0.6, the star from 0.15 to 0.45, and the background fades from 0.3 to 0.65.
        if (u.lockDark) seq_.Append(Tweens::Scale(*u.lockDark, 0, 0.3f).SetEase(Ease::InCubic));
        if (u.lockWhite) seq_.Append(Tweens::Scale(*u.lockWhite, 0, 0.3f));
        if (u.lockStar) seq_.Insert(0.15f, Tweens::Scale(*u.lockStar, 0, 0.3f));
        if (u.lockedBg) {
            SpriteRenderer* bg = u.lockedBg;
            seq_.Insert(0.3f, Tweens::To(
                                  *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.0f, 0.35f));
        }
        seq_.OnComplete([this, onComplete] {
            // The card is unlocked and the UI and input are released before onComplete, so the
            // callback already finds the new state.
            SetIfLocked(false, false);
            GameShell::SetBlockUI(false);
            InputManager::BLOCK_INPUT = false;
            if (onComplete) onComplete();
        });
    };
    // Without frames or a dark lock to show them on, the closing sequence starts at once, so the
    // card still gets unlocked.
    if (frames == 0 || !ui.lockDark) return finishSequence();
    for (size_t i = 0; i < frames; ++i) {
        Delay::Execute(
            *this,
            [this, i, frames, finishSequence] {
                ticketTextUI.lockDark->SetSprite(ticketTextUI.lockDarkSpritesAnim[i]);
                if (i + 1 == frames) finishSequence();
            },
            static_cast<float>(i) * 0.07f);
    }
}

// --- sorting and overlays ---

void Ticket::SetForMenuZoom() {
    if (foregroundSpriteRenderer) foregroundSpriteRenderer->SetSortingOrder(0);
    if (bottomTextLabel) bottomTextLabel->SetSortingOrder(0);
}

// Restores fixed orders, not those found before the zoom: the foreground at 2, above the label at
// 1.
void Ticket::SetForMenuZoom_Revert() {
    if (foregroundSpriteRenderer) foregroundSpriteRenderer->SetSortingOrder(2);
    if (bottomTextLabel) bottomTextLabel->SetSortingOrder(1);
}

namespace {
// Visits the node itself and then all its descendants, parents first.
void ForEachDrawn(Node& n, const std::function<void(Node&)>& f) {
    f(n);
    for (const auto& c : n.Children()) ForEachDrawn(*c, f);
}
}  // namespace

// Moves every drawn part of the card to one sorting layer, then orders the main parts within it:
// the locked background at 3 lies over the pictures, the star at 4 over that, and the two locks at
// 5 on top.
static void MoveToLayer(Ticket& t, const std::string& layer, bool tutorial) {
    ForEachDrawn(t, [&](Node& n) {
        if (auto* r = dynamic_cast<Renderer*>(&n)) r->SetSortingLayer(layer);
        if (auto* g = dynamic_cast<Graphic*>(&n)) g->SetSortingLayer(layer);
    });
    if (t.backgroundImage) t.backgroundImage->SetSortingOrder(0);
    if (t.foregroundImage) t.foregroundImage->SetSortingOrder(tutorial ? 2 : 0);
    auto& ui = t.ticketTextUI;
    if (ui.lockedBg) ui.lockedBg->SetSortingOrder(3);
    if (ui.lockWhite) ui.lockWhite->SetSortingOrder(5);
    if (ui.lockDark) ui.lockDark->SetSortingOrder(5);
    if (ui.lockStar) ui.lockStar->SetSortingOrder(4);
}

void Ticket::SetLayerDefault() {
    MoveToLayer(*this, "Default", false);
}

void Ticket::SetLayerTutorial() {
    MoveToLayer(*this, "AdLoader", true);
}

void Ticket::FadeInOverlay() {
    SpriteRenderer* bg = ticketTextUI.fadeBg;
    if (!bg) return;
    // A fade still running is stopped, and the overlay starts again from CLEAR_COLOR on its way to
    // an alpha of 0.6.
    Tweens::KillTweensOf(*bg);
    bg->SetColor(CLEAR_COLOR);
    bg->SetEnabled(true);
    Tweens::To(
        *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.6f, 0.4f);
}

// A time of 0 or less switches the overlay off at once. Otherwise the fade starts from the alpha
// it has now, which may be that of an unfinished fade-in, and the renderer is disabled at the end
// so it is no longer drawn.
void Ticket::FadeOutOverlay(float time) {
    SpriteRenderer* bg = ticketTextUI.fadeBg;
    if (!bg) return;
    Tweens::KillTweensOf(*bg);
    auto off = [bg] {
        bg->SetColor(CLEAR_COLOR);
        bg->SetEnabled(false);
    };
    if (time <= 0) return off();
    Tweens::To(
        *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.0f, time)
        .OnComplete(off);
}

}  // namespace quibb
