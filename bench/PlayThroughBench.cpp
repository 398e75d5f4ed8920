// The game played through from a cold start, every frame drawn by the desktop renderer on its software target (as
// in DesktopFrameBench.cpp: a hidden window's software renderer with its draw calls queued, so the game's own work
// is timed apart from the rasteriser's): the boot scene with its logo, the main menu, the ticket list, a scroll that
// brings new cards in, the zoom to a ticket, its carousel turned left and back, the buy, the scratch, the check, the
// big-win screen, the level-up, the same ticket bought again, the back key's walk home to the main menu, the slot
// machine with a spin, the Pyramid's start menu, doors and first row, and Bingo's start menu and a game of one card,
// for a returning player whose first round wins and levels up.
//
// Each screen is one phase: the player's action that brings it and its first frames (its first appearance), then
// frames on it at rest or as the player goes on using it (its steady state). For each phase the benchmark reports
// the slowest frame of the game's own work (step, draw list and draw submission) in its first appearance
// ("NN_screen_first") and in its steady state ("NN_screen_steady"), in milliseconds; over_8ms counts the frames of
// the whole play-through above 8 ms, slowest_ms is the slowest of them all, steady_allocs the heap allocations the
// main thread made a frame in the steady frames of screens at rest that make nothing new, "NN_screen_syncs" the most
// waits on the disk (fsync and fdatasync) the main thread made in one frame of the phase, slowest_but_side_stores_ms
// the slowest frame less its waits on the side stores' tables (the game services', the notifications'),
// side_store_wait_ms the longest such wait of a frame, and first_frame_ms the time from nothing (no renderer, no fonts,
// no scene) to the first frame drawn. QUIBB_PLAY_TRACE=N prints every frame above N ms with its phase and its parts.
// QUIBB_PLAY_SHOTS=DIR writes a picture of each screen as its steady state begins.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <SDL2/SDL_render.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "core/InputManager.h"
#include "core/Prefs.h"
#include "core/StartupScene.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "game/SDKPart.h"
#include "minigames/pyramid/PyramidController.h"
#include "platform/base/Paths.h"
#include "platform/base/Random.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/UISystem.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/outside/GameServices.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "record/PlayerManager.h"
#include "support/DiskSyncs.h"
#include "support/GameDataFolder.h"
#include "support/QuietLog.h"
#include "tickets/ResultScreenNew2.h"

namespace quibb {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The seed whose first round wins (and so shows the big-win screen) in this play-through.
constexpr uint64_t kSeed = 1;

struct Phase {
    std::string name;
    double first = 0, steady = 0;
    // The most waits on the disk the main thread made in one frame of the phase.
    size_t syncs = 0;
};

class PlayThrough {
public:
    // With `fewPixels` the rasteriser writes one pixel a frame (its viewport), so many frames run quickly while
    // every texture, cache and buffer is the window's: for measuring memory, not time.
    PlayThrough(int w, int h, const char* trace, bool fewPixels = false)
        : w_(w), h_(h), traceMs_(trace ? std::atof(trace) : 0) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The side stores (game services, notifications) on disk beside the preferences, as in a run of the game.
        Paths::SetDataDir(data_.Path());
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 1'000'000'000);
        // The one-time rating prompt would wait for an answer in the middle of a run of rounds.
        Prefs::Plain().SetInt("ratingWasVisible", 1);
        Random::Seed(kSeed);
        const auto start = Clock::now();
        backend_ = std::make_unique<HeadlessBackend>();
        Engine& engine = backend_->GetEngine();
        engine.GetScreen().SetSize(w, h);
        engine.Scenes().Register(0, "Boot", [this](Node& root) { boot_ = &StartupScene::Build(root); });
        engine.Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        engine.Scenes().LoadScene(0);
        target_ = std::make_unique<SdlScreenshot::Target>(w, h, true);
        if (fewPixels) {
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderSetViewport(target_->Renderer().Renderer(), &one);
        }
        Frame();
        firstFrameMs = Ms(Clock::now() - start);
    }
    ~PlayThrough() {
        target_.reset();
        backend_->Shutdown();
        backend_.reset();
        LocalGameServices::ResetShared();
        Paths::Clear();
    }

    std::vector<Phase> phases;
    double firstFrameMs = 0, slowest = 0;
    // The slowest frame without its waits on the side stores, and the longest such wait of a frame.
    double slowestButSide = 0, sideStores = 0;
    // What the renderer keeps at the end of PlayRounds: art textures, masked cards.
    double artMb = 0, maskedMb = 0;
    int over8 = 0;
    long steadyAllocs = 0;
    int steadyFrames = 0;
    std::string error;

    void Play() {
        Engine& engine = backend_->GetEngine();
        // The logo until the main menu takes taps.
        Begin("boot");
        Until([&] { return &engine.SceneRoot() != bootRoot_ || (boot_ && boot_->canActivate); }, 5);
        Begin("menu");
        Until([] { return GameController::game && SDKPart::calledManual && !GameController::BlockUI(); }, 10);
        Steady(60, true);
        Begin("list");
        TapNode("TicketsBtn");
        Frames(90);
        Steady(60, true);
        // A finger drags the list up a screen and lets go, bringing new cards in; then it drags it back down.
        Begin("scroll");
        Drag({0.5f, 0.85f}, {0.5f, 0.25f}, 20);
        Frames(90);
        Steady(0, false);
        Drag({0.5f, 0.25f}, {0.5f, 0.85f}, 20);
        Frames(40);
        Drag({0.5f, 0.85f}, {0.5f, 0.25f}, 20);
        Frames(40);
        for (int i = 0; i < 3; ++i) Drag({0.5f, 0.2f}, {0.5f, 0.9f}, 10);
        Frames(90);
        if (Game().gameState != GameState::MENU_TICKETS_SCROLL) return Fail("the list is not shown after the scroll");
        Begin("zoom");
        // The first ticket of the list, where the scripts tap it at 540 x 960.
        Tap({97.0f / 540, 510.0f / 960});
        Frames(60);
        if (Game().gameState != GameState::MENU_TICKETS_ZOOM) return Fail("no ticket zoomed");
        Steady(60, true);
        // The carousel turns one slot left and back, each swipe followed to the end of its turn.
        Begin("carousel");
        Drag({0.78f, 0.5f}, {0.33f, 0.5f}, 12);
        Frames(30);
        Steady(0, false);
        Drag({0.33f, 0.5f}, {0.78f, 0.5f}, 12);
        Frames(30);
        if (Game().gameState != GameState::MENU_TICKETS_ZOOM) return Fail("a swipe in the zoom left it");
        Begin("buy");
        TapNode("BuyTicketBtn");
        Frames(72);
        if (Game().gameState != GameState::GAME_SCRATCH) return Fail("the ticket was not bought");
        Steady(60, true);
        if (Game().winValue == 0) return Fail("the first round does not win with this seed");
        Begin("scratch");
        Scratch(0, 4);
        Steady(0, false);
        Scratch(4, 12);
        Frames(18);
        if (!Find("CheckWinBtn")) return Fail("no check-win button after the scratch");
        Begin("check");
        TapNode("CheckWinBtn");
        Frames(60);
        Steady(40, false);
        // The big-win screen opens 2 s after the check.
        Begin("bigwin");
        Until([&] { return Game().resultScreen->IsShown(); }, 5);
        Frames(60);
        Steady(0, false);
        Frames(60);
        TapNode("ResultScreenBG");
        Frames(108);
        TapNode("ResultScreenBG");
        Until([&] { return !Game().resultScreen->IsShown(); }, 5);
        Begin("levelup");
        Frames(45);
        Steady(0, false);
        Until([] { return !GameController::LEVEL_UP; }, 10);
        Frames(150);
        // The wide buy button, or the narrow one beside the double-up.
        const char* buy = Find("BuyTicketBtn") ? "BuyTicketBtn" : "BuyTicketBtn_Narrow";
        if (!Find(buy)) return Fail("no buy button after the round");
        const int32_t opened = Opened();
        Begin("buyagain");
        TapNode(buy);
        Frames(72);
        if (Opened() != opened + 1) return Fail("the ticket was not bought again");
        Steady(60, true);
        Scratch(0, 12);
        Frames(18);
        if (!Find("CheckWinBtn")) return Fail("no check-win button after the second scratch");
        // The second round's check and result.
        Begin("again_result");
        TapNode("CheckWinBtn");
        Frames(60);
        Until([&] { return !GameController::BlockUI() || Game().resultScreen->IsShown(); }, 5);
        for (int i = 0; i < 4 && Game().resultScreen->IsShown(); ++i) {
            Frames(120);
            TapNode("ResultScreenBG");
        }
        Until([] { return !GameController::LEVEL_UP && !InputManager::BLOCK_INPUT; }, 10);
        Frames(60);
        // The back key: to the zoomed ticket, the list and the main menu.
        Begin("home");
        for (int i = 0; i < 3; ++i) {
            Key(quibb::Key::Escape);
            Frames(90);
        }
        if (Game().gameState != GameState::MENU_MAIN) return Fail("the back key did not lead home");
        Steady(60, true);
        // The slot machine from its tile: opened, a spin with its reels turning, closed by the back key.
        Begin("slots");
        TapNode("SlotMachineBtn");
        Frames(60);
        if (!Find("SlotSpinBtn")) return Fail("the slot machine did not open");
        Steady(60, true);
        Begin("slots_spin");
        TapNode("SlotSpinBtn");
        Frames(30);
        Steady(120, false);
        Frames(240);
        Key(quibb::Key::Escape);
        Frames(60);
        if (Find("SlotSpinBtn") || Game().gameState != GameState::MENU_MAIN)
            return Fail("the back key did not close the slot machine");
        // The Pyramid: its start menu, the doors, the middle door picked and the first row scratched; then home.
        Begin("pyramid");
        TapNode("PyramidBtn");
        Frames(90);
        if (Game().gameState != GameState::PYRAMID || !Find("PlayBtn")) return Fail("the Pyramid did not open");
        Steady(60, true);
        Begin("pyramid_doors");
        Tap({325.0f / 540, 707.0f / 960});  // its play button (Bingo's has the same name)
        Frames(60);
        if (Game().gameState != GameState::PYRAMID_SELECT_SYMBOL) return Fail("no doors after the Pyramid's play");
        Steady(60, true);
        Begin("pyramid_scratch");
        Tap({270.0f / 540, 234.0f / 960});
        Frames(120);
        if (Game().gameState != GameState::PYRAMID_SCRATCH) return Fail("no Pyramid card after the door's pick");
        Steady(0, false);
        for (float y : {777.0f, 758.0f, 738.0f}) Drag({40.0f / 540, y / 960}, {500.0f / 540, y / 960}, 24);
        Frames(90);
        // The climb ends on that row or offers its collect: either way the result's menu button (or the collect's
        // result) leads to the start menu, and the back key home.
        if (Find("CollectBtn")) TapNode("CollectBtn");
        Until([] { return PyramidController::submenuVisible.Get(); }, 6);
        Frames(150);
        Tap({120.0f / 540, 697.0f / 960});  // the result's menu button (Bingo's has the same name)
        Frames(90);
        Key(quibb::Key::Escape);
        Frames(90);
        // An interstitial may come with the way home; it is closed as a player closes it.
        if (Find("AdCloseBtn")) {
            TapNode("AdCloseBtn");
            Frames(60);
        }
        if (Game().gameState != GameState::MENU_MAIN) return Fail("the back key did not leave the Pyramid");
        // Bingo: its start menu, then a game of one card with its balls rolling.
        Begin("bingo");
        TapNode("BingoBtn");
        Frames(60);
        if (Game().gameState != GameState::BINGO || !Find("PlayBtn")) return Fail("Bingo's start menu did not open");
        Steady(60, true);
        Begin("bingo_balls");
        TapNode("PlayBtn");
        Frames(120);
        Steady(300, false);
    }

    // From a cold start to the zoomed first ticket, then rounds of it bought, scratched a little, checked and
    // played to the end of its result, one after the other; the resident memory after each round, in MB.
    std::vector<double> PlayRounds(int rounds) {
        std::vector<double> rss;
        Until([] { return GameController::game && SDKPart::calledManual && !GameController::BlockUI(); }, 10);
        TapNode("TicketsBtn");
        Frames(90);
        Tap({97.0f / 540, 510.0f / 960});
        Frames(60);
        for (int round = 0; round < rounds && error.empty(); ++round) {
            const int32_t opened = Opened();
            TapNode(Find("BuyTicketBtn") ? "BuyTicketBtn" : "BuyTicketBtn_Narrow");
            Frames(72);
            if (Opened() != opened + 1) {
                Fail("round " + std::to_string(round + 1) + " was not bought");
                break;
            }
            Scratch(0, 4);
            Game().ui.checkWinBtn->Click();
            Frames(30);
            Until([&] { return !GameController::BlockUI() || Game().resultScreen->IsShown(); }, 5);
            for (int i = 0; i < 6 && Game().resultScreen->IsShown(); ++i) {
                Frames(90);
                TapNode("ResultScreenBG");
            }
            Until([] { return !GameController::LEVEL_UP && !InputManager::BLOCK_INPUT; }, 10);
            Frames(30);
            // An interstitial after the round, closed as a player closes it.
            if (Find("AdCloseBtn")) {
                TapNode("AdCloseBtn");
                Frames(30);
            }
            rss.push_back(ResidentMb());
            if (traceMs_ > 0)
                std::fprintf(stderr, "%dx%d round %d: %.1f MB resident, %.1f MB of art, %.1f MB of cards\n", w_, h_,
                             round + 1, rss.back(),
                             static_cast<double>(target_->Renderer().Art().Bytes()) / (1024.0 * 1024.0),
                             static_cast<double>(target_->Renderer().MaskedBytes()) / (1024.0 * 1024.0));
        }
        artMb = static_cast<double>(target_->Renderer().Art().Bytes()) / (1024.0 * 1024.0);
        maskedMb = static_cast<double>(target_->Renderer().MaskedBytes()) / (1024.0 * 1024.0);
        return rss;
    }

private:
    static double ResidentMb() {
        long pages = 0, resident = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
            std::fclose(f);
        }
        return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    }
    static GameController& Game() { return *GameController::game; }
    static int32_t Opened() { return PlayerManager::Data().openedTicketsGlobalCount.Get(); }

    // One frame as the window runs it, timed.
    void Frame() {
        Engine& engine = backend_->GetEngine();
        const long allocsBefore = bench::ThreadAllocations();
        const auto t0 = Clock::now();
        backend_->Step();
        const auto t1 = Clock::now();
        const DrawList& drawList = engine.UI().BuildDrawList();
        const auto t2 = Clock::now();
        target_->Draw(drawList, engine.MainCamera().BackgroundColor(), engine.MainCamera());
        const auto tDrawn = Clock::now();
        target_->Prepare(engine.UI());
        const auto t3 = Clock::now();
        const long allocs = bench::ThreadAllocations() - allocsBefore;
        target_->Present();
        if (!bootRoot_) bootRoot_ = &engine.SceneRoot();
        const double ms = Ms(t3 - t0);
        slowest = std::max(slowest, ms);
        if (ms > 8) ++over8;
        const std::vector<test::DiskSyncs::Sync> frameSyncs = syncs_.Take();
        const size_t syncs = test::DiskSyncs::OnMainThread(frameSyncs);
        // The waits on the side stores (the game services' and the notifications' tables), apart: every sync but the
        // preferences', op.dat's and the one of the folder that makes op.dat's new name durable right after it.
        double sideMs = 0;
        const std::string folder = data_.Path().filename().string();
        for (size_t i = 0; i < frameSyncs.size(); ++i) {
            const test::DiskSyncs::Sync& sync = frameSyncs[i];
            const bool opened = sync.file.rfind(".op.dat", 0) == 0 ||
                                (sync.file == folder && i > 0 && frameSyncs[i - 1].file.rfind(".op.dat", 0) == 0);
            if (sync.mainThread && sync.file.rfind("prefs", 0) != 0 && !opened) sideMs += sync.ms;
        }
        slowestButSide = std::max(slowestButSide, ms - sideMs);
        sideStores = std::max(sideStores, sideMs);
        if (!phases.empty()) {
            Phase& p = phases.back();
            p.syncs = std::max(p.syncs, syncs);
            (steady_ ? p.steady : p.first) = std::max(steady_ ? p.steady : p.first, ms);
            // A frame at rest that makes nothing (no drawing, card, label or texture made, nothing being prepared).
            const SdlRenderer::FrameWork& made = target_->Renderer().LastFrame();
            const bool makesNothing = made.artMade == 0 && made.cardsMade == 0 && made.textMs == 0 &&
                                      made.uploadMs == 0 && engine.UI().PreparationRequests().empty();
            if (steady_ && resting_ && makesNothing) steadyAllocs += allocs, ++steadyFrames;
        }
        if (traceMs_ > 0 && (ms > traceMs_ || (steady_ && resting_ && allocs > 0))) {
            const SdlRenderer::FrameWork& work = target_->Renderer().LastFrame();
            std::fprintf(
                stderr,
                "%dx%d %-9s %s frame %4ld: %6.2f ms (step %.2f, list %.2f, submit %.2f, prepare %.2f: art %d in %.2f, "
                "cards %d in %.2f, text %.2f, upload %.2f), %ld allocs, %zu syncs (%.2f ms)\n",
                w_, h_, phases.empty() ? "" : phases.back().name.c_str(), steady_ ? "steady" : "first ",
                static_cast<long>(engine.GetTime().frameCount), ms, Ms(t1 - t0), Ms(t2 - t1), Ms(tDrawn - t2),
                Ms(t3 - tDrawn), work.artMade, work.artMs, work.cardsMade, work.cardMs, work.textMs, work.uploadMs,
                allocs, syncs, test::DiskSyncs::MainThreadMs(frameSyncs));
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) Frame();
    }
    void Begin(std::string name) {
        if (traceMs_ > 0)
            std::fprintf(stderr, "%dx%d %s begins at frame %ld\n", w_, h_, name.c_str(),
                         static_cast<long>(backend_->GetEngine().GetTime().frameCount));
        phases.push_back({std::move(name)});
        steady_ = false;
        resting_ = false;
    }
    // The phase's steady state from now on: `frames` frames at rest now (counted for allocations) when `resting`.
    void Steady(int frames, bool resting) {
        Shot(phases.back().name);
        steady_ = true;
        resting_ = resting;
        Frames(frames);
        resting_ = false;
    }
    void Fail(std::string why) {
        error = std::move(why);
        Shot("failed");
    }
    // A picture of the screen as it stands, with QUIBB_PLAY_SHOTS=DIR.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QUIBB_PLAY_SHOTS");
        if (!dir) return;
        Engine& engine = backend_->GetEngine();
        SdlScreenshot::Save(SdlScreenshot::RenderList(engine.UI().BuildDrawList(), w_, h_,
                                                      engine.MainCamera().BackgroundColor(), engine.MainCamera()),
                            std::string(dir) + "/" + std::to_string(w_) + "-" + name + ".png");
    }

    // Points as fractions of the screen from the top left, as a script's.
    Vec2 At(Vec2 f) const { return {f.x * w_, h_ - f.y * h_}; }
    void Tap(Vec2 f) { TapAt(At(f)); }
    void TapAt(Vec2 p) {
        Input& input = backend_->GetEngine().GetInput();
        input.QueuePointerDown(p);
        Frame();
        input.QueuePointerUp(p);
        Frame();
    }
    // The first active node with the name, depth first in tree order.
    static Node* FindActive(Node& node, std::string_view name) {
        if (node.IsDestroyed() || !node.ActiveSelf()) return nullptr;
        if (node.Name() == name && node.ActiveInHierarchy()) return &node;
        for (const auto& child : node.Children())
            if (Node* found = FindActive(*child, name)) return found;
        return nullptr;
    }
    Node* Find(std::string_view name) {
        Engine& engine = backend_->GetEngine();
        if (Node* n = FindActive(engine.SceneRoot(), name)) return n;
        return FindActive(engine.PersistentRoot(), name);
    }
    void TapNode(std::string_view name) {
        Node* node = Find(name);
        if (!node) return Fail("nothing named " + std::string(name) + " to tap");
        TapAt(backend_->ScreenCenterOf(*node));
    }
    void Drag(Vec2 from, Vec2 to, int frames) {
        Input& input = backend_->GetEngine().GetInput();
        input.QueuePointerDown(At(from));
        Frame();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input.QueuePointerMove(At(from + (to - from) * t));
            Frame();
        }
        input.QueuePointerUp(At(to));
        Frame();
    }
    void Key(quibb::Key k) {
        Input& input = backend_->GetEngine().GetInput();
        input.QueueKeyDown(k);
        Frame();
        input.QueueKeyUp(k);
        Frame();
    }
    // Strokes from row `from` up to row `to` of twelve across the card, as the scripts scratch at 540 x 960.
    void Scratch(int from, int to) {
        for (int row = from; row < to; ++row) {
            const float y = (240.0f + 45.0f * row) / 960;
            const bool right = row % 2 == 0;
            Drag({right ? 120.0f / 540 : 420.0f / 540, y}, {right ? 420.0f / 540 : 120.0f / 540, y}, 15);
        }
    }

    int w_, h_;
    double traceMs_;
    test::QuietLog quiet_;
    test::GameDataFolder data_;
    test::DiskSyncs syncs_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<SdlScreenshot::Target> target_;
    StartupScene* boot_ = nullptr;
    const Node* bootRoot_ = nullptr;
    bool steady_ = false, resting_ = false;
};

void BM_DesktopPlayThrough(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    const bool quick = state.range(1) != 0;
    std::vector<Phase> worst;
    double firstFrame = 0, slowest = 0, slowestButSide = 0, sideStores = 0;
    int over8 = 0, steadyFrames = 0;
    long steadyAllocs = 0;
    for (auto _ : state) {
        PlayThrough play(w, h, std::getenv("QUIBB_PLAY_TRACE"), quick);
        play.Play();
        if (!play.error.empty()) {
            state.SkipWithError(play.error.c_str());
            return;
        }
        if (worst.empty()) worst = play.phases;
        for (size_t i = 0; i < worst.size() && i < play.phases.size(); ++i) {
            worst[i].first = std::max(worst[i].first, play.phases[i].first);
            worst[i].steady = std::max(worst[i].steady, play.phases[i].steady);
            worst[i].syncs = std::max(worst[i].syncs, play.phases[i].syncs);
        }
        firstFrame = std::max(firstFrame, play.firstFrameMs);
        slowest = std::max(slowest, play.slowest);
        slowestButSide = std::max(slowestButSide, play.slowestButSide);
        sideStores = std::max(sideStores, play.sideStores);
        over8 += play.over8;
        steadyAllocs += play.steadyAllocs;
        steadyFrames += play.steadyFrames;
    }
    for (size_t i = 0; i < worst.size(); ++i) {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "%02zu_", i + 1);
        state.counters[prefix + worst[i].name + "_first"] = worst[i].first;
        state.counters[prefix + worst[i].name + "_steady"] = worst[i].steady;
        state.counters[prefix + worst[i].name + "_syncs"] = static_cast<double>(worst[i].syncs);
    }
    state.counters["first_frame_ms"] = firstFrame;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_but_side_stores_ms"] = slowestButSide;
    state.counters["side_store_wait_ms"] = sideStores;
    state.counters["over_8ms"] = over8;
    state.counters["steady_allocs"] = steadyFrames > 0 ? static_cast<double>(steadyAllocs) / steadyFrames : 0;
}
// quick:1 plays the same through with the rasteriser writing one pixel a frame: seconds instead of a minute, for
// ./check to see the whole play-through run (its times are not the window's).
BENCHMARK(BM_DesktopPlayThrough)
    ->ArgNames({"", "quick"})
    ->Args({540, 0})
    ->Args({1080, 0})
    ->Args({540, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The window's memory over fifty rounds of one ticket from a cold start (run alone in its process: the resident
// memory is the whole process's). rss_1_mb, rss_2_mb and rss_50_mb are the resident memory after the first, second
// and last round, growth_mb the most it rose above the second round's in the rounds after it, art_mb and masked_mb
// what the renderer keeps at the end: drawings' textures, and masked cards' textures and pixels.
void BM_DesktopRoundsMemory(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    constexpr int kRounds = 50;
    std::vector<double> rss;
    double art = 0, masked = 0;
    for (auto _ : state) {
        PlayThrough play(w, h, std::getenv("QUIBB_PLAY_TRACE"), true);
        rss = play.PlayRounds(kRounds);
        art = play.artMb;
        masked = play.maskedMb;
        if (!play.error.empty() || rss.size() < kRounds) {
            state.SkipWithError(play.error.empty() ? "too few rounds" : play.error.c_str());
            return;
        }
    }
    state.counters["rss_1_mb"] = rss[0];
    state.counters["rss_2_mb"] = rss[1];
    state.counters["rss_10_mb"] = rss[9];
    state.counters["rss_50_mb"] = rss.back();
    double growth = 0;
    for (size_t i = 2; i < rss.size(); ++i) growth = std::max(growth, rss[i] - rss[1]);
    state.counters["growth_mb"] = growth;
    state.counters["art_mb"] = art;
    state.counters["masked_mb"] = masked;
}
BENCHMARK(BM_DesktopRoundsMemory)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quibb
