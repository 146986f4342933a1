#include "Mechanisms/PlatformBase.hpp"

#include "Core/GameLists.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"

namespace {

constexpr s16 kFullScaleLayer = 25;
constexpr s16 kHalfScaleLayer = 6;

} // namespace

void PlatformBase::AddDynamicCollision_4971C0(s32 frameTableOffset, s32 maxW, u16 maxH, u8** ppAnimData,
                                              Path_TLV* pTlv, Map* /*pMap*/, s32 tlvInfo)
{
    const s16 x1 = pTlv->mTopLeft.x;
    const s16 y1 = pTlv->mTopLeft.y;
    const s16 x2 = pTlv->mBottomRight.x;

    mPosX = FP_FromInteger(x1);
    mPosY = FP_FromInteger(y1);
    mPlatformTlvInfo = tlvInfo;
    mVelocityX = FixedPoint{};
    mVelocityY = FixedPoint{};
    mCount = 0;

    Animation_Init_424E10(frameTableOffset, maxW, maxH, ppAnimData, 1, 1);

    if (FP_Equal(mSpriteScale, FP_FromInteger(1)))
    {
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else
    {
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }

    // Down to the top of the first frame's box, so the platform's y is its floor.
    if (const FrameInfoHeader* first = mAnimation.Get_FrameHeader_40B730(0))
    {
        const FixedPoint top = FP_FromInteger(-first->mBoundingBox[1]);
        mPosY = FP_Add(mPosY, FP_Floor(FP_Multiply(top, mSpriteScale)));
    }

    mPosX = FP_FromInteger((x1 + x2) / 2);

    if (sCollisions_DArray_5C1128)
    {
        mPlatformCollisionLine =
            sCollisions_DArray_5C1128->Add_Dynamic_Collision_Line_417FA0(x1, y1, x2, y1, kFullScaleLineType);
    }

    mPlatformLineX1Offset = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(x1), mPosX)));
    mPlatformLineX2Offset = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(x2), mPosX)));
    mPlatformLineY1Offset = static_cast<s16>(FP_GetExponent(FP_Subtract(FP_FromInteger(y1), mPosY)));
    mPlatformLineY2Offset = mPlatformLineY1Offset;

    // A platform that riders cannot find must not stay: it would hold its line with no one counted on
    // it. Marked dead rather than kListAddFailed, which would leave it in the drawable list after
    // its destruction.
    if (!ObjList_5C1B78 || !ObjList_5C1B78->Push_Back(this))
    {
        LOG_ERROR("Platform " << mObjectId << " could not join the platform list");
        mFlags.Set(kDead);
    }
}

void PlatformBase::SetLayerAndLineOfScale(s16 fullScaleLayer, s16 halfScaleLayer)
{
    if (FP_Equal(mSpriteScale, FP_FromInteger(1)))
    {
        mAnimation.mRenderLayer = fullScaleLayer;
    }
    else
    {
        mAnimation.mRenderLayer = halfScaleLayer;
        if (mPlatformCollisionLine)
        {
            mPlatformCollisionLine->mLineType = kHalfScaleLineType;
        }
    }
}

void PlatformBase::dtor_4973E0()
{
    if (ObjList_5C1B78)
    {
        ObjList_5C1B78->Remove_Item_40CB60(this);
    }
    // After a path change the line is a slot of the old path's set, which is gone.
    if (mPlatformCollisionLine && mLevelId == gMap_5C3030.currentLevel && mPathId == gMap_5C3030.currentPath)
    {
        Rect_Clear_418040(&mPlatformCollisionLine->mRect);
    }
}

bool PlatformBase::IsPlatformLine(const PathLine* line)
{
    return line->mLineType == kFullScaleLineType || line->mLineType == kHalfScaleLineType;
}

void PlatformBase::vAddCount_4975B0(BaseZaduzGameObject* /*pRider*/)
{
    mCount++;
    if (mPlatformCollisionLine)
    {
        SyncCollisionLinePosition_4974E0();
    }
}

void PlatformBase::vRemoveCount_4975E0(BaseZaduzGameObject* /*pRider*/)
{
    mCount--;
}

void PlatformBase::SyncCollisionLinePosition_4974E0()
{
    PSX_RECT& line = mPlatformCollisionLine->mRect;
    line.x = static_cast<s16>(FP_GetExponent(FP_Add(FP_FromInteger(mPlatformLineX1Offset), mPosX)));
    line.w = static_cast<s16>(FP_GetExponent(FP_Add(FP_FromInteger(mPlatformLineX2Offset), mPosX)));
    line.y = static_cast<s16>(FP_GetExponent(FP_Add(mPosY, FP_FromInteger(mPlatformLineY1Offset))));
    line.h = static_cast<s16>(FP_GetExponent(FP_Add(mPosY, FP_FromInteger(mPlatformLineY2Offset))));
}
