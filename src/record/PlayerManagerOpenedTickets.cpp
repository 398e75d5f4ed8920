// The opened-tickets statistics and their file, op.dat.
#include <chrono>
#include <limits>
#include <string>
#include <thread>

#include "core/Prefs.h"
#include "core/TutorialGuide.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/store/NrbfReader.h"
#include "platform/store/NrbfWriter.h"
#include "record/PlayerManager.h"

namespace quibb {

namespace {

// Far beyond the file of any catalogue; a larger one is not read into memory.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// A read that fails with an I/O error is tried this many times in all, this far apart.
constexpr int kReadAttempts = 3;
constexpr auto kRetryDelay = std::chrono::milliseconds(100);

std::filesystem::path FilePath() {
    return Prefs::DataFolder() / PlayerManager::kOpenedTicketsFile;
}

// Makes counters hold `size` entries, the losing count staying last.
void Grow(std::vector<int32_t>& counters, size_t size) {
    if (counters.size() >= size) return;
    const int32_t losses = counters.empty() ? 0 : counters.back();
    if (!counters.empty()) counters.back() = 0;
    counters.resize(size, 0);
    counters.back() = losses;
}

int32_t Increment(int32_t v) {
    return v == std::numeric_limits<int32_t>::max() ? v : v + 1;
}

}  // namespace

void PlayerManager::LoadOpenedTickets() {
    const std::filesystem::path path = FilePath();
    const FileReader read = readOpenedTicketsFile;
    FileReadResult file = read(path, kMaxFileBytes);
    // A read that failed proves nothing about the file (a bad sector, a disk under stress): it is tried again.
    for (int attempt = 1; attempt < kReadAttempts && file.ioError; ++attempt) {
        Log::Warning("IOException. Reason: " + file.status.message + "; trying again");
        std::this_thread::sleep_for(kRetryDelay);
        file = read(path, kMaxFileBytes);
    }
    openedTickets.clear();
    if (file.status.Ok()) {
        NrbfReadResult parsed = NrbfReader::ReadIntArrayDictionary(file.bytes);
        if (parsed.ok) {
            openedTickets = std::move(parsed.dictionary);
            InitOpenedForNewTickets();
            return;
        }
        // Only a file that read whole and does not parse is damaged: kept for a look before a fresh one replaces it.
        Log::Warning("Failed to deserialize. Reason: " + parsed.error);
        const StoreResult aside = MoveAside(path);
        if (!aside.Ok() && aside.status != StoreStatus::NotFound) {
            Log::Error("Opened tickets: " + path.string() + " could not be kept aside (" + aside.message +
                       "); nothing is written over it this run");
            openedTicketsFileKept_ = true;
            InitOpenedForNewTickets();
            return;
        }
    } else if (file.status.status != StoreStatus::NotFound) {
        // Not read (read errors that persist, not a regular file, too large): it may well hold the statistics, so
        // it stays as it is and this run counts from zero in memory only.
        Log::Warning("IOException. Reason: " + file.status.message);
        Log::Error("Opened tickets: " + path.string() +
                   " could not be read; it is left as it is and nothing is "
                   "written over it this run");
        openedTicketsFileKept_ = true;
        InitOpenedForNewTickets();
        return;
    } else {
        Log::Warning("IOException. Reason: " + file.status.message);
    }
    InitOpenedForNewTickets();
    SaveOpenedTickets();
}

void PlayerManager::SaveOpenedTickets() {
    // Nothing is written in a run that saves nothing (the player's record stays as it is on disk, op.dat with it).
    if (TutorialGuide::TUTORIAL_IN_PROGRESS || !Prefs::IsOpen() || openedTicketsFileKept_ ||
        Prefs::Plain().IsReadOnlyRun())
        return;
    const std::filesystem::path path = FilePath();
    Log::Debug("Opened tickets: " + path.parent_path().string());
    const std::vector<uint8_t> bytes = NrbfWriter::WriteIntArrayDictionary(openedTickets);
    const StoreResult written = AtomicWriteFile(path, bytes);
    if (written.Ok()) {
        Log::Debug("Load Opened Tickets: " + std::to_string(bytes.size()));
        return;
    }
    if (written.IsDiskFull()) onStorageFull.Invoke();
    Log::Warning("Failed to SaveInventory. Reason: " + written.message);
}

void PlayerManager::InitOpenedForNewTickets() {
    for (const ListedTicket& t : listedTickets) Grow(openedTickets[t.id], t.winLevels + 1);
}

std::vector<int32_t>& PlayerManager::GetOpenedTickets(int32_t id) {
    return openedTickets[id];
}

void PlayerManager::IncreaseOpenedTicket(int32_t id, int32_t winLevel) {
    std::vector<int32_t>& counts = openedTickets[id];
    if (winLevel < 0) {
        if (counts.empty()) counts.push_back(0);
        counts.back() = Increment(counts.back());
        return;
    }
    // A level past the array's end grows it, the losing count staying last.
    Grow(counts, static_cast<size_t>(winLevel) + 2);
    counts[static_cast<size_t>(winLevel)] = Increment(counts[static_cast<size_t>(winLevel)]);
    SaveOpenedTickets();
}

}  // namespace quibb
