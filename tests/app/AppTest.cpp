/*
 * Checks how the command line becomes options and how a run behaves from its start to its exit
 * code. The option tests call the parser alone, while the runner tests drive whole headless runs
 * over temporary folders and then look at the exit code, the error text and what is left on disk.
 * The folder lock, the preference store and the signal handling are exercised through real files,
 * a forked child and a separate database connection. The data folder's path is shared by the whole
 * process, so tests that start a run here clear it before they end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"
#include "platform/base/FolderLock.h"
#include "platform/base/Paths.h"
#include "platform/base/StopSignal.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

TEST(AppOptions, ParsesGoodCommandLines) {
    std::string error;
    auto o = AppOptions::Parse({"--headless", "--seconds", "2", "--data-dir", "/tmp/q"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->backend, AppOptions::Backend::Headless);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.0);
    EXPECT_EQ(o->dataDir, "/tmp/q");

    // The joined form with an equals sign is read like the form with two arguments. Without
    // --headless the desktop backend is chosen.
    o = AppOptions::Parse({"--seconds=0.5", "--data-dir=x"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->backend, AppOptions::Backend::Desktop);
    EXPECT_DOUBLE_EQ(*o->seconds, 0.5);
    EXPECT_EQ(o->dataDir, "x");

    o = AppOptions::Parse({}, error);
    ASSERT_TRUE(o);
    // No limit given is an empty optional, which differs from a limit of zero seconds.
    EXPECT_FALSE(o->seconds);
    EXPECT_TRUE(o->dataDir.empty());

    for (const char* ads : {"never", "always", "flaky"}) {
        o = AppOptions::Parse({"--ads", ads}, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->ads, ads);
    }

    o = AppOptions::Parse({"--help"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->help);
    for (const char* option : {"--headless", "--seconds", "--data-dir", "--ads", "--help"})
        EXPECT_NE(AppOptions::Usage("quibb").find(option), std::string::npos) << option;
}

TEST(AppOptions, RejectsBadCommandLinesSayingWhy) {
    // Each case pairs the arguments with a fragment of the expected message, so the rest of the
    // wording may change freely. The --seconds cases cover text that is not a number, trailing
    // characters, a negative, a NaN and 1e300, which is a finite double but is still refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"extra"}, "unknown option \"extra\""},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "not \"abc\""},
        {{"--seconds", "-1"}, "not \"-1\""},
        {{"--seconds", "nan"}, "not \"nan\""},
        {{"--seconds", "2x"}, "not \"2x\""},
        {{"--seconds", "1e300"}, "not \"1e300\""},
        {{"--seconds", "1", "--seconds", "2"}, "more than once"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"}, "--headless needs --seconds S"},
        {{"--ads", "sometimes"}, "--ads needs never, always or flaky, not \"sometimes\""},
        {{"--ads"}, "--ads needs a value"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(AppOptions::Parse(args, error)) << message;
        EXPECT_NE(error.find(message), std::string::npos) << "got: " << error;
    }
}

TEST(AppRunner, HeadlessRunAdvancesGameTimeAtTheFixedStepAndCreatesTheDataFolder) {
    test::TempFolder folder("quibb-app-run");
    // This folder does not exist yet, so the run has to create it.
    const fs::path dir = folder / "nested";
    std::string error;
    auto o = AppOptions::Parse({"--headless", "--seconds", "2", "--data-dir", dir.string()}, error);
    ASSERT_TRUE(o) << error;
    AppRunner runner(*o);
    std::ostringstream err;
    EXPECT_EQ(runner.Run(err), 0) << err.str();
    // Two seconds give 120 frames, which means a fixed step of 1/60 second. The frame count is
    // exact, while the game time adds up rounded steps and so gets a small tolerance.
    EXPECT_EQ(runner.FramesRun(), 120);
    EXPECT_NEAR(runner.GameSeconds(), 2.0, 1e-4);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(Paths::DataDir(), dir);
    EXPECT_EQ(Paths::DataFile("op.dat"), dir / "op.dat");
    // A data file name may not climb out of the data folder; such a name throws instead of giving
    // a path.
    EXPECT_THROW(Paths::DataFile("../op.dat"), std::invalid_argument);
    // The run leaves the data folder set for the process, so it is cleared here to keep it from
    // reaching the next test.
    Paths::Clear();
}

TEST(AppRunner, TheDemoRunsTheServiceKitOnItsOwn) {
    test::TempFolder folder("quibb-app-demo");
    std::string error;
    auto o = AppOptions::Parse({"--demo", "--headless", "--seconds", "1", "--data-dir", folder.Path().string()}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->demo);
    EXPECT_NE(AppOptions::Usage("quibb").find("--demo"), std::string::npos);
    AppRunner runner(*o);
    std::ostringstream err;
    EXPECT_EQ(runner.Run(err), 0) << err.str();
    // The kit started: its analytics service recorded its start in this data folder.
    std::ifstream log(folder / "analytics.jsonl");
    // The whole log is read as one string, so the record can stand at any place in it.
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"service\":\"analytics\",\"type\":\"start\""), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(folder / "op.dat")) << "the game itself did not run";
    Paths::Clear();
}

// Any one of a display or a chosen video driver lets the window open somewhere; set empty, a variable counts for
// nothing, as SDL reads it.
TEST(AppRunner, HasADisplayWhenAnyOfTheDisplaysOrADriverIsNamed) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        bool has;
    };
    // A null pointer stands for a variable that is not set and an empty string for one set to
    // nothing; both must count as absent. The cases set one variable at a time, so each of the
    // three is shown to be enough by itself.
    for (const Case& c : {Case{nullptr, nullptr, nullptr, false}, Case{"", "", "", false},
                          Case{":0", nullptr, nullptr, true}, Case{nullptr, "wayland-0", nullptr, true},
                          Case{nullptr, nullptr, "dummy", true}, Case{"", "", "offscreen", true}}) {
        // The lookup is passed in as a function, so the cases need no change to the environment of
        // the test process.
        const auto env = [&c](const char* name) -> const char* {
            const std::string n = name;
            if (n == "DISPLAY") return c.display;
            if (n == "WAYLAND_DISPLAY") return c.wayland;
            if (n == "SDL_VIDEODRIVER") return c.driver;
            return nullptr;
        };
        EXPECT_EQ(AppRunner::HasDisplay(env), c.has)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.driver ? c.driver : "-");
    }
}

TEST(AppRunner, ADataFolderThatCannotBeMadeFailsClearly) {
    test::TempFolder folder("quibb-app-blocked");
    const fs::path& base = folder.Path();
    // A regular file takes the place of the folder. Naming it directly gives one failure, and
    // naming a path below it gives another, because nothing can be created under a file.
    std::ofstream(base / "file") << "x";
    AppOptions o;
    o.backend = AppOptions::Backend::Headless;
    o.seconds = 1;
    o.dataDir = (base / "file").string();
    std::ostringstream err;
    EXPECT_EQ(AppRunner(o).Run(err), 1);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();

    o.dataDir = (base / "file" / "below").string();
    // Empties the stream, so the next check cannot be met by the first run's message.
    err.str("");
    EXPECT_EQ(AppRunner(o).Run(err), 1);
    EXPECT_NE(err.str().find("cannot be created"), std::string::npos) << err.str();
    Paths::Clear();
}

// Fills the options directly instead of parsing a command line, for tests that care about the run
// and not about the arguments.
AppOptions HeadlessOn(const fs::path& dir, double seconds) {
    AppOptions o;
    o.backend = AppOptions::Backend::Headless;
    o.seconds = seconds;
    o.dataDir = dir.string();
    return o;
}

TEST(AppRunner, ASecondCopyOnTheSameDataFolderExitsWithItsOwnCodeTouchingNothing) {
    test::TempFolder dir;
    test::QuietLog quiet;
    {
        // The inner block sets how long this lock lives. Once it is released, the same folder
        // starts normally below, which shows that the lock alone caused the refusal.
        FolderLock first(dir.Path());  // the copy that runs
        ASSERT_EQ(first.GetState(), FolderLock::State::Held);
        std::ostringstream err;
        EXPECT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), AppRunner::kExitFolderInUse);
        EXPECT_NE(err.str().find("in use by another copy"), std::string::npos) << err.str();
        EXPECT_FALSE(fs::exists(dir / PreferenceStore::FileName)) << "the second copy touched the record";
    }
    std::ostringstream err;
    EXPECT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), 0) << err.str();
    Paths::Clear();
}

// The lock is the folder's own: deleting quibb.lock, or putting a link or a folder in its place, lets no second copy
// in, and a copy of an earlier version, which locks only quibb.lock, keeps this one out too.
TEST(AppRunner, TheFolderLockCannotBeSidesteppedThroughItsLockFile) {
    // Each entry changes the lock file while the first copy still holds the folder. The link to
    // /dev/null and the folder leave something at that path which is not the file the first copy
    // opened.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> tamper;
    } cases[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }},
        {"replaced by a link", [](const fs::path& f) { fs::remove(f), fs::create_symlink("/dev/null", f); }},
        {"replaced by a folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }},
    };
    test::QuietLog quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so no case sees what the one before it did to the lock
        // file.
        test::TempFolder dir;
        FolderLock first(dir.Path());  // the copy that runs
        ASSERT_EQ(first.GetState(), FolderLock::State::Held);
        c.tamper(dir / FolderLock::FileName);
        std::ostringstream err;
        EXPECT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), AppRunner::kExitFolderInUse) << err.str();
        EXPECT_FALSE(fs::exists(dir / PreferenceStore::FileName)) << "the second copy touched the record";
        Paths::Clear();
    }

    test::TempFolder dir;
    // Opens and locks the file by hand instead of through FolderLock, so only quibb.lock is locked
    // and the folder itself is not. The file has to be created because the folder is still empty.
    const int earlier = ::open((dir / FolderLock::FileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(earlier, 0);
    // Without LOCK_NB a lock held elsewhere would make the test wait instead of fail.
    ASSERT_EQ(::flock(earlier, LOCK_EX | LOCK_NB), 0);
    std::ostringstream err;
    EXPECT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), AppRunner::kExitFolderInUse) << err.str();
    ::close(earlier);
    Paths::Clear();
}

// A data folder that can be read but not written: the game runs from the saved record (its window says that nothing
// is saved) instead of stopping, and writes nothing there.
TEST(AppRunner, AReadOnlyDataFolderRunsTheGameFromItsRecordAndWritesNothing) {
    test::TempFolder dir;
    test::QuietLog quiet;
    {
        // A normal run first, so that there is a record to start from and to compare with
        // afterwards.
        std::ostringstream err;
        ASSERT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), 0) << err.str();
        Paths::Clear();
    }
    const std::string record = test::ReadAll(dir / PreferenceStore::FileName);
    // The callback returns an empty string for success and a description otherwise. The outer
    // optional is empty when the folder could not be made read-only at all, which skips the test
    // rather than failing it.
    auto failure = test::RunOnReadOnlyFolder(dir.Path(), [&]() -> std::string {
        std::ostringstream err;
        const int code = AppRunner(HeadlessOn(dir.Path(), 1)).Run(err);
        Paths::Clear();
        return code == 0 ? "" : "exit " + std::to_string(code) + ": " + err.str();
    });
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
    // Compares the complete contents, so even a rewrite that changed a single byte would show.
    EXPECT_TRUE(test::ReadAll(dir / PreferenceStore::FileName) == record);
}

TEST(AppRunner, ALockLeftByAKilledCopyNeverBlocksAStart) {
    test::TempFolder dir;
    test::QuietLog quiet;
    // A separate process is needed because the lock holder has to die without running any
    // destructor.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(dir.Path());
        // Leaving with _exit keeps the child from carrying on with the parent's tests. It also
        // makes a failed lock visible, since the parent expects an end by signal and not an exit.
        if (lock.GetState() != FolderLock::State::Held) ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The file outlives its owner, so its presence alone must not count as a lock. The kernel
    // drops a flock when the process holding it dies.
    ASSERT_TRUE(fs::exists(dir / FolderLock::FileName));
    std::ostringstream err;
    EXPECT_EQ(AppRunner(HeadlessOn(dir.Path(), 1)).Run(err), 0) << err.str();
    Paths::Clear();
}

// One value of the store, read by a separate connection; nothing while the file or the row is not there yet.
std::optional<std::string> StoredValue(const fs::path& file, const std::string& key) {
    // A read-only open does not create a missing file, so this case is answered before SQLite is
    // asked.
    if (!fs::exists(file)) return std::nullopt;
    std::optional<std::string> value;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // The steps are chained so that the first failure leaves the value empty; a table that does
    // not exist yet makes the prepare step fail and ends the same way. The timeout waits up to ten
    // seconds for the running game's write to finish instead of giving up as busy.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 10000) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement and is gone once that is finalized, so it is copied
        // into the string first.
        if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // Both calls also run after a failure: finalizing a null statement does nothing, and a handle
    // from a failed open still has to be closed.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

// A headless run that a signal ends still makes the quit-time save: what another program wrote into the store
// meanwhile is replaced by the game's own record.
TEST(AppRunner, SigtermSigintAndSighupEndAHeadlessRunThroughTheQuitTimeSave) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        test::TempFolder dir;
        const fs::path file = dir / PreferenceStore::FileName;
        {
            // The store is closed at the end of this block, before the fork, so the child does not
            // inherit an open SQLite connection.
            PreferenceStore store(dir.Path());  // a returning player: saves are not held for the first-run tutorial
            store.SetInt("gdpr_consent_answered", 1);
            store.SetInt("sounds", 1);
            ASSERT_TRUE(store.Flush().Ok());
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            test::QuietLog quiet;  // the child ends with _exit, so the guard is never undone
            std::ostringstream err;
            ::_exit(AppRunner(HeadlessOn(dir.Path(), 1e6)).Run(err));
        }
        // A failed assertion must not leave the long run going (it would hold the test's output open for minutes).
        struct KillOnFailure {
            pid_t pid;
            bool reaped = false;
            // A failed ASSERT returns from the test body, so this destructor is what ends the
            // child on that path. It also waits for the child, so no zombie is left.
            ~KillOnFailure() {
                if (reaped) return;
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        } guard{child};
        // The record is loaded and saved once; then another program changes a value behind the game's back.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // A start count of 1 in the file shows that the child has loaded the record and saved it
        // once. Changing the value or sending the signal earlier could reach it while it is still
        // starting.
        while (StoredValue(file, "start_count") != "1" && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(StoredValue(file, "start_count"), "1");
        // The running game still holds 1 in memory. Only a later save by the game can turn the 42
        // in the file back into 1.
        test::ExecRaw(file, "UPDATE prefs SET value = 42 WHERE key = 'sounds'");
        ASSERT_EQ(StoredValue(file, "sounds"), "42");

        ASSERT_EQ(::kill(child, signal), 0);
        int status = 0;
        pid_t done = 0;
        // Polls without blocking so that a run that ignores the signal cannot hang the test. The
        // 30 seconds are shared with the wait for the first save above.
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done == 0) FAIL() << "the run did not end";
        // From here on the process id may be given to another process, so the guard must no longer
        // send a signal to it.
        guard.reaped = true;
        // A signal that was not handled would end the process directly, and the wait status would
        // then report a signal instead of an exit.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(StoredValue(file, "sounds"), "1") << "no quit-time save";
    }
}

}  // namespace
}  // namespace quibb
