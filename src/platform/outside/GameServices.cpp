/*
 * Implements achievements and leaderboards on top of a small SQLite table. Achievement updates
 * read the stored state, merge the new value so that progress does not fall, and write the whole
 * row back; scores are merged inside a single SQL statement. Callbacks run before the method that
 * received them returns, so a caller must be ready for its callback at once. Shared ties one
 * instance to the current data folder and replaces it when that folder changes.
 */
#include "platform/outside/GameServices.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace quibb {

namespace {

// Run by LocalTable on each open, so the statements must tolerate tables that already exist; rows
// from earlier runs stay.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL, steps INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS leaderboards (id TEXT PRIMARY KEY, best INTEGER NOT NULL);";

using V = LocalTable::Value;

std::unique_ptr<LocalGameServices>& SharedServices() {
    static std::unique_ptr<LocalGameServices> services;  // app-wide: the stand-in of this run's data folder
    return services;
}

}  // namespace

LocalGameServices::LocalGameServices(std::filesystem::path file) : table_(std::move(file), kSchema) {}

void LocalGameServices::SignIn(std::function<void(bool)> done) {
    signedIn_ = true;
    if (debugLog_) Log::Info("Game services: local player signed in");
    if (done) done(true);
}

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
    signedIn_ = true;
    if (done) done(true);
}

// An unknown id gives zero progress, not an error, which lets the first report for an id take the
// same path as later ones. completed is derived from percent here and not stored.
AchievementState LocalGameServices::Read(std::string_view id) {
    AchievementState s;
    s.id = std::string(id);
    const auto rows = table_.Query("SELECT percent, steps FROM achievements WHERE id = ?1", {V(s.id)});
    if (!rows.empty()) {
        s.percent = LocalTable::Real(rows[0][0]);
        s.steps = LocalTable::Int(rows[0][1]);
    }
    s.completed = s.percent >= 100.0;
    return s;
}

// Replaces the row as a whole, so s must carry both percent and steps; the updating methods
// therefore start from Read.
void LocalGameServices::Write(const AchievementState& s) {
    table_.Exec("INSERT OR REPLACE INTO achievements (id, percent, steps) VALUES (?1, ?2, ?3)",
                {V(s.id), V(s.percent), V(s.steps)});
}

void LocalGameServices::LoadAchievements(std::function<void(std::vector<AchievementState>)> done) {
    if (done) done(Achievements());
}

std::vector<AchievementState> LocalGameServices::Achievements() {
    std::vector<AchievementState> out;
    for (const auto& r : table_.Query("SELECT id FROM achievements ORDER BY id"))
        out.push_back(Read(LocalTable::Text(r[0])));
    return out;
}

void LocalGameServices::ReportProgress(std::string_view id, double percent, std::function<void(bool)> done) {
    // A NaN would pass through the clamp below, and infinity would count as complete, so both are
    // refused first.
    if (id.empty() || !std::isfinite(percent)) {
        if (done) done(false);
        return;
    }
    // With 40 stored, a report of 25 leaves 40 and one of 140 is cut to 100. The step count is
    // written back unchanged.
    AchievementState s = Read(id);
    // Progress never goes back.
    s.percent = std::max(s.percent, std::clamp(percent, 0.0, 100.0));
    Write(s);
    if (debugLog_) Log::Info("Game services: achievement " + s.id + " at " + std::to_string(s.percent) + " %");
    if (done) done(true);
}

void LocalGameServices::Increment(std::string_view id, int32_t steps, std::function<void(bool)> done) {
    if (id.empty() || steps <= 0) {
        if (done) done(false);
        return;
    }
    AchievementState s = Read(id);
    // Steps stop at IncrementalSteps: 95 stored plus 10 gives 100, not 105. Percent follows the
    // steps but keeps a higher reported value, so 10 steps after a report of 50 % leave it at 50.
    s.steps = std::min<int64_t>(IncrementalSteps, s.steps + steps);
    s.percent = std::max(s.percent, 100.0 * static_cast<double>(s.steps) / IncrementalSteps);
    Write(s);
    if (done) done(true);
}

void LocalGameServices::ReportScore(std::string_view board, int64_t score, std::function<void(bool)> done) {
    if (board.empty()) {
        if (done) done(false);
        return;
    }
    // The first score is stored as it is, even a negative one; later the larger stays. A lower
    // score still counts as reported, since done tells whether the statement ran.
    const bool ok = table_.Exec(
        "INSERT INTO leaderboards (id, best) VALUES (?1, ?2) ON CONFLICT(id) DO UPDATE SET best = max(best, ?2)",
        {V(std::string(board)), V(score)});
    if (done) done(ok);
}

int64_t LocalGameServices::BestScore(std::string_view board) {
    const auto rows = table_.Query("SELECT best FROM leaderboards WHERE id = ?1", {V(std::string(board))});
    // A board without a score reads as 0, the same as a stored best of 0.
    return rows.empty() ? 0 : LocalTable::Int(rows[0][0]);
}

void LocalGameServices::ShowAchievementsUI() {
    Log::Info("Game services: showing the achievements");
    if (presenter_) presenter_(Screen::Achievements);
}

void LocalGameServices::ShowLeaderboardUI() {
    Log::Info("Game services: showing the leaderboard");
    if (presenter_) presenter_(Screen::Leaderboard);
}

LocalGameServices& LocalGameServices::Shared() {
    auto& s = SharedServices();
    const std::filesystem::path file = Paths::HasDataDir() ? Paths::DataFile(FileName) : std::filesystem::path();
    // A table that fell back to memory keeps the path it was given, so the paths still match and
    // the instance is not rebuilt on each call. A rebuild destroys the old instance and its
    // sign-in state, so references should not be kept across a folder change.
    if (!s || s->FilePath() != file) {
        std::function<void(Screen)> presenter = s ? s->presenter_ : nullptr;
        s = std::make_unique<LocalGameServices>(file);
        s->presenter_ = std::move(presenter);
    }
    return *s;
}

// Drops the presenter too, unlike a folder change; it has to be registered again.
void LocalGameServices::ResetShared() {
    SharedServices().reset();
}

}  // namespace quibb
