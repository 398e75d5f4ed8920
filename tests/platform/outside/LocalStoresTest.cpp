// The files of the outside services' local stand-ins: the game-services table, the notification centre's table and
// the analytics log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/outside/AnalyticsSink.h"
#include "platform/outside/GameServices.h"
#include "platform/outside/NotificationCenter.h"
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

}  // namespace
}  // namespace quibb
