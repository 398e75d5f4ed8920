#pragma once
// The game-services platform: sign-in, achievements (progress in percent or incremental steps) and leaderboards.
// GameServices is the interface the game talks to; LocalGameServices is this build's stand-in, which signs the
// local player in, keeps every achievement's progress and each leaderboard's best score in a table in the data
// folder, and answers at once. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/LocalTable.h"

namespace quibb {

struct AchievementState {
    std::string id;
    double percent = 0;  // 0 .. 100
    int64_t steps = 0;   // incremental achievements
    bool completed = false;
};

class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void SetDebugLog(bool on) = 0;
    virtual void Activate() = 0;
    // Sign-in of the platform; the answer comes through done.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    // Authentication of the local user; the answer comes through done.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) = 0;
    virtual void ReportProgress(std::string_view achievementId, double percent, std::function<void(bool)> done) = 0;
    virtual void Increment(std::string_view achievementId, int32_t steps, std::function<void(bool)> done) = 0;
    virtual void ReportScore(std::string_view leaderboardId, int64_t score, std::function<void(bool)> done) = 0;
    virtual int64_t BestScore(std::string_view leaderboardId) = 0;
    // The platform's own screens.
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};

class LocalGameServices : public GameServices {
public:
    static constexpr const char* FileName = "gameservices.sqlite";
    // How many steps complete an incremental achievement in this stand-in.
    static constexpr int64_t IncrementalSteps = 100;

    explicit LocalGameServices(std::filesystem::path file);

    void SetDebugLog(bool on) override { debugLog_ = on; }
    void Activate() override {}
    void SignIn(std::function<void(bool)> done) override;
    void Authenticate(std::function<void(bool)> done) override;
    bool IsSignedIn() const override { return signedIn_; }
    void LoadAchievements(std::function<void(std::vector<AchievementState>)> done) override;
    void ReportProgress(std::string_view achievementId, double percent, std::function<void(bool)> done) override;
    void Increment(std::string_view achievementId, int32_t steps, std::function<void(bool)> done) override;
    void ReportScore(std::string_view leaderboardId, int64_t score, std::function<void(bool)> done) override;
    int64_t BestScore(std::string_view leaderboardId) override;
    // The screens are drawn by whoever registered a presenter (the game's own simple screen); without one they
    // only log.
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    enum class Screen { Achievements, Leaderboard };
    void SetPresenter(std::function<void(Screen)> presenter) { presenter_ = std::move(presenter); }

    std::vector<AchievementState> Achievements();
    const std::filesystem::path& FilePath() const { return table_.FilePath(); }

    // The services of this run: their table in the data folder (in memory without one), opened on first use and
    // again when the data folder changes; the presenter stays.
    static LocalGameServices& Shared();
    static void ResetShared();

private:
    AchievementState Read(std::string_view id);
    void Write(const AchievementState& state);

    LocalTable table_;
    bool debugLog_ = false;
    bool signedIn_ = false;
    std::function<void(Screen)> presenter_;
};

}  // namespace quibb
