#pragma once
// Fetches the remote configuration once per run after the anonymous sign-in and writes each value the server sent
// into the matching object of the hub's list, marking it as from the server.
#include <vector>

#include <nlohmann/json.hpp>

#include "services/CloudServices.h"
#include "services/RemoteConfigObject.h"

namespace quibb {

class RemoteConfigManager {
public:
    // The objects are the glue's list, held by the hub; the service is the hub's cloud core.
    void Bind(CloudServices* cloud, std::vector<RemoteConfigObject>* objects) {
        cloud_ = cloud;
        objects_ = objects;
    }

    bool IsInitialized() const { return isInitialized_; }
    // An answer of any origin has arrived.
    bool HasInitCallback() const { return hasInitCallback_; }
    // A fetch has been asked of the service in this run (the hub waits only for a fetch that was started).
    bool FetchStarted() const { return fetchStarted_; }

    void Init();
    // Starts a fetch unless an answer has already arrived or one is on its way.
    void LoadRemoteConfig();
    void OnRemoteConfigDownloaded(CloudServices::ConfigOrigin origin, const nlohmann::json& config);

    // Reads one key as the object's type into the object; a value that cannot be read as that type stores the
    // object's current value, marked as from the server, with a warning.
    static void Populate(RemoteConfigObject& object, const nlohmann::json& value);

private:
    CloudServices* cloud_ = nullptr;
    std::vector<RemoteConfigObject>* objects_ = nullptr;
    bool isInitialized_ = false;
    bool hasInitCallback_ = false;
    bool fetchStarted_ = false;
    bool fetchInFlight_ = false;
};

}  // namespace quibb
