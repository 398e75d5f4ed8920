#pragma once
// Local reminders on the device's notification centre: one system notification per reminder, whose system id is
// remembered under "gdenot_" + the reminder id in the preference store (0 or absent: none). Registers the game's
// channel group and channel, follows the notification permission, schedules or updates each reminder in place and
// cancels them all. With any permission but Allowed nothing is scheduled or cancelled.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/outside/NotificationCenter.h"
#include "services/GameNotification.h"

namespace quibb {

class Host;

class NotificationManager {
public:
    using Status = NotificationPermission;
    static inline GameStatic<std::string> ANDROID_CHANNEL_ID{"NotificationManager::ANDROID_CHANNEL_ID"};
    static inline GameStatic<std::vector<int32_t>> NOTIFICATION_IDS{"NotificationManager::NOTIFICATION_IDS"};
    static inline GameStatic<NotificationPermission> status{NotificationPermission::NotRequested,
                                                            "NotificationManager::status"};

    static constexpr const char* CHANNEL_GROUP_ID = "Quibb Group";
    static constexpr const char* CHANNEL_GROUP_NAME = "Quibb notifications";
    static constexpr const char* CHANNEL_NAME = "Default Channel";
    static constexpr const char* CHANNEL_DESCRIPTION = "Game notifications";
    static constexpr const char* SMALL_ICON = "icon_0";
    static constexpr const char* LARGE_ICON = "icon_1";

    // The preference key of a reminder's system id.
    static std::string Key(int32_t reminderId);

    // Stores the channel id, appends the reminders' ids in list order and registers the channel group and channel.
    static void Init(std::string_view channelId, const std::vector<GameNotification>& reminders);
    // Asks for the permission as a per-frame task on host: waits while the answer is pending, then passes it to
    // OnStatusObtained.
    static void RequestPermission(const Host& host);
    // Keeps the permission and clears whatever an earlier run left scheduled.
    static void OnStatusObtained(NotificationPermission permission);
    static void RemoveAllNotifications();

    static void CreateNotification(int32_t reminderId, int64_t fireTimeUtcTicks, std::string_view titleTerm,
                                   std::string_view titleTermIOS, std::string_view messageTerm);
    static void CreateNotification(int32_t reminderId, int64_t fireTimeUtcTicks, const GameNotification::Texts& texts);

    // The form that matches the reminder (terms or ready texts), at its fire time.
    static void CreateNotification(const GameNotification& reminder);

    // Updates the notification storedId in place when it is still scheduled (and returns it); otherwise cancels it
    // when the centre still knows it and sends a new one, returning the new id (0 when that failed).
    static int32_t SingleNotificationLocal(int32_t storedId, const std::string& title, const std::string& text,
                                           int64_t fireTimeUtcTicks);

    // The centre the manager talks to: this build's local one unless a test put another in place (nullptr restores).
    static void SetCenter(NotificationCenter* center);
    static NotificationCenter& Center();

private:
    static void Create(int32_t reminderId, const std::string& title, const std::string& text, int64_t fireTime);
    static void StoreId(int32_t reminderId, int32_t systemId);
    static inline GameStatic<NotificationCenter*> center_{nullptr, "NotificationManager::center_"};
};

}  // namespace quibb
