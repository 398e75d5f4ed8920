/*
 * Drives the social component on a scene node against game services held in memory, and checks
 * sign-in, achievement and score reports, the player profile and the generated opponents. Each
 * fixture test clears the game statics, installs the fake services, builds the node and then steps
 * frames, because reports reach the services in the next frame and not inside the call. What
 * arrives is read back from the counters, percentages and scores in the services. The last two
 * tests need no scene: they check the static name table and seeded random draws.
 */
#include "services/SocialCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "core/GameStatic.h"
#include "meta/Tutorial.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/outside/GameServices.h"
#include "record/PlayerData.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// The local game services in memory, counting sign-ins and screens, with a sign-in that can fail.
struct TestServices : LocalGameServices {
    // The presenter counts a requested screen instead of showing it; a value other than
    // Achievements counts as a leaderboard. The lambda holds this object's address, so the object
    // must stay where it was built.
    TestServices() : LocalGameServices({}) {
        SetPresenter([this](Screen s) { (s == Screen::Achievements ? achievementScreens : leaderboardScreens)++; });
    }
    int signIns = 0;
    // Read at each call, so a test can change the outcome between two taps.
    bool fail = false;
    int achievementScreens = 0;
    int leaderboardScreens = 0;
    // Counts an attempt before its outcome is known, so failed ones are included. A failure
    // answers inside the call, before SignIn has returned to its caller.
    void SignIn(std::function<void(bool)> done) override {
        ++signIns;
        if (fail)
            done(false);
        else
            LocalGameServices::SignIn(std::move(done));
    }
    // Follows the same switch as SignIn but is not counted, so signIns measures calls to SignIn
    // alone.
    void Authenticate(std::function<void(bool)> done) override {
        if (fail)
            done(false);
        else
            LocalGameServices::Authenticate(std::move(done));
    }
    // An id that is not in the list gives 0, just as one without progress does; an expected 0
    // covers both cases.
    double Percent(std::string_view id) {
        for (auto& a : Achievements())
            if (a.id == id) return a.percent;
        return 0;
    }
};

struct SocialCenterTest : ::testing::Test {
    test::QuietLog quiet;
    Engine engine;
    TestServices services;
    // Points to the component held by the scene node, so the fixture does not delete it.
    SocialCenter* social = nullptr;

    void SetUp() override {
        // Flags such as AUTH_OK and TUTORIAL_IN_PROGRESS are static and outlive a test. Clearing
        // them comes first, so that the services installed next meet a signed-out start.
        GameStatics::ResetAll();
        SocialCenter::SetServices(&services);
        engine.BeginSceneBuild();
        social = &engine.SceneRoot().AddChild<Node>("Social").AddComponent<SocialCenter>();
        engine.EndSceneBuild();
    }
    void TearDown() override { GameStatics::ResetAll(); }
    // Rounds to the nearest whole frame at 60 frames a second: 0.02 s gives 1.2 + 0.5, cut to one
    // frame, and 0.1 s gives six.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Step(1.0f / 60);
    }
};

TEST_F(SocialCenterTest, TheFirstTapSignsInAndOpensNothingTheNextOpensTheScreen) {
    LogCapture log;
    social->ShowAchievements();
    Run(0.1f);
    EXPECT_TRUE(SocialCenter::AUTH_OK);
    // The tap that began the sign-in is not remembered, so its success opens no screen.
    EXPECT_EQ(services.achievementScreens, 0);
    EXPECT_TRUE(log.Contains("SocialCenter : AUTH"));
    EXPECT_TRUE(log.Contains("Authenticated, checking achievements"));
    // An empty list is the normal state at a first sign-in; the progress report that follows fills
    // in the first achievement.
    EXPECT_TRUE(log.Contains("Error: no achievements found"));
    EXPECT_TRUE(log.Contains("Successfully reported achievement progress"));
    EXPECT_EQ(services.Percent("Achievement01"), 100.0);
    social->ShowAchievements();
    social->ShowLeaderBoards();
    EXPECT_EQ(services.achievementScreens, 1);
    EXPECT_EQ(services.leaderboardScreens, 1);
}

TEST_F(SocialCenterTest, RepeatedTapsStartOneSignInAtATime) {
    services.fail = true;
    LogCapture log;
    // No frame runs between the five taps, yet they must share one sign-in even though the fake
    // answers with a failure inside its own call.
    for (int i = 0; i < 5; ++i) social->ShowLeaderBoards();
    Run(0.1f);
    EXPECT_EQ(services.signIns, 1);
    EXPECT_TRUE(log.Contains("Failed to authenticate"));
    EXPECT_FALSE(SocialCenter::AUTH_OK);
    EXPECT_EQ(services.leaderboardScreens, 0);
    // The answer has come, so the next tap tries again.
    services.fail = false;
    social->ShowLeaderBoards();
    Run(0.1f);
    EXPECT_EQ(services.signIns, 2);
    EXPECT_TRUE(SocialCenter::AUTH_OK);
}

TEST_F(SocialCenterTest, ASignInThatWaitsForTheTutorialStartsItsEndPlusOneAndThreeQuarterSeconds) {
    Tutorial::TUTORIAL_IN_PROGRESS = true;
    // The argument true makes the sign-in wait for the tutorial; the tests that pass false are
    // signed in within 0.1 s.
    social->Auth(true);
    // Three seconds is longer than the 1.75 s delay, so a delay counted from the call to Auth
    // instead of from the tutorial's end would show up here.
    Run(3.0f);
    EXPECT_EQ(services.signIns, 0);
    Tutorial::TUTORIAL_IN_PROGRESS = false;
    // The two runs bracket the delay: 1.6 s falls short of 1.75 s, and 1.6 + 0.3 = 1.9 s lies past
    // it.
    Run(1.6f);
    EXPECT_EQ(services.signIns, 0);
    Run(0.3f);
    EXPECT_EQ(services.signIns, 1);
}

TEST_F(SocialCenterTest, GatedReportsWaitForASignInAndTicketIncrementsDoNot) {
    SocialCenter::ReportScore(5000);
    SocialCenter::FreeScratchSpecialist();
    SocialCenter::BingoBabySteps();
    SocialCenter::IncrementTickets(2);
    for (std::string_view id : SocialCenter::TICKETS) EXPECT_EQ(services.Percent(id), 0) << "in the next frame";
    Run(0.02f);
    EXPECT_EQ(services.BestScore(SocialCenter::LEADERBOARD_ID), 0);
    EXPECT_EQ(services.Percent(SocialCenter::FREE_SPECIALIST), 0);
    EXPECT_EQ(services.Percent(SocialCenter::BINGO_BABY_STEPS), 0);
    for (std::string_view id : SocialCenter::TICKETS) EXPECT_GT(services.Percent(id), 0) << id;

    social->Auth(false);
    Run(0.1f);
    ASSERT_TRUE(SocialCenter::AUTH_OK);
    SocialCenter::ReportScore(5000);
    SocialCenter::ReportScore(3000);  // the board keeps the best
    SocialCenter::FreeScratchSpecialist();
    // These reports share one signature, so a loop over function pointers can send them all.
    for (auto report : {&SocialCenter::BingoBabySteps, &SocialCenter::BingoSpecialist, &SocialCenter::ClimbPyramid1,
                        &SocialCenter::ClimbPyramid2, &SocialCenter::BonusHunter, &SocialCenter::AddictedToScratching})
        report();
    // The zero also shows that the 5000 reported before the sign-in was dropped and not kept to be
    // sent afterwards.
    EXPECT_EQ(services.BestScore(SocialCenter::LEADERBOARD_ID), 0) << "the reports go in the next frame";
    Run(0.02f);
    EXPECT_EQ(services.BestScore(SocialCenter::LEADERBOARD_ID), 5000);
    // This one grows in steps, so a single report need only leave it above 0, while the six below
    // reach 100 at once.
    EXPECT_GT(services.Percent(SocialCenter::FREE_SPECIALIST), 0);
    for (std::string_view id :
         {SocialCenter::BINGO_BABY_STEPS, SocialCenter::BINGO_SPECIALIST, SocialCenter::CLIMB_PYRAMID_1,
          SocialCenter::CLIMB_PYRAMID_2, SocialCenter::BONUS_HUNTER, SocialCenter::ADDICTED_SCRATCHING})
        EXPECT_EQ(services.Percent(id), 100.0) << id;
}

TEST_F(SocialCenterTest, StartUpCompletionReportsAndTheProfileTravelsWithThePlayerRecord) {
    test::GameDataFolder data;
    SocialCenter::InsertToDB();
    EXPECT_FALSE(PlayerManager::playerData()) << "no record loaded: nothing to write into";
    PlayerManager::Load();
    // With no profile in memory, InsertToDB leaves the name NAME and avatar 0 in the record.
    SocialCenter::userDB = std::nullopt;
    SocialCenter::InsertToDB();
    EXPECT_EQ(PlayerManager::Data().profilePlayerName, "NAME");
    EXPECT_EQ(PlayerManager::Data().profilePlayerAvatarID, 0);

    // Values unlike the defaults, so that a profile read from the record can be told from a fresh
    // one.
    PlayerManager::Data().profilePlayerName = "Mia";
    PlayerManager::Data().profilePlayerAvatarID = 4;
    std::vector<bool> reports;
    social->onSdkInitComplete = [&reports](bool ok) { reports.push_back(ok); };
    // The offline path answers inside the call: no frame is run before the checks, and exactly one
    // report of true is expected.
    social->Authenticate_Offline();
    EXPECT_EQ(reports, std::vector<bool>{true});
    ASSERT_TRUE(SocialCenter::userDB.has_value());
    EXPECT_EQ(SocialCenter::userDB->name, "Mia");
    EXPECT_EQ(SocialCenter::userDB->avatarID, 4);
}

TEST_F(SocialCenterTest, TheLocalScreensListTheAchievementsAndTheBestScoreUntilClosed) {
    social->Auth(false);
    Run(0.1f);
    SocialCenter::IncrementTickets(3);
    SocialCenter::ReportScore(1234567);
    Run(0.02f);
    GameServicesScreen& screen = social->Screen();
    // Shown directly because the fake's presenter counts requests and displays nothing.
    screen.Show(social->GetNode(), LocalGameServices::Screen::Achievements, services);
    ASSERT_TRUE(screen.IsVisible());
    const std::string list = screen.List()->Text();
    EXPECT_NE(list.find("Achievement01  100 %"), std::string::npos) << list;
    EXPECT_NE(list.find("Tickets 7  3 %"), std::string::npos) << list;
    // A second Show without a Hide replaces the list's text.
    screen.Show(social->GetNode(), LocalGameServices::Screen::Leaderboard, services);
    EXPECT_NE(screen.List()->Text().find("Your best: 1,234,567"), std::string::npos) << screen.List()->Text();
    screen.Hide();
    EXPECT_FALSE(screen.IsVisible());
}

TEST(SocialCenterNames, TheOpponentTableHasSixtyDistinctNamesOfTheRightForms) {
    const auto& names = SocialCenter::usernames;
    // The three forms counted below add up to 25 + 12 + 23 = 60 entries, so 60 distinct names mean
    // that none repeats.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 60u);
    int players = 0, lettersOnly = 0, lettersDigits = 0, digitsFirst = 0;
    bool zorvfan = false;
    for (std::string_view n : names) {
        SCOPED_TRACE(std::string(n));
        ASSERT_FALSE(n.empty());
        for (char c : n) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        // Matches Player followed by four digits, such as Player0042; these names skip the length
        // limits and the other counts.
        if (n.size() == 10 && n.substr(0, 6) == "Player" &&
            std::all_of(n.begin() + 6, n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            ++players;
            continue;
        }
        EXPECT_GE(n.size(), 3u);
        EXPECT_LE(n.size(), 13u);
        zorvfan |= n == "Zorvfan";
        // Skips leading digits and then finds the first digit after a letter: in 7abc42 the
        // letters start at 1 and the result is 4. It is used just for names that end in a digit.
        const size_t firstDigitAfterLetters = n.find_first_of("0123456789", n.find_first_not_of("0123456789"));
        const bool endsWithDigits = std::isdigit(static_cast<unsigned char>(n.back()));
        // A name that does not end in a digit may hold none at all, so a leading digit is accepted
        // only together with trailing ones.
        if (!endsWithDigits) {
            EXPECT_EQ(n.find_first_of("0123456789"), std::string_view::npos);
            ++lettersOnly;
        } else {
            // Letters, then only digits to the end.
            EXPECT_TRUE(std::all_of(n.begin() + firstDigitAfterLetters, n.end(),
                                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }));
            ++lettersDigits;
            // A subset of lettersDigits, so it does not add to the total of 60.
            if (std::isdigit(static_cast<unsigned char>(n.front()))) ++digitsFirst;
        }
    }
    EXPECT_EQ(players, 25);
    EXPECT_EQ(lettersOnly, 12);
    EXPECT_EQ(lettersDigits, 23);
    EXPECT_EQ(digitsFirst, 3);
    EXPECT_TRUE(zorvfan);
}

TEST(SocialCenterOpponent, OverManySeedsEveryNameAndAvatarStaysInRangeAndAllAreReached) {
    GameStatics::ResetAll();
    const std::set<std::string_view> table(SocialCenter::usernames.begin(), SocialCenter::usernames.end());
    // With 0 avatars the pick must still be 0, the same range as with 1, which is why the limits
    // use max(avatars, 1).
    for (int avatars : {0, 1, 12}) {
        std::set<std::string> names;
        std::set<int32_t> picked;
        // Fixed seeds make the draws repeatable; 2000 of them give about 33 draws for each of the
        // 60 names, enough to reach them all.
        for (uint64_t seed = 0; seed < 2000; ++seed) {
            Random::Seed(seed);
            const UserDB enemy = SocialCenter::GenerateOpponent(avatars);
            ASSERT_TRUE(table.count(enemy.name)) << enemy.name;
            ASSERT_GE(enemy.avatarID, 0);
            ASSERT_LT(enemy.avatarID, std::max(avatars, 1)) << "seed " << seed;
            names.insert(enemy.name);
            picked.insert(enemy.avatarID);
        }
        EXPECT_EQ(names.size(), 60u);
        EXPECT_EQ(picked.size(), static_cast<size_t>(std::max(avatars, 1)));
    }
    bool called = false;
    Random::Seed(7);
    SocialCenter::GetMultiplayerGame(0, "", [&called] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(table.count(static_cast<const std::string&>(SocialCenter::lastEnemyName)));
    EXPECT_EQ(SocialCenter::lastEnemyAvatarID, 0) << "no avatars on this build's settings screen";
    EXPECT_TRUE(SocialCenter::lastLoadedMultiplayerGame.tickets.empty());
    GameStatics::ResetAll();
}

}  // namespace
}  // namespace quibb
