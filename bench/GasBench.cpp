// The gases' pictures. The laughing gas filling its pixel buffer for a full-screen area (160 x 121
// pixels) from its heaving surface, against a plain copy of the buffer's bytes. One frame of the
// full death gas: its 32 quads and texture page added to the ordering table and the table drawn into
// video memory through the rasteriser, measured against the 33.3 ms frame budget ("of_budget" is
// the share of one frame).
#include "Effects/DeathGas.hpp"
#include "Effects/LaughingGas.hpp"
#include "Map/Path.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

namespace GasBench {

namespace {

constexpr s16 kGasLayer = 39;
constexpr s16 kFullLevel = 255;
constexpr s32 kFullScreenColumns = 160;
constexpr s32 kFullScreenRows = 121;
constexpr std::size_t kFullScreenBufferBytes = kFullScreenColumns * kFullScreenRows * sizeof(u16);

void BM_LaughingGasFill(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    BenchSupport::ScreenRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    // A full-screen record (368 x 240 world units over the camera at the origin) of the laughing
    // kind, named by a reference to no level, so that giving it back touches no path.
    alignas(8) u8 record[26] = {};
    Path_TLV head{};
    head.mLength = sizeof(record);
    head.mTopLeft = PSX_Point{0, 0};
    head.mBottomRight = PSX_Point{368, 240};
    std::memcpy(record, &head, sizeof(head));
    record[16] = 1;
    const s32 nowhere = static_cast<s32>(TlvItemInfoUnion::Make(0, 0xFF, 0xFF).all);

    const s32 savedCount = gGasInstanceCount_5BC214;
    auto* gas = mivo_new<LaughingGas>();
    gas->ctor_432400(static_cast<Layer>(kGasLayer), 2, reinterpret_cast<Path_TLV*>(record), nowhere);
    // Full strength and a surface that has heaved a while.
    gas->mStrength = FP_FromInteger(1);
    for (s32 i = 0; i < 30; ++i)
    {
        gas->vUpdate_432C40();
    }
    if (gas->mColumns != kFullScreenColumns || gas->mRows != kFullScreenRows)
    {
        state.SkipWithError("the area is not the full screen");
    }
    else
    {
        for (auto _ : state)
        {
            gas->DoRender_432740();
            benchmark::DoNotOptimize(gas->mPixels);
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kFullScreenBufferBytes));
    }
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(gas);
    delete gas;
    gGasInstanceCount_5BC214 = savedCount;
}
BENCHMARK(BM_LaughingGasFill)->Unit(benchmark::kMicrosecond);

void BM_LaughingGasBufferCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kFullScreenBufferBytes);
}
BENCHMARK(BM_LaughingGasBufferCopy)->Unit(benchmark::kMicrosecond);

void BM_DeathGasFullFrame(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    BenchSupport::ScreenRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    const s32 savedCount = gDeathGasCount_5BD24C;
    auto* gas = mivo_new<DeathGas>();
    gas->ctor_43C030(static_cast<Layer>(kGasLayer), 2);
    gas->mLevel = kFullLevel;
    const auto frame = [gas](PrimHeader** ot) { gas->vRender(ot); };
    const PSX_RECT screen{0, 0, BenchSupport::kScreenWidth, BenchSupport::kScreenHeight};
    PSX_ClearImage_4F5BD0(&screen, 64, 64, 64);
    const u16 before = BenchSupport::ScreenRig::PixelAt(320, 120);
    rig.Frame(frame);
    if (BenchSupport::ScreenRig::PixelAt(320, 120) == before)
    {
        state.SkipWithError("the full gas does not tint the middle of the screen");
    }
    else
    {
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
        {
            rig.Frame(frame);
            benchmark::ClobberMemory();
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        BenchSupport::ReportShareOfFrameBudget(state, elapsed.count());
    }
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(gas);
    delete gas;
    gDeathGasCount_5BD24C = savedCount;
}
BENCHMARK(BM_DeathGasFullFrame)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace GasBench
