#include "Core/BaseAnimatedWithPhysicsGameObjectSelfCheck.hpp"

#include "Animation/Animation.hpp"
#include "Core/GameLists.hpp"
#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>

namespace MivoTest {

namespace TestsBaseAnimatedWithPhysicsGameObject {

namespace {

constexpr u32 kTableOffset = 16;
constexpr u32 kFrameInfoOffset = 28;
// Point 3 follows the record, where a frame's callback entries begin.
constexpr u32 kPoint3Offset = kFrameInfoOffset + sizeof(FrameInfoHeader);
constexpr u32 kFrameHeaderOffset = kPoint3Offset + 4;
constexpr u32 kDataSize = kFrameHeaderOffset + sizeof(FrameHeader);

// A resource block as the heap lays it out: the header, then the data the handle points at.
struct HandMadeResource
{
    ResourceManager::Header mHeader{};
    alignas(4) u8 mData[kDataSize] = {};
    u8* mDataPtr = mData;

    HandMadeResource()
    {
        mHeader.mSize = sizeof(ResourceManager::Header) + kDataSize;
        mHeader.mRefCount = 1;
        mHeader.mResourceType = ResourceManager::Resource_Anim;

        FrameTableHeader table{};
        table.mFrameDelay = 1;
        table.mNumFrames = 1;
        table.mFrameInfoOffsets[0] = kFrameInfoOffset;
        std::memcpy(mData + kTableOffset, &table, sizeof(table));

        FrameInfoHeader info{};
        info.mFrameHeaderOffset = kFrameHeaderOffset;
        info.mBoundingBox[0] = 10;
        info.mBoundingBox[1] = 20;
        info.mBoundingBox[2] = 30;
        info.mBoundingBox[3] = 40;
        std::memcpy(mData + kFrameInfoOffset, &info, sizeof(info));

        const FrameHeader frame{0, 20, 30, 8, 0};
        std::memcpy(mData + kFrameHeaderOffset, &frame, sizeof(frame));
    }
};
static_assert(offsetof(HandMadeResource, mData) == sizeof(ResourceManager::Header));

// Left, top, right, bottom, compared and printed as one.
struct Rect
{
    s32 left;
    s32 top;
    s32 right;
    s32 bottom;

    friend bool operator==(const Rect&, const Rect&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rect& r)
    {
        return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
    }
};

Rect BoundingRect(TestObj& obj, FixedPoint spriteScale, u32 animFlags, s32 pointIdx)
{
    obj.mSpriteScale = spriteScale;
    obj.mAnimation.mAnimFlags = animFlags;
    PSX_RECT rect{};
    obj.GetBoundingRect_424FD0(&rect, pointIdx);
    return Rect{rect.x, rect.y, rect.w, rect.h};
}

} // namespace

} // namespace TestsBaseAnimatedWithPhysicsGameObject

} // namespace MivoTest

void BaseAnimatedWithPhysicsGameObject_RunTests()
{
    using namespace MivoTest::TestsBaseAnimatedWithPhysicsGameObject;

    HandMadeResource resource;
    TestObj obj;
    obj.BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    obj.mAnimation.mAnimRes = &resource.mDataPtr;
    obj.mAnimation.mFrameTableOffset = kTableOffset;
    obj.mAnimation.mCurrentFrame = 0;
    obj.mPosX = FP_FromInteger(3);
    obj.mPosY = FP_FromInteger(5);

    const FixedPoint one = FP_FromInteger(1);
    const FixedPoint two = FP_FromInteger(2);
    {
        const Rect bRect = BoundingRect(obj, one, 0, 2);
        const Rect expected{33, 45, 3, 5};
        EXPECT_EQ(bRect, expected);
    }
    {
        const Rect bRect = BoundingRect(obj, two, 0, 1);
        const Rect expected{23, 45, 63, 85};
        EXPECT_EQ(bRect, expected);
    }
    {
        const Rect bRect = BoundingRect(obj, two, AnimationBase::eBit6_FlipY, 1);
        const Rect expected{23, -75, 63, -35};
        EXPECT_EQ(bRect, expected);
    }
    {
        const Rect bRect = BoundingRect(obj, two, AnimationBase::eBit5_FlipX, 1);
        const Rect expected{-57, 45, -17, 85};
        EXPECT_EQ(bRect, expected);
    }

    // Start-up has no object list yet; a caller that has one gets it back as it was.
    if (gBaseGameObject_list_BB47C4 && !obj.mFlags.Get(BaseGameObject::kListAddFailed))
    {
        gBaseGameObject_list_BB47C4->Remove_Item_40CB60(&obj);
    }
    obj.mAnimation.mAnimRes = nullptr;
}

void BaseAnimatedWithPhysicsGameObject_ForceLink()
{
}
