/*
 * Draws a hand-made frame into a private ordering table and compares the quad left in the
 * animation with fixed corners. The passes share one animation and each adds to its flags, so
 * their order matters, and the rectangle check reads back the quad of the plain pass just before
 * it. Display buffer 0 must be current, because the first quad of the pair is the one examined.
 */
#include "Animation/AnimationSelfCheck.hpp"

#include "Animation/Animation.hpp"
#include "Animation/SelfCheckAnimResource.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace MivoTest {

namespace {

constexpr u32 kFrameHeaderOffset = 48;
constexpr u32 kDataSize = 56;

// The frame is drawn 3 right of and 7 below the animation's position.
struct HandMadeResource : SelfCheckAnimResource<kDataSize>
{
    HandMadeResource()
        : SelfCheckAnimResource(OffsetFrame(), kFrameHeaderOffset)
    {
    }

    static FrameInfoHeader OffsetFrame()
    {
        FrameInfoHeader info{};
        info.mXOffset = 3;
        info.mYOffset = 7;
        return info;
    }
};
static_assert(offsetof(HandMadeResource, mData) == sizeof(ResourceManager::Header));

// One expected vertex; arrays of them run top left, top right, bottom left, bottom right.
struct Corner
{
    s16 x;
    s16 y;
    u8 u;
    u8 v;
};

void ExpectQuad(const Poly_FT4& quad, const Corner (&expected)[4])
{
    EXPECT_EQ(Prim_GetX0(&quad), expected[0].x);
    EXPECT_EQ(Prim_GetY0(&quad), expected[0].y);
    EXPECT_EQ(Prim_GetX1(&quad), expected[1].x);
    EXPECT_EQ(Prim_GetY1(&quad), expected[1].y);
    EXPECT_EQ(Prim_GetX2(&quad), expected[2].x);
    EXPECT_EQ(Prim_GetY2(&quad), expected[2].y);
    EXPECT_EQ(Prim_GetX3(&quad), expected[3].x);
    EXPECT_EQ(Prim_GetY3(&quad), expected[3].y);
    EXPECT_EQ(Prim_GetU0(&quad), expected[0].u);
    EXPECT_EQ(Prim_GetV0(&quad), expected[0].v);
    EXPECT_EQ(Prim_GetU1(&quad), expected[1].u);
    EXPECT_EQ(Prim_GetV1(&quad), expected[1].v);
    EXPECT_EQ(Prim_GetU2(&quad), expected[2].u);
    EXPECT_EQ(Prim_GetV2(&quad), expected[2].v);
    EXPECT_EQ(Prim_GetU3(&quad), expected[3].u);
    EXPECT_EQ(Prim_GetV3(&quad), expected[3].v);
}

// Renders into a one-slot table that nothing walks, emptied first so the quad is linked once.
const Poly_FT4& Render(Animation& anim)
{
    // One slot is enough because mRenderLayer keeps its default of 0.
    PrimHeader* ot[1] = {kOrderingTableEnd};
    anim.vRender_40B820(20, 30, ot, 0, 0);
    const Poly_FT4* quad = reinterpret_cast<const Poly_FT4*>(ot[0]);
    EXPECT_EQ(quad, &anim.mOtData[0]);
    return anim.mOtData[0];
}

} // namespace

void AnimationSelfCheck()
{
    HandMadeResource resource;
    Animation anim;
    anim.mAnimRes = &resource.mDataPtr;
    anim.mFrameTableOffset = HandMadeResource::kTableOffset;
    anim.mCurrentFrame = 0;
    anim.mSpriteScale = FP_FromInteger(1);
    anim.mAnimFlags = AnimationBase::eBit3_Render | AnimationBase::eBit16_Blending;

    // Down, 30 plus the offset 7 gives 37; across, 37 less the offset 3 shows the position 20
    // widened to 34 first.
    ExpectQuad(Render(anim), {{37, 37, 0, 0}, {56, 37, 19, 0}, {37, 66, 0, 29}, {56, 66, 19, 29}});

    PSX_RECT rect{};
    anim.Get_Frame_Rect_409E10(&rect);
    EXPECT_EQ(rect.x, 37);
    EXPECT_EQ(rect.y, 37);
    EXPECT_EQ(rect.w, 56);
    EXPECT_EQ(rect.h, 66);

    anim.mAnimFlags |= AnimationBase::eBit5_FlipX;
    // The offset is mirrored too: 34 - 3 is 31, and the quad ends just left of it at 30. Only u
    // swaps sides; y and v stay.
    const Corner mirrored[4] = {{11, 37, 19, 0}, {30, 37, 0, 0}, {11, 66, 19, 29}, {30, 66, 0, 29}};
    ExpectQuad(Render(anim), mirrored);

    anim.mAnimFlags |= AnimationBase::eBit13_Is8Bit;
    ExpectQuad(Render(anim), mirrored);
}

} // namespace MivoTest
