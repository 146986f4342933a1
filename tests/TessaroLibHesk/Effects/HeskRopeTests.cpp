// The rope: its segments at each scale, the animation of each level, and the column of segments it
// draws between its ends.
#include "Effects/HeskRope.hpp"

#include "TessaroLibHesk/Mechanisms/HeskLiftWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace HeskRopeTests {

namespace {

using namespace HeskLiftTestSupport;
using Hesk::Rope;

constexpr s16 kRopeLayer = 24;

class HeskRopeTest : public HeskLiftWorld
{
protected:
    void SetUp() override
    {
        HeskLiftWorld::SetUp();
        LoadRecords({});
        // The camera at the world's origin: screen rows are world rows.
        mScreen.mCamPos = &mCamera;
    }

    Rope* MakeRope(u16 x, s16 top, u16 bottom, FixedPoint scale = kFullScale)
    {
        Rope* rope = Hesk::hesk_new<Rope>();
        rope->ctor_458520(x, top, bottom, scale);
        return rope;
    }

    // The segments' quads drawn into the rope's layer (the rope's own frame, drawn off the screen,
    // left out), as (top, bottom) rows from the lowest up.
    std::vector<std::pair<s16, s16>> SegmentRows()
    {
        std::vector<std::pair<s16, s16>> rows;
        for (PrimHeader* p = mOt[kRopeLayer]; p && p != kOrderingTableEnd && rows.size() < 100; p = p->mNext)
        {
            const auto* quad = reinterpret_cast<const Poly_FT4*>(p);
            if (quad->mX0 < 600)
            {
                rows.push_back({quad->mY0, quad->mVerts[2].mY});
            }
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return rows;
    }

    FP_Point mCamera = {};
};

TEST_F(HeskRopeTest, ARopeHas17SegmentsOf15AtFullScaleAnd35Of7OtherwiseOnItsLayer)
{
    struct Case
    {
        FixedPoint scale;
        s16 segments;
        s16 height;
        s16 layer;
        s16 scaleKind;
    };
    const Case cases[] = {{kFullScale, 17, 15, 24, 1}, {kHalfScale, 35, 7, 5, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.segments);
        Rope* rope = MakeRope(120, 30, 200, c.scale);
        EXPECT_EQ(rope->mTypeId, Hesk::Types::eRope_73);
        EXPECT_EQ(rope->mSegmentCount, c.segments);
        EXPECT_EQ(rope->mSegmentHeight, c.height);
        EXPECT_EQ(rope->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(rope->mScaleKind, c.scaleKind);
        EXPECT_EQ(rope->mRenderOffsetY, 0);
        EXPECT_EQ(rope->mPosX, FP(120));
        EXPECT_EQ(rope->mPosY, FP(200));
        EXPECT_EQ(rope->mLeft, 120);
        EXPECT_EQ(rope->mRight, 120);
        EXPECT_EQ(rope->mTop, 30);
        EXPECT_EQ(rope->mBottom, 200);
        ASSERT_NE(rope->mSegments, nullptr);
        for (s32 i = 0; i < rope->mSegmentCount; ++i)
        {
            EXPECT_EQ(rope->mSegments[i].mRenderLayer, c.layer);
            EXPECT_EQ(rope->mSegments[i].mAnimPtr, &rope->mAnimation);
            EXPECT_NE(rope->mSegments[i].mFlags & Hesk::AnimationBase::eBit3_Render, 0u);
            EXPECT_EQ(rope->mSegments[i].mFlags & Hesk::AnimationBase::eBit15_SemiTrans, 0u);
        }
        DestroyAll();
    }
}

TEST(HeskRopeAnimation, TheRopeOfLevels1_8_9_12_13And15Is809AndOf809TheOthers810)
{
    for (s16 level = 0; level < 16; ++level)
    {
        const bool first = level == 1 || level == 8 || level == 9 || level == 12 || level == 13 || level == 15;
        EXPECT_EQ(Rope::AnimIdForLevel(level), first ? 809 : 810) << level;
    }
}

TEST_F(HeskRopeTest, TheColumnRunsUpFromTheBottomSegmentBySegmentToTheTopInGrey)
{
    // A segment drawn at row S covers the 15 rows above it, S - 15 to S - 1.
    Rope* rope = MakeRope(100, 27, 200);
    rope->VRender(mOt);
    std::vector<std::pair<s16, s16>> rows = SegmentRows();
    // From 200 up in steps of 15 while the segment's row is not above the top: 200 to 35.
    ASSERT_EQ(rows.size(), 12u);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].second, 199 - 15 * static_cast<s16>(i)) << i;
    }
    EXPECT_EQ(rows.back(), (std::pair<s16, s16>{27, 34})) << "the top segment is cut at the top";
    EXPECT_EQ(rope->mSegments[0].mRed, 128);
    EXPECT_EQ(rope->mSegments[0].mGreen, 128);
    EXPECT_EQ(rope->mSegments[0].mBlue, 128);

    // A segment whose row is the top lies wholly above it, and a quad outside the range is left
    // as it is.
    DestroyAll();
    std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
    MakeRope(100, 20, 200)->VRender(mOt);
    rows = SegmentRows();
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows.back(), (std::pair<s16, s16>{5, 19}));
}

TEST_F(HeskRopeTest, ARopeReachingBelowTheScreenStartsAtTheSegmentAcrossRow240)
{
    Rope* rope = MakeRope(100, 20, 400);
    rope->VRender(mOt);
    const std::vector<std::pair<s16, s16>> rows = SegmentRows();
    // 400 is 150 below the screen: the first origin is at 400 % 15 + 240 = 250, cut at 240.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::pair<s16, s16>{235, 240}));
    EXPECT_EQ(rows[1], (std::pair<s16, s16>{220, 234}));
    EXPECT_EQ(rows.size(), 16u) << "250 to 25";
}

TEST_F(HeskRopeTest, ARopeOffTheCameraOnAnotherPathOrWithoutSegmentsDrawsNothing)
{
    struct Case
    {
        const char* what;
        u16 x;
        bool otherPath;
        bool withoutSegments;
    };
    const Case cases[] = {
        {"right of the range", 1100, false, false},
        {"on another path", 100, true, false},
        {"without its segments", 100, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.withoutSegments)
        {
            // The heap has no room for the segment array.
            Hesk::gHeskAllocationRefusalForTests = [](u64 size) {
                return size == 17 * sizeof(Hesk::AnimationUnknown);
            };
        }
        Rope* rope = MakeRope(c.x, 20, 200);
        Hesk::gHeskAllocationRefusalForTests = nullptr;
        EXPECT_EQ(rope->mSegments == nullptr, c.withoutSegments);
        if (c.otherPath)
        {
            rope->mPathNumber = kPath + 1;
        }
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        rope->VRender(mOt);
        EXPECT_EQ(mOt[kRopeLayer], kOrderingTableEnd);
        DestroyAll();
    }
}

TEST(HeskRopeClip, AQuadFrom90To105IsCutTo100AtEitherEndWithItsTexture)
{
    struct Case
    {
        s32 minY;
        s32 maxY;
        s16 top;
        s16 bottom;
        u8 vTop;
        u8 vBottom;
    };
    const Case cases[] = {
        {100, 240, 100, 105, 10, 15}, // the top edge moves down 10, and so do the top v
        {0, 100, 90, 100, 0, 10},     // the bottom edge moves up 5, and so do the bottom v
        {0, 240, 90, 105, 0, 15},     // inside: unchanged
        {200, 300, 90, 105, 0, 15},   // wholly below the quad: unchanged
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.minY << ".." << c.maxY);
        Poly_FT4 quad{};
        quad.mY0 = 90;
        quad.mVerts[0] = {8, 90, 8, 0, 0};
        quad.mVerts[1] = {0, 105, 0, 15, 0};
        quad.mVerts[2] = {8, 105, 8, 15, 0};
        Hesk::ClipPoly_Vertically_4584B0(&quad, c.minY, c.maxY);
        EXPECT_EQ(quad.mY0, c.top);
        EXPECT_EQ(quad.mVerts[0].mY, c.top);
        EXPECT_EQ(quad.mVerts[1].mY, c.bottom);
        EXPECT_EQ(quad.mVerts[2].mY, c.bottom);
        EXPECT_EQ(quad.mV0, c.vTop);
        EXPECT_EQ(quad.mVerts[0].mV, c.vTop);
        EXPECT_EQ(quad.mVerts[1].mV, c.vBottom);
        EXPECT_EQ(quad.mVerts[2].mV, c.vBottom);
    }
}

} // namespace

} // namespace HeskRopeTests
