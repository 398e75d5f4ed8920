/*
 * Builds the settings record in layers: the member defaults, then the values of a JSON file, then
 * the local settings for the text fields. LoadFile does the first two, and Load adds
 * ApplySettings, which has to come last because it overwrites what the file gave. A value that is
 * absent or of the wrong type leaves the field as it was, so one bad entry doesn't cost the rest
 * of the record. Loading, overriding and summarising walk the same table of text fields.
 */
#include "services/ZorvSdkIDs.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/Files.h"
#include "platform/base/Settings.h"
#include "services/JsonValues.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {
constexpr std::size_t kMaxRecordBytes = 256 * 1024;
constexpr int kMaxDepth = 8;

// Hands f each text field's name and a reference to the field in r, so f can change the record.
// The name serves both as the JSON key and as the end of the settings key, so renaming an entry
// changes both lookups. A new text field missing from this table is neither loaded, overridden nor
// listed in the summary.
template <class F>
void ForEachText(ZorvSdkIDs& r, F&& f) {
    std::pair<const char*, std::string*> fields[] = {
        {"appleStoreID", &r.appleStoreID},
        {"socialAppId", &r.socialAppId},
        {"analyticsAndroidAppId", &r.analyticsAndroidAppId},
        {"analyticsIosAppId", &r.analyticsIosAppId},
        {"mediationSdkKey", &r.mediationSdkKey},
        {"androidInterstitialUnitID", &r.androidInterstitialUnitID},
        {"iosInterstitialUnitID", &r.iosInterstitialUnitID},
        {"androidRewardedUnitID", &r.androidRewardedUnitID},
        {"iosRewardedUnitID", &r.iosRewardedUnitID},
        {"androidBannerUnitID", &r.androidBannerUnitID},
        {"iosBannerUnitID", &r.iosBannerUnitID},
        {"attributionAppToken", &r.attributionAppToken},
        {"attributionAdRevenueEventToken", &r.attributionAdRevenueEventToken},
        {"attributionTutorialCompleteEventToken", &r.attributionTutorialCompleteEventToken},
        {"attributionRewarded1WatchedToken", &r.attributionRewarded1WatchedToken},
        {"attributionRewarded5WatchedToken", &r.attributionRewarded5WatchedToken},
        {"attributionRewarded10WatchedToken", &r.attributionRewarded10WatchedToken},
        {"attributionRewarded20WatchedToken", &r.attributionRewarded20WatchedToken},
        {"attributionRewarded50WatchedToken", &r.attributionRewarded50WatchedToken},
    };
    for (auto& [name, field] : fields) f(name, *field);
}

// Copies one value only when its JSON type fits T, and otherwise leaves out alone. Numbers are not
// converted: 60 is taken for an integer field, but 60.0 and "60" are not.
template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (it->is_number_integer()) {
            const int64_t v = it->get<int64_t>();
            // A number too large for the field is dropped, not clamped: 3000000000 keeps the
            // default.
            if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int32_t>(v);
        }
    } else {
        if (it->is_string()) out = it->get<std::string>();
    }
}
}  // namespace

ZorvSdkIDs ZorvSdkIDs::LoadFile(const std::filesystem::path& file) {
    ZorvSdkIDs r;
    FileReadResult read = ReadFile(file, kMaxRecordBytes);
    if (!read.status.Ok()) {
        ZorvLog::Error("Service settings record " + file.filename().string() + " cannot be read (" +
                       read.status.message + "); the defaults are used");
        return r;
    }
    // The view borrows read.bytes, so read must stay alive until the parse is done.
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    const std::optional<nlohmann::json> parsed = ParseJsonObject(text, kMaxDepth);
    if (!parsed) {
        ZorvLog::Error("Service settings record " + file.filename().string() +
                       " is not a JSON object; the defaults are used");
        return r;
    }
    const nlohmann::json& j = *parsed;
    Read(j, "setTargetFramerate", r.setTargetFramerate);
    Read(j, "androidTargetFramerate", r.androidTargetFramerate);
    Read(j, "iosTargetFramerate", r.iosTargetFramerate);
    Read(j, "isGameCenterEnabled", r.isGameCenterEnabled);
    ForEachText(r, [&](const char* name, std::string& field) { Read(j, name, field); });
    Read(j, "bannerPosition", r.bannerPosition);
    // The colour counts only as an array of exactly four. Within it a non-number keeps that
    // channel's default, so the other channels still apply.
    if (auto c = j.find("bannerBackgroundColor"); c != j.end() && c->is_array() && c->size() == 4) {
        for (size_t i = 0; i < 4; ++i)
            if ((*c)[i].is_number()) r.bannerBackgroundColor[i] = (*c)[i].get<float>();
    }
    Read(j, "sandboxIntestitialTesting", r.sandboxIntestitialTesting);
    if (auto rows = j.find("interstitialTimes"); rows != j.end() && rows->is_array()) {
        for (const auto& row : *rows) {
            if (!row.is_object()) continue;
            InterstialTimes t;
            // Both bounds are taken together or not at all. A row with a malformed pair is still
            // added, with the default range of 0 to no end.
            if (auto c = row.find("counts"); c != row.end() && c->is_array() && c->size() == 2 &&
                                             (*c)[0].is_number_integer() && (*c)[1].is_number_integer()) {
                t.counts.x = (*c)[0].get<int32_t>();
                t.counts.y = (*c)[1].get<int32_t>();
            }
            Read(row, "time", t.time);
            r.interstitialTimes.push_back(t);
        }
    }
    return r;
}

ZorvSdkIDs ZorvSdkIDs::Load(const std::string& resourceName) {
    ZorvSdkIDs r = LoadFile(std::filesystem::path(QUIBB_CONTENT_DIR) / (resourceName + ".json"));
    r.ApplySettings();
    return r;
}

void ZorvSdkIDs::ApplySettings() {
    const Settings& s = Settings::Shared();
    // The current value is passed as the fallback, so a field without a setting keeps what the
    // file gave. For example, mediationSdkKey is looked up as "services.mediationSdkKey".
    ForEachText(*this, [&](const char* name, std::string& field) {
        const std::string key = std::string("services.") + name;
        field = s.GetString(key, field);
    });
}

std::string ZorvSdkIDs::Summary() const {
    std::string out;
    // ForEachText needs a record it may change and this method is const, so it walks a copy. Only
    // names and "=set" or "=empty" go into the result, not the values.
    ZorvSdkIDs copy = *this;
    ForEachText(copy, [&](const char* name, std::string& field) {
        if (!out.empty()) out += ", ";
        out += std::string(name) + (field.empty() ? "=empty" : "=set");
    });
    return out;
}

}  // namespace quibb
