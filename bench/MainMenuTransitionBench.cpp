// One frame of the main menu's iris fully closed: eight semi-transparent gouraud triangles over the
// whole screen added to the ordering table and drawn into the display area through the rasteriser;
// against BM_ScreenCopy, the plain copy of the 640 x 240 pixels.

#include "Effects/MainMenuTransition.hpp"
#include "Psx/Psx.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

namespace MainMenuTransitionBench {

namespace {

constexpr auto kIrisLayer = static_cast<Layer>(41);
constexpr s16 kClosed = 255;

void BM_MainMenuTransitionClosed(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    BenchSupport::ScreenRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    auto* iris = mivo_new<MainMenuTransition>();
    if (!iris)
    {
        state.SkipWithError("no iris");
        return;
    }
    // Opening, so that no sound is asked for; the level is set to closed by hand.
    iris->ctor_464110(kIrisLayer, 0, 0, 16, TPageAbr::eBlend_1);
    iris->mLevel = kClosed;
    iris->mAngle = 37;
    const auto frame = [iris](PrimHeader** ot) { iris->vRender(ot); };

    const PSX_RECT screen{0, 0, BenchSupport::kScreenWidth, BenchSupport::kScreenHeight};
    PSX_ClearImage_4F5BD0(&screen, 64, 64, 64);
    const u16 before = BenchSupport::ScreenRig::PixelAt(2, 2);
    rig.Frame(frame);
    if (BenchSupport::ScreenRig::PixelAt(2, 2) == before || BenchSupport::ScreenRig::PixelAt(637, 237) == before ||
        BenchSupport::ScreenRig::PixelAt(320, 120) == before)
    {
        state.SkipWithError("the closed iris does not cover the screen");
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
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(iris);
    delete iris;
}
BENCHMARK(BM_MainMenuTransitionClosed)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace MainMenuTransitionBench
