/*
 * Puts a counting layer between SQLite and its default VFS. WatchedVfsName registers the layer;
 * SQLite then calls Open for each file, which opens the real file through the default VFS and
 * hands back a WatchFile whose method table forwards to it. Result codes of the file operations
 * pass through Note, which adds I/O errors to one counter shared by all files and returns the code
 * unchanged. The counter is not reset here, so a caller learns about a stretch of work by
 * comparing IoErrorCount before and after it.
 */
#include "platform/store/SqliteIoWatch.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>

namespace quibb::sqlite_io {

namespace {

constexpr const char* kName = "quibb-io-watch";
std::atomic<std::uint64_t> errors{0};

int Note(int rc) {
    // The low byte is the primary code, so extended codes count too: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR. A short read is left out because SQLite meets it in normal
    // work, when it reads past the end of a file.
    if ((rc & 0xff) == SQLITE_IOERR && rc != SQLITE_IOERR_SHORT_READ) errors.fetch_add(1, std::memory_order_relaxed);
    return rc;
}

sqlite3_vfs* Base() {
    return sqlite3_vfs_find(nullptr);
}

// Our file object in front of the one the default VFS opened; that one lives in its own allocation, because the
// default VFS may change between opens and so may the size it needs.
struct WatchFile {
    // Must stay the first member: SQLite holds a pointer to it, and Real() casts that pointer back
    // to WatchFile.
    sqlite3_file base;
    // Owned by this object: allocated in Open, freed in Close, or in Open itself when the real
    // open set no methods.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<WatchFile*>(f)->real;
}

int Close(sqlite3_file* f) {
    sqlite3_file* real = Real(f);
    int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    sqlite3_free(real);
    return Note(rc);
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Note(Real(f)->pMethods->xRead(Real(f), buffer, amount, offset));
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    return Note(Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset));
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Note(Real(f)->pMethods->xTruncate(Real(f), size));
}
int Sync(sqlite3_file* f, int flags) {
    return Note(Real(f)->pMethods->xSync(Real(f), flags));
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Note(Real(f)->pMethods->xFileSize(Real(f), size));
}
int Lock(sqlite3_file* f, int level) {
    return Note(Real(f)->pMethods->xLock(Real(f), level));
}
int Unlock(sqlite3_file* f, int level) {
    return Note(Real(f)->pMethods->xUnlock(Real(f), level));
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Note(Real(f)->pMethods->xCheckReservedLock(Real(f), out));
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    // Without shared-memory methods underneath, the code is returned directly and not through
    // Note: a missing ability is not counted as a disk error.
    if (m->iVersion < 2 || !m->xShmMap) return SQLITE_IOERR_SHMMAP;
    return Note(m->xShmMap(Real(f), page, pageSize, extend, out));
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion < 2 || !m->xShmLock) return SQLITE_IOERR_SHMLOCK;
    return Note(m->xShmLock(Real(f), offset, n, flags));
}
void ShmBarrier(sqlite3_file* f) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier) m->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion < 2 || !m->xShmUnmap) return SQLITE_OK;
    return Note(m->xShmUnmap(Real(f), deleteFlag));
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    // A null pointer with SQLITE_OK tells SQLite that the page is not mapped, and it falls back to
    // xRead.
    if (m->iVersion < 3 || !m->xFetch) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Note(m->xFetch(Real(f), offset, amount, out));
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    const sqlite3_io_methods* m = Real(f)->pMethods;
    if (m->iVersion < 3 || !m->xUnfetch) return SQLITE_OK;
    return Note(m->xUnfetch(Real(f), offset, p));
}

const sqlite3_io_methods kMethods = [] {
    sqlite3_io_methods m{};
    // Version 3 is declared whatever the real file supports, so the shared-memory and mapping
    // wrappers each check the real file's version and pointer before they forward.
    m.iVersion = 3;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    m.xShmMap = ShmMap;
    m.xShmLock = ShmLock;
    m.xShmBarrier = ShmBarrier;
    m.xShmUnmap = ShmUnmap;
    m.xFetch = Fetch;
    m.xUnfetch = Unfetch;
    return m;
}();

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<WatchFile*>(file);
    // Cleared before any early return, since SQLite calls xClose on a failed open only when the
    // methods are set.
    ours->base.pMethods = nullptr;
    // A FIFO or a device under the name of a database, its log or its journal would make the open or the first
    // read wait for ever (or read without end): only a regular file (or none yet) is opened. Not an I/O error.
    struct stat info {};
    // The name is null for temporary files, which skip the check. When stat fails, as for a file
    // not created yet, the default VFS decides.
    if (name && ::stat(name, &info) == 0 && !S_ISREG(info.st_mode)) return SQLITE_CANTOPEN;
    sqlite3_vfs* base = Base();
    auto* real = static_cast<sqlite3_file*>(sqlite3_malloc(base->szOsFile));
    if (!real) return SQLITE_NOMEM;
    // Zeroed so that pMethods reads as null below if xOpen fails before setting it.
    std::memset(real, 0, static_cast<std::size_t>(base->szOsFile));
    int rc = Note(base->xOpen(base, name, real, flags, outFlags));
    ours->real = real;
    // SQLite closes a file whose methods are set even when the open failed.
    if (real->pMethods) {
        ours->base.pMethods = &kMethods;
    } else {
        // SQLite will not call Close for this file, so the allocation must be released here.
        sqlite3_free(real);
        ours->real = nullptr;
    }
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return Note(Base()->xDelete(Base(), name, syncDir));
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Note(Base()->xAccess(Base(), name, flags, out));
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    // The default VFS gets itself as the first argument, here and in the calls below, because its
    // functions may read their own data from that object.
    return Base()->xFullPathname(Base(), name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Base()->xDlOpen(Base(), name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    Base()->xDlError(Base(), n, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return Base()->xDlSym(Base(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    Base()->xDlClose(Base(), handle);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return Base()->xRandomness(Base(), n, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return Base()->xSleep(Base(), micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return Base()->xCurrentTime(Base(), out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return Base()->xGetLastError ? Base()->xGetLastError(Base(), n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    sqlite3_vfs* base = Base();
    if (base->iVersion >= 2 && base->xCurrentTimeInt64) return base->xCurrentTimeInt64(base, out);
    // The older call gives a Julian day as a fraction, and a day has 86400000 milliseconds:
    // 2440587.5, the Unix epoch, becomes 210866760000000.
    double days = 0;
    int rc = base->xCurrentTime(base, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

}  // namespace

const char* WatchedVfsName() {
    // Static because SQLite keeps the pointer after registration. sqlite3_initialize runs first so
    // that the default VFS is registered when Base() is asked for its path limit.
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        sqlite3_vfs v{};
        v.iVersion = 2;
        // SQLite allocates this much for each file object it passes to Open; the real file's
        // larger or smaller need is met there separately.
        v.szOsFile = sizeof(WatchFile);
        v.mxPathname = Base()->mxPathname;
        v.zName = kName;
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xDlOpen = DlOpen;
        v.xDlError = DlError;
        v.xDlSym = DlSym;
        v.xDlClose = DlClose;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = GetLastError;
        v.xCurrentTimeInt64 = CurrentTimeInt64;
        return v;
    }();
    // The 0 registers it without making it the default. As the default, Base() would find this VFS
    // itself and every forwarded call would recurse without end. The result is kept, so a failed
    // registration gives null on later calls too.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? kName : nullptr;
}

std::uint64_t IoErrorCount() {
    return errors.load(std::memory_order_relaxed);
}

}  // namespace quibb::sqlite_io
