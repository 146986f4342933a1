// The cost of drawing a frame into video memory through the ordering-table walk, against a plain
// fill and a plain copy of the same 640 x 240 pixels.
//
// The frame: 300 background sprites of 32 x 16 from a 16-bit page, which cover the screen once,
// 60 semi-transparent textured quads of 32 x 32 over them, and a line of debug text. Then a
// single blended tile over the whole screen.

#include "Game/GameMain.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Renderer/Tiles.hpp"

#include "BenchSupport.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

namespace RasteriserBench {

namespace {

constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;
constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight * 2;

constexpr s16 kPageX = 640;
constexpr s16 kPageY = 256;
constexpr s16 kSheetSize = 64;

constexpr s32 kSpriteWidth = 32;
constexpr s32 kSpriteHeight = 16;
constexpr s32 kSpriteColumns = kScreenWidth / kSpriteWidth;
constexpr s32 kSpriteCount = 300;
static_assert(kSpriteCount == kSpriteColumns * (kScreenHeight / kSpriteHeight), "the sprites cover the screen once");
constexpr s32 kQuadCount = 60;
constexpr s16 kQuadSize = 32;

constexpr char kText[] = "SCORE 0012345  LIVES 3  ZONE 4";

// Video memory of the display type, a sheet of 16-bit texels and the display's drawing area.
// Every benchmark of the run shares it.
struct RasteriserRig
{
    RasteriserRig()
    {
        ok = PSX_EMU_SetDispType_4F9960(2) == 0;
        PSX_EMU_Init_4F9CD0(false);
        ok = ok && PSX_EMU_VideoAlloc_4F9D70() == 0;
        if (!ok)
        {
            return;
        }

        // Opaque colours only, so that every sprite writes every pixel.
        std::vector<u8> sheet;
        for (s32 y = 0; y < kSheetSize; ++y)
        {
            for (s32 x = 0; x < kSheetSize; ++x)
            {
                const u16 consoleColour = static_cast<u16>(1 + ((x ^ y) & 31) + ((y & 31) << 5) + ((x & 31) << 10));
                sheet.push_back(static_cast<u8>(consoleColour));
                sheet.push_back(static_cast<u8>(consoleColour >> 8));
            }
        }
        const PSX_RECT sheetRect{kPageX, kPageY, kSheetSize, kSheetSize};
        ok = renderer.Upload(IRenderer::BitDepth::e16Bit, sheetRect, sheet.data()) == 1;

        PSX_DRAWENV env{};
        PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, kScreenWidth, kScreenHeight);
        PSX_PutDrawEnv_4F5980(&env);
        // Full semi-transparency, as without "-qwfast".
        dword_5CA4D4 = 0;
    }

    // The walk of PSX_DrawOTag_4F6540 with a renderer of our own, so that no window is needed
    // and the process's renderer is left to the other benchmarks.
    void Draw(PrimHeader** ot)
    {
        BMP_Lock_4F1FF0(&sPsxVram_C1D160);
        spBitmap_C2D038 = &sPsxVram_C1D160;
        DrawOTag_WalkOrderingTable(ot, &renderer, 0, 0);
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        renderer.EndFrame();
    }

    bool ok = false;
    SoftwareRenderer renderer;
};

// Pixels of the screen that still hold video memory's cleared value.
s32 UncoveredPixels()
{
    const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
    s32 count = 0;
    for (s32 y = 0; pixels && y < kScreenHeight; ++y)
    {
        const auto* row = reinterpret_cast<const u16*>(pixels + y * sPsxVram_C1D160.mPitch);
        for (s32 x = 0; x < kScreenWidth; ++x)
        {
            count += row[x] == 0x0020;
        }
    }
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    return pixels ? count : -1;
}

RasteriserRig& Rig()
{
    static RasteriserRig rig;
    return rig;
}

s32 SheetPage(TPageAbr abr)
{
    return PSX_getTPage_4F60E0(TPageMode::e16Bit_2, abr, kPageX, kPageY);
}

// The records of the frame, made once; the table is cleared and filled again every frame, as
// the game does.
struct Frame
{
    Frame()
    {
        Init_SetTPage_4F5B60(&page, 0, 0, SheetPage(TPageAbr::eBlend_0));
        for (s32 i = 0; i < kSpriteCount; ++i)
        {
            Prim_Sprt& sprite = sprites[i];
            Sprt_Init_4F8910(&sprite);
            sprite.mBase.mCode |= 1;
            sprite.mBase.mR0 = sprite.mBase.mG0 = sprite.mBase.mB0 = 128;
            sprite.mX = static_cast<s16>((i % kSpriteColumns) * kSpriteWidth);
            sprite.mY = static_cast<s16>((i / kSpriteColumns) * kSpriteHeight);
            sprite.mU = static_cast<u8>((i % 2) * kSpriteWidth);
            sprite.mV = static_cast<u8>((i % 4) * kSpriteHeight);
            sprite.mW = kSpriteWidth;
            sprite.mH = kSpriteHeight;
        }
        for (s32 i = 0; i < kQuadCount; ++i)
        {
            Poly_FT4& quad = quads[i];
            PolyFT4_Init(&quad);
            quad.mBase.mCode |= 1 | 2;
            quad.mBase.mR0 = quad.mBase.mG0 = quad.mBase.mB0 = 128;
            const s16 x = static_cast<s16>((i * 97) % (kScreenWidth - kQuadSize));
            const s16 y = static_cast<s16>((i * 53) % (kScreenHeight - kQuadSize));
            constexpr u8 kLast = kQuadSize - 1;
            const u16 tpage = static_cast<u16>(SheetPage(i % 2 ? TPageAbr::eBlend_1 : TPageAbr::eBlend_0));
            quad.mX0 = x;
            quad.mY0 = y;
            quad.mU0 = 0;
            quad.mV0 = 0;
            quad.mVerts[0] = {static_cast<s16>(x + kQuadSize), y, kLast, 0, tpage};
            quad.mVerts[1] = {x, static_cast<s16>(y + kQuadSize), 0, kLast, 0};
            quad.mVerts[2] = {static_cast<s16>(x + kQuadSize), static_cast<s16>(y + kQuadSize), kLast, kLast, 0};
        }
    }

    // The page first, then the sprites, then the quads over them.
    void Fill() { FillParts(true, true); }

    // One part of the frame alone, for the stage figures.
    void FillParts(bool withSprites, bool withQuads)
    {
        PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
        OrderingTable_Add_4F8AA0(&ot[0], &page.mBase);
        for (Prim_Sprt& sprite : sprites)
        {
            if (withSprites)
            {
                OrderingTable_Add_4F8AA0(&ot[1], &sprite.mBase);
            }
        }
        for (Poly_FT4& quad : quads)
        {
            if (withQuads)
            {
                OrderingTable_Add_4F8AA0(&ot[2], &quad.mBase);
            }
        }
    }

    Prim_SetTPage page{};
    std::array<Prim_Sprt, kSpriteCount> sprites{};
    std::array<Poly_FT4, kQuadCount> quads{};
    // Last: the walk takes an address one past the last slot for the table's end, so no record
    // may sit there.
    std::array<PrimHeader*, 4> ot{};
};

void BM_RasteriserFrame(benchmark::State& state)
{
    RasteriserRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    static Frame frame;
    auto drawFrame = [&rig] {
        frame.Fill();
        rig.Draw(frame.ot.data());
        BMP_Draw_String_4F2230(&sPsxVram_C1D160, 8, 224, 0, 0, kText);
    };

    // Once, to make sure the sprites cover the screen, before timing it.
    const PSX_RECT screen{0, 0, kScreenWidth, kScreenHeight};
    PSX_ClearImage_4F5BD0(&screen, 0, 0, 0);
    drawFrame();
    if (UncoveredPixels() != 0)
    {
        state.SkipWithError("the sprites do not cover the screen");
        return;
    }

    for (auto _ : state)
    {
        drawFrame();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kScreenBytes));
}
BENCHMARK(BM_RasteriserFrame)->Unit(benchmark::kMicrosecond);

// The frame's stages one at a time, over the frame drawn once: the sprites, the quads, the text.
void BM_RasteriserFrameStage(benchmark::State& state)
{
    RasteriserRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    static Frame frame;
    frame.Fill();
    rig.Draw(frame.ot.data());

    const s64 stage = state.range(0);
    for (auto _ : state)
    {
        if (stage == 2)
        {
            BMP_Draw_String_4F2230(&sPsxVram_C1D160, 8, 224, 0, 0, kText);
        }
        else
        {
            frame.FillParts(stage == 0, stage == 1);
            rig.Draw(frame.ot.data());
        }
        benchmark::ClobberMemory();
    }
    static const char* const kStageNames[] = {"sprites", "quads", "text"};
    state.SetLabel(kStageNames[stage]);
}
BENCHMARK(BM_RasteriserFrameStage)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_RasteriserBlendedTile(benchmark::State& state)
{
    RasteriserRig& rig = Rig();
    if (!rig.ok)
    {
        state.SkipWithError("no video memory");
        return;
    }
    // The records and their table apart, so that neither record sits one past the last slot,
    // where the walk takes it for the table's end.
    struct
    {
        Prim_SetTPage page{};
        Prim_Tile tile{};
        std::array<PrimHeader*, 2> ot{};
    } records;
    Prim_SetTPage& page = records.page;
    Prim_Tile& tile = records.tile;
    std::array<PrimHeader*, 2>& ot = records.ot;
    Init_SetTPage_4F5B60(&page, 0, 0, SheetPage(TPageAbr::eBlend_0));
    Tile_Init(&tile);
    tile.mBase.mCode |= 2;
    tile.mBase.mR0 = 96;
    tile.mBase.mG0 = 48;
    tile.mBase.mB0 = 24;
    tile.mW = kScreenWidth;
    tile.mH = kScreenHeight;
    for (auto _ : state)
    {
        PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
        OrderingTable_Add_4F8AA0(&ot[0], &page.mBase);
        OrderingTable_Add_4F8AA0(&ot[1], &tile.mBase);
        rig.Draw(ot.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kScreenBytes));
}
BENCHMARK(BM_RasteriserBlendedTile)->Unit(benchmark::kMicrosecond);

// The floors: the same number of bytes filled, and copied.
void BM_RasteriserScreenMemset(benchmark::State& state)
{
    std::vector<u8> to(kScreenBytes);
    u8 value = 0;
    for (auto _ : state)
    {
        std::memset(to.data(), ++value, kScreenBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<s64>(state.iterations()) * static_cast<s64>(kScreenBytes));
}
BENCHMARK(BM_RasteriserScreenMemset)->Unit(benchmark::kMicrosecond);

void BM_RasteriserScreenMemcpy(benchmark::State& state)
{
    BenchSupport::MemcpyBaseline(state, kScreenBytes);
}
BENCHMARK(BM_RasteriserScreenMemcpy)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace RasteriserBench
