// The lift's ropes, its wheel and the pulley at the top of its shaft: how they are set up, kept in
// step with the platform, sounded and drawn.

#include "Mechanisms/LiftPoint.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Effects/Rope.hpp"
#include "Effects/ShadowZone.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Collisions.hpp"
#include "Map/LevelChecks.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The pulley's animation is loaded from this same resource.
constexpr s32 kWheelResource = 1001;
constexpr s32 kRightRopeX = 13;
constexpr s32 kLeftRopeX = -10;
// Ropes reach this far below the line, and this far above the pulley's point.
constexpr s32 kRopeBelowLine = 25;
constexpr s32 kRopeAbovePulley = 19;
constexpr s32 kWheelScreenX = 3;
constexpr s32 kWheelScreenY = -5;
// The drawing range right of the camera's x.
constexpr s32 kDrawRange = 640;
constexpr s32 kWheelSound = 31;
// The level that draws the wheel in front of the platform.
constexpr s16 kWheelInFrontLevel = 2;

// Cleared when a wheel or pulley is set up, so it starts stopped and without blending;
// UpdateRopesWheelAndPulley switches the animate bit back on while the lift moves.
constexpr u32 kStillFlags = AnimationBase::eBit2_Animate | AnimationBase::eBit15_SemiTrans |
                            AnimationBase::eBit16_Blending;

// The levels whose wheel sounds on every frame 1, not only on odd game frames.
bool WheelSoundsEveryTurn()
{
    return CurrentLevelIn({2, 3, 4, 7, 11});
}

s16 Whole(FixedPoint v)
{
    return static_cast<s16>(FP_GetExponent(v));
}

// Both draw methods call this after rendering, since the rectangle is read back from the animation
// itself.
void InvalidateFrame(const Animation& anim)
{
    PSX_RECT rect{};
    anim.Get_Frame_Rect_409E10(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

} // namespace

// Returns 1 when the animation is ready and 0 when Init failed. Scale and colour are copied from
// the lift, so those must be set first; the colour is replaced at each draw by the shaded one.
s16 LiftPoint::InitCompanionAnimation(Animation& anim, s32 animId, u8** ppRes, s16 layer)
{
    const FlatAnimRecord rec = AnimRec_Mivo(animId);
    if (!anim.Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this, rec.mMaxW, rec.mMaxH, ppRes, 1, 0,
                          0))
    {
        // It may hold video memory or a palette already.
        anim.vCleanUp_40C630();
        return 0;
    }
    anim.mRenderLayer = layer;
    anim.mSpriteScale = mSpriteScale;
    anim.mRed = mRed;
    anim.mGreen = mGreen;
    anim.mBlue = mBlue;
    anim.mBlendMode = 0;
    anim.mAnimFlags &= ~kStillFlags;
    return 1;
}

// Ropes are kept as ids and looked up on each use, so one that has been destroyed comes back as
// null instead of a dangling pointer.
Rope* LiftPoint::FindRope(s32 id) const
{
    return id == -1 ? nullptr : static_cast<Rope*>(sObjectIds_5C1B70.Find(id, MivoTypes::eRope_108));
}

// Both ropes start with their top at 0, the top of the map, and are shortened only if a pulley
// turns up. When an allocation fails the id stays -1, and the lift carries on with the other rope
// or none.
void LiftPoint::CreateRopes()
{
    const s32 bottom = FP_GetExponent(FP_Add(mPosY, Scaled(mSpriteScale, kRopeBelowLine)));
    Rope* right = mivo_new<Rope>();
    if (right)
    {
        right->ctor_4A0A70(static_cast<u16>(FP_GetExponent(FP_Add(mPosX, Scaled(mSpriteScale, kRightRopeX)))), 0,
                           static_cast<u16>(bottom), mSpriteScale);
        mRope2Id = right->mObjectId;
    }
    Rope* left = mivo_new<Rope>();
    if (left)
    {
        left->ctor_4A0A70(static_cast<u16>(FP_GetExponent(FP_Add(mPosX, Scaled(mSpriteScale, kLeftRopeX)))), 0,
                          static_cast<u16>(bottom), mSpriteScale);
        mRope1Id = left->mObjectId;
    }

    PlaceRopes(left, right);
    CreatePulleyIfExists_462C80();
    if (mLiftFlags & kHasPulley)
    {
        // Must follow CreatePulleyIfExists_462C80, which sets mPulleyYPos and the flag. A pulley
        // at y 100 gives a top of 81 at scale 1, and of 90 (from 90.5) at scale 0.5.
        const s16 top = Whole(FP_Subtract(FP_FromInteger(mPulleyYPos), Scaled(mSpriteScale, kRopeAbovePulley)));
        for (Rope* rope : {left, right})
        {
            if (rope)
            {
                rope->mTop = top;
            }
        }
    }
}

void LiftPoint::CreatePulleyIfExists_462C80()
{
    Path* path = sPath_dword_BB47C0;
    const PathData* data = gMap_5C3030.pathData;
    // The grid sizes are divisors below, so an empty grid has to leave here. Without the flag the
    // ropes keep their full length.
    if (!path || !data || data->gridWidth <= 0 || data->gridHeight <= 0)
    {
        return;
    }

    // A pulley counts only if its left edge lies within the platform's line drawn in by half a
    // grid cell at each end. For a line from 100 to 150 and a half cell of 12, that is 112 to 138
    // inclusive.
    const FixedPoint halfGrid = FP_FromRaw(ScaleToGridSize_4498B0(mSpriteScale).fpValue / 2);
    const FixedPoint lowest = FP_Add(LineX1(), halfGrid);
    const FixedPoint highest = FP_Subtract(LineX2(), halfGrid);
    const s32 column = FP_GetExponent(mPosX) / data->gridWidth;

    // Up the camera rows of the shaft, from the lift's own; cells outside the grid hold nothing.
    Path_TLV* pulley = nullptr;
    // Stops at the first row with a match, so the pulley in the nearest row wins over any higher
    // up the same column.
    for (s32 row = FP_GetExponent(mPosY) / data->gridHeight; row >= 0 && !pulley; --row)
    {
        // The lookup takes cells relative to the current camera: column 5 with the camera in
        // column 3 is passed as 2.
        Path_TLV* tlv = path->Get_First_TLV_For_Offsetted_Camera_4DB610(
            static_cast<s16>(column - gMap_5C3030.camCellX), static_cast<s16>(row - gMap_5C3030.camCellY));
        // The first record of the cell may be a pulley itself, so it is tested before moving on to
        // the next one of that type.
        if (tlv && tlv->mTlvType != TlvTypes::Pulley_21)
        {
            tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Pulley_21);
        }
        for (; tlv; tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Pulley_21))
        {
            const FixedPoint x1 = FP_FromInteger(tlv->mTopLeft.x);
            if (FP_LessEqual(lowest, x1) && FP_LessEqual(x1, highest))
            {
                pulley = tlv;
                break;
            }
        }
    }
    if (!pulley)
    {
        return;
    }

    // Only y comes from the record. The x is taken from the lift, 1.5 being midway between the
    // ropes at -10 and 13, so the pulley sits centred over them wherever its record was placed. A
    // lift at x 200.7 and scale 1 gives 201.
    mPulleyXPos = Whole(FP_Add(FP_Floor(mPosX), Scaled(mSpriteScale, FP_FromDouble(1.5))));
    mPulleyYPos = pulley->mTopLeft.y;
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, kWheelResource);
    if (!InitCompanionAnimation(mPulleyAnimation, AnimationsOfLevel(gMap_5C3030.currentLevel).pulley, ppRes,
                                mAnimation.mRenderLayer))
    {
        // Ropes to the top of the map, then, and no pulley to draw.
        return;
    }
    // Set last, once the position and the animation are both good, because this flag is what
    // permits every other use of them.
    mLiftFlags |= kHasPulley;
}

void LiftPoint::PlaceRopes(Rope* pLeft, Rope* pRight)
{
    const s16 bottom = Whole(FP_Add(LineY(), Scaled(mSpriteScale, kRopeBelowLine)));
    for (Rope* rope : {pLeft, pRight})
    {
        if (rope)
        {
            rope->mBottom = bottom;
        }
    }

    // Either rope will do to measure a segment; the phase worked out from it serves both. Its
    // length is a divisor below and must not be zero.
    Rope* measure = pLeft ? pLeft : pRight;
    if (!measure)
    {
        return;
    }
    // The ropes' pattern creeps by a fraction of a pixel as the lift moves, the left one down and
    // the right one up.
    const s32 t = FP_GetExponent(FP_Multiply(FP_Multiply(mPosY, FP_FromDouble(1.5)), mSpriteScale));
    // The whole number t is taken as a raw 16.16 value, so it counts 65536ths of a pixel, wrapped
    // at one segment. At y 400 and scale 1, t is 600 and the phase about 0.009.
    const FixedPoint phase = FP_FromRaw(t % (static_cast<s32>(measure->mRopeSegmentLength) * 65536));
    const FixedPoint below = Scaled(mSpriteScale, kRopeBelowLine);
    if (pLeft)
    {
        pLeft->mPosY = FP_Floor(
            FP_Add(FP_Add(FP_Add(phase, below), mPosY), FP_FromInteger(pLeft->mRopeSegmentLength)));
    }
    if (pRight)
    {
        // The phase is subtracted before rounding down, so even a tiny one costs a pixel: at y 400
        // and scale 1 the right rope gets 424 plus the segment length, the left one 425 plus it.
        pRight->mPosY = FP_Floor(
            FP_Subtract(FP_Add(FP_Add(below, mPosY), FP_FromInteger(pRight->mRopeSegmentLength)), phase));
    }
}

void LiftPoint::UpdateRopesWheelAndPulley()
{
    Rope* left = FindRope(mRope1Id);
    Rope* right = FindRope(mRope2Id);
    PlaceRopes(left, right);
    if (mLiftFlags & kHasPulley)
    {
        const s16 top = Whole(FP_Subtract(FP_FromInteger(mPulleyYPos), Scaled(mSpriteScale, kRopeAbovePulley)));
        for (Rope* rope : {left, right})
        {
            if (rope)
            {
                rope->mTop = top;
            }
        }
    }

    // The wheel and the pulley turn opposite ways while the lift moves, and stop where they are.
    Animation* pulley = (mLiftFlags & kHasPulley) ? &mPulleyAnimation : nullptr;
    // Switched on first and taken back below when the vertical speed is zero. The direction bit is
    // then left alone, so a stopped wheel keeps its last direction.
    mWheelAnimation.mAnimFlags |= AnimationBase::eBit2_Animate;
    if (pulley)
    {
        pulley->mAnimFlags |= AnimationBase::eBit2_Animate;
    }
    const FixedPoint zero{};
    if (FP_Equal(mVelocityY, zero))
    {
        mWheelAnimation.mAnimFlags &= ~AnimationBase::eBit2_Animate;
        if (pulley)
        {
            pulley->mAnimFlags &= ~AnimationBase::eBit2_Animate;
        }
    }
    else if (FP_Greater(mVelocityY, zero))
    {
        // Positive speed is down: the wheel runs forwards and the pulley backwards, and the other
        // way round going up.
        mWheelAnimation.mAnimFlags &= ~AnimationBase::eBit19_LoopBackwards;
        if (pulley)
        {
            pulley->mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
        }
    }
    else
    {
        mWheelAnimation.mAnimFlags |= AnimationBase::eBit19_LoopBackwards;
        if (pulley)
        {
            pulley->mAnimFlags &= ~AnimationBase::eBit19_LoopBackwards;
        }
    }

    // The animate bit is tested so that a wheel halted on frame 1 stays silent. If frame 1 lasts
    // through game frames 10 and 11, most levels sound it on 11 only, the listed ones on both.
    if (mWheelAnimation.mCurrentFrame == 1 && (mWheelAnimation.mAnimFlags & AnimationBase::eBit2_Animate) &&
        (WheelSoundsEveryTurn() || (sGnFrame_5C1B84 & 1)))
    {
        SFX_Play_46FA90(static_cast<SoundEffect>(kWheelSound), 0, FP_FromInteger(1));
    }
}

// ---- Drawing -------------------------------------------------------------------------------------

void LiftPoint::vRender_462730(PrimHeader** ppOt)
{
    // The draw methods below use the screen manager and its camera offset without testing them
    // again.
    if (mLevelId != gMap_5C3030.currentLevel || mPathId != gMap_5C3030.currentPath || !pScreenManager_5BB5F4 ||
        !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    PSX_Point camera{};
    gMap_5C3030.GetCurrentCamCoords_480680(&camera);
    const s32 x = FP_GetExponent(mPosX);
    // Only x is tested, both ends included, because the pulley may be in view while the platform
    // is further down the shaft. The wheel and the pulley make their own camera tests.
    if (x < camera.x || x > camera.x + kDrawRange)
    {
        return;
    }

    PSX_RECT box{};
    vGetBoundingRect(&box, 1);
    // Shading works on copies; writing it back to the lift's own colour would compound it frame
    // after frame.
    s16 r = mRed;
    s16 g = mGreen;
    s16 b = mBlue;
    ShadowZone::ShadowZones_Calculate_Colour_463CE0(x, (box.y + box.h) / 2, mScale, &r, &g, &b);
    mWheelAnimation.mRed = static_cast<u8>(r);
    mWheelAnimation.mGreen = static_cast<u8>(g);
    mWheelAnimation.mBlue = static_cast<u8>(b);

    const bool wheelInFront = gMap_5C3030.currentLevel == kWheelInFrontLevel;
    if (!wheelInFront)
    {
        DrawWheel(ppOt);
    }
    DrawPulley(ppOt);
    Render_424B90(ppOt);
    if (wheelInFront)
    {
        DrawWheel(ppOt);
    }
}

void LiftPoint::DrawWheel(PrimHeader** ppOt)
{
    if (Is_In_Current_Camera_424A70() != CameraPos::eCamCurrent_0)
    {
        return;
    }
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    // Map to screen: at scale 1, a lift at x 1200 with the camera at 1000 puts the wheel at 203.
    const s32 sx = FP_GetExponent(FP_Add(FP_Subtract(mPosX, camera.x), Scaled(mSpriteScale, kWheelScreenX)));
    const s32 sy = FP_GetExponent(FP_Add(FP_Subtract(mPosY, camera.y), Scaled(mSpriteScale, kWheelScreenY)));
    mWheelAnimation.vRender_40B820(sx, sy, ppOt, 0, 0);
    InvalidateFrame(mWheelAnimation);
}

void LiftPoint::DrawPulley(PrimHeader** ppOt)
{
    if (!(mLiftFlags & kHasPulley))
    {
        return;
    }
    const FixedPoint px = FP_FromInteger(mPulleyXPos);
    const FixedPoint py = FP_FromInteger(mPulleyYPos);
    if (!gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, px, py, 0))
    {
        return;
    }
    // Shaded at the pulley's own point, which can lie in a different shadow zone from the
    // platform.
    s16 r = mRed;
    s16 g = mGreen;
    s16 b = mBlue;
    ShadowZone::ShadowZones_Calculate_Colour_463CE0(mPulleyXPos, mPulleyYPos, mScale, &r, &g, &b);
    mPulleyAnimation.mRed = static_cast<u8>(r);
    mPulleyAnimation.mGreen = static_cast<u8>(g);
    mPulleyAnimation.mBlue = static_cast<u8>(b);

    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    mPulleyAnimation.vRender_40B820(FP_GetExponent(FP_Subtract(px, camera.x)), FP_GetExponent(FP_Subtract(py, camera.y)),
                                    ppOt, 0, 0);
    InvalidateFrame(mPulleyAnimation);
}
