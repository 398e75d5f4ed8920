#include "platform/sdl/SdlAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <SDL2/SDL.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundKit.h"
#include "platform/sdl/FontFiles.h"

namespace quibb {
namespace {

// SDL's dummy audio driver consumes sound in real time without a device.
std::unique_ptr<SdlAudioBackend> OpenDummy() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return SdlAudioBackend::Open();
}

// A device that cannot open (SDL's disk driver writing into a folder that is not there): no backend, and the sound
// system stays up only while the caller holds it.
TEST(SdlAudioBackend, AFailedOpenEndsTheSoundSystemAtOnceOrWhenTheHolderLetsItGo) {
    // The driver chosen before is put back, so no later test writes sound into a file.
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = before ? before : "";
    struct Restore {
        const std::string& driver;
        bool had;
        ~Restore() {
            if (had)
                setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
            else
                unsetenv("SDL_AUDIODRIVER");
            unsetenv("SDL_DISKAUDIOFILE");
        }
    } restore{driver, before != nullptr};
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/nonexistent-quibb-folder/sound.raw", 1);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(SdlAudioBackend::Open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    std::shared_ptr<void> held;
    EXPECT_FALSE(SdlAudioBackend::Open(&held));
    EXPECT_TRUE(held);
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    held.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(SdlAudioBackend, PlaysStopsAndFinishesVoicesOnMixerChannels) {
    auto backend = OpenDummy();
    ASSERT_TRUE(backend) << "the dummy driver always opens";
    // The backend is registered by raw pointer, so the sources live in an inner scope and the
    // pointer is cleared before the backend is destroyed.
    AudioBackend::SetCurrent(backend.get());
    {
        AudioSource music(SoundKit::Shared().Get("music_Main"), true);
        AudioSource click(SoundKit::Shared().Get("buttonClickSounds"));
        music.Play();
        click.Play();
        EXPECT_TRUE(music.IsPlaying());
        EXPECT_TRUE(click.IsPlaying());
        music.SetMute(true);
        EXPECT_TRUE(music.IsPlaying()) << "muted, still playing";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (click.IsPlaying() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(click.IsPlaying()) << "a 0.07 s click ends";
        EXPECT_TRUE(music.IsPlaying()) << "a loop goes on";
        music.Stop();
        EXPECT_FALSE(music.IsPlaying());
    }
    AudioBackend::SetCurrent(nullptr);
}

TEST(SdlAudioBackend, ManyVoicesGrowThePoolUpToItsCapThenAreRefused) {
    auto backend = OpenDummy();
    ASSERT_TRUE(backend);
    auto loop = SoundKit::Shared().Get("coinsLoop");
    int played = 0;
    // Play returns 0 for a refused voice: of 133 requests 128 are taken and five refused.
    for (int i = 0; i < 128 + 5; ++i)
        if (backend->Play(loop, 0.0f, true) != 0) ++played;
    EXPECT_EQ(played, 128);
}

TEST(FontFiles, FindsBothDejaVuFaces) {
    FontFiles f = FontFiles::Find();
    EXPECT_NE(f.regular.find("DejaVuSans"), std::string::npos) << f.regular;
    EXPECT_NE(f.bold.find("DejaVuSans-Bold"), std::string::npos) << f.bold;
}

}  // namespace
}  // namespace quibb
