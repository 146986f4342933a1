// One frame of 20 small critters over a full set of footstep points: the table switches sets, five
// points fall (none on a critter, so each critter tests all five, its dearest case) and every
// critter updates, measured against the 33.3 ms frame budget in the same run ("of_budget" is the
// share of one frame; target under 0.05 %).

#include "Animation/FrameCallbacks.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/Quibb.hpp"
#include "Map/Path.hpp"
#include "fixtures/PathRecords.hpp"
#include "fixtures/QuibbFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace QuibbBench {

namespace {

constexpr s32 kCritters = 20;
constexpr s16 kCellWidth = 375;
constexpr s16 kCellHeight = 260;
constexpr s16 kFloorY = 200;

class QuibbWorld
{
public:
    QuibbWorld()
    {
        if (!BenchSupport::PutAnimInHeap(Fixtures::kQuibbResourceId, Fixtures::QuibbAnimation()))
        {
            return;
        }
        for (s32 n = 0; n < kCritters; ++n)
        {
            Fixtures::QuibbFields fields;
            fields.moveTimeBase = 30;
            fields.startDirection = static_cast<s16>(n & 1);
            const s16 x = static_cast<s16>(400 + 15 * n);
            mRecords.push_back(BenchSupport::LoneRecord(
                TlvTypes::Quibbs_84,
                Fixtures::QuibbRecord(static_cast<s16>(x - 5), kFloorY - 20, static_cast<s16>(x + 5), kFloorY, fields)));
            auto* quibb = mivo_new<Quibb>();
            quibb->ctor_4C84E0(reinterpret_cast<Path_TLV*>(mRecords.back().data()), -1);
            mCritters.push_back(quibb);
        }
        ok = true;
    }

    bool ok = false;
    std::vector<Quibb*> mCritters;

private:
    BenchSupport::OneCameraLists mLists{kCellWidth, kCellHeight, kCritters * 4 + 16, kCritters * 4 + 16};
    std::vector<std::vector<u8>> mRecords;
};

void BM_QuibbTwentyCrittersOverAFullStepWatchSet(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    QuibbWorld world;
    if (!world.ok)
    {
        state.SkipWithError("the world could not be set up");
        return;
    }
    // Both sets emptied first: what other runs in this process stepped on stays out of this one.
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    Quibb::Clear_Quibb_Step_Watch_Points_449A90();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        Quibb::Clear_Quibb_Step_Watch_Points_449A90();
        for (u16 p = 0; p < kStepWatchPointsPerSet; ++p)
        {
            // High above every critter.
            Quibb_Step_Watch_Point_Add(static_cast<u16>(420 + 60 * p), 20);
        }
        for (Quibb* quibb : world.mCritters)
        {
            quibb->vUpdate();
        }
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    for (Quibb* quibb : world.mCritters)
    {
        if (quibb->mQuibbState == QuibbState::eBursting_2)
        {
            state.SkipWithError("a critter burst");
            return;
        }
    }
    BenchSupport::ReportShareOfFrameBudget(state, elapsed.count());
    BenchSupport::ReportPerObject(state, kCritters);
}
BENCHMARK(BM_QuibbTwentyCrittersOverAFullStepWatchSet);

} // namespace

} // namespace QuibbBench
