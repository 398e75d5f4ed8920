// The files of the outside services' local stand-ins: the game-services table, the notification centre's table and
// the analytics log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Host.h"
#include "platform/engine/Scheduler.h"
#include "platform/outside/AnalyticsSink.h"
#include "platform/outside/GameServices.h"
#include "platform/outside/NotificationCenter.h"
#include "platform/store/FaultVfs.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/HangGuard.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

bool IsFifo(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::fifo;
}

TEST(LocalStores, AFifoInPlaceOfATableOrTheAnalyticsLogIsRefusedWithoutWaiting) {
    test::TempFolder dir;
    test::QuietLog quiet;
    test::HangGuard guard;
    for (const char* name : {LocalGameServices::FileName, LocalNotificationCenter::FileName,
                             "notifications.sqlite-journal", "notifications.sqlite-wal"}) {
        SCOPED_TRACE(name);
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
        ASSERT_EQ(::mkfifo((dir / name).c_str(), 0600), 0);
        LogCapture log;
        LocalGameServices services(dir / LocalGameServices::FileName);
        services.Increment("a", 3, nullptr);
        LocalNotificationCenter center(dir / LocalNotificationCenter::FileName);
        const int32_t id = center.Send("c", {"t", "x", "", "", 1});
        // Whatever could not be opened works from memory for the run; a FIFO under a table's name is left alone
        // (under a log's or a journal's name SQLite may remove it, as it removes an empty one).
        EXPECT_EQ(services.Achievements().at(0).steps, 3);
        EXPECT_NE(id, 0);
        const bool table = std::string_view(name).find('-') == std::string_view::npos;
        EXPECT_TRUE(!table || IsFifo(dir / name));
    }

    fs::remove(dir / "notifications.sqlite-wal");
    const fs::path log = dir / AnalyticsSink::FileName;
    ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
    LogCapture capture;
    AnalyticsSink sink(log);
    EXPECT_FALSE(sink.Append("test", {{"event", "one"}}));
    EXPECT_TRUE(capture.Contains("not a regular file"));
    EXPECT_TRUE(IsFifo(log));
}

// One of the game's SQLite stores, driven through its own interface: each commit adds one to what it counts.
struct Subject {
    const char* name;
    std::function<std::shared_ptr<void>(const fs::path&)> open;
    std::function<void(void*)> commit;
    std::function<int64_t(void*)> count;
};

template <class T>
Subject MakeSubject(const char* name, std::function<std::shared_ptr<T>(const fs::path&)> open,
                    std::function<void(T&)> commit, std::function<int64_t(T&)> count) {
    return {name, [open](const fs::path& dir) -> std::shared_ptr<void> { return open(dir); },
            [commit](void* t) { commit(*static_cast<T*>(t)); },
            [count](void* t) { return count(*static_cast<T*>(t)); }};
}

std::vector<Subject> GameStores() {
    return {
        MakeSubject<LocalGameServices>(
            "game services: achievement steps",
            [](const fs::path& dir) { return std::make_shared<LocalGameServices>(dir / LocalGameServices::FileName); },
            [](LocalGameServices& s) { s.Increment("steps", 1, nullptr); },
            [](LocalGameServices& s) {
                const auto all = s.Achievements();
                return all.empty() ? int64_t{0} : all.front().steps;
            }),
        MakeSubject<LocalNotificationCenter>(
            "notification centre: reminders",
            [](const fs::path& dir) {
                return std::make_shared<LocalNotificationCenter>(dir / LocalNotificationCenter::FileName);
            },
            [](LocalNotificationCenter& c) {
                c.Send("reminders", {"Come back", "Coins wait", "", "", 1});
            },
            [](LocalNotificationCenter& c) { return static_cast<int64_t>(c.Entries().size()); }),
        MakeSubject<PreferenceStore>(
            "preference store: the record", [](const fs::path& dir) { return std::make_shared<PreferenceStore>(dir); },
            [](PreferenceStore& p) {
                p.SetInt("n", p.GetInt("n") + 1);
                ASSERT_TRUE(p.Flush().Ok());
            },
            [](PreferenceStore& p) { return int64_t{p.GetInt("n")}; }),
    };
}

// Power cuts after a commit returned, with the store closed (a clean exit) or still open, and in the middle of a
// commit at each of its writes, syncs and deletions: a commit that returned is never undone, and one cut short is
// there whole or not at all, in a store that still takes commits.
TEST(LocalStores, EverySqliteStoreOfTheGameKeepsEachCommitThroughAPowerCut) {
    constexpr int kCommits = 3;
    test::QuietLog quiet;
    for (const Subject& subject : GameStores()) {
        SCOPED_TRACE(subject.name);
        for (int k = 1; k <= kCommits; ++k) {
            for (const bool closedFirst : {true, false}) {
                SCOPED_TRACE("cut after commit " + std::to_string(k) +
                             (closedFirst ? ", store closed" : ", store open"));
                test::TempFolder dir;
                test::FaultVfs vfs;
                {
                    std::shared_ptr<void> store = subject.open(dir.Path());
                    for (int i = 0; i < k; ++i) subject.commit(store.get());
                    if (!closedFirst) vfs.CutPower();
                }
                vfs.CutPower();
                vfs.RestoreAfterCut();
                std::shared_ptr<void> store = subject.open(dir.Path());
                EXPECT_EQ(subject.count(store.get()), k);
            }
            // How many changes the commit makes, then a cut after each of them.
            int changes = 0;
            {
                test::TempFolder dir;
                test::FaultVfs vfs;
                std::shared_ptr<void> store = subject.open(dir.Path());
                for (int i = 1; i < k; ++i) subject.commit(store.get());
                const int before = vfs.Changes();
                subject.commit(store.get());
                changes = vfs.Changes() - before;
            }
            for (int n = 0; n < changes; ++n) {
                SCOPED_TRACE("cut inside commit " + std::to_string(k) + " after " + std::to_string(n) + " changes");
                test::TempFolder dir;
                test::FaultVfs vfs;
                {
                    std::shared_ptr<void> store = subject.open(dir.Path());
                    for (int i = 1; i < k; ++i) subject.commit(store.get());
                    vfs.CutPowerAfter(n);
                    subject.commit(store.get());
                }
                vfs.RestoreAfterCut();
                std::shared_ptr<void> store = subject.open(dir.Path());
                const int64_t kept = subject.count(store.get());
                EXPECT_TRUE(kept == k - 1 || kept == k) << kept;
                subject.commit(store.get());
                EXPECT_EQ(subject.count(store.get()), kept + 1);
            }
        }
    }
}

// A frame's writes to a side store reach the file together when the frame ends, so a round's achievement steps wait
// on the disk once; a power cut before the frame's end loses that frame's writes and nothing committed before it.
TEST(LocalStores, TheWritesOfAFrameCommitTogetherWhenItEnds) {
    test::QuietLog quiet;
    test::TempFolder dir;
    const fs::path file = dir / LocalGameServices::FileName;
    auto committed = [&] {
        const auto rows = test::QueryRaw(file, "SELECT steps FROM achievements WHERE id = 'steps'");
        return rows.empty() ? std::string("none") : rows[0];
    };
    test::FaultVfs vfs;
    {
        Engine engine;
        Host host;
        LocalGameServices services(file);
        services.Increment("steps", 1, nullptr);
        EXPECT_EQ(committed(), "1") << "outside a frame a write commits at once";

        std::string seenInFrame;
        engine.GetScheduler().AfterFrames(host, 1, [&] {
            for (int i = 0; i < 7; ++i) services.Increment("steps", 1, nullptr);
            EXPECT_EQ(services.Achievements().front().steps, 8) << "the frame reads its own writes";
            seenInFrame = committed();
        });
        const int before = vfs.Changes();
        engine.Step(0.016f);
        EXPECT_EQ(seenInFrame, "1");
        EXPECT_EQ(committed(), "8");
        const int frameChanges = vfs.Changes() - before;
        const int singleBefore = vfs.Changes();
        services.Increment("steps", 1, nullptr);
        EXPECT_EQ(frameChanges, vfs.Changes() - singleBefore) << "seven steps cost the disk what one does";

        engine.GetScheduler().AfterFrames(host, 1, [&] {
            services.Increment("steps", 5, nullptr);
            vfs.CutPower();
        });
        engine.Step(0.016f);
    }
    vfs.RestoreAfterCut();
    LocalGameServices services(file);
    EXPECT_EQ(services.Achievements().front().steps, 9);
}

}  // namespace
}  // namespace quibb
