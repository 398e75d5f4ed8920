/*
 * Sits between the service hub and the game's own settings. InitZorvSdk_Extern fills the key and
 * reminder lists of the shared instance, subscribes its two handlers and only then starts the hub
 * with pointers to those lists. When the hub reports completion, I_InitializationCompleted looks
 * up each key and passes the ones that carry a remote value through a check, so a refused value
 * leaves the game setting as it was. The string records go through a reader and an Apply method,
 * while the numbers are checked in place. The reminder handler works on the same instance's list
 * and finds its entries by id.
 */
#include "game/SDKPart.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Delay.h"
#include "game/GameController.h"
#include "meta/DailyMissionsUI.h"
#include "meta/PiggyBankFloatButton.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/base/Log.h"
#include "record/PlayerManager.h"
#include "services/JsonValues.h"
#include "services/SocialCenter.h"
#include "services/ZorvManager.h"
#include "tickets/FakeMessageGameplay.h"
#include "tickets/Ticket.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {
// Nesting limit that both record readers pass to ParseJsonObject. The deepest record they accept
// is an object holding one flat array, well under 8.
constexpr int kMaxDepth = 8;

// A 32-bit field: 0 when missing; nullopt when present but not a 32-bit integer.
std::optional<int32_t> Int32Field(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return 0;
    return AsInt32(*it);
}

void Warn(const std::string& text) {
    Log::Warning("SDKPart: " + text);
}
}  // namespace

// Keeps an instance that already exists, so a repeated call never swaps out the object whose lists
// the hub was given.
void SDKPart::CreateInstanceIfMissing() {
    const std::shared_ptr<SDKPart>& i = _i;
    if (!i) _i = std::make_shared<SDKPart>();
}

std::vector<RemoteConfigObject> SDKPart::BuildRemoteConfigObjects() {
    using Type = RemoteConfigObject::Type;
    std::vector<RemoteConfigObject> list;
    list.emplace_back("freeticketsUpdate", Type::String, "");
    list.emplace_back("probabilityOverride", Type::String, "");
    list.emplace_back("fakeMsgProbability", Type::Float, static_cast<float>(FakeMessageGameplay::PROBABILITY));
    list.emplace_back("piggyCoinsTarget", Type::Integer, static_cast<int32_t>(PiggyBankFloatButton::PIGGY_COINS_LIMIT));
    list.emplace_back("piggyGemsTarget", Type::Integer,
                      static_cast<int32_t>(PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT));
    list.emplace_back("lastChanceProbability", Type::Float,
                      static_cast<float>(PyramidController::LAST_CHANCE_PROBABILITY));
    return list;
}

void SDKPart::InitZorvSdk_Extern() {
    CreateInstanceIfMissing();
    std::shared_ptr<SDKPart> self = _i;
    // Both lists are refilled from scratch, so a second start does not double the entries. The ids
    // 1, 2, 3 and 5 are what I_OnBeforeScheduleNotifications matches on, so change them in both
    // places.
    self->remoteConfigObjects = BuildRemoteConfigObjects();
    self->notifications.clear();
    self->notifications.emplace_back(1, "Notification2dTitle", "App_Name", "Notification2d");
    self->notifications.emplace_back(2, "Notification4dTitle", "App_Name", "Notification4d");
    self->notifications.emplace_back(3, "Notification6dTitle", "App_Name", "Notification6d");
    self->notifications.emplace_back(5, "NotificationMissionTitle", "App_Name", "NotificationMission");

    ZorvManager* hub = ZorvManager::I();
    if (!hub) {
        Log::Error("[ZORVManager]: Returning NULL! no service hub in the scene");
        return;
    }
    // The handlers hold the instance weakly: once _i lets go of it, a late event finds nothing to
    // lock and does nothing. Subscribing comes before Init so that an event raised during Init
    // still reaches them.
    std::weak_ptr<SDKPart> weak = self;
    hub->OnBeforeScheduleNotifications.Subscribe([weak] {
        if (auto p = weak.lock()) p->I_OnBeforeScheduleNotifications();
    });
    hub->InitializationCompleted.Subscribe([weak] {
        if (auto p = weak.lock()) p->I_InitializationCompleted();
    });
    hub->Init(ZorvManager::Mode::Production, ZorvManager::LogLevel::Error, &self->adsExtension,
              &self->remoteConfigObjects, "default_ch", &self->notifications);
}

// The pointer goes into remoteConfigObjects, so it is valid only until that list is rebuilt. A key
// that was not declared gives nullptr, which every caller tests.
RemoteConfigObject* SDKPart::Find(const char* key) {
    for (RemoteConfigObject& o : remoteConfigObjects)
        if (o.Key() == key) return &o;
    return nullptr;
}

std::optional<SDKPart::SlotsJSON> SDKPart::ReadSlots(const std::string& text) {
    std::optional<nlohmann::json> j = ParseJsonObject(text, kMaxDepth);
    if (!j) return std::nullopt;
    // One malformed slot rejects the whole record, but a missing one does not: {"slot1": 4,
    // "slot2": 7} reads as 4, 7, 0 and is left to the ticket check in ApplyFreeTicketsOrder.
    auto a = Int32Field(*j, "slot1"), b = Int32Field(*j, "slot2"), c = Int32Field(*j, "slot3");
    if (!a || !b || !c) return std::nullopt;
    return SlotsJSON{*a, *b, *c};
}

std::optional<SDKPart::ProbabilityOverrideJSON> SDKPart::ReadProbabilityOverride(const std::string& text) {
    std::optional<nlohmann::json> j = ParseJsonObject(text, kMaxDepth);
    if (!j) return std::nullopt;
    ProbabilityOverrideJSON r;
    // A record without totalCount reads as 0 here, not as the struct's initial -1, so it is
    // refused by IsUsableOverride instead of passing for "no override".
    auto total = Int32Field(*j, "totalCount");
    if (!total) return std::nullopt;
    r.totalCount = *total;
    if (auto v = j->find("values"); v != j->end() && !v->is_null()) {
        if (!v->is_array()) return std::nullopt;
        for (const auto& e : *v) {
            const std::optional<int32_t> n = AsInt32(e);
            if (!n) return std::nullopt;
            r.values.push_back(*n);
        }
    }
    return r;
}

bool SDKPart::IsUsableOverride(const ProbabilityOverrideJSON& r) {
    if (r.values.size() != 10 || r.totalCount < 1) return false;
    // Summed in 64 bits because ten 32-bit counts can exceed a 32-bit total. A pool of 100 with
    // counts adding up to 60 passes; counts adding up to 101 do not.
    int64_t sum = 0;
    for (int32_t c : r.values) {
        if (c < 0) return false;
        sum += c;
    }
    return r.totalCount >= sum;
}

void SDKPart::ApplyFreeTicketsOrder(const RemoteConfigObject& o) {
    std::optional<SlotsJSON> slots = ReadSlots(o.GetDataString());
    if (!slots) {
        Warn("remote freeticketsUpdate is not a slots record; ignored");
        return;
    }
    GameController* game = GameController::game;
    TicketsMenu* menu = game ? game->ticketsMenu : nullptr;
    const std::vector<int32_t> order{slots->slot1, slots->slot2, slots->slot3};
    // Three distinct free tickets with cards; anything else could put a paid ticket in a free slot.
    bool usable = menu != nullptr;
    // Each id is searched for among the ones before it. For 4, 7, 4 the third step finds 4 at the
    // front of the range, so the order is refused. Without a menu the loop never runs, and passing
    // it also proves that game is not null for the Delay call below.
    for (size_t s = 0; usable && s < order.size(); ++s) {
        Ticket* t = menu->GetTicketByID(order[s]);
        usable = t && t->ticketData && t->ticketData->IsFree() &&
                 std::find(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(s), order[s]) ==
                     order.begin() + static_cast<std::ptrdiff_t>(s);
    }
    if (!usable) {
        Warn("remote freeticketsUpdate does not name three distinct free tickets; ignored");
        return;
    }
    TicketsMenu::freeTicketsOrder = order;
    // The new order is already stored; only the redraw is deferred, under a condition that holds
    // while the game is outside the ticket scroll state. Both lambdas fetch the controller again
    // because it may be gone by the time they run.
    Delay::Execute(
        *game,
        [] {
            GameController* g = GameController::game;
            if (g && g->ticketsMenu) g->ticketsMenu->ReloadFreeTickets(true);
        },
        std::function<bool()>([] {
            GameController* g = GameController::game;
            return !g || g->gameState != GameState::MENU_TICKETS_SCROLL;
        }));
}

void SDKPart::ApplyProbabilityOverride(const RemoteConfigObject& o) {
    std::optional<ProbabilityOverrideJSON> r = ReadProbabilityOverride(o.GetDataString());
    if (!r) {
        Warn("remote probabilityOverride is not an override record; ignored");
        return;
    }
    // Tested before IsUsableOverride, which would refuse -1 and log a warning for a legitimate
    // value.
    if (r->totalCount == -1) return;  // no override
    if (!IsUsableOverride(*r)) {
        Warn(
            "remote probabilityOverride needs ten counts, none negative, and a pool of at least 1 and their sum; "
            "ignored");
        return;
    }
    GameController* game = GameController::game;
    if (!game) return;
    // Total and counts are replaced together, after the whole record has passed, so the draw never
    // sees a pool from one record with counts from another.
    game->totalCountOverride = r->totalCount;
    game->winCountsOverride = r->values;
}

void SDKPart::I_InitializationCompleted() {
    GameController* game = GameController::game;
    if (game)
        Delay::Execute(
            *game,
            [] {
                GameController* g = GameController::game;
                if (g && g->social) g->social->InitializeGameServices();
            },
            0.2f);
    if (RemoteConfigObject* o = Find("freeticketsUpdate"); o && o->HasRemoteValue()) ApplyFreeTicketsOrder(*o);
    if (RemoteConfigObject* o = Find("probabilityOverride"); o && o->HasRemoteValue()) ApplyProbabilityOverride(*o);
    // The two chances are read against draws of 0 to 99 as a part of 100: only 0 (never) to 1 (always) is one.
    auto chance = [this](const char* key, GameStatic<float>& target) {
        RemoteConfigObject* o = Find(key);
        if (!o || !o->HasRemoteValue()) return;
        const float v = o->GetDataFloat();
        // 0.25 is stored, while 25 is refused. NaN fails both comparisons and is refused too.
        if (v >= 0 && v <= 1)
            target = v;
        else
            Warn(std::string("remote ") + key + " " + std::to_string(v) + " is not a chance from 0 to 1; ignored");
    };
    chance("fakeMsgProbability", FakeMessageGameplay::PROBABILITY);
    bool piggy = false;
    // The caps are only ever positive: zero or less would make the piggy bank full from the start or never.
    for (auto [key, cap] : {std::pair{"piggyCoinsTarget", &PiggyBankFloatButton::PIGGY_COINS_LIMIT},
                            std::pair{"piggyGemsTarget", &PiggyBankFloatButton::PIGGY_DIAMONDS_LIMIT}}) {
        RemoteConfigObject* o = Find(key);
        if (!o || !o->HasRemoteValue()) continue;
        piggy = true;
        if (o->GetDataInt() > 0)
            *cap = static_cast<uint64_t>(o->GetDataInt());
        else
            Warn(std::string("remote ") + key + " is not above 0; ignored");
    }
    // Runs once after the loop, so Init sees both caps in their final state.
    if (piggy && game && game->piggyBank) game->piggyBank->Init();
    chance("lastChanceProbability", PyramidController::LAST_CHANCE_PROBABILITY);
    if (game && game->social) game->social->Authenticate_Offline();
    // Set after the checks above, so code that sees it true finds the accepted remote values
    // already in the settings. The free ticket redraw and the game services start may still be
    // pending.
    InitCompleted = true;
    GameController::ApplyFrameRateSetting();
}

void SDKPart::I_OnBeforeScheduleNotifications() {
    PlayerData* p = PlayerManager::playerData();
    // Without a player record, or with the setting at anything but 1, every reminder is switched
    // off, the mission one included.
    if (!p || p->notifications != 1) {
        for (GameNotification& n : notifications) n.shouldSchedule = false;
        return;
    }
    // Fire times are UTC, so "48 hours ahead" stays 48 real hours across a daylight-saving change.
    for (auto [id, hours] : {std::pair{1, 48}, std::pair{2, 96}, std::pair{3, 144}})
        for (GameNotification& n : notifications)
            if (n.Id() == id) n.SetNotificationTimeFromNow(int64_t{hours} * 3600);
    GameController* game = GameController::game;
    // With no missions panel the -1 falls below the limit, and reminder 5 keeps the time it had.
    const int64_t left = game && game->dailyMissionsUI ? game->dailyMissionsUI->GetDailyMissionsRemainingTime() : -1;
    // The remaining time is in milliseconds and is cut to whole minutes, then given in seconds:
    // 400000 becomes 6 minutes, so 360. Anything under 6 minutes sets no new time.
    if (left > 359999)
        for (GameNotification& n : notifications)
            if (n.Id() == 5) n.SetNotificationTimeFromNow((left / 60000) * 60);
}

}  // namespace quibb
