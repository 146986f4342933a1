// The platform's floor line: where its set-up puts it and the platform, how it follows the platform,
// the riders it carries, its log lines and the slot it gives back.
#include "Mechanisms/HeskPlatformBase.hpp"

#include "Animation/AnimResources.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskPathLine.hpp"
#include "TessaroLibHesk/Mechanisms/HeskLiftWorld.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskPlatformBaseTests {

namespace {

using namespace HeskLiftTestSupport;
using Hesk::PathLine;
using Hesk::PlatformBase;

// A platform and nothing more, set up over a record from (x1, y) to (x2, y) with the lift's
// platform frame, whose top lies 10 above its origin.
class TestPlatform final : public PlatformBase
{
};

// The set-up reads its place from mRecord, which MakePlatform overwrites on each call, so a test
// sets a platform's place through the arguments and not through path records. The path itself is
// loaded with none.
class HeskPlatformBaseTest : public HeskLiftWorld
{
protected:
    TestPlatform* MakePlatform(s16 x1, s16 x2, s16 y, FixedPoint scale = kFullScale)
    {
        // The load puts the platform's animation in the heap, so it must come before the
        // GetLoadedResource call below.
        LoadRecordsOnce();
        mRecord.mTopLeft = {x1, y};
        mRecord.mBottomRight = {x2, y};
        auto* platform = Hesk::hesk_new<TestPlatform>();
        platform->ctor_401090();
        // The scale goes in between constructor and set-up because the set-up works from it: at
        // half scale the top offset shrinks from -10 to -5 and the layer changes from 25 to 6.
        platform->mSpriteScale = scale;
        u8** res = Hesk::ResourceManager::GetLoadedResource_4554F0(Hesk::ResourceManager::Resource_Anim,
                                                                  Fixtures::kHeskLiftPlatformResource, 1, 0);
        platform->AddDynamicCollision_4512C0(Fixtures::kHeskLiftPlatformTable, Fixtures::kHeskLiftPlatformWidth,
                                             Fixtures::kHeskLiftPlatformHeight, res, &mRecord, &Hesk::gMap_507BA8, 77);
        return platform;
    }

    void LoadRecordsOnce()
    {
        // The test without a free slot loads the path itself before it fills the slots; the flag
        // then makes the call inside MakePlatform do nothing.
        if (!mLoaded)
        {
            LoadRecords({});
            mLoaded = true;
        }
    }

    static PathLine& DynamicSlot(s32 i)
    {
        Hesk::Collisions& lines = *Hesk::sCollisions_DArray_504C6C;
        // i counts from the first dynamic slot, not from the start of the array, so it runs from 0
        // to kDynamicSlots - 1.
        return lines.mPathLines[lines.mFirstDynamicSlot + i];
    }

    Hesk::Path_TLV mRecord = {};
    bool mLoaded = false;
};

struct LineEnds
{
    s16 x1, y1, x2, y2;
    bool operator==(const LineEnds&) const = default;
};

bool Listed(const Hesk::BaseGameObject* platform)
{
    for (s32 i = 0; i < Hesk::ObjListPlatforms_50766C->Size(); ++i)
    {
        if (Hesk::ObjListPlatforms_50766C->ItemAt(i) == platform)
        {
            return true;
        }
    }
    return false;
}

LineEnds EndsOf(const PathLine* line)
{
    // A line's w and h are the x and y of its second end, not a size: the floor from (100, 200) to
    // (160, 200) has w 160 and h 200.
    return {line->mRect.x, line->mRect.y, line->mRect.w, line->mRect.h};
}

TEST_F(HeskPlatformBaseTest, SetUpCentresThePlatformPutsItsTopOnTheRecordAndLaysALineOfType32)
{
    struct Case
    {
        const char* what;
        s16 x1;
        FixedPoint scale;
        s32 x;
        s32 y;
        s16 left;
        s16 top;
        s16 layer;
        s16 scaleKind;
    };
    // The middle of 100 and 160 is 130, which gives the left offset -30. From 101 it is 130.5, cut
    // to 130, so the left offset becomes -29 while the right stays 30. The origin lies below the
    // record's y by the frame's top: 200 + 10 at full scale, 200 + 5 at half.
    const Case cases[] = {
        {"full scale", 100, kFullScale, 130, 210, -30, -10, 25, 1},
        {"a centre between pixels is truncated", 101, kFullScale, 130, 210, -29, -10, 25, 1},
        {"half scale: half the top", 100, kHalfScale, 130, 205, -30, -5, 6, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestPlatform* platform = MakePlatform(c.x1, 160, 200, c.scale);
        EXPECT_EQ(platform->mPosX, FP(c.x));
        EXPECT_EQ(platform->mPosY, FP(c.y));
        EXPECT_EQ(platform->mRenderOffsetY, 0);
        EXPECT_EQ(platform->mPlatformKind, PlatformBase::kKindNone);
        EXPECT_EQ(platform->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(platform->mScaleKind, c.scaleKind);
        ASSERT_NE(platform->mPlatformLine, nullptr);
        EXPECT_EQ(EndsOf(platform->mPlatformLine), (LineEnds{c.x1, 200, 160, 200}));
        EXPECT_EQ(platform->mPlatformLine->mLineType, 32);
        EXPECT_EQ(platform->mLineOffsetLeft, c.left);
        EXPECT_EQ(platform->mLineOffsetRight, 30);
        EXPECT_EQ(platform->mLineOffsetTop, c.top);
        EXPECT_EQ(platform->mLineOffsetBottom, c.top);
        EXPECT_TRUE(Listed(platform)) << "riders find it";
        DestroyAll();
        // A later platform may get the address of a destroyed one, so the list is emptied to let
        // Listed find only the current case's platform.
        Hesk::ObjListPlatforms_50766C->mCount = 0;
    }
}

TEST_F(HeskPlatformBaseTest, TheLineFollowsThePlatformAndCarriesOnlyItsOwnRidersOntoItsY1)
{
    TestPlatform* platform = MakePlatform(100, 160, 200);
    // The origin goes from (130, 210) to (133, 208); with the offsets -30, 30 and -10 the line
    // then runs from 103 to 163 at y 198.
    platform->mPosX += FP(3);
    platform->mPosY -= FP(2);
    platform->SyncCollisionLinePosition_451540();
    EXPECT_EQ(EndsOf(platform->mPlatformLine), (LineEnds{103, 198, 163, 198}));

    auto* rider = Make<Fixtures::HeskStandingBox>(120, 180);
    auto* other = Make<Fixtures::HeskStandingBox>(140, 180);
    // Only the pointer is set, without VAdd: it alone decides who is carried. The other box has an
    // x within the line and still stays where it is.
    rider->mPlatform = platform;
    platform->KeepThingsOnPlatform_451690(FP(3));
    EXPECT_EQ(rider->mPosX, FP(123));
    EXPECT_EQ(rider->mPosY, FP(198));
    EXPECT_EQ(other->mPosX, FP(140)) << "standing on the line is not riding";
    EXPECT_EQ(other->mPosY, FP(180));
    // DestroyAll ranks only lifts and ropes, so nothing puts this rider ahead of its platform; the
    // pointer is dropped while both still live.
    rider->mPlatform = nullptr;
}

TEST_F(HeskPlatformBaseTest, AddAndRemoveCountTheRidersAndLogALineEach)
{
    TestPlatform* platform = MakePlatform(100, 160, 200);
    // The platform moves without a sync, so the line is still at y 200 until the first VAdd brings
    // it to 205.
    platform->mPosY += FP(5);
    Fixtures::LogCapture log;
    platform->VAdd(nullptr);
    platform->VAdd(nullptr);
    platform->VRemove(nullptr);
    EXPECT_EQ(platform->mRiderCount, 1);
    EXPECT_EQ(platform->mRefCount, 0) << "references are the riders' business";
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines())
    {
        // The capture may hold lines from elsewhere; filtering by the method prefix makes the
        // count of three exact.
        if (line.find("PlatformBase::V") != std::string::npos)
        {
            lines.push_back(line);
        }
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Hesk::PlatformBase::VAdd_4515D0 [I] Add 0 count 1 gnFrame "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" count 2 gnFrame "), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("Hesk::PlatformBase::VRemove_451680 [I] Remove 0 count 1 gnFrame "), std::string::npos)
        << lines[2];
    EXPECT_EQ(platform->mPlatformLine->mRect.y, 205) << "an add puts the line back on the platform";
    // The count stands at 1 here, so two more removals take it below zero: there is no clamp.
    platform->VRemove(nullptr);
    platform->VRemove(nullptr);
    EXPECT_EQ(platform->mRiderCount, -1) << "taken as it is";
}

TEST_F(HeskPlatformBaseTest, TheSlotIsFreedOnlyOnTheSamePathAndKeptAfterAPathChange)
{
    TestPlatform* kept = MakePlatform(100, 160, 200);
    PathLine* keptLine = kept->mPlatformLine;
    TestPlatform* freed = MakePlatform(200, 260, 300);
    PathLine* freedLine = freed->mPlatformLine;

    // It leaves the object list before it is destroyed, or DestroyAll would destroy it a second
    // time.
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(freed);
    freed->Vdtor(1);
    EXPECT_EQ(EndsOf(freedLine), (LineEnds{0, 0, 0, 0}));
    EXPECT_FALSE(Listed(freed));

    // The current path alone is changed, with no new path loaded, so the old slot's contents can
    // still be read after the destructor has run.
    Hesk::gMap_507BA8.mCurrentPath = kPath + 1;
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(kept);
    kept->Vdtor(1);
    EXPECT_EQ(EndsOf(keptLine), (LineEnds{100, 200, 160, 200})) << "the slot is the new path's now";
    Hesk::gMap_507BA8.mCurrentPath = kPath;
}

TEST_F(HeskPlatformBaseTest, APlatformFindingNoFreeSlotKeepsNoLineAndTouchesNone)
{
    LoadRecordsOnce();
    for (s32 i = 0; i < Hesk::Collisions::kDynamicSlots; ++i)
    {
        // Four zeros mark a free slot, so each slot gets other values. Slot 0 becomes (0, 1, 5,
        // 1), taken even though its x is 0.
        DynamicSlot(i).mRect = {static_cast<s16>(i), 1, static_cast<s16>(i + 5), 1};
    }
    TestPlatform* platform = MakePlatform(100, 160, 200);
    EXPECT_EQ(platform->mPlatformLine, nullptr);
    auto* rider = Make<Fixtures::HeskStandingBox>(120, 180);
    rider->mPlatform = platform;
    platform->VAdd(rider);
    platform->KeepThingsOnPlatform_451690(FP(2));
    // The y comes from the platform's origin and top offset, 210 - 10, as there is no line to read
    // it from.
    EXPECT_EQ(rider->mPosY, FP(200)) << "where the line would be";
    rider->mPlatform = nullptr;
    for (s32 i = 0; i < Hesk::Collisions::kDynamicSlots; ++i)
    {
        EXPECT_EQ(EndsOf(&DynamicSlot(i)), (LineEnds{static_cast<s16>(i), 1, static_cast<s16>(i + 5), 1}));
    }
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(platform);
    platform->Vdtor(1);
    // The last of the 20 slots has i 19, so it was filled with 19 and 19 + 5. A platform without a
    // line clears nothing when it is destroyed.
    EXPECT_EQ(EndsOf(&DynamicSlot(Hesk::Collisions::kDynamicSlots - 1)), (LineEnds{19, 1, 24, 1}));
}

} // namespace

} // namespace HeskPlatformBaseTests
