/*
 * Draws a star that grows to cover the menu screen or shrinks to uncover it. The constructor
 * prepares the primitives and the starting level, then hands over to the restart method, which can
 * also reverse a star that is already part-way. An update moves the level and the angle; a render
 * turns them into colours and corner positions. Completion is decided in the render, after the
 * last level has been drawn, so an update alone does not set mDone.
 */
#include "Effects/MainMenuTransition.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Map.hpp"
#include "Math/FixedPoint.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

// The corners run in order round the centre, because the renderer joins each one to the next. A
// reach of 256 counts as 1, so at level 255 a tip lies 32 * 255 / 16 = 510 units out.
const MainMenuTransition::ShapePoint
    sMainMenuTransitionShapes[kMainMenuTransitionShapeCount][MainMenuTransition::kPointCount] = {
        // The star: short inner corners between long tips.
        {{-8, -8, 384, 1},
         {0, -32, 256, 1},
         {8, -8, 384, 1},
         {32, 0, 256, 1},
         {8, 8, 384, 1},
         {0, 32, 256, 1},
         {-8, 8, 384, 1},
         {-32, 0, 256, 1}},
};

namespace {
constexpr s16 kClosedLevel = 255;
constexpr s16 kCentreX = 320;
constexpr s16 kCentreY = 120;
constexpr u8 kCloseSound = 7;
constexpr s32 kFullByte = 255;
constexpr s64 kByteSquared = 0x10000;

s32 FPMul(s32 a, s32 b)
{
    return static_cast<s32>(Math_FixedPoint_Multiply_496C50(a, b));
}

// (v >> 4)^4 scaled back to a byte, saturating. Worked in 64 bits so that a level driven out of
// 0..255 by a negative speed stays defined.
s32 IrisBlue(s32 level)
{
    // Level 127 gives step 8 and 4096 >> 8 = 16; level 255 gives step 16, whose fourth power is
    // 65536 and saturates to 255. Without the added 1 the top level would stop at step 15.
    const s64 step = (level + 1) >> 4;
    const s64 fourth = step * step * step * step;
    return fourth < kByteSquared ? static_cast<s32>(fourth >> 8) : kFullByte;
}

s32 IrisEdge(s32 blue)
{
    // Squaring keeps red and green behind blue: 16 becomes 1 and 255 becomes 254, so the rim stays
    // blue until the star is nearly closed.
    const s64 squared = static_cast<s64>(blue) * blue;
    return squared < kByteSquared ? static_cast<s32>(squared >> 8) : kFullByte;
}
} // namespace

void MainMenuTransition::ctor_464110(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed, TPageAbr blendMode)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eMainMenuTransition_116);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }
    mFlags.Set(kDrawable);

    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e16Bit_2, blendMode, 0, 0);
    for (Prim_SetTPage& prim : mTPages)
    {
        Init_SetTPage_4F5B60(&prim, 0, 1, tpage);
    }
    for (auto& buffer : mTriangles)
    {
        for (Poly_G3& triangle : buffer)
        {
            PolyG3_Init_4F8890(&triangle);
            Poly_Set_SemiTrans_4F8A60(&triangle.mBase, 1);
        }
    }

    mLayer = layer;
    // The level starts at the end opposite to the one it moves towards. StartTrans_464370 leaves
    // it alone, which is what lets a restart go on from the current size.
    mLevel = direction ? 0 : kClosedLevel;
    mShape = 0;
    mAngle = 0;
    mCentreX = kCentreX;
    mCentreY = kCentreY;
    StartTrans_464370(layer, direction, destroyWhenDone, speed);
}

void MainMenuTransition::dtor_4642F0()
{
    if (mFlags.Get(kDrawable))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mFlags.Clear(kDrawable);
    }
}

void MainMenuTransition::StartTrans_464370(Layer layer, s16 direction, s16 destroyWhenDone, s16 speed)
{
    mLayer = layer;
    mDirection = direction;
    mDone = 0;
    mFrozen = speed == 0 ? 1 : 0;
    mDestroyWhenDone = destroyWhenDone;
    if (direction)
    {
        mSpeed = speed;
        SFX_Play_46FA90(static_cast<SoundEffect>(kCloseSound), 0, FP_FromInteger(1));
    }
    else
    {
        // Callers pass a positive speed for both directions; the sign is applied here.
        mSpeed = static_cast<s16>(-speed);
    }
}

void MainMenuTransition::Update_464400()
{
    if (mDone || mFrozen)
    {
        return;
    }
    s32 level = mLevel + mSpeed;
    // Only the end being approached is clamped. At speed 16, 240 + 16 = 256 is cut to 255; the
    // render tests for exactly 255 or 0, so an overshoot would never count as finished.
    if (mDirection)
    {
        level = level >= kClosedLevel + 1 ? kClosedLevel : level;
    }
    else
    {
        level = level < 0 ? 0 : level;
    }
    mLevel = static_cast<s16>(level);
    --mAngle;
}

void MainMenuTransition::Render_464470(PrimHeader** ppOt)
{
    const s32 level = mLevel;
    const s32 blue = IrisBlue(level);
    const u8 edge = static_cast<u8>(IrisEdge(blue));
    // A dim lilac centre at the start, white when closed.
    const u8 middle = static_cast<u8>(-64 / ((blue >> 2) + 1));

    const s32 cosine = Math_Cosine_496CD0(mAngle).fpValue;
    const s32 sine = Math_Sine_496DD0(mAngle).fpValue;

    // The screen position of a shape corner at this level and angle.
    const auto corner = [&](const ShapePoint& p, s16* pX, s16* pY) {
        // The factor is level / 16 times reach / 256: level 128 with reach 384 gives 8 * 1.5 = 12.
        // After the rotation x is also stretched by 40/23, so 510 becomes 886.
        const s32 k = FPMul(level << 12, p.mReach << 8);
        const s32 px = p.mX << 16;
        const s32 py = p.mY << 16;
        const s32 x = FPMul(FPMul(px, sine) - FPMul(py, cosine), k);
        const s32 y = FPMul(FPMul(py, sine) + FPMul(px, cosine), k);
        *pX = static_cast<s16>(mCentreX + (x >> 16) * 40 / 23);
        *pY = static_cast<s16>(mCentreY + (y >> 16));
    };

    // Each display buffer has its own triangles and page primitive, so filling one set leaves the
    // other buffer's set untouched.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    const ShapePoint* shape = sMainMenuTransitionShapes[mShape];
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, static_cast<s16>(mLayer));
    for (s32 i = 0; i < kPointCount; ++i)
    {
        Poly_G3* pTriangle = &mTriangles[buffer][i];
        Prim_SetRGB0(pTriangle, middle, middle, static_cast<u8>(kFullByte));
        Prim_SetRGB1(pTriangle, edge, edge, static_cast<u8>(blue));
        Prim_SetRGB2(pTriangle, edge, edge, static_cast<u8>(blue));

        s16 x = 0;
        s16 y = 0;
        Prim_SetXY0(pTriangle, mCentreX, mCentreY);
        corner(shape[i], &x, &y);
        Prim_SetXY1(pTriangle, x, y);
        // The modulo joins the eighth corner back to the first and closes the star.
        corner(shape[(i + 1) % kPointCount], &x, &y);
        Prim_SetXY2(pTriangle, x, y);
        OrderingTable_Add_4F8AA0(ppSlot, &pTriangle->mBase);
    }
    // Added after the triangles because an ordering table slot is walked from the newest entry, so
    // the blend mode is in force before they are drawn.
    OrderingTable_Add_4F8AA0(ppSlot, &mTPages[buffer].mBase);

    if (pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC10(0, 0, gPsxDisplay_5C1130.mWidth, gPsxDisplay_5C1130.mHeight);
    }

    if ((mLevel == kClosedLevel && mDirection) || (mLevel == 0 && !mDirection))
    {
        mDone = 1;
        if (mDestroyWhenDone)
        {
            mFlags.Set(kDead);
        }
    }
}

void MainMenuTransition::vScreenChanged_4648D0()
{
    // A camera change within the same path leaves the transition running.
    if (gMap_5C3030.nextLevel != gMap_5C3030.currentLevel || gMap_5C3030.nextPath != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}
