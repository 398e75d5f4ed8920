#pragma once
// The game's side of the service kit: declares the remote-configuration keys with their built-in defaults, the
// reminders and the ad policy, starts the hub, and when the hub reports start-up complete writes each value that
// came from the server into the game setting that owns it (once per run, after checking it), then hands control
// back to the game core. Before each pause it sets the reminder times.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "game/ZorvAdsExtension.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfigObject.h"

namespace quibb {

class SDKPart {
public:
    static inline GameStatic<bool> InitCompleted{false, "SDKPart::InitCompleted"};
    // Owned by the game core's start-up-complete handler: set on its first call.
    static inline GameStatic<bool> calledManual{false, "SDKPart::calledManual"};
    static inline GameStatic<std::shared_ptr<SDKPart>> _i{"SDKPart::_i"};

    // The remote "freeticketsUpdate" record.
    struct SlotsJSON {
        int32_t slot1 = 0, slot2 = 0, slot3 = 0;
    };
    // The remote "probabilityOverride" record.
    struct ProbabilityOverrideJSON {
        int32_t totalCount = -1;
        std::vector<int32_t> values;
    };

    static void InitZorvSdk_Extern();
    static void CreateInstanceIfMissing();
    // The remote-configuration keys in their order, each default read from its game setting now.
    static std::vector<RemoteConfigObject> BuildRemoteConfigObjects();

    void I_InitializationCompleted();
    void I_OnBeforeScheduleNotifications();

    // The JSON records, read as the glue reads them: nullopt for a text that is not a JSON object; missing or
    // unreadable fields read as 0 or empty.
    static std::optional<SlotsJSON> ReadSlots(const std::string& text);
    static std::optional<ProbabilityOverrideJSON> ReadProbabilityOverride(const std::string& text);
    // A win-table override the outcome draw can use: exactly ten counts, none negative, a pool of at least 1 and at
    // least their sum.
    static bool IsUsableOverride(const ProbabilityOverrideJSON& record);

    std::vector<RemoteConfigObject> remoteConfigObjects;
    std::vector<GameNotification> notifications;
    ZorvAdsExtension adsExtension;

private:
    void ApplyFreeTicketsOrder(const RemoteConfigObject& o);
    void ApplyProbabilityOverride(const RemoteConfigObject& o);
    RemoteConfigObject* Find(const char* key);
};

}  // namespace quibb
