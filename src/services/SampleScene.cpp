/*
 * Runs the service hub on a small screen of its own. Build creates the labels, the content panel
 * and the hub and links them to the scene; Start relies on those links, fills the reminder and key
 * lists, subscribes to three hub events and starts the hub in test mode. From then on the events
 * drive the screen: completion reveals the content and sets two reminder times, a connectivity
 * change rewrites its line, and the event before scheduling renews the first reminder.
 */
#include "services/SampleScene.h"

#include <ctime>
#include <string>

#include "core/UiKit.h"
#include "platform/base/Clock.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"
#include "services/ZorvManager.h"

namespace quibb {

namespace {

constexpr int64_t kHourTicks = 3600 * Clock::TicksPerSecond;

// Takes the Unix epoch off before dividing down to seconds, so UnixEpochTicks + 8 * kHourTicks
// gives "1970-01-01 08:00 UTC". std::tm counts years from 1900 and months from 0, hence the two
// additions.
std::string UtcText(int64_t ticks) {
    const std::time_t seconds = static_cast<std::time_t>((ticks - Clock::UnixEpochTicks) / Clock::TicksPerSecond);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return Format("{0}-{1:D2}-{2:D2} {3:D2}:{4:D2} UTC", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min);
}

}  // namespace

SampleScene& SampleScene::Build(Node& root) {
    Node& canvasNode = root.AddChild<Node>("Canvas");
    canvasNode.AddCanvas().SetMatchWidthOrHeight(0.5f);
    UiKit::Stretch(canvasNode);
    UiKit::MakeBackdrop(canvasNode, "Backdrop", UiKit::BackdropTop, UiKit::BackdropBottom);

    Label& title = UiKit::MakeLabel(canvasNode, "Title", "Service kit demo", UiKit::Title);
    UiKit::Place(title, UiKit::Top, {0, -160});
    title.SetSizeDelta({1000, 100});

    SampleScene& scene = root.AddChild<Node>("SampleScene").AddComponent<SampleScene>();
    scene.hub_ = &root.AddChild<Node>("ZorvManager").AddComponent<ZorvManager>();

    Label& info = UiKit::MakeLabel(canvasNode, "TextInfo", "", UiKit::Heading);
    UiKit::Place(info, UiKit::Top, {0, -340});
    info.SetSizeDelta({1000, 90});
    scene.textInfo = &info;

    Label& connection = UiKit::MakeLabel(canvasNode, "TextConnection", "", UiKit::Body, false, UiKit::MutedText);
    UiKit::Place(connection, UiKit::Top, {0, -450});
    connection.SetSizeDelta({1000, 70});
    scene.textConnection = &connection;

    Panel& content = UiKit::MakePanel(canvasNode, "Content", {960, 560});
    UiKit::Place(content, UiKit::Center, {0, -180});
    scene.goContent = &content;
    Label& reminders = UiKit::MakeLabel(content, "TextReminders", "", UiKit::Small, false);
    UiKit::Stretch(reminders, 40);
    scene.textReminders = &reminders;
    return scene;
}

void SampleScene::Start() {
    goContent->SetActive(false);
    textInfo->SetText("Initing SDK...");
    textConnection->SetText("Internet state: unknown");

    Localization& l = Localization::Shared();
    notifications.clear();
    for (int32_t id = 0; id < 3; ++id) notifications.emplace_back(id, "key.title", "key.titleios", "key.msg");
    // A translated text is a format of its own; a broken one shows as written and never stops the demo.
    notifications.emplace_back(3, GameNotification::Texts{Format(l.Translate("keywithparams"), 1, 2),
                                                          l.Translate("key.titleios"), l.Translate("key.message")});

    remoteConfigObjects.clear();
    remoteConfigObjects.emplace_back("test", RemoteConfigObject::Type::Integer, 100);
    remoteConfigObjects.emplace_back("test", RemoteConfigObject::Type::JSON, nlohmann::json::object());

    // hub_ is already set when Build made the scene; otherwise the shared instance is used.
    // Without a hub the screen stays at its first texts.
    if (!hub_) hub_ = ZorvManager::Instance();
    if (!hub_) return;
    // Subscribed before Init, so events raised while the hub starts are not lost.
    initSub_ = hub_->InitializationCompleted.Subscribe([this] { OnInitializationCompleted(); });
    internetSub_ =
        hub_->InternetStatusChanged.Subscribe([this](bool connected) { OnInternetStatusChanged(connected); });
    scheduleSub_ = hub_->OnBeforeScheduleNotifications.Subscribe([this] { OnBeforeScheduleNotifications(); });
    // Lets OnDestroy tell a scene that subscribed from one whose Start found no hub.
    subscribed_ = true;
    hub_->Init(ZorvManager::Mode::Test, ZorvManager::LogLevel::Verbose, &adsExtension, &remoteConfigObjects,
               "channel_05", &notifications);
}

void SampleScene::OnDestroy() {
    // All three subscriptions go with the scene, so the hub never calls into a demo that is gone.
    if (!subscribed_ || ZorvManager::Instance() != hub_ || !hub_) return;
    // Reached only while the current hub is still the one subscribed to; had that hub been
    // destroyed first, hub_ would point at nothing usable.
    hub_->InitializationCompleted.Unsubscribe(initSub_);
    hub_->InternetStatusChanged.Unsubscribe(internetSub_);
    hub_->OnBeforeScheduleNotifications.Unsubscribe(scheduleSub_);
    subscribed_ = false;
}

void SampleScene::OnInitializationCompleted() {
    textInfo->SetText("ZORVIK SDK Loaded");
    goContent->SetActive(true);
    // The integer object comes first in the list, so testValue becomes 100 unless the server sent
    // another integer. With no object found it stays as it was.
    if (const RemoteConfigObject* test = hub_->GetRemoteConfigObjectByKey("test")) testValue = test->GetDataInt();
    const int64_t now = Clock::UtcNowTicks();
    // Positions equal ids in this list. The first reminder is due in 8 hours, the second in 5 * 24
    // = 120 hours; 2 and 3 are given no time in this class.
    notifications[0].SetNotificationTime(now + 8 * kHourTicks);
    notifications[1].SetNotificationTime(now + 5 * 24 * kHourTicks);
    ShowReminders();
}

void SampleScene::OnInternetStatusChanged(bool connected) {
    textConnection->SetText(std::string("Internet state: ") + (connected ? "True" : "False"));
}

void SampleScene::OnBeforeScheduleNotifications() {
    // Counted again from now, so the first reminder comes 8 hours after this event and not after
    // start-up; the second keeps the time set at completion.
    notifications[0].SetNotificationTime(Clock::UtcNowTicks() + 8 * kHourTicks);
    ShowReminders();
}

void SampleScene::ShowReminders() {
    std::string text = "Reminders\n";
    for (const GameNotification& n : notifications) {
        text += Format("\n{0}: {1}", n.Id(), n.shouldSchedule ? UtcText(n.fireTime) : std::string("not set"));
    }
    textReminders->SetText(text);
}

}  // namespace quibb
