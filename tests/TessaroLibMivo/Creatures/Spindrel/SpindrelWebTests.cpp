/*
 * Checks the two hanging web objects by building them against a small made-up path and reading
 * back their fields, the quads they link into the ordering table and the sounds they play. A
 * SpindrelWebLine finds its line in the collision data from a record, while a SpindrelWeb is given
 * its place and ends directly. Both then follow one path: the constructor sizes a column of
 * segments, vUpdate moves the state on by a frame and vRender links the visible segments into mOt.
 * The tests share the random seed, the global object list and mOt, so the seed and list are
 * cleaned up at teardown and mOt is emptied between renders.
 */
#include "Creatures/SpindrelWeb.hpp"
#include "Creatures/SpindrelWebLine.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/MivoTypes.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/SpindrelWebFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SpindrelWebTests {

namespace {

constexpr s32 kShineRow = 697;
constexpr u32 kShineResourceId = 312;

// The constructor takes only a Path_TLV pointer, so the header has to stay the first member and
// the scale has to follow it directly. mLength tells the constructor how much lies behind the
// header.
struct WebLineRecord
{
    Path_TLV tlv;
    s16 scale;
    s16 pad;
};

// The web's art (and the shine's) in the heap; the camera of the animated-object fixture at
// (100, 50), 240 high, whose cell starts at x 0.
class SpindrelWebTest : public AnimatedObjectTest
{
protected:
    static constexpr s32 kCameraBottom = kCameraY + 240;

    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WebResource()).bytes, Fixtures::kWebResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kShineRow)).bytes, kShineResourceId);
        mSavedSeed = sRandomSeed_5D1E10;
    }

    void TearDown() override
    {
        // DestroyWebs reads the global object list, so it runs before the base fixture takes its
        // world down. The seed is put back because several tests set it to a fixed value.
        DestroyWebs();
        sRandomSeed_5D1E10 = mSavedSeed;
        AnimatedObjectTest::TearDown();
    }

    // The webs the test made; the fixture's own objects (its zones) are its to destroy.
    static void DestroyWebs()
    {
        // Counts down so that whatever moves into a removed slot is an entry already looked at.
        // Each web leaves the list before it is deleted, so the list never holds a pointer to
        // freed memory.
        for (s32 i = gBaseGameObject_list_BB47C4->Size() - 1; i >= 0; --i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && (obj->Type() == MivoTypes::eSpindrelWebLine_146 || obj->Type() == MivoTypes::eSpindrelWeb_108))
            {
                gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
    }

    // A record whose corner lies 10 left of and 10 above (x, y), so that its search meets a web
    // line at x through y.
    SpindrelWebLine* MakeLine(s16 x, s16 y, s16 scale = 0)
    {
        WebLineRecord record{};
        record.tlv.mLength = sizeof(WebLineRecord);
        record.tlv.mTlvType = TlvTypes::SpindrelWebLine_99;
        record.tlv.mTopLeft = {static_cast<s16>(x - 10), static_cast<s16>(y - 10)};
        record.scale = scale;
        auto* line = mivo_new<SpindrelWebLine>();
        line->ctor_4E1FC0(&record.tlv, 1234);
        return line;
    }

    // The level and path are set by hand after construction, because vRender draws a strand only
    // where these match the current ones.
    static SpindrelWeb* MakeStrand(s32 x, s16 top, s16 bottom, FixedPoint scale = FP_FromInteger(1))
    {
        auto* web = mivo_new<SpindrelWeb>();
        web->ctor_4E1840(FP_FromInteger(x), top, bottom, scale);
        web->mLevelId = kLevel;
        web->mPathId = kPath;
        return web;
    }

    // Needed before rendering the same object a second time: its quads are the same memory each
    // time, and would otherwise be linked into a chain that still holds them.
    void ClearOt()
    {
        for (PrimHeader*& slot : mOt)
        {
            slot = kOrderingTableEnd;
        }
    }

    // The segments' quads that the render put in the layer, lowest on screen first.
    std::vector<const Poly_FT4*> SegmentQuads(const AnimationUnknown* segments, s32 count, s16 layer)
    {
        std::vector<const Poly_FT4*> quads;
        for (const PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            for (s32 i = 0; i < count; ++i)
            {
                // A segment is recognised by the address of its first quad's header, so other
                // primitives in the layer, such as the shine, are passed over.
                if (p == &segments[i].mOtData[0].mBase)
                {
                    quads.push_back(&segments[i].mOtData[0]);
                }
            }
        }
        // The order of the chain says nothing about height, so the quads are sorted by mVerts[2],
        // which the tests read as the lower end; mY0 is read as the upper. Index 0 is thus the
        // segment at the line's bottom.
        std::sort(quads.begin(), quads.end(),
                  [](const Poly_FT4* a, const Poly_FT4* b) { return a->mVerts[2].mY > b->mVerts[2].mY; });
        return quads;
    }

    s32 PrimsIn(s16 layer) const
    {
        s32 n = 0;
        for (const PrimHeader* p = mOt[layer]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            ++n;
        }
        return n;
    }

    u8 mSavedSeed = 0;
};

TEST_F(SpindrelWebTest, TheLineIsFoundAndCutToTheCameraOfTheMoment)
{
    struct Case
    {
        const char* name;
        s16 y1;
        s16 y2;
        s16 scale;
        s16 top;
        s16 bottom;
        s16 segments;
    };
    // The count is the cut length divided by the segment height, plus one: 100 / 15 gives 6 + 1 =
    // 7, 240 / 15 gives 16 + 1 = 17, and at half size 100 / 7 gives 14 + 1 = 15. When the cut
    // leaves the bottom above the top, as with 50 and 40, the count is 0. Ends given upside down
    // are kept as they are, not swapped, and also give 0.
    const Case cases[] = {
        {"inside", 100, 200, 0, 100, 200, 7},
        {"from above to below the camera", 0, 400, 0, kCameraY, kCameraBottom, 17},
        {"half size", 100, 200, 5, 100, 200, 15},
        {"wholly above the camera", 0, 40, 0, kCameraY, 40, 0},
        {"wholly below the camera", 300, 400, 0, 300, kCameraBottom, 0},
        {"lower end above the upper", 200, 100, 0, 200, 100, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLines({Fixtures::WebLine(200, c.y1, c.y2)});
        // Five below the upper end, so that the search crosses the line even where that part lies
        // outside the camera.
        const s16 through = static_cast<s16>(std::min(c.y1, c.y2) + 5);
        SpindrelWebLine* line = MakeLine(200, through, c.scale);
        EXPECT_EQ(line->Type(), MivoTypes::eSpindrelWebLine_146);
        EXPECT_FALSE(line->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(line->mTop, c.top);
        EXPECT_EQ(line->mBottom, c.bottom);
        EXPECT_EQ(line->mPosY, FP_FromInteger(c.bottom));
        EXPECT_EQ(line->mPosX, FP_FromInteger(200));
        EXPECT_EQ(line->mSegmentCount, c.segments);
        // The record's scale is a choice, not a factor: 0 gives the full-size web, and the 5 used
        // here the half-size one, whose sprite scale 0xB333 is about 0.7 in 16.16 fixed point.
        const bool full = c.scale == 0;
        EXPECT_EQ(line->mSegmentHeight, full ? 15 : 7);
        EXPECT_EQ(line->mShineStep, full ? 2 : 1);
        EXPECT_EQ(line->mAnimation.mRenderLayer, full ? 24 : 5);
        EXPECT_EQ(line->mSpriteScale.fpValue, full ? 0x10000 : 0xB333);
        EXPECT_EQ(line->mBlue, full ? 10 : 200);

        // Nothing in the camera: nothing to draw with, never a negative count.
        EXPECT_EQ(line->mSegments == nullptr, c.segments == 0);
        DestroyWebs();
    }
}

TEST_F(SpindrelWebTest, WithoutAWebLineOnItsDiagonalItGoesOnTheNextPass)
{
    // A floor and a web line beside the search: neither is found.
    SetLines({Line(150, 130, 250, 130, 0), Fixtures::WebLine(240, 100, 200)});
    // The search starts at (190, 120). The floor passes through (200, 130), right on the diagonal,
    // so only its type keeps it from being taken; the web line at x 240 is out of reach.
    SpindrelWebLine* line = MakeLine(200, 130);
    EXPECT_TRUE(line->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(SpindrelWebTest, TheColumnRunsFromTheBottomUpAndItsTopSegmentIsCut)
{
    // 100 units: segments ending at 200, 185, ... 110 (seven); the seventh cut to the top at 100.
    SetLines({Fixtures::WebLine(200, 100, 200)});
    SpindrelWebLine* line = MakeLine(200, 150);
    line->mShineDelay = 1;
    line->vRender(mOt);
    const auto quads = SegmentQuads(line->mSegments, line->mSegmentCount, 24);
    ASSERT_EQ(quads.size(), 7u);
    for (std::size_t i = 0; i < quads.size(); ++i)
    {
        const s32 bottom = 200 - 15 * static_cast<s32>(i) - kCameraY;
        EXPECT_EQ(quads[i]->mVerts[2].mY, bottom) << i;
        // At rest the column hangs straight, so all segments share one left edge.
        EXPECT_EQ(quads[i]->mX0, quads[0]->mX0) << i;
    }
    // The seventh segment ends at 110 and would reach up to 95 uncut; its upper edge is moved down
    // to the line's top.
    EXPECT_EQ(quads.back()->mY0, 100 - kCameraY);
}

TEST_F(SpindrelWebTest, EachSegmentTakesTheShadowZoneColourWhereItHangs)
{
    AddZone(150, 170, 250, 400, -8, -8, -8);
    SetLines({Fixtures::WebLine(200, 60, 280)});
    SpindrelWebLine* line = MakeLine(200, 150);
    // The line is 220 long, which makes 15 segments. Segment 0 ends at 280, inside the zone that
    // starts at 170, and the last one ends at 280 - 14 * 15 = 70, above it, so that one keeps the
    // plain 10.
    line->vRender(mOt);
    EXPECT_LT(line->mSegments[0].mRed, 10);
    EXPECT_EQ(line->mSegments[line->mSegmentCount - 1].mRed, 10);
}

TEST_F(SpindrelWebTest, TheShineTakesFiftyOneFramesDownAHundredUnitsAndSoundsAtTheBottom)
{
    SetLines({Fixtures::WebLine(200, 100, 200)});
    SpindrelWebLine* line = MakeLine(200, 150);
    line->mShineDelay = 0;
    Fixtures::SoundCalls sounds;
    // At 2 units a frame, 50 updates bring the shine from 100 to exactly 200, which is still not
    // the end. Only the 51st update sends it back to the top and plays the sound.
    for (s32 frame = 1; frame <= 50; ++frame)
    {
        line->vUpdate();
    }
    EXPECT_EQ(line->mShineY, 200);
    EXPECT_TRUE(sounds.Definitions().empty());

    // The volume is drawn before the sound.
    sRandomSeed_5D1E10 = 77;
    // The same two draws are made here first, and the seed is then set back to 77, so that vUpdate
    // draws the same numbers. Swapping the two calls would give other values.
    const s16 volume = Math_RandomRange_496AB0(40, 80);
    const s16 id = Math_RandomRange_496AB0(103, 104);
    sRandomSeed_5D1E10 = 77;
    line->vUpdate();
    EXPECT_EQ(line->mShineY, 100);
    ASSERT_EQ(sounds.Definitions().size(), 1u);
    EXPECT_EQ(sounds.Definitions()[0].left, volume);
    EXPECT_EQ(sounds.Definitions()[0].def->mNote, id == 103 ? 72 : 73);
}

TEST_F(SpindrelWebTest, TheShineWaitsItsDelayDrawnAtConstruction)
{
    SetLines({Fixtures::WebLine(200, 100, 200)});
    sRandomSeed_5D1E10 = 140;
    const s16 delay = Math_RandomRange_496AB0(0, 10);
    sRandomSeed_5D1E10 = 140;
    SpindrelWebLine* line = MakeLine(200, 150);
    EXPECT_EQ(line->mShineDelay, delay);
    // Replaces the drawn delay by a known one: two updates use it up with the shine still at 100,
    // and the third moves it by one step.
    line->mShineDelay = 2;
    line->vUpdate();
    line->vUpdate();
    EXPECT_EQ(line->mShineY, 100);
    line->vUpdate();
    EXPECT_EQ(line->mShineY, 102);
}

TEST_F(SpindrelWebTest, DuringAWobbleTheShineStandsAtTheTopUnseenAndSilent)
{
    SetLines({Fixtures::WebLine(200, 100, 200)});
    SpindrelWebLine* line = MakeLine(200, 150);
    line->mShineDelay = 0;
    // Two units short of the bottom: undisturbed, the shine would reach the end and sound within
    // the next two updates, so the silence below is due to the wobble.
    line->mShineY = 198;
    Fixtures::SoundCalls sounds;

    line->vRender(mOt);
    // Counts everything in the layer, shine included; the render during the wobble must come out
    // exactly one primitive lower.
    const s32 withShine = PrimsIn(24);

    line->Wobble_4E29D0(150);
    ClearOt();
    line->vRender(mOt);
    EXPECT_EQ(PrimsIn(24), withShine - 1);
    for (s32 frame = 0; frame < 7; ++frame)
    {
        line->vUpdate();
        EXPECT_EQ(line->mShineY, 100);
    }
    EXPECT_EQ(line->mWobbleTimer, 0);
    EXPECT_TRUE(sounds.Definitions().empty());
    // Then it starts again from the top.
    line->vUpdate();
    EXPECT_EQ(line->mShineY, 102);
}

TEST_F(SpindrelWebTest, AWobbleSwingsTheLineAroundItsPointKeptWithinTheLine)
{
    SetLines({Fixtures::WebLine(200, 100, 200)});
    SpindrelWebLine* line = MakeLine(200, 150);
    struct Case
    {
        s16 y;
        s16 point;
    };
    // The points above and below the line are pulled to its ends, 100 and 200. The timer still
    // stands at 7 from the case before, so a new touch moves the point even during a running
    // wobble.
    for (const Case c : {Case{40, 100}, Case{150, 150}, Case{260, 200}})
    {
        line->Wobble_4E29D0(c.y);
        EXPECT_EQ(line->mWobbleTimer, 7);
        EXPECT_EQ(line->mWobblePoint, c.point) << c.y;
    }

    // Timer 7 swings by 4, touched 60 above the bottom; touched at the lower end, the segment
    // there hangs still rather than dividing by nothing, while the part above it swings.
    line->mWobbleTimer = 0;
    ClearOt();
    line->vRender(mOt);
    auto quads = SegmentQuads(line->mSegments, line->mSegmentCount, 24);
    ASSERT_EQ(quads.size(), 7u);
    // The resting position is the measure for all the comparisons that follow, so it is taken with
    // the timer at 0.
    const s32 restRight = quads[0]->mVerts[2].mX;

    line->Wobble_4E29D0(140);
    ClearOt();
    line->vRender(mOt);
    // Segment i ends at 200 - 15 * i, so index 4 ends at 140, on the touched point itself, index 2
    // at 170, halfway along the lower part, and index 5 at 125 in the upper part.
    quads = SegmentQuads(line->mSegments, line->mSegmentCount, 24);
    ASSERT_EQ(quads.size(), 7u);
    // 200, 185, ... 110: the ends of each part stay, the part below bows right and the one above
    // left.
    EXPECT_EQ(quads[0]->mVerts[2].mX, restRight);
    EXPECT_GT(quads[2]->mVerts[2].mX, restRight);
    EXPECT_EQ(quads[4]->mVerts[2].mX, restRight);
    EXPECT_LT(quads[5]->mVerts[2].mX, restRight);

    // With the point at the bottom the lower part has length 0, and the whole column belongs to
    // the upper part, which swings left.
    line->Wobble_4E29D0(200);
    ClearOt();
    line->vRender(mOt);
    quads = SegmentQuads(line->mSegments, line->mSegmentCount, 24);
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[0]->mVerts[2].mX, restRight);
    EXPECT_LT(quads[1]->mVerts[2].mX, restRight);
}

TEST_F(SpindrelWebTest, ItsBoxIsFourWideFromTopToBottomAndItDiesOnAScreenChange)
{
    SetLines({Fixtures::WebLine(200, 100, 200)});
    SpindrelWebLine* line = MakeLine(200, 150);
    PSX_RECT rect{};
    line->vGetBoundingRect(&rect, 1);
    // The rectangle's w and h hold the right and bottom edges, not sizes: x runs from 198 to 202,
    // two to each side of the line.
    EXPECT_EQ(rect.x, 198);
    EXPECT_EQ(rect.y, 100);
    EXPECT_EQ(rect.w, 202);
    EXPECT_EQ(rect.h, 200);
    line->vScreenChanged();
    EXPECT_TRUE(line->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(SpindrelWebTest, ARecordTooShortForItsScaleIsRefused)
{
    WebLineRecord record{};
    // One byte behind the header, where the s16 scale needs two.
    record.tlv.mLength = sizeof(Path_TLV) + 1;
    record.tlv.mTlvType = TlvTypes::SpindrelWebLine_99;
    auto* line = mivo_new<SpindrelWebLine>();
    const std::string message = Fixtures::FatalOf([&] { line->ctor_4E1FC0(&record.tlv, 1); });
    EXPECT_NE(message.find("too short"), std::string::npos) << message;
    // Refused before anything was built or listed: only its memory to give back.
    mivo_delete_free_495540(line);
}

TEST_F(SpindrelWebTest, TheStrandTakesItsSizeFromTheScale)
{
    struct Case
    {
        const char* name;
        FixedPoint scale;
        s16 segments;
        s16 height;
        s16 layer;
        s32 spriteScaleRaw;
        s32 x;
    };
    // Unlike the line, the strand's count does not follow from its ends: this one is only 10 units
    // long and still gets 16 segments of 15 (240 units) or 34 of 7 (238 units). At half size it
    // also hangs 2 units further right.
    const Case cases[] = {
        {"full", FP_FromInteger(1), 16, 15, 24, 0x10000, 200},
        {"half", FP_FromDouble(0.5), 34, 7, 5, 0xB333, 202},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpindrelWeb* web = MakeStrand(200, 100, 110, c.scale);
        EXPECT_EQ(web->Type(), MivoTypes::eSpindrelWeb_108);
        EXPECT_EQ(web->mSegmentCount, c.segments);
        EXPECT_EQ(web->mSegmentHeight, c.height);
        EXPECT_EQ(web->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(web->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(web->mPosX, FP_FromInteger(c.x));
        EXPECT_EQ(web->mPosY, FP_FromInteger(110));
        EXPECT_EQ(web->mReleased, 0);
        ASSERT_NE(web->mSegments, nullptr);
        EXPECT_EQ(web->mSegments[0].mSpriteScale.fpValue, c.spriteScaleRaw);
        DestroyWebs();
    }
}

TEST_F(SpindrelWebTest, AReleasedStrandDrawsItselfUpEightAFrame)
{
    SpindrelWeb* held = MakeStrand(200, 100, 110);
    SpindrelWeb* released = MakeStrand(200, 100, 110);
    released->mReleased = 1;
    // Each update takes 8 off the released strand's bottom: 110 becomes 102, still below the top
    // at 100, and then 94, past it, which ends the strand. The held one goes through the same
    // updates unchanged.
    held->vUpdate();
    released->vUpdate();
    EXPECT_EQ(released->mBottom, 102);
    EXPECT_FALSE(released->mFlags.Get(BaseGameObject::kDead));
    held->vUpdate();
    released->vUpdate();
    EXPECT_TRUE(released->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(held->mBottom, 110);
    EXPECT_FALSE(held->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(SpindrelWebTest, TheStrandIsDrawnOnlyFromItsCameraCellRightwardsAndOnItsPath)
{
    struct Case
    {
        s32 x;
        s16 level;
        bool drawn;
    };
    // The cell starts at 0, and both 0 and 1024 still count as inside, while one unit beyond
    // either is not drawn. The last case has a good x and fails on its level alone.
    const Case cases[] = {{-1, kLevel, false}, {0, kLevel, true}, {1024, kLevel, true},
                          {1025, kLevel, false}, {200, kLevel + 1, false}};
    for (const Case& c : cases)
    {
        SpindrelWeb* web = MakeStrand(c.x, 100, 200);
        web->mLevelId = c.level;
        ClearOt();
        web->vRender(mOt);
        EXPECT_EQ(!SegmentQuads(web->mSegments, web->mSegmentCount, 24).empty(), c.drawn) << c.x;
        DestroyWebs();
    }
}

TEST_F(SpindrelWebTest, OnlyTheStrandBetweenItsEndsIsDrawnAndItsTopSegmentIsCut)
{
    // From 100 to 160: segments ending at 160, 145, ... 100 + 10; the fifth cut at the top.
    SpindrelWeb* web = MakeStrand(200, 100, 160);
    web->vRender(mOt);
    const auto quads = SegmentQuads(web->mSegments, web->mSegmentCount, 24);
    // All 16 segments exist, but only those whose lower end is not above the top are drawn: 160,
    // 145, 130, 115 and 100. The fifth ends exactly on the top, so it is drawn with no height.
    ASSERT_EQ(quads.size(), 5u);
    EXPECT_EQ(quads[0]->mVerts[2].mY, 160 - kCameraY);
    EXPECT_EQ(quads.back()->mY0, 100 - kCameraY);
    EXPECT_EQ(quads.back()->mVerts[2].mY, 100 - kCameraY);
}

TEST_F(SpindrelWebTest, AStrandWithoutRoomForItsSegmentsRemovesItself)
{
    std::vector<u8**> fillers;
    // Takes blocks of each size until none fits, then halves the size, from 1 MiB down to 64
    // bytes, so that even the small gaps are used up and the segments find no room.
    for (u32 size = 1u << 20; size >= 64; size /= 2)
    {
        while (u8** block = ResourceManager::Allocate_New_Locked_Resource_49BF40(0x6C6C6946, 0, size))
        {
            fillers.push_back(block);
        }
    }
    // Built while the heap is full; the blocks are given back right after, before anything is
    // checked. The strand object itself still exists, flagged dead and without segments.
    SpindrelWeb* web = MakeStrand(200, 100, 110);
    for (u8** block : fillers)
    {
        ResourceManager::FreeResource_49C330(block);
    }
    EXPECT_TRUE(web->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(web->mSegments, nullptr);
    // A dead strand may still be asked to draw before it is removed, so with null segments the
    // render has to leave every layer empty.
    web->vRender(mOt);
    for (s32 layer = 0; layer < kOtLayers; ++layer)
    {
        EXPECT_EQ(mOt[layer], kOrderingTableEnd) << layer;
    }
}

} // namespace

} // namespace SpindrelWebTests
