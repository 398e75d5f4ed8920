// The opened-tickets statistics and their file, op.dat.
#include <limits>
#include <string>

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
    const FileReadResult file = ReadFile(path, kMaxFileBytes);
    bool fresh = false;
    if (!file.status.Ok()) {
        Log::Warning("IOException. Reason: " + file.status.message);
        fresh = true;
    } else {
        NrbfReadResult read = NrbfReader::ReadIntArrayDictionary(file.bytes);
        if (read.ok) {
            openedTickets = std::move(read.dictionary);
        } else {
            Log::Warning("Failed to deserialize. Reason: " + read.error);
            fresh = true;
        }
    }
    if (!fresh) {
        InitOpenedForNewTickets();
        return;
    }
    // What could not be read is kept for a look before a fresh file takes its place.
    if (file.status.status != StoreStatus::NotFound) {
        const StoreResult aside = MoveAside(path);
        if (!aside.Ok() && aside.status != StoreStatus::NotFound) {
            Log::Error("Opened tickets: " + path.string() + " could not be kept aside (" + aside.message +
                       "); nothing is written over it this run");
            openedTicketsFileKept_ = true;
            openedTickets.clear();
            InitOpenedForNewTickets();
            return;
        }
    }
    openedTickets.clear();
    InitOpenedForNewTickets();
    SaveOpenedTickets();
}

void PlayerManager::SaveOpenedTickets() {
    if (TutorialGuide::TUTORIAL_IN_PROGRESS || !Prefs::IsOpen() || openedTicketsFileKept_) return;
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
