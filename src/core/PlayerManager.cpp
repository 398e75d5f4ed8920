/*
 * Holds the player's record in memory and moves it to and from two key stores, one plain and one
 * obscured. Load fills the record and the collections kept beside it, migrates old data once and
 * saves; it must run before anything calls Data. The collections are stored as delimited text,
 * through Export and Import methods that must agree on the format. Level and XP queries all rest
 * on one cost formula.
 */
#include "core/PlayerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/GameController.h"
#include "core/Prefs.h"
#include "core/StorageFullDialog.h"
#include "meta/Tutorial.h"
#include "platform/base/Log.h"
#include "platform/text/Localization.h"

namespace quibb {

namespace {

// The parts are views into text, so text must outlive them. Empty parts are kept: "0||5" gives
// three, and an empty text gives one empty part. The position-based imports depend on this.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The whole piece must be a number in range, so "12x" fails. A leading "+" is removed because
// from_chars does not accept it. out may be written even on failure ("12x" leaves 12 there), so
// use it only after true.
bool ParseInt(std::string_view s, int32_t& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// VIP progress values are written with "." whatever the system locale; "," is accepted as well when reading, so
// stores written under a decimal-comma locale still load.
bool ParseFloat(std::string_view s, float& out) {
    std::string t(s);
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty()) return false;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // from_chars also reads "inf" and "nan"; the last test keeps them out of the progress values.
    return ec == std::errc() && p == t.data() + t.size() && std::isfinite(out);
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// repeated saves and loads do not drift.
std::string FloatText(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// The index is the language id saved in selectedLanguage, so reordering the names would change the
// language of existing players. The count is repeated as 11 or 10 in the language methods below,
// which must change with the table.
constexpr const char* kLanguageById[11] = {"English", "Slovak",  "German", "Italian", "Spanish",            "Czech",
                                           "Turkish", "Polish", "French", "Portuguese (Brazil)", "Russian"};

}  // namespace

// The reference is good only until the next Load or ResetForNewRun, which drop the record it
// points into.
PlayerData& PlayerManager::Data() {
    if (!data_) throw std::logic_error("PlayerManager: the player record is read before Load");
    return *data_;
}

// Clears memory only; the stores keep their values. Until the next Load, Data throws and saving
// does nothing. The VIP caches must be cleared as well, because Load uses their current content as
// the fallback for missing keys.
void PlayerManager::ResetForNewRun() {
    data_.reset();
    unlockedTapIds.clear();
    openedTickets.clear();
    vipCardsCurrentStatus_Cache = {};
    vipCardsScratchStatus_Cache = {};
}

void PlayerManager::Load() {
    PreferenceStore& plain = Prefs::Plain();
    ObscuredStore& obscured = Prefs::Obscured();

    // 1. A new record from the keys, each with its default.
    auto d = std::make_unique<PlayerData>();
    // A default-built record supplies the fallback for the missing keys of the fields below, so
    // those defaults live in PlayerData alone.
    const PlayerData def;
    d->gdprConsent = plain.GetInt("gdpr_consent", def.gdprConsent);
    d->gdprConsentAnswered = plain.GetInt("gdpr_consent_answered", def.gdprConsentAnswered);
    d->startCounter = plain.GetInt("start_count", def.startCounter);
    d->currentMoney = obscured.GetULong("penezi_ulong", def.currentMoney);
    d->ticketBundleVersion = obscured.GetInt("ticket_bundle_version", def.ticketBundleVersion);
    d->sounds = plain.GetInt("sounds", def.sounds);
    d->notifications = plain.GetInt("notifications", def.notifications);
    d->power_saver = plain.GetInt("power_saver", def.power_saver);
    d->openedTicketsGlobalCount = obscured.GetInt("opened_tickets_global", def.openedTicketsGlobalCount);
    d->currentLevel = obscured.GetInt("current_level", def.currentLevel);
    d->currentXp = obscured.GetInt("current_xp", def.currentXp);
    d->autoLanguage = plain.GetInt("autoLanguage", def.autoLanguage);
    d->selectedLanguage = plain.GetInt("selectedLanguage", def.selectedLanguage);
    d->dailyMissionsStart = plain.GetString("dailyMissionsStart", def.dailyMissionsStart);
    d->dailyMission1 = plain.GetString("dailyMission1", def.dailyMission1);
    d->dailyMission2 = plain.GetString("dailyMission2", def.dailyMission2);
    d->dailyMission3 = plain.GetString("dailyMission3", def.dailyMission3);
    d->dailyMission4 = plain.GetString("dailyMission4", def.dailyMission4);
    d->currentDiamonds = obscured.GetULong("diamanty", def.currentDiamonds);
    d->removeAds = plain.GetInt("removeAds", def.removeAds);
    d->piggyBankDiamonds = obscured.GetULong("piggyBankDiamonds", def.piggyBankDiamonds);
    d->piggyBankMoney = obscured.GetULong("piggyBankMoney", def.piggyBankMoney);
    d->freePiggyBreaks = plain.GetInt("freePiggyBreaks", def.freePiggyBreaks);
    d->profilePlayerAvatarID = plain.GetInt("profilePlayerAvatarID", def.profilePlayerAvatarID);
    d->profilePlayerName = plain.GetString("profilePlayerName", def.profilePlayerName);
    d->loginProvider = plain.GetInt("loginProvider", def.loginProvider);
    d->slot_AvailableSpins = plain.GetInt("slot_AvailableSpins", def.slot_AvailableSpins);
    d->slot_MaxSpinsLimit = plain.GetInt("slot_MaxSpinsLimit", def.slot_MaxSpinsLimit);
    d->slot_SumOfBets = plain.GetInt("slot_SumOfBets", def.slot_SumOfBets);
    d->slot_SumOfWins = plain.GetInt("slot_SumOfWins", def.slot_SumOfWins);
    d->slot_RefillTimeStart = plain.GetString("slot_RefillTimeStart", def.slot_RefillTimeStart);
    d->slot_RefillDayCount = plain.GetInt("slot_RefillDayCount", def.slot_RefillDayCount);
    d->slot_RoiRatio = plain.GetFloat("slot_RoiRatio", def.slot_RoiRatio);
    d->unlockedVersusTap = plain.GetInt("unlockedVersusTap", def.unlockedVersusTap);
    d->selectedAssistant = plain.GetInt("selectedAssistant", def.selectedAssistant);
    d->slotTutorial = plain.GetInt("slotTutorial", def.slotTutorial);
    d->bingoTutorial = plain.GetInt("bingoTutorial", def.bingoTutorial);
    d->pyramidTutorial = plain.GetInt("pyramidTutorial", def.pyramidTutorial);
    d->versusTutorial = plain.GetInt("versusTutorial", def.versusTutorial);
    d->tasksTutorial = plain.GetInt("tasksTutorial", def.tasksTutorial);
    d->rewardedAdsCount = plain.GetInt("rewardedAdsCount", def.rewardedAdsCount);
    // The record is published here because step 4 reaches it through Data, by way of AddSlotSpins.
    data_ = std::move(d);
    PlayerData& p = *data_;

    // 2. The collections saved beside the record.
    ImportUnlockedTapIds(plain.GetString("unlockedTap", "0|99|100|101"));
    // The cache's own export is the fallback, so a missing key leaves the cache as it is.
    ImportVipCardsCurrentState(plain.GetString("vipCardsCurrentState", ExportVipCardsCurrentState()));
    ImportVipCardsScratchStatus(plain.GetString("vipCardsScratchStatus", ExportVipCardsScratchStatus()));

    // 3. Migration from the older coin key, only once.
    if (plain.GetInt("newVersion", 0) == 0) {
        // The fallback of 1 means that a player with no coins and no old key ends up with 1 coin.
        const int32_t oldMoney = obscured.GetInt("penezi", 1);
        const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(p.currentMoney.Get()));
        if (low < oldMoney) p.currentMoney = static_cast<uint64_t>(static_cast<int64_t>(oldMoney));
        // XP is raised to at least the total for the level below the saved one: a level 4 record
        // gets no less than GetTotalXpForLevel(3), which is 1325.
        const int floor = GetTotalXpForLevel(p.currentLevel - 1);
        if (p.currentXp < floor) p.currentXp = floor;
        plain.SetInt("newVersion", 1);
    }

    // 4. A scratched Silver card raises the spin cap.
    if (vipCardsScratchStatus_Cache[1] == 1 && p.slot_MaxSpinsLimit != 100) {
        // The cap must rise first, because AddSlotSpins clamps to it. A player with 20 of 50 spins
        // ends at 100 of 100; in the other order the gain would stop at 50. Once the cap is 100,
        // later loads skip this grant.
        p.slot_MaxSpinsLimit = 100;
        AddSlotSpins(100);
    }

    // 5.-6.
    ++p.startCounter;
    // Automatic mode replaces the saved id with the language now in use. A manual choice survives,
    // because SwitchLanguage sets autoLanguage to 0.
    if (p.autoLanguage == 1) p.selectedLanguage = GetSelectedLangID();

    // 7. The opened-tickets file is read by its own loader once it exists; until then the statistics start empty.

    // 8.
    Save();
}

// While the tutorial is in progress this returns silently, so changes stay in memory until a later
// save. Save_Internal does not make that check.
void PlayerManager::Save() {
    if (Tutorial::TUTORIAL_IN_PROGRESS) return;
    Save_Internal();
}

// The key names and the choice of store must match those in Load. A field written here but not
// read there, or the reverse, is lost at the next start.
void PlayerManager::Save_Internal() {
    if (!data_) return;
    PreferenceStore& plain = Prefs::Plain();
    ObscuredStore& obscured = Prefs::Obscured();
    const PlayerData& p = *data_;
    plain.SetInt("gdpr_consent", p.gdprConsent);
    plain.SetInt("gdpr_consent_answered", p.gdprConsentAnswered);
    plain.SetInt("start_count", p.startCounter);
    obscured.SetULong("penezi_ulong", p.currentMoney);
    obscured.SetInt("ticket_bundle_version", p.ticketBundleVersion);
    plain.SetInt("sounds", p.sounds);
    plain.SetInt("notifications", p.notifications);
    plain.SetInt("power_saver", p.power_saver);
    obscured.SetInt("opened_tickets_global", p.openedTicketsGlobalCount);
    obscured.SetInt("current_level", p.currentLevel);
    obscured.SetInt("current_xp", p.currentXp);
    plain.SetInt("autoLanguage", p.autoLanguage);
    plain.SetInt("selectedLanguage", p.selectedLanguage);
    plain.SetString("dailyMissionsStart", p.dailyMissionsStart);
    plain.SetString("dailyMission1", p.dailyMission1);
    plain.SetString("dailyMission2", p.dailyMission2);
    plain.SetString("dailyMission3", p.dailyMission3);
    plain.SetString("dailyMission4", p.dailyMission4);
    obscured.SetULong("diamanty", p.currentDiamonds);
    plain.SetString("unlockedTap", ExportUnlockedTapIds());
    plain.SetInt("removeAds", p.removeAds);
    obscured.SetULong("piggyBankDiamonds", p.piggyBankDiamonds);
    obscured.SetULong("piggyBankMoney", p.piggyBankMoney);
    plain.SetString("vipCardsCurrentState", ExportVipCardsCurrentState());
    plain.SetString("vipCardsScratchStatus", ExportVipCardsScratchStatus());
    plain.SetInt("freePiggyBreaks", p.freePiggyBreaks);
    plain.SetInt("profilePlayerAvatarID", p.profilePlayerAvatarID);
    plain.SetString("profilePlayerName", p.profilePlayerName);
    plain.SetInt("loginProvider", p.loginProvider);
    plain.SetInt("slot_AvailableSpins", p.slot_AvailableSpins);
    plain.SetInt("slot_MaxSpinsLimit", p.slot_MaxSpinsLimit);
    plain.SetInt("slot_SumOfBets", p.slot_SumOfBets);
    plain.SetInt("slot_SumOfWins", p.slot_SumOfWins);
    plain.SetString("slot_RefillTimeStart", p.slot_RefillTimeStart);
    plain.SetInt("slot_RefillDayCount", p.slot_RefillDayCount);
    plain.SetFloat("slot_RoiRatio", p.slot_RoiRatio);
    plain.SetInt("unlockedVersusTap", p.unlockedVersusTap);
    plain.SetInt("selectedAssistant", p.selectedAssistant);
    plain.SetInt("slotTutorial", p.slotTutorial);
    plain.SetInt("bingoTutorial", p.bingoTutorial);
    plain.SetInt("pyramidTutorial", p.pyramidTutorial);
    plain.SetInt("versusTutorial", p.versusTutorial);
    plain.SetInt("tasksTutorial", p.tasksTutorial);
    plain.SetInt("rewardedAdsCount", p.rewardedAdsCount);
    StoreResult result = plain.Flush();
    if (!result.Ok()) {
        // The writes stay buffered, so the next save retries them.
        Log::Error("PlayerManager: saving the player record failed: " + result.message);
        if (result.IsDiskFull() && GameController::game && GameController::game->storageFullUI)
            GameController::game->storageFullUI->Show();
    }
}

// Joins the ids in the order they were unlocked, as in "0|99|100|101". An empty list gives an
// empty text, which the import reads back as an empty list.
std::string PlayerManager::ExportUnlockedTapIds() {
    std::string out;
    for (size_t i = 0; i < unlockedTapIds.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(unlockedTapIds[i]);
    }
    return out;
}

// Keeps the ids unique. Nothing is written to the store here; the change lasts only once a save
// follows.
void PlayerManager::AddUnlockedTapId(int32_t id) {
    if (!IsUnlockedByTap(id)) unlockedTapIds.push_back(id);
}

bool PlayerManager::IsUnlockedByTap(int32_t id) {
    return std::find(unlockedTapIds.begin(), unlockedTapIds.end(), id) != unlockedTapIds.end();
}

// Replaces the whole list. Unreadable pieces and repeats are dropped, so "5|x|5" gives just 5.
void PlayerManager::ImportUnlockedTapIds(std::string_view text) {
    unlockedTapIds.clear();
    for (auto piece : Split(text, '|')) {
        int32_t id = 0;
        if (ParseInt(piece, id)) AddUnlockedTapId(id);
    }
}

// Writes all 64 values by position: "%" between cards, "|" between the pieces of a card. The
// import has no other way to tell which value belongs where.
std::string PlayerManager::ExportVipCardsCurrentState() {
    std::string out;
    for (size_t card = 0; card < 8; ++card) {
        if (card) out += '%';
        for (size_t piece = 0; piece < 8; ++piece) {
            if (piece) out += '|';
            out += FloatText(vipCardsCurrentStatus_Cache[card][piece]);
        }
    }
    return out;
}

// Overwrites only the entries it can read; the others keep their cached value. "0.5|x" sets piece
// 0 of card 0 and leaves piece 1 and the other cards alone.
void PlayerManager::ImportVipCardsCurrentState(std::string_view text) {
    // Cards or pieces beyond eight are never written; reading ignores them.
    auto cards = Split(text, '%');
    for (size_t card = 0; card < cards.size() && card < 8; ++card) {
        auto pieces = Split(cards[card], '|');
        for (size_t piece = 0; piece < pieces.size() && piece < 8; ++piece) {
            float v = 0;
            if (ParseFloat(pieces[piece], v)) vipCardsCurrentStatus_Cache[card][piece] = v;
        }
    }
}

std::string PlayerManager::ExportVipCardsScratchStatus() {
    std::string out;
    for (size_t i = 0; i < 8; ++i) {
        if (i) out += '%';
        out += std::to_string(vipCardsScratchStatus_Cache[i]);
    }
    return out;
}

// An unreadable entry is skipped but still takes up its place, so "1%x%1" sets cards 0 and 2 and
// leaves card 1 unchanged.
void PlayerManager::ImportVipCardsScratchStatus(std::string_view text) {
    auto pieces = Split(text, '%');
    for (size_t i = 0; i < pieces.size() && i < 8; ++i) {
        int32_t v = 0;
        if (ParseInt(pieces[i], v)) vipCardsScratchStatus_Cache[i] = v;
    }
}

void PlayerManager::AddSlotSpins(int newSpins) {
    PlayerData& p = Data();
    // Summed in 64 bits so that a large grant cannot overflow before the clamp.
    const int64_t spins = int64_t{p.slot_AvailableSpins} + newSpins;
    // Spins above the cap are lost: 90 + 20 under a cap of 100 gives 100. A negative amount takes
    // spins away, down to 0. The inner max turns a negative cap into 0, since std::clamp needs its
    // low end not above its high end.
    p.slot_AvailableSpins = static_cast<int32_t>(std::clamp<int64_t>(spins, 0, std::max(0, p.slot_MaxSpinsLimit)));
}

// Returns the first table name contained in the current language's name, so a longer name such as
// "German (Austria)" still gives 2. The table entry must appear in full: "Portuguese" alone
// matches nothing and falls back to 0, English.
int PlayerManager::GetSelectedLangID() {
    const std::string& current = Localization::Shared().CurrentLanguage();
    Log::Info("LANG: " + current);
    for (int id = 0; id < 11; ++id)
        if (current.find(kLanguageById[id]) != std::string::npos) return id;
    return 0;
}

// An id outside the table is ignored and the language stays as it was. Only the localization
// changes here; the record is the caller's to update.
void PlayerManager::SelectLangByID(int id) {
    if (id < 0 || id > 10) return;
    Localization::Shared().SetCurrentLanguage(kLanguageById[id]);
}

void PlayerManager::SwitchLanguage() {
    PlayerData& p = Data();
    // Automatic mode has to go off, or the next Load would replace the player's choice.
    p.autoLanguage = 0;
    // Steps through 0 to 10 and wraps: 3 becomes 4, 10 becomes 0. A damaged id outside the range
    // also restarts at 0.
    p.selectedLanguage = p.selectedLanguage >= 10 || p.selectedLanguage < 0 ? 0 : p.selectedLanguage + 1;
    SelectLangByID(p.selectedLanguage);
    Save();
    if (GameController::game) GameController::game->RefreshXpValueUI();
}

// XP needed to get through one level: (12 x level)^2.2, rounded up. Level 1 costs 237 and level 2
// costs 1088.
int PlayerManager::GetXpForNextLevel(int currentLevel) {
    if (currentLevel <= 0) return 0;
    return static_cast<int>(std::ceil(std::pow(12.0f * static_cast<float>(currentLevel), 2.2f)));
}

// Total XP at which a level begins, the sum of the costs of the levels below it: 0 for level 1,
// 237 for level 2, 1325 for level 3.
int PlayerManager::GetTotalXpForLevel(int levelToCountTo) {
    int64_t total = 0;
    for (int level = 1; level < levelToCountTo; ++level) {
        total += GetXpForNextLevel(level);
        // Capping here also ends the loop long before the cost of a single level would stop
        // fitting in an int.
        if (total >= INT32_MAX) return INT32_MAX;  // far beyond any reachable level
    }
    return static_cast<int>(total);
}

// Counts up while the next level's start is strictly below xp: 0 XP gives level 0, 1 to 237 give
// level 1, and 238 gives level 2. The cap in GetTotalXpForLevel guarantees an end, since no int is
// above INT32_MAX.
int PlayerManager::GetLevelFromXP(int xp) {
    int level = 0;
    while (GetTotalXpForLevel(level + 1) < xp) ++level;
    return level;
}

// At level 2 with 500 XP this gives 1325 - 500 = 825. It is zero or negative when the XP already
// reaches the next level's start and currentLevel has not been raised yet.
int PlayerManager::GetRemainingXpForNextLevel() {
    const PlayerData& p = Data();
    return GetTotalXpForLevel(p.currentLevel + 1) - p.currentXp;
}

// The part of the XP earned since the current level began: at level 2 with 500 XP, 500 - 237 =
// 263.
int PlayerManager::GetCurrentXpAmountForLevel() {
    const PlayerData& p = Data();
    return static_cast<int>(static_cast<float>(p.currentXp - GetTotalXpForLevel(p.currentLevel)));
}

// Saves on losing focus because a system may end a background app without a quit call.
void PlayerManager::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

// Goes through Save, so quitting during the tutorial writes nothing.
void PlayerManager::OnApplicationQuit() { Save(); }

}  // namespace quibb
