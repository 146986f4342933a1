#include "Effects/Rope.hpp"

#include "Core/MivoTypes.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Mivo/LiftFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace RopeTests {

namespace {

FixedPoint FP(s32 v)
{
    return FP_FromInteger(v);
}

// The rope's art in the heap; the camera of the animated-object fixture at (100, 50), whose cell
// starts at x 0.
class RopeTest : public AnimatedObjectTest
{
protected:
    static constexpr s16 kFullLayer = 24;
    static constexpr s32 kTop = kCameraY;
    static constexpr s32 kBottom = kCameraY + 240;

    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::RopeResource()).bytes, Fixtures::kRopeResourceId);
    }

    // The ropes the test made; the fixture's own objects (its zones) are its to destroy.
    void TearDown() override
    {
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; --i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->Type() == MivoTypes::eRope_108)
            {
                Destroy(obj);
            }
        }
        AnimatedObjectTest::TearDown();
    }

    static void Destroy(BaseGameObject* obj)
    {
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; --i)
        {
            if (gBaseGameObject_list_BB47C4->ItemAt(i) == obj)
            {
                gBaseGameObject_list_BB47C4->RemoveAt(i);
            }
        }
        delete obj;
    }

    static Rope* Make(s32 x, s32 top, s32 bottom, FixedPoint scale = FP(1))
    {
        auto* rope = mivo_new<Rope>();
        rope->ctor_4A0A70(static_cast<u16>(x), static_cast<s16>(top), static_cast<u16>(bottom), scale);
        rope->mLevelId = kLevel;
        rope->mPathId = kPath;
        return rope;
    }

    // The segments' quads that the render put in the layer, lowest first (each is added in front).
    std::vector<const Poly_FT4*> SegmentQuads(const Rope& rope, s16 layer)
    {
        std::vector<const Poly_FT4*> quads;
        for (const PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            for (s32 i = 0; i < rope.mSegmentCount; ++i)
            {
                if (p == &rope.mSegments[i].mOtData[0].mBase)
                {
                    quads.push_back(&rope.mSegments[i].mOtData[0]);
                }
            }
        }
        std::reverse(quads.begin(), quads.end());
        return quads;
    }
};

TEST_F(RopeTest, ItsSegmentsStackUpFromItsRunningYAtItsScale)
{
    struct Case
    {
        const char* name;
        FixedPoint scale;
        s16 segments;
        s16 length;
        s16 layer;
        s32 spriteScaleRaw;
    };
    const Case cases[] = {
        {"full", FP(1), 17, 15, 24, 0x10000},
        {"half", FP_FromDouble(0.5), 35, 7, 5, 0xB333},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rope* rope = Make(200, kTop, kBottom, c.scale);
        EXPECT_EQ(rope->Type(), MivoTypes::eRope_108);
        EXPECT_EQ(rope->mSegmentCount, c.segments);
        EXPECT_EQ(rope->mRopeSegmentLength, c.length);
        EXPECT_EQ(rope->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(rope->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(rope->mPosY, FP(kBottom));
        EXPECT_EQ(rope->mRed, 127);
        // Each segment draws at the scale it was asked for, the rope's own art at its sprite scale.
        EXPECT_EQ(rope->mSegments[0].mSpriteScale, c.scale);
        EXPECT_EQ(rope->mSegments[0].mRenderLayer, c.layer);
        Destroy(rope);
    }

    // Top line 0, bottom line 240, running y on the bottom line: 17 segments ending at 240, 225,
    // ... 0, each 15 high, one above the other; the top one is cut to its last line.
    Rope* rope = Make(200, kTop, kBottom);
    rope->vRender(mOt);
    const std::vector<const Poly_FT4*> quads = SegmentQuads(*rope, kFullLayer);
    ASSERT_EQ(quads.size(), 17u);
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        const s32 s = 240 - 15 * static_cast<s32>(i);
        EXPECT_EQ(quads[i]->mY0, std::max(s - 14, 0)) << i;
        EXPECT_EQ(quads[i]->mVerts[2].mY, s) << i;
        EXPECT_EQ(quads[i]->mX0, quads[0]->mX0) << i;
    }
}

TEST_F(RopeTest, TheColumnStartsWithinASegmentOfTheBottomLineAndIsCutThere)
{
    // 40 below the bottom line: the column starts 40 % 15 = 10 below it.
    Rope* rope = Make(200, kTop + 60, kBottom - 40);
    rope->mPosY = FP(kBottom);
    rope->vRender(mOt);
    const std::vector<const Poly_FT4*> quads = SegmentQuads(*rope, kFullLayer);
    ASSERT_FALSE(quads.empty());
    // The lowest ends at 210, cut at 200; the highest is cut at the top line.
    EXPECT_EQ(quads[0]->mY0, 210 - 14);
    EXPECT_EQ(quads[0]->mVerts[2].mY, 200);
    EXPECT_EQ(quads[0]->mVerts[1].mY, 200);
    EXPECT_EQ(quads.back()->mY0, 60);
    // 210, 195, ... down to 60: eleven segments.
    EXPECT_EQ(quads.size(), 11u);
}

TEST_F(RopeTest, ItIsDrawnOnlyWithinReachOfTheCameraCellAndOnItsPath)
{
    struct Case
    {
        s32 x;
        s16 level;
        bool drawn;
    };
    const Case cases[] = {{375, kLevel, true}, {376, kLevel, false}, {200, kLevel + 1, false}};
    for (const Case& c : cases)
    {
        Rope* rope = Make(c.x, kTop, kBottom);
        rope->mLevelId = c.level;
        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
        rope->vRender(mOt);
        EXPECT_EQ(!SegmentQuads(*rope, kFullLayer).empty(), c.drawn) << c.x;
        Destroy(rope);
    }
}

TEST_F(RopeTest, EachSegmentTakesTheShadowZoneColourWhereItHangs)
{
    // A dark zone over the lower part of the shaft only.
    AddZone(150, kBottom - 100, 250, kBottom + 100, -100, -100, -100);
    Rope* rope = Make(200, kTop, kBottom);
    rope->vRender(mOt);
    EXPECT_LT(rope->mSegments[0].mRed, 127);
    EXPECT_EQ(rope->mSegments[16].mRed, 127);
}

TEST_F(RopeTest, WithoutRoomForItsSegmentsItStaysAliveAndDrawsNothing)
{
    std::vector<u8**> fillers;
    for (u32 size = 1u << 20; size >= 64; size /= 2)
    {
        while (u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(0x6C6C6946, 0, size))
        {
            fillers.push_back(block);
        }
    }
    Rope* rope = Make(200, kTop, kBottom);
    for (u8** block : fillers)
    {
        ResourceManager::FreeResource_49C330(block);
    }
    EXPECT_FALSE(rope->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(rope->mSegments, nullptr);
    rope->mPosY = FP(kBottom - 3);
    rope->vRender(mOt);
    for (s32 layer = 0; layer < kOtLayers; ++layer)
    {
        EXPECT_EQ(mOt[layer], kOrderingTableEnd) << layer;
    }
}

TEST(ClipPolyVerticallyTest, CutsTheQuadAndItsTextureToTheWindowUnlessTheCutIsTooDeep)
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
    // A quad from 100 to 115 with v 20 to 35.
    const Case cases[] = {
        {105, 112, 105, 112, 25, 32}, // cut at both ends
        {90, 200, 100, 115, 20, 35},  // wholly inside
        {120, 200, 100, 115, 20, 35}, // the top cut is more than its height: left alone
        {116, 200, 100, 115, 20, 35},
        {115, 200, 115, 115, 35, 35}, // exactly its height
        {0, 99, 100, 115, 20, 35},    // the bottom cut is more than its height
    };
    for (const Case& c : cases)
    {
        Poly_FT4 quad{};
        quad.mX0 = 10;
        quad.mY0 = 100;
        quad.mV0 = 20;
        quad.mVerts[0] = {20, 100, 8, 20, 0};
        quad.mVerts[1] = {10, 115, 0, 35, 0};
        quad.mVerts[2] = {20, 115, 8, 35, 0};
        ClipPoly_Vertically_4A09E0(&quad, c.minY, c.maxY);
        SCOPED_TRACE(::testing::Message() << c.minY << ".." << c.maxY);
        EXPECT_EQ(quad.mY0, c.top);
        EXPECT_EQ(quad.mVerts[0].mY, c.top);
        EXPECT_EQ(quad.mVerts[1].mY, c.bottom);
        EXPECT_EQ(quad.mVerts[2].mY, c.bottom);
        EXPECT_EQ(quad.mV0, c.vTop);
        EXPECT_EQ(quad.mVerts[0].mV, c.vTop);
        EXPECT_EQ(quad.mVerts[1].mV, c.vBottom);
        EXPECT_EQ(quad.mVerts[2].mV, c.vBottom);
        // x and u never move.
        EXPECT_EQ(quad.mX0, 10);
        EXPECT_EQ(quad.mVerts[2].mX, 20);
        EXPECT_EQ(quad.mVerts[2].mU, 8);
    }
}

} // namespace

} // namespace RopeTests
