#pragma once
// One local reminder of the game: its own id, the localisation terms (or ready texts) of its title and message, and
// the time it is to fire. The hub asks every reminder to schedule itself when the app is paused; only a reminder
// whose time has been set (and not cleared) and is still in the future is handed to the notification manager.
//
// Fire times are UTC clock ticks (Clock::UtcNowTicks), so "now + 48 hours" is 48 real hours whatever daylight-saving
// change lies between.
#include <cstdint>
#include <string>

namespace quibb {

class GameNotification {
public:
    struct Texts {
        std::string textTitle;
        std::string textTitleIOS;
        std::string textMessage;
    };

    GameNotification(int32_t id, std::string titleTerm, std::string titleTermIOS, std::string messageTerm);
    GameNotification(int32_t id, Texts texts);

    int32_t Id() const { return id; }
    // Sets the fire time (UTC ticks) and marks the reminder to be scheduled.
    void SetNotificationTime(int64_t fireTimeUtcTicks);
    // Sets the fire time to now plus the given number of seconds.
    void SetNotificationTimeFromNow(int64_t seconds);
    // Schedules the reminder when it is marked and its time is in the future; a past time is logged and skipped.
    void Schedule() const;

    int32_t id;
    std::string keyTitle;
    std::string keyTitleIOS;
    std::string keyMessage;
    // The earliest representable time until one is set.
    int64_t fireTime = 0;
    bool shouldSchedule = false;
    bool isTextsNotification = false;
    Texts texts;
};

}  // namespace quibb
