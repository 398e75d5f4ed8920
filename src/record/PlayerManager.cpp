#include "record/PlayerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <variant>

#include "core/Prefs.h"
#include "core/TutorialGuide.h"
#include "platform/base/Log.h"
#include "platform/text/Localization.h"

namespace quibb {

namespace {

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
    return ec == std::errc() && p == t.data() + t.size() && std::isfinite(out);
}

// The plain decimal form, never the exponent form: 100000 is "100000", not "1e+05". Still the shortest text
// that reads back to the same float.
std::string FloatText(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

constexpr const char* kLanguageById[11] = {"English", "Slovak",  "German", "Italian", "Spanish",
                                           "Czech",   "Turkish", "Polish", "French",  "Portuguese (Brazil)",
                                           "Russian"};

// The stored keys of the record, in the order a save writes them. The field's type picks the store: encoded
// numbers and 64-bit amounts go through the obscured store, everything else through the plain one. The three
// collections are saved beside the record and read after it.
enum class Collection { None, UnlockedTap, VipState, VipScratch };
using FieldRef =
    std::variant<std::monostate, int32_t PlayerData::*, float PlayerData::*, std::string PlayerData::*,
                 Obscured<int32_t> PlayerData::*, Obscured<uint64_t> PlayerData::*, uint64_t PlayerData::*>;
struct RecordKey {
    const char* key;
    FieldRef field;
    Collection collection = Collection::None;
};

const RecordKey kRecordKeys[] = {
    {"gdpr_consent", &PlayerData::gdprConsent},
    {"gdpr_consent_answered", &PlayerData::gdprConsentAnswered},
    {"start_count", &PlayerData::startCounter},
    {"penezi_ulong", &PlayerData::currentMoney},
    {"ticket_bundle_version", &PlayerData::ticketBundleVersion},
    {"sounds", &PlayerData::sounds},
    {"notifications", &PlayerData::notifications},
    {"power_saver", &PlayerData::power_saver},
    {"opened_tickets_global", &PlayerData::openedTicketsGlobalCount},
    {"current_level", &PlayerData::currentLevel},
    {"current_xp", &PlayerData::currentXp},
    {"autoLanguage", &PlayerData::autoLanguage},
    {"selectedLanguage", &PlayerData::selectedLanguage},
    {"dailyMissionsStart", &PlayerData::dailyMissionsStart},
    {"dailyMission1", &PlayerData::dailyMission1},
    {"dailyMission2", &PlayerData::dailyMission2},
    {"dailyMission3", &PlayerData::dailyMission3},
    {"dailyMission4", &PlayerData::dailyMission4},
    {"diamanty", &PlayerData::currentDiamonds},
    {"unlockedTap", std::monostate{}, Collection::UnlockedTap},
    {"removeAds", &PlayerData::removeAds},
    {"piggyBankDiamonds", &PlayerData::piggyBankDiamonds},
    {"piggyBankMoney", &PlayerData::piggyBankMoney},
    {"vipCardsCurrentState", std::monostate{}, Collection::VipState},
    {"vipCardsScratchStatus", std::monostate{}, Collection::VipScratch},
    {"freePiggyBreaks", &PlayerData::freePiggyBreaks},
    {"profilePlayerAvatarID", &PlayerData::profilePlayerAvatarID},
    {"profilePlayerName", &PlayerData::profilePlayerName},
    {"loginProvider", &PlayerData::loginProvider},
    {"slot_AvailableSpins", &PlayerData::slot_AvailableSpins},
    {"slot_MaxSpinsLimit", &PlayerData::slot_MaxSpinsLimit},
    {"slot_SumOfBets", &PlayerData::slot_SumOfBets},
    {"slot_SumOfWins", &PlayerData::slot_SumOfWins},
    {"slot_RefillTimeStart", &PlayerData::slot_RefillTimeStart},
    {"slot_RefillDayCount", &PlayerData::slot_RefillDayCount},
    {"slot_RoiRatio", &PlayerData::slot_RoiRatio},
    {"unlockedVersusTap", &PlayerData::unlockedVersusTap},
    {"selectedAssistant", &PlayerData::selectedAssistant},
    {"slotTutorial", &PlayerData::slotTutorial},
    {"bingoTutorial", &PlayerData::bingoTutorial},
    {"pyramidTutorial", &PlayerData::pyramidTutorial},
    {"versusTutorial", &PlayerData::versusTutorial},
    {"tasksTutorial", &PlayerData::tasksTutorial},
    {"rewardedAdsCount", &PlayerData::rewardedAdsCount},
};

struct ReadField {
    PlayerData& d;
    const PlayerData& def;
    PreferenceStore& plain;
    ObscuredStore& obscured;
    const char* key;
    void operator()(std::monostate) const {}
    void operator()(int32_t PlayerData::*f) const { d.*f = plain.GetInt(key, def.*f); }
    void operator()(float PlayerData::*f) const { d.*f = plain.GetFloat(key, def.*f); }
    void operator()(std::string PlayerData::*f) const { d.*f = plain.GetString(key, def.*f); }
    void operator()(Obscured<int32_t> PlayerData::*f) const { d.*f = obscured.GetInt(key, def.*f); }
    void operator()(Obscured<uint64_t> PlayerData::*f) const { d.*f = obscured.GetULong(key, def.*f); }
    void operator()(uint64_t PlayerData::*f) const { d.*f = obscured.GetULong(key, def.*f); }
};

struct WriteField {
    const PlayerData& p;
    PreferenceStore& plain;
    ObscuredStore& obscured;
    const char* key;
    void operator()(std::monostate) const {}
    void operator()(int32_t PlayerData::*f) const { plain.SetInt(key, p.*f); }
    void operator()(float PlayerData::*f) const { plain.SetFloat(key, p.*f); }
    void operator()(std::string PlayerData::*f) const { plain.SetString(key, p.*f); }
    void operator()(Obscured<int32_t> PlayerData::*f) const { obscured.SetInt(key, p.*f); }
    void operator()(Obscured<uint64_t> PlayerData::*f) const { obscured.SetULong(key, p.*f); }
    void operator()(uint64_t PlayerData::*f) const { obscured.SetULong(key, p.*f); }
};

}  // namespace

PlayerData& PlayerManager::Data() {
    if (!data_) throw std::logic_error("PlayerManager: the player record is read before Load");
    return *data_;
}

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

    // 0. No room to make the store on a first run: saving fails until there is. (A record that is there but could
    // not be opened for want of room is kept as it is, and the run, which saves nothing, says so below.)
    if (plain.OpenError().IsDiskFull() && !plain.IsReadOnlyRun()) {
        Log::Error("PlayerManager: the disk is full, so the record cannot be saved yet (" + plain.OpenError().message +
                   ")");
        onStorageFull.Invoke();
    }

    // 1. A new record from the keys, each with its default.
    auto d = std::make_unique<PlayerData>();
    const PlayerData def;
    for (const RecordKey& k : kRecordKeys) std::visit(ReadField{*d, def, plain, obscured, k.key}, k.field);
    data_ = std::move(d);
    PlayerData& p = *data_;

    // 2. The collections saved beside the record.
    ImportUnlockedTapIds(plain.GetString("unlockedTap", "0|99|100|101"));
    ImportVipCardsCurrentState(plain.GetString("vipCardsCurrentState", ExportVipCardsCurrentState()));
    ImportVipCardsScratchStatus(plain.GetString("vipCardsScratchStatus", ExportVipCardsScratchStatus()));

    // 3. Migration from the older coin key, only once.
    if (plain.GetInt("newVersion", 0) == 0) {
        const int32_t oldMoney = obscured.GetInt("penezi", 1);
        const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(p.currentMoney.Get()));
        if (low < oldMoney) p.currentMoney = static_cast<uint64_t>(static_cast<int64_t>(oldMoney));
        // Wide: a hand-edited level may be INT32_MIN.
        const int64_t previousLevel = std::max<int64_t>(int64_t{p.currentLevel} - 1, INT32_MIN);
        const int64_t floor = GetTotalXpForLevel(static_cast<int>(previousLevel));
        if (p.currentXp < floor) p.currentXp = static_cast<int32_t>(std::min<int64_t>(floor, INT32_MAX));
        plain.SetInt("newVersion", 1);
    }

    // 4. A scratched Silver card raises the spin cap.
    if (vipCardsScratchStatus_Cache[1] == 1 && p.slot_MaxSpinsLimit != 100) {
        p.slot_MaxSpinsLimit = 100;
        AddSlotSpins(100);
    }

    // The start count (saturating: a count at INT32_MAX, hand-edited or from a very long life, stays there) and
    // the automatic language.: a count at INT32_MAX (hand-edited, or a very long life) stays there.
    if (p.startCounter < INT32_MAX) ++p.startCounter;
    if (p.autoLanguage == 1) p.selectedLanguage = GetSelectedLangID();

    // The opened-tickets statistics, then every key written back.
    LoadOpenedTickets();
    Save();

    // What the player must hear of the stores (a copy kept while the values were read above among it).
    for (const PreferenceStore::Notice& notice : plain.Notices()) onRecordNotice.Invoke(notice);
}

void PlayerManager::Save() {
    if (TutorialGuide::TUTORIAL_IN_PROGRESS) return;
    Save_Internal();
}

void PlayerManager::Save_Internal() {
    if (!data_) return;
    PreferenceStore& plain = Prefs::Plain();
    // A run that saves nothing (the player was told at start): no write is even tried, and no storage-full dialog
    // comes back at every save.
    if (plain.IsReadOnlyRun()) {
        if (!saveRefusalLogged_) Log::Error("PlayerManager: this run saves nothing: " + plain.ReadOnlyReason().message);
        saveRefusalLogged_ = true;
        return;
    }
    ObscuredStore& obscured = Prefs::Obscured();
    for (const RecordKey& k : kRecordKeys) {
        switch (k.collection) {
            case Collection::UnlockedTap:
                plain.SetString(k.key, ExportUnlockedTapIds());
                break;
            case Collection::VipState:
                plain.SetString(k.key, ExportVipCardsCurrentState());
                break;
            case Collection::VipScratch:
                plain.SetString(k.key, ExportVipCardsScratchStatus());
                break;
            case Collection::None:
                std::visit(WriteField{*data_, plain, obscured, k.key}, k.field);
                break;
        }
    }
    if (saveScopes_ > 0) {
        commitWaiting_ = true;
        return;
    }
    Commit();
}

void PlayerManager::Commit() {
    StoreResult result = Prefs::Plain().Flush();
    if (!result.Ok()) {
        // The writes stay buffered, so the next save retries them.
        Log::Error("PlayerManager: saving the player record failed: " + result.message);
        if (result.IsDiskFull()) onStorageFull.Invoke();
    }
}

PlayerManager::SaveScope::SaveScope() {
    ++saveScopes_;
}

PlayerManager::SaveScope::~SaveScope() {
    if (--saveScopes_ > 0 || !commitWaiting_) return;
    commitWaiting_ = false;
    Commit();
}

std::string PlayerManager::ExportUnlockedTapIds() {
    std::string out;
    for (size_t i = 0; i < unlockedTapIds.size(); ++i) {
        if (i) out += '|';
        out += std::to_string(unlockedTapIds[i]);
    }
    return out;
}

void PlayerManager::AddUnlockedTapId(int32_t id) {
    if (!IsUnlockedByTap(id)) unlockedTapIds.push_back(id);
}

bool PlayerManager::IsUnlockedByTap(int32_t id) {
    return std::find(unlockedTapIds.begin(), unlockedTapIds.end(), id) != unlockedTapIds.end();
}

void PlayerManager::ImportUnlockedTapIds(std::string_view text) {
    unlockedTapIds.clear();
    for (auto piece : Split(text, '|')) {
        int32_t id = 0;
        if (ParseInt(piece, id)) AddUnlockedTapId(id);
    }
}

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

void PlayerManager::ImportVipCardsCurrentState(std::string_view text) {
    // Cards or pieces beyond eight are never written; reading ignores them.
    auto cards = Split(text, '%');
    if (cards.size() != 8)
        Log::Warning("PlayerManager: the stored VIP progress holds " + std::to_string(cards.size()) +
                     " cards, not 8; the others stay at 0");
    for (size_t card = 0; card < cards.size() && card < 8; ++card) {
        auto pieces = Split(cards[card], '|');
        for (size_t piece = 0; piece < pieces.size() && piece < 8; ++piece) {
            const std::string where = "card " + std::to_string(card) + " piece " + std::to_string(piece);
            float v = 0;
            if (!ParseFloat(pieces[piece], v)) {
                Log::Warning("PlayerManager: stored VIP progress of " + where + " does not read (\"" +
                             std::string(pieces[piece]) + "\"); it stays at " +
                             FloatText(vipCardsCurrentStatus_Cache[card][piece]));
                continue;
            }
            const float target = vipCardsTargetStatus[card][piece];
            if (v < 0 || v > target) {
                const float kept = v < 0 ? 0.0f : target;
                Log::Warning("PlayerManager: stored VIP progress of " + where + " is " + FloatText(v) +
                             ", outside 0.." + FloatText(target) + "; using " + FloatText(kept));
                v = kept;
            }
            vipCardsCurrentStatus_Cache[card][piece] = v;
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

void PlayerManager::ImportVipCardsScratchStatus(std::string_view text) {
    auto pieces = Split(text, '%');
    for (size_t i = 0; i < pieces.size() && i < 8; ++i) {
        int32_t v = 0;
        if (ParseInt(pieces[i], v)) vipCardsScratchStatus_Cache[i] = v;
    }
}

void PlayerManager::AddSlotSpins(int newSpins) {
    PlayerData& p = Data();
    const int64_t spins = int64_t{p.slot_AvailableSpins} + newSpins;
    p.slot_AvailableSpins = static_cast<int32_t>(std::clamp<int64_t>(spins, 0, std::max(0, p.slot_MaxSpinsLimit)));
}

int PlayerManager::GetSelectedLangID() {
    const std::string& current = Localization::Shared().CurrentLanguage();
    Log::Info("LANG: " + current);
    for (int id = 0; id < 11; ++id)
        if (current.find(kLanguageById[id]) != std::string::npos) return id;
    return 0;
}

void PlayerManager::SelectLangByID(int id) {
    if (id < 0 || id > 10) return;
    Localization::Shared().SetCurrentLanguage(kLanguageById[id]);
}

void PlayerManager::SwitchLanguage() {
    PlayerData& p = Data();
    p.autoLanguage = 0;
    p.selectedLanguage = p.selectedLanguage >= 10 || p.selectedLanguage < 0 ? 0 : p.selectedLanguage + 1;
    SelectLangByID(p.selectedLanguage);
    Save();
    onLanguageSwitched.Invoke();
}

namespace {
// The stored level and XP may hold any int; the differences below are taken wide and clamped back.
int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
// A wide difference through single precision, truncated back, clamped to int.
int ThroughFloat(int64_t v) {
    const float f = static_cast<float>(v);
    // 2^31 is exact in float; anything at or beyond it would be undefined as an int.
    if (f >= 2147483648.0f) return INT32_MAX;
    if (f < -2147483648.0f) return INT32_MIN;
    return static_cast<int>(f);
}
}  // namespace

int PlayerManager::GetXpForNextLevel(int currentLevel) {
    if (currentLevel <= 0) return 0;
    const float xp = std::ceil(std::pow(12.0f * static_cast<float>(currentLevel), 2.2f));
    // Beyond int from level 1,455 on; converting such a float to int would be undefined.
    return xp >= 2147483648.0f ? INT32_MAX : static_cast<int>(xp);
}

int64_t PlayerManager::GetTotalXpForLevel(int levelToCountTo) {
    int64_t total = 0;
    for (int level = 1; level < levelToCountTo; ++level) {
        const int need = GetXpForNextLevel(level);
        // From here on every level needs the same (a hand-edited level may be near INT32_MAX).
        if (need == INT32_MAX) return total + int64_t{levelToCountTo - level} * INT32_MAX;
        total += need;
    }
    return total;
}

int PlayerManager::GetLevelFromXP(int xp) {
    // Level 1 spans totals up to its threshold; each further level adds its own need.
    int level = 1;
    int64_t nextThreshold = GetXpForNextLevel(1);
    while (nextThreshold < xp) {
        ++level;
        nextThreshold += GetXpForNextLevel(level);
    }
    return level;
}

int PlayerManager::GetRemainingXpForNextLevel() {
    const PlayerData& p = Data();
    const int nextLevel = ClampToInt(int64_t{p.currentLevel} + 1);
    return ClampToInt(GetTotalXpForLevel(nextLevel) - p.currentXp);
}

int PlayerManager::GetCurrentXpAmountForLevel() {
    const PlayerData& p = Data();
    return ThroughFloat(int64_t{p.currentXp} - GetTotalXpForLevel(p.currentLevel));
}

int PlayerManager::GetXpAmountForLevel(int oldXp, int oldLevel) {
    return ThroughFloat(int64_t{oldXp} - GetXpForNextLevel(oldLevel));
}

int PlayerManager::GetXpFromPrice(uint64_t ticketPrice) {
    const float tenth = std::floor(static_cast<float>(ticketPrice) / 10.0f);
    const int xp = tenth >= 2147483648.0f ? INT32_MAX : static_cast<int>(tenth);
    Log::Info("GetXpFromPrice :: XP: " + std::to_string(xp) + " Price: " + std::to_string(ticketPrice));
    return xp;
}

void PlayerManager::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

void PlayerManager::OnApplicationQuit() {
    Save();
}

}  // namespace quibb
