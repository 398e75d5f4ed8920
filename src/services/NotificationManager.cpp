#include "services/NotificationManager.h"

#include "platform/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "services/ZorvLog.h"

namespace quibb {

void GameNotification::Schedule() {
    if (!shouldSchedule) return;
    if (fireTime <= Clock::LocalNowTicks()) {
        ZorvLog::Waring("Notification  id " + std::to_string(id) + " is scheduled to the past. I'm not scheduling it");
        return;
    }
    NotificationManager::CreateNotification(*this);
}

void NotificationManager::Init(const std::string& channelId, const std::vector<GameNotification>& notifications) {
    ANDROID_CHANNEL_ID = channelId;
    for (const GameNotification& n : notifications) NOTIFICATION_IDS.push_back(n.Id());
}

void NotificationManager::RequestPermission(const Host& host) {
    // No notification service to ask on this build.
    Engine::Get().GetScheduler().AfterFrames(host, 1, [] { OnStatusObtained(Status::NotificationsBlockedForApp); });
}

void NotificationManager::OnStatusObtained(Status obtained) {
    status = obtained;
    RemoveAllNotifications();
}

void NotificationManager::RemoveAllNotifications() {
    ZorvLog::Verbose("Removing Notifications");
    if (status != Status::Allowed) return;
}

void NotificationManager::CreateNotification(const GameNotification& /*notification*/) {
    if (status != Status::Allowed) return;
}

}  // namespace quibb
