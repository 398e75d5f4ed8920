#pragma once
// Player identity and the game-services platform: sign-in (one at a time), the achievement and leaderboard
// reports with their gates, the platform's achievement and leaderboard screens, the local profile carried between
// the player record and the settings screen, and the generated Versus opponent (a random avatar and a name from
// a fixed table of sixty). It also tells the game core that the service layer has finished starting.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "services/GameServicesScreen.h"
#include "services/UserPlayedGame.h"

namespace quibb {

// A profile: a name and an index into the settings screen's avatars.
struct UserDB {
    std::string name = "NAME";
    int32_t avatarID = 0;
};

// Where the local profile shows (the settings screen), and how many avatars it offers the generated opponent.
class ProfileView {
public:
    virtual ~ProfileView() = default;
    virtual void SetAvatarAndName(int32_t avatarId, std::string_view name) = 0;
    virtual int AvatarCount() const = 0;
};

class SocialCenter : public Behaviour {
public:
    static inline GameStatic<bool> AUTH_OK{false, "SocialCenter::AUTH_OK"};
    // The settings screen, which the main scene names.
    static inline GameStatic<ProfileView*> profileView{nullptr, "SocialCenter::profileView"};

    // Identifiers of the game-services configuration.
    static constexpr std::string_view LEADERBOARD_ID = "leaderboard_best_win";
    static constexpr std::array<std::string_view, 7> TICKETS = {
        "achievement_tickets_1", "achievement_tickets_2", "achievement_tickets_3", "achievement_tickets_4",
        "achievement_tickets_5", "achievement_tickets_6", "achievement_tickets_7"};
    static constexpr std::string_view BINGO_BABY_STEPS = "achievement_bingo_baby_steps";
    static constexpr std::string_view BINGO_SPECIALIST = "achievement_bingo_specialist";
    static constexpr std::string_view CLIMB_PYRAMID_1 = "achievement_climb_pyramid_1";
    static constexpr std::string_view CLIMB_PYRAMID_2 = "achievement_climb_pyramid_2";
    static constexpr std::string_view BONUS_HUNTER = "achievement_bonus_hunter";
    static constexpr std::string_view FREE_SPECIALIST = "achievement_free_specialist";
    static constexpr std::string_view ADDICTED_SCRATCHING = "achievement_addicted_to_scratching";
    // Reported at 100 % after each successful sign-in.
    static constexpr std::string_view FIRST_ACHIEVEMENT = "Achievement01";

    static inline GameStatic<std::optional<UserDB>> userDB{"SocialCenter::userDB"};
    static inline GameStatic<int32_t> lastEnemyAvatarID{0, "SocialCenter::lastEnemyAvatarID"};
    static inline GameStatic<std::string> lastEnemyName{"SocialCenter::lastEnemyName"};
    static inline GameStatic<UserPlayedGame> lastLoadedMultiplayerGame{"SocialCenter::lastLoadedMultiplayerGame"};
    // The opponent-name table.
    static const std::array<std::string_view, 60> usernames;

    // Set by the game core to its start-up-complete handler.
    std::function<void(bool)> onSdkInitComplete;

    // Signs in: with waitForTutorial, after the first-run tutorial and 1.75 s more. A sign-in still running makes
    // further calls do nothing.
    void Auth(bool waitForTutorial);
    bool IsSigningIn() const { return signInRunning_; }
    // Open the platform's screens when signed in; otherwise start a sign-in (and open nothing).
    void ShowAchievements();
    void ShowLeaderBoards();

    // The reports below are decided (their gates read) when they are called and go to the platform in the next
    // frame (the component's Update), after the action or the screen that made them, so that frame never waits on
    // the platform's store; without a component (or when it goes) they go at once.
    static void ReportScore(int64_t score);
    // Not gated: the platform is asked even when nobody is signed in.
    static void IncrementTickets(int32_t inc);
    static void FreeScratchSpecialist();
    static void BingoBabySteps();
    static void BingoSpecialist();
    static void ClimbPyramid1();
    static void ClimbPyramid2();
    static void BonusHunter();
    static void AddictedToScratching();

    // Start-up finished: reports completion to the game core and loads the profile.
    void Authenticate_Offline();
    void LoadFromDB(bool localOnly = false, std::function<void()> onComplete = {}, std::function<void()> onFailed = {});
    static void InsertToDB(bool localOnly = false, std::function<void()> onComplete = {});
    // The connectivity flag; when offline, also the "no connection" banner.
    static bool CheckInternet();
    // Generates the Versus opponent into lastEnemyName, lastEnemyAvatarID and lastLoadedMultiplayerGame, then calls
    // onCompleteLocal at once.
    static void GetMultiplayerGame(int32_t tier, std::string_view userID, std::function<void()> onCompleteLocal,
                                   std::function<void()> onFailedLocal = {});
    // A random opponent: an avatar in [0, avatarCount) (0 when there are none) and a name from the table.
    static UserDB GenerateOpponent(int avatarCount);
    void InitializeGameServices();

    // Shows the local game services' screens while this component lives.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    GameServicesScreen& Screen() { return screen_; }

    // The platform the reports go to: this build's local one unless a test put another in place.
    static void SetServices(GameServices* services);
    static GameServices& Services();

private:
    void SignInNow();
    void OnAuthenticated(bool success);
    // A report for the next frame, or now without a component to send it.
    static void Send(std::function<void()> report);
    // Progress 100 for the achievement, when signed in.
    static void Complete(std::string_view id);
    // Sends the reports waiting, in the order they were made.
    static void SendWaiting();
    static inline GameStatic<std::vector<std::function<void()>>> waiting_{"SocialCenter::waiting_"};
    static inline GameStatic<SocialCenter*> reporter_{nullptr, "SocialCenter::reporter_"};
    // The frame the oldest waiting report was made in.
    static inline GameStatic<int64_t> waitingSince_{0, "SocialCenter::waitingSince_"};
    bool signInRunning_ = false;
    GameServicesScreen screen_;
    static inline GameStatic<GameServices*> services_{nullptr, "SocialCenter::services_"};
};

}  // namespace quibb
