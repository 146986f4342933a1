/*
 * Checks the bounding rectangles read from frame points, using a small animation resource built by
 * hand and one object that shows it. The helper sets the object's scale and flip flags, reads a
 * rectangle and returns it in a comparable, printable form. Each case compares that rectangle with
 * edges worked out for the object's position (3, 5). The object goes through its normal
 * construction, so it has to leave the object list and drop the resource before its destructor
 * runs.
 */
#include "Core/BaseAnimatedWithPhysicsGameObjectSelfCheck.hpp"

#include "Animation/Animation.hpp"
#include "Animation/SelfCheckAnimResource.hpp"
#include "Core/GameLists.hpp"
#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <ostream>

namespace MivoTest {

namespace TestsBaseAnimatedWithPhysicsGameObject {

namespace {

constexpr u32 kFrameInfoOffset = 28;
// Point 3 follows the record, where a frame's callback entries begin.
constexpr u32 kPoint3Offset = kFrameInfoOffset + sizeof(FrameInfoHeader);
// The four bytes left between record and frame header are point 3, which the first case below
// expects to read as (0, 0).
constexpr u32 kFrameHeaderOffset = kPoint3Offset + 4;
constexpr u32 kDataSize = kFrameHeaderOffset + sizeof(FrameHeader);

// The frame's bounding box is {10, 20, 30, 40}.
struct HandMadeResource : SelfCheckAnimResource<kDataSize>
{
    HandMadeResource()
        : SelfCheckAnimResource(BoxedFrame(), kFrameHeaderOffset)
    {
    }

    static FrameInfoHeader BoxedFrame()
    {
        FrameInfoHeader info{};
        info.mBoundingBox[0] = 10;
        info.mBoundingBox[1] = 20;
        info.mBoundingBox[2] = 30;
        info.mBoundingBox[3] = 40;
        return info;
    }
};
static_assert(kFrameInfoOffset == HandMadeResource::kFrameInfoOffset);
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

// Both fields are overwritten on each call, so no flip or scale carries over from an earlier case.
// The non-virtual reader is called directly.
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
    obj.mAnimation.mFrameTableOffset = HandMadeResource::kTableOffset;
    obj.mAnimation.mCurrentFrame = 0;
    obj.mPosX = FP_FromInteger(3);
    obj.mPosY = FP_FromInteger(5);

    const FixedPoint one = FP_FromInteger(1);
    const FixedPoint two = FP_FromInteger(2);
    {
        // Point 2 is (30, 40) and point 3 is (0, 0), so adding the position gives 33, 45, 3, 5.
        // Without a flip the edges are not sorted: left may exceed right.
        const Rect bRect = BoundingRect(obj, one, 0, 2);
        const Rect expected{33, 45, 3, 5};
        EXPECT_EQ(bRect, expected);
    }
    {
        // The scale applies to the points and not to the position: 10 * 2 + 3 = 23 and 40 * 2 + 5
        // = 85.
        const Rect bRect = BoundingRect(obj, two, 0, 1);
        const Rect expected{23, 45, 63, 85};
        EXPECT_EQ(bRect, expected);
    }
    {
        // The flip negates y before the position is added, giving -35 and -75, and the two swap so
        // that top stays above bottom.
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
    // The handle points into the local resource, outside the resource heap, so it is cleared
    // before the object's destructor cleans the animation up.
    obj.mAnimation.mAnimRes = nullptr;
}

void BaseAnimatedWithPhysicsGameObject_ForceLink()
{
}
