// One frame of the pause menu's darkening (its main page, without the font the main menu loads):
// the full-screen subtractive quad added to the ordering table and drawn into the display area
// through the rasteriser; against the plain copy of the 640 x 240 pixels (BM_ScreenCopy).

#include "Menus/PauseMenu.hpp"
#include "Psx/Psx.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

namespace PauseMenuBench {

namespace {

void BM_PauseMenuDarkening(benchmark::State& state)
{
    BenchSupport::QuietLog quiet;
    BenchSupport::ScreenRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    PauseMenu* savedMenu = pPauseMenu_5C9300;
    auto* menu = mivo_new<PauseMenu>();
    menu->ctor_48FB80();
    menu->mActivePage = sPM_Page_Main_5625A0;
    const auto frame = [menu](PrimHeader** ot) { menu->Render_490BD0(ot); };

    const PSX_RECT screen{0, 0, BenchSupport::kScreenWidth, BenchSupport::kScreenHeight};
    PSX_ClearImage_4F5BD0(&screen, 200, 200, 200);
    const u16 before = BenchSupport::ScreenRig::PixelAt(320, 200);
    rig.Frame(frame);
    if ((BenchSupport::ScreenRig::PixelAt(320, 200) >> 11) == (before >> 11))
    {
        state.SkipWithError("the menu does not darken the screen");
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
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(menu);
    delete menu;
    pPauseMenu_5C9300 = savedMenu;
}
BENCHMARK(BM_PauseMenuDarkening)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace PauseMenuBench
