/*
 * Each test seeds the preference stores, calls PlayerManager::Load, changes the static record and
 * then checks it either in memory or, after NewRun, in what reached the disk. The record, the
 * tutorial flag and the event listeners are static state, so the fixtures reset them around each
 * test. NewRun deliberately does not load, which lets a test read or seed the raw keys first. The
 * later tests put the data folder under a full disk, failing reads or a read-only mount and
 * compare file contents before and after. Two tests need no stores: they check text parsing and
 * the experience curve directly.
 */
#include "record/PlayerManager.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "core/TutorialGuide.h"
#include "platform/engine/Engine.h"
#include "platform/store/FaultVfs.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/text/Localization.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

// Keys that must exist after a first load. The test looks them all up through Prefs::Plain(),
// including those whose values are read through Prefs::Obscured(), such as penezi_ulong: both
// views share one set of key names. The old coin key penezi is not in the list, and newVersion is
// checked separately.
const char* const kRecordKeys[] = {"gdpr_consent",
                                   "gdpr_consent_answered",
                                   "start_count",
                                   "penezi_ulong",
                                   "ticket_bundle_version",
                                   "sounds",
                                   "notifications",
                                   "power_saver",
                                   "opened_tickets_global",
                                   "current_level",
                                   "current_xp",
                                   "autoLanguage",
                                   "selectedLanguage",
                                   "dailyMissionsStart",
                                   "dailyMission1",
                                   "dailyMission2",
                                   "dailyMission3",
                                   "dailyMission4",
                                   "diamanty",
                                   "unlockedTap",
                                   "removeAds",
                                   "piggyBankDiamonds",
                                   "piggyBankMoney",
                                   "vipCardsCurrentState",
                                   "vipCardsScratchStatus",
                                   "freePiggyBreaks",
                                   "profilePlayerAvatarID",
                                   "profilePlayerName",
                                   "loginProvider",
                                   "slot_AvailableSpins",
                                   "slot_MaxSpinsLimit",
                                   "slot_SumOfBets",
                                   "slot_SumOfWins",
                                   "slot_RefillTimeStart",
                                   "slot_RefillDayCount",
                                   "slot_RoiRatio",
                                   "unlockedVersusTap",
                                   "selectedAssistant",
                                   "slotTutorial",
                                   "bingoTutorial",
                                   "pyramidTutorial",
                                   "versusTutorial",
                                   "tasksTutorial",
                                   "rewardedAdsCount"};

// A fresh data folder with the stores open; the record is loaded by each test.
struct PlayerRecordTest : ::testing::Test {
    Engine engine;
    test::GameDataFolder data;

    // A flag left true by an earlier test would hold back every Save in this one, and a record
    // left in memory would hide what Load reads, so both are cleared before the body runs and
    // again in TearDown.
    void SetUp() override {
        TutorialGuide::TUTORIAL_IN_PROGRESS = false;
        PlayerManager::ResetForNewRun();
    }
    void TearDown() override {
        PlayerManager::ResetForNewRun();
        TutorialGuide::TUTORIAL_IN_PROGRESS = false;
    }
    // Closes and reopens the stores, as a new run of the game does.
    void NewRun() {
        // The order matters: the stores close first, so whatever is read later comes from the
        // files, then the record in memory is dropped, then the same folder is opened again. Event
        // listeners survive this, as the tests on the events rely on.
        Prefs::Close();
        PlayerManager::ResetForNewRun();
        Prefs::Open(data.Path());
    }
};

TEST_F(PlayerRecordTest, FreshInstallWritesEveryKeyWithDefaults) {
    PlayerManager::Load();
    const PlayerData& p = PlayerManager::Data();
    EXPECT_EQ(p.currentMoney.Get(), 23000u);
    EXPECT_EQ(p.currentDiamonds.Get(), 50u);
    EXPECT_EQ(p.currentLevel.Get(), 1);
    EXPECT_EQ(p.currentXp.Get(), 0);
    EXPECT_EQ(p.sounds, 1);
    EXPECT_EQ(p.notifications, 1);
    EXPECT_EQ(p.profilePlayerName, "Anonymous");
    EXPECT_EQ(p.slot_AvailableSpins, 5);
    EXPECT_EQ(p.slot_MaxSpinsLimit, 50);
    EXPECT_EQ(p.selectedLanguage, 0);
    EXPECT_EQ(PlayerManager::ExportUnlockedTapIds(), "0|99|100|101");

    // Nothing is loaded between this reopening and the reads below, so they see the first run's
    // writes and not defaults filled in by a second load. The start count is still 1 for the same
    // reason; the Load at the end of the test takes it to 2.
    NewRun();  // what reached the disk
    for (const char* key : kRecordKeys) EXPECT_TRUE(Prefs::Plain().HasKey(key)) << key;
    EXPECT_EQ(Prefs::Plain().GetInt("start_count", 0), 1);
    EXPECT_EQ(Prefs::Plain().GetInt("newVersion", 0), 1);
    EXPECT_EQ(Prefs::Plain().GetString("vipCardsScratchStatus", ""), "0%0%0%0%0%0%0%0");
    // Eight cards of eight values each: a card of single digits such as 0|0|0|0|0|0|0|0 takes 8
    // digits and 7 bars, 15 characters, and 7 percent signs join the cards, 127 in all.
    EXPECT_EQ(Prefs::Plain().GetString("vipCardsCurrentState", "").size(), 8u * 15 + 7);
    EXPECT_EQ(Prefs::Obscured().GetULong("penezi_ulong", 0), 23000u);

    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().startCounter, 2);
}

TEST_F(PlayerRecordTest, OldCoinKeyMigratesOnceAndExperienceIsRaisedToItsLevel) {
    Prefs::Obscured().SetInt("penezi", 40000);
    Prefs::Obscured().SetInt("current_level", 5);
    Prefs::Obscured().SetInt("current_xp", 10);
    // Flushing through the plain view also writes the values set through the obscured one.
    Prefs::Plain().Flush();
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), 40000u);
    // The three terms are the needs of levels 1, 2 and 3 from the curve test, 3979 together. The
    // stored 10 lies below that and is raised.
    EXPECT_EQ(PlayerManager::Data().currentXp.Get(), 237 + 1088 + 2654) << "the experience that level 5 starts from";

    NewRun();
    // By now the first load has moved the coins to the new key, so a fresh value under the old one
    // must not replace the player's balance.
    Prefs::Obscured().SetInt("penezi", 90000);
    Prefs::Plain().Flush();
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().currentMoney.Get(), 40000u) << "the old key is not read again";
}

// Every stored number at its extremes: loading, the level queries and saving stay defined (the sanitizer build
// aborts on any overflow) and what was stored reads back, apart from what Load itself moves on.
TEST_F(PlayerRecordTest, EveryStoredNumberAtItsExtremesLoadsAndSavesWithoutOverflow) {
    // Says which accessor writes and reads back the key: a plain int, an obscured int, an obscured
    // unsigned 64-bit number or a plain float. A key listed with the wrong kind would be tested
    // through a value that the record doesn't read.
    enum Kind { Plain, Encoded, Encoded64, Float };
    const struct {
        const char* key;
        Kind kind;
    } keys[] = {
        {"gdpr_consent", Plain},
        {"gdpr_consent_answered", Plain},
        {"start_count", Plain},
        {"sounds", Plain},
        {"notifications", Plain},
        {"power_saver", Plain},
        {"autoLanguage", Plain},
        {"selectedLanguage", Plain},
        {"removeAds", Plain},
        {"freePiggyBreaks", Plain},
        {"profilePlayerAvatarID", Plain},
        {"loginProvider", Plain},
        {"slot_AvailableSpins", Plain},
        {"slot_MaxSpinsLimit", Plain},
        {"slot_SumOfBets", Plain},
        {"slot_SumOfWins", Plain},
        {"slot_RefillDayCount", Plain},
        {"unlockedVersusTap", Plain},
        {"selectedAssistant", Plain},
        {"slotTutorial", Plain},
        {"bingoTutorial", Plain},
        {"pyramidTutorial", Plain},
        {"versusTutorial", Plain},
        {"tasksTutorial", Plain},
        {"rewardedAdsCount", Plain},
        {"ticket_bundle_version", Encoded},
        {"opened_tickets_global", Encoded},
        {"current_level", Encoded},
        {"current_xp", Encoded},
        {"penezi", Encoded},
        {"penezi_ulong", Encoded64},
        {"diamanty", Encoded64},
        {"piggyBankDiamonds", Encoded64},
        {"piggyBankMoney", Encoded64},
        {"slot_RoiRatio", Float},
    };
    for (const auto& k : keys) {
        for (int extreme = 0; extreme < 2; ++extreme) {
            SCOPED_TRACE(std::string(k.key) + (extreme ? " at its largest" : " at its smallest"));
            NewRun();
            // Each case starts from an empty store, so just one key is extreme and a failure
            // points to it. With newVersion gone as well, Load takes the migration path.
            Prefs::Plain().DeleteAll();
            // The migration runs too, except for the key it would change.
            if (std::string_view(k.key) == "current_xp") Prefs::Plain().SetInt("newVersion", 1);
            const int32_t i32 = extreme ? INT32_MAX : INT32_MIN;
            switch (k.kind) {
                case Plain:
                    Prefs::Plain().SetInt(k.key, i32);
                    break;
                case Encoded:
                    Prefs::Obscured().SetInt(k.key, i32);
                    break;
                case Encoded64:
                    Prefs::Obscured().SetULong(k.key, extreme ? UINT64_MAX : 0);
                    break;
                case Float:
                    // The lower extreme is -FLT_MAX because FLT_MIN is the smallest positive
                    // normal number, not the most negative one.
                    Prefs::Plain().SetFloat(k.key, extreme ? FLT_MAX : -FLT_MAX);
                    break;
            }
            ASSERT_TRUE(Prefs::Plain().Flush().Ok());
            PlayerManager::Load();
            (void)PlayerManager::GetRemainingXpForNextLevel();
            (void)PlayerManager::GetCurrentXpAmountForLevel();
            (void)PlayerManager::GetXpForNextLevel(PlayerManager::Data().currentLevel);
            (void)PlayerManager::GetLevelFromXP(PlayerManager::Data().currentXp);
            // With slot_AvailableSpins stored as INT32_MAX, a plain addition of 100 would overflow
            // here.
            PlayerManager::AddSlotSpins(100);
            PlayerManager::Save();

            // Reopened without a Load, so the checks read what Save wrote, and start_count isn't
            // raised a second time. INT32_MIN has become INT32_MIN + 1, while INT32_MAX has no
            // room to grow and stays.
            NewRun();
            const std::string_view key = k.key;
            if (key == "start_count") {
                EXPECT_EQ(Prefs::Plain().GetInt(k.key), extreme ? INT32_MAX : INT32_MIN + 1) << "not saturated";
            } else if (key == "selectedLanguage" || key == "slot_AvailableSpins" || key == "penezi" ||
                       key == "penezi_ulong") {
                // Load follows the language, the spin top-up moves the spins, the migration the coins.
            } else if (k.kind == Plain) {
                EXPECT_EQ(Prefs::Plain().GetInt(k.key), i32);
            } else if (k.kind == Encoded) {
                EXPECT_EQ(Prefs::Obscured().GetInt(k.key), i32);
            } else if (k.kind == Encoded64) {
                EXPECT_EQ(Prefs::Obscured().GetULong(k.key), extreme ? UINT64_MAX : 0u);
            } else {
                EXPECT_EQ(Prefs::Plain().GetFloat(k.key), extreme ? FLT_MAX : -FLT_MAX);
            }
        }
    }
}

// newVersion is not set, so the migration runs. INT32_MIN is the level at which taking even 1 away
// would overflow, so the curve arithmetic has to cope with it before the experience is compared.
TEST_F(PlayerRecordTest, TheMigrationOfALevelAtItsSmallestLeavesTheExperienceAlone) {
    Prefs::Obscured().SetInt("current_level", INT32_MIN);
    Prefs::Obscured().SetInt("current_xp", 5);
    ASSERT_TRUE(Prefs::Plain().Flush().Ok());
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().currentXp.Get(), 5);
}

TEST_F(PlayerRecordTest, ScratchedSilverCardRaisesTheSpinCap) {
    // The second of the eight flags is the one that counts here. A fresh record holds 5 spins of
    // at most 50; with this flag set, Load gives a cap of 100 and fills the spins up to it.
    Prefs::Plain().SetString("vipCardsScratchStatus", "0%1%0%0%0%0%0%0");
    Prefs::Plain().Flush();
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().slot_MaxSpinsLimit, 100);
    EXPECT_EQ(PlayerManager::Data().slot_AvailableSpins, 100);
}

TEST_F(PlayerRecordTest, LanguageFollowsTheFacilityOnlyWhileAutomatic) {
    Localization::Shared().SetCurrentLanguage("German");
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().selectedLanguage, 2);

    NewRun();
    // With autoLanguage at 0 the stored id wins: it stays 4 although the facility is still on
    // German, which the automatic load above turned into id 2.
    Prefs::Plain().SetInt("autoLanguage", 0);
    Prefs::Plain().SetInt("selectedLanguage", 4);
    Prefs::Plain().Flush();
    PlayerManager::Load();
    EXPECT_EQ(PlayerManager::Data().selectedLanguage, 4);
    EXPECT_EQ(Localization::Shared().CurrentLanguage(), "German") << "Load never applies the stored id";

    // Id 10 is the last one, so the switch wraps round to 0, English. autoLanguage is put back to
    // 1 first to show that a switch by the player turns it off; otherwise the next Load would
    // follow the facility again.
    PlayerManager::Data().selectedLanguage = 10;
    PlayerManager::Data().autoLanguage = 1;
    PlayerManager::SwitchLanguage();
    EXPECT_EQ(PlayerManager::Data().selectedLanguage, 0);
    EXPECT_EQ(PlayerManager::Data().autoLanguage, 0);
    EXPECT_EQ(Localization::Shared().CurrentLanguage(), "English");
    NewRun();
    EXPECT_EQ(Prefs::Plain().GetInt("autoLanguage", 1), 0) << "the switch saves";
}

TEST_F(PlayerRecordTest, NothingIsSavedWhileTheFirstRunTutorialRuns) {
    PlayerManager::Load();
    TutorialGuide::TUTORIAL_IN_PROGRESS = true;
    PlayerManager::Data().gdprConsentAnswered = 1;
    PlayerManager::Save();
    NewRun();
    EXPECT_EQ(Prefs::Plain().GetInt("gdpr_consent_answered", 0), 0);
    // NewRun leaves the tutorial flag alone, so this load still happens with it set. The same
    // change is then saved with the flag cleared, which shows that the flag alone held back the
    // first save.
    PlayerManager::Load();
    PlayerManager::Data().gdprConsentAnswered = 1;
    TutorialGuide::TUTORIAL_IN_PROGRESS = false;
    PlayerManager::Save();
    NewRun();
    EXPECT_EQ(Prefs::Plain().GetInt("gdpr_consent_answered", 0), 1);
}

TEST(PlayerRecordTexts, CollectionsSkipUnparsablePieces) {
    PlayerManager::ResetForNewRun();
    // In this list a piece that doesn't parse disappears: the empty piece and the x are dropped
    // and 5 and 7 move together. The card texts below are positional and behave differently.
    PlayerManager::ImportUnlockedTapIds("5||x|7");
    EXPECT_EQ(PlayerManager::ExportUnlockedTapIds(), "5|7");
    PlayerManager::ImportUnlockedTapIds("");
    EXPECT_EQ(PlayerManager::ExportUnlockedTapIds(), "");

    // An unparsable value keeps its place as 0, so 0,25 is still the fourth value of the first
    // card, and the 3 after the percent sign opens the second card. Export writes a decimal point
    // whichever mark was read and fills the missing values with 0.
    PlayerManager::ImportVipCardsCurrentState("1.5|2|x|0,25%3");
    EXPECT_FLOAT_EQ(PlayerManager::vipCardsCurrentStatus_Cache[0][0], 1.5f);
    EXPECT_FLOAT_EQ(PlayerManager::vipCardsCurrentStatus_Cache[0][3], 0.25f) << "a decimal comma still reads";
    EXPECT_FLOAT_EQ(PlayerManager::vipCardsCurrentStatus_Cache[1][0], 3.0f);
    EXPECT_EQ(PlayerManager::ExportVipCardsCurrentState().substr(0, 16), "1.5|2|0|0.25|0|0");

    // Ten pieces for eight cards: the y counts as 0 in its place and the two nines past the end
    // are ignored.
    PlayerManager::ImportVipCardsScratchStatus("1%y%1%0%0%0%0%0%9%9");
    EXPECT_EQ(PlayerManager::ExportVipCardsScratchStatus(), "1%0%1%0%0%0%0%0");
    PlayerManager::ResetForNewRun();
}

// Level L needs ceil((12 L)^2.2) in single precision (double precision would give other needs from level 214
// on); the totals pass 2^31 at level 216 and are kept wide. A threshold reached exactly stays in its level.
TEST(ExperienceCurve, NeedsTotalsAndLevelsAtTheThresholds) {
    // One row of the curve: what the level needs, and the sum of the needs of the levels before
    // it. Level 1 needs about 236.7, rounded up to 237; level 3 starts at 237 + 1088 = 1325. The
    // total is 64 bits wide because the last two rows exceed INT32_MAX.
    struct Need {
        int level;
        int need;
        int64_t totalAtStart;
    };
    for (const Need& n : {Need{0, 0, 0}, Need{1, 237, 0}, Need{2, 1088, 237}, Need{3, 2654, 1325}, Need{4, 4998, 3979},
                          Need{5, 8165, 8977}, Need{214, 31703646, 2104356662}, Need{216, 32359154, 2168090794},
                          Need{217, 32689654, 2200449948}}) {
        SCOPED_TRACE(n.level);
        EXPECT_EQ(PlayerManager::GetXpForNextLevel(n.level), n.need);
        EXPECT_EQ(PlayerManager::GetTotalXpForLevel(n.level), n.totalAtStart);
    }
    // Levels below 1 need nothing and start at 0, so a damaged level gives no negative amounts.
    EXPECT_EQ(PlayerManager::GetXpForNextLevel(-3), 0);
    EXPECT_EQ(PlayerManager::GetTotalXpForLevel(-3), 0);
    EXPECT_EQ(PlayerManager::GetXpForNextLevel(100000), INT32_MAX) << "beyond int the need stays at its top";
    // Visiting some two billion levels one by one would stall the test, so this call also checks
    // that far levels are reached without such a loop.
    EXPECT_GT(PlayerManager::GetTotalXpForLevel(INT32_MAX), PlayerManager::GetTotalXpForLevel(100000))
        << "the totals keep rising and a far level is counted at once";

    struct Level {
        int xp;
        int level;
    };
    // The rows come in pairs around a threshold: 237 is still level 1 and 238 is level 2, although
    // the total at the start of level 2 is 237. XP below zero counts as level 1. INT32_MAX ends in
    // level 215, since level 216 starts at 2168090794.
    for (const Level& l :
         {Level{INT32_MIN, 1}, Level{-1, 1}, Level{0, 1}, Level{1, 1}, Level{237, 1}, Level{238, 2}, Level{1325, 2},
          Level{1326, 3}, Level{3979, 3}, Level{3980, 4}, Level{2104356662, 213}, Level{2104356663, 214},
          Level{2136060308, 214}, Level{2136060309, 215}, Level{INT32_MAX, 215}}) {
        SCOPED_TRACE(l.xp);
        EXPECT_EQ(PlayerManager::GetLevelFromXP(l.xp), l.level);
    }
    // One XP for every ten coins, rounded down, so a price of 9 earns nothing; a result too large
    // for int stops at INT32_MAX.
    EXPECT_EQ(PlayerManager::GetXpFromPrice(9), 0);
    EXPECT_EQ(PlayerManager::GetXpFromPrice(3000), 300);
    EXPECT_EQ(PlayerManager::GetXpFromPrice(UINT64_MAX), INT32_MAX);
}

// The record's level and XP: what is left to the next level and what the bar holds inside the level.
TEST_F(PlayerRecordTest, TheRecordsPlaceInsideItsLevel) {
    PlayerManager::Load();
    PlayerData& p = PlayerManager::Data();
    p.currentLevel = 2;
    p.currentXp = 300;
    // Level 3 starts at 1325 and level 2 at 237, so 300 XP leaves 1325 - 300 = 1025 to go and puts
    // 300 - 237 = 63 into the bar.
    EXPECT_EQ(PlayerManager::GetRemainingXpForNextLevel(), 1025);
    EXPECT_EQ(PlayerManager::GetCurrentXpAmountForLevel(), 63);
    p.currentLevel = 215;
    p.currentXp = INT32_MAX;
    // The start of level 216 doesn't fit in an int, but the difference, 20607147, does, so the
    // subtraction must be done in 64 bits before narrowing.
    EXPECT_EQ(PlayerManager::GetRemainingXpForNextLevel(), 2168090794 - INT32_MAX) << "no wrap past 2^31";
    EXPECT_EQ(PlayerManager::GetCurrentXpAmountForLevel(), 11423339);
    // The second argument is the last completed level, not the current one: passing 1 takes off
    // the 237 of level 1 and gives the same 63 as the record at level 2.
    EXPECT_EQ(PlayerManager::GetXpAmountForLevel(300, 1), 63);
}

// The record's events with no screen listening but the test's: each is raised where the record meets what it
// tells, after that has happened.
struct RecordEventsTest : PlayerRecordTest {
    int storageFull = 0;
    void SetUp() override {
        PlayerRecordTest::SetUp();
        PlayerManager::onStorageFull.AddListener([this] { ++storageFull; });
    }
    // Listeners hold references to the fixture and to locals of the test body, which are gone by
    // now, so they are removed before the base class resets the record.
    void TearDown() override {
        PlayerManager::onStorageFull.RemoveAllListeners();
        PlayerManager::onLanguageSwitched.RemoveAllListeners();
        PlayerManager::onCoinsAdded.RemoveAllListeners();
        PlayerManager::onDiamondsAdded.RemoveAllListeners();
        PlayerManager::onRecordNotice.RemoveAllListeners();
        PlayerRecordTest::TearDown();
    }
};

// A first run on a full disk: the store cannot be made, so the load, the fresh op.dat and the save each raise
// storage-full, and the dialog's retry can work once there is room. A record that is there but cannot be opened for
// want of room is another matter: the run says so once, saves nothing and never raises storage-full.
TEST_F(RecordEventsTest, AFullDiskAtLoadOrAtASaveRaisesStorageFull) {
    // The data folder becomes a tiny file system of its own in a child process; the stores open on it there.
    Prefs::Close();
    std::vector<PreferenceStore::Notice> notices;
    PlayerManager::onRecordNotice.AddListener([&](const PreferenceStore::Notice& n) { notices.push_back(n); });
    // The body runs in a child process, so its counters and notices never reach the parent and a
    // failed expectation there would go unreported. It returns a text instead: empty for success,
    // otherwise what went wrong.
    auto failure = test::RunOnTinyFilesystem(data.Path(), 1 << 20, [&]() -> std::string {
        test::QuietLog quiet;
        test::FillUp(data.Path() / "filler");
        Prefs::Open(data.Path());
        PlayerManager::Load();
        if (storageFull != 3)
            return "a first load on a full disk raised storage-full " + std::to_string(storageFull) + " times";
        if (!notices.empty()) return "a first run on a full disk raised a notice";

        Prefs::Close();
        PlayerManager::ResetForNewRun();
        std::filesystem::remove(data.Path() / "filler");
        Prefs::Open(data.Path());
        storageFull = 0;
        PlayerManager::Load();
        if (storageFull != 0) return "a load with room raised storage-full";
        test::FillUp(data.Path() / "filler");
        // A name this long makes the save need new space; a small change might fit into room the
        // file already has and succeed on the full disk.
        PlayerManager::Data().profilePlayerName = std::string(200000, 'x');
        PlayerManager::Save();
        if (storageFull != 1) return "a save on a full disk raised " + std::to_string(storageFull);
        TutorialGuide::TUTORIAL_IN_PROGRESS = true;
        PlayerManager::Save();
        TutorialGuide::TUTORIAL_IN_PROGRESS = false;
        if (storageFull != 1) return "a save held by the tutorial raised storage-full";

        // The record is there now; the next run finds no room to open it.
        Prefs::Close();
        PlayerManager::ResetForNewRun();
        const std::string record = test::ReadAll(data.Path() / PreferenceStore::FileName);
        const std::string tickets = test::ReadAll(data.Path() / PlayerManager::kOpenedTicketsFile);
        test::FillUp(data.Path() / "more-filler");  // the log and its index went with the store
        Prefs::Open(data.Path());
        storageFull = 0;
        PlayerManager::Load();
        PlayerManager::IncreaseOpenedTicket(0, 1);
        PlayerManager::Save();
        if (storageFull != 0) return "a run that saves nothing raised storage-full " + std::to_string(storageFull);
        if (notices.size() != 1 || notices[0].kind != PreferenceStore::Notice::Kind::NoRoom)
            return "the run on a record it cannot open was not told";
        // Making room in the middle of the run must not bring saving back: the run began without
        // reading the record, so a save now would replace the player's progress with defaults. The
        // stores are closed before the comparison so that any late write would show.
        std::filesystem::remove(data.Path() / "filler");
        std::filesystem::remove(data.Path() / "more-filler");
        PlayerManager::Save();
        PlayerManager::IncreaseOpenedTicket(0, 1);
        Prefs::Close();
        if (test::ReadAll(data.Path() / PreferenceStore::FileName) != record) return "the record was written over";
        if (test::ReadAll(data.Path() / PlayerManager::kOpenedTicketsFile) != tickets) return "op.dat was written";
        return "";
    });
    // Reopened ahead of the skip, so that both ways out leave the stores open as the fixture had
    // them. A missing result means that the body could not run here, while an empty text means
    // that it passed.
    Prefs::Open(data.Path());
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

// The other runs that save nothing tell the player as well, and write nothing: reads of the record that keep
// failing, and a data folder that cannot be written.
TEST_F(RecordEventsTest, ARunThatSavesNothingSaysSoAndWritesNothing) {
    // A record of many pages, so that failing reads from its third page on leave the first values readable.
    PlayerManager::Load();
    PlayerManager::Data().currentMoney = 32000;
    PlayerManager::Data().currentLevel = 12;
    // 300 values of 40 characters are 12000 bytes before any overhead, which is past the 8192 at
    // which reads start to fail below.
    for (int i = 0; i < 300; ++i) Prefs::Plain().SetString("filler" + std::to_string(i), std::string(40, 'v'));
    PlayerManager::Save();
    PlayerManager::IncreaseOpenedTicket(0, 1);
    Prefs::Close();
    const std::string record = test::ReadAll(data.Path() / PreferenceStore::FileName);
    const std::string tickets = test::ReadAll(data.Path() / PlayerManager::kOpenedTicketsFile);
    std::vector<PreferenceStore::Notice> notices;
    PlayerManager::onRecordNotice.AddListener([&](const PreferenceStore::Notice& n) { notices.push_back(n); });
    // Plays a run whose changes would show in both files if anything were written: 1 coin in place
    // of 32000, and one more ticket count. It closes the stores itself, so the files are final
    // when compared and the stores are done with the faulty file layer before that goes out of
    // scope.
    auto play = [&] {
        PlayerManager::ResetForNewRun();
        PlayerManager::Load();
        PlayerManager::Data().currentMoney = 1;
        PlayerManager::IncreaseOpenedTicket(0, 2);
        PlayerManager::Save();
        Prefs::Close();
    };
    {
        test::FaultVfs vfs;
        vfs.FailReadsFrom(2 * 4096);
        test::QuietLog quiet;
        Prefs::Open(data.Path());
        play();
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, PreferenceStore::Notice::Kind::ReadErrors);
    EXPECT_EQ(storageFull, 0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both whole files when they differ.
    EXPECT_TRUE(test::ReadAll(data.Path() / PreferenceStore::FileName) == record) << "the record was written over";
    EXPECT_TRUE(test::ReadAll(data.Path() / PlayerManager::kOpenedTicketsFile) == tickets) << "op.dat was written";

    notices.clear();
    auto failure = test::RunOnReadOnlyFolder(data.Path(), [&]() -> std::string {
        test::QuietLog quiet;
        Prefs::Open(data.Path());
        PlayerManager::ResetForNewRun();
        PlayerManager::Load();
        // 32000 also confirms that the 1 set in the previous run never reached the disk.
        if (PlayerManager::Data().currentMoney.Get() != 32000) return "the record was not read";
        Prefs::Close();
        if (notices.size() != 1 || notices[0].kind != PreferenceStore::Notice::Kind::FolderReadOnly)
            return "the player was not told";
        return storageFull == 0 ? "" : "storage-full was raised";
    });
    Prefs::Open(data.Path());
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

TEST_F(RecordEventsTest, TheLanguageSwitchAndTheAdditionsAreRaisedAfterTheirChange) {
    PlayerManager::Load();
    PlayerData& p = PlayerManager::Data();
    int switches = 0;
    // The checks sit inside the listener because order is the point: when it runs, the new
    // language must already be applied and saved.
    PlayerManager::onLanguageSwitched.AddListener([&] {
        ++switches;
        EXPECT_EQ(Localization::Shared().CurrentLanguage(), "Slovak");
        EXPECT_EQ(Prefs::Plain().GetInt("autoLanguage", 1), 0) << "raised after the save";
    });
    PlayerManager::SwitchLanguage();
    EXPECT_EQ(switches, 1);

    // Takes the balance at the moment of the event, since the removals further down change it
    // again before the checks.
    struct Added {
        bool diamonds;
        int32_t value;
        int accrual;
        uint64_t balance;
    };
    std::vector<Added> seen;
    PlayerManager::onCoinsAdded.AddListener([&](int32_t v, int a) {
        seen.push_back({false, v, a, p.currentMoney.Get()});
    });
    PlayerManager::onDiamondsAdded.AddListener([&](int32_t v, int a) {
        seen.push_back({true, v, a, p.currentDiamonds.Get()});
    });
    p.currentMoney = 100;
    p.currentDiamonds = 10;
    // The amount is 2^32 + 7 and the listener takes an int32_t, so it hears 7, while the balance
    // grows by the full amount, from 100 to 2^32 + 107. A listener that needs the true balance has
    // to read the record.
    PlayerManager::AddCoins((uint64_t{1} << 32) + 7, PlayerManager::Bought, true);
    PlayerManager::AddDiamonds(int32_t{5}, PlayerManager::Earned, false);
    PlayerManager::RemoveCoins(int32_t{7});
    PlayerManager::RemoveDiamonds(uint64_t{1}, PlayerManager::Earned);
    // An assertion rather than an expectation, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u) << "removals raise nothing";
    EXPECT_FALSE(seen[0].diamonds);
    EXPECT_EQ(seen[0].value, 7) << "the low 32 bits of the amount";
    EXPECT_EQ(seen[0].accrual, PlayerManager::Bought);
    EXPECT_EQ(seen[0].balance, (uint64_t{1} << 32) + 107) << "raised after the balance changed";
    EXPECT_TRUE(seen[1].diamonds);
    EXPECT_EQ(seen[1].value, 5);
    EXPECT_EQ(seen[1].accrual, PlayerManager::Earned);
    EXPECT_EQ(seen[1].balance, 15u);
}

}  // namespace
}  // namespace quibb
