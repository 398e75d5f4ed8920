/*
 * Checks the kit that makes the game's sounds by name: that the names the game plays exist, and
 * that the clips are audible, moderate in level and length, different from one another and
 * repeatable. Tests that look through all the names share one kit through AllClips, since a clip
 * is made once and then kept. Tests about that making and keeping build kits of their own, so what
 * another test has already made cannot affect them. Clips made ahead on the kit's thread are held
 * against clips made on demand, sample for sample.
 */
#include "platform/audio/SoundKit.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace quibb {
namespace {

// Every clip the game's sound player plays by name, so a missing recipe fails here, not in a silent game.
const std::vector<std::string> kPlayedClips = {"bingoCountDownLoop",
                                               "bingoCountDownLoopEnd",
                                               "bingo_Pop",
                                               "bingo_Hit",
                                               "bingo_Hit_Win",
                                               "pyramidPlay",
                                               "pyramidFail",
                                               "pyramidSymbolPickDoors",
                                               "pyramidSymbolSwipe",
                                               "pyramidJackpot",
                                               "buttonClickSounds",
                                               "resultBigWin",
                                               "resultEpicWin",
                                               "resultMegaWin",
                                               "resultSuperWin",
                                               "resultSupernovaWin",
                                               "resultUltraWin",
                                               "resultJackpotWin_TicketsOnly",
                                               "loseGeneral",
                                               "winHalloween",
                                               "ticketSwipe",
                                               "winStart",
                                               "pyramidWinStart",
                                               "winEndCashback",
                                               "winEnd1",
                                               "winEnd2",
                                               "pyramidWinEnd1",
                                               "pyramidWinEnd2",
                                               "coins3D",
                                               "diamonds3D",
                                               "collect3DWin",
                                               "chestPick",
                                               "piggyHammer",
                                               "symbolHighlight",
                                               "allPiecesCardUnlock",
                                               "singlePieceCardUnlock",
                                               "coinDropPiggy",
                                               "resultStartCashback",
                                               "resultStartBigWin",
                                               "resultStartSuperMegaEpic",
                                               "resultStartUltraSupernovaJackpot",
                                               "resultEndSuper",
                                               "resultEndMega",
                                               "resultEndEpic",
                                               "resultEndUltra",
                                               "resultEndSupernova",
                                               "resultEndJackpot",
                                               "startWinAll",
                                               "winCounterEnd",
                                               "versus_Start",
                                               "versus_Win",
                                               "versus_Bar_Lose",
                                               "versus_Bar_Win",
                                               "slot_Stop",
                                               "scratch1",
                                               "scratch2",
                                               "coinsLoop",
                                               "winCounterLoop",
                                               "applauseLoop",
                                               "slotReelLoop",
                                               "music_Main",
                                               "music_Bingo",
                                               "music_Pyramid",
                                               "music_Halloween",
                                               "slotMusic"};

TEST(SoundKit, EveryPlayedClipExists) {
    // Has is asked without a kit, and a failed EXPECT lets the loop go on, so one run lists all
    // the missing names.
    for (const auto& name : kPlayedClips) EXPECT_TRUE(SoundKit::Has(name)) << name;
    SoundKit kit;
    for (char letter : std::string("BINGO")) EXPECT_EQ(kit.BingoCalls(letter).size(), 15u) << letter;
    EXPECT_EQ(kit.PyramidRowSounds().size(), 7u);
}

// Making every clip takes a while; the tests that look at all of them share one kit.
SoundKit& AllClips() {
    // Built at the first call and kept until the program ends, so the tests using it may run in
    // any order or alone; a clip is made for whichever test asks first.
    static SoundKit kit;
    return kit;
}

TEST(SoundKit, EveryClipIsAudibleQuietAndOfSensibleLength) {
    SoundKit& kit = AllClips();
    for (const auto& name : SoundKit::Names()) {
        auto clip = kit.Get(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_EQ(clip->SampleRate(), 44100) << name;
        // RMS weighs the whole clip and the peak is its loudest sample, so a clip that is silent
        // but for one click could pass the peak limits and still fail here.
        EXPECT_GT(clip->Rms(), 0.01f) << name << " is silent";
        EXPECT_LE(clip->Peak(), 0.4f) << name << " is too loud to play often";
        EXPECT_GT(clip->Peak(), 0.15f) << name;
        const double len = clip->Length();
        // Each kind has its own range in seconds. The switch has no default, so a new kind needs a
        // case here for its length to be checked.
        switch (SoundKit::KindOf(name)) {
            case SoundKit::Kind::OneShot:
                EXPECT_GE(len, 0.05) << name;
                EXPECT_LE(len, 2.5) << name;
                break;
            case SoundKit::Kind::Loop:
                EXPECT_GE(len, 0.3) << name;
                EXPECT_LE(len, 4.0) << name;
                break;
            case SoundKit::Kind::Music:
                EXPECT_GE(len, 10.0) << name;
                EXPECT_LE(len, 40.0) << name;
                break;
        }
    }
}

TEST(SoundKit, EveryClipSoundsDifferent) {
    SoundKit& kit = AllClips();
    // The set compares whole sample lists, so two names clash only when their clips are equal in
    // length and in each sample; insert then reports false, and the message names the later one.
    std::set<std::vector<int16_t>> seen;
    for (const auto& name : SoundKit::Names())
        EXPECT_TRUE(seen.insert(kit.Get(name)->Samples()).second) << name << " duplicates another clip";
}

TEST(SoundKit, SameNameGivesSameSamplesWhateverTheOrder) {
    SoundKit a, b;
    // Kit a makes another clip first and b does not. If clips drew on one running random sequence,
    // the earlier clip would shift it and coins3D would differ between the kits.
    a.Get("music_Bingo");
    auto first = a.Get("coins3D");
    auto second = b.Get("coins3D");
    EXPECT_EQ(first->Samples(), second->Samples());
    // Compares the handles and not the samples: a second Get must give back the same clip object.
    EXPECT_EQ(a.Get("coins3D"), first) << "made once and kept";
}

// Clips made ahead on the kit's thread are the very clips the caller would make, whether the caller asks for one
// before, while or after the thread makes it; names it does not make are passed over.
TEST(SoundKit, ClipsMadeAheadAreTheClipsMadeOnDemand) {
    SoundKit onDemand;
    // No WaitAhead follows the last MakeAhead below, so this kit may be destroyed while its thread
    // is still working. The thread has to end before the kit's clips go, or it would write to
    // freed memory.
    SoundKit ahead;
    // The unknown name sits in the middle: MakeAhead must step over it, where Get would throw, and
    // still reach the two names after it.
    const std::vector<std::string> names = {"music_Main", "coinsLoop", "no-such-sound", "winEnd1", "resultBigWin"};
    ahead.MakeAhead(names);
    // Asked for at once: the thread is on it or has not reached it.
    EXPECT_EQ(ahead.Get("resultBigWin")->Samples(), onDemand.Get("resultBigWin")->Samples());
    // First in the list, while resultBigWin above is last, so the two calls are likely to meet the
    // thread at different points. The timing is not fixed, and the samples must agree either way.
    EXPECT_EQ(ahead.Get("music_Main")->Samples(), onDemand.Get("music_Main")->Samples());
    // After the wait the thread is through its list, so the two clips below were made by it and
    // not by the Get calls that fetch them.
    ahead.WaitAhead();
    for (const char* name : {"coinsLoop", "winEnd1"}) {
        EXPECT_EQ(ahead.Get(name), ahead.Get(name)) << "kept: " << name;
        EXPECT_EQ(ahead.Get(name)->Samples(), onDemand.Get(name)->Samples()) << name;
    }
    // A second run of the thread, and the kit's end while it runs, are safe.
    ahead.MakeAhead(SoundKit::Names());
}

TEST(SoundKit, LoopsJoinWithoutAClick) {
    SoundKit& kit = AllClips();
    for (const auto& name : SoundKit::Names()) {
        // Loops and music both have to run from their end into their start, so both go through the
        // check; one-shots are left out.
        if (SoundKit::KindOf(name) == SoundKit::Kind::OneShot) continue;
        const auto& s = kit.Get(name)->Samples();
        ASSERT_GT(s.size(), 2u);
        // The step from the last sample to the first is no bigger than steps inside the clip can be.
        EXPECT_LT(std::abs(static_cast<int>(s.front()) - s.back()), 32767 / 4) << name;
    }
}

TEST(SoundKit, UnknownNamesAreErrors) {
    SoundKit kit;
    // Get throws instead of giving back an empty clip, so a misspelt name shows up at the call;
    // Has answers for such a name without throwing.
    EXPECT_THROW(kit.Get("noSuchSound"), std::out_of_range);
    EXPECT_THROW(kit.BingoCalls('X'), std::out_of_range);
    EXPECT_FALSE(SoundKit::Has("noSuchSound"));
}

}  // namespace
}  // namespace quibb
