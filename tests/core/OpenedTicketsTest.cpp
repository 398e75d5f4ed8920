// The opened-tickets statistics and op.dat, in the whole main scene.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "meta/Tutorial.h"
#include "platform/base/Files.h"
#include "platform/engine/Button.h"
#include "platform/store/NrbfReader.h"
#include "platform/store/StoreTestSupport.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

// Reads the statistics file back through the reader itself, so the tests can compare what is on
// disk with the counters in memory; the two differ on purpose in several cases.
struct OpenedTicketsTest : ::testing::Test, test::RoundRig {
    fs::path File() { return data.Path() / PlayerManager::kOpenedTicketsFile; }
    IntArrayDictionary OnDisk() {
        const FileReadResult f = ReadFile(File());
        EXPECT_TRUE(f.status.Ok()) << f.status.message;
        const NrbfReadResult r = NrbfReader::ReadIntArrayDictionary(f.bytes);
        EXPECT_TRUE(r.ok) << r.error;
        return r.dictionary;
    }
    // One counter for each win level, plus a last one for losses. A ticket with 10 win prices has
    // 11 counters, with wins at 0 to 9 and losses at 10.
    size_t CountersOf(int32_t id) { return game->ticketsMenu->GetTicketByID(id)->ticketData->winPrices.size() + 1; }
};

TEST_F(OpenedTicketsTest, AFreshInstallWritesAZeroedEntryForEveryTicketOfTheList) {
    Start(1000);
    const IntArrayDictionary disk = OnDisk();
    ASSERT_EQ(disk.size(), game->ticketsMenu->tickets.size());
    for (const Ticket* t : game->ticketsMenu->tickets)
        EXPECT_EQ(disk.at(t->ID()), std::vector<int32_t>(CountersOf(t->ID()), 0)) << t->ID();
}

TEST_F(OpenedTicketsTest, ALossWaitsForTheNextWinToReachTheFileAndATutorialWinStaysInMemory) {
    Start(1000);
    // A level of -1 counts a loss, which goes to the last counter. It is held in memory until a
    // win writes the whole table.
    PlayerManager::IncreaseOpenedTicket(0, -1);
    EXPECT_EQ(OnDisk().at(0).back(), 0) << "a loss alone is not written";
    PlayerManager::IncreaseOpenedTicket(0, 3);
    std::vector<int32_t> expected(CountersOf(0), 0);
    // The win at level 3 brings the earlier loss along to the file, so both counters are 1.
    expected[3] = 1;
    expected.back() = 1;
    EXPECT_EQ(OnDisk().at(0), expected);

    Tutorial::TUTORIAL_IN_PROGRESS = true;
    PlayerManager::IncreaseOpenedTicket(0, 2);
    EXPECT_EQ(PlayerManager::GetOpenedTickets(0)[2], 1);
    EXPECT_EQ(OnDisk().at(0), expected) << "nothing is written while the first-run tutorial runs";
    Tutorial::TUTORIAL_IN_PROGRESS = false;

    // Memory is emptied first so that the counters can come from nowhere but the file. The
    // tutorial's win at level 2 was not written, so it is gone after the load.
    PlayerManager::openedTickets.clear();
    PlayerManager::LoadOpenedTickets();
    EXPECT_EQ(PlayerManager::GetOpenedTickets(0), expected) << "the file reads back as written";
}

TEST_F(OpenedTicketsTest, AnUnreadableFileIsKeptAsideAndAFreshOneWritten) {
    Start(1000);
    PlayerManager::IncreaseOpenedTicket(0, 1);
    const FileReadResult whole = ReadFile(File());
    ASSERT_TRUE(whole.status.Ok());
    // Half of a valid file is a cut-off record: it can be read from the disk but not parsed, which
    // is the case that counts as damage.
    const std::vector<uint8_t> half(whole.bytes.begin(), whole.bytes.begin() + whole.bytes.size() / 2);
    ASSERT_TRUE(AtomicWriteFile(File(), half).Ok());
    PlayerManager::LoadOpenedTickets();
    EXPECT_EQ(ReadFile(DamagedCopyName(File(), 0)).bytes, half) << "the damaged file is kept as it was";
    // The new file starts at zero, so the win counted above survives in the copy kept aside and
    // not in op.dat.
    EXPECT_EQ(OnDisk().at(0), std::vector<int32_t>(CountersOf(0), 0));
}

// A disk whose first read of op.dat fails with EIO, as a flaky sector does; later reads work.
int failedReads = 0;
FileReadResult FailingOnce(const std::filesystem::path& path, std::size_t maxBytes) {
    if (failedReads++ == 0) {
        FileReadResult r;
        r.status = StoreResult::FromErrno(EIO, "read " + path.string());
        // Marks the result as a failed read, which the loader must treat differently from bytes
        // that arrive but don't parse.
        r.ioError = true;
        return r;
    }
    return ReadFile(path, maxBytes);
}

TEST_F(OpenedTicketsTest, AReadErrorIsTriedAgainAndAFileThatCannotBeReadIsLeftAsItIs) {
    Start(1000);
    PlayerManager::IncreaseOpenedTicket(0, 1);
    const std::vector<uint8_t> saved = ReadFile(File()).bytes;

    failedReads = 0;
    PlayerManager::readOpenedTicketsFile = &FailingOnce;
    PlayerManager::LoadOpenedTickets();
    // The reader is static, so the real one is put back at once and the checks below and later
    // tests don't go through the failing one.
    PlayerManager::readOpenedTicketsFile = &ReadFile;
    // One failed read and one that worked.
    EXPECT_EQ(failedReads, 2) << "the read was not tried again";
    EXPECT_EQ(PlayerManager::GetOpenedTickets(0).at(1), 1) << "a transient read error restarted the statistics";
    EXPECT_FALSE(fs::exists(DamagedCopyName(File(), 0)));
    EXPECT_EQ(ReadFile(File()).bytes, saved);

    // Read errors that persist (reading /proc/self/mem at 0 always fails with EIO), and a FIFO in its place: the
    // file stays as it is, and no win of the run writes over it.
    const struct {
        const char* name;
        // Returns void because the ASSERT macros inside the lambdas leave the function with a
        // plain return.
        std::function<void()> make;
    } cases[] = {
        {"read errors that persist", [&] { ASSERT_EQ(::symlink("/proc/self/mem", File().c_str()), 0); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // symlink and mkfifo both fail if the name is taken. Removing a symbolic link takes away
        // the link, not its target.
        fs::remove(File());
        c.make();
        // Opening a FIFO for reading in blocking mode waits for a writer, and there is none here,
        // so a load that did so would hang the test.
        PlayerManager::LoadOpenedTickets();
        PlayerManager::IncreaseOpenedTicket(0, 2);
        // The count is 1 in both rows, so each failed load starts the statistics in memory afresh,
        // and wins are still counted although they can't be saved.
        EXPECT_EQ(PlayerManager::GetOpenedTickets(0).at(2), 1);
        // symlink_status looks at the link itself. A save that replaced the name would leave a
        // regular file there.
        EXPECT_NE(fs::symlink_status(File()).type(), fs::file_type::regular) << "the file was written over";
        EXPECT_FALSE(fs::exists(DamagedCopyName(File(), 0))) << "a file that could not be read was taken for damage";
    }
}

TEST_F(OpenedTicketsTest, AShortEntryGrowsKeepingItsLossesLastAndANewTicketGetsAnEntry) {
    Start(1000);
    // An entry from a shorter win table: 5 wins at level 0 and 7 losses. It must grow to 5, zeros,
    // 7; a plain resize would leave the 7 at index 1, where it would be read as wins.
    PlayerManager::openedTickets[0] = {5, 7};
    // A missing entry stands for a ticket added to the list since the file was written.
    PlayerManager::openedTickets.erase(3);
    PlayerManager::InitOpenedForNewTickets();
    const std::vector<int32_t>& grown = PlayerManager::GetOpenedTickets(0);
    ASSERT_EQ(grown.size(), CountersOf(0));
    EXPECT_EQ(grown.front(), 5);
    EXPECT_EQ(grown.back(), 7);
    EXPECT_EQ(PlayerManager::GetOpenedTickets(3), std::vector<int32_t>(CountersOf(3), 0));
    PlayerManager::IncreaseOpenedTicket(0, 9);
    EXPECT_EQ(OnDisk().at(0).back(), 7) << "a win at the last level does not touch the losing count";
}

TEST_F(OpenedTicketsTest, AFullDiskOpensTheStorageDialogAndTryAgainWritesTheFileOnceThereIsRoom) {
    Start(1000);
    PlayerManager::IncreaseOpenedTicket(0, 1);
    // The data folder becomes a tiny file system of its own, filled up, in a child process.
    auto failure = test::RunOnTinyFilesystem(data.Path(), 256 * 1024, [&]() -> std::string {
        // The body runs in a child process, so it reports by returning a text instead of using the
        // gtest macros; an empty text means success.
        test::FillUp(data.Path() / "filler");
        // The win fails to be written, but it is counted in memory, as is the win at level 1 from
        // before the folder was replaced. Both must be in the file that the retry writes.
        PlayerManager::IncreaseOpenedTicket(0, 2);
        if (!game->storageFullUI->IsVisible()) return "a full disk did not open the dialog";
        if (fs::exists(File())) return "a partial op.dat was left";
        backend->Advance(1.0);
        // Makes room before the click, so the same write that failed can now succeed.
        fs::remove(data.Path() / "filler");
        game->storageFullUI->yesBtn->Click();
        backend->Advance(1.0);
        if (game->storageFullUI->IsVisible()) return "try again left the dialog up";
        const FileReadResult f = ReadFile(File());
        if (!f.status.Ok()) return "try again wrote no op.dat: " + f.status.message;
        const NrbfReadResult r = NrbfReader::ReadIntArrayDictionary(f.bytes);
        if (!r.ok) return "op.dat does not read back: " + r.error;
        const std::vector<int32_t>& counts = r.dictionary.at(0);
        if (counts.at(1) != 1 || counts.at(2) != 1) return "the counters written are not the ones counted";
        return "";
    });
    // No result at all means that the tiny file system could not be set up, which is a limit of
    // the machine and not a failure of the code.
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

}  // namespace
}  // namespace quibb
