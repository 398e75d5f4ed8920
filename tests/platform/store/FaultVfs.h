#pragma once
// A fault-injecting SQLite VFS for the storage tests: while it lives it is SQLite's default VFS, passes everything to
// the real one and fails chosen reads of main database files with SQLITE_IOERR_READ, as a disk with a bad or flaky
// sector does.
//
// It also simulates power cuts. It keeps, for every file SQLite opens or deletes through it, what a power cut would
// leave: a file's content as of its last sync, and its name as of the last sync of its folder. A folder is synced
// where SQLite syncs it: at the first sync of a journal or log it created (SQLite's unix VFS does that with the
// folder, not through the VFS), and at a deletion asked with syncDir. A file that existed before it was first seen
// counts as durable as found. CutPower() drops every later write, sync and deletion (they report success, as they
// would to a process that is about to lose its machine); RestoreAfterCut(), with every connection closed, puts the
// files back as the cut left them.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace quibb::test {

class FaultVfs {
public:
    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "quibb-test-fault";
        vfs_.pAppData = this;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = Open;
        vfs_.xDelete = Delete;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Fails the nth read (counted from 1 since the last call) of a main database file once; 0 fails none.
    void FailNthRead(int n) {
        // Restarting the count makes n relative to this call: with 3, two reads pass, the third
        // fails and the fourth passes again.
        reads_ = 0;
        failAt_ = n;
    }
    // Fails every read that touches the byte at offset or beyond, until Heal().
    void FailReadsFrom(std::int64_t offset) { failFrom_ = offset; }
    // Turns off both kinds of fault but leaves the read and failure counts as they are.
    void Heal() {
        failAt_ = 0;
        failFrom_ = -1;
    }
    // Reads of main database files since the last FailNthRead.
    int Reads() const { return reads_; }
    // Counted over the whole life of the object; neither FailNthRead nor Heal resets it.
    int Failures() const { return failures_; }

    // From now on writes, truncations, syncs and deletions are dropped.
    void CutPower() { dead_ = true; }
    // Lets `n` more of them happen, then cuts.
    void CutPowerAfter(int n) { cutAfter_ = n; }
    // Writes, truncations, syncs and deletions that reached the disk so far.
    int Changes() const { return changes_; }
    // Puts every file seen back as the cut left it and powers up again. Every connection must be closed.
    void RestoreAfterCut() {
        for (const auto& [path, f] : seen_) {
            std::error_code ec;
            if (!f.durableName) {
                std::filesystem::remove(path, ec);
            } else {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << f.durableContent;
            }
        }
        seen_.clear();
        dead_ = false;
        cutAfter_ = -1;
    }

private:
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        bool mainDb;
        // The first sync of a journal or log SQLite created also syncs its folder.
        bool syncsFolder;
        std::string* path;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    // What a power cut leaves of one file.
    struct Durable {
        bool durableName = false;
        std::string durableContent;
    };

    static std::string Content(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    Durable& Seen(const std::string& path) {
        auto it = seen_.find(path);
        if (it != seen_.end()) return it->second;
        Durable& d = seen_[path];
        std::error_code ec;
        d.durableName = std::filesystem::exists(path, ec);
        if (d.durableName) d.durableContent = Content(path);
        return d;
    }
    void SyncFolderOf(const std::string& path) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        for (auto& [name, d] : seen_) {
            std::error_code ec;
            if (std::filesystem::path(name).parent_path() == folder) d.durableName = std::filesystem::exists(name, ec);
        }
    }
    // Whether a change may reach the disk; counts it when it does.
    bool Alive() {
        if (cutAfter_ == 0) dead_ = true;
        if (dead_) return false;
        if (cutAfter_ > 0) --cutAfter_;
        ++changes_;
        return true;
    }

    static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        if (!self->Alive()) return SQLITE_OK;
        self->Seen(name);
        const int rc = self->real_->xDelete(self->real_, name, syncDir);
        if (syncDir) self->SyncFolderOf(name);
        return rc;
    }

    static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        File* f = Of(file);
        f->owner = self;
        f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        f->syncsFolder = (flags & SQLITE_OPEN_CREATE) &&
                         (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL));
        f->path = name ? new std::string(name) : nullptr;
        if (f->path) self->Seen(*f->path);
        std::memset(f->real(), 0, static_cast<std::size_t>(self->real_->szOsFile));
        int rc = self->real_->xOpen(self->real_, name, f->real(), flags, outFlags);
        file->pMethods = f->real()->pMethods ? &self->methods_ : nullptr;
        if (!f->real()->pMethods) {
            delete f->path;
            f->path = nullptr;
        }
        if (f->real()->pMethods) {
            self->methods_ = *f->real()->pMethods;
            self->methods_.xClose = [](sqlite3_file* x) {
                delete Of(x)->path;
                Of(x)->path = nullptr;
                return Of(x)->real()->pMethods->xClose(Of(x)->real());
            };
            self->methods_.xRead = Read;
            self->methods_.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                if (!Of(x)->owner->Alive()) return SQLITE_OK;
                return Of(x)->real()->pMethods->xWrite(Of(x)->real(), b, n, o);
            };
            self->methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 s) {
                if (!Of(x)->owner->Alive()) return SQLITE_OK;
                return Of(x)->real()->pMethods->xTruncate(Of(x)->real(), s);
            };
            self->methods_.xSync = [](sqlite3_file* x, int fl) {
                File* f = Of(x);
                if (!f->owner->Alive()) return SQLITE_OK;
                const int r = f->real()->pMethods->xSync(f->real(), fl);
                if (r == SQLITE_OK && f->path) {
                    f->owner->Seen(*f->path).durableContent = Content(*f->path);
                    if (f->syncsFolder) f->owner->SyncFolderOf(*f->path);
                    f->syncsFolder = false;
                }
                return r;
            };
            self->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) {
                return Of(x)->real()->pMethods->xFileSize(Of(x)->real(), s);
            };
            self->methods_.xLock = [](sqlite3_file* x, int l) {
                return Of(x)->real()->pMethods->xLock(Of(x)->real(), l);
            };
            self->methods_.xUnlock = [](sqlite3_file* x, int l) {
                return Of(x)->real()->pMethods->xUnlock(Of(x)->real(), l);
            };
            self->methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
                return Of(x)->real()->pMethods->xCheckReservedLock(Of(x)->real(), r);
            };
            self->methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
                return Of(x)->real()->pMethods->xFileControl(Of(x)->real(), op, a);
            };
            self->methods_.xSectorSize = [](sqlite3_file* x) {
                return Of(x)->real()->pMethods->xSectorSize(Of(x)->real());
            };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
                return Of(x)->real()->pMethods->xDeviceCharacteristics(Of(x)->real());
            };
            self->methods_.xShmMap = [](sqlite3_file* x, int p, int s, int e, void volatile** o) {
                return Of(x)->real()->pMethods->xShmMap(Of(x)->real(), p, s, e, o);
            };
            self->methods_.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
                return Of(x)->real()->pMethods->xShmLock(Of(x)->real(), o, n, fl);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* x) { Of(x)->real()->pMethods->xShmBarrier(Of(x)->real()); };
            self->methods_.xShmUnmap = [](sqlite3_file* x, int d) {
                return Of(x)->real()->pMethods->xShmUnmap(Of(x)->real(), d);
            };
            // No memory-mapped reads: every page comes through xRead, where the faults are.
            self->methods_.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** p) {
                *p = nullptr;
                return SQLITE_OK;
            };
            self->methods_.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        }
        return rc;
    }

    static int Read(sqlite3_file* x, void* buffer, int amount, sqlite3_int64 offset) {
        File* f = Of(x);
        FaultVfs* self = f->owner;
        if (f->mainDb) {
            ++self->reads_;
            const bool nth = self->failAt_ > 0 && self->reads_ == self->failAt_;
            // Compares the end of the read with the limit: with a limit of 4096, a read of 4096
            // bytes at 0 still passes and one at 4096 fails.
            const bool from = self->failFrom_ >= 0 && offset + amount > self->failFrom_;
            if (nth || from) {
                ++self->failures_;
                return SQLITE_IOERR_READ;
            }
        }
        return f->real()->pMethods->xRead(f->real(), buffer, amount, offset);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    std::map<std::string, Durable> seen_;
    bool dead_ = false;
    int cutAfter_ = -1;
    int changes_ = 0;
    int reads_ = 0;
    int failAt_ = 0;
    std::int64_t failFrom_ = -1;
    int failures_ = 0;
};

}  // namespace quibb::test
