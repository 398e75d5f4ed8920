/*
 * Connects the game to the platform's game services and keeps the player's profile and the
 * invented opponents. Auth leads through SignInNow to OnAuthenticated, and a success sets AUTH_OK,
 * which the screens check before opening. Scores and achievement progress pass through Send into a
 * queue, which the component recorded as reporter_ empties in a later frame's Update or when it is
 * destroyed. With no reporter, a report goes out at once.
 */
#include "services/SocialCenter.h"

#include "core/AntiCheatUtils.h"
#include "core/IngameNotifications.h"
#include "core/TutorialGuide.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "platform/outside/GameServices.h"
#include "platform/text/Localization.h"
#include "record/PlayerData.h"
#include "record/PlayerManager.h"

namespace quibb {

// The groups add up to the declared size: 25 + 12 + 20 + 3 = 60. A shorter list would still
// compile and leave empty names at the end for GenerateOpponent to draw, so change both together.
const std::array<std::string_view, 60> SocialCenter::usernames = {
    // 25 numbered players.
    "Player4821", "Player1093", "Player7756", "Player3310", "Player9052", "Player2467", "Player5184", "Player8839",
    "Player6621", "Player0457", "Player7302", "Player1548", "Player9916", "Player3075", "Player4690", "Player2213",
    "Player8164", "Player5527", "Player6398", "Player0871", "Player7049", "Player3782", "Player9230", "Player1665",
    "Player4406",
    // 12 handles of letters only.
    "Zorvfan", "ScratchKing", "LuckyLuna", "GoldRush", "CoinHunter", "JackpotJoe", "SilverFox", "NightOwl", "RedBaron",
    "MissFortune", "BigWinner", "AceOfCoins",
    // 20 handles of letters followed by digits.
    "Lucky777", "Ace21", "Maxi99", "Scratcher42", "Clover88", "Tina1990", "Rocket12", "Diamond5", "Pyro300",
    "Vegas2024", "Zed007", "Kiki13", "Mika88", "Rex404", "JoyJoy22", "Penny1", "Duke77", "Nova9", "Bolt100", "Gem3000",
    // 3 that also begin with digits.
    "3Dragon7", "2Lucky4", "9Lives99"};

// The pointer is kept, not owned, so the object must outlive its use here; null returns to the
// shared local services.
void SocialCenter::SetServices(GameServices* services) {
    services_ = services;
}

GameServices& SocialCenter::Services() {
    return services_ ? *services_ : LocalGameServices::Shared();
}

void SocialCenter::Awake() {
    if (!reporter_) reporter_ = this;
    if (services_) return;
    // The presenter is held by the shared local services and may be called after this component is
    // gone, hence the life token checked before any member is touched.
    LocalGameServices::Shared().SetPresenter([this, life = Life()](LocalGameServices::Screen which) {
        if (!life.expired()) screen_.Show(GetNode(), which, Services());
    });
}

void SocialCenter::Update() {
    // Reports made in this frame (an action routed before the components' updates) wait for the next.
    if (reporter_ == this && !waiting_.empty() && Engine::Get().GetTime().frameCount > waitingSince_) SendWaiting();
}

void SocialCenter::OnDestroy() {
    // Reports still queued are sent before the role is given up, since no later Update of this
    // component would send them.
    if (reporter_ == this) {
        SendWaiting();
        reporter_ = nullptr;
    }
    if (!services_) LocalGameServices::Shared().SetPresenter({});
}

void SocialCenter::Auth(bool waitForTutorial) {
    // Repeated taps while a sign-in runs would start overlapping ones; the running one answers them all.
    if (signInRunning_) return;
    signInRunning_ = true;
    Scheduler& scheduler = Engine::Get().GetScheduler();
    scheduler.WaitWhile(
        *this, [waitForTutorial] { return waitForTutorial && TutorialGuide::TUTORIAL_IN_PROGRESS; },
        [this, waitForTutorial] {
            // The delay starts only after the tutorial wait has ended: 1.75 seconds when the
            // caller asked to wait for the tutorial, otherwise none.
            Engine::Get().GetScheduler().After(*this, waitForTutorial ? 1.75f : 0.0f, [this] { SignInNow(); });
        });
}

void SocialCenter::SignInNow() {
    Log::Info("SocialCenter : AUTH");
    GameServices& services = Services();
    // Two separate requests are made, and a success of either sets AUTH_OK. Only the answer to
    // Authenticate clears signInRunning_, so until it comes further calls of Auth return at once.
    services.SignIn([](bool success) {
        if (success) AUTH_OK = true;
    });
    services.Authenticate([this, life = Life()](bool success) {
        if (life.expired()) return;
        signInRunning_ = false;
        OnAuthenticated(success);
    });
}

void SocialCenter::OnAuthenticated(bool success) {
    if (!success) {
        Log::Info("Failed to authenticate");
        return;
    }
    Log::Info("Authenticated, checking achievements");
    Services().LoadAchievements([](std::vector<AchievementState> achievements) {
        if (achievements.empty())
            Log::Info("Error: no achievements found");
        else
            Log::Info("Got " + std::to_string(achievements.size()) + " achievements");
        // Sent whether or not the list came back empty; the count above is only logged.
        Services().ReportProgress(FIRST_ACHIEVEMENT, 100.0, [](bool ok) {
            Log::Info(ok ? "Successfully reported achievement progress" : "Failed to report achievement");
        });
    });
    // Set without waiting for the achievements, so the screens can be opened while the list is
    // still loading.
    AUTH_OK = true;
}

// Before a sign-in the call starts one instead of opening the screen. Nothing opens it when the
// sign-in succeeds, so the player has to ask again.
void SocialCenter::ShowAchievements() {
    if (AUTH_OK)
        Services().ShowAchievementsUI();
    else
        Auth(false);
}

void SocialCenter::ShowLeaderBoards() {
    if (AUTH_OK)
        Services().ShowLeaderboardUI();
    else
        Auth(false);
}

void SocialCenter::Send(std::function<void()> report) {
    if (!reporter_) {
        report();
        return;
    }
    // The frame it is made in: this one, or (made between frames) the one before the next.
    const Engine& engine = Engine::Get();
    // Only the first report of a batch sets the frame. With a count of 10, a report made inside
    // the frame stores 10 and Update sends it at 11; one made between frames stores 9, so the next
    // Update sends it even if the count still reads 10.
    if (waiting_.empty()) waitingSince_ = engine.GetTime().frameCount - (engine.InFrame() ? 0 : 1);
    waiting_.push_back(std::move(report));
}

void SocialCenter::SendWaiting() {
    // A report that makes another sends it in the frame after.
    std::vector<std::function<void()>> reports;
    // Running from a separate list also keeps the loop valid when a report calls Send, which
    // appends to waiting_.
    reports.swap(waiting_);
    for (auto& report : reports) report();
}

void SocialCenter::ReportScore(int64_t score) {
    // AUTH_OK is tested when the report is made, while the services are looked up when it is sent.
    if (AUTH_OK) Send([score] { Services().ReportScore(LEADERBOARD_ID, score, {}); });
}

void SocialCenter::IncrementTickets(int32_t inc) {
    Send([inc] {
        for (std::string_view id : TICKETS) Services().Increment(id, inc, {});
    });
}

void SocialCenter::FreeScratchSpecialist() {
    if (AUTH_OK) Send([] { Services().Increment(FREE_SPECIALIST, 1, {}); });
}

void SocialCenter::Complete(std::string_view id) {
    // The queued report holds a view, not a copy, so the text behind id must live until the report
    // has been sent.
    if (AUTH_OK) Send([id] { Services().ReportProgress(id, 100.0, {}); });
}

void SocialCenter::BingoBabySteps() {
    Complete(BINGO_BABY_STEPS);
}
void SocialCenter::BingoSpecialist() {
    Complete(BINGO_SPECIALIST);
}
void SocialCenter::ClimbPyramid1() {
    Complete(CLIMB_PYRAMID_1);
}
void SocialCenter::ClimbPyramid2() {
    Complete(CLIMB_PYRAMID_2);
}
void SocialCenter::BonusHunter() {
    Complete(BONUS_HUNTER);
}
void SocialCenter::AddictedToScratching() {
    Complete(ADDICTED_SCRATCHING);
}

void SocialCenter::Authenticate_Offline() {
    if (onSdkInitComplete) onSdkInitComplete(true);
    LoadFromDB(false, {}, {});
}

// Takes the name and avatar from the local player data and shows them in the profile view if there
// is one. Without player data, userDB stays as it was.
void SocialCenter::LoadFromDB(bool, std::function<void()>, std::function<void()>) {
    const PlayerData* data = PlayerManager::playerData();
    if (!data) return;
    userDB = UserDB{data->profilePlayerName, data->profilePlayerAvatarID};
    if (profileView) profileView->SetAvatarAndName(userDB->avatarID, userDB->name);
}

// Writes userDB back into the player data. Load the profile first if it is to be kept: with no
// userDB yet, a default one is created and its name and avatar are written.
void SocialCenter::InsertToDB(bool, std::function<void()>) {
    if (!userDB.has_value()) userDB = UserDB{};
    if (PlayerData* data = PlayerManager::playerData()) {
        data->profilePlayerName = userDB->name;
        data->profilePlayerAvatarID = userDB->avatarID;
    }
}

bool SocialCenter::CheckInternet() {
    const bool online = AntiCheatUtils::IS_ONLINE;
    if (!online)
        IngameNotifications::ShowNotification(Localization::Shared().Translate("NO_INTERNET_CONNECTION"), 1.25f);
    return online;
}

UserDB SocialCenter::GenerateOpponent(int avatarCount) {
    UserDB enemy;
    // With no avatars to choose from the opponent takes the first one rather than an index outside the list.
    enemy.avatarID = avatarCount > 0 ? Random::Range(0, avatarCount) : 0;
    enemy.name = std::string(usernames[static_cast<size_t>(Random::Range(0, static_cast<int>(usernames.size())))]);
    return enemy;
}

// The opponent is made up on the spot, and onCompleteLocal runs before this call returns. The
// last-enemy fields and the game are filled in first so that the callback can read them.
void SocialCenter::GetMultiplayerGame(int32_t, std::string_view, std::function<void()> onCompleteLocal,
                                      std::function<void()>) {
    const int avatars = profileView ? profileView->AvatarCount() : 0;
    const UserDB enemy = GenerateOpponent(avatars);
    lastEnemyName = enemy.name;
    lastEnemyAvatarID = enemy.avatarID;
    lastLoadedMultiplayerGame = UserPlayedGame{};
    if (onCompleteLocal) onCompleteLocal();
}

void SocialCenter::InitializeGameServices() {
    Services().SetDebugLog(true);
    Services().Activate();
}

}  // namespace quibb
