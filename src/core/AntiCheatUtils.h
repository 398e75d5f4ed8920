#pragma once
// The game's connectivity checker: one scene object, kept across scene loads, that probes the configured address
// every delayBetweenChecks seconds and keeps IS_ONLINE. One good probe turns it on; two failed probes in a row turn
// it off. A probe counts when it has answered by then, and has at least that much real time to answer. It holds no
// other logic.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class AntiCheatUtils : public Behaviour {
public:
    using NetworkAvailabilityChange = std::function<void(bool)>;

    // One probe in flight; polled when its time is up.
    class Probe {
    public:
        virtual ~Probe() = default;
        virtual bool IsDone() = 0;
        // Round trip in milliseconds; -1 when it failed.
        virtual int Time() = 0;
        // Starts over as a new probe of the same place, in place; false when this probe cannot (a new one is made).
        virtual bool Restart() { return false; }
    };
    using ProbeFactory = std::function<std::unique_ptr<Probe>(const std::string& host, int port)>;

    static inline GameStatic<AntiCheatUtils*> _instance{nullptr, "AntiCheatUtils::_instance"};
    static inline GameStatic<bool> IS_ONLINE{false, "AntiCheatUtils::IS_ONLINE"};
    // Raised after every evaluated probe with IS_ONLINE.
    static inline GameStatic<std::vector<NetworkAvailabilityChange>> onInternetAvailable{
        "AntiCheatUtils::onInternetAvailable"};
    // Never raised: desktops tell no Wi-Fi apart.
    static inline GameStatic<std::vector<NetworkAvailabilityChange>> onWifiInternetAvailable{
        "AntiCheatUtils::onWifiInternetAvailable"};

    bool checkInternet = true;
    float delayBetweenChecks = 0.8f;
    int failCounter = 0;
    // Where probes go; read from the settings ("connectivity.host", "connectivity.port") when created.
    std::string host;
    int port = 53;
    // Replaceable for tests: how probes are made and what the system says about network paths.
    ProbeFactory probeFactory;
    std::function<bool()> hasWifiConnection;
    std::function<bool()> hasCarrierConnection;

    void Awake() override;
    void OnDestroy() override;

    void CheckInternet();
    bool HasWifiConnection() const;
    bool HasCarrierConnection() const;

private:
    void StartProbe();
    void AwaitProbe();
    void EvaluateProbe();

    TaskHandle loop_;
    std::unique_ptr<Probe> probe_;
    double probeStart_ = 0;  // RealTime seconds
};

}  // namespace quibb
