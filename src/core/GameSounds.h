#pragma once
// The game's one sound player, reached as `gs` of GameController. One music track at a time with short fades, the
// one-shot sounds on a fixed pool of sources, and five looping sources of their own (scratching, coins, win counter,
// applause, slot reels). Everything obeys the player's sound switch (GameController::SoundsOn): the music and the
// pool are muted and unmuted by it, the loops are checked each time they start; stopping always stops.
//
// Clips that the scene leaves unset come from the shared SoundKit by their own names, made on first use.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Node.h"

namespace quibb {

class GameSounds : public Behaviour {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static constexpr int DefaultPoolSize = 8;
    static constexpr float MusicFade = 0.25f;

    // The music clip's name for a music name ("MAIN" -> "music_Main"); empty for "NULL" and any other name.
    static std::string_view MusicClipName(std::string_view musicName);
    // Has the kit make every sound ahead, away from the frames: first those the main scene asks for as it starts
    // (its loops and the main music), then the rest. The boot scene starts it while the logo shows.
    static void MakeSoundsAhead();

    // The sources; made when the component is added (the pool with DefaultPoolSize sources).
    std::unique_ptr<AudioSource> mainMusic;
    std::vector<std::unique_ptr<AudioSource>> soundSource;
    std::unique_ptr<AudioSource> scratchSource;
    std::unique_ptr<AudioSource> coinsLoopSource;
    std::unique_ptr<AudioSource> winCounterLoopSource;
    std::unique_ptr<AudioSource> applauseLoopSource;
    std::unique_ptr<AudioSource> slotReelLoopSource;

    // The music tracks and the indexed clip sets; empty ones come from the kit when first needed.
    Clip music_Main, music_Bingo, music_Pyramid, music_Halloween, slotMusic;
    std::vector<Clip> bingoSounds_B, bingoSounds_I, bingoSounds_N, bingoSounds_G, bingoSounds_O;
    std::vector<Clip> pyramidRowSounds;

    void Awake() override;
    void OnDestroy() override;

    // Music by name: "MAIN", "BINGO", "PYRAMID", "HALLOWEEN", "SLOT", or "NULL" for silence; others do nothing.
    void PlayMainMusic(std::string_view state);
    // Unmutes the music and the pool; when no music plays, the music last asked for starts.
    void RestoreSounds();
    // Mutes the music and the pool.
    void StopAllSounds();
    void SetMuteSounds(bool muteSounds);
    void SetMuteMusic(bool muteMusic);
    // While a full-screen ad covers the game: with sounds on, (un)mute the music and every pool source that plays.
    void MuteIfPlaying();
    void UnMuteIfPlaying();
    // With sounds on, stops every pool source that plays.
    void StopAllSoundClips();

    // The music last asked for by name ("NULL" for silence), whatever the switch; empty before the first.
    const std::string& RequestedMusic() const { return requestedMusic_; }

    // A one-shot on the first free pool source; with sounds off or a busy pool (logged), nothing.
    void PlaySoundClip(const Clip& clip);

    // One-shot sounds.
    // A Bingo call: 0-14 B, 15-29 I, 30-44 N, 45-59 G, 60-74 O; other numbers play nothing.
    void PlayBingoNumberLetter(int number);
    void PlayBingoCountdownLoop();
    void PlayBingoCountdownLoopEnd();
    void PlayBingoPop();
    void PlayBingoHit();
    void PlayBingoHitWin();
    void PlayPyramidPlay();
    void PlayPyramidFail();
    void PlayPyramidSymbolPickDoors();
    void PlayPyramidSymbolSwipe();
    // The sound of Pyramid row newRow, 1 for the bottom row; a row outside the rows plays nothing.
    void PlayPyramidNextRow(int newRow);
    void PlayPyramidJackpot();
    void PlayButtonClickSound();
    void PlayResultBigWin();
    void PlayResultEpicWin();
    void PlayResultMegaWin();
    void PlayResultSuperWin();
    void PlayResultSupernovaWin();
    void PlayResultUltraWin();
    void PlayResultJackpot_TicketsOnly();
    void PlayLoseGeneral();
    void PlayWinHalloween();
    void PlayTicketSwipe();
    void PlayWinStart();
    void PlayPyramidWinStart();
    void PlayWinStartCashback();
    void PlayWinEnd();
    void PlayPyramidWinEnd();
    void PlayCoins3D();
    void PlayDiamonds3D();
    void PlayChestPick();
    void PlayPiggyHammer();
    // The highlight of one winning cell.
    void PlaySymbolHighlighQuibb();
    void PlayAllPiecesVipUnlock();
    // A VIP card piece, or a ticket unlocked by a tap.
    void PlaySinglePieceVipUnlock();
    void PlayCoinDropPiggy();
    void PlayResultStart_CashBack();
    void PlayResultStart_BigWin();
    void PlayResultStart_SuperMegaEpic();
    void PlayResultStart_UltraSupernovaJackpot();
    void PlayResultEndWin_Super();
    void PlayResultEndWin_Mega();
    void PlayResultEndWin_Epic();
    void PlayResultEndWin_Ultra();
    void PlayResultEndWin_Supernova();
    void PlayResultEndWin_Jackpot();
    void PlayStartWinAll();
    void PlayWinCounterEnd();
    void PlayVersusStart();
    void PlayVersusWin();
    void PlayVersusBarLose();
    void PlayVersusBarWin();

    // The loops: each starts only with sounds on; the stops always stop.
    void PlayResultEndWin_ApplauseLoop();
    void PlayResultEndWin_ApplauseLoop_STOP();
    void PlayWinCounterLoopResult();
    void StopWinCounterLoopResult();
    void PlayCoinsLoopResult();
    void StopCoinsLoopResult();
    void PlaySlotReelSound();
    // With muteLoop the reel loop stops (whatever the switch); then the one-shot reel stop.
    void PlaySlotReelSoundStop(bool muteLoop);

    // The scratching loop: Begin starts it silent, PlayScratch makes it heard while a finger moves on a card
    // (the variant changes nothing), StopScratch silences it when the finger rests, End stops it.
    void Begin();
    void PlayScratch(int variant);
    void StopScratch();
    void End();

    // The player's sound switch, which the game gives (GameController::SoundsOn); unset, everything is silent.
    std::function<bool()> soundSwitch;

private:
    bool SoundsOn() const { return soundSwitch && soundSwitch(); }
    static Clip Kit(std::string_view name);
    // A track's clip, from the scene or the kit.
    Clip MusicClip(std::string_view musicName);
    void PlayMainMusicClip(const Clip& clip);
    // "NULL": the fade to silence, then mute and stop.
    void FadeMusicOut();
    void PlayNamed(std::string_view name) { PlaySoundClip(Kit(name)); }
    void PlayLoop(AudioSource* source);
    static void StopLoop(AudioSource* source);

    std::string requestedMusic_;
    // The fade to silence of "NULL" is running: the track still plays but is on its way out.
    bool silencing_ = false;
};

}  // namespace quibb
