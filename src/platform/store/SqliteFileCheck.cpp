/*
 * Reads the fixed-offset fields of a database header and walks a write-ahead log frame by frame,
 * with plain reads of files opened read-only. ReadHeader yields the application id and user
 * version, and CheckLog compares such a pair with the first page found in each commit. Both go
 * through ReadAt, whose error argument separates a file that is too short from a read that failed;
 * that difference decides between a judgement of the content and Unreadable.
 */
#include "platform/store/SqliteFileCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/Files.h"

namespace quibb::sqlite_file {

namespace {

// The magic with its lowest bit clear. CheckLog masks that bit off to compare, then takes it as
// the byte order of the checksummed words.
constexpr std::uint32_t kWalMagic = 0x377f0682;
constexpr std::uint32_t kWalVersion = 3007000;
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// SQLite's log checksum: over pairs of 32-bit words, read big-endian when the log's magic says so.
void Checksum(bool bigEndian, const std::uint8_t* data, std::size_t bytes, std::uint32_t sum[2]) {
    // The two sums feed each other and wrap modulo 2^32, so the order of the words matters: from
    // {0, 0}, the words 1 and 2 give {1, 3}. A tail shorter than 8 bytes would be left out; the
    // callers pass 24, 8 or a page size, all multiples of 8.
    for (std::size_t i = 0; i + 8 <= bytes; i += 8) {
        const std::uint32_t a = bigEndian ? BigEndian32(data + i) : LittleEndian32(data + i);
        const std::uint32_t b = bigEndian ? BigEndian32(data + i + 4) : LittleEndian32(data + i + 4);
        sum[0] += a + sum[1];
        sum[1] += b + sum[0];
    }
}

// Reads exactly n bytes at offset; false at the end of the file or on an error (error then holds errno).
bool ReadAt(int fd, std::uint8_t* out, std::size_t n, off_t offset, int& error) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, out + done, n - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // The end of the file leaves error as it was, so callers must start it at 0 to tell the
        // two failures apart.
        if (got == 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

Header ReadHeader(const std::filesystem::path& path) {
    Header h;
    const RegularFile file = OpenRegularFile(path, O_RDONLY);
    if (!file.IsOpen()) {
        // No file, or no folder it could be in.
        const bool missing = file.status.status == StoreStatus::NotFound || file.error == ENOTDIR;
        h.state = missing ? Header::State::Missing : Header::State::Unreadable;
        return h;
    }
    std::uint8_t bytes[100];
    int error = 0;
    // One byte is read first to tell an empty file, which counts as Missing, from one of 1 to 99
    // bytes, which is NotSqlite.
    if (!ReadAt(file.fd, bytes, 1, 0, error)) {
        h.state = error ? Header::State::Unreadable : Header::State::Missing;
        return h;
    }
    if (!ReadAt(file.fd, bytes, sizeof bytes, 0, error)) {
        h.state = error ? Header::State::Unreadable : Header::State::NotSqlite;
        return h;
    }
    // The 16 bytes compared include the literal's terminating zero, which is part of SQLite's
    // header string.
    if (std::memcmp(bytes, "SQLite format 3", 16) != 0) {
        h.state = Header::State::NotSqlite;
        return h;
    }
    h.state = Header::State::Sqlite;
    h.userVersion = BigEndian32(bytes + 60);
    h.applicationId = BigEndian32(bytes + 68);
    return h;
}

LogVerdict CheckLog(const std::filesystem::path& path, std::uint32_t applicationId, std::uint32_t userVersion,
                    std::string& why) {
    const RegularFile file = OpenRegularFile(path, O_RDONLY);
    if (!file.IsOpen()) {
        if (file.status.status == StoreStatus::NotFound) return LogVerdict::None;
        why = file.status.message;
        return LogVerdict::Unreadable;
    }
    int error = 0;
    std::uint8_t header[kWalHeaderBytes];
    if (!ReadAt(file.fd, header, sizeof header, 0, error)) {
        if (!error) return LogVerdict::None;
        why = std::strerror(error);
        return LogVerdict::Unreadable;
    }
    const std::uint32_t magic = BigEndian32(header);
    const std::uint32_t pageSize = BigEndian32(header + 8);
    // SQLite ignores a log whose header does not hold.
    if ((magic & ~1u) != kWalMagic || BigEndian32(header + 4) != kWalVersion || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return LogVerdict::None;
    const bool bigEndian = (magic & 1u) != 0;
    std::uint32_t sum[2] = {0, 0};
    Checksum(bigEndian, header, 24, sum);
    if (sum[0] != BigEndian32(header + 24) || sum[1] != BigEndian32(header + 28)) return LogVerdict::None;

    std::vector<std::uint8_t> frame(kFrameHeaderBytes + pageSize);
    enum class FirstPage { Absent, Ours, Other } commitFirstPage = FirstPage::Absent;
    int commits = 0;
    // With 4096-byte pages a frame takes 4120 bytes, so frames start at 32, 4152, 8272 and so on.
    // A frame cut short by the end of the file ends the walk like a clean end.
    for (off_t offset = kWalHeaderBytes;; offset += static_cast<off_t>(frame.size())) {
        if (!ReadAt(file.fd, frame.data(), frame.size(), offset, error)) {
            if (!error) break;
            why = std::strerror(error);
            return LogVerdict::Unreadable;
        }
        const std::uint32_t page = BigEndian32(frame.data());
        // A frame counts only with the log's salts and the running checksum; the first that fails ends the log.
        if (page == 0 || std::memcmp(frame.data() + 8, header + 16, 8) != 0) break;
        // The sum continues from the previous frame, or from the log header for the first one, so
        // a frame holds only if everything before it did. The salts and the stored sum in the
        // frame header are not summed.
        std::uint32_t next[2] = {sum[0], sum[1]};
        Checksum(bigEndian, frame.data(), 8, next);
        Checksum(bigEndian, frame.data() + kFrameHeaderBytes, pageSize, next);
        if (next[0] != BigEndian32(frame.data() + 16) || next[1] != BigEndian32(frame.data() + 20)) break;
        sum[0] = next[0];
        sum[1] = next[1];
        if (page == 1) {
            const std::uint8_t* first = frame.data() + kFrameHeaderBytes;
            const bool same = BigEndian32(first + 68) == applicationId && BigEndian32(first + 60) == userVersion;
            // Other sticks until the commit ends: a later matching copy of page 1 in the same
            // commit does not turn it back into Ours.
            commitFirstPage = same && commitFirstPage != FirstPage::Other ? FirstPage::Ours : FirstPage::Other;
        }
        // A non-zero size after the commit marks the frame that ends one; frames after the last such are not
        // replayed, so they are not judged.
        if (BigEndian32(frame.data() + 4) != 0) {
            // Absent fails as well as Other. If commit 1 writes the marked first page and commit 2
            // writes only page 5, the log is Foreign and why names commit 2.
            if (commitFirstPage != FirstPage::Ours) {
                why = "its commit " + std::to_string(commits + 1) +
                      (commitFirstPage == FirstPage::Other ? " writes the first page of another database"
                                                           : " does not write the store's first page");
                return LogVerdict::Foreign;
            }
            ++commits;
            commitFirstPage = FirstPage::Absent;
        }
    }
    // Frames without a closing commit leave the count at 0, which gives None.
    return commits > 0 ? LogVerdict::Ours : LogVerdict::None;
}

}  // namespace quibb::sqlite_file
