// Painting the scratch mask: one stroke of 100 stamps with a 64 x 64 brush on a 512 x 700 mask, the cleared-fraction
// query, and beside it the full-mask scan that counting clear pixels after the fact would take.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/MaskTexture.h"
#include "tickets/ScratchTextureMask.h"

namespace quibb {
namespace {

struct Rig {
    Engine engine;
    ScratchTextureMask* stm = nullptr;
    Rig() {
        stm = &engine.SceneRoot().AddChild<Node>("Mask").AddComponent<ScratchTextureMask>();
        stm->brushTexture = ScratchTextureMask::MakeRoundBrush(64);
        stm->Init();
        stm->CreateMaskTexture({512, 700, 0});
    }
};

// 100 paint calls 3 pixels apart: each stamps once, with no gap filling.
void BM_ScratchStroke100Stamps(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.stm->CreateMaskTexture({512, 700, 0});
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            const float u = 0.1f + static_cast<float>(i) * 3.0f / 512.0f;
            rig.stm->PaintTexture(u, 0.5f, false);
        }
        rig.stm->PaintTexture_InputCanceled();
    }
    state.counters["stamps"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchStroke100Stamps)->Unit(benchmark::kMicrosecond);

void BM_ScratchFillRatioQuery(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 50; ++i) rig.stm->PaintTexture(0.2f + static_cast<float>(i) * 0.01f, 0.4f, false);
    for (auto _ : state) benchmark::DoNotOptimize(rig.stm->GetTextureFillRatio());
}
BENCHMARK(BM_ScratchFillRatioQuery)->Unit(benchmark::kNanosecond);

// What most scratch-card code does instead: count the clear pixels of the whole mask on each query.
void BM_ScratchFullMaskScan(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 50; ++i) rig.stm->PaintTexture(0.2f + static_cast<float>(i) * 0.01f, 0.4f, false);
    const MaskTexture& m = *rig.stm->maskTexture;
    for (auto _ : state) {
        const uint8_t* p = m.Data();
        size_t clear = 0;
        for (size_t i = 0; i < m.PixelCount(); ++i) clear += p[i] == 0;
        benchmark::DoNotOptimize(static_cast<float>(clear) / static_cast<float>(m.PixelCount()));
    }
}
BENCHMARK(BM_ScratchFullMaskScan)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace quibb
