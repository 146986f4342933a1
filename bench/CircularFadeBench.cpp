// One frame of the iris fade half closed (level 128): the spotlight sprite and the four bands
// around it added to the ordering table, and the table drawn into the display area through the
// rasteriser; against a plain copy of the 640 x 240 pixels.

#include "Effects/CircularFade.hpp"
#include "Game/GameLoop.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Psx.hpp"
#include "Resources/ResourceManager.hpp"

#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace CircularFadeBench {

namespace {

constexpr u32 kSpotlightResource = 316;
constexpr s16 kHalfClosed = 128;

void BM_CircularFade(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    BenchSupport::ScreenRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    const std::vector<u8> bytes =
        Fixtures::WriteAnimResource(Fixtures::JexAnimResource(static_cast<s32>(kSpotlightResource))).bytes;
    u8** spotlight = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, kSpotlightResource,
                                                                static_cast<u32>(bytes.size()));
    if (!spotlight)
    {
        state.SkipWithError("no spotlight");
        return;
    }
    std::memcpy(*spotlight, bytes.data(), bytes.size());
    const s16 savedSwappers = sNum_CamSwappers_5C1B66;
    CircularFade* fade =
        Make_Circular_Fade_4CE8C0(FP_FromInteger(184), FP_FromInteger(120), FP_FromInteger(1), 1, 0, 0);
    if (!fade || fade->mFlags.Get(BaseGameObject::kListAddFailed))
    {
        state.SkipWithError("no fade");
        return;
    }
    fade->mFadeLevel = kHalfClosed;
    const auto frame = [fade](PrimHeader** ot) { fade->vRender(ot); };

    const PSX_RECT screen{0, 0, BenchSupport::kScreenWidth, BenchSupport::kScreenHeight};
    PSX_ClearImage_4F5BD0(&screen, 200, 200, 200);
    const u16 before = BenchSupport::ScreenRig::PixelAt(2, 2);
    rig.Frame(frame);
    // The top five bits: the subtraction of nothing may still round the lowest bit of a channel.
    const auto high = [](u16 p) { return p >> 11; };
    if (high(BenchSupport::ScreenRig::PixelAt(2, 2)) == high(before) ||
        high(BenchSupport::ScreenRig::PixelAt(320, 120)) != high(before))
    {
        state.SkipWithError("the fade does not darken the corner and spare the middle");
    }
    else
    {
        for (auto _ : state)
        {
            rig.Frame(frame);
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(BenchSupport::kScreenBytes));
    }
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(fade);
    delete fade;
    sNum_CamSwappers_5C1B66 = savedSwappers;
}
BENCHMARK(BM_CircularFade)->Unit(benchmark::kMicrosecond);

void BM_ScreenCopy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, BenchSupport::kScreenBytes);
}
BENCHMARK(BM_ScreenCopy)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace CircularFadeBench
