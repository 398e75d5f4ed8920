#pragma once
// One mission row: the four rows of the missions panel, and the main menu's row, which mirrors the first unclaimed
// mission of slots 1 to 3. A row shows its mission's title and subtitle, its progress as a bar and as current over
// target, its reward, and one of three looks: in progress, claimable (its claim button on) and claimed. The claim
// itself, the video of slot 4 and the payment are the missions panel's (DailyMissionsUI).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "record/DailyMission.h"

namespace quibb {

class Button;
class DailyMissionsUI;
class Graphic;
class Image;
class Label;

class SingleMissionUI : public Behaviour {
public:
    // Row colours.
    static constexpr Color whiteCol{1, 1, 1, 1};
    static constexpr Color transCol{1, 1, 1, 0};
    static constexpr Color subtitleColUnclaimed = Color::FromHex(0xAED1D9);
    static constexpr Color subtitleColClaimed = Color::FromHex(0x005C09);
    static constexpr Color titleColClaimed = Color::FromHex(0x143D00);

    // 0..3 = slot 1..4; the main menu's row gets the index of the mission it mirrors.
    int32_t entryID = 0;
    DailyMission mission;
    std::string missionText;
    std::string missionLang;
    float barMaxWidth = 486.34f;

    // Scene references.
    DailyMissionsUI* owner = nullptr;
    Label* titleText = nullptr;
    Label* subTitleText = nullptr;
    Label* completionRatioText = nullptr;
    Label* rewardText = nullptr;
    Node* progressBarRT = nullptr;
    Button* claimBtn = nullptr;
    Node* iconRewardCoins = nullptr;
    Node* iconRewardCoinsHigh = nullptr;
    Node* iconRewardDiamonds = nullptr;
    Node* iconRewardCoinsSmall = nullptr;
    Node* iconRewardDiamondsSmall = nullptr;
    Node* completedStatus = nullptr;
    Node* inProgressStatus = nullptr;
    Node* checkBox = nullptr;
    Node* titleNumber = nullptr;
    Node* imageBorder = nullptr;
    Graphic* iconBgGray = nullptr;
    Graphic* iconBgGreen = nullptr;
    Graphic* greenBarOverlay = nullptr;
    Graphic* greenTitleBg = nullptr;
    Graphic* barStripped = nullptr;
    Graphic* clipImg = nullptr;
    std::vector<Sprite> numberFlags;
    Image* numberFlagImg = nullptr;

    // Rebinds from the text form only when the text or the language differs from the last bound; false when the
    // text does not read (the row is left as it was).
    bool SetMission(const std::string& text);
    void SetMission(const DailyMission& record);
    bool ClaimActive() const;
    void SetProgressBarPct(float pct);
    void SetFlagNumber(int i);
    // Raises the row above the tutorial's dim (its own canvas on "AdLoader", order 2, taking rays), and back.
    void SetTutorialState();
    void DestroyTutorialState();
    Node& rt() const { return GetNode(); }

    // The claimed look, reached over `time` seconds (0: at once).
    void AnimateClaimed(float time);

    // The texts a mission shows, in the current language and upper case; `ticketName` names the ticket of its
    // secondary target.
    static std::string TitleOf(const DailyMission& m);
    static std::string SubtitleOf(const DailyMission& m, const std::string& ticketName);

private:
    enum class Look { InProgress, Claimable, Claimed };
    void ApplyLook(Look look);
    // Set while a claim animates the row; a rebind to the claimed look then leaves the colours to the animation.
    bool claimAnimating_ = false;
    TaskHandle claimEnd_;
};

}  // namespace quibb
