/*
 * Plays the game's audio through one music source, a fixed pool for one-shots and a separate
 * source per loop, all built in Awake. A track change lowers the music to silence, swaps the clip
 * there and raises it again. Whatever starts a sound checks SoundsOn first, while the loops' stop
 * calls do not, so a loop can still be ended after the setting goes off. The wanted track is
 * remembered in requestedMusic_ even while sound is off, which lets RestoreSounds start it later.
 */
#include "core/GameSounds.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/SoundKit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Tweens.h"

namespace quibb {

namespace {

// Ties the state name that callers pass to the kit's clip name and to the member that keeps the
// loaded clip. The member pointer lets MusicClip serve every track with one loop instead of a
// branch per track.
struct MusicName {
    std::string_view name;
    std::string_view clip;
    // Where the loaded clip is kept.
    GameSounds::Clip GameSounds::*field;
};

constexpr std::array<MusicName, 5> kMusic{{{"MAIN", "music_Main", &GameSounds::music_Main},
                                           {"BINGO", "music_Bingo", &GameSounds::music_Bingo},
                                           {"PYRAMID", "music_Pyramid", &GameSounds::music_Pyramid},
                                           {"HALLOWEEN", "music_Halloween", &GameSounds::music_Halloween},
                                           {"SLOT", "slotMusic", &GameSounds::slotMusic}}};

// The music source's volume moved linearly to `to` over the music fade.
Tween FadeVolume(AudioSource* music, float to) {
    // The tween belongs to the source itself, which is what lets KillTweensOf(*music) end a fade
    // that is under way.
    return Tweens::To(
               *music, [music] { return music->Volume(); }, [music](float v) { music->SetVolume(v); }, to,
               GameSounds::MusicFade)
        .SetEase(Ease::Linear);
}

// An empty name gives a source with no clip yet, as the scratch source needs: Begin chooses its
// clip for each round.
std::unique_ptr<AudioSource> LoopSource(std::string_view clip) {
    return std::make_unique<AudioSource>(clip.empty() ? nullptr : SoundKit::Shared().Get(clip), true);
}

// Half of the draws pick the first of two clips.
bool FirstOfTwo(int range) {
    // The cut stays at 50 whatever the range: 100 splits evenly, while 99 leaves 50 draws against
    // 49.
    return Random::Range(0, range) < 50;
}

}  // namespace

// An unknown name gives an empty view, which PlayMainMusic takes as the sign to ignore the
// request.
std::string_view GameSounds::MusicClipName(std::string_view musicName) {
    for (const MusicName& m : kMusic)
        if (m.name == musicName) return m.clip;
    return {};
}

void GameSounds::MakeSoundsAhead() {
    // The loops that Awake asks for and the main track stand first; the rest of the kit follows,
    // and the search keeps a name already listed from going in twice.
    std::vector<std::string> names = {"coinsLoop", "winCounterLoop", "applauseLoop", "slotReelLoop", "music_Main"};
    for (const std::string& name : SoundKit::Names())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    SoundKit::Shared().MakeAhead(std::move(names));
}

GameSounds::Clip GameSounds::Kit(std::string_view name) {
    return SoundKit::Shared().Get(name);
}

void GameSounds::Awake() {
    mainMusic = std::make_unique<AudioSource>(nullptr, true);
    // The first track thus rises from silence instead of starting at full volume.
    mainMusic->SetVolume(0);
    // A repeated Awake rebuilds the pool instead of adding to it.
    soundSource.clear();
    for (int i = 0; i < DefaultPoolSize; ++i) soundSource.push_back(std::make_unique<AudioSource>());
    scratchSource = LoopSource({});
    coinsLoopSource = LoopSource("coinsLoop");
    winCounterLoopSource = LoopSource("winCounterLoop");
    applauseLoopSource = LoopSource("applauseLoop");
    slotReelLoopSource = LoopSource("slotReelLoop");
}

void GameSounds::OnDestroy() {
    // Before Awake these pointers are null and the pool is empty, so the null check is needed only
    // here.
    for (AudioSource* s : {mainMusic.get(), scratchSource.get(), coinsLoopSource.get(), winCounterLoopSource.get(),
                           applauseLoopSource.get(), slotReelLoopSource.get()})
        if (s) s->Stop();
    for (auto& s : soundSource) s->Stop();
}

// ---- Music ----

GameSounds::Clip GameSounds::MusicClip(std::string_view musicName) {
    for (const MusicName& m : kMusic) {
        if (m.name != musicName) continue;
        // A reference to the member, not a copy: the clip fetched on the first request stays there
        // for the later ones.
        Clip& clip = this->*m.field;
        if (!clip) clip = Kit(m.clip);
        return clip;
    }
    return nullptr;
}

// "NULL" asks for silence, and an unknown name leaves both the music and the remembered request as
// they were. The request is stored before the sound setting is looked at, so "PYRAMID" asked for
// with sound off is what RestoreSounds plays once it is on.
void GameSounds::PlayMainMusic(std::string_view state) {
    if (state == "NULL") {
        requestedMusic_ = "NULL";
        FadeMusicOut();
        return;
    }
    if (MusicClipName(state).empty()) return;
    requestedMusic_ = std::string(state);
    PlayMainMusicClip(MusicClip(state));
}

void GameSounds::FadeMusicOut() {
    if (!mainMusic) return;
    AudioSource* music = mainMusic.get();
    // Silence wins over a track change still on its way: its chain goes with the fades.
    Tweens::KillTweensOf(*music);
    // True from here until the fade ends. The source still plays its old clip meanwhile, so
    // without this flag a new request for that same track would look already satisfied and the
    // music would go silent.
    silencing_ = true;
    FadeVolume(music, 0.0f).OnComplete([this, music] {
        silencing_ = false;
        music->SetMute(true);
        music->Stop();
    });
}

void GameSounds::PlayMainMusicClip(const Clip& clip) {
    if (!SoundsOn() || !mainMusic || !clip) return;
    AudioSource* music = mainMusic.get();
    // The same track already heard stays as it is; one on its way to silence comes back.
    if (music->Clip() == clip && !music->Mute() && music->IsPlaying() && !silencing_) return;
    Tweens::KillTweensOf(*music);
    // The killed fade-out never reaches the step that clears the flag, so it is cleared here.
    silencing_ = false;
    // The clip is captured by value because the caller's may be a temporary, gone long before the
    // fade ends. From MAIN to PYRAMID the volume falls to 0 over one MusicFade, the clip is
    // swapped unheard, and a second MusicFade brings it up to 1.
    FadeVolume(music, 0.0f).OnComplete([music, clip] {
        music->SetMute(true);
        music->Stop();
        music->SetClip(clip);
        music->SetMute(false);
        music->Play();
        FadeVolume(music, 1.0f);
    });
}

void GameSounds::RestoreSounds() {
    // The unmute must come before the replay below: PlayMainMusicClip leaves a track alone only if
    // it is unmuted, and would otherwise fade it out and start it over.
    if (mainMusic) mainMusic->SetMute(false);
    SetMuteSounds(false);
    // Sound switched on where a track belongs: it plays (the same track already playing goes on as it is).
    if (SoundsOn() && !requestedMusic_.empty() && requestedMusic_ != "NULL") PlayMainMusic(requestedMusic_);
}

// Mutes without stopping, so a playing track runs on unheard and RestoreSounds can bring it back
// without a restart.
void GameSounds::StopAllSounds() {
    if (mainMusic) mainMusic->SetMute(true);
    SetMuteSounds(true);
}

void GameSounds::SetMuteSounds(bool muteSounds) {
    for (auto& s : soundSource) s->SetMute(muteSounds);
}

void GameSounds::SetMuteMusic(bool muteMusic) {
    if (mainMusic) mainMusic->SetMute(muteMusic);
}

void GameSounds::MuteIfPlaying() {
    if (!SoundsOn()) return;
    if (mainMusic && mainMusic->IsPlaying()) mainMusic->SetMute(true);
    for (auto& s : soundSource)
        if (s->IsPlaying()) s->SetMute(true);
}

// A pool source whose clip ended while muted is passed over here and stays muted; PlaySoundClip
// clears that before the source is used again.
void GameSounds::UnMuteIfPlaying() {
    if (!SoundsOn()) return;
    if (mainMusic && mainMusic->IsPlaying()) mainMusic->SetMute(false);
    for (auto& s : soundSource)
        if (s->IsPlaying()) s->SetMute(false);
}

// Ends the pool's one-shots only; the music and the loops play on.
void GameSounds::StopAllSoundClips() {
    if (!SoundsOn()) return;
    for (auto& s : soundSource)
        if (s->IsPlaying()) s->Stop();
}

// ---- One-shots ----

void GameSounds::PlaySoundClip(const Clip& clip) {
    if (!SoundsOn() || !clip) return;
    // The first idle source takes the clip, so a sound already playing is never cut off. With the
    // whole pool busy the new clip is dropped and a warning logged.
    for (auto& s : soundSource) {
        if (s->IsPlaying()) continue;
        s->SetMute(true);
        s->Stop();
        s->SetClip(clip);
        s->SetMute(false);
        s->Play();
        return;
    }
    Log::Warning("NO FREE AUDIO SOURCE");
}

void GameSounds::PlayBingoNumberLetter(int number) {
    if (number < 0 || number >= 5 * SoundKit::BingoCallsPerLetter) return;
    static constexpr char kLetters[] = "BINGO";
    std::vector<Clip>* sets[] = {&bingoSounds_B, &bingoSounds_I, &bingoSounds_N, &bingoSounds_G, &bingoSounds_O};
    const int letter = number / SoundKit::BingoCallsPerLetter;
    std::vector<Clip>& calls = *sets[letter];
    // A letter's calls are loaded the first time one of them is needed.
    if (calls.empty()) calls = SoundKit::Shared().BingoCalls(kLetters[letter]);
    const size_t index = static_cast<size_t>(number % SoundKit::BingoCallsPerLetter);
    // A set shorter than expected leaves the call silent instead of reading past its end.
    if (index < calls.size()) PlaySoundClip(calls[index]);
}

void GameSounds::PlayPyramidNextRow(int newRow) {
    if (pyramidRowSounds.empty()) pyramidRowSounds = SoundKit::Shared().PyramidRowSounds();
    // Rows count from 1, so row 1 plays element 0. The test for values below 1 comes first because
    // a negative row cast to size_t would turn into a huge number.
    if (newRow < 1 || static_cast<size_t>(newRow) > pyramidRowSounds.size()) {
        Log::Warning("No sound for Pyramid row " + std::to_string(newRow));
        return;
    }
    PlaySoundClip(pyramidRowSounds[static_cast<size_t>(newRow - 1)]);
}

void GameSounds::PlayBingoCountdownLoop() {
    PlayNamed("bingoCountDownLoop");
}
void GameSounds::PlayBingoCountdownLoopEnd() {
    PlayNamed("bingoCountDownLoopEnd");
}
void GameSounds::PlayBingoPop() {
    PlayNamed("bingo_Pop");
}
void GameSounds::PlayBingoHit() {
    PlayNamed("bingo_Hit");
}
void GameSounds::PlayBingoHitWin() {
    PlayNamed("bingo_Hit_Win");
}
void GameSounds::PlayPyramidPlay() {
    PlayNamed("pyramidPlay");
}
void GameSounds::PlayPyramidFail() {
    PlayNamed("pyramidFail");
}
void GameSounds::PlayPyramidSymbolPickDoors() {
    PlayNamed("pyramidSymbolPickDoors");
}
void GameSounds::PlayPyramidSymbolSwipe() {
    PlayNamed("pyramidSymbolSwipe");
}
void GameSounds::PlayPyramidJackpot() {
    PlayNamed("pyramidJackpot");
}
void GameSounds::PlayButtonClickSound() {
    PlayNamed("buttonClickSounds");
}
void GameSounds::PlayResultBigWin() {
    PlayNamed("resultBigWin");
}
void GameSounds::PlayResultEpicWin() {
    PlayNamed("resultEpicWin");
}
void GameSounds::PlayResultMegaWin() {
    PlayNamed("resultMegaWin");
}
void GameSounds::PlayResultSuperWin() {
    PlayNamed("resultSuperWin");
}
void GameSounds::PlayResultSupernovaWin() {
    PlayNamed("resultSupernovaWin");
}
void GameSounds::PlayResultUltraWin() {
    PlayNamed("resultUltraWin");
}
void GameSounds::PlayResultJackpot_TicketsOnly() {
    PlayNamed("resultJackpotWin_TicketsOnly");
}
void GameSounds::PlayLoseGeneral() {
    PlayNamed("loseGeneral");
}
void GameSounds::PlayWinHalloween() {
    PlayNamed("winHalloween");
}
void GameSounds::PlayTicketSwipe() {
    PlayNamed("ticketSwipe");
}
void GameSounds::PlayWinStart() {
    PlayNamed("winStart");
}
void GameSounds::PlayPyramidWinStart() {
    PlayNamed("pyramidWinStart");
}
void GameSounds::PlayWinStartCashback() {
    PlayNamed("winEndCashback");
}
void GameSounds::PlayWinEnd() {
    PlayNamed(FirstOfTwo(100) ? "winEnd1" : "winEnd2");
}
void GameSounds::PlayPyramidWinEnd() {
    PlayNamed(FirstOfTwo(100) ? "pyramidWinEnd1" : "pyramidWinEnd2");
}
// Two clips start together: the coins' own and the collect sound that the diamonds use too.
void GameSounds::PlayCoins3D() {
    PlayNamed("coins3D");
    PlayNamed("collect3DWin");
}
void GameSounds::PlayDiamonds3D() {
    PlayNamed("diamonds3D");
    PlayNamed("collect3DWin");
}
void GameSounds::PlayChestPick() {
    PlayNamed("chestPick");
}
void GameSounds::PlayPiggyHammer() {
    PlayNamed("piggyHammer");
}
void GameSounds::PlaySymbolHighlighQuibb() {
    PlayNamed("symbolHighlight");
}
void GameSounds::PlayAllPiecesVipUnlock() {
    PlayNamed("allPiecesCardUnlock");
}
void GameSounds::PlaySinglePieceVipUnlock() {
    PlayNamed("singlePieceCardUnlock");
}
void GameSounds::PlayCoinDropPiggy() {
    PlayNamed("coinDropPiggy");
}
void GameSounds::PlayResultStart_CashBack() {
    PlayNamed("resultStartCashback");
}
void GameSounds::PlayResultStart_BigWin() {
    PlayNamed("resultStartBigWin");
}
void GameSounds::PlayResultStart_SuperMegaEpic() {
    PlayNamed("resultStartSuperMegaEpic");
}
void GameSounds::PlayResultStart_UltraSupernovaJackpot() {
    PlayNamed("resultStartUltraSupernovaJackpot");
}
void GameSounds::PlayResultEndWin_Super() {
    PlayNamed("resultEndSuper");
}
void GameSounds::PlayResultEndWin_Mega() {
    PlayNamed("resultEndMega");
}
void GameSounds::PlayResultEndWin_Epic() {
    PlayNamed("resultEndEpic");
}
void GameSounds::PlayResultEndWin_Ultra() {
    PlayNamed("resultEndUltra");
}
void GameSounds::PlayResultEndWin_Supernova() {
    PlayNamed("resultEndSupernova");
}
void GameSounds::PlayResultEndWin_Jackpot() {
    PlayNamed("resultEndJackpot");
}
void GameSounds::PlayStartWinAll() {
    PlayNamed("startWinAll");
}
void GameSounds::PlayWinCounterEnd() {
    PlayNamed("winCounterEnd");
}
void GameSounds::PlayVersusStart() {
    PlayNamed("versus_Start");
}
void GameSounds::PlayVersusWin() {
    PlayNamed("versus_Win");
}
void GameSounds::PlayVersusBarLose() {
    PlayNamed("versus_Bar_Lose");
}
void GameSounds::PlayVersusBarWin() {
    PlayNamed("versus_Bar_Win");
}

// ---- Loops ----

void GameSounds::PlayLoop(AudioSource* source) {
    if (!SoundsOn() || !source) return;
    source->Play();
    // StopLoop leaves its source muted, so without this a loop stopped once would come back
    // unheard.
    source->SetMute(false);
}

// No check of the sound setting: a loop started before sound was switched off must still end.
void GameSounds::StopLoop(AudioSource* source) {
    if (!source) return;
    source->SetMute(true);
    source->Stop();
}

void GameSounds::PlayResultEndWin_ApplauseLoop() {
    PlayLoop(applauseLoopSource.get());
}
void GameSounds::PlayResultEndWin_ApplauseLoop_STOP() {
    StopLoop(applauseLoopSource.get());
}
void GameSounds::PlayWinCounterLoopResult() {
    PlayLoop(winCounterLoopSource.get());
}
void GameSounds::StopWinCounterLoopResult() {
    StopLoop(winCounterLoopSource.get());
}
void GameSounds::PlayCoinsLoopResult() {
    PlayLoop(coinsLoopSource.get());
}
void GameSounds::StopCoinsLoopResult() {
    StopLoop(coinsLoopSource.get());
}

void GameSounds::PlaySlotReelSound() {
    if (!SoundsOn() || !slotReelLoopSource) return;
    slotReelLoopSource->SetMute(false);
    slotReelLoopSource->Play();
}

// With muteLoop false the reel loop runs on beneath the stop sound; with true it ends first.
void GameSounds::PlaySlotReelSoundStop(bool muteLoop) {
    if (muteLoop) StopLoop(slotReelLoopSource.get());
    PlayNamed("slot_Stop");
}

// ---- Scratching ----

void GameSounds::Begin() {
    if (!SoundsOn() || !scratchSource) return;
    scratchSource->SetVolume(0);
    // 50 of the 99 draws pick the first loop.
    scratchSource->SetClip(Kit(FirstOfTwo(99) ? "scratch1" : "scratch2"));
    scratchSource->Play();
}

void GameSounds::PlayScratch(int /*variant*/) {
    if (!SoundsOn() || !scratchSource) return;
    // Repeated calls during one stroke change nothing, as the volume is set only when it is 0.
    if (scratchSource->Volume() == 0) scratchSource->SetVolume(1);
}

void GameSounds::StopScratch() {
    // Works with sound switched off too, so a stroke under way at that moment can still fall
    // silent.
    if (scratchSource && scratchSource->Volume() != 0) scratchSource->SetVolume(0);
}

void GameSounds::End() {
    // The volume stays as the last stroke left it; the next Begin puts it back to 0.
    if (scratchSource) scratchSource->Stop();
}

}  // namespace quibb
