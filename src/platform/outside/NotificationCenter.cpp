/*
 * Keeps channel groups, channels and notifications as rows of one SQLite table file and answers
 * questions by reading them back. No timer runs and no delivered flag is stored: a notification's
 * state is worked out from its fire time and the clock whenever it is asked for. Send's row id is
 * the handle that Update, Status and Cancel take. Shared keeps one centre for the app and swaps it
 * when the data file's path changes.
 */
#include "platform/outside/NotificationCenter.h"

#include "platform/base/Clock.h"
#include "platform/base/Paths.h"

namespace quibb {

namespace {

// CREATE TABLE IF NOT EXISTS leaves a table that is already in the file as it is, so a column
// added here does not reach existing files. AUTOINCREMENT keeps SQLite from reusing the id of a
// deleted row, so an id kept after Cancel cannot come to mean a newer notification.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS channel_groups (id TEXT PRIMARY KEY, name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS channels (id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL,"
    " group_id TEXT NOT NULL, importance INTEGER NOT NULL, bypass_dnd INTEGER NOT NULL, badge INTEGER NOT NULL,"
    " lights INTEGER NOT NULL, vibration INTEGER NOT NULL, lock_screen INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL,"
    " title TEXT NOT NULL, text TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL,"
    " fire_utc_ticks INTEGER NOT NULL);";

using V = LocalTable::Value;

std::unique_ptr<LocalNotificationCenter>& SharedCenter() {
    static std::unique_ptr<LocalNotificationCenter> center;  // app-wide: the centre of this run's data folder
    return center;
}

}  // namespace

LocalNotificationCenter::LocalNotificationCenter(std::filesystem::path file) : table_(std::move(file), kSchema) {}

// Registering an id again replaces its whole row, so the last registration wins.
void LocalNotificationCenter::RegisterChannelGroup(const NotificationChannelGroup& group) {
    table_.Exec("INSERT OR REPLACE INTO channel_groups (id, name) VALUES (?1, ?2)", {V(group.id), V(group.name)});
}

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& c) {
    table_.Exec(
        "INSERT OR REPLACE INTO channels (id, name, description, group_id, importance, bypass_dnd, badge, lights,"
        " vibration, lock_screen) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
        {V(c.id), V(c.name), V(c.description), V(c.group), V(int64_t(c.importance)), V(int64_t(c.canBypassDnd)),
         V(int64_t(c.showsBadge)), V(int64_t(c.enableLights)), V(int64_t(c.enableVibration)),
         V(int64_t(c.lockScreenVisibility))});
}

// The channel is stored as given, without a check that it was registered. A fire time that is not
// in the future is accepted too, and the row then counts as delivered at once.
int32_t LocalNotificationCenter::Send(std::string_view channel, const LocalNotification& n) {
    if (!table_.Exec(
            "INSERT INTO notifications (channel, title, text, small_icon, large_icon, fire_utc_ticks)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {V(std::string(channel)), V(n.title), V(n.text), V(n.smallIcon), V(n.largeIcon), V(n.fireTimeUtcTicks)}))
        return 0;
    const int64_t id = table_.LastInsertId();
    // System ids are 32-bit; the table never comes near the end of that range, but an id that does not fit is
    // not handed out.
    if (id <= 0 || id > INT32_MAX) {
        // Without this the row would stay in the table under an id that no caller was told.
        table_.Exec("DELETE FROM notifications WHERE id = ?1", {V(id)});
        return 0;
    }
    return static_cast<int32_t>(id);
}

bool LocalNotificationCenter::Update(int32_t id, std::string_view channel, const LocalNotification& n,
                                     std::string& error) {
    // Status reads the row and the clock, so this refuses unknown, cancelled and already delivered
    // ids alike.
    if (Status(id) != NotificationStatus::Scheduled) {
        error = "notification " + std::to_string(id) + " is not scheduled";
        return false;
    }
    // An UPDATE that matches no row still succeeds in SQLite, so the change count has to be
    // checked as well. A row matched with unchanged values still counts as one change.
    if (!table_.Exec("UPDATE notifications SET channel = ?2, title = ?3, text = ?4, small_icon = ?5,"
                     " large_icon = ?6, fire_utc_ticks = ?7 WHERE id = ?1",
                     {V(int64_t(id)), V(std::string(channel)), V(n.title), V(n.text), V(n.smallIcon), V(n.largeIcon),
                      V(n.fireTimeUtcTicks)}) ||
        table_.Changes() != 1) {
        error = "notification " + std::to_string(id) + " could not be stored";
        return false;
    }
    return true;
}

NotificationStatus LocalNotificationCenter::Status(int32_t id) {
    // 0 is what Send returns on failure, so it is answered without a query.
    if (id == 0) return NotificationStatus::Unknown;
    const auto rows = table_.Query("SELECT fire_utc_ticks FROM notifications WHERE id = ?1", {V(int64_t(id))});
    if (rows.empty()) return NotificationStatus::Unknown;
    // The fire time must be strictly later than now: with the clock at 1000, a row for 1001 is
    // scheduled and one for 1000 is delivered.
    return LocalTable::Int(rows[0][0]) > Clock::UtcNowTicks() ? NotificationStatus::Scheduled
                                                              : NotificationStatus::Delivered;
}

void LocalNotificationCenter::Cancel(int32_t id) {
    table_.Exec("DELETE FROM notifications WHERE id = ?1", {V(int64_t(id))});
}

std::vector<LocalNotificationCenter::Entry> LocalNotificationCenter::Entries() {
    std::vector<Entry> out;
    // Read once, so that every entry is judged against the same moment.
    const int64_t now = Clock::UtcNowTicks();
    for (const auto& r : table_.Query("SELECT id, channel, title, text, small_icon, large_icon, fire_utc_ticks"
                                      " FROM notifications ORDER BY id")) {
        Entry e;
        e.id = static_cast<int32_t>(LocalTable::Int(r[0]));
        e.channel = LocalTable::Text(r[1]);
        // Filled by position: the order of the selected columns must follow the order of
        // LocalNotification's fields.
        e.notification = {LocalTable::Text(r[2]), LocalTable::Text(r[3]), LocalTable::Text(r[4]),
                          LocalTable::Text(r[5]), LocalTable::Int(r[6])};
        e.status =
            e.notification.fireTimeUtcTicks > now ? NotificationStatus::Scheduled : NotificationStatus::Delivered;
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<NotificationChannel> LocalNotificationCenter::Channel(std::string_view id) {
    const auto rows = table_.Query(
        "SELECT id, name, description, group_id, importance, bypass_dnd, badge, lights, vibration, lock_screen"
        " FROM channels WHERE id = ?1",
        {V(std::string(id))});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    NotificationChannel c;
    c.id = LocalTable::Text(r[0]);
    c.name = LocalTable::Text(r[1]);
    c.description = LocalTable::Text(r[2]);
    c.group = LocalTable::Text(r[3]);
    // Enums are stored as their numbers (Low 0, Default 1, High 2), so reordering the enumerators
    // would change the meaning of rows already saved.
    c.importance = static_cast<NotificationChannel::Importance>(LocalTable::Int(r[4]));
    c.canBypassDnd = LocalTable::Int(r[5]) != 0;
    c.showsBadge = LocalTable::Int(r[6]) != 0;
    c.enableLights = LocalTable::Int(r[7]) != 0;
    c.enableVibration = LocalTable::Int(r[8]) != 0;
    c.lockScreenVisibility = static_cast<NotificationChannel::LockScreenVisibility>(LocalTable::Int(r[9]));
    return c;
}

std::optional<NotificationChannelGroup> LocalNotificationCenter::ChannelGroup(std::string_view id) {
    const auto rows = table_.Query("SELECT id, name FROM channel_groups WHERE id = ?1", {V(std::string(id))});
    if (rows.empty()) return std::nullopt;
    return NotificationChannelGroup{LocalTable::Text(rows[0][0]), LocalTable::Text(rows[0][1])};
}

// A reference returned earlier dangles once the path changes or ResetShared runs, so call this
// anew rather than keep the result.
LocalNotificationCenter& LocalNotificationCenter::Shared() {
    auto& center = SharedCenter();
    const std::filesystem::path file = Paths::HasDataDir() ? Paths::DataFile(FileName) : std::filesystem::path();
    // Without a data folder both paths are empty and compare equal, so the in-memory centre is
    // kept from call to call instead of losing its rows.
    if (!center || center->FilePath() != file) center = std::make_unique<LocalNotificationCenter>(file);
    return *center;
}

void LocalNotificationCenter::ResetShared() {
    SharedCenter().reset();
}

}  // namespace quibb
