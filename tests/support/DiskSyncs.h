#pragma once
// Counts the waits on the disk that a piece of work makes: every fsync and fdatasync of the program (SQLite's among
// them) goes through the counter while a DiskSyncs lives, each noted with the name of the file it made durable and
// whether the main thread (the one that made the counter) waited for it. The counting replaces the C library's two
// calls for the whole program that links tests/support/DiskSyncs.cpp, and passes each call on unchanged.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quibb::test {

class DiskSyncs {
public:
    struct Sync {
        // The file's name without its folder ("prefs.sqlite-wal", "op.dat", "gameservices.sqlite", or the folder's
        // own name for a sync of a folder).
        std::string file;
        bool mainThread = false;
        // How long it waited.
        double ms = 0;
    };

    // Starts counting (from nothing); only one counter counts at a time.
    DiskSyncs();
    ~DiskSyncs();
    DiskSyncs(const DiskSyncs&) = delete;
    DiskSyncs& operator=(const DiskSyncs&) = delete;

    // The syncs counted since the start or the last Take, and a fresh start.
    std::vector<Sync> Take();

    // How many of them the main thread waited for on files whose names begin with `prefix` (all with "").
    static std::size_t OnMainThread(const std::vector<Sync>& syncs, std::string_view prefix = "");
    // How long the main thread waited for them.
    static double MainThreadMs(const std::vector<Sync>& syncs);
    // The syncs as "file, file, ..." for a failure message.
    static std::string Describe(const std::vector<Sync>& syncs);
};

}  // namespace quibb::test
