// The platform's set-up, line and rider walk, kept apart from the platform's own source until that
// source has them: this file goes when it does.
#include "Mechanisms/HeskPlatformBase.hpp"

#include "Core/HeskGameLists.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"

namespace Hesk {

namespace {

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

// Cuts the whole part to 16 bits, the width of the line offsets, so a coordinate beyond that range
// would not survive.
s16 WholeOf(FixedPoint value)
{
    return static_cast<s16>(FP_GetExponent(value));
}

} // namespace

void PlatformBase::AddDynamicCollision_4512C0(s32 frameTableOffset, s32 maxW, s32 maxH, u8** ppAnimData,
                                              Path_TLV* tlv, Map* map, s32 tlvInfo)
{
    mPosX = FP_FromInteger(tlv->mTopLeft.x);
    mPosY = FP_FromInteger(tlv->mTopLeft.y);
    mPlatformTlvInfo = tlvInfo;
    mMap = map;

    mSpeedX = {};
    mSpeedY = {};
    mPlatformKind = kKindNone;
    mRenderOffsetY = 0;
    mRiderCount = 0;

    Animation_Init_417FD0(frameTableOffset, maxW, maxH, ppAnimData, 1);

    // The scale is read here and again for the height below, so the subclass must have set it
    // before this call.
    if (FP_Equal(mSpriteScale, FP_FromInteger(1)))
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScaleKind = 1;
    }
    else
    {
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScaleKind = 0;
    }

    // The sprite's top sits on the record's top: frame 0's box starts t above the origin.
    if (const FrameInfoHeader* frame = mAnimation.Get_FrameHeader_403A00(0))
    {
        // With a box top of -20 at half scale the origin moves down 10 pixels; the floor keeps it
        // on a whole pixel.
        mPosY += FP_Floor(FP_Multiply(FP_FromInteger(-frame->mBoundingBox[1]), mSpriteScale));
    }

    mPosX = FP_FromInteger((tlv->mTopLeft.x + tlv->mBottomRight.x) / 2);

    if (sCollisions_DArray_504C6C && sCollisions_DArray_504C6C->HasFreeDynamicSlot())
    {
        mPlatformLine = sCollisions_DArray_504C6C->Add_Dynamic_Collision_Line_40C8A0(
            tlv->mTopLeft.x, tlv->mTopLeft.y, tlv->mBottomRight.x, tlv->mTopLeft.y, eLineTypes{kFullScaleLineType});
    }
    else
    {
        mPlatformLine = nullptr;
        LOG_WARNING("No free dynamic collision line for the platform");
    }

    // Taken only now because both positions must be final: a record from x 100 to 150 has its
    // middle at 125 and gives -25 and 25.
    mLineOffsetLeft = WholeOf(FP_FromInteger(tlv->mTopLeft.x) - mPosX);
    mLineOffsetRight = WholeOf(FP_FromInteger(tlv->mBottomRight.x) - mPosX);
    mLineOffsetTop = WholeOf(FP_FromInteger(tlv->mTopLeft.y) - mPosY);
    // Both ends share one offset, which keeps the line level wherever the platform moves.
    mLineOffsetBottom = mLineOffsetTop;

    if (!ObjListPlatforms_50766C || !ObjListPlatforms_50766C->Push_Back(this))
    {
        mFlags.Set(kListAddFailed);
    }
}

void PlatformBase::dtor_451490()
{
    if (ObjListPlatforms_50766C)
    {
        ObjListPlatforms_50766C->Remove_Item(this);
    }
    if (mPlatformLine && mLevelId == gMap_507BA8.mCurrentLevel && mPathNumber == gMap_507BA8.mCurrentPath)
    {
        Rect_Clear_40C920(&mPlatformLine->mRect);
    }
    // Once this is null, a second run cannot clear a slot that may since hold another line.
    mPlatformLine = nullptr;
}

void PlatformBase::SyncCollisionLinePosition_451540()
{
    // The rect holds two end points, not a size: w is the right end's x and h its y. Each is
    // worked out afresh from the position, so no rounding error builds up.
    mPlatformLine->mRect.x = WholeOf(mPosX + FP_FromInteger(mLineOffsetLeft));
    mPlatformLine->mRect.w = WholeOf(mPosX + FP_FromInteger(mLineOffsetRight));
    mPlatformLine->mRect.y = WholeOf(mPosY + FP_FromInteger(mLineOffsetTop));
    mPlatformLine->mRect.h = WholeOf(mPosY + FP_FromInteger(mLineOffsetBottom));
}

void PlatformBase::KeepThingsOnPlatform_451690(FixedPoint xDelta)
{
    DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_4FC8A0;
    for (s32 i = 0; living && i < living->Size(); ++i)
    {
        auto* obj = static_cast<BaseZaduzGameObject*>(living->ItemAt(i));
        if (!obj)
        {
            // A null entry ends the walk; it is not skipped.
            break;
        }
        if (obj->mPlatform == this)
        {
            // Moving x by the delta keeps each rider's place along the platform, while y is set
            // outright, so a rider cannot drift off the floor line. The line must exist as soon as
            // one object rides.
            obj->mPosX += xDelta;
            obj->mPosY = FP_FromInteger(mPlatformLine->mRect.y);
        }
    }
}

} // namespace Hesk
