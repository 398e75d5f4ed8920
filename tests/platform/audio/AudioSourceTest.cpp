/*
 * Checks how an audio source starts, stops, restarts, mutes and pauses its voice, without any
 * sound output. Most tests run on a silent backend whose time is a plain variable, so they set the
 * time and then ask whether the source still plays. One test uses the built-in backend, which
 * follows the engine's stepped time, and the last covers how clips validate and convert their
 * samples.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"

namespace quibb {
namespace {

// Makes a clip of constant samples at 44,100 per second, so 0.5 s becomes 22,050 samples.
std::shared_ptr<const AudioClip> ClipOf(double seconds) {
    return std::make_shared<const AudioClip>(
        AudioClip("test", std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 1000)));
}

// The backend reads the time through a lambda on this fixture, so assigning now moves its clock.
// The destructor unregisters the backend before the member is destroyed, so the current pointer
// never outlives it.
struct Fixture : ::testing::Test {
    double now = 0;
    SilentAudioBackend backend{[this] { return now; }};
    Fixture() { AudioBackend::SetCurrent(&backend); }
    ~Fixture() override { AudioBackend::SetCurrent(nullptr); }
};

using SilentBackend = Fixture;

TEST_F(SilentBackend, OneShotPlaysForItsLengthThenEnds) {
    AudioSource src(ClipOf(0.5));
    src.Play();
    EXPECT_TRUE(src.IsPlaying());
    now = 0.49;
    EXPECT_TRUE(src.IsPlaying());
    now = 0.51;
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SilentBackend, LoopPlaysUntilStoppedAndPlayRestarts) {
    AudioSource src(ClipOf(0.2), true);
    src.Play();
    now = 10;
    EXPECT_TRUE(src.IsPlaying());
    src.Stop();
    EXPECT_FALSE(src.IsPlaying());

    src.SetLoop(false);
    src.Play();
    now = 10.15;
    // The first play would end at 10.2 and the restarted one ends at 10.35, so playing at 10.3
    // proves the restart.
    src.Play();  // restart from the beginning
    now = 10.3;
    EXPECT_TRUE(src.IsPlaying());
    now = 10.36;
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SilentBackend, MuteSilencesButKeepsPlayingAndVolumeReachesTheVoice) {
    AudioSource src(ClipOf(1.0));
    src.SetVolume(0.5f);
    src.Play();
    EXPECT_FLOAT_EQ(backend.VolumeOf(src.Voice()), 0.5f);
    src.SetMute(true);
    EXPECT_TRUE(src.IsPlaying());
    EXPECT_FLOAT_EQ(backend.VolumeOf(src.Voice()), 0.0f);
    // Set while muted and above the range: the source holds it at 1.0, and the voice gets it only
    // when the mute ends.
    src.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(src.Volume(), 1.0f);
    src.SetMute(false);
    EXPECT_FLOAT_EQ(backend.VolumeOf(src.Voice()), 1.0f);
}

TEST_F(SilentBackend, ChangingTheClipStopsAndNoClipPlaysNothing) {
    AudioSource src(ClipOf(1.0));
    src.Play();
    src.SetClip(ClipOf(1.0));
    EXPECT_FALSE(src.IsPlaying());
    src.SetClip(nullptr);
    src.Play();
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SilentBackend, PauseHoldsThePlayPosition) {
    AudioSource src(ClipOf(1.0));
    src.Play();
    // With 0.6 s played, 0.4 s remain. The clip resumes at 5 and so ends at 5.4, between the last
    // two checks. During the pause it still counts as playing.
    now = 0.6;
    backend.PauseAll(true);
    now = 5;
    EXPECT_TRUE(src.IsPlaying());
    backend.PauseAll(false);
    now = 5.3;
    EXPECT_TRUE(src.IsPlaying());
    now = 5.5;
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SilentBackend, DestroyedSourceStopsItsVoice) {
    {
        AudioSource src(ClipOf(1.0), true);
        src.Play();
        EXPECT_EQ(backend.PlayingCount(), 1);
    }
    EXPECT_EQ(backend.PlayingCount(), 0);
}

TEST(SilentBackendDefaultClock, FollowsTheEngineGameTime) {
    Engine engine;
    AudioSource src(ClipOf(0.25));
    src.Play();  // on the built-in silent backend
    // 14 steps make about 0.233 s, just short of the 0.25 s clip; two more make about 0.267 s.
    for (int i = 0; i < 14; ++i) engine.Step(1.0f / 60);
    EXPECT_TRUE(src.IsPlaying());
    for (int i = 0; i < 2; ++i) engine.Step(1.0f / 60);
    EXPECT_FALSE(src.IsPlaying());
}

TEST(AudioClip, RejectsMalformedPcm) {
    // Three samples do not divide into two-channel frames. Three channels and a sample rate of 0
    // are refused as well.
    EXPECT_THROW(AudioClip("x", std::vector<int16_t>(3), 2), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", {}, 3), std::invalid_argument);
    EXPECT_THROW(AudioClip("x", {}, 1, 0), std::invalid_argument);
    // Values beyond 1 are clamped before scaling by 32,767, which gives -32,767 at the low end.
    // 0.5 becomes 16,383.5 and rounds to 16,384.
    auto c = AudioClip::FromFloat("x", {2.0f, -2.0f, 0.5f});
    EXPECT_EQ(c.Samples(), (std::vector<int16_t>{32767, -32767, 16384}));
}

}  // namespace
}  // namespace quibb
