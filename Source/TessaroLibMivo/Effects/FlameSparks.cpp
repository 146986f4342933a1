/*
 * Keeps a fixed set of sparks that alternate between waiting and a short random flight from one
 * origin. Their animations point at the object's own animation as parent, so that one is drawn
 * first in each render. One countdown per spark times both phases in the update, which the draw
 * flag can halt, and rendering skips sparks that are waiting or outside the camera.
 */
#include "Effects/FlameSparks.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

namespace {

constexpr s16 kLayer = 17;
constexpr s32 kScaleRaw = 0x4CCC; // 0.3
constexpr u8 kRed = 240;
constexpr u8 kGreen = 32;
constexpr u8 kBlue = 32;
constexpr s32 kCameraWidth = 368;
constexpr s32 kCameraHeight = 240;
constexpr s32 kParkedOutside = 16;

// A random byte about its middle, divided down.
FixedPoint Drift(s32 divisor)
{
    // A byte of 0 gives -127 and 255 gives 128, so a divisor of 64 spans about -1.98 to 2, and 96
    // about -1.32 to 1.33.
    const u8 r = Math_NextRandom();
    return FP_FromInteger(static_cast<s32>(r) - 127) / FP(divisor);
}

} // namespace

void FlameSparks::ctor_45DE00(FixedPoint xpos, FixedPoint ypos)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eNone_0);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mVisualFlags |= kApplyShadowZoneColour;
    mAnimation.mRenderLayer = kLayer;

    mPosX = xpos;
    mPosY = ypos;
    // The update overwrites mPosX and mPosY, so the place where sparks start is kept separately.
    mOriginX = xpos;
    mOriginY = ypos;
    mSpriteScale = FP_FromRaw(kScaleRaw);

    for (FlameSpark& spark : mSparks)
    {
        spark.anim.mParent = &mAnimation;
        spark.anim.mAnimFlags |= AnimationBase::eBit3_Render | AnimationBase::eBit16_Blending;
        const s16 layerStep = Math_RandomRange_496AB0(-1, 1);
        spark.anim.mRenderLayer = static_cast<s16>(kLayer + layerStep);
        spark.anim.mSpriteScale = FP_FromRaw(kScaleRaw);
        spark.x = mPosX;
        spark.y = mPosY;
        spark.dx = FixedPoint{};
        spark.dy = FixedPoint{};
        // Random first waits spread the launches out; a draw of 0 launches on the first enabled
        // update.
        spark.timer = Math_RandomRange_496AB0(0, 64);
        spark.active = 0;
    }
    // Nothing flies until SetRenderEnabled_45E240 is given a nonzero value.
    mDrawEnabled = 0;
}

void FlameSparks::dtor_45DFC0()
{
    for (FlameSpark& spark : mSparks)
    {
        spark.anim.vCleanUp_40C9C0();
    }
}

void FlameSparks::vUpdate_45DFE0()
{
    PSX_RECT camera{};
    gMap_5C3030.Get_Camera_World_Rect_481410(CameraPos::eCamCurrent_0, &camera);
    // Its own animation is drawn unseen, just outside the camera.
    mPosX = FP_FromInteger(camera.w + kParkedOutside);
    mPosY = FP_FromInteger(camera.y - kParkedOutside);

    if (!mDrawEnabled)
    {
        return;
    }
    for (FlameSpark& spark : mSparks)
    {
        spark.timer = static_cast<s16>(spark.timer - 1);
        if (spark.active)
        {
            if (spark.timer < 1)
            {
                spark.active = 0;
                spark.timer = Math_RandomRange_496AB0(90, 240);
            }
            else
            {
                // A timer of 7 set at launch gives six moves, at 6 down to 1, and the update that
                // reaches 0 ends the flight.
                spark.x += spark.dx;
                spark.y += spark.dy;
                if ((spark.timer % 3) == 0)
                {
                    // The change comes after the move, so it takes effect in the next update;
                    // flights of 7 to 9 frames get it at timers 6 and 3.
                    spark.dx += Drift(64);
                    spark.dy += Drift(64);
                }
            }
        }
        else if (spark.timer < 1)
        {
            spark.active = 1;
            spark.timer = Math_RandomRange_496AB0(7, 9);
            // A launch only places the spark at the origin; its first move comes one update later.
            spark.x = mOriginX;
            spark.y = mOriginY;
            spark.dx = Drift(96);
            const u8 rise = Math_NextRandom();
            // The result is zero or negative, which is level or upward: a byte of 192 gives -2 per
            // update.
            spark.dy = FP_FromInteger(-static_cast<s32>(rise)) / FP(96);
        }
    }
}

void FlameSparks::vRender_45E260(PrimHeader** ppOt)
{
    if (sNum_CamSwappers_5C1B66 != 0 || !mDrawEnabled || !pScreenManager_5BB5F4 ||
        !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FixedPoint cx = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cy = pScreenManager_5BB5F4->mCameraOffset->y;
    const s16 layer = static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer);

    mAnimation.mRed = kRed;
    mAnimation.mGreen = kGreen;
    mAnimation.mBlue = kBlue;
    mAnimation.vRender_40B820(FP_GetExponent(mPosX - cx), FP_GetExponent(mPosY - cy), ppOt, 0, 0);
    PSX_RECT rect{};
    mAnimation.Get_Frame_Rect_409E10(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h, layer);

    for (FlameSpark& spark : mSparks)
    {
        // The test is on the spark's point, not its drawn size, so a spark vanishes whole when
        // that point leaves the view.
        if (!spark.active || spark.x < cx || spark.x > cx + FP(kCameraWidth) || spark.y < cy ||
            spark.y > cy + FP(kCameraHeight))
        {
            continue;
        }
        spark.anim.vRender_40C690(FP_GetExponent(spark.x - cx), FP_GetExponent(spark.y - cy), ppOt, 0, 0);
        PSX_RECT covered{};
        spark.anim.GetRenderedSize_40C980(&covered);
        pScreenManager_5BB5F4->InvalidateRect_40EC90(covered.x, covered.y, covered.w, covered.h, layer);
    }
}
