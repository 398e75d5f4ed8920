#pragma once
// The back key's order: every lock first, in the order they were added; then the open screen over the game with the
// highest priority, which the press closes; only when none of them takes the press does the current game state
// have its say (the game controller's state table). Screens register themselves once, when the scene is built.
#include <functional>
#include <string>
#include <vector>

namespace quibb {

// The screens over the game, nearest first. A screen with no closing step (the storage-full dialog, the rating
// prompt, a Versus match in play) swallows the press while it is open.
namespace BackPriority {
inline constexpr int SaveNoticeDialog = 140;
inline constexpr int StorageFullDialog = 130;
inline constexpr int RateDialog = 120;
inline constexpr int CancelDialog = 110;
inline constexpr int ResultScreen = 100;
inline constexpr int PiggyBankPage = 90;
inline constexpr int VersusResult = 80;
inline constexpr int VersusStart = 70;
inline constexpr int SlotMachine = 60;
inline constexpr int VipCards = 50;
inline constexpr int ProfileSelector = 45;
inline constexpr int Settings = 40;
inline constexpr int DailyMissions = 30;
inline constexpr int VersusMatch = 20;
}  // namespace BackPriority

class BackKey {
public:
    // A lock answers true when it takes the press: it may act (the tutorial's last step does) or only swallow it.
    void AddLock(std::string name, std::function<bool()> takes);
    // A screen over the game: while `isOpen`, a press runs `closeForBack` (when given) and ends there. Screens of
    // equal priority keep the order they were added in.
    void AddOverlay(int priority, std::string name, std::function<bool()> isOpen,
                    std::function<void()> closeForBack = {});
    // Asks the locks, then the open screens; true when one of them took the press.
    bool Press() const;

private:
    struct Lock {
        std::string name;
        std::function<bool()> takes;
    };
    struct Overlay {
        int priority;
        std::string name;
        std::function<bool()> isOpen;
        std::function<void()> closeForBack;
    };
    std::vector<Lock> locks_;
    std::vector<Overlay> overlays_;  // highest priority first
};

}  // namespace quibb
