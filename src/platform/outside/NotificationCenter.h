#pragma once
// Local notifications of the device: channel groups and channels, the permission, and notifications that are
// sent for a fire time, updated, asked for their status and cancelled. NotificationCenter is the interface the game
// talks to; LocalNotificationCenter is this build's centre, which keeps everything in a table in the data folder
// and reports a notification as delivered once its fire time has passed. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/LocalTable.h"

namespace quibb {

enum class NotificationPermission {
    NotRequested = 0,
    Allowed = 1,
    Denied = 2,
    DeniedDontAskAgain = 3,
    RequestPending = 4,
    NotificationsBlockedForApp = 5
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

struct NotificationChannelGroup {
    std::string id;
    std::string name;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    std::string group;  // empty: outside any group
    enum class Importance { Low, Default, High } importance = Importance::Default;
    bool canBypassDnd = false;
    bool showsBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    enum class LockScreenVisibility { Private, Public, Secret } lockScreenVisibility = LockScreenVisibility::Private;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTimeUtcTicks = 0;  // Clock ticks in UTC
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;
    virtual void RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The permission as the device grants it now.
    virtual NotificationPermission RequestPermission() = 0;
    // Sends a notification on a channel; returns its new system id (never 0), or 0 when it could not be sent.
    virtual int32_t Send(std::string_view channel, const LocalNotification& notification) = 0;
    // Replaces a scheduled notification in place, keeping its id; false with the reason in error when it cannot
    // (the notification is no longer scheduled, or the store failed).
    virtual bool Update(int32_t id, std::string_view channel, const LocalNotification& notification,
                        std::string& error) = 0;
    virtual NotificationStatus Status(int32_t id) = 0;
    virtual void Cancel(int32_t id) = 0;
};

class LocalNotificationCenter : public NotificationCenter {
public:
    static constexpr const char* FileName = "notifications.sqlite";

    // Keeps its table in file; an empty path keeps it in memory.
    explicit LocalNotificationCenter(std::filesystem::path file);

    void RegisterChannelGroup(const NotificationChannelGroup& group) override;
    void RegisterChannel(const NotificationChannel& channel) override;
    // The permission is allowed: the desktop asks nobody.
    NotificationPermission RequestPermission() override { return NotificationPermission::Allowed; }
    int32_t Send(std::string_view channel, const LocalNotification& notification) override;
    bool Update(int32_t id, std::string_view channel, const LocalNotification& notification,
                std::string& error) override;
    NotificationStatus Status(int32_t id) override;
    void Cancel(int32_t id) override;

    // What the table holds, for the tests and the demo.
    struct Entry {
        int32_t id = 0;
        std::string channel;
        LocalNotification notification;
        NotificationStatus status = NotificationStatus::Unknown;
    };
    std::vector<Entry> Entries();
    std::optional<NotificationChannel> Channel(std::string_view id);
    std::optional<NotificationChannelGroup> ChannelGroup(std::string_view id);

    const std::filesystem::path& FilePath() const { return table_.FilePath(); }

    // The centre of this run: its table in the data folder (in memory without one), opened on first use and
    // again when the data folder changes.
    static LocalNotificationCenter& Shared();
    static void ResetShared();

private:
    LocalTable table_;
};

}  // namespace quibb
