// One headless frame of a scene the size of the game's busiest screens: 2,000 nodes in a tree (20 parents of 100
// children) and 550 looping tweens (moves, scales and canvas-group fades) running on them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/Tweens.h"

namespace quibb {
namespace {

void BM_EngineStepWithTweens(benchmark::State& state) {
    Engine engine;
    std::vector<Node*> leaves;
    for (int p = 0; p < 20; ++p) {
        Node& parent = engine.SceneRoot().AddChild<Node>("parent");
        for (int c = 0; c < 100; ++c) leaves.push_back(&parent.AddChild<Node>("child"));
    }
    for (int i = 0; i < 550; ++i) {
        Node& n = *leaves[static_cast<size_t>(i) * 3 % leaves.size()];
        const float duration = 0.5f + static_cast<float>(i % 7) * 0.1f;
        Tween t;
        switch (i % 3) {
            case 0:
                t = Tweens::MoveLocal(n, {static_cast<float>(i), 10, 0}, duration);
                break;
            case 1:
                t = Tweens::Scale(n, 1.5f, duration).SetEase(Ease::InOutSine);
                break;
            default:
                t = Tweens::Fade(n, 0, duration).SetEase(Ease::Linear);
                break;
        }
        t.SetLoops(-1, LoopType::Yoyo);
    }
    engine.Step(1.0f / 60);  // starts every tween
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["tweens"] = engine.Tweens().ActiveTweenCount();
}
BENCHMARK(BM_EngineStepWithTweens)->Unit(benchmark::kMicrosecond);

// A list of 8,000 items (each with a child) destroyed in one frame, as a screen clearing its list does: the frame
// that frees them.
void BM_EngineFreeDestroyedList(benchmark::State& state) {
    Engine engine;
    Node& list = engine.SceneRoot().AddChild<Node>("list");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 8000; ++i) list.AddChild<Node>("item").AddChild<Node>("label");
        for (const auto& item : list.Children()) item->Destroy();
        state.ResumeTiming();
        engine.Step(1.0f / 60);
    }
}
BENCHMARK(BM_EngineFreeDestroyedList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quibb
