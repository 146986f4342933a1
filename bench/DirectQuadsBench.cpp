// The cost of drawing a 128 x 128 sprite straight from its 4-bit compressed frame, at full and at
// half size, against a plain copy of the same 128 x 128 pixels.

#include "Game/GameMain.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/Polygons.hpp"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace DirectQuadsBench {

namespace {

constexpr s32 kFrameSize = 128;
// The palette's place has to survive the packing in FrameQuad, which drops the low four bits of
// the column, so the column must be a multiple of 16. Row 480 lies below the 240 rows of the
// drawing area, so the sprite never overwrites its own palette.
constexpr s32 kClutX = 0;
constexpr s32 kClutY = 480;
constexpr std::size_t kFramePixels = std::size_t{kFrameSize} * kFrameSize;

// A disc of colour bands with transparent corners, as 4-bit skip and run groups.
std::vector<u8> CompressedFrame()
{
    std::vector<u8> codes;
    // Index 0 is transparent; inside the disc the modulo keeps the index within 1 to 15. The
    // centre (64, 64) gives (12 + 9) % 15 + 1 = 7.
    auto texel = [](s32 x, s32 y) {
        const s32 dx = x - 64;
        const s32 dy = y - 64;
        return dx * dx + dy * dy > 62 * 62 ? 0 : (x / 5 + y / 7) % 15 + 1;
    };
    for (s32 y = 0; y < kFrameSize; ++y)
    {
        s32 x = 0;
        while (x < kFrameSize)
        {
            s32 skip = 0;
            // Skip and run each stop at 15, the most a nibble holds, so longer stretches take
            // several groups. Row 0 is wholly transparent: eight groups of (15, 0), then (8, 0).
            // Row 64 starts with skip 2, run 15. A texel is either transparent or not, so every
            // group advances x by at least one.
            while (x + skip < kFrameSize && texel(x + skip, y) == 0 && skip < 15)
            {
                ++skip;
            }
            s32 run = 0;
            while (x + skip + run < kFrameSize && texel(x + skip + run, y) != 0 && run < 15)
            {
                ++run;
            }
            codes.push_back(static_cast<u8>(skip));
            codes.push_back(static_cast<u8>(run));
            for (s32 i = 0; i < run; ++i)
            {
                codes.push_back(static_cast<u8>(texel(x + skip + i, y)));
            }
            x += skip + run;
        }
    }
    // Two little-endian 16-bit sizes lead the stream. The codes follow two to a byte, the earlier
    // in the low nibble, and run on from row to row without realignment; an odd count is padded
    // with 0.
    std::vector<u8> stream = {kFrameSize, 0, kFrameSize, 0};
    for (std::size_t i = 0; i < codes.size(); i += 2)
    {
        const u8 high = i + 1 < codes.size() ? codes[i + 1] : 0;
        stream.push_back(static_cast<u8>(high << 4 | codes[i]));
    }
    return stream;
}

// Video memory of the display type, locked as the drawing target with the display's drawing area,
// a palette and the frame.
struct DirectQuadRig
{
    DirectQuadRig() : stream(CompressedFrame())
    {
        ok = PSX_EMU_SetDispType_4F9960(2) == 0;
        PSX_EMU_Init_4F9CD0(false);
        ok = ok && PSX_EMU_VideoAlloc_4F9D70() == 0;
        if (!ok)
        {
            return;
        }
        PSX_DRAWENV env{};
        PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
        PSX_PutDrawEnv_4F5980(&env);
        // Points into the rig's own stream, which must not be resized or moved while the rig is in
        // use.
        data = DirectQuadData{stream.data(), static_cast<u32>(stream.size())};
        source.assign(kFramePixels, 0x1234);
        destination.assign(kFramePixels, 0);
    }

    // Pixels of the locked video memory, with the palette written and the page applied.
    u16* Lock()
    {
        auto* pixels = static_cast<u16*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        if (!pixels)
        {
            return nullptr;
        }
        spBitmap_C2D038 = &sPsxVram_C1D160;
        // The pitch is in bytes, hence the halving to step in 16-bit pixels.
        u16* clut = pixels + kClutY * (sPsxVram_C1D160.mPitch / 2) + kClutX;
        for (s32 i = 1; i < 16; ++i)
        {
            // Three five-bit channels, with bit 5 left clear; only i * 3 can exceed 31 and needs
            // the mask. Entry 1 is 2 << 11 | 30 << 6 | 3 = 0x1783.
            clut[i] = static_cast<u16>((i * 2) << 11 | (31 - i) << 6 | (i * 3 & 31));
        }
        // Makes the request for page 0 a change even when page 0 was the last one active.
        sActiveTPage_578318 = -1;
        PSX_TPage_Change_4F6430(0);
        return pixels;
    }

    bool ok = false;
    std::vector<u8> stream;
    DirectQuadData data;
    std::vector<u16> source;
    std::vector<u16> destination;
};

DirectQuadRig& Rig()
{
    static DirectQuadRig rig;
    return rig;
}

OT_Prim FrameQuad(s32 size)
{
    OT_Prim quad{};
    quad.field_B_code = 1;
    quad.field_C_vert_count = 4;
    quad.field_12_clut = static_cast<s16>((kClutY << 6) | (kClutX >> 4));
    // Positions carry four fractional bits. Only two opposite corners, 0 and 2, are filled in; the
    // others stay zero. At size 64 corner 2 lies at (164, 104), stored as (2624, 1664).
    quad.field_14_verts[0].field_0_x0 = 100 * 16;
    quad.field_14_verts[0].field_4_y0 = 40 * 16;
    quad.field_14_verts[2].field_0_x0 = (100 + size) * 16;
    quad.field_14_verts[2].field_4_y0 = (40 + size) * 16;
    quad.field_14_verts[2].field_14_u0 = kFrameSize - 1;
    quad.field_14_verts[2].field_18_v0 = kFrameSize - 1;
    return quad;
}

void DrawFrame(benchmark::State& state, s32 size)
{
    DirectQuadRig& rig = Rig();
    // Locking and writing the palette happen once, outside the timed loop; a successful lock is
    // held until the unlock after it.
    if (!rig.ok || !rig.Lock())
    {
        state.SkipWithError("no video memory");
        return;
    }
    for (auto _ : state)
    {
        OT_Prim quad = FrameQuad(size);
        PSX_Render_PolyFT4_4bit_517880(&quad, size, size, &rig.data);
        benchmark::ClobberMemory();
    }
    BMP_unlock_4F2100(&sPsxVram_C1D160);
}

void BM_DirectQuad4BitFullSize(benchmark::State& state)
{
    // 127, the span of the texture coordinates 0 to 127, so one pixel steps one texel.
    DrawFrame(state, kFrameSize - 1);
}
BENCHMARK(BM_DirectQuad4BitFullSize);

void BM_DirectQuad4BitHalfSize(benchmark::State& state)
{
    DrawFrame(state, kFrameSize / 2);
}
BENCHMARK(BM_DirectQuad4BitHalfSize);

// The floor: the frame's pixels copied once.
void BM_DirectQuadPixelCopy(benchmark::State& state)
{
    DirectQuadRig& rig = Rig();
    for (auto _ : state)
    {
        std::memcpy(rig.destination.data(), rig.source.data(), kFramePixels * sizeof(u16));
        benchmark::DoNotOptimize(rig.destination.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DirectQuadPixelCopy);

} // namespace

} // namespace DirectQuadsBench
