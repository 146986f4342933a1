// One textured quad that carries its own pixel data, drawn through the ordering-table walk into
// the emulated video memory as a frame of the game draws it: the walk hands it to the polygon
// conversion, which sends it to the 4-bit or 8-bit compressed-sprite renderer or to the masked
// copy by its texture page.
//
// Input: a 28-byte head, then the quad's data (a compressed frame stream, its u16 width and height
// first, or a mask of one u32 per row), given its own allocation of exactly its size.
//   0       bit 0 raw texture, bit 1 semi-transparent, bit 2 a clip primitive before the quad
//   1..3    colour
//   4..11   s16 x0, y0 and the quad's width and height in screen units (x1 = x0 + width, ...)
//   12..15  texture coordinates: left u, right u, top v, bottom v
//   16..17  palette word; 18..19 texture-page word
//   20..27  s16 clip rectangle x, y, w, h
// Video memory is put back to the same pattern before every input, so the palettes and the camera
// image a quad reads are the same for every run of an input.

#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"

#include "FuzzSupport.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace direct_quads_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 28;
constexpr u8 kFlagRaw = 0x01;
constexpr u8 kFlagSemiTrans = 0x02;
constexpr u8 kFlagClip = 0x04;

std::vector<u16> sPattern;

s16 S16(const std::uint8_t* at)
{
    return static_cast<s16>(at[0] | (at[1] << 8));
}

u16 U16(const std::uint8_t* at)
{
    return static_cast<u16>(at[0] | (at[1] << 8));
}

// Rows of four kinds, so that a palette taken anywhere gives each way of treating zero colours
// and semi-transparency: mixed colours (some 0, some only the semi-transparency bit), all
// semi-transparent, none semi-transparent and none 0, and 0 at every 16th entry only.
u16 PatternPixel(u32 x, u32 y)
{
    u32 h = (x * 0x9E3779B1u) ^ (y * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    const u16 colour = static_cast<u16>(h);
    switch (y % 4)
    {
        case 0:
            if (((h >> 20) & 7) == 0)
            {
                return 0;
            }
            if (((h >> 24) & 15) == 0)
            {
                return 0x20;
            }
            return colour;
        case 1:
            return static_cast<u16>(colour | 0x20);
        case 2:
            return static_cast<u16>((colour & ~0x20) | 1);
        default:
            return x % 16 == 0 ? 0 : static_cast<u16>(colour | 1);
    }
}

bool ResetVideoMemory()
{
    Bitmap* vram = GetPsxVram();
    auto* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
    if (!pixels)
    {
        return false;
    }
    for (s32 y = 0; y < kPsxVramHeight; ++y)
    {
        std::memcpy(pixels + static_cast<std::ptrdiff_t>(y) * vram->mPitch, sPattern.data() + y * kPsxVramWidth,
                    kPsxVramWidth * sizeof(u16));
    }
    BMP_unlock_4F2100(vram);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::InitVideoAndRenderer();
    sPattern.resize(static_cast<std::size_t>(kPsxVramWidth) * kPsxVramHeight);
    for (u32 y = 0; y < static_cast<u32>(kPsxVramHeight); ++y)
    {
        for (u32 x = 0; x < static_cast<u32>(kPsxVramWidth); ++x)
        {
            sPattern[y * kPsxVramWidth + x] = PatternPixel(x, y);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    if (!ResetVideoMemory())
    {
        std::abort();
    }

    // The display's drawing environment of every frame.
    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, 640, 240);
    PSX_PutDrawEnv_4F5980(&env);

    const u8 flags = data[0];
    const s16 x0 = S16(data + 4);
    const s16 y0 = S16(data + 6);
    const s16 x1 = static_cast<s16>(x0 + S16(data + 8));
    const s16 y1 = static_cast<s16>(y0 + S16(data + 10));
    const u8 uLeft = data[12];
    const u8 uRight = data[13];
    const u8 vTop = data[14];
    const u8 vBottom = data[15];

    Poly_FT4 quad{};
    PolyFT4_Init(&quad);
    Poly_Set_SemiTrans_4F8A60(&quad.mBase, (flags & kFlagSemiTrans) ? 1 : 0);
    Poly_Set_Blending_4F8A20(&quad.mBase, (flags & kFlagRaw) ? 1 : 0);
    Prim_SetRGB0(&quad, data[1], data[2], data[3]);
    Prim_SetClut(&quad, U16(data + 16));
    Prim_SetTexturePage(&quad, U16(data + 18));
    Prim_SetXY0(&quad, x0, y0);
    Prim_SetXY1(&quad, x1, y0);
    Prim_SetXY2(&quad, x0, y1);
    Prim_SetXY3(&quad, x1, y1);
    Prim_SetUV0(&quad, uLeft, vTop);
    Prim_SetUV1(&quad, uRight, vTop);
    Prim_SetUV2(&quad, uLeft, vBottom);
    Prim_SetUV3(&quad, uRight, vBottom);

    const std::vector<u8> payload(data + kHeadBytes, data + size);
    DirectQuadData extra{payload.data(), static_cast<u32>(payload.size())};
    SetPrimExtraPointer(&quad.mBase, &extra);

    Prim_PrimClipper clipper{};
    const PSX_RECT clipRect{S16(data + 20), S16(data + 22), S16(data + 24), S16(data + 26)};
    Init_PrimClipper_4F5B80(&clipper, &clipRect);

    // Slot 1 is drawn after slot 0: the clip rectangle first, then the quad.
    std::array<PrimHeader*, 2> ot{};
    PSX_ClearOTag_4F6290(ot.data(), static_cast<s32>(ot.size()));
    if (flags & kFlagClip)
    {
        OrderingTable_Add_4F8AA0(&ot[0], &clipper.mBase);
    }
    OrderingTable_Add_4F8AA0(&ot[1], &quad.mBase);

    const int result = Fuzz::RunOneInput([&] { PSX_DrawOTag_4F6540(ot.data()); });
    // A rejected input may leave the walk's lock behind.
    BMP_unlock_4F2100(&sPsxVram_C1D160);
    IRenderer::GetRenderer()->EndFrame();
    return result;
}

} // namespace direct_quads_fuzzer
