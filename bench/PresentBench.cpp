// The cost of showing one frame: the display area of video memory goes into the window, against
// a plain copy of the 640 x 240 pixels shown. The older way (all of video memory uploaded and
// scaled by SDL, and the window surface filled at every present) is measured alongside.

#include "Input/Settings.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "Sys/SysWindow.hpp"

#include <benchmark/benchmark.h>

#include <SDL_rect.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace PresentBench {

namespace {

constexpr s32 kVramWidth = 1024;
constexpr s32 kVramHeight = 512;
constexpr std::size_t kVramBytes = kVramWidth * kVramHeight * 2;
constexpr s64 kShownBytes = 640 * 240 * 2;

// One window, renderer and video memory for every benchmark of the run.
struct PresentRig
{
    PresentRig()
    {
        // Headless unless a display driver is asked for.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ok = Sdl::Init(Sdl::kInitVideo);
        window = ok ? Sdl::CreateHiddenWindow(640, 480) : nullptr;
        sHwnd_BBB9F4 = window;
        ok = window && VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr) == 0 && IRenderer::GetRenderer() &&
             BMP_New_4F1990(&vram, kVramWidth, kVramHeight, 16, 1) == 0;
        if (ok)
        {
            // Something other than one colour, so no copy can take a short cut.
            auto* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(&vram));
            for (s32 y = 0; y < kVramHeight; ++y)
            {
                for (s32 x = 0; x < kVramWidth; ++x)
                {
                    const u16 value = static_cast<u16>(x * 31 + y * 17);
                    std::memcpy(pixels + y * vram.mPitch + x * 2, &value, 2);
                }
            }
            BMP_unlock_4F2100(&vram);
        }
    }

    bool ok = false;
    SDL_Window* window = nullptr;
    Bitmap vram;
};

PresentRig& Rig()
{
    static PresentRig rig;
    return rig;
}

// The renderer's part of a present as the display does it: the display area announced, shown
// doubled into the 640 x 480 window, presented. With wholeUpload, all of video memory is uploaded
// and SDL scales it, as before the area was announced.
void BM_Present(benchmark::State& state, bool wholeUpload)
{
    PresentRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError(("no window or renderer: " + Sdl::LastError()).c_str());
        return;
    }
    IRenderer* renderer = IRenderer::GetRenderer();
    renderer->CreateBackBuffer(false, Sdl::SurfacePixelFormat(rig.vram.mSurface), kVramWidth, kVramHeight);
    const SDL_Rect source{0, 0, 640, 240};
    const SDL_Rect destination{0, 0, 640, 480};
    const void* pixels = Sdl::SurfacePixels(rig.vram.mSurface);

    for (auto _ : state)
    {
        if (wholeUpload)
        {
            renderer->UpdateBackBuffer(pixels, rig.vram.mPitch);
        }
        else
        {
            renderer->UpdateBackBufferArea(pixels, rig.vram.mPitch, source);
        }
        renderer->Clear(0, 0, 0);
        renderer->BltBackBuffer(&source, &destination);
        renderer->EndFrame();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * kShownBytes);
}
BENCHMARK_CAPTURE(BM_Present, IntoTexture, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Present, ScaledBySdl, true)->Unit(benchmark::kMicrosecond);

// The whole present as the display calls it.
void BM_CopyToFront(benchmark::State& state)
{
    PresentRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError(("no window or renderer: " + Sdl::LastError()).c_str());
        return;
    }
    const RECT displayArea{0, 0, 640, 240};
    for (auto _ : state)
    {
        VGA_CopyToFront_4F3EB0(&rig.vram, &displayArea, 0);
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * kShownBytes);
}
BENCHMARK(BM_CopyToFront)->Unit(benchmark::kMicrosecond);

// The copy of the display area into the window surface (16-bit to 15-bit colour) that every
// present used to make; now made only when the window surface is asked for.
void BM_WindowSurfaceCopy(benchmark::State& state)
{
    PresentRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError(("no window or renderer: " + Sdl::LastError()).c_str());
        return;
    }
    const RECT displayArea{0, 0, 640, 240};
    for (auto _ : state)
    {
        BMP_Blt_4F1E50(VGA_GetBitmap_4F3F00(), 0, 0, &rig.vram, &displayArea, 0);
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * kShownBytes);
}
BENCHMARK(BM_WindowSurfaceCopy)->Unit(benchmark::kMicrosecond);

// The floor: a plain copy of the 640 x 240 16-bit pixels shown, row by row out of video memory.
void BM_CopyDisplayArea(benchmark::State& state)
{
    std::vector<u8> from(kVramBytes, 0x5A);
    std::vector<u8> to(static_cast<std::size_t>(kShownBytes));
    for (auto _ : state)
    {
        for (s32 y = 0; y < 240; ++y)
        {
            std::memcpy(to.data() + y * 1280, from.data() + y * kVramWidth * 2, 1280);
        }
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * kShownBytes);
}
BENCHMARK(BM_CopyDisplayArea)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace PresentBench
