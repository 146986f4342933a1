/*
 * Draws layers of wobbling green quads that rise from below the screen and add their light to the
 * picture. The constructor prepares the polygons and gives each grid vertex a random phase and
 * speed. Updates raise mLevel to 255, and renders turn it into a downward offset, advance the
 * phases and rebuild the polygons of the current display buffer. As the phases move in the render,
 * the gas keeps swirling after mDone has stopped the rise.
 */
#include "Effects/DeathGas.hpp"

#include "Core/GameLists.hpp"
#include "Events/Events.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"

#include <cstdlib>

s32 gDeathGasCount_5BD24C = 0;
Prim_SetTPage gGasTPages_5BC6C8[2] = {};
// These arrays belong to the file and not to an object: a second gas would reseed the phases of
// the first and fill the same polygons, so only one should live at a time.
Poly_G4 gasPolys_5BC6E8[DeathGas::kGasLayers][DeathGas::kGridRows][DeathGas::kGridColumns][2] = {};
u8 gDeathGasPhases[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices] = {};
u8 gDeathGasSpeeds[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices] = {};
u8 gDeathGasGreens[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices] = {};
FixedPoint xData_5BC600[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices] = {};
FixedPoint yData_5BD11C[DeathGas::kGasLayers][DeathGas::kVertices][DeathGas::kVertices] = {};

namespace {

constexpr s16 kFullLevel = 255;
constexpr s32 kDefaultWidth = 640;
constexpr s32 kDefaultHeight = 240;
// The grid overlaps the screen by this much at the top and at each side.
constexpr s32 kTopOverlap = 28;
constexpr s32 kSideOverlap = 16;
// Each quad slopes down by this much from its left edge to its right.
constexpr s32 kSlope = 8;
constexpr s32 kWobbleRadius = 10;
constexpr s32 kGreenSwing = 20;
constexpr s32 kBaseGreen = 20;

s32 DisplayWidth()
{
    // A width not yet set would shrink the grid to its overlap and leave the invalidated rectangle
    // empty.
    return gPsxDisplay_5C1130.mWidth ? gPsxDisplay_5C1130.mWidth : kDefaultWidth;
}

s32 DisplayHeight()
{
    return gPsxDisplay_5C1130.mHeight ? gPsxDisplay_5C1130.mHeight : kDefaultHeight;
}

bool Odd(s32 n)
{
    return (n & 1) != 0;
}

} // namespace

void DeathGas::ctor_43C030(Layer layer, s16 riseSpeed)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    ++gDeathGasCount_5BD24C;
    SetType(MivoTypes::eDeathGas_116);
    // The flag records that the list took the object. The destructor relies on it to take the
    // pointer out again before the object is gone.
    if (gObjList_drawables_5C1124 && gObjList_drawables_5C1124->Push_Back(this))
    {
        mFlags.Set(kDrawable);
    }
    mDone = 0;

    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e16Bit_2, TPageAbr::eBlend_1, 0, 0);
    for (Prim_SetTPage& page : gGasTPages_5BC6C8)
    {
        Init_SetTPage_4F5B60(&page, 0, 1, tpage);
    }
    for (auto& gasLayer : gasPolys_5BC6E8)
    {
        for (auto& row : gasLayer)
        {
            for (auto& cell : row)
            {
                for (Poly_G4& poly : cell)
                {
                    PolyG4_Init_4F88B0(&poly);
                    // Has to follow the init, which writes the primitive's code; the
                    // semi-transparency bit is part of that code.
                    Poly_Set_SemiTrans_4F8A60(&poly.mBase, 1);
                }
            }
        }
    }

    mLayer = layer;
    mLevel = 0;

    for (s32 i = 0; i < kGasLayers; ++i)
    {
        for (s32 j = 0; j < kVertices; ++j)
        {
            for (s32 k = 0; k < kVertices; ++k)
            {
                const u8 phase = Math_NextRandom();
                gDeathGasPhases[i][j][k] = phase;
                const u8 speed = Math_NextRandom();
                // Gives 2 to 5 phase units per render, so a vertex needs between 128 and about 51
                // renders for a full circle of 256.
                gDeathGasSpeeds[i][j][k] = static_cast<u8>((speed & 3) + 2);
            }
        }
    }

    mRiseSpeed = riseSpeed;
}

DeathGas::~DeathGas()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
    --gDeathGasCount_5BD24C;
}

void DeathGas::vUpdate_43C300()
{
    // Tested before mDone, so gas that has finished rising still goes away on a death reset.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    if (mDone)
    {
        return;
    }
    // There is no lower limit here, and mDone needs level 255, so the rise speed must be positive.
    const s32 level = mLevel + mRiseSpeed;
    mLevel = static_cast<s16>(level > kFullLevel ? kFullLevel : level);
}

void DeathGas::vScreenChanged_43CA50()
{
    // A camera change within the same path keeps the gas, unless the active hero is spJex_554D5C.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath ||
        sActiveHero_5C1B68 == spJex_554D5C)
    {
        mFlags.Set(kDead);
    }
}

s32 DeathGas::RiseOffset(s32 level, s32 screenHeight)
{
    return (screenHeight + kTopOverlap) * (kFullLevel - level) / kFullLevel;
}

void DeathGas::vRender_43C350(PrimHeader** ppOt)
{
    const s32 width = DisplayWidth();
    const s32 height = DisplayHeight();
    const FixedPoint radius = FP_FromInteger(kWobbleRadius);
    const FixedPoint swing = FP_FromInteger(kGreenSwing);

    for (s32 i = 0; i < kGasLayers; ++i)
    {
        for (s32 j = 0; j < kVertices; ++j)
        {
            for (s32 k = 0; k < kVertices; ++k)
            {
                u8& phase = gDeathGasPhases[i][j][k];
                xData_5BC600[i][j][k] = FP_Multiply(radius, Math_Cosine_496CD0(phase));
                yData_5BD11C[i][j][k] = FP_Multiply(radius, Math_Sine_496DD0(phase));
                // The byte wraps from 255 to 0, which closes the circle. The greens below use the
                // phase after this step, the offsets the one before.
                phase = static_cast<u8>(phase + gDeathGasSpeeds[i][j][k]);
            }
        }
    }

    for (s32 j = 0; j < kVertices; ++j)
    {
        for (s32 k = 0; k < kVertices; ++k)
        {
            const u8 phase = gDeathGasPhases[0][j][k];
            const s32 a = FP_GetExponent(FP_Multiply(swing, Math_Cosine_496CD0(phase)));
            const s32 b = FP_GetExponent(FP_Multiply(swing, Math_Sine_496DD0(phase)));
            s32 green = kBaseGreen;
            // Odd rows pulse between 20 and 40, with cosine in odd columns and sine in even ones,
            // so neighbours do not brighten together. Even rows stay at 20; the second layer
            // pulses there instead, in its odd columns.
            if (Odd(j) && Odd(k))
            {
                green = std::abs(a) + kBaseGreen;
            }
            else if (Odd(j))
            {
                green = std::abs(b) + kBaseGreen;
            }
            gDeathGasGreens[0][j][k] = static_cast<u8>(green);
        }
    }
    for (s32 j = 0; j < kVertices; ++j)
    {
        for (s32 k = 0; k < kVertices; ++k)
        {
            const s32 a = FP_GetExponent(FP_Multiply(swing, Math_Cosine_496CD0(gDeathGasPhases[1][j][k])));
            const bool lit = !Odd(j) && Odd(k);
            gDeathGasGreens[1][j][k] = static_cast<u8>(lit ? std::abs(a) + kBaseGreen : kBaseGreen);
        }
    }

    const s32 d = RiseOffset(mLevel, height);
    // For 640x240 a row is (240 + 56) / 4 = 74 high and a column (640 + 32) / 4 = 168 wide, so the
    // first quad spans -16 to 152 across and starts at -28.
    const s32 rowHeight = (height + 2 * kTopOverlap) / 4;
    const s32 columnWidth = (width + 2 * kSideOverlap) / 4;
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, static_cast<s16>(mLayer));

    for (s32 i = 0; i < kGasLayers; ++i)
    {
        const auto& green = gDeathGasGreens[i];
        const auto& xs = xData_5BC600[i];
        const auto& ys = yData_5BD11C[i];
        const auto X = [&](s32 r, s32 c) { return FP_GetExponent(xs[r][c]); };
        const auto Y = [&](s32 r, s32 c) { return FP_GetExponent(ys[r][c]); };
        for (s32 r = 0; r < kGridRows; ++r)
        {
            for (s32 c = 0; c < kGridColumns; ++c)
            {
                Poly_G4* poly = &gasPolys_5BC6E8[i][r][c][buffer];
                const bool lastRow = r == kGridRows - 1;
                Prim_SetRGB0(poly, 0, green[r][c], 0);
                Prim_SetRGB1(poly, 0, green[r][c + 1], 0);
                // Black adds nothing in the additive blend, so the lowest row fades out towards
                // its bottom edge.
                Prim_SetRGB2(poly, 0, lastRow ? 0 : green[r + 1][c], 0);
                Prim_SetRGB3(poly, 0, lastRow ? 0 : green[r + 1][c + 1], 0);

                // The right edge of column c sits at kSlope * (c + 1), the same height as the left
                // edge of the next column. Neighbours also share the wobble of their common
                // vertices, so no gaps open between quads.
                const s32 top = r * rowHeight - kTopOverlap + kSlope * c;
                const s32 bottom = (r + 1) * rowHeight - kTopOverlap + kSlope * c;
                const s32 left = columnWidth * c - kSideOverlap;
                const s32 right = columnWidth * (c + 1) - kSideOverlap;
                // Drawn d lower than its place: from below the screen at level 0 up into place at
                // full. (Taking d off would lower the grid from above instead.)
                Prim_SetXY0(poly, static_cast<s16>(left + X(r, c)), static_cast<s16>(top + Y(r, c) + d));
                Prim_SetXY1(poly, static_cast<s16>(right + X(r, c + 1)),
                            static_cast<s16>(top + kSlope + Y(r, c + 1) + d));
                Prim_SetXY2(poly, static_cast<s16>(left + X(r + 1, c)), static_cast<s16>(bottom + Y(r + 1, c) + d));
                Prim_SetXY3(poly, static_cast<s16>(right + X(r + 1, c + 1)),
                            static_cast<s16>(bottom + kSlope + Y(r + 1, c + 1) + d));
                OrderingTable_Add_4F8AA0(ppSlot, &poly->mBase);
            }
        }
    }

    OrderingTable_Add_4F8AA0(ppSlot, &gGasTPages_5BC6C8[buffer].mBase);
    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(0, 0, width, height, pScreenManager_5BB5F4->mCurrentLayer);
    }
    // Set after drawing, so the full level has been on show once before the updates stop changing
    // it.
    if (mLevel > kFullLevel - 1)
    {
        mDone = 1;
    }
}
