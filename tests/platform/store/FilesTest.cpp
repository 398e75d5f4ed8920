/*
 * Runs the file helpers against real files, devices and small file systems to pin down what they
 * return when things go wrong. Tests that need a disk build their own temporary folder, so nothing
 * carries over between them. Results are judged by status, by message text and by what is then
 * found in the folder, where a forgotten temporary file shows up as an extra name. The last test
 * fills a tiny private file system and is skipped on machines that cannot provide one.
 */
#include "platform/base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/StoreTestSupport.h"
#include "support/HangGuard.h"

namespace quibb {
namespace {

using test::TempFolder;

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Directory iteration has no defined order, so the names are sorted to compare equal to a fixed
// list. Names starting with a dot are listed too, which lets a hidden temporary file be noticed.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, AtomicWriteReplacesTheWholeFileAndLeavesNothingBehind) {
    TempFolder dir;
    const auto path = dir / "op.dat";
    ASSERT_TRUE(AtomicWriteFile(path, Bytes(std::string(5000, 'o'))).Ok());
    // A shorter new content must not keep the old content's tail (the reader would otherwise see stale bytes).
    ASSERT_TRUE(AtomicWriteFile(path, Bytes("new")).Ok());
    FileReadResult r = ReadFile(path);
    ASSERT_TRUE(r.status.Ok()) << r.status.message;
    EXPECT_EQ(r.bytes, Bytes("new"));
    // Empty content is a valid write: the file stays, with length zero.
    ASSERT_TRUE(AtomicWriteFile(path, {}).Ok());
    EXPECT_TRUE(ReadFile(path).bytes.empty());
    // Checked after three writes, so a temporary file left by one of them would appear beside
    // op.dat.
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"op.dat"});

    std::vector<std::uint8_t> big(3'000'000);
    // 131 is odd, so the pattern runs through all 256 byte values before repeating (i = 2 gives
    // 262, stored as 6). A piece lost or shifted by anything but a multiple of 256 makes the
    // comparison fail.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 131);
    ASSERT_TRUE(AtomicWriteFile(path, big).Ok());
    EXPECT_EQ(ReadFile(path).bytes, big);
}

TEST(Files, ReadAndWriteFailuresSayWhatAndWhere) {
    TempFolder dir;
    // The parent folder is not created on demand, and its absence must not pass for a full disk.
    StoreResult missingFolder = AtomicWriteFile(dir / "no" / "op.dat", Bytes("x"));
    EXPECT_FALSE(missingFolder.Ok());
    EXPECT_FALSE(missingFolder.IsDiskFull());
    EXPECT_NE(missingFolder.message.find("no"), std::string::npos);

    FileReadResult missing = ReadFile(dir / "op.dat");
    EXPECT_EQ(missing.status.status, StoreStatus::NotFound);
    EXPECT_NE(missing.status.message.find("op.dat"), std::string::npos);
    EXPECT_NE(missing.status.message.find("No such file"), std::string::npos);

    EXPECT_EQ(ReadFile(dir.Path()).status.status, StoreStatus::Failed) << "a folder is not a file";
    EXPECT_EQ(ReadFile("/dev/zero").status.status, StoreStatus::Failed) << "a device would never end";
    test::WriteAllText(dir / "big", std::string(100, 'b'));
    // The limit is inclusive: 100 bytes against a limit of 99 fails and hands back no partial
    // content, while a limit of 100 returns all of them.
    FileReadResult tooBig = ReadFile(dir / "big", 99);
    EXPECT_EQ(tooBig.status.status, StoreStatus::Failed);
    EXPECT_TRUE(tooBig.bytes.empty());
    EXPECT_EQ(ReadFile(dir / "big", 100).bytes.size(), 100u);
}

TEST(Files, OnlyARegularFileIsOpenedAndNothingElseMakesTheOpenWait) {
    TempFolder dir;
    const auto fifo = dir / "fifo", toNull = dir / "to-null", folder = dir / "folder", plain = dir / "plain";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/null", toNull.c_str()), 0);
    std::filesystem::create_directory(folder);
    test::WriteAllText(plain, "x");
    // Several of these opens would succeed by themselves: Linux opens a FIFO for reading and
    // writing at once, and /dev/null accepts appending. The refusal therefore has to come from the
    // file's type, not from a failing open.
    const struct {
        const char* name;
        std::filesystem::path path;
        int flags;
    } refused[] = {
        {"FIFO for reading", fifo, O_RDONLY},
        {"FIFO for appending", fifo, O_WRONLY | O_APPEND | O_CREAT},
        {"FIFO for reading and writing", fifo, O_RDWR},
        {"device", "/dev/null", O_WRONLY | O_APPEND},
        {"link to a device", toNull, O_WRONLY | O_APPEND | O_CREAT},
        {"link not followed", toNull, O_WRONLY | O_CREAT | O_NOFOLLOW},
        {"folder", folder, O_RDONLY},
    };
    // Has to exist before the first FIFO is opened, since a plain open for reading waits for a
    // writer and none ever comes here.
    test::HangGuard guard;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const RegularFile f = OpenRegularFile(c.path, c.flags);
        EXPECT_FALSE(f.IsOpen());
        EXPECT_EQ(f.status.status, StoreStatus::Failed);
        EXPECT_NE(f.status.message.find("not a regular file"), std::string::npos) << f.status.message;
    }
    EXPECT_EQ(OpenRegularFile(dir / "missing", O_RDONLY).status.status, StoreStatus::NotFound);

    // A regular file opens, a new one is made with O_CREAT, and what the caller gets blocks as a file should.
    for (const auto& path : {plain, dir / "new"}) {
        RegularFile f = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT);
        ASSERT_TRUE(f.IsOpen()) << f.status.message;
        // A non-blocking open avoids the FIFO wait, but the flag must not stay on the descriptor
        // the caller receives.
        EXPECT_EQ(::fcntl(f.fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_EQ(::fcntl(f.fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
        EXPECT_EQ(::write(f.fd, "y", 1), 1);
    }
    EXPECT_EQ(test::ReadAll(plain), "xy");
    EXPECT_EQ(test::ReadAll(dir / "new"), "y");
}

TEST(Files, MoveAsideKeepsEveryEarlierDamagedCopyUpToTheBound) {
    TempFolder dir;
    const std::filesystem::path op = dir / "op.dat";
    // Runs one round more than the bound. With a bound of 3, rounds 0 to 3 leave copies 0, 1 and 2
    // holding "damage 3", "damage 2" and "damage 1", and "damage 0" is gone.
    for (int i = 0; i < KeptDamagedCopies + 1; ++i) {
        test::WriteAllText(op, "damage " + std::to_string(i));
        test::WriteAllText(dir / "op.dat-wal", "log " + std::to_string(i));
        // The log moves together with its main file and gets the same copy number, so a pair is
        // never mixed from two rounds.
        const std::string_view wal[] = {"-wal"};
        ASSERT_TRUE(MoveAside(op, wal).Ok()) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(op));
    // The newest is op.dat.bad; the very first one was dropped as the oldest beyond the bound.
    for (int k = 0; k < KeptDamagedCopies; ++k) {
        EXPECT_EQ(test::ReadAll(DamagedCopyName(op, k)), "damage " + std::to_string(KeptDamagedCopies - k)) << k;
        EXPECT_EQ(test::ReadAll(DamagedCopyName(op, k).string() + "-wal"),
                  "log " + std::to_string(KeptDamagedCopies - k));
    }
    EXPECT_FALSE(std::filesystem::exists(DamagedCopyName(op, KeptDamagedCopies)));
    EXPECT_EQ(MoveAside(op).status, StoreStatus::NotFound);

    test::WriteAllText(op, "again");
    // A folder now blocks one of the copy names. The move must then fail with op.dat still in
    // place and unchanged.
    std::filesystem::remove(DamagedCopyName(op, 2));
    std::filesystem::create_directory(DamagedCopyName(op, 2));
    EXPECT_EQ(MoveAside(op).status, StoreStatus::Failed) << "a folder under a copy's name is not ours";
    EXPECT_EQ(test::ReadAll(op), "again");
}

TEST(Files, WritingToAFullDeviceIsReportedAsDiskFull) {
    // On Linux, writes to /dev/full fail with ENOSPC, which gives the disk-full case without
    // filling anything.
    int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    StoreResult r = WriteAll(fd, Bytes(std::string(10000, 'x')), "/dev/full");
    ::close(fd);
    EXPECT_TRUE(r.IsDiskFull());
    EXPECT_NE(r.message.find("/dev/full"), std::string::npos);
    EXPECT_NE(r.message.find("No space left on device"), std::string::npos);
}

TEST(Files, AtomicWriteOnAFullFileSystemKeepsTheOldFile) {
    TempFolder dir;
    // The steps report by text: the first one that fails returns its reason, and an empty string
    // means that all passed.
    auto failure = test::RunOnTinyFilesystem(dir.Path(), 256 * 1024, [&]() -> std::string {
        const auto path = dir / "op.dat";
        if (!AtomicWriteFile(path, Bytes("old content")).Ok()) return "first write failed";
        test::FillUp(dir / "filler");
        // The 100,000 bytes would fit into the 262,144 of the file system if the filler had not
        // taken the space first.
        StoreResult r = AtomicWriteFile(path, std::vector<std::uint8_t>(100'000, 7));
        if (!r.IsDiskFull()) return "expected disk full, got: " + r.message;
        if (test::ReadAll(path) != "old content") return "the old file was damaged";
        if (Entries(dir.Path()) != std::vector<std::string>{"filler", "op.dat"}) return "a temporary file was left";
        return "";
    });
    if (!failure) GTEST_SKIP() << "no private mount namespace on this machine";
    EXPECT_EQ(*failure, "");
}

}  // namespace
}  // namespace quibb
