#pragma once
// The service kit's stand-alone demonstration (quibb --demo): starts the hub and shows its state, the
// connectivity and the demo's reminders. It is not one of the game's scenes.
#include <cstdint>
#include <vector>

#include "platform/engine/Node.h"
#include "services/DemoExtension.h"
#include "services/GameNotification.h"
#include "services/RemoteConfigObject.h"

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
    // Two remote values under the same key "test": an integer (100) and a JSON object; the lookup finds the first.
    std::vector<RemoteConfigObject> remoteConfigObjects;
    // The demo's ad policy: no interstitial ever.
    DemoExtension adsExtension;
    // The "test" integer read when the kit has started.
    int32_t testValue = 0;

    // The hub's handlers.
    void OnInitializationCompleted();
    void OnInternetStatusChanged(bool connected);
    void OnBeforeScheduleNotifications();

private:
    void ShowReminders();
    ZorvManager* hub_ = nullptr;
    // The ids of the three subscriptions to the hub's events.
    int initSub_ = 0;
    int internetSub_ = 0;
    int scheduleSub_ = 0;
    bool subscribed_ = false;
};

}  // namespace quibb
