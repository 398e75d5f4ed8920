#pragma once
// The cloud-services core with its anonymous sign-in and remote configuration, as the hub reaches them. This build
// has no cloud back end: the local stand-in (LocalCloudServices) initialises and signs in on the machine at once (an
// install id kept in the preference store, never logged) and answers a fetch on the next frame with the contents of
// a local JSON file, origin remote, when one is configured, else with nothing, origin default.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Host.h"

namespace quibb {

class CloudServices {
public:
    enum class CoreState { Uninitialized, Initializing, Initialized };
    // Where a fetched configuration came from.
    enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };
    using Done = std::function<void(bool ok, const std::string& error)>;
    using ConfigAnswer = std::function<void(ConfigOrigin origin, const nlohmann::json& config)>;

    virtual ~CloudServices() = default;
    virtual CoreState State() const = 0;
    // Answers exactly once, later or at once (in the call).
    virtual void Initialize(const std::string& environment, Done done) = 0;
    virtual bool IsSignedIn() const = 0;
    // Answers exactly once, later or at once (in the call).
    virtual void SignInAnonymously(Done done) = 0;
    // Answers every fetch exactly once, also when it fails (then with origin default).
    virtual void FetchConfigs(ConfigAnswer answer) = 0;
};

class LocalCloudServices : public CloudServices, public Host {
public:
    // The preference key of the install id.
    static constexpr const char* kInstallIdKey = "cloud_install_id";
    // The data-folder file read when the settings name none ("services.remoteConfigFile", which --remote-config
    // sets).
    static constexpr const char* kDataFolderFile = "remote-config.json";

    CoreState State() const override { return state_; }
    void Initialize(const std::string& environment, Done done) override;
    bool IsSignedIn() const override { return signedIn_; }
    void SignInAnonymously(Done done) override;
    void FetchConfigs(ConfigAnswer answer) override;

    // The configuration the file holds, when a file is configured and it holds a JSON object.
    static bool ReadLocalConfig(nlohmann::json& out);

private:
    CoreState state_ = CoreState::Uninitialized;
    bool signedIn_ = false;
};

}  // namespace quibb
