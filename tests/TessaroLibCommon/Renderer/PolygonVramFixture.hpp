#pragma once

#include "Psx/Primitives.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/Polygons.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

// Video memory's colour after allocation: black with the mask bit.
inline constexpr u16 kBackground = 0x0020;

// Fresh video memory as the render target, the display's drawing area (640 x 240 at the origin)
// and no texture page applied; the rasteriser globals it changes are put back afterwards.
class PolygonVramTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        mSavedClip[0] = sPsx_drawenv_clipx_BDCD40;
        mSavedClip[1] = sPsx_drawenv_clipy_BDCD44;
        mSavedClip[2] = sPsx_drawenv_clipw_BDCD48;
        mSavedClip[3] = sPsx_drawenv_cliph_BDCD4C;
        mSavedTarget = spBitmap_C2D038;
        SetDrawingArea(0, 0, 640, 240);
        sActiveTPage_578318 = -1;
        spBitmap_C2D038 = &sPsxVram_C1D160;
    }

    void TearDown() override
    {
        sPsx_drawenv_clipx_BDCD40 = mSavedClip[0];
        sPsx_drawenv_clipy_BDCD44 = mSavedClip[1];
        sPsx_drawenv_clipw_BDCD48 = mSavedClip[2];
        sPsx_drawenv_cliph_BDCD4C = mSavedClip[3];
        spBitmap_C2D038 = mSavedTarget;
        sActiveTPage_578318 = -1;
        PsxVramTest::TearDown();
    }

    static void SetDrawingArea(s32 x, s32 y, s32 w, s32 h)
    {
        PSX_SetDrawEnv_Impl_4FE420(x * 16, y * 16, (x + w) * 16 - 16, (y + h) * 16 - 16, 500, nullptr);
    }

    // Runs body with video memory locked, as the ordering-table walk does.
    static void WithVramLocked(const std::function<void()>& body)
    {
        ASSERT_NE(BMP_Lock_4F1FF0(&sPsxVram_C1D160), nullptr);
        body();
        BMP_unlock_4F2100(&sPsxVram_C1D160);
    }

    // Converts and draws a polygon primitive the way the renderer does.
    static void DrawPolygon(void* primitive, s32 xOffset = 0, s32 yOffset = 0)
    {
        WithVramLocked([&] {
            if (OT_Prim* polygon = PSX_Render_Convert_Polys_To_Internal_Format_4F7110(primitive, xOffset, yOffset))
            {
                PSX_Render_Internal_Format_Polygon_4F7960(polygon, xOffset, yOffset);
            }
        });
    }

    // Applies a page word outside a polygon (its semi-transparency mode reaches untextured ones).
    static void ApplyTPage(s32 word)
    {
        WithVramLocked([&] { PSX_TPage_Change_4F6430(static_cast<s16>(word)); });
    }

    static void Fill(s32 x, s32 y, s32 w, s32 h, u16 value)
    {
        WithVramLocked([&] {
            u16* pixels = static_cast<u16*>(sPsxVram_C1D160.mLockedPixels);
            const s32 pitch = sPsxVram_C1D160.mPitch / 2;
            for (s32 row = y; row < y + h; ++row)
            {
                for (s32 column = x; column < x + w; ++column)
                {
                    pixels[row * pitch + column] = value;
                }
            }
        });
    }

    // Pixels of the rectangle that differ from value.
    static s32 CountOtherThan(s32 x, s32 y, s32 w, s32 h, u16 value)
    {
        s32 count = 0;
        WithVramLocked([&] {
            const u16* pixels = static_cast<const u16*>(sPsxVram_C1D160.mLockedPixels);
            const s32 pitch = sPsxVram_C1D160.mPitch / 2;
            for (s32 row = y; row < y + h; ++row)
            {
                for (s32 column = x; column < x + w; ++column)
                {
                    count += pixels[row * pitch + column] != value;
                }
            }
        });
        return count;
    }

private:
    s32 mSavedClip[4] = {};
    Bitmap* mSavedTarget = nullptr;
};

// Records of the polygon kinds with the fields set directly.
inline void SetHeader(PrimHeader& header, u8 code, u8 r, u8 g, u8 b)
{
    header.mCode = code;
    header.mExtra = nullptr;
    header.mR0 = r;
    header.mG0 = g;
    header.mB0 = b;
}

// A textured quad over the screen rectangle (x, y, w, h) whose texture runs from (u, v) across
// (tw, th) texels; vertices 0 to 3 are top-left, top-right, bottom-left, bottom-right.
inline Poly_FT4 MakeTexturedQuad(u8 code, s16 x, s16 y, s16 w, s16 h, u8 u, u8 v, u8 tw, u8 th, u16 tpage,
                                 u16 clut, u8 r = 128, u8 g = 128, u8 b = 128)
{
    Poly_FT4 quad = {};
    SetHeader(quad.mBase, code, r, g, b);
    quad.mX0 = x;
    quad.mY0 = y;
    quad.mU0 = u;
    quad.mV0 = v;
    quad.mClut = clut;
    quad.mVerts[0] = {static_cast<s16>(x + w), y, static_cast<u8>(u + tw), v, tpage};
    quad.mVerts[1] = {x, static_cast<s16>(y + h), u, static_cast<u8>(v + th), 0};
    quad.mVerts[2] = {static_cast<s16>(x + w), static_cast<s16>(y + h), static_cast<u8>(u + tw),
                      static_cast<u8>(v + th), 0};
    return quad;
}

inline Poly_F4 MakeFlatQuad(u8 code, s16 x, s16 y, s16 w, s16 h, u8 r, u8 g, u8 b)
{
    Poly_F4 quad = {};
    SetHeader(quad.mBase, code, r, g, b);
    quad.mX0 = x;
    quad.mY0 = y;
    quad.mVerts[0] = {static_cast<s16>(x + w), y};
    quad.mVerts[1] = {x, static_cast<s16>(y + h)};
    quad.mVerts[2] = {static_cast<s16>(x + w), static_cast<s16>(y + h)};
    return quad;
}

inline Poly_F3 MakeFlatTriangle(u8 code, PrimVertex a, PrimVertex b, PrimVertex c, u8 r, u8 g, u8 bl)
{
    Poly_F3 triangle = {};
    SetHeader(triangle.mBase, code, r, g, bl);
    triangle.mX0 = a.mX;
    triangle.mY0 = a.mY;
    triangle.mVerts[0] = b;
    triangle.mVerts[1] = c;
    return triangle;
}
