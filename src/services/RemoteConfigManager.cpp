/*
 * Fetches the remote configuration and copies its values into the registered config objects.
 * LoadRemoteConfig allows one fetch at a time and none after an answer has arrived. The answer
 * goes to OnRemoteConfigDownloaded, which applies values only for the remote origin, and Populate
 * converts each one to the type its object declares. A value that does not fit leaves the object
 * with what it had.
 */
#include "services/RemoteConfigManager.h"

#include <cmath>
#include <limits>

#include "platform/base/Log.h"
#include "services/JsonValues.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {
// A JSON value sent as text is parsed only when nested no deeper than this.
constexpr int kMaxDepth = 16;
}  // namespace

void RemoteConfigManager::Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
}

void RemoteConfigManager::LoadRemoteConfig() {
    if (hasInitCallback_ || fetchInFlight_ || !cloud_) return;
    fetchStarted_ = true;
    // Set before the call because the answer may come inside it; set afterwards, the flag would
    // stay true with no fetch running.
    fetchInFlight_ = true;
    cloud_->FetchConfigs([this](CloudServices::ConfigOrigin origin, const nlohmann::json& config) {
        fetchInFlight_ = false;
        OnRemoteConfigDownloaded(origin, config);
    });
}

void RemoteConfigManager::OnRemoteConfigDownloaded(CloudServices::ConfigOrigin origin, const nlohmann::json& config) {
    // Every origin counts as an answer, so a default or cached one also stops later calls of
    // LoadRemoteConfig from fetching.
    hasInitCallback_ = true;
    switch (origin) {
        case CloudServices::ConfigOrigin::Cached:
            ZorvLog::Verbose("Remote config loaded - Cached");
            return;
        case CloudServices::ConfigOrigin::Default:
            ZorvLog::Verbose("Remote config loaded - Default");
            return;
        case CloudServices::ConfigOrigin::Remote:
            break;
        default:
            return;
    }
    ZorvLog::Verbose("Remote config loaded - Remote");
    if (!objects_ || !config.is_object()) return;
    for (RemoteConfigObject& o : *objects_) {
        // Objects whose key is missing from the configuration are not touched, and keys without an
        // object are ignored.
        auto it = config.find(o.Key());
        if (it != config.end()) Populate(o, *it);
    }
}

void RemoteConfigManager::Populate(RemoteConfigObject& o, const nlohmann::json& v) {
    using Type = RemoteConfigObject::Type;
    bool readable = true;
    switch (o.TypeOfData()) {
        case Type::Boolean:
            readable = v.is_boolean();
            // An unreadable value is replaced by the object's current one, so
            // PopulateWithRemoteData is called either way. The other cases follow the same
            // pattern.
            o.PopulateWithRemoteData(readable ? v.get<bool>() : o.GetDataBool());
            break;
        case Type::Integer: {
            // 3000000000 is refused because it exceeds 2147483647, and 5.0 because it is not
            // stored as an integer.
            const std::optional<int32_t> n = AsInt32(v);
            readable = n.has_value();
            o.PopulateWithRemoteData(readable ? *n : o.GetDataInt());
            break;
        }
        case Type::Float: {
            // The type is tested first, since get would throw on a non-number. The range test
            // refuses 1e39, which is a finite double but too large for a float.
            readable = v.is_number() && std::isfinite(v.get<double>()) &&
                       std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
            o.PopulateWithRemoteData(readable ? static_cast<float>(v.get<double>()) : o.GetDataFloat());
            break;
        }
        case Type::Long:
            // Integers above INT64_MAX are held as unsigned; without this test 9223372036854775808
            // would turn negative in the conversion.
            readable = v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{INT64_MAX});
            o.PopulateWithRemoteData(readable ? v.get<int64_t>() : o.GetDataLong());
            break;
        case Type::String:
            readable = v.is_string();
            o.PopulateWithRemoteData(readable ? v.get<std::string>() : o.GetDataString());
            break;
        case Type::JSON: {
            // The value may be an object or a string containing one. A string that fails to parse
            // becomes null, which the object test below rejects.
            nlohmann::json j = v;
            if (v.is_string())
                j = ParseJsonObject(v.get_ref<const std::string&>(), kMaxDepth).value_or(nlohmann::json());
            readable = j.is_object();
            o.PopulateWithRemoteData(readable ? std::move(j) : o.GetDataJSON());
            break;
        }
    }
    if (!readable)
        Log::Warning("[ZORVManager]: Remote config key " + o.Key() + " cannot be read as " +
                     RemoteConfigObject::TypeName(o.TypeOfData()) + "; its current value is kept");
}

}  // namespace quibb
