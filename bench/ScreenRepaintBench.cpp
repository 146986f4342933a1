// A full-screen repaint of the camera background: every tile dirty in the previous layer, the
// screen manager's render turns them into its ordering-table entries (one sprite per row, 15 in
// all) and the table is drawn into the display area; against a plain copy of the 640 x 240
// pixels.

#include "Core/MivoMemory.hpp"
#include "Game/GameMain.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include "fixtures/Mivo/ObjectList.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>
#include <easylogging++.h>

#include <array>
#include <cstring>
#include <vector>

namespace ScreenRepaintBench {

namespace {

constexpr s32 kScreenWidth = ScreenManager::kCameraWidth;
constexpr s32 kScreenHeight = ScreenManager::kCameraHeight;
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * 2;
// The highest ordering-table layer a tile is added at is 37.
constexpr s32 kOtSlots = 43;

// Opaque colours only (0 is transparent for a sprite), so that a pixel left out shows.
u16 CameraPixel(s32 x, s32 y)
{
    return static_cast<u16>(0x8000 | ((x * 7 + y * 13) & 0x7FFF) | 1);
}

// Video memory with a camera picture in the camera area, the screen manager, and a renderer of
// our own, so that no window is needed and the process's renderer is left alone.
class RepaintRig
{
public:
    RepaintRig()
    {
        BenchSupport::QuietLog quiet;
        if (!BenchSupport::EnsureVideoMemory())
        {
            return;
        }
        ResourceManager::Init_49BCE0();
        Vram_init_495660();

        mManager = mObjects.Adopt(mivo_new<ScreenManager>());
        mManager->ctor_40E3E0(nullptr, &mCameraPos);

        auto* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        if (!pixels)
        {
            return;
        }
        for (s32 y = 0; y < kScreenHeight; ++y)
        {
            auto* row = reinterpret_cast<u16*>(pixels + (ScreenManager::kCameraVramY + y) * sPsxVram_C1D160.mPitch);
            for (s32 x = 0; x < kScreenWidth; ++x)
            {
                row[ScreenManager::kCameraVramX + x] = CameraPixel(x, y);
            }
        }
        BMP_unlock_4F2100(&sPsxVram_C1D160);

        PSX_DRAWENV env{};
        PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, kScreenWidth, kScreenHeight);
        PSX_PutDrawEnv_4F5980(&env);
        dword_5CA4D4 = 0;
        ok = true;
    }

    ~RepaintRig() { Vram_init_495660(); }

    // One frame of the repaint: the whole previous layer dirty, the render, the draw.
    void Frame()
    {
        mManager->InvalidateRect_40EC90(0, 0, kScreenWidth - 1, kScreenHeight - 1,
                                        static_cast<s16>(mManager->mPreviousLayer));
        PSX_ClearOTag_4F6290(mOt.data(), kOtSlots);
        mManager->VRender_40E6E0(mOt.data());

        // The walk of PSX_DrawOTag_4F6540 with the rig's renderer.
        BMP_Lock_4F1FF0(&sPsxVram_C1D160);
        spBitmap_C2D038 = &sPsxVram_C1D160;
        DrawOTag_WalkOrderingTable(mOt.data(), &mRenderer, 0, 0);
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        mRenderer.EndFrame();
    }

    // The sprites added at the background layer.
    s32 BackgroundSprites() const
    {
        s32 count = 0;
        const auto* nextSlot = reinterpret_cast<const PrimHeader*>(&mOt[2]);
        for (const PrimHeader* prim = mOt[1]; prim && prim != kOrderingTableEnd && prim != nextSlot; prim = prim->mNext)
        {
            count += (prim->mCode & ~3) == eSprt;
        }
        return count;
    }

    // The display area is the camera picture, pixel for pixel.
    static bool ScreenShowsCamera()
    {
        const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        bool same = pixels != nullptr;
        for (s32 y = 0; same && y < kScreenHeight; ++y)
        {
            const auto* row = reinterpret_cast<const u16*>(pixels + y * sPsxVram_C1D160.mPitch);
            for (s32 x = 0; same && x < kScreenWidth; ++x)
            {
                same = row[x] == CameraPixel(x, y);
            }
        }
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        return same;
    }

    bool ok = false;

private:
    Fixtures::ScopedObjectList mObjects;
    FP_Point mCameraPos = {};
    ScreenManager* mManager = nullptr;
    SoftwareRenderer mRenderer;
    // Last: the walk takes the address one past the last slot for the table's end.
    std::array<PrimHeader*, kOtSlots + 1> mOt{};
};

void BM_ScreenRepaint(benchmark::State& state)
{
    RepaintRig rig;
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    const PSX_RECT screen{0, 0, static_cast<s16>(kScreenWidth), static_cast<s16>(kScreenHeight)};
    PSX_ClearImage_4F5BD0(&screen, 0, 0, 0);
    rig.Frame();
    if (rig.BackgroundSprites() != 15 || !RepaintRig::ScreenShowsCamera())
    {
        state.SkipWithError("the repaint is not 15 row sprites that show the camera picture");
        return;
    }

    for (auto _ : state)
    {
        rig.Frame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kScreenBytes));
}
BENCHMARK(BM_ScreenRepaint)->Unit(benchmark::kMicrosecond);

void BM_ScreenRepaintMemcpy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kScreenBytes);
}
BENCHMARK(BM_ScreenRepaintMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace ScreenRepaintBench
