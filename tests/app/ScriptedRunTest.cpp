#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "core/Prefs.h"
#include "platform/base/FolderLock.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/store/NrbfReader.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string err;
};

// The quibb program itself, started in the build folder (where relative shots land) with the arguments; its
// standard error is kept.
Result RunQuibb(std::vector<std::string> args) {
    args.insert(args.begin(), QUIBB_EXE);
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(QUIBB_BUILD_DIR) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    Result r;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n > 0)
            r.err.append(buf, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

void ReturningPlayer(const fs::path& dir) {
    PreferenceStore store(dir);
    store.SetInt("gdpr_consent_answered", 1);
    ASSERT_TRUE(store.Flush().Ok());
}

bool IsPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char sig[4] = {};
    in.read(sig, 4);
    return in && std::string(sig + 1, 3) == "PNG";
}

// The scripts in tests/scripts drive the game as it is: a returning player's way from the boot logo to the ticket
// list, and a first run whose block holds against a tap. Their pictures stay in the build folder to look at.
TEST(ScriptedRun, TheScriptsDriveTheGameAndLeaveTheirShots) {
    struct Case {
        const char* script;
        bool returning;
        const char* seed;
        std::vector<const char*> shots;
    };
    for (const Case& c :
         {Case{
              "main-menu-to-tickets.txt", true, "1", {"script-boot.png", "script-main-menu.png", "script-tickets.png"}},
          Case{"first-run.txt",
               false,
               "1",
               {"first-run-pick.png", "first-run-vip-piece.png", "first-run-main-menu.png"}},
          Case{"ticket-round-loss.txt",
               true,
               "2",
               {"round-list.png", "round-list-scrolled.png", "round-zoom.png", "round-scratch-start.png",
                "round-scratched.png", "round-loss-result.png", "round-back-to-zoom.png", "round-tap-to-unlock.png",
                "round-unlocked.png"}},
          Case{"level-up.txt",
               true,
               "2",
               {"levelup-before.png", "levelup-filling.png", "levelup-level-2.png", "levelup-draining.png",
                "levelup-final-fill.png", "levelup-unlocked.png", "levelup-done.png"}},
          Case{"autobuy-carousel.txt",
               true,
               "2",
               {"carousel-zoom.png", "carousel-turning.png", "carousel-turned-left.png", "carousel-random-pick.png",
                "carousel-after-round.png", "autobuy-on.png", "autobuy-bought.png", "autobuy-second.png"}},
          Case{"hand-hint.txt", true, "1", {"hand-incoming.png", "hand-rub.png", "hand-gone.png"}},
          Case{"ticket-list-wheel.txt", true, "1", {"wheel-down.png", "wheel-end.png", "wheel-up.png"}},
          Case{"round-back-to-quit.txt",
               true,
               "1",
               {"walk-big-win.png", "walk-level-up.png", "walk-zoom.png", "walk-list.png", "walk-main-menu.png",
                "walk-quit-prompt.png"}}}) {
        SCOPED_TRACE(c.script);
        test::TempFolder dir;
        if (c.returning) ReturningPlayer(dir.Path());
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + c.script,
                                   "--data-dir", dir.Path().string(), "--seed", c.seed});
        EXPECT_EQ(r.code, 0) << r.err;
        for (const char* shot : c.shots) EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
    }
}

// The guided first run from an empty data folder, in German and in English: the script plays it to the main menu,
// and what the tutorial held back (the consent, the chosen assistant, the tickets and the VIP piece) reaches the store
// with the save at the end of the run.
TEST(ScriptedRun, TheGuidedFirstRunPlaysToTheMainMenuAndIsSavedAfterIt) {
    for (const char* language : {"German", ""}) {
        SCOPED_TRACE(language);
        test::TempFolder dir;
        if (*language) std::ofstream(dir / "language.txt") << language << "\n";
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/first-run.txt",
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        ASSERT_EQ(r.code, 0) << r.err;
        // The stages come in their order, each from the one before it (the swipe takes stage 7 to 8).
        size_t at = 0;
        for (int stage = 2; stage <= 14 && at != std::string::npos; ++stage) {
            at = r.err.find("SET STAGE | New: " + std::to_string(stage) + " Old: " + std::to_string(stage - 1), at);
            EXPECT_NE(at, std::string::npos) << "stage " << stage;
        }
        Prefs::Open(dir.Path());
        EXPECT_EQ(Prefs::Plain().GetInt("gdpr_consent_answered", 0), 1);
        EXPECT_EQ(Prefs::Plain().GetInt("selectedAssistant", -1), 1);
        EXPECT_EQ(Prefs::Plain().GetString("vipCardsCurrentState", "").rfind("80|300|0|", 0), 0u)
            << "the first two Bronze pieces: the tickets' points and the free piece";
        Prefs::Close();
    }
}

// The first run's script cut at its "# stage N" line and left waiting there.
std::string FirstRunUpTo(int stage) {
    std::ifstream in(std::string(QUIBB_SCRIPTS_DIR) + "/first-run.txt");
    std::string out, line;
    while (std::getline(in, line)) {
        out += line + "\n";
        if (line == "# stage " + std::to_string(stage)) break;
    }
    return out + "wait 3600\n";
}

// Starts quibb with the arguments and kills it (SIGKILL) once its log shows the text; false when the run ended
// before.
bool KillWhenLogged(std::vector<std::string> args, const std::string& text) {
    args.insert(args.begin(), QUIBB_EXE);
    int out[2];
    if (::pipe(out) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(QUIBB_BUILD_DIR) != 0) ::_exit(126);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string log;
    bool seen = false;
    char buf[4096];
    for (ssize_t n; !seen && (n = ::read(out[0], buf, sizeof buf)) != 0;) {
        if (n > 0)
            log.append(buf, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
        seen = log.find(text) != std::string::npos;
    }
    ::kill(child, SIGKILL);
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return seen;
}

// A first run killed at each stage of the tutorial leaves nothing of it in the store, so the next run starts the
// tutorial again at the assistant pick, and the player can play it to its end.
TEST(ScriptedRun, AFirstRunKilledAtAnyStageStartsAgainAndCanBeFinished) {
    std::string freshOpened;
    for (int stage = 1; stage <= 14; ++stage) {
        SCOPED_TRACE(stage);
        test::TempFolder dir;
        const fs::path cut = dir / "cut.txt";
        std::ofstream(cut) << FirstRunUpTo(stage);
        const std::string entered = "SET STAGE | New: " + std::to_string(stage) + " Old: ";
        ASSERT_TRUE(KillWhenLogged({"--headless", "--script", cut.string(), "--seconds", "7200", "--data-dir",
                                    dir.Path().string(), "--seed", "1"},
                                   entered));
        {
            PreferenceStore store(dir.Path());
            EXPECT_NE(store.GetInt("gdpr_consent_answered", 0), 1) << "the consent waits for the tutorial's end";
            EXPECT_EQ(store.GetInt("opened_tickets_global", 0), 0);
        }
        // The opened-tickets file stays as a fresh install leaves it.
        std::ifstream opened(dir / "op.dat", std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(opened), {}};
        if (stage == 1) freshOpened = file;
        EXPECT_EQ(file, freshOpened);
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/first-run.txt",
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("SET STAGE | New: 1 Old: -1"), std::string::npos) << "the pick again";
    }
}

// Three rounds, then the statistics from the main menu: the script checks what the first panel shows, and what
// it checks is what op.dat holds for that ticket once the game has ended.
TEST(ScriptedRun, TheStatisticsShowTheCountsOfTheOpenedTicketsFile) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    const Result r =
        RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/statistics-after-rounds.txt",
                  "--data-dir", dir.Path().string(), "--seed", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* shot : {"stats-none-played.png", "stats-after-rounds.png", "stats-scrolled.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
    std::ifstream in(dir.Path() / "op.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const NrbfReadResult read = NrbfReader::ReadIntArrayDictionary(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_TRUE(read.dictionary.count(0));
    // The script's panel: one win at level 8, two losses (the last counter), three in all; nothing else played.
    const std::vector<int32_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2};
    EXPECT_EQ(read.dictionary.at(0), expected);
    for (const auto& [id, counts] : read.dictionary) {
        if (id == 0) continue;
        for (int32_t c : counts) EXPECT_EQ(c, 0) << id;
    }
}

// A buy without the coins for it: the banner shows its notice and goes (the pictures show both).
TEST(ScriptedRun, ABuyWithoutTheCoinsShowsTheNoticeBanner) {
    test::TempFolder dir;
    {
        PreferenceStore store(dir.Path());
        store.SetInt("gdpr_consent_answered", 1);
        ASSERT_TRUE(store.Flush().Ok());
    }
    Prefs::Open(dir.Path());
    Prefs::Obscured().SetULong("penezi_ulong", 2000);
    ASSERT_TRUE(Prefs::Plain().Flush().Ok());
    Prefs::Close();
    const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/notice-no-money.txt",
                               "--data-dir", dir.Path().string(), "--seed", "1"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Notice: Not enough money!"), std::string::npos) << r.err;
    for (const char* shot : {"notice-shown.png", "notice-gone.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// VIP cards and the piggy bank in the real game: a round completes the Bronze card, whose screen opens at it and
// whose scratch pays once; a lost round fills the piggy, which a free break pays out. The same in German.
TEST(ScriptedRun, AVipCardCompletesAndIsScratchedAndThePiggyBreaks) {
    for (const char* language : {"German", ""}) {
        SCOPED_TRACE(language);
        test::TempFolder dir;
        ReturningPlayer(dir.Path());
        Prefs::Open(dir.Path());
        std::string rest;
        for (int card = 1; card < 8; ++card) rest += "%0|0|0|0|0|0|0|0";
        Prefs::Plain().SetString("vipCardsCurrentState", "80|300|550|1000|2600|6000|10000|23980" + rest);
        Prefs::Plain().SetInt("freePiggyBreaks", 1);
        Prefs::Obscured().SetULong("piggyBankMoney", 98000);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        Prefs::Close();
        if (*language) std::ofstream(dir / "language.txt") << language << "\n";
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/vip-cards-piggy.txt",
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
        Prefs::Open(dir.Path());
        EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), 274500u - 3000u + 100000u);
        EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 55u);
        Prefs::Close();
    }
    for (const char* shot : {"vip-bar.png", "vip-cards-complete.png", "vip-cards-scratched.png", "vip-cards-silver.png",
                             "piggy-full.png", "vip-menu.png", "piggy-page.png", "piggy-broken.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// A winning round, then a second run of the game over the same folder: the coins the store holds are the ones the
// round left, and the restarted game reads them back.
TEST(ScriptedRun, AWinningRoundIsCreditedAndSurvivesARestart) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    for (const char* script : {"ticket-round-win.txt", "ticket-round-restart.txt"}) {
        SCOPED_TRACE(script);
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + script,
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
    }
    for (const char* shot :
         {"round-win-climb.png", "round-win-skip.png", "round-win-result.png", "round-win-closed.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// A quit while the big-win screen climbs: the prize and the ticket's experience are in the store, and the
// restarted game reads both back.
TEST(ScriptedRun, AQuitOnTheBigWinScreenKeepsThePrizeAndTheExperience) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    for (const char* script : {"big-win-quit.txt", "big-win-quit-restart.txt"}) {
        SCOPED_TRACE(script);
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + script,
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// The local ad stand-in in the real game: a free ticket paid for by a rewarded ad that counts down to its reward,
// and an interstitial after a round once the pacing gap has passed, which the back key leaves up; both are counted
// in the store. With "--ads never" the free ticket answers that no ad is available.
TEST(ScriptedRun, RewardedAdsPayFreeTicketsAndInterstitialsArePaced) {
    for (const char* script : {"free-ticket-ad.txt", "interstitial-ad.txt"}) {
        SCOPED_TRACE(script);
        test::TempFolder dir;
        ReturningPlayer(dir.Path());
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + script,
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
    }
    for (const char* shot : {"ad-rewarded-countdown.png", "ad-rewarded-earned.png", "ad-interstitial.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;

    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    const Result never = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/free-ticket-no-ad.txt",
                                   "--data-dir", dir.Path().string(), "--seed", "1", "--ads", "never"});
    EXPECT_EQ(never.code, 0) << never.err;
    EXPECT_NE(never.err.find("Notice: No ad available right now."), std::string::npos) << never.err;
}

// Bingo from the main menu: one card with chests and extra balls bought, then four cards with the cancel dialog
// kept away, each paid through its result, and a third game left by the back key; the record keeps what the screens
// showed (the coins and diamonds of seed 2). Then two cards in German, with an extra ball for a rewarded ad.
TEST(ScriptedRun, BingoGamesPlayFromTheMenuToTheirPaidResult) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/bingo.txt", "--data-dir",
                               dir.Path().string(), "--seed", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), 19732u)
        << "23,000 - 2,000 + chests 732 + 4 x 2,000 for three patterns - 8,000 - 2,000 for the game left";
    EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 15u) << "50 - 5 - 10 for extra balls - 20";
    Prefs::Close();
    std::ofstream(dir / "language.txt") << "German\n";
    const Result de = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/bingo-two-cards.txt",
                                "--data-dir", dir.Path().string(), "--seed", "5"});
    EXPECT_EQ(de.code, 0) << de.err;
    for (const char* shot :
         {"bingo-start.png", "bingo-balls.png", "bingo-dialog.png", "bingo-marked.png", "bingo-result-counting.png",
          "bingo-result.png", "bingo-start-four.png", "bingo-cancel-dialog.png", "bingo-four-cards.png",
          "bingo-patterns.png", "bingo-four-result.png", "bingo-de-start.png", "bingo-de-two-cards.png",
          "bingo-de-dialog.png", "bingo-de-extra-ball.png", "bingo-de-finish.png", "bingo-de-result.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// Two Pyramid climbs of a returning player: one to a collect after two rows (and a retry left by the back key), then
// one in German to a loss through a last chance bought with the local stand-in's rewarded ad. The record holds what
// the result panels showed.
TEST(ScriptedRun, PyramidClimbsPlayToACollectAndToALoss) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/pyramid-collect.txt",
                               "--data-dir", dir.Path().string(), "--seed", "6"});
    ASSERT_EQ(r.code, 0) << r.err;
    Prefs::Open(dir.Path());
    const uint64_t afterCollect = Prefs::Obscured().GetULong("penezi_ulong");
    EXPECT_EQ(afterCollect, 26500u) << "23,000 - 2,000 + 7,500 collected after two rows - 2,000 for the retry";
    EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 30u) << "50 - 10 for the chests, twice";
    Prefs::Close();
    std::ofstream(dir / "language.txt") << "German\n";
    const Result de = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/pyramid-loss.txt",
                                "--data-dir", dir.Path().string(), "--seed", "5"});
    EXPECT_EQ(de.code, 0) << de.err;
    Prefs::Open(dir.Path());
    EXPECT_LE(Prefs::Obscured().GetULong("penezi_ulong"), afterCollect) << "the bet lost, chests aside";
    Prefs::Close();
    for (const char* shot :
         {"pyramid-start.png", "pyramid-doors.png", "pyramid-picked.png", "pyramid-card.png", "pyramid-row0.png",
          "pyramid-row1.png", "pyramid-collect-counting.png", "pyramid-collect.png", "pyramid-de-start.png",
          "pyramid-de-row0.png", "pyramid-de-last-chance.png", "pyramid-de-dealt-again.png", "pyramid-de-result.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// A whole Versus match of a returning player at level 12 in Russian, then one in English: the fee is taken at play
// and saved, the prize of the result reaches the record with the next save, and the shots are left to look at.
TEST(ScriptedRun, AVersusMatchIsPlayedAndPaid) {
    for (const char* language : {"Russian", ""}) {
        SCOPED_TRACE(language);
        test::TempFolder dir;
        ReturningPlayer(dir.Path());
        Prefs::Open(dir.Path());
        Prefs::Obscured().SetInt("current_level", 12);
        Prefs::Plain().SetInt("unlockedVersusTap", 1);
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        Prefs::Close();
        if (*language) std::ofstream(dir / "language.txt") << language << "\n";
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/versus-match.txt",
                                   "--data-dir", dir.Path().string(), "--seed", "3"});
        EXPECT_EQ(r.code, 0) << r.err;
        Prefs::Open(dir.Path());
        EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 40u) << "50 - 10 for the fee; seed 3's match is lost";
        EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong"), 23000u) << "the ticket prizes of a match are virtual";
        Prefs::Close();
    }
    for (const char* shot :
         {"versus-too-few.png", "versus-start.png", "versus-scratched.png", "versus-checked.png", "versus-opponent.png",
          "versus-second-turn.png", "versus-result.png", "versus-retry.png", "versus-back.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// The daily missions over one data folder: rounds of Triple Luck complete the first window's first mission, which
// the main menu's row claims (2,000 coins, once); the video mission pays its 10 diamonds on its one video; and with
// the stored window start set back, the next run draws a new window (the panel in German).
TEST(ScriptedRun, DailyMissionsAreCountedClaimedPaidAndRenewed) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    auto run = [&](const char* script, std::vector<std::string> extra) {
        SCOPED_TRACE(script);
        std::vector<std::string> args = {
            "--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + script, "--data-dir", dir.Path().string(),
            "--seed",     "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = RunQuibb(args);
        EXPECT_EQ(r.code, 0) << r.err;
    };
    run("daily-missions.txt", {"--ads", "never"});
    run("daily-missions-video.txt", {});
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::Plain().GetString("dailyMission1"), "0;5;0;0;2000;5;0;1");
    EXPECT_EQ(Prefs::Plain().GetString("dailyMission4"), "10;1;-1;1;10;1;0;1");
    EXPECT_EQ(Prefs::Obscured().GetULong("diamanty"), 60u);
    Prefs::Plain().SetString("dailyMissionsStart", "1000");
    ASSERT_TRUE(Prefs::Plain().Flush().Ok());
    Prefs::Close();
    std::ofstream(dir / "language.txt") << "German\n";

    run("daily-missions-next-window.txt", {});
    Prefs::Open(dir.Path());
    EXPECT_NE(Prefs::Plain().GetString("dailyMissionsStart"), "1000");
    for (const char* key : {"dailyMission1", "dailyMission2", "dailyMission3", "dailyMission4"}) {
        const std::string text = Prefs::Plain().GetString(key);
        EXPECT_TRUE(text.ends_with(";0;0;0")) << key << " " << text << ": a new mission has no progress and no claim";
    }
    Prefs::Close();
    for (const char* shot : {"missions-menu.png", "missions-panel.png", "missions-completed.png",
                             "missions-claimable.png", "missions-claim-burst.png", "missions-panel-claimed.png",
                             "missions-video-ad.png", "missions-video-paid.png", "missions-next-window-panel.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// The slot machine over one data folder: a new stock of 5 spins is spent, the first spin paying, the rest by autospin,
// and kept at 0 (the game saves as it quits); with the refill period's start set far back the next run refills
// once, 10 spins, and starts a new period (in German); a stored start that does not read starts a new period too,
// with a warning, and grants nothing.
TEST(ScriptedRun, TheSlotMachineSpendsItsSpinsAndRefillsOnce) {
    test::TempFolder dir;
    ReturningPlayer(dir.Path());
    auto run = [&](const char* script) {
        SCOPED_TRACE(script);
        const Result r = RunQuibb({"--headless", "--script", std::string(QUIBB_SCRIPTS_DIR) + "/" + script,
                                   "--data-dir", dir.Path().string(), "--seed", "1"});
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    };
    run("slot-machine.txt");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::Plain().GetInt("slot_AvailableSpins"), 0);
    EXPECT_EQ(Prefs::Plain().GetInt("slot_RefillDayCount"), 0);
    EXPECT_GT(Prefs::Obscured().GetULong("penezi_ulong"), 23000u + 1000u) << "the spins paid";
    EXPECT_NE(Prefs::Plain().GetString("slot_RefillTimeStart"), "-1") << "the first period started";
    Prefs::Plain().SetString("slot_RefillTimeStart", "1000");
    ASSERT_TRUE(Prefs::Plain().Flush().Ok());
    Prefs::Close();
    std::ofstream(dir / "language.txt") << "German\n";

    run("slot-machine-refill.txt");
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::Plain().GetInt("slot_AvailableSpins"), 10);
    EXPECT_EQ(Prefs::Plain().GetInt("slot_RefillDayCount"), 1);
    EXPECT_NE(Prefs::Plain().GetString("slot_RefillTimeStart"), "1000");
    Prefs::Plain().SetString("slot_RefillTimeStart", "12:00 yesterday");
    ASSERT_TRUE(Prefs::Plain().Flush().Ok());
    Prefs::Close();

    const Result damaged = run("slot-machine-refill.txt");
    EXPECT_NE(damaged.err.find("the stored refill start \"12:00 yesterday\" does not read"), std::string::npos)
        << damaged.err;
    Prefs::Open(dir.Path());
    EXPECT_EQ(Prefs::Plain().GetInt("slot_AvailableSpins"), 10);
    EXPECT_EQ(Prefs::Plain().GetInt("slot_RefillDayCount"), 1);
    const std::string start = Prefs::Plain().GetString("slot_RefillTimeStart");
    EXPECT_FALSE(start.empty());
    EXPECT_TRUE(std::all_of(start.begin(), start.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) << start;
    Prefs::Close();
    for (const char* shot : {"slot-menu.png", "slot-open.png", "slot-spinning.png", "slot-win.png", "slot-autospin.png",
                             "slot-no-spins.png", "slot-closed.png", "slot-refill-menu.png", "slot-refill-open.png"})
        EXPECT_TRUE(IsPng(fs::path(QUIBB_BUILD_DIR) / shot)) << shot;
}

// A bad line stops the program before the run touches the data folder; a step that fails ends the run through
// the normal shutdown with its own exit code, naming the line.
TEST(ScriptedRun, BadScriptsAndFailedStepsExitWithTheirCodes) {
    struct Case {
        const char* text;
        std::vector<const char*> extra;
        int code;
        const char* message;
    };
    for (const Case& c : {
             Case{"wait 1\nfrobnicate 2\n", {}, 5, ".txt:2: unknown command \"frobnicate\""},
             Case{"wait 4\nexpect-state BINGO\n", {}, 3, ".txt:2: expected the game state BINGO, but it is MENU_MAIN"},
             Case{"wait 4\ntap NoSuchButton\n", {}, 3, ".txt:2: no active node named \"NoSuchButton\" takes rays"},
             Case{"wait 4\nexpect-pref gdpr_consent_answered 0\n",
                  {},
                  3,
                  ".txt:2: expected the preference \"gdpr_consent_answered\" to be 0, but it is 1"},
             Case{"wait 4\nexpect-quit\n", {}, 3, ".txt:2: expected the game to quit, but it goes on"},
             Case{"wait 4\nkey escape\nwait 0.5\nkey escape\nlog never\n",
                  {},
                  3,
                  ".txt:5: the game quit before the script's end"},
             Case{"wait 0.5\nwait 2\nlog never\n",
                  {"--seconds", "1"},
                  3,
                  ".txt:2: the run reached its --seconds limit before the script's end"},
         }) {
        SCOPED_TRACE(c.text);
        test::TempFolder dir;
        const fs::path data = dir / "data";
        const std::string script = (dir / "run.txt").string();
        std::ofstream(script) << c.text;
        if (c.code == AppRunner::kExitScriptFailed) ReturningPlayer(data);
        std::vector<std::string> args = {"--headless", "--script", script, "--data-dir", data.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Result r = RunQuibb(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        if (c.code == AppRunner::kExitBadScript) {
            EXPECT_FALSE(fs::exists(data)) << "a bad script touched the data folder";
        } else {
            EXPECT_NE(r.err.find("Headless run ended after"), std::string::npos) << "no normal shutdown";
        }
    }
}

// With no display the program says so in one line and starts nothing, rather than run unseen on SDL's offscreen
// driver; the same environment runs a headless game.
TEST(ScriptedRun, WithoutADisplayOnlyAHeadlessRunStarts) {
    const test::ScopedEnv noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr),
        noDriver("SDL_VIDEODRIVER", nullptr);
    test::TempFolder dir;
    const fs::path data = dir / "data";
    const Result window = RunQuibb({"--seconds", "1", "--data-dir", data.string()});
    EXPECT_EQ(window.code, 1) << window.err;
    EXPECT_EQ(std::count(window.err.begin(), window.err.end(), '\n'), 1) << window.err;
    EXPECT_EQ(window.err.rfind("quibb: no display", 0), 0u) << window.err;
    EXPECT_NE(window.err.find("--headless"), std::string::npos) << window.err;
    EXPECT_FALSE(fs::exists(data)) << "the refused run touched the data folder";

    const Result headless = RunQuibb({"--headless", "--seconds", "0.5", "--data-dir", data.string()});
    EXPECT_EQ(headless.code, 0) << headless.err;
}

// The number the README gives in the first match of pattern at or after the text `from`, its wrapped lines' whitespace
// folded to single spaces; -1 when it has none.
int ReadmeCode(const std::string& from, const std::string& pattern) {
    std::ifstream in(QUIBB_README);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string folded = std::regex_replace(text.str(), std::regex("\\s+"), " ");
    const size_t at = folded.find(from);
    if (at == std::string::npos) return -1;
    const std::string rest = folded.substr(at);
    std::smatch m;
    return std::regex_search(rest, m, std::regex(pattern)) ? std::stoi(m[1].str()) : -1;
}

// The program's exit code for a data folder in use is the one the README gives, 4, in its list of exit codes and
// where it says what a second copy does.
TEST(ScriptedRun, ACopyOnADataFolderInUseExitsWithTheReadmesCodeFour) {
    const int listed = ReadmeCode("Exit codes:", "(\\d+) the data folder is in use by another copy");
    EXPECT_EQ(listed, 4);
    EXPECT_EQ(ReadmeCode("One copy of the game runs per data folder", "exits with code (\\d+)"), 4);
    test::TempFolder dir;
    FolderLock running(dir.Path());
    ASSERT_EQ(running.GetState(), FolderLock::State::Held);
    const Result r = RunQuibb({"--headless", "--seconds", "1", "--data-dir", dir.Path().string()});
    EXPECT_EQ(r.code, 4) << r.err;
    EXPECT_EQ(r.code, listed);
    EXPECT_NE(r.err.find("in use by another copy"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / PreferenceStore::FileName)) << "the second copy touched the record";
}

// The same seed, the same draws: what the game drew during two seeded runs leaves the shared source in one state.
TEST(ScriptedRun, ASeedMakesARunsDrawsRepeat) {
    test::QuietLog quiet;
    std::vector<int> next;
    for (int run = 0; run < 2; ++run) {
        test::TempFolder dir;
        AppOptions o;
        o.backend = AppOptions::Backend::Headless;
        o.seconds = 4;
        o.dataDir = dir.Path().string();
        o.seed = 42;
        std::ostringstream err;
        ASSERT_EQ(AppRunner(o).Run(err), 0) << err.str();
        next.push_back(Random::Range(0, 1 << 30));
    }
    EXPECT_EQ(next[0], next[1]);
    Paths::Clear();
}

}  // namespace
}  // namespace quibb
