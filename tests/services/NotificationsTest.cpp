/*
 * Follows reminders from being marked with a time, through scheduling on a pause, to cancelling on
 * a resume, against an in-memory notification centre and a clock the tests move. Marking sets a
 * fire time in the reminder, Schedule hands it to the centre and stores the centre's id in the
 * plain preferences, and RemoveAllNotifications uses the stored ids to cancel. The permission
 * status gates both directions, so a test that expects scheduling needs Allowed first. The last
 * tests take the centre alone with its table on disk, then the hub that triggers the whole
 * sequence.
 */
#include "services/NotificationManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/GameStatic.h"
#include "core/Prefs.h"
#include "platform/base/Clock.h"
#include "platform/base/FakeClock.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/outside/NotificationCenter.h"
#include "services/ServiceFakes.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// In clock ticks, the unit of fire times, whereas SetNotificationTimeFromNow takes seconds: 48 *
// 3600 there corresponds to 48 * kHour here.
constexpr int64_t kHour = 3600 * Clock::TicksPerSecond;

// The local centre in memory, with an update that can be made to fail.
struct TestCenter : LocalNotificationCenter {
    TestCenter() : LocalNotificationCenter({}) {}
    bool failUpdates = false;
    NotificationPermission permission = NotificationPermission::Allowed;
    // How many requests still answer RequestPending before the real permission is given: with 3,
    // the fourth request gets it.
    int pendingAnswers = 0;
    NotificationPermission RequestPermission() override {
        if (pendingAnswers > 0) {
            --pendingAnswers;
            return NotificationPermission::RequestPending;
        }
        return permission;
    }
    bool Update(int32_t id, std::string_view channel, const LocalNotification& n, std::string& error) override {
        // The refusal leaves the table as it was, so the old notification is still scheduled when
        // the caller has to deal with the error.
        if (failUpdates) {
            error = "update refused";
            return false;
        }
        return LocalNotificationCenter::Update(id, channel, n, error);
    }
    // Delivered entries are left out, so the size of the result counts only what has yet to fire.
    std::vector<Entry> Scheduled() {
        std::vector<Entry> out;
        for (auto& e : Entries())
            if (e.status == NotificationStatus::Scheduled) out.push_back(e);
        return out;
    }
};

// The game's four reminders over a fresh data folder and a clock the test moves.
struct NotificationsTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the log guard, the data folder
    // and the clock are in place for the whole life of the centre.
    test::QuietLog quiet;
    test::GameDataFolder data;
    FakeClock clock{Clock::TicksFromDate(2026, 3, 28, 12, 0, 0)};
    TestCenter center;
    // The ids skip 4, so reminders[3] has id 5. Mind the difference below: the vector is indexed
    // by position, while Stored and Key take the id.
    std::vector<GameNotification> reminders = {
        {1, "Notification2dTitle", "App_Name", "Notification2d"},
        {2, "Notification4dTitle", "App_Name", "Notification4d"},
        {3, "Notification6dTitle", "App_Name", "Notification6d"},
        {5, "NotificationMissionTitle", "App_Name", "NotificationMission"},
    };

    void SetUp() override {
        // The reset comes first so that it cannot undo the set-up after it. The centre must be set
        // before Init, because Init registers the channel and its group there.
        GameStatics::ResetAll();
        NotificationManager::SetCenter(&center);
        NotificationManager::Init("default_ch", reminders);
    }
    void TearDown() override { GameStatics::ResetAll(); }
    // Reads the centre's id kept for a reminder. 0 means that nothing is scheduled, whether the
    // key is missing or was set back to 0.
    int32_t Stored(int32_t reminder) { return Prefs::Plain().GetInt(NotificationManager::Key(reminder), 0); }
    // Plays a pause by calling Schedule on each reminder, marked or not; the reminder itself
    // decides whether anything is sent.
    void Pause() {
        for (const GameNotification& r : reminders) r.Schedule();
    }
};

TEST_F(NotificationsTest, InitRegistersTheChannelGroupAndChannelAndTheReminderIds) {
    // The cast takes the vector out of its static wrapper, so that two plain vectors are compared.
    EXPECT_EQ(static_cast<const std::vector<int32_t>&>(NotificationManager::NOTIFICATION_IDS),
              (std::vector<int32_t>{1, 2, 3, 5}));
    const auto group = center.ChannelGroup("Quibb Group");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "Quibb notifications");
    const auto ch = center.Channel("default_ch");
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->name, "Default Channel");
    EXPECT_EQ(ch->description, "Game notifications");
    // The channel names no group, although the group above is registered as well.
    EXPECT_EQ(ch->group, "");
    EXPECT_EQ(ch->importance, NotificationChannel::Importance::High);
    EXPECT_TRUE(ch->canBypassDnd);
    EXPECT_FALSE(ch->showsBadge);
    EXPECT_TRUE(ch->enableLights);
    EXPECT_FALSE(ch->enableVibration);
    EXPECT_EQ(ch->lockScreenVisibility, NotificationChannel::LockScreenVisibility::Public);
}

TEST_F(NotificationsTest, PermissionIsAskedUntilAnsweredAndAllowedClearsWhatAnEarlierRunLeft) {
    // An earlier run left reminder 1 scheduled.
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    Pause();
    ASSERT_EQ(center.Scheduled().size(), 1u);
    // Back to the status of a fresh run, while the stored id and the centre's entry stay as the
    // earlier run left them.
    NotificationManager::status = NotificationPermission::NotRequested;

    Engine engine;
    // Three pending answers take the three steps of the loop; the step after it brings the fourth
    // request and the answer.
    center.pendingAnswers = 3;
    Node& host = engine.SceneRoot().AddChild<Node>("Hub");
    NotificationManager::RequestPermission(host);
    for (int i = 0; i < 3; ++i) {
        engine.Step(1.0f / 60);
        // A pending answer is not copied into the status, so other code does not see
        // RequestPending there.
        EXPECT_EQ(NotificationManager::status, NotificationPermission::NotRequested);
    }
    engine.Step(1.0f / 60);
    EXPECT_EQ(NotificationManager::status, NotificationPermission::Allowed);
    // The Allowed answer also runs the clean-up: the entry is cancelled through its stored id and
    // the key goes back to 0.
    EXPECT_TRUE(center.Scheduled().empty());
    EXPECT_EQ(Stored(1), 0);
}

TEST_F(NotificationsTest, SchedulesOnlyMarkedRemindersInTheFutureWithTheirTextsAndIcons) {
    NotificationManager::status = NotificationPermission::Allowed;
    LogCapture log;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    reminders[1].SetNotificationTime(Clock::UtcNowTicks() - 1);  // in the past
    reminders[2].SetNotificationTime(Clock::UtcNowTicks());      // now is not later than now
    Pause();                                                     // reminder 5 is not marked
    // The double blank is part of the logged text, so it has to stay in the expected one.
    EXPECT_TRUE(log.Contains("Notification  id 2 is scheduled to the past. I'm not scheduling it"));
    EXPECT_TRUE(log.Contains("Notification  id 3 is scheduled to the past. I'm not scheduling it"));
    const auto scheduled = center.Scheduled();
    // Of the four reminders only id 1 is both marked and due later than now.
    ASSERT_EQ(scheduled.size(), 1u);
    const auto& n = scheduled[0];
    EXPECT_EQ(n.channel, "default_ch");
    // The clock has not moved since the marking, so the fire time can be compared to the exact
    // tick.
    EXPECT_EQ(n.notification.fireTimeUtcTicks, Clock::UtcNowTicks() + 48 * kHour);
    EXPECT_EQ(n.notification.smallIcon, "icon_0");
    EXPECT_EQ(n.notification.largeIcon, "icon_1");
    EXPECT_EQ(n.notification.title, Localization::Shared().Translate("Notification2dTitle"));
    EXPECT_EQ(n.notification.text, Localization::Shared().Translate("Notification2d"));
    EXPECT_EQ(Stored(1), n.id);
    EXPECT_EQ(Stored(2), 0);

    // This form carries finished texts in place of translation keys, and they must arrive
    // unchanged. Id 9 is not among the reminders given to Init and is scheduled all the same.
    GameNotification ready(9, {"Title", "iOS", "Message"});
    ready.SetNotificationTimeFromNow(60);
    ready.Schedule();
    ASSERT_EQ(center.Scheduled().size(), 2u);
    EXPECT_EQ(center.Scheduled()[1].notification.title, "Title");
    EXPECT_EQ(center.Scheduled()[1].notification.text, "Message");
}

TEST_F(NotificationsTest, AReminderStillScheduledIsUpdatedInPlaceAndKeepsItsId) {
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    Pause();
    const int32_t first = Stored(1);
    // The first mark fires on 30 March at 12:00 UTC. Two hours on, the same 48 hours lead to
    // 14:00, so an update that kept the old time would be noticed.
    clock.AdvanceTicks(2 * kHour);
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    Pause();
    EXPECT_EQ(Stored(1), first);
    const auto scheduled = center.Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "one notification for the reminder, not two";
    EXPECT_EQ(scheduled[0].notification.fireTimeUtcTicks, Clock::UtcNowTicks() + 48 * kHour);
}

TEST_F(NotificationsTest, AFailedUpdateCancelsTheOldNotificationBeforeSendingANewOne) {
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    Pause();
    const int32_t first = Stored(1);
    center.failUpdates = true;
    LogCapture log;
    // The first notification is still scheduled, so this pause tries an update, is refused,
    // cancels the old entry and sends a new one under another id.
    Pause();
    EXPECT_TRUE(log.Contains("Bad Notification update: update refused"));
    EXPECT_NE(Stored(1), first);
    const auto scheduled = center.Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "the old notification was cancelled";
    // The stored id must be that of the survivor, or a later resume could not cancel it.
    EXPECT_EQ(scheduled[0].id, Stored(1));
}

TEST_F(NotificationsTest, ADeliveredNotificationIsReplacedByANewOne) {
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[3].SetNotificationTimeFromNow(60);
    Pause();
    const int32_t first = Stored(5);
    // One hour is well past the 60 seconds of the mark, so the centre now counts the entry as
    // delivered.
    clock.AdvanceTicks(kHour);  // it has fired
    EXPECT_EQ(center.Status(first), NotificationStatus::Delivered);
    reminders[3].SetNotificationTimeFromNow(60);
    Pause();
    EXPECT_NE(Stored(5), first);
    // Replacing also removes the delivered entry from the centre, which then no longer knows its
    // id.
    EXPECT_EQ(center.Status(first), NotificationStatus::Unknown);
    EXPECT_EQ(center.Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, AMarkedReminderIsScheduledAgainWithItsFirstTimeWhileThatIsAhead) {
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    // The reminder is marked once only; the later pauses must reuse this tick and not count 48
    // hours afresh.
    const int64_t fire = reminders[0].fireTime;
    Pause();
    NotificationManager::RemoveAllNotifications();  // resume
    // After 47 hours the fire time is still one hour ahead, so the pause schedules it again.
    clock.AdvanceTicks(47 * kHour);
    Pause();
    ASSERT_EQ(center.Scheduled().size(), 1u);
    EXPECT_EQ(center.Scheduled()[0].notification.fireTimeUtcTicks, fire);
    NotificationManager::RemoveAllNotifications();
    // That makes 49 hours, one past the fire time, so the mark alone no longer schedules anything.
    clock.AdvanceTicks(2 * kHour);
    Pause();
    EXPECT_TRUE(center.Scheduled().empty());
}

TEST_F(NotificationsTest, ResumeCancelsEveryReminderAndKeepsKeysTheCentreDoesNotKnow) {
    NotificationManager::status = NotificationPermission::Allowed;
    // Leaves reminders[3] unmarked, so that the key of id 5 is free for the foreign id planted
    // below.
    for (int i = 0; i < 3; ++i) reminders[i].SetNotificationTimeFromNow(24 * 3600);
    Pause();
    ASSERT_EQ(center.Scheduled().size(), 3u);
    Prefs::Plain().SetInt(NotificationManager::Key(5), 4242);  // an id the centre has never seen
    NotificationManager::RemoveAllNotifications();
    EXPECT_TRUE(center.Scheduled().empty());
    EXPECT_EQ(Stored(1), 0);
    EXPECT_EQ(Stored(2), 0);
    EXPECT_EQ(Stored(3), 0);
    // An id the centre does not know is not cleared, in contrast to the three keys above.
    EXPECT_EQ(Stored(5), 4242);
}

TEST_F(NotificationsTest, WithoutPermissionPausesAndResumesLeaveTheKeysAlone) {
    for (NotificationPermission p :
         {NotificationPermission::NotRequested, NotificationPermission::Denied,
          NotificationPermission::DeniedDontAskAgain, NotificationPermission::NotificationsBlockedForApp}) {
        NotificationManager::status = p;
        // 77 is a marker: without permission neither the pause nor the resume may overwrite or
        // clear it, even though the reminder is marked.
        Prefs::Plain().SetInt(NotificationManager::Key(1), 77);
        reminders[0].SetNotificationTimeFromNow(48 * 3600);
        Pause();
        NotificationManager::RemoveAllNotifications();
        EXPECT_EQ(Stored(1), 77);
        // The key must not even be created, which a look at its value would not show, since a
        // missing key reads 0 there.
        EXPECT_FALSE(Prefs::Plain().HasKey(NotificationManager::Key(2)));
        EXPECT_TRUE(center.Entries().empty());
    }
}

TEST_F(NotificationsTest, FortyEightHoursAheadAreRealHoursAcrossADaylightSavingChange) {
    // 2026-03-28 12:00 UTC, local offset +1 h; the clocks go forward to +2 h overnight.
    clock.SetLocalOffsetTicks(kHour);
    NotificationManager::status = NotificationPermission::Allowed;
    reminders[0].SetNotificationTimeFromNow(48 * 3600);
    Pause();
    clock.SetLocalOffsetTicks(2 * kHour);
    // One tick short of 48 hours the entry still waits; the next tick delivers it, so a fire time
    // equal to now counts as reached. A time kept in local hours would fire at 11:00 UTC, an hour
    // early, because the offset grew from one hour to two.
    clock.AdvanceTicks(48 * kHour - 1);
    EXPECT_EQ(center.Status(Stored(1)), NotificationStatus::Scheduled);
    clock.AdvanceTicks(1);
    EXPECT_EQ(center.Status(Stored(1)), NotificationStatus::Delivered);
}

TEST(LocalNotificationCenterTest, KeepsItsTableInTheDataFolderAcrossRuns) {
    test::TempFolder folder{"quibb-notify"};
    FakeClock clock;
    int32_t id = 0;
    {
        // The inner block ends this centre's life, so the second one can know the id only from the
        // file.
        LocalNotificationCenter c(folder / LocalNotificationCenter::FileName);
        id = c.Send("ch", {"T", "X", "icon_0", "icon_1", Clock::UtcNowTicks() + kHour});
        ASSERT_NE(id, 0);
    }
    LocalNotificationCenter again(folder / LocalNotificationCenter::FileName);
    EXPECT_EQ(again.Status(id), NotificationStatus::Scheduled);
    again.Cancel(id);
    EXPECT_EQ(again.Status(id), NotificationStatus::Unknown);
    std::string error;
    // Cancelling forgets the entry, so a later update has nothing to change and must fail with a
    // reason.
    EXPECT_FALSE(again.Update(id, "ch", {}, error));
    EXPECT_NE(error.find("not scheduled"), std::string::npos);
}

TEST(LocalNotificationCenterTest, ADamagedTableIsSetAsideAndAFreshOneStarts) {
    test::TempFolder folder{"quibb-notify"};
    test::QuietLog quiet;
    const auto file = folder / LocalNotificationCenter::FileName;
    {
        std::ofstream out(file);
        out << "this is not a database, just some text that is long enough to be looked at";
    }
    LocalNotificationCenter c(file);
    // The damaged table must not stop the centre from working: a non-zero id means that the
    // notification was accepted.
    EXPECT_NE(c.Send("ch", {"T", "X", "", "", Clock::UtcNowTicks() + kHour}), 0);
    // The old file is kept under a new name and not deleted.
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.sqlite.bad"));
}

// The hub's side: its first service group registers the channel and the reminders and asks for the permission; a
// pause after start-up schedules every reminder whose time is set and in the future, and a resume cancels them.
TEST(HubReminders, TheFirstGroupSetsThemUpAPauseSchedulesThemAndAResumeCancelsThem) {
    test::GameDataFolder data;
    FakeClock clock{Clock::TicksFromDate(2026, 3, 28, 12, 0, 0)};
    TestCenter center;
    test::HubFixture f;
    NotificationManager::SetCenter(&center);
    center.pendingAnswers = 2;
    f.reminders = {{1, "Notification2dTitle", "App_Name", "Notification2d"},
                   {2, "Notification4dTitle", "App_Name", "Notification4d"},
                   {5, "NotificationMissionTitle", "App_Name", "NotificationMission"}};
    f.Make();
    int before = 0;
    // Takes the part of the game's glue: the hub raises this event on a pause before it schedules,
    // so a time set here already counts for the same pause. Only reminder 1 gets one.
    f.hub->OnBeforeScheduleNotifications.Subscribe([&] {
        ++before;
        f.reminders[0].SetNotificationTimeFromNow(48 * 3600);
    });
    f.Init();
    f.checker->Answer(false);
    f.Step();
    ASSERT_TRUE(f.hub->IsInitialized());
    EXPECT_TRUE(center.Channel("default_ch"));
    EXPECT_TRUE(center.ChannelGroup("Quibb Group"));
    EXPECT_EQ(static_cast<const std::vector<int32_t>&>(NotificationManager::NOTIFICATION_IDS),
              (std::vector<int32_t>{1, 2, 5}));
    // The permission is asked over several frames; these steps let the two pending answers run
    // out.
    f.Step(3);
    ASSERT_EQ(NotificationManager::status, NotificationPermission::Allowed) << "asked until answered";

    f.hub->OnApplicationPause(true);
    EXPECT_EQ(before, 1);
    const auto scheduled = center.Scheduled();
    ASSERT_EQ(scheduled.size(), 1u) << "only the reminder whose time the glue set";
    EXPECT_EQ(scheduled[0].notification.fireTimeUtcTicks, Clock::UtcNowTicks() + 48 * kHour);
    // The key is spelled out here, so a change of its name shows up; ids stored under the old name
    // would no longer be found on a resume.
    EXPECT_EQ(Prefs::Plain().GetInt("gdenot_1", 0), scheduled[0].id);

    f.hub->OnApplicationPause(false);
    EXPECT_TRUE(center.Scheduled().empty());
    // With -1 as the default, a 0 proves that the key still exists and was set back, not removed.
    EXPECT_EQ(Prefs::Plain().GetInt("gdenot_1", -1), 0);

    f.hub->OnApplicationPause(true);
    ASSERT_EQ(center.Scheduled().size(), 1u) << "the next pause schedules it again";
}

}  // namespace
}  // namespace quibb
