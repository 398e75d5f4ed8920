#pragma once
// A Bingo game over a fresh player record with a host that records what the game asks of the rest of the game.
#include <functional>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "core/TutorialGuide.h"
#include "minigames/bingo/BingoGame.h"
#include "platform/engine/Engine.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"

namespace quibb::test {

struct RecordingBingoHost : BingoHost {
    std::vector<std::string> notices;
    int xp = 0, vipPoints = 0, refreshes = 0, celebrations = 0, popups = 0, specialist = 0, piggyAnims = 0;
    uint64_t piggyCoins = 0, piggyDiamonds = 0;
    bool held = false, settingsButtons = true, vipWait = true;
    std::vector<int> calls;
    std::vector<Sound> sounds;
    // A ready ad keeps its reward here until the test pays it out.
    bool adReady = true;
    std::function<void()> pendingReward;

    void AddXP(int32_t x) override { xp += x; }
    void RefreshCounters() override { ++refreshes; }
    void Notice(const char* term, bool upper) override { notices.push_back(std::string(term) + (upper ? "^" : "")); }
    void TutorialStageBingo(int) override {}
    void AddVipPoints(uint64_t p) override {
        vipPoints += static_cast<int>(p);
        vipWait = true;
    }
    void HideVipBar(float) override {}
    void ShowVipBar() override {}
    void ClearVipWait() override { vipWait = false; }
    void PlayBingoMusic() override {}
    void PlaySound(Sound s) override { sounds.push_back(s); }
    void PlayBallCall(int index) override { calls.push_back(index); }
    bool ShowRewardedAd(const char*, std::function<void()> onReward) override {
        if (!adReady) return false;
        pendingReward = std::move(onReward);
        return true;
    }
    bool ConveyorHeld() override { return held; }
    void SetSettingsButtons(bool on) override { settingsButtons = on; }
    void AddLostToPiggyBank(uint64_t c, uint64_t d) override {
        piggyCoins += c;
        piggyDiamonds += d;
    }
    void PiggyBankCoinAnim() override { ++piggyAnims; }
    void ReportBingoSpecialist() override { ++specialist; }
    void SetBlockUI(bool) override {}
    void CardCelebration(int) override { ++celebrations; }
    void ChestPopup(int, int, const CaseReward&, const std::string&) override { ++popups; }
};

struct BingoFixture {
    Engine engine;
    GameDataFolder data;
    RecordingBingoHost host;
    BingoGame game{host};

    BingoFixture() {
        TutorialGuide::TUTORIAL_IN_PROGRESS = false;
        PlayerManager::ResetForNewRun();
        PlayerManager::Load();
        game.Init(true);
    }
    ~BingoFixture() { PlayerManager::ResetForNewRun(); }
    static PlayerData& Record() { return PlayerManager::Data(); }
    void SetMoney(uint64_t coins, uint64_t diamonds, int32_t level = 1) {
        Record().currentMoney = coins;
        Record().currentDiamonds = diamonds;
        Record().currentLevel = level;
        PlayerManager::Save();
    }
    static uint64_t StoredCoins() { return Prefs::Obscured().GetULong("penezi_ulong"); }
    static uint64_t StoredDiamonds() { return Prefs::Obscured().GetULong("diamanty"); }
    // Steps the game's clock in quarter seconds (exact in binary) for the given seconds.
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 4 + 0.5f); i < n; ++i) game.Update(0.25f);
    }
    // Runs until the phase is reached (at most the given seconds); false when it was not.
    bool RunUntil(BingoGame::Phase phase, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 4); i < n && game.phase() != phase; ++i) game.Update(0.25f);
        return game.phase() == phase;
    }
    // Marks every shown number on every card in play.
    void MarkAllShown() {
        for (int k : game.CardsInPlay())
            for (int c = 0; c < BingoCard::kCells; ++c) game.TapCell(k, c);
    }
};

}  // namespace quibb::test
