#pragma once
// Owns the player's record: loads it once at start-up from the preference stores, writes every key back with
// Save, and offers the language table, the slot-spin top-up and the level queries. All data and operations are
// static; the component only carries the focus-loss and quit hooks. The record sits below every screen: what the
// game must hear of it (a full disk, a language switch, coins and diamonds gained) it raises as events, and what
// it must know of the ticket list the game hands it (listedTickets).
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/base/Files.h"
#include "platform/engine/Node.h"
#include "platform/engine/UIEvent.h"
#include "platform/store/PreferenceStore.h"
#include "record/DailyMission.h"
#include "record/PlayerData.h"
#include "record/Vector3Ulong.h"

namespace quibb {

class PlayerManager : public Behaviour {
public:
    // The running record; empty until Load.
    static PlayerData* playerData() { return data_.get(); }
    static PlayerData& Data();

    // Ticket ids unlocked by a tap, in the order they were added.
    static inline GameStatic<std::vector<int32_t>> unlockedTapIds{"PlayerManager::unlockedTapIds"};
    // Opened-tickets statistics: ticket id to per-win-level counters plus a losing count.
    static inline GameStatic<std::map<int32_t, std::vector<int32_t>>> openedTickets{"PlayerManager::openedTickets"};
    static inline GameStatic<std::array<std::array<float, 8>, 8>> vipCardsCurrentStatus_Cache{
        "PlayerManager::vipCardsCurrentStatus_Cache"};
    static inline GameStatic<std::array<int32_t, 8>> vipCardsScratchStatus_Cache{
        "PlayerManager::vipCardsScratchStatus_Cache"};
    // The VIP cards' fixed tables, [card][piece] in VipCards order: the points that complete a piece, and the
    // diamonds that complete it at once on the VIP cards screen.
    static constexpr std::array<std::array<float, 8>, 8> vipCardsTargetStatus{{
        {80, 300, 550, 1000, 2600, 6000, 10000, 24000},
        {200, 450, 800, 1500, 3500, 7500, 14000, 26000},
        {500, 1200, 2750, 6000, 10000, 15000, 23500, 40000},
        {1000, 2500, 6000, 10000, 16000, 28000, 39000, 70000},
        {1500, 3200, 7000, 16000, 25000, 39000, 50000, 100000},
        {150, 300, 450, 650, 900, 1200, 2000, 3000},
        {100, 250, 750, 2000, 5000, 10000, 25000, 60000},
        {50, 150, 400, 1000, 3000, 9000, 18000, 40000},
    }};
    static constexpr std::array<std::array<int32_t, 8>, 8> diamondBuyPrices{{
        {3, 8, 15, 30, 60, 100, 200, 500},
        {25, 50, 125, 200, 350, 600, 1000, 2000},
        {50, 100, 250, 375, 650, 900, 1250, 2500},
        {100, 200, 350, 600, 900, 1100, 2000, 3000},
        {150, 300, 500, 750, 1250, 2000, 2500, 4000},
        {50, 100, 250, 375, 650, 900, 1250, 2500},
        {50, 100, 250, 375, 650, 900, 1250, 2500},
        {100, 200, 350, 600, 900, 1100, 2000, 2500},
    }};

    static bool ADS_REMOVED() { return data_ && data_->removeAds == 1; }

    // The record's events. Each is raised where the record meets what it tells and its listeners run at once,
    // before the record goes on; the game subscribes as it builds the main scene, and the listeners go when the
    // scene ends, with every game static.
    // A store could not be read or written for want of room: at Load, at a save of the record that failed, at a
    // write of op.dat that failed.
    static inline GameStatic<UIEvent<>> onStorageFull{"PlayerManager::onStorageFull"};
    // What the player must hear of the stores at start, one notice at a time, raised at the end of Load: a file set
    // aside or copied, or a run that saves nothing (read errors, no room to open the record, a data folder that
    // cannot be written, a record that could not be used).
    static inline GameStatic<UIEvent<const PreferenceStore::Notice&>> onRecordNotice{"PlayerManager::onRecordNotice"};
    // SwitchLanguage moved to the next language and saved.
    static inline GameStatic<UIEvent<>> onLanguageSwitched{"PlayerManager::onLanguageSwitched"};
    // Coins or diamonds were added: the amount (its low 32 bits) and the accrual kind, after the burst.
    static inline GameStatic<UIEvent<int32_t, int>> onCoinsAdded{"PlayerManager::onCoinsAdded"};
    static inline GameStatic<UIEvent<int32_t, int>> onDiamondsAdded{"PlayerManager::onDiamondsAdded"};

    // A ticket of the list as the opened-tickets statistics see it: its id and the number of its win levels.
    struct ListedTicket {
        int32_t id = 0;
        size_t winLevels = 0;
        bool operator==(const ListedTicket&) const = default;
    };
    // The tickets of the list, in list order; the game sets them once the list is built, before Load.
    static inline GameStatic<std::vector<ListedTicket>> listedTickets{"PlayerManager::listedTickets"};

    static void Load();
    static void Save();
    static void Save_Internal();
    // One player's action that saves at several of its steps (a buy counts its mission, which saves, and saves
    // again; a check-win likewise) reaches the disk once: while a SaveScope lives, each save writes every key of
    // the record into the store as it stands, and the commit waits for the outermost scope to end, which commits
    // what the last save wrote. The store then holds exactly what it would hold after the action's last save.
    class SaveScope {
    public:
        SaveScope();
        ~SaveScope();
        SaveScope(const SaveScope&) = delete;
        SaveScope& operator=(const SaveScope&) = delete;
    };

    static std::string ExportUnlockedTapIds();
    static void ImportUnlockedTapIds(std::string_view text);
    static void AddUnlockedTapId(int32_t id);
    static bool IsUnlockedByTap(int32_t id);
    // The VIP progress text: each card's eight piece values joined by "|", the cards by "%"; a value is written in
    // its plain decimal form with "." (100000, 37.5), whatever the locale. Reading accepts "," as well; a value that
    // does not read, is negative or passes its piece's target is logged and falls back to 0 or to the target.
    static std::string ExportVipCardsCurrentState();
    static void ImportVipCardsCurrentState(std::string_view text);
    static std::string ExportVipCardsScratchStatus();
    static void ImportVipCardsScratchStatus(std::string_view text);

    static void AddSlotSpins(int newSpins);

    // Coins and diamonds change only here (a VIP card piece takes its diamonds from the record directly). An
    // addition raises onCoinsAdded or onDiamondsAdded with its accrual kind: earned (0) for rewards of play, bought
    // (1) for the grants. None saves. A balance saturates at the largest 64-bit count rather than wrap (logged); a
    // removal larger than the balance is an error of the caller's check: it is logged and leaves 0.
    enum AccrualType : int { Earned = 0, Bought = 1 };
    static void AddCoins(uint64_t value, int accrualType, bool show3Dparticles);
    static void AddDiamonds(uint64_t value, int accrualType, bool show3Dparticles);
    static void AddDiamonds(int32_t value, int accrualType, bool show3Dparticles);
    static void RemoveCoins(uint64_t value, int accrualType);
    static void RemoveCoins(int32_t value);
    static void RemoveDiamonds(uint64_t value, int accrualType);
    static void RemoveDiamonds(int32_t value);
    // Counts daily-mission progress in the four slots by their rules, then saves. Progress saturates at the
    // largest 32-bit value; a slot whose text does not read is skipped with a warning.
    static void ProcessMission(DailyMissionType type, int32_t valueToAdd, int32_t secondaryCompare);
    // The opened-tickets statistics, kept in "op.dat" in the data folder as the MS-NRBF stream of a dictionary from
    // ticket id to counters: one per win level, then the losing count. Read once by Load: a file that reads but does
    // not parse is damaged (kept aside as op.dat.bad and a fresh one written); a read that fails on an I/O error is
    // tried again, and a file that still cannot be read (or is not a regular file) is left as it is and not written
    // over for the run. Written whole by an atomic replace after every win (never while the first-run tutorial
    // runs). A full disk raises onStorageFull.
    static constexpr const char* kOpenedTicketsFile = "op.dat";
    // How op.dat is read: ReadFile, unless a test puts a failing disk in its place.
    using FileReader = FileReadResult (*)(const std::filesystem::path&, std::size_t);
    static inline GameStatic<FileReader> readOpenedTicketsFile{&ReadFile, "PlayerManager::readOpenedTicketsFile"};
    static void LoadOpenedTickets();
    static void SaveOpenedTickets();
    // A zeroed entry (win levels + 1 counters) for every ticket of listedTickets without one; a shorter entry grows,
    // keeping its losing count last.
    static void InitOpenedForNewTickets();
    // One more ticket of the id drawn at the level; a loss (-1) is written with the next win.
    static void IncreaseOpenedTicket(int32_t id, int32_t winLevel);
    // The live counters of a ticket; an empty array for a ticket without an entry.
    static std::vector<int32_t>& GetOpenedTickets(int32_t id);

    // Language table: ids 0..10 of the localisation facility's language names.
    static int GetSelectedLangID();
    static void SelectLangByID(int id);
    static void SwitchLanguage();

    // The experience curve. Level L (L >= 1) needs ceil((12 L)^2.2) XP, computed in single precision; the totals
    // are summed in 64 bits (they pass 2^31 near level 216). A threshold reached exactly stays in its level.
    static int GetXpForNextLevel(int currentLevel);
    // The total XP at which the level begins: 0 for level 1 and below.
    static int64_t GetTotalXpForLevel(int levelToCountTo);
    // The smallest level L >= 1 whose next threshold is not below the XP; never below 1, whatever the XP.
    static int GetLevelFromXP(int xp);
    // For the record's level and XP.
    static int GetRemainingXpForNextLevel();
    static int GetCurrentXpAmountForLevel();
    static int GetXpAmountForLevel(int oldXp, int oldLevel);
    // One tenth of the price in single precision, rounded down.
    static int GetXpFromPrice(uint64_t ticketPrice);

    // The zero vector (x, y and z all 0); no card shows backside information.
    Vector3Ulong GetBacksideTicketInfo(int /*ticketId*/) const { return Vector3Ulong(); }

    // Forgets the record and the collections: the state before the first Load of a run.
    static void ResetForNewRun();

    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // Commits the store's buffered writes; a failure is logged (a full disk raises onStorageFull).
    static void Commit();
    static inline GameStatic<std::unique_ptr<PlayerData>> data_{"PlayerManager::data_"};
    // Save scopes open, and whether a save inside them waits for its commit.
    static inline GameStatic<int> saveScopes_{0, "PlayerManager::saveScopes_"};
    static inline GameStatic<bool> commitWaiting_{false, "PlayerManager::commitWaiting_"};
    // An op.dat that could not be read, or not be kept aside: this run writes nothing over it.
    static inline GameStatic<bool> openedTicketsFileKept_{false, "PlayerManager::openedTicketsFileKept_"};
    // The first save that a run which saves nothing refused was logged; the later ones are not.
    static inline GameStatic<bool> saveRefusalLogged_{false, "PlayerManager::saveRefusalLogged_"};
};

}  // namespace quibb
