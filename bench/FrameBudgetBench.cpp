// The frame budget of the game's 30 frames a second, printed in the same run as the benchmarks that
// are measured against it (object frames, the quick save).

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

namespace FrameBudgetBench {

namespace {

void BM_FrameBudget(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.SetIterationTime(BenchSupport::kFrameBudgetSeconds);
    }
}
BENCHMARK(BM_FrameBudget)->UseManualTime()->Iterations(1);

} // namespace

} // namespace FrameBudgetBench
