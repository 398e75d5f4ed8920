/*
 * Carries a reminder from its fire time to a notification in the centre, and keeps the link
 * between the two in the preferences. Schedule filters out unmarked and past reminders,
 * CreateNotification picks translated terms or ready texts, and SingleNotificationLocal updates or
 * replaces what the centre holds. The system id that comes back is stored under the reminder's
 * key, and both the next update and the removal start from it. Init must supply the channel and
 * the reminder ids first, and nothing is scheduled or removed until the permission is Allowed.
 */
#include "services/NotificationManager.h"

#include "core/Prefs.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "platform/text/Localization.h"
#include "services/ZorvLog.h"

namespace quibb {

namespace {

// Returns 0, which stands for no notification, both when the key is absent and when the
// preferences are closed.
int32_t StoredId(int32_t reminderId) {
    return Prefs::IsOpen() ? Prefs::Plain().GetInt(NotificationManager::Key(reminderId), 0) : 0;
}

LocalNotification Content(const std::string& title, const std::string& text, int64_t fireTime) {
    return {title, text, NotificationManager::SMALL_ICON, NotificationManager::LARGE_ICON, fireTime};
}

}  // namespace

// ---- GameNotification ----

GameNotification::GameNotification(int32_t id_, std::string titleTerm, std::string titleTermIOS,
                                   std::string messageTerm)
    : id(id_),
      keyTitle(std::move(titleTerm)),
      keyTitleIOS(std::move(titleTermIOS)),
      keyMessage(std::move(messageTerm)) {}

// Only this constructor sets isTextsNotification, which later makes CreateNotification use the
// texts; the three keys stay empty. As with the other constructor, the reminder is not marked for
// scheduling until a time is set.
GameNotification::GameNotification(int32_t id_, Texts texts_)
    : id(id_), isTextsNotification(true), texts(std::move(texts_)) {}

void GameNotification::SetNotificationTime(int64_t fireTimeUtcTicks) {
    fireTime = fireTimeUtcTicks;
    shouldSchedule = true;
}

void GameNotification::SetNotificationTimeFromNow(int64_t seconds) {
    // The seconds are converted to ticks before they are added: 48 hours is passed as 172800 and
    // multiplied by the ticks in one second.
    SetNotificationTime(Clock::UtcNowTicks() + seconds * Clock::TicksPerSecond);
}

// The mark is not cleared here, so a later call schedules the reminder again. While the earlier
// notification is still scheduled, its stored id turns that into an update instead of a duplicate.
void GameNotification::Schedule() const {
    if (!shouldSchedule) return;
    // A fire time equal to the current tick already counts as past.
    if (fireTime <= Clock::UtcNowTicks()) {
        Log::Warning("Notification  id " + std::to_string(id) + " is scheduled to the past. I'm not scheduling it");
        return;
    }
    NotificationManager::CreateNotification(*this);
}

// ---- NotificationManager ----

std::string NotificationManager::Key(int32_t reminderId) {
    return "gdenot_" + std::to_string(reminderId);
}

void NotificationManager::SetCenter(NotificationCenter* center) {
    center_ = center;
}

NotificationCenter& NotificationManager::Center() {
    return center_ ? *center_ : LocalNotificationCenter::Shared();
}

void NotificationManager::Init(std::string_view channelId, const std::vector<GameNotification>& reminders) {
    ANDROID_CHANNEL_ID = std::string(channelId);
    // RemoveAllNotifications walks this list, so a reminder left out of it can be created but is
    // not cancelled there.
    for (const GameNotification& r : reminders) NOTIFICATION_IDS.push_back(r.Id());
    NotificationCenter& c = Center();
    c.RegisterChannelGroup({CHANNEL_GROUP_ID, CHANNEL_GROUP_NAME});
    NotificationChannel channel;
    channel.id = std::string(channelId);
    channel.name = CHANNEL_NAME;
    channel.description = CHANNEL_DESCRIPTION;
    channel.group = "";
    channel.importance = NotificationChannel::Importance::High;
    channel.canBypassDnd = true;
    channel.showsBadge = false;
    channel.enableLights = true;
    channel.enableVibration = false;
    channel.lockScreenVisibility = NotificationChannel::LockScreenVisibility::Public;
    c.RegisterChannel(channel);
}

void NotificationManager::RequestPermission(const Host& host) {
    // Returning true keeps the task for another frame; any answer other than pending is handed on
    // once and ends it.
    Engine::Get().GetScheduler().EveryFrame(host, [] {
        const NotificationPermission answer = Center().RequestPermission();
        if (answer == NotificationPermission::RequestPending) return true;
        OnStatusObtained(answer);
        return false;
    });
}

void NotificationManager::OnStatusObtained(NotificationPermission permission) {
    // The status must be set before the removal, which does nothing unless it reads Allowed.
    status = permission;
    RemoveAllNotifications();
}

void NotificationManager::StoreId(int32_t reminderId, int32_t systemId) {
    if (!Prefs::IsOpen()) return;
    Prefs::Plain().SetInt(Key(reminderId), systemId);
    // The ids must outlive a run that ends while paused, or its notifications could never be cancelled.
    const StoreResult r = Prefs::Plain().Flush();
    if (!r.Ok()) ZorvLog::Error("Notification ids not saved: " + r.message);
}

void NotificationManager::RemoveAllNotifications() {
    ZorvLog::Verbose("Removing Notifications");
    if (status != NotificationPermission::Allowed) return;
    NotificationCenter& c = Center();
    for (int32_t id : NOTIFICATION_IDS) {
        const int32_t systemId = StoredId(id);
        // A stored id the centre no longer knows is skipped and stays in the preferences. That
        // does no harm to a later Create, which finds it not scheduled and sends a new
        // notification over it.
        if (systemId == 0 || c.Status(systemId) == NotificationStatus::Unknown) continue;
        c.Cancel(systemId);
        // Clearing the id after the cancel makes the next Create start from "none" and send
        // afresh.
        StoreId(id, 0);
    }
}

void NotificationManager::Create(int32_t reminderId, const std::string& title, const std::string& text,
                                 int64_t fireTime) {
    if (status != NotificationPermission::Allowed) return;
    // The old id is read first, then replaced by whatever comes back. A failed send therefore
    // stores 0, and the reminder counts as having no notification.
    StoreId(reminderId, SingleNotificationLocal(StoredId(reminderId), title, text, fireTime));
}

void NotificationManager::CreateNotification(int32_t reminderId, int64_t fireTime, std::string_view titleTerm,
                                             std::string_view /*titleTermIOS*/, std::string_view messageTerm) {
    // Create makes the same check; testing here as well avoids translating texts that would not be
    // used.
    if (status != NotificationPermission::Allowed) return;
    // None of the game's languages is written right to left, so the translations are used as they are.
    Localization& l = Localization::Shared();
    Create(reminderId, l.Translate(titleTerm), l.Translate(messageTerm), fireTime);
}

void NotificationManager::CreateNotification(int32_t reminderId, int64_t fireTime,
                                             const GameNotification::Texts& texts) {
    Create(reminderId, texts.textTitle, texts.textMessage, fireTime);
}

void NotificationManager::CreateNotification(const GameNotification& r) {
    if (r.isTextsNotification)
        CreateNotification(r.id, r.fireTime, r.texts);
    else
        CreateNotification(r.id, r.fireTime, r.keyTitle, r.keyTitleIOS, r.keyMessage);
}

int32_t NotificationManager::SingleNotificationLocal(int32_t storedId, const std::string& title,
                                                     const std::string& text, int64_t fireTime) {
    NotificationCenter& c = Center();
    const LocalNotification content = Content(title, text, fireTime);
    const NotificationStatus current = c.Status(storedId);
    // Only a notification still waiting to fire is updated in place, which keeps its id. One in
    // another state, or one whose update fails, goes on to the replacement below.
    if (storedId != 0 && current == NotificationStatus::Scheduled) {
        std::string error;
        if (c.Update(storedId, static_cast<const std::string&>(ANDROID_CHANNEL_ID), content, error)) return storedId;
        ZorvLog::Error("Bad Notification update: " + error);
    }
    // The old notification goes before a new one takes its place, so a reminder never leaves one behind that
    // nothing could cancel any more.
    if (storedId != 0 && c.Status(storedId) != NotificationStatus::Unknown) c.Cancel(storedId);
    // For example, with stored id 7 already delivered, 7 is cancelled and a new id such as 8 is
    // returned for Create to store. With stored id 0 there is nothing to cancel and this is the
    // first send.
    const int32_t id = c.Send(static_cast<const std::string&>(ANDROID_CHANNEL_ID), content);
    if (id == 0) ZorvLog::Error("Notification could not be sent");
    return id;
}

}  // namespace quibb
