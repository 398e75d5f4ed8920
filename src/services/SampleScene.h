#pragma once
// The service kit's stand-alone demonstration (quibb --demo): starts the hub and shows its state, the
// connectivity and the demo's reminders. It is not one of the game's scenes.
#include <cstddef>
#include <vector>

#include "platform/engine/Node.h"
#include "services/GameNotification.h"

namespace quibb {

class Label;
class ZorvManager;

class SampleScene : public Behaviour {
public:
    // Builds the demo under root: the hub, the labels, the content shown once the kit has started.
    static SampleScene& Build(Node& root);

    void Start() override;
    void OnDestroy() override;

    Label* textInfo = nullptr;
    Label* textConnection = nullptr;
    Node* goContent = nullptr;
    // What the content shows: the reminders and their times.
    Label* textReminders = nullptr;

    // The demo's reminders: 0, 1 and 2 from terms, 3 with ready texts.
    std::vector<GameNotification> notifications;

    // The hub's handlers.
    void OnInitializationCompleted();
    void OnInternetStatusChanged(bool connected);
    void OnBeforeScheduleNotifications();

private:
    void ShowReminders();
    ZorvManager* hub_ = nullptr;
    // The slots of the three subscriptions in the hub's events.
    size_t initSlot_ = 0;
    size_t internetSlot_ = 0;
    size_t scheduleSlot_ = 0;
    bool subscribed_ = false;
};

}  // namespace quibb
