// The sound player on the headless engine over a silent backend that keeps time: music by name with its fades, the
// pool, the loops and the sound switch.
#include "core/GameSounds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "support/SoundPool.h"

namespace quibb {
namespace {

// Builds a scene holding one GameSounds node and keeps a raw pointer to it. The scene owns the
// component, so gs is valid only while the backend lives.
struct GameSoundsTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    SilentAudioBackend audio;
    GameSounds* gs = nullptr;

    GameSoundsTest() {
        PlayerManager::Load();
        backend = std::make_unique<HeadlessBackend>();
        // The silent backend is made current before the scene loads, so that the sources the scene
        // creates play through it and the tests can ask it for volumes and counts.
        AudioBackend::SetCurrent(&audio);
        backend->GetEngine().Scenes().Register(1, "Sounds", [this](Node& root) {
            gs = &root.AddChild<Node>("GameSounds").AddComponent<GameSounds>();
            // The switch is read from the player data at each call, so SetSounds takes effect
            // without touching the component.
            gs->soundSwitch = [] { return PlayerManager::Data().sounds == 1; };
        });
        backend->GetEngine().Scenes().LoadScene(1);
        backend->StepFrames(2);
    }
    ~GameSoundsTest() override {
        // The audio member is declared after backend and would be destroyed first. Resetting the
        // engine by hand takes the scene and its sources down while the audio backend still exists
        // and is still current.
        backend.reset();
        AudioBackend::SetCurrent(nullptr);
    }
    void SetSounds(bool on) { PlayerManager::Data().sounds = on ? 1 : 0; }
    AudioSource& Music() { return *gs->mainMusic; }
    std::string MusicClip() { return Music().Clip() ? Music().Clip()->Name() : std::string(); }
    // The clip names the pool is playing, in pool order.
    std::string PoolPlaying() { return test::PoolPlaying(*gs); }
};

TEST_F(GameSoundsTest, EachMusicNamePlaysItsTrackAfterTheFadesAndOtherNamesDoNothing) {
    struct Case {
        const char* name;
        const char* clip;
    };
    for (const Case& c : {Case{"MAIN", "music_Main"}, Case{"BINGO", "music_Bingo"}, Case{"PYRAMID", "music_Pyramid"},
                          Case{"HALLOWEEN", "music_Halloween"}, Case{"SLOT", "slotMusic"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameSounds::MusicClipName(c.name), c.clip);
        gs->PlayMainMusic(c.name);
        // A track change is a fade out followed by a fade in; 0.6 s covers both, so the volume is
        // back at 1 by the checks.
        backend->Advance(0.6);
        EXPECT_EQ(MusicClip(), c.clip);
        EXPECT_TRUE(Music().IsPlaying());
        EXPECT_FLOAT_EQ(Music().Volume(), 1);
    }
    // Names are matched exactly: lower case and a trailing space both miss. The expected slotMusic
    // and SLOT are left over from the last row of the loop above, so this loop has to run second.
    for (const char* other : {"main", "NULL ", "", "TICKETS"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(GameSounds::MusicClipName(other).empty());
        gs->PlayMainMusic(other);
        backend->Advance(0.6);
        EXPECT_EQ(MusicClip(), "slotMusic");
        EXPECT_FLOAT_EQ(Music().Volume(), 1);
        EXPECT_EQ(gs->RequestedMusic(), "SLOT");
    }
}

TEST_F(GameSoundsTest, TheSameTrackGoesOnUntouchedWhileSilenceFadesAndStopsAndATrackAfterItComesBack) {
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.6);
    // The voice identifies the running playback, so an unchanged value shows that asking for the
    // same track did not start it anew.
    const VoiceId voice = Music().Voice();
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.1);
    EXPECT_EQ(Music().Voice(), voice) << "no restart";
    EXPECT_FLOAT_EQ(Music().Volume(), 1) << "no fade";

    gs->PlayMainMusic("NULL");
    // 0.1 s falls inside the fade to silence: the volume has dropped but the track still plays.
    // The 0.3 s wait further down is past its end, where the source is stopped and muted.
    backend->Advance(0.1);
    EXPECT_LT(Music().Volume(), 1);
    EXPECT_TRUE(Music().IsPlaying());
    // Back to the list while the silence is still fading: the main track returns.
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.7);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().Mute());
    EXPECT_FLOAT_EQ(Music().Volume(), 1);

    gs->PlayMainMusic("NULL");
    backend->Advance(0.3);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_TRUE(Music().Mute());
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.1);
    EXPECT_FALSE(Music().IsPlaying()) << "the first fade runs over silence";
    backend->Advance(0.5);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 1);
}

TEST_F(GameSoundsTest, SilenceDuringATrackChangeEndsTheChange) {
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.6);
    // Silence is asked for once at the very moment of the change and once during its first fade.
    // The full second afterwards is long enough for PYRAMID to start if the change were still
    // pending.
    for (double wait : {0.0, 0.1}) {
        SCOPED_TRACE(wait);
        gs->PlayMainMusic("PYRAMID");
        backend->Advance(wait);
        gs->PlayMainMusic("NULL");
        backend->Advance(1.0);
        EXPECT_FALSE(Music().IsPlaying());
        EXPECT_EQ(audio.PlayingCount(), 0);
    }
}

TEST_F(GameSoundsTest, TheSoundSwitchGatesPlayingButNeverStoppingAndOnStartsTheMusicLastAskedFor) {
    gs->PlayMainMusic("MAIN");
    backend->Advance(0.6);
    gs->PlayResultEndWin_ApplauseLoop();
    gs->PlayWinCounterLoopResult();
    gs->PlayCoinsLoopResult();
    gs->PlaySlotReelSound();
    // The music and the four loops: applause, win counter, coins and slot reel.
    EXPECT_EQ(audio.PlayingCount(), 5);

    // Off in the middle of the big-win screen: the music and the pool go mute, the loops still stop.
    SetSounds(false);
    gs->StopAllSounds();
    EXPECT_TRUE(Music().Mute());
    gs->PlayResultEndWin_ApplauseLoop_STOP();
    gs->StopWinCounterLoopResult();
    gs->StopCoinsLoopResult();
    gs->PlaySlotReelSoundStop(true);
    for (AudioSource* loop : {gs->applauseLoopSource.get(), gs->winCounterLoopSource.get(), gs->coinsLoopSource.get(),
                              gs->slotReelLoopSource.get()})
        EXPECT_FALSE(loop->IsPlaying());

    // Nothing starts while off; silence still fades and stops the music.
    gs->PlayLoseGeneral();
    gs->PlayCoinsLoopResult();
    // With the switch off, Begin must not start the scratch loop either, although that loop would
    // be silent at first.
    gs->Begin();
    EXPECT_EQ(PoolPlaying(), "");
    EXPECT_FALSE(gs->coinsLoopSource->IsPlaying());
    EXPECT_FALSE(gs->scratchSource->IsPlaying());
    gs->PlayMainMusic("NULL");
    backend->Advance(0.4);
    EXPECT_FALSE(Music().IsPlaying());
    // This request plays nothing while the sound is off, but it is remembered: RestoreSounds below
    // starts music_Bingo from it, not the earlier MAIN.
    gs->PlayMainMusic("BINGO");
    backend->Advance(0.6);
    EXPECT_FALSE(Music().IsPlaying());

    // On again where Bingo was asked for: its music starts.
    SetSounds(true);
    gs->RestoreSounds();
    backend->Advance(0.6);
    EXPECT_EQ(MusicClip(), "music_Bingo");
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FALSE(Music().Mute());
    gs->PlayLoseGeneral();
    EXPECT_EQ(PoolPlaying(), "loseGeneral");
}

TEST_F(GameSoundsTest, AFullPoolDropsTheNewSoundWithAWarningAndAFreedSourceTakesTheNext) {
    LogCapture log;
    const int pool = static_cast<int>(gs->soundSource.size());
    ASSERT_EQ(pool, GameSounds::DefaultPoolSize);
    // No time passes between these calls, so each sound still holds its source when the next one
    // starts, and the pool is exactly full after the loop. The 2.4 s wait below outlasts the 2.2 s
    // clips and frees them all.
    for (int k = 0; k < pool; ++k) gs->PlayPyramidJackpot();  // 2.2 s each
    EXPECT_FALSE(log.Contains("NO FREE AUDIO SOURCE"));
    gs->PlayLoseGeneral();
    EXPECT_EQ(log.Count("NO FREE AUDIO SOURCE"), 1);
    EXPECT_EQ(PoolPlaying().find("loseGeneral"), std::string::npos);
    backend->Advance(2.4);
    EXPECT_EQ(PoolPlaying(), "");
    // One call starts two clips, which take the first two sources of the empty pool.
    gs->PlayCoins3D();
    EXPECT_EQ(PoolPlaying(), "coins3D,collect3DWin") << "the first free sources, in pool order";
}

TEST_F(GameSoundsTest, BingoCallsAndPyramidRowsFollowTheirIndexesAndOutsideOnesPlayNothing) {
    struct Case {
        int index;
        const char* clip;  // empty: nothing plays
    };
    // Five letters share 75 indexes, 15 each: 44 / 15 = 2 gives N and 44 % 15 = 14 gives clip 14.
    // The negatives test both halves of that split: -1 / 15 is 0 in C++, which looks like letter
    // B, while -15 % 15 is 0, which looks like a valid clip number.
    for (const Case& c : {Case{0, "bingoSounds_B_0"}, Case{14, "bingoSounds_B_14"}, Case{15, "bingoSounds_I_0"},
                          Case{44, "bingoSounds_N_14"}, Case{45, "bingoSounds_G_0"}, Case{74, "bingoSounds_O_14"},
                          Case{75, ""}, Case{-1, ""}, Case{-15, ""}}) {
        SCOPED_TRACE(c.index);
        gs->PlayBingoNumberLetter(c.index);
        EXPECT_EQ(PoolPlaying(), c.clip);
        // Empties the pool so that the next row sees its own clip alone, and an expected empty
        // result is not hidden by the clip before it.
        gs->StopAllSoundClips();
    }
    // Rows count from 1 while the clips count from 0, so row 7 plays clip 6, and both 0 and 8 lie
    // outside.
    for (const Case& c :
         {Case{1, "pyramidRowSounds_0"}, Case{7, "pyramidRowSounds_6"}, Case{0, ""}, Case{8, ""}, Case{-1, ""}}) {
        SCOPED_TRACE(c.index);
        gs->PlayPyramidNextRow(c.index);
        EXPECT_EQ(PoolPlaying(), c.clip);
        gs->StopAllSoundClips();
    }
}

TEST_F(GameSoundsTest, TheScratchLoopRunsSilentAndIsHeardOnlyWhileTheFingerMoves) {
    gs->Begin();
    AudioSource& s = *gs->scratchSource;
    ASSERT_TRUE(s.IsPlaying());
    const std::string clip = s.Clip()->Name();
    // Either clip is accepted, as the test does not fix which of the two Begin picks.
    EXPECT_TRUE(clip == "scratch1" || clip == "scratch2") << clip;
    // The volume is read at the backend because the source counts as playing throughout: moving
    // the finger changes how loud the loop is, not whether it runs.
    EXPECT_FLOAT_EQ(audio.VolumeOf(s.Voice()), 0);
    gs->PlayScratch(0);
    EXPECT_FLOAT_EQ(audio.VolumeOf(s.Voice()), 1);
    gs->StopScratch();
    EXPECT_FLOAT_EQ(audio.VolumeOf(s.Voice()), 0);
    backend->Advance(3);
    EXPECT_TRUE(s.IsPlaying()) << "it loops";
    gs->End();
    EXPECT_FALSE(s.IsPlaying());
}

}  // namespace
}  // namespace quibb
