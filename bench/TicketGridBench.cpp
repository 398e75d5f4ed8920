// Lays out a card per ticket type: GenerateGridForTicket with its scheduled cell writes, on the shipped catalogue.
#include <benchmark/benchmark.h>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"

namespace quibb {
namespace {

void BM_GenerateGrid(benchmark::State& state) {
    Log::SetConsole(false);
    const auto type = static_cast<TicketType>(state.range(0));
    const TicketCatalog catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
    const TicketEntry* entry = nullptr;
    for (const auto& e : catalogue.tickets)
        if (e.type == type) entry = &e;
    if (!entry) return state.SkipWithError("no ticket of this type");
    HeadlessBackend backend;
    Ticket& t = TicketCardBuilder::Build(backend.GetEngine().SceneRoot(), *entry);
    Random::Seed(1);
    int64_t n = 0;
    for (auto _ : state) {
        const int32_t level =
            (n % 3 == 0) ? -1 : static_cast<int32_t>(n % 10) % static_cast<int32_t>(entry->data.winPrices.size());
        const int32_t lv = entry->data.IsFree() && level < 0 ? 0 : level;
        benchmark::DoNotOptimize(t.GenerateGridForTicket(n, lv, entry->data.PrizeOf(lv)));
        ++n;
        // The scheduled writes run outside the timing, as the frames after the call would run them.
        state.PauseTiming();
        backend.StepFrames(42);
        state.ResumeTiming();
    }
    state.SetLabel(std::string(TicketTypeName(type)));
    Log::SetConsole(true);
}
BENCHMARK(BM_GenerateGrid)->DenseRange(0, 5)->DenseRange(7, 10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quibb
