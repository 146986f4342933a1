// One frame with every primitive kind the ordering-table walk draws, rendered through the walk
// into fresh video memory and compared by hash with the image the rasteriser made when the scene
// was checked in. A change of the hash means some primitive now draws differently: render the
// scene, look at it, and only then take the new value.

#include "Game/GameMain.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/IRenderer.hpp"
#include "TessaroLibCommon/Renderer/RasteriserFixture.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace GoldenSceneTests {

namespace {

constexpr u64 kExpectedVramHash = 0xCF1AB848AF62F5D3ull;

// The scene draws into the display's 640 x 240 area; textures and palettes lie outside it.
constexpr s16 kScreenWidth = 640;
constexpr s16 kScreenHeight = 240;
constexpr s32 kTextureSize = 32;
constexpr s16 kPageY = 256;
constexpr s16 kPage4X = 640;
constexpr s16 kPage8X = 704;
constexpr s16 kPage16X = 768;
constexpr s16 kClut4X = 640;
constexpr s16 kClut4Y = 480;
constexpr s16 kClut8X = 640;
constexpr s16 kClut8Y = 481;

// Every rectangle the uploads write; nothing else outside the drawing area may change.
constexpr PSX_RECT kTexture4Rect{kPage4X, kPageY, kTextureSize / 4, kTextureSize};
constexpr PSX_RECT kTexture8Rect{kPage8X, kPageY, kTextureSize / 2, kTextureSize};
constexpr PSX_RECT kTexture16Rect{kPage16X, kPageY, kTextureSize, kTextureSize};
constexpr PSX_RECT kClut4Rect{kClut4X, kClut4Y, 16, 1};
constexpr PSX_RECT kClut8Rect{kClut8X, kClut8Y, 256, 1};

constexpr u8 kRaw = 0x01;
constexpr u8 kSemiTrans = 0x02;

// The gas overlay's area; its buffer holds a colour for every 4 columns of every other row.
constexpr s32 kGasLeft = 464;
constexpr s32 kGasTop = 168;
constexpr s32 kGasRight = 528;
constexpr s32 kGasBottom = 232;
constexpr s32 kGasColumns = (kGasRight - kGasLeft) / 4;
constexpr s32 kGasRows = (kGasBottom - kGasTop + 2) / 2;

// Over the bytes of the pixels, low byte first, so the value does not depend on the host.
u64 Fnv1a64(const u16* pixels, std::size_t count, u64 hash = 0xCBF29CE484222325ull)
{
    constexpr u64 kPrime = 0x100000001B3ull;
    for (std::size_t i = 0; i < count; ++i)
    {
        hash = (hash ^ (pixels[i] & 0xFF)) * kPrime;
        hash = (hash ^ (pixels[i] >> 8)) * kPrime;
    }
    return hash;
}

// Console colour: red bits 0-4, green 5-9, blue 10-14, mask bit 15.
u16 ConsoleColour(s32 r, s32 g, s32 b, bool mask)
{
    return static_cast<u16>((r & 31) | ((g & 31) << 5) | ((b & 31) << 10) | (mask ? 0x8000 : 0));
}

void PutLittleEndian(std::vector<u8>& bytes, u16 value)
{
    bytes.push_back(static_cast<u8>(value));
    bytes.push_back(static_cast<u8>(value >> 8));
}

// A 32 x 32 texture's bytes: append(bytes, x, y) for every texel, row by row.
template <class Append>
std::vector<u8> TextureBytes(Append append)
{
    std::vector<u8> bytes;
    for (s32 y = 0; y < kTextureSize; ++y)
    {
        for (s32 x = 0; x < kTextureSize; ++x)
        {
            append(bytes, x, y);
        }
    }
    return bytes;
}

s32 DistanceSquaredFromCentre(s32 x, s32 y)
{
    const s32 dx = x - 16;
    const s32 dy = y - 16;
    return dx * dx + dy * dy;
}

// 4-bit indices: diagonal bands, index 0 (transparent) every seventh band.
std::vector<u8> Texels4()
{
    return TextureBytes([](std::vector<u8>& bytes, s32 x, s32 y) {
        auto index = [y](s32 column) { return ((column + y) / 3) % 7 == 0 ? 0 : ((column + y) / 3) % 16; };
        // Two to a byte, low nibble first: the byte is whole at each odd column.
        if (x % 2 == 1)
        {
            bytes.push_back(static_cast<u8>(index(x - 1) | (index(x) << 4)));
        }
    });
}

// 8-bit indices: a ring of index 0 around a gradient.
std::vector<u8> Texels8()
{
    return TextureBytes([](std::vector<u8>& bytes, s32 x, s32 y) {
        const s32 d = DistanceSquaredFromCentre(x, y);
        bytes.push_back(static_cast<u8>(d > 100 && d < 160 ? 0 : 1 + ((x * 7 + y * 3) & 254)));
    });
}

// A checkerboard of direct colours with a transparent hole, the left half with the mask bit.
std::vector<u8> Texels16()
{
    return TextureBytes([](std::vector<u8>& bytes, s32 x, s32 y) {
        const bool hole = DistanceSquaredFromCentre(x, y) < 25;
        const bool dark = ((x / 4) + (y / 4)) & 1;
        const u16 colour = dark ? ConsoleColour(x, 4, 31 - y, x < 16) : ConsoleColour(31, 28, x, x < 16);
        PutLittleEndian(bytes, hole ? 0 : colour);
    });
}

std::vector<u8> Palette(s32 count)
{
    std::vector<u8> bytes;
    PutLittleEndian(bytes, 0);
    for (s32 i = 1; i < count; ++i)
    {
        const u16 colour = count == 16 ? ConsoleColour(i * 2, 31 - i * 2, (i * 5) & 31, i >= 8)
                                       : ConsoleColour(i & 31, (i >> 3) & 31, 31 - (i & 31), i & 1);
        PutLittleEndian(bytes, colour);
    }
    return bytes;
}

s32 Page(TPageMode mode, TPageAbr abr)
{
    const s32 x = mode == TPageMode::e4Bit_0 ? kPage4X : mode == TPageMode::e8Bit_1 ? kPage8X : kPage16X;
    return PSX_getTPage_4F60E0(mode, abr, x, kPageY);
}

u16 Clut(TPageMode mode)
{
    return static_cast<u16>(mode == TPageMode::e8Bit_1 ? PSX_getClut_4F6350(kClut8X, kClut8Y)
                                                       : PSX_getClut_4F6350(kClut4X, kClut4Y));
}

// The records of the frame and the table they are linked into, one slot each in drawing order.
class Scene
{
public:
    Scene()
    {
        PSX_ClearOTag_4F6290(mOt.data(), static_cast<s32>(mOt.size()));
    }

    PrimHeader** Ot() { return mOt.data(); }

    void ScreenOffset(s16 x, s16 y)
    {
        Prim_ScreenOffset& prim = Next(mOffsets);
        const PSX_Pos16 offset{x, y};
        InitType_ScreenOffset_4F5BB0(&prim, &offset);
        Add(prim.mBase);
    }

    void TexturePage(s32 word)
    {
        Prim_SetTPage& prim = Next(mPages);
        Init_SetTPage_4F5B60(&prim, 0, 0, word);
        Add(prim.mBase);
    }

    void Clip(s16 x, s16 y, s16 w, s16 h)
    {
        Prim_PrimClipper& prim = Next(mClippers);
        const PSX_RECT rect{x, y, w, h};
        Init_PrimClipper_4F5B80(&prim, &rect);
        Add(prim.mBase);
    }

    void Tile(u8 flags, s16 x, s16 y, s16 w, s16 h, u8 r, u8 g, u8 b)
    {
        Prim_Tile& prim = Start(mTiles, Tile_Init, flags, r, g, b);
        prim.mX = x;
        prim.mY = y;
        prim.mW = w;
        prim.mH = h;
        Add(prim.mBase);
    }

    void FlatTriangle(u8 flags, std::array<PrimVertex, 3> v, u8 r, u8 g, u8 b)
    {
        AddPositioned(mF3s, PolyF3_Init, flags, v, r, g, b);
    }

    // Vertices top-left, top-right, bottom-left, bottom-right.
    void FlatQuad(u8 flags, std::array<PrimVertex, 4> v, u8 r, u8 g, u8 b)
    {
        AddPositioned(mF4s, PolyF4_Init_4F8830, flags, v, r, g, b);
    }

    void GouraudTriangle(u8 flags, std::array<PrimGouraudVertex, 3> v)
    {
        AddPositioned(mG3s, PolyG3_Init_4F8890, flags, v, v[0].mR, v[0].mG, v[0].mB);
    }

    void GouraudQuad(u8 flags, std::array<PrimGouraudVertex, 4> v)
    {
        AddPositioned(mG4s, PolyG4_Init_4F88B0, flags, v, v[0].mR, v[0].mG, v[0].mB);
    }

    // The whole 32 x 32 texture over the screen square at (x, y).
    void TexturedQuad(u8 flags, s16 x, s16 y, s16 size, s32 tpage, u16 clut, u8 r = 128, u8 g = 128, u8 b = 128)
    {
        Poly_FT4& prim = Start(mFT4s, PolyFT4_Init, flags, r, g, b);
        constexpr u8 kLast = kTextureSize - 1;
        prim.mX0 = x;
        prim.mY0 = y;
        prim.mU0 = 0;
        prim.mV0 = 0;
        prim.mClut = clut;
        prim.mVerts[0] = {static_cast<s16>(x + size), y, kLast, 0, static_cast<u16>(tpage)};
        prim.mVerts[1] = {x, static_cast<s16>(y + size), 0, kLast, 0};
        prim.mVerts[2] = {static_cast<s16>(x + size), static_cast<s16>(y + size), kLast, kLast, 0};
        Add(prim.mBase);
    }

    // Texels from the page the last texture-page record applied.
    void Sprite(u8 flags, s16 x, s16 y, u16 clut, u8 r = 128, u8 g = 128, u8 b = 128)
    {
        Prim_Sprt& prim = Start(mSprites, Sprt_Init_4F8910, flags, r, g, b);
        prim.mX = x;
        prim.mY = y;
        prim.mU = 0;
        prim.mV = 0;
        prim.mClut = clut;
        prim.mW = kTextureSize;
        prim.mH = kTextureSize;
        Add(prim.mBase);
    }

    void FlatLine(s16 x0, s16 y0, s16 x1, s16 y1, u8 r, u8 g, u8 b)
    {
        AddPositioned(mLineF2s, LineF2_Init, 0, std::array<PrimVertex, 2>{{{x0, y0}, {x1, y1}}}, r, g, b);
    }

    void GouraudLine(u8 flags, PrimGouraudVertex from, PrimGouraudVertex to)
    {
        AddPositioned(mLineG2s, LineG2_Init, flags, std::array<PrimGouraudVertex, 2>{from, to}, from.mR, from.mG,
                      from.mB);
    }

    void GouraudPolyLine(std::array<PrimGouraudVertex, 4> v)
    {
        AddPositioned(mLineG4s, LineG4_Init, 0, v, v[0].mR, v[0].mG, v[0].mB);
    }

    void Gas(s32 left, s32 top, s32 right, s32 bottom, u16* pixels)
    {
        Prim_GasEffect& prim = Next(mGas);
        SetCode(&prim.mBase, eLaughingGas);
        prim.mLeft = left;
        prim.mTop = top;
        prim.mRight = right;
        prim.mBottom = bottom;
        prim.mPixels = pixels;
        Add(prim.mBase);
    }

private:
    // The first record of the kind not yet initialised.
    template <class Prim, std::size_t N>
    Prim& Next(std::array<Prim, N>& records)
    {
        for (Prim& record : records)
        {
            if (record.mBase.mCode == 0)
            {
                return record;
            }
        }
        // Already linked: Add refuses it.
        return records[N - 1];
    }

    // The next record of the kind, initialised, with the code's flags and the header colour.
    template <class Prim, std::size_t Records>
    Prim& Start(std::array<Prim, Records>& records, void (*init)(Prim*), u8 flags, u8 r, u8 g, u8 b)
    {
        Prim& prim = Next(records);
        init(&prim);
        prim.mBase.mCode |= flags;
        prim.mBase.mR0 = r;
        prim.mBase.mG0 = g;
        prim.mBase.mB0 = b;
        return prim;
    }

    // A record whose vertex 0 follows the header and whose further vertices stand in mVerts.
    template <class Prim, std::size_t Records, class Vertex, std::size_t Count>
    void AddPositioned(std::array<Prim, Records>& records, void (*init)(Prim*), u8 flags,
                       const std::array<Vertex, Count>& v, u8 r, u8 g, u8 b)
    {
        static_assert(std::extent_v<decltype(Prim::mVerts)> == Count - 1);
        Prim& prim = Start(records, init, flags, r, g, b);
        prim.mX0 = v[0].mX;
        prim.mY0 = v[0].mY;
        for (std::size_t i = 1; i < Count; ++i)
        {
            prim.mVerts[i - 1] = v[i];
        }
        Add(prim.mBase);
    }

    // A record linked twice would make the table a loop.
    void Add(PrimHeader& prim)
    {
        if (mNextSlot >= mOt.size() || prim.mNext)
        {
            ADD_FAILURE() << "the scene needs more slots or records";
            return;
        }
        OrderingTable_Add_4F8AA0(&mOt[mNextSlot++], &prim);
    }

    std::size_t mNextSlot = 0;
    std::array<Prim_ScreenOffset, 1> mOffsets{};
    std::array<Prim_SetTPage, 6> mPages{};
    std::array<Prim_PrimClipper, 2> mClippers{};
    std::array<Prim_Tile, 6> mTiles{};
    std::array<Poly_F3, 2> mF3s{};
    std::array<Poly_F4, 3> mF4s{};
    std::array<Poly_G3, 2> mG3s{};
    std::array<Poly_G4, 3> mG4s{};
    std::array<Poly_FT4, 8> mFT4s{};
    std::array<Prim_Sprt, 5> mSprites{};
    std::array<Line_F2, 1> mLineF2s{};
    std::array<Line_G2, 2> mLineG2s{};
    std::array<Line_G4, 1> mLineG4s{};
    std::array<Prim_GasEffect, 1> mGas{};
    // Last: the walk takes an address one past the last slot for the table's end, so no record
    // may sit there.
    std::array<PrimHeader*, 64> mOt{};
};

// The gas colours: a gradient with gaps (colour 0 leaves the pixel alone).
std::vector<u16> GasBuffer()
{
    std::vector<u16> pixels;
    for (s32 row = 0; row < kGasRows; ++row)
    {
        for (s32 column = 0; column < kGasColumns; ++column)
        {
            const bool gap = (row + column) % 5 == 0;
            pixels.push_back(gap ? 0 : static_cast<u16>(((column * 2) << 11) | (row << 6) | (31 - column)));
        }
    }
    return pixels;
}

PrimGouraudVertex At(s16 x, s16 y, u8 r, u8 g, u8 b)
{
    return PrimGouraudVertex{r, g, b, 0, x, y};
}

// Three rows of cells: the solid kinds and the textured quads of every depth; semi-transparent
// kinds over a blue band in four blend modes; lines, the clipper, sprites and the gas overlay.
void BuildScene(Scene& scene, u16* gasPixels)
{
    using enum TPageMode;
    using enum TPageAbr;

    scene.ScreenOffset(3, 1);

    // Top row.
    scene.FlatTriangle(0, {{{8, 72}, {40, 8}, {72, 72}}}, 255, 0, 0);
    scene.FlatQuad(0, {{{88, 8}, {136, 8}, {80, 72}, {144, 72}}}, 0, 255, 0);
    scene.GouraudTriangle(0, {At(152, 72, 255, 0, 0), At(184, 8, 0, 255, 0), At(216, 72, 0, 0, 255)});
    scene.GouraudQuad(0, {At(224, 8, 255, 255, 255), At(288, 8, 255, 0, 0), At(224, 72, 0, 0, 255),
                          At(288, 72, 0, 0, 0)});
    scene.TexturedQuad(kRaw, 296, 8, 64, Page(e4Bit_0, eBlend_0), Clut(e4Bit_0));
    scene.TexturedQuad(kRaw, 368, 8, 64, Page(e8Bit_1, eBlend_0), Clut(e8Bit_1));
    scene.TexturedQuad(kRaw, 440, 8, 64, Page(e16Bit_2, eBlend_0), 0);
    scene.TexturedQuad(0, 512, 8, 64, Page(e16Bit_2, eBlend_0), 0, 64, 128, 255);

    // Middle row: the band, then what blends over it.
    scene.Tile(0, 0, 80, kScreenWidth, 80, 40, 60, 160);
    scene.FlatTriangle(0, {{{-40, 90}, {12, 120}, {-40, 150}}}, 255, 255, 0);
    scene.TexturedQuad(kRaw | kSemiTrans, 16, 88, 64, Page(e16Bit_2, eBlend_0), 0);
    scene.TexturedQuad(kRaw | kSemiTrans, 96, 88, 64, Page(e4Bit_0, eBlend_1), Clut(e4Bit_0));
    scene.TexturedQuad(kSemiTrans, 176, 88, 64, Page(e8Bit_1, eBlend_0), Clut(e8Bit_1), 200, 100, 50);
    // Untextured kinds blend in the mode of the page applied last.
    scene.TexturePage(Page(e16Bit_2, eBlend_2));
    scene.FlatQuad(kSemiTrans, {{{256, 88}, {320, 88}, {256, 152}, {320, 152}}}, 64, 64, 64);
    scene.GouraudTriangle(kSemiTrans, {At(336, 152, 255, 0, 0), At(368, 88, 0, 255, 0), At(400, 152, 0, 0, 255)});
    scene.TexturePage(Page(e4Bit_0, eBlend_1));
    scene.Tile(kSemiTrans, 416, 88, 64, 64, 0, 0, 160);
    scene.TexturePage(Page(e16Bit_2, eBlend_3));
    scene.GouraudQuad(kSemiTrans, {At(496, 88, 255, 255, 255), At(560, 88, 255, 0, 0), At(496, 152, 0, 0, 255),
                                   At(560, 152, 0, 255, 0)});
    scene.Sprite(kRaw | kSemiTrans, 584, 104, 0);
    scene.GouraudLine(kSemiTrans, At(0, 156, 255, 255, 255), At(639, 156, 255, 0, 0));

    // Bottom row.
    scene.FlatLine(8, 168, 72, 232, 255, 255, 255);
    scene.GouraudLine(0, At(80, 232, 255, 0, 0), At(144, 168, 0, 255, 255));
    scene.GouraudPolyLine({At(152, 168, 255, 0, 0), At(168, 232, 0, 255, 0), At(184, 168, 0, 0, 255),
                           At(216, 232, 255, 255, 0)});
    scene.Clip(232, 176, 48, 48);
    scene.FlatQuad(0, {{{224, 168}, {296, 168}, {224, 232}, {296, 232}}}, 255, 255, 0);
    scene.Tile(0, 260, 200, 40, 40, 255, 0, 255);
    scene.Clip(0, 0, kScreenWidth, kScreenHeight);
    scene.TexturePage(Page(e4Bit_0, eBlend_0));
    scene.Sprite(kRaw, 304, 176, Clut(e4Bit_0));
    scene.TexturePage(Page(e8Bit_1, eBlend_0));
    scene.Sprite(kRaw, 344, 176, Clut(e8Bit_1));
    scene.TexturePage(Page(e16Bit_2, eBlend_0));
    scene.Sprite(kRaw, 384, 176, 0);
    scene.Sprite(0, 424, 176, 0, 255, 64, 64);
    scene.Tile(0, kGasLeft, kGasTop, kGasRight - kGasLeft, kGasBottom - kGasTop, 200, 120, 40);
    scene.Gas(kGasLeft, kGasTop, kGasRight, kGasBottom, gasPixels);
    // Over the drawing area's bottom-right corner: what lies outside it is never drawn.
    scene.GouraudQuad(0, {At(600, 200, 255, 255, 0), At(680, 200, 0, 255, 255), At(600, 280, 255, 0, 255),
                          At(680, 280, 255, 255, 255)});
}

bool InRect(const PSX_RECT& rect, s32 x, s32 y)
{
    return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

// The software renderer and no end-of-frame hook; the hook and the present offset are put back
// afterwards.
class GoldenSceneTest : public RasteriserStateTest
{
protected:
    void SetUp() override
    {
        RasteriserStateTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mSavedEndOfFrame = PSX_EMU_GetCallBack(0);
        PSX_EMU_SetCallBack_4F9430(0, nullptr);
        turn_off_rendering_BD0F20 = false;
        IRenderer::FreeRenderer();
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    }

    void TearDown() override
    {
        IRenderer::FreeRenderer();
        PSX_EMU_SetCallBack_4F9430(0, mSavedEndOfFrame);
        sScreenXOffSet_BD30E4 = 0;
        sScreenYOffset_BD30A4 = 0;
        RasteriserStateTest::TearDown();
    }

private:
    PsxEmuCallback mSavedEndOfFrame = nullptr;
};

} // namespace

TEST_F(GoldenSceneTest, EveryPrimitiveKindDrawsTheCheckedInImage)
{
    IRenderer& renderer = *IRenderer::GetRenderer();
    ASSERT_EQ(renderer.Upload(IRenderer::BitDepth::e4Bit, kTexture4Rect, Texels4().data()), 1);
    ASSERT_EQ(renderer.Upload(IRenderer::BitDepth::e8Bit, kTexture8Rect, Texels8().data()), 1);
    ASSERT_EQ(renderer.Upload(IRenderer::BitDepth::e16Bit, kTexture16Rect, Texels16().data()), 1);
    renderer.PalSetData(PalAllocRecord{kClut4X, kClut4Y, 16}, Palette(16).data());
    renderer.PalSetData(PalAllocRecord{kClut8X, kClut8Y, 256}, Palette(256).data());

    PSX_DRAWENV env{};
    PSX_SetDefDrawEnv_4F5AA0(&env, 0, 0, kScreenWidth, kScreenHeight);
    PSX_PutDrawEnv_4F5980(&env);

    std::vector<u16> gas = GasBuffer();
    Scene scene;
    BuildScene(scene, gas.data());
    PSX_DrawOTag_4F6540(scene.Ot());
    renderer.EndFrame();

    EXPECT_EQ(sScreenXOffSet_BD30E4, 6) << "the present offset is taken in half pixels";
    EXPECT_EQ(sScreenYOffset_BD30A4, 1);

    const u16* pixels = static_cast<const u16*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
    ASSERT_NE(pixels, nullptr);
    const s32 pitch = sPsxVram_C1D160.mPitch / 2;
    u64 hash = 0xCBF29CE484222325ull;
    s32 strayPixels = 0;
    for (s32 y = 0; y < kPsxVramHeight; ++y)
    {
        const u16* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        hash = Fnv1a64(row, kPsxVramWidth, hash);
        for (s32 x = 0; x < kPsxVramWidth; ++x)
        {
            const bool drawingArea = x < kScreenWidth && y < kScreenHeight;
            const bool uploaded = InRect(kTexture4Rect, x, y) || InRect(kTexture8Rect, x, y) ||
                                  InRect(kTexture16Rect, x, y) || InRect(kClut4Rect, x, y) ||
                                  InRect(kClut8Rect, x, y);
            strayPixels += !drawingArea && !uploaded && row[x] != 0x0020;
        }
    }
    BMP_unlock_4F2100(&sPsxVram_C1D160);

    EXPECT_EQ(strayPixels, 0) << "pixels outside the drawing area changed";
    EXPECT_EQ(hash, kExpectedVramHash) << std::hex << std::showbase << "video memory hashes to " << hash;
}

} // namespace GoldenSceneTests
