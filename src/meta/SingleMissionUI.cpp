/*
 * Turns a daily mission record into what one row shows and keeps the row's look in step with it.
 * The text form of SetMission skips a mission already bound, parses the rest and hands them to the
 * record form, which fills in reward, progress and texts and picks a look for ApplyLook.
 * Completion and taps on the claim button are passed to the owner, which does the claiming.
 * AnimateClaimed fades a row to the claimed colours, and a flag shared with ApplyLook keeps a
 * rebind from cutting that fade short.
 */
#include "meta/SingleMissionUI.h"

#include <algorithm>
#include <initializer_list>

#include "core/Delay.h"
#include "core/TextUtils.h"
#include "core/UiUtils.h"
#include "meta/DailyMissionsUI.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"

namespace quibb {

namespace {

// Null is allowed, so a row may go without some of the parts.
void SetOn(Node* n, bool on) {
    if (n) n->SetActive(on);
}

// A decoration shown in white (as drawn) or transparent white (hidden). A panel keeps its own fill and takes only
// the alpha; an image is tinted.
void Tint(Graphic* g, Color c) {
    if (!g) return;
    if (dynamic_cast<Panel*>(g))
        UiUtils::SetAlpha(*g, c.a);
    else
        g->SetColor(c);
}

// A text colour; the dark greens of the claimed look stand on a light outline, the light colours on a dark one.
void TextColor(Label* l, Color c) {
    if (!l) return;
    l->SetColor(c);
    // The sum of the channels runs from 0 to 3. The claimed greens come to about 0.32 and 0.40 and
    // count as dark; the unclaimed subtitle's 2.35 and white's 3 count as light.
    const bool dark = c.r + c.g + c.b < 1.2f;
    l->SetOutlineColor(dark ? Color(1, 1, 1, 0.35f) : Color(0, 0, 0, 0.55f));
}

std::string Tr(const char* term) {
    return Localization::Shared().Translate(term);
}

std::string Number(int32_t n) {
    return TextUtils::SeparateTousands(n);
}

}  // namespace

std::string SingleMissionUI::TitleOf(const DailyMission& m) {
    // Stays null for NULL_ and for a value outside the enum, which gives an empty title.
    const char* term = nullptr;
    switch (m.missionType) {
        case DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE:
            term = "Scratch";
            break;
        case DailyMissionType::REACH_NEXT_LEVEL:
            term = "ReachNextLevel";
            break;
        case DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE:
            term = "Win";
            break;
        case DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY:
            term = "ScratchFreeTicket";
            break;
        case DailyMissionType::BINGO_BET_SUM:
            term = "Bet";
            break;
        case DailyMissionType::BINGO_OPEN_CHESTS:
        case DailyMissionType::PYRAMID_OPEN_CHESTS:
            term = "Open";
            break;
        case DailyMissionType::BINGO_GET_BINGOS:
            term = "Get";
            break;
        case DailyMissionType::PYRAMID_REACH_ROW:
            term = "Reach";
            break;
        case DailyMissionType::PYRAMID_PLAY_BET_VALUE_COUNT:
            term = "PlaceBetMultipleTimesPyramid";
            break;
        case DailyMissionType::WATCH_VIDEO:
            term = "WatchVideo";
            break;
        case DailyMissionType::NULL_:
            break;
    }
    return term ? Localization::Shared().ToUpper(Tr(term)) : std::string();
}

// The main target is a count or a sum. The secondary one is a bet in PYRAMID_PLAY_BET_VALUE_COUNT,
// where 5 and 100 read "5X 100", and picks the ticket in the ticket missions. Types whose title
// says it all get an empty subtitle.
std::string SingleMissionUI::SubtitleOf(const DailyMission& m, const std::string& ticketName) {
    const std::string n = Number(m.missionGetValue);
    std::string s;
    switch (m.missionType) {
        case DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE:
        case DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY:
            s = n + "x " + ticketName;
            break;
        case DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE:
            s = n + " " + Tr("in") + " " + ticketName;
            break;
        case DailyMissionType::BINGO_BET_SUM:
            s = n + " " + Tr("in") + " BINGO";
            break;
        case DailyMissionType::BINGO_OPEN_CHESTS:
            s = n + " " + Tr("ChestsInBingo");
            break;
        case DailyMissionType::BINGO_GET_BINGOS:
            s = n + "x BINGO";
            break;
        case DailyMissionType::PYRAMID_OPEN_CHESTS:
            s = n + " " + Tr("ChestsInPyramid");
            break;
        case DailyMissionType::PYRAMID_REACH_ROW:
            s = n + " " + Tr("RowInPyramid");
            break;
        case DailyMissionType::PYRAMID_PLAY_BET_VALUE_COUNT:
            s = Tr("Bet") + " " + n + "x " + Number(m.missionGetValueSecondary) + " " + Tr("in") + " PYRAMID";
            break;
        case DailyMissionType::REACH_NEXT_LEVEL:
        case DailyMissionType::WATCH_VIDEO:
        case DailyMissionType::NULL_:
            break;
    }
    return Localization::Shared().ToUpper(s);
}

bool SingleMissionUI::SetMission(const std::string& text) {
    const std::string& lang = Localization::Shared().CurrentLanguage();
    // The language is compared too, because the same mission has to be written anew after a
    // language change.
    if (text == missionText && lang == missionLang) return true;
    // Parsed into a local, so a text that throws halfway leaves `mission` and the row untouched.
    // The text is remembered only after a successful bind, so a bad one is tried again at the next
    // call.
    DailyMission m;
    try {
        m.Import(text);
    } catch (const std::exception&) {
        return false;
    }
    SetMission(m);
    missionText = text;
    missionLang = lang;
    return true;
}

void SingleMissionUI::SetMission(const DailyMission& record) {
    mission = record;
    const bool diamonds = record.rewardIsDiamonds == 1;
    SetOn(iconRewardDiamonds, diamonds);
    // 24999 coins still get the plain icon and 25000 the high one; the small icons make no such
    // difference.
    SetOn(iconRewardCoins, !diamonds && record.rewardValue < 25000);
    SetOn(iconRewardCoinsHigh, !diamonds && record.rewardValue >= 25000);
    SetOn(iconRewardDiamondsSmall, diamonds);
    SetOn(iconRewardCoinsSmall, !diamonds);

    const int32_t target = record.missionGetValue;
    // A target of 0 or less counts as reached and fills the bar, which also avoids dividing by
    // zero. 7 of 10 gives 0.7, or about 340 of the default 486.34 width.
    SetProgressBarPct(target > 0 ? static_cast<float>(record.currentValue) / static_cast<float>(target) : 1.0f);
    // Progress past the target is shown as the target: 12 of 10 reads 10/10. The inner max keeps
    // the upper bound from falling below 0, for which std::clamp is undefined.
    const int32_t shown = std::clamp(record.currentValue, 0, std::max(target, 0));
    if (completionRatioText) completionRatioText->SetText(Number(shown) + "/" + Number(target));
    // ApplyLook only ever turns the number off, for a claimed row, so it has to come back on here
    // before the look is applied.
    SetOn(titleNumber, true);

    // Only rows that have an imageBorder get the inline reward sprite, 1 for diamonds and 2 for
    // coins.
    if (rewardText)
        rewardText->SetText(TextUtils::FormatPriceValue(record.rewardValue) +
                            (imageBorder ? (diamonds ? " <sprite=1>" : " <sprite=2>") : ""));

    // A claimed record wins over everything else. Slot 4 (entryID 3) offers its button even before
    // the target is reached.
    const bool complete = record.currentValue >= target;
    if (record.claimed == 1) {
        ApplyLook(Look::Claimed);
    } else if (complete || entryID == 3) {
        // Has to be read before ApplyLook, which turns the claim button on; read afterwards, it
        // would be false for a row with a button and the owner would not hear of the completion. A
        // row that was already claimable does not report again.
        const bool firstSeenComplete = complete && !ClaimActive();
        ApplyLook(Look::Claimable);
        if (firstSeenComplete && owner) owner->OnMissionCompleted(*this);
    } else {
        ApplyLook(Look::InProgress);
    }

    if (titleText) titleText->SetText(TitleOf(record));
    if (subTitleText) {
        // Only these types keep a ticket in the secondary target; looking up a name for a Pyramid
        // bet would be meaningless.
        const bool ticket = record.missionType == DailyMissionType::SCRATCH_TICKET_COUNT_NO_FREE ||
                            record.missionType == DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE ||
                            record.missionType == DailyMissionType::SCRATCH_TICKET_COUNT_FREE_ONLY;
        const std::string name = ticket && owner ? owner->TicketName(record.missionGetValueSecondary) : std::string();
        subTitleText->SetText(SubtitleOf(record, name));
    }
}

void SingleMissionUI::ApplyLook(Look look) {
    const bool claimed = look == Look::Claimed;
    const bool claimable = look == Look::Claimable;
    // A row rebound to another mission while its claim still animates (the main menu's row moves on) stops it.
    if (!claimed && claimAnimating_) {
        claimAnimating_ = false;
        claimEnd_.Cancel();
        // These are the six nodes AnimateClaimed tweens. One added there belongs here too, or its
        // tween would go on painting over the new look.
        for (Node* n : std::initializer_list<Node*>{iconBgGray, iconBgGreen, greenBarOverlay, greenTitleBg, titleText,
                                                    subTitleText})
            if (n) Tweens::KillTweensOf(*n);
    }
    // Setting the colours during the claim animation would jump to its end. The switches below
    // still apply, as they are not animated.
    if (!(claimed && claimAnimating_)) {
        Tint(iconBgGray, claimed ? transCol : whiteCol);
        Tint(iconBgGreen, claimed ? whiteCol : transCol);
        Tint(greenBarOverlay, claimed ? whiteCol : transCol);
        Tint(greenTitleBg, claimed ? whiteCol : transCol);
        TextColor(titleText, claimed ? titleColClaimed : whiteCol);
        TextColor(subTitleText, claimed ? subtitleColClaimed : subtitleColUnclaimed);
    }
    if (claimed) SetOn(titleNumber, false);
    SetOn(clipImg, look == Look::InProgress);
    SetOn(inProgressStatus, look == Look::InProgress);
    SetOn(imageBorder, claimable);
    SetOn(checkBox, claimed);
    SetOn(completedStatus, claimed);
    // Hidden only while claimable; a claimed row shows its ratio again.
    SetOn(completionRatioText, !claimable);
    if (claimBtn) {
        claimBtn->SetActive(claimable);
        if (claimable)
            UiUtils::OnClick(*claimBtn, [this] {
                if (owner) owner->Claim(*this);
            });
    }
}

// The flag goes up first, so that a rebind to the claimed look during the fade leaves the colours
// alone. Number, check box and status change at once; only colours take `time`.
void SingleMissionUI::AnimateClaimed(float time) {
    claimAnimating_ = true;
    auto fade = [time](Graphic* g, float alpha) {
        if (!g) return;
        Tweens::KillTweensOf(*g);
        Tweens::FadeColor(*g, alpha, time);
    };
    auto color = [time](Label* l, Color c) {
        if (!l) return;
        Tweens::KillTweensOf(*l);
        // The light outline is set at once, the same one TextColor picks for dark greens, since
        // the tween drives just the text colour.
        l->SetOutlineColor(Color(1, 1, 1, 0.35f));
        Tweens::To(
            *l, [l] { return l->Color(); }, [l](Color v) { l->SetColor(v); }, c, time);
    };
    fade(iconBgGray, 0);
    fade(iconBgGreen, 1);
    fade(greenBarOverlay, 1);
    fade(greenTitleBg, 1);
    color(titleText, titleColClaimed);
    color(subTitleText, subtitleColClaimed);
    SetOn(titleNumber, false);
    SetOn(checkBox, true);
    SetOn(completedStatus, true);
    // The end of an earlier run would otherwise clear the flag in the middle of this one.
    claimEnd_.Cancel();
    claimEnd_ = Delay::Execute(
        *this, [this] { claimAnimating_ = false; }, time);
}

// The button's switch doubles as the memory of the last look, since ApplyLook turns it on for the
// claimable one only. A row without a button answers false.
bool SingleMissionUI::ClaimActive() const {
    return claimBtn && claimBtn->ActiveSelf();
}

void SingleMissionUI::SetProgressBarPct(float pct) {
    if (!progressBarRT) return;
    progressBarRT->SetSizeDelta({barMaxWidth * std::clamp(pct, 0.0f, 1.0f), progressBarRT->SizeDelta().y});
}

void SingleMissionUI::SetFlagNumber(int i) {
    // An index with no sprite leaves the flag as it was.
    if (!numberFlagImg || i < 0 || i >= static_cast<int>(numberFlags.size())) return;
    numberFlagImg->SetSprite(numberFlags[static_cast<size_t>(i)]);
}

void SingleMissionUI::SetTutorialState() {
    // With its own sorting the row leaves the order of the canvas it sits in, and its canvas has
    // to receive rays itself for the claim button to be tapped.
    Canvas& c = GetNode().AddCanvas();
    c.SetOverrideSorting(true);
    c.SetSortingLayer("AdLoader");
    c.SetSortingOrder(2);
    c.SetReceivesRays(true);
}

void SingleMissionUI::DestroyTutorialState() {
    // Sorting and rays were set on that canvas alone, so removing it undoes them together.
    GetNode().RemoveCanvas();
}

}  // namespace quibb
