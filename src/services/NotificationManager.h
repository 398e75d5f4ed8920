#pragma once
// Local reminders. This desktop build has no device notification service: the permission answers as blocked for
// the app, so nothing is scheduled or cancelled, and the reminders keep their times and marks for the glue.
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Host.h"

namespace quibb {

class GameNotification {
public:
    struct Texts {
        std::string textTitle, textTitleIOS, textMessage;
    };

    GameNotification(int32_t id, std::string keyTitle, std::string keyTitleIOS, std::string keyMessage)
        : id(id),
          keyTitle(std::move(keyTitle)),
          keyTitleIOS(std::move(keyTitleIOS)),
          keyMessage(std::move(keyMessage)) {}
    GameNotification(int32_t id, Texts texts) : id(id), isTextsNotification(true), texts(std::move(texts)) {}

    int32_t Id() const { return id; }
    // Local time in ticks from the year 1; marks the reminder to be scheduled.
    void SetNotificationTime(int64_t localTicks) {
        fireTime = localTicks;
        shouldSchedule = true;
    }
    void Schedule();

    int32_t id;
    std::string keyTitle, keyTitleIOS, keyMessage;
    int64_t fireTime = 0;
    bool shouldSchedule = false;
    bool isTextsNotification = false;
    Texts texts;
};

class NotificationManager {
public:
    enum class Status {
        NotRequested = 0,
        Allowed = 1,
        Denied = 2,
        DeniedDontAskAgain = 3,
        RequestPending = 4,
        NotificationsBlockedForApp = 5
    };

    static inline GameStatic<std::string> ANDROID_CHANNEL_ID{"NotificationManager::ANDROID_CHANNEL_ID"};
    static inline GameStatic<std::vector<int32_t>> NOTIFICATION_IDS{"NotificationManager::NOTIFICATION_IDS"};
    static inline GameStatic<Status> status{Status::NotRequested, "NotificationManager::status"};

    static void Init(const std::string& channelId, const std::vector<GameNotification>& notifications);
    // The permission request, a per-frame task on the host.
    static void RequestPermission(const Host& host);
    static void OnStatusObtained(Status obtained);
    static void RemoveAllNotifications();
    static void CreateNotification(const GameNotification& notification);
};

}  // namespace quibb
