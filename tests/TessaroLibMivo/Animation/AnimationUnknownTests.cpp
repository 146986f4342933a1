/*
 * Draws an AnimationUnknown over a parent Animation and checks the quad it builds against the
 * parent's. The fixture writes a one-frame resource, renders the parent into a throwaway ordering
 * table, then attaches a sub-animation that renders into mOt. That order matters, because the
 * expected page, palette and texture coordinates are read from the parent's already built quad.
 * Later tests cover the colour source, the second display buffer, the cases where nothing is
 * drawn, and a fatal parent state that has to run in a child process.
 */
#include "Animation/AnimationUnknown.hpp"

#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace AnimationUnknownTests {

namespace {

using Fixtures::AnimFrame;
using Fixtures::AnimFrameTable;
using Fixtures::AnimResourceDesc;

constexpr u32 kTableOffset = 16;
// Must stay greater than kOwnLayer, which the tests use as an index into mOt.
constexpr s16 kOtLayers = 40;
constexpr s16 kOwnLayer = 30;

// One 20 x 30 frame with offsets (3, 7): 8-bit six-bit runs over 64 colours, drawn straight from
// its data, or raw 16-bit pixels from video memory.
AnimResourceDesc ParentResource(u8 compression)
{
    AnimFrame frame;
    frame.width = 20;
    frame.height = 30;
    frame.xOffset = 3;
    frame.yOffset = 7;
    frame.compression = compression;
    frame.depth = compression == 3 ? 8 : 16;
    for (s32 i = 0; i < 20 * 30; ++i)
    {
        // Texels run from 1 to 63, so each fits in six bits and none is 0. Index 62 gives 63 and
        // index 63 wraps to 1.
        frame.texels.push_back(static_cast<u8>(i % 63 + 1));
        frame.colours.push_back(static_cast<u16>(i | 0x8000));
    }
    AnimResourceDesc desc;
    desc.frames.push_back(frame);
    AnimFrameTable table;
    table.offset = kTableOffset;
    table.frames = {0};
    desc.tables.push_back(table);
    // Only the compressed variant needs a palette, since its texels are indices. The 64 entries
    // cover the highest texel, 63.
    if (compression == 3)
    {
        for (u16 i = 0; i < 64; ++i)
        {
            desc.palette.push_back(i);
        }
    }
    return desc;
}

// Corners are listed top left, top right, bottom left, bottom right, and the far edges are
// inclusive: a 20 wide quad starting at 37 ends at 56.
struct Corner
{
    s16 x;
    s16 y;
};

class AnimationUnknownTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        // The tests recognise an untouched layer by this end marker, so the null entries from the
        // member initialiser have to be replaced before anything is drawn.
        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
    }

    // The parent drawn at (20, 30) as its owner would, so that its quad holds this frame's page,
    // palette and texture coordinates.
    Animation* Parent(u8 compression, u32 extraFlags = 0)
    {
        mParentLayout = Fixtures::WriteAnimResource(ParentResource(compression));
        Animation* parent = InitAnimation(PutInHeap(mParentLayout.bytes), kTableOffset, 20, 30);
        // Flags go in before the render below, because the mirrored texture coordinates the tests
        // compare with come from that render.
        parent->mAnimFlags |= extraFlags;
        parent->mRed = 10;
        parent->mGreen = 20;
        parent->mBlue = 30;
        // A separate table keeps the parent's quad out of mOt, so a changed slot there can only
        // come from the sub-animation.
        PrimHeader* parentOt[1] = {kOrderingTableEnd};
        parent->vRender_40B820(20, 30, parentOt, 0, 0);
        return parent;
    }

    void Attach(AnimationUnknown& sub, Animation* parent, FixedPoint scale)
    {
        sub.mParent = parent;
        sub.mSpriteScale = scale;
        sub.mRenderLayer = kOwnLayer;
        sub.mAnimFlags = AnimationBase::eBit3_Render;
        // These differ from the parent's 10, 20, 30 in every channel, so a quad's colour shows
        // which object supplied it.
        sub.mRed = 200;
        sub.mGreen = 150;
        sub.mBlue = 100;
    }

    static void ExpectCorners(const Poly_FT4& quad, const Corner (&expected)[4])
    {
        EXPECT_EQ(Prim_GetX0(&quad), expected[0].x);
        EXPECT_EQ(Prim_GetY0(&quad), expected[0].y);
        EXPECT_EQ(Prim_GetX1(&quad), expected[1].x);
        EXPECT_EQ(Prim_GetY1(&quad), expected[1].y);
        EXPECT_EQ(Prim_GetX2(&quad), expected[2].x);
        EXPECT_EQ(Prim_GetY2(&quad), expected[2].y);
        EXPECT_EQ(Prim_GetX3(&quad), expected[3].x);
        EXPECT_EQ(Prim_GetY3(&quad), expected[3].y);
    }

    PrimHeader* mOt[kOtLayers] = {};
    // Layout of the resource most recently written by Parent, kept so that a test can work out
    // where the frame's data lies. Each call to Parent replaces it.
    Fixtures::AnimResourceLayout mParentLayout;
};

struct PlacementCase
{
    const char* what;
    u32 parentFlags;
    s32 scaleRaw;
    Corner corners[4];
};

// Mirroring an axis subtracts both offset and size: x is 34 - 3 - 20 = 11, and upside down y is 30
// - 7 - 30 = -7. Turning swaps the offsets between the axes, so x is 34 + 7 = 41 and y is 30 - 3 -
// 20 = 7, while the quad stays 20 by 30. Turned and mirrored both ways, x is 34 - 7 - 30 = -3 and
// y is 30 + 3 = 33.
TEST_F(AnimationUnknownTest, PlacesTheParentsFrameByItsFlagsAndOwnScale)
{
    // X = 20 * 40 / 23 = 34; W 20, H 30, offsets (3, 7); at 0.5: W 10, H 15, offsets (1, 3).
    const PlacementCase cases[] = {
        {"at 1.0, as the parent's own quad", 0, 0x10000, {{37, 37}, {56, 37}, {37, 66}, {56, 66}}},
        {"mirrored", AnimationBase::eBit5_FlipX, 0x10000, {{11, 37}, {30, 37}, {11, 66}, {30, 66}}},
        {"at 0.5", 0, 0x8000, {{35, 33}, {44, 33}, {35, 47}, {44, 47}}},
        {"upside down", AnimationBase::eBit6_FlipY, 0x10000, {{37, -7}, {56, -7}, {37, 22}, {56, 22}}},
        {"turned", AnimationBase::eBit7_SwapXY, 0x10000, {{41, 7}, {60, 7}, {41, 36}, {60, 36}}},
        {"turned and mirrored both ways",
         AnimationBase::eBit7_SwapXY | AnimationBase::eBit5_FlipX | AnimationBase::eBit6_FlipY,
         0x10000,
         {{-3, 33}, {16, 33}, {-3, 62}, {16, 62}}},
    };
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        Animation* parent = Parent(0, c.parentFlags);
        AnimationUnknown sub;
        Attach(sub, parent, FP_FromRaw(c.scaleRaw));
        sub.vRender_40C690(20, 30, mOt, 0, 0);

        ASSERT_EQ(mOt[kOwnLayer], &sub.mOtData[0].mBase);
        const Poly_FT4& quad = sub.mOtData[0];
        ExpectCorners(quad, c.corners);
        // The page, palette and texture coordinates are the parent's, mirrored as it is.
        const Poly_FT4& parentQuad = parent->mOtData[0];
        EXPECT_EQ(Prim_GetU0(&quad), Prim_GetU0(&parentQuad));
        EXPECT_EQ(Prim_GetV0(&quad), Prim_GetV0(&parentQuad));
        EXPECT_EQ(Prim_GetU3(&quad), Prim_GetU3(&parentQuad));
        EXPECT_EQ(Prim_GetV3(&quad), Prim_GetV3(&parentQuad));
        EXPECT_EQ(quad.mClut, parentQuad.mClut);
        EXPECT_EQ(quad.mVerts[0].mWord, parentQuad.mVerts[0].mWord);
        EXPECT_EQ(quad.mBase.mExtra, nullptr);

        // The rectangle's w and h hold the bottom right corner, not a width and height: the first
        // case expects 56 and 66.
        PSX_RECT rendered{};
        sub.GetRenderedSize_40C980(&rendered);
        EXPECT_EQ(rendered.x, c.corners[0].x);
        EXPECT_EQ(rendered.y, c.corners[0].y);
        EXPECT_EQ(rendered.w, c.corners[3].x);
        EXPECT_EQ(rendered.h, c.corners[3].y);
        // The sub-animation dies at the end of this pass, so the slot must stop pointing at its
        // quad before the next case draws into the same layer.
        mOt[kOwnLayer] = kOrderingTableEnd;
    }
}

TEST_F(AnimationUnknownTest, OwnColourUnlessOwnBlending)
{
    Animation* parent = Parent(0);

    AnimationUnknown own;
    Attach(own, parent, FP_FromInteger(1));
    own.vRender_40C690(20, 30, mOt, 0, 0);
    EXPECT_EQ(own.mOtData[0].mBase.mR0, 200);
    EXPECT_EQ(own.mOtData[0].mBase.mG0, 150);
    EXPECT_EQ(own.mOtData[0].mBase.mB0, 100);

    AnimationUnknown blended;
    Attach(blended, parent, FP_FromInteger(1));
    // The bit is set on the sub-animation alone; the parent's flags are unchanged, so its own
    // blending bit is what switches the colour to the parent's.
    blended.mAnimFlags |= AnimationBase::eBit16_Blending;
    blended.vRender_40C690(20, 30, mOt, 0, 0);
    EXPECT_EQ(blended.mOtData[0].mBase.mR0, 10);
    EXPECT_EQ(blended.mOtData[0].mBase.mG0, 20);
    EXPECT_EQ(blended.mOtData[0].mBase.mB0, 30);
}

TEST_F(AnimationUnknownTest, ACompressedFrameIsDrawnFromItsOwnDescriptorOfTheParentsData)
{
    Animation* parent = Parent(3);
    AnimationUnknown sub;
    Attach(sub, parent, FP_FromInteger(1));
    gPsxDisplay_5C1130.mBufferIndex = 1;
    PrimHeader* parentOt[1] = {kOrderingTableEnd};
    // Parent drew while the index was 0, so the parent is drawn again to fill its quad for buffer
    // 1 before the sub-animation uses it.
    parent->vRender_40B820(20, 30, parentOt, 0, 0);
    sub.vRender_40C690(20, 30, mOt, 0, 0);
    // The index is global, so it is restored before the assertions, where a failing ASSERT would
    // leave the test early and leak the value 1 into later tests.
    gPsxDisplay_5C1130.mBufferIndex = 0;

    // The second buffer's quad is built; the first stays as it was.
    EXPECT_EQ(mOt[kOwnLayer], &sub.mOtData[1].mBase);
    EXPECT_EQ(sub.mOtData[0].mBase.mExtra, nullptr);
    ASSERT_EQ(sub.mOtData[1].mBase.mExtra, &sub.mDirectQuadData[1]);
    // The frame's pixel data starts right after its header, found from the start of the parent's
    // loaded resource.
    const u8* stream = *parent->mAnimRes + mParentLayout.frameHeaderOffsets[0] + Fixtures::kFrameHeaderSize;
    EXPECT_EQ(sub.mDirectQuadData[1].mData, stream);
    // The size reaches from the stream to the end of the whole resource, not just to the end of
    // the frame.
    EXPECT_EQ(sub.mDirectQuadData[1].mSize, mParentLayout.bytes.size() - (stream - *parent->mAnimRes));
}

TEST_F(AnimationUnknownTest, NothingWithoutItsRenderFlagOrAParent)
{
    Animation* parent = Parent(0);
    AnimationUnknown sub;
    Attach(sub, parent, FP_FromInteger(1));
    sub.mAnimFlags = 0;
    sub.vRender_40C690(20, 30, mOt, 0, 0);
    EXPECT_EQ(mOt[kOwnLayer], kOrderingTableEnd);

    // With the render flag back on, the missing parent is the one thing left to stop the second
    // draw.
    sub.mAnimFlags = AnimationBase::eBit3_Render;
    sub.vCleanUp_40C9C0();
    EXPECT_EQ(sub.mParent, nullptr);
    sub.vRender_40C690(20, 30, mOt, 0, 0);
    EXPECT_EQ(mOt[kOwnLayer], kOrderingTableEnd);
}

TEST(AnimationUnknownFatalTest, AParentInDeadModeIsFatal)
{
    Fixtures::TempDir dir;
    // The failure aborts the process, so it happens in a child, and the parent process inspects
    // the signal and the captured output.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        Animation parent;
        parent.mAnimFlags = AnimationBase::eBit22_DeadMode;
        AnimationUnknown sub;
        sub.mParent = &parent;
        sub.mAnimFlags = AnimationBase::eBit3_Render;
        PrimHeader* ot[1] = {kOrderingTableEnd};
        sub.vRender_40C690(0, 0, ot, 0, 0);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_GE(Fixtures::FindLine(child.Lines(), "Impossible branch."), 0) << child.output;
}

} // namespace

} // namespace AnimationUnknownTests
