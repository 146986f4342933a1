/*
 * Exercises the basic services of a living game object: construction and destruction, falling,
 * walls and line ends, riding platforms, checking the current line, and finding portals, swarms
 * and other objects. The first fixture loads lines and records into cell (0, 0) and keeps the
 * object lists in step with the objects the tests make. The second adds a small level archive on
 * an emulated disc, to follow resource loads from their start to the callback or to the death of
 * their object. Lists, map, frame counter and random seed are global, so a table test resets or
 * empties what one row could pass on to the next.
 */
#include "Core/HeskBaseZaduzGameObject.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hazards/HeskBeeSwarm.hpp"
#include "Hero/HeskBirdPortal.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathTables.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskLivingWorld.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace HeskBaseZaduzGameObjectTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::BaseZaduzGameObject;
using Hesk::PathLine;
using Hesk::PlatformBase;
using Hesk::Types;
using Fixtures::HeskPathLine;
using Fixtures::HeskPathRecord;

// A built-in path with room for four lines; the rest of the lines are the set's spare slots.
constexpr s16 kLevel = 13;
constexpr s16 kPath = 19;
constexpr s16 kStartControllerType = 28;

constexpr FixedPoint kFull = FP_FromInteger(1);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

FixedPoint Tenths(s32 tenths)
{
    // The shift is done in 64 bits so that it cannot overflow before the division. The result is
    // cut, not rounded: 18 tenths give 1179648 / 10 = 117964 raw, a little under 1.8.
    return FP_FromRaw(static_cast<s32>((static_cast<s64>(tenths) << 16) / 10));
}

using Rider = Fixtures::HeskStandingBox;

// A platform with a fixed rectangle.
class Platform : public PlatformBase
{
public:
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 /*pointIndex*/) override
    {
        *out = mRect;
        return out;
    }
    // Holds corners, with w and h as right and bottom: {100, 190, 200, 210} reaches from x 100 to
    // 200 and y 190 to 210. It does not follow the platform's position.
    PSX_RECT mRect = {};
};

// The map on the built-in path's cell (0, 0), whose records the tests give.
class HeskBaseZaduzGameObjectTest : public Fixtures::HeskLivingWorld
{
protected:
    HeskBaseZaduzGameObjectTest()
        : HeskLivingWorld(kLevel, kPath)
    {
    }

    void SetUp() override
    {
        HeskLivingWorld::SetUp();
        Hesk::gMap_507BA8.mCurrentLevel = kLevel;
        Hesk::gMap_507BA8.mCurrentPath = kPath;
        // Every test begins with no lines and no records. Slot 0 still has an address, which some
        // tests use as a mere non-null line.
        LoadPath({}, {});
    }

    // Called for each object, platform or not, so that the platform list holds no pointer to a
    // destroyed one.
    void BeforeDestroy(BaseGameObject* obj) override { Hesk::ObjListPlatforms_50766C->Remove_Item(obj); }

    // The path's lines, and records in the map's current cell (0, 0).
    void LoadPath(std::vector<HeskPathLine> lines, std::vector<HeskPathRecord> records)
    {
        LoadPathBlock(std::move(lines), {{0, 0, std::move(records)}});
        // The map needs the path's data to find a cell's records, so this goes with the block just
        // loaded. The cell is set to (0, 0) as well, because record lookups work on the map's
        // current cell.
        Hesk::gMap_507BA8.mPathData =
            Hesk::Path_Get_Bly_Record_434650(static_cast<Hesk::LevelIds>(kLevel), kPath)->mPathData;
        Hesk::gMap_507BA8.mCamera_X_Idx = 0;
        Hesk::gMap_507BA8.mCamera_Y_Idx = 0;
    }

    // Slots follow the order of the lines given to LoadPath, so Line(1) is the second of them.
    PathLine* Line(s32 slot) { return &Hesk::sCollisions_DArray_504C6C->mPathLines[slot]; }

    PathLine* AddLine(s16 x1, s16 y1, s16 x2, s16 y2, u8 type)
    {
        return Hesk::sCollisions_DArray_504C6C->Add_Dynamic_Collision_Line_40C8A0(x1, y1, x2, y2,
                                                                                   Hesk::eLineTypes{type});
    }

    Platform* MakePlatform(PSX_RECT rect)
    {
        // The position is irrelevant, since the rectangle is given separately. The platform enters
        // the platform list, which the search for the platform under a rider walks.
        Platform* platform = Make<Platform>(0, 0);
        platform->mRect = rect;
        Hesk::ObjListPlatforms_50766C->Push_Back(platform);
        return platform;
    }

    // Portals and swarms have no constructor yet: a plain game object of their type in the list.
    template <class T>
    T* MakeOfType(Types type)
    {
        // Only the base constructor runs, so fields of T itself are not initialised; a test must
        // set each one that the searched code reads, such as the portal's side and state. The
        // object joins mObjects to be destroyed with the others.
        T* obj = Hesk::hesk_new<T>();
        obj->ctor_487E10(1);
        obj->mTypeId = type;
        mObjects.push_back(obj);
        return obj;
    }
};

std::string AddressOf(const void* p)
{
    // Formats the pointer as a stream does, which matches the log only while the log prints
    // addresses in the same form.
    std::ostringstream text;
    text << p;
    return text.str();
}

// Every field is filled with a value it must not keep before the constructor runs, so an
// assignment dropped from the constructor shows up instead of passing on zeroed memory. The flag
// word goes from 0xFFFF to 0xFFC0: the low six bits are cleared and the others kept. The object
// made first is there so that the new one has to be appended as second in the living list.
TEST_F(HeskBaseZaduzGameObjectTest, ANewObjectIsAtFullHealthOnNothingAndLastInTheLivingList)
{
    Make<Rider>(0, 0);
    auto* obj = Hesk::hesk_new<Rider>();
    obj->mLivingFlags = 0xFFFF;
    obj->mHealth = FP(7);
    obj->mCurrentMotion = 3;
    obj->mNextMotion = 4;
    obj->mQueuedMotion = 5;
    obj->mQueuedMotionFrame = 6;
    obj->mForcedMotionPending = 1;
    obj->mMotionChanged = 1;
    obj->mPendingResources = 2;
    obj->mLastLineY = FP(9);
    obj->mCurrentLine = Line(0);
    // These pointers only need to be non-null; they are overwritten by the constructor before
    // anything could follow them.
    obj->mCurrentTlv = reinterpret_cast<Hesk::Path_TLV*>(mBlock.data());
    obj->mPlatform = reinterpret_cast<PlatformBase*>(obj);
    obj->ctor_401090();
    mObjects.push_back(obj);

    EXPECT_EQ(obj->mHealth, FP(1));
    EXPECT_EQ(obj->mLivingFlags, 0xFFC0) << "only bits 0x1 to 0x20 are cleared";
    EXPECT_EQ(obj->mCurrentMotion, 0);
    EXPECT_EQ(obj->mNextMotion, 0);
    EXPECT_EQ(obj->mQueuedMotion, 0);
    EXPECT_EQ(obj->mQueuedMotionFrame, 0);
    EXPECT_EQ(obj->mForcedMotionPending, 0);
    EXPECT_EQ(obj->mMotionChanged, 0);
    EXPECT_EQ(obj->mPendingResources, 0);
    EXPECT_EQ(obj->mLastLineY, FP(0));
    EXPECT_EQ(obj->mCurrentLine, nullptr);
    EXPECT_EQ(obj->mCurrentTlv, nullptr);
    EXPECT_EQ(obj->mPlatform, nullptr);
    EXPECT_TRUE(obj->mFlags.Get(BaseGameObject::kIsZaduzObject));
    EXPECT_TRUE(obj->mFlags.Get(BaseGameObject::kIsAnimatedObject));
    ASSERT_EQ(Hesk::gBaseZaduzGameObjects_4FC8A0->Size(), 2);
    EXPECT_EQ(Hesk::gBaseZaduzGameObjects_4FC8A0->ItemAt(1), obj);

    obj->VSetMotion(12);
    EXPECT_EQ(obj->mCurrentMotion, 12);
    EXPECT_EQ(obj->mMotionChanged, 1);
    EXPECT_EQ(obj->VTakeDamage(obj), 0);
}

// Destruction takes the rider off both the platform's reference count and its rider count. If it
// did not, the platform would go on counting an object that no longer exists.
TEST_F(HeskBaseZaduzGameObjectTest, DestructionLeavesTheLivingListAndThePlatform)
{
    Platform* platform = MakePlatform({0, 0, 100, 100});
    Rider* rider = Make<Rider>(50, 50);
    rider->OnTrapDoorIntersection_401C10(platform);
    ASSERT_EQ(platform->mRefCount, 1);

    Fixtures::LogCapture log;
    // The rider was made last, so this drops exactly it, and the fixture will not destroy it a
    // second time. It also leaves the global object list by hand before its destructor runs.
    mObjects.pop_back();
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(rider);
    rider->Vdtor_402540(1);

    EXPECT_EQ(platform->mRefCount, 0);
    EXPECT_EQ(platform->mRiderCount, 0);
    EXPECT_TRUE(log.Contains("Remove "));
    ASSERT_EQ(Hesk::gBaseZaduzGameObjects_4FC8A0->Size(), 1);
    EXPECT_EQ(Hesk::gBaseZaduzGameObjects_4FC8A0->ItemAt(0), platform);
}

struct FallCase
{
    const char* name;
    FixedPoint scale;
    FixedPoint speedBefore;
    FixedPoint speedAfter;
};

// Gravity and the limit both shrink with the scale. At full size 19.5 + 1.8 = 21.3 is held at 20;
// at half size the gain is 0.9 and the limit 10, so 9.5 becomes 10 and not 10.4. The new speed is
// used for the same step: starting at y 0, the object ends at exactly its speed, and x moves from
// 100 to 103.
TEST_F(HeskBaseZaduzGameObjectTest, FallingSpeedGrowsByScaledGravityUpToTwentyTimesTheScale)
{
    const std::vector<FallCase> cases = {
        {"19.5 plus 1.8 is held at 20", kFull, Tenths(195), FP(20)},
        {"10 plus 1.8", kFull, FP(10), FP(10) + Tenths(18)},
        {"at half scale 9.5 plus 0.9 is held at 10", kHalf, Tenths(95), FP(10)},
        {"at half scale gravity is halved", kHalf, FP(5), FP(5) + kHalf * Tenths(18)},
    };
    for (const FallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rider* obj = Make<Rider>(100, 0, c.scale);
        obj->mSpeedX = FP(3);
        obj->mSpeedY = c.speedBefore;
        // Starts out non-null, so that the null seen afterwards must have been written by the
        // call.
        PathLine* line = Line(0);
        FixedPoint hitX;
        FixedPoint hitY;
        EXPECT_EQ(obj->InAirCollision_4019C0(&line, &hitX, &hitY, Tenths(18)), 0);
        // Compared as raw values, because the cut-off fractions of Tenths and of the halving must
        // agree to the last bit.
        EXPECT_EQ(obj->mSpeedY.fpValue, c.speedAfter.fpValue);
        EXPECT_EQ(obj->mPosX, FP(103));
        EXPECT_EQ(obj->mPosY, obj->mSpeedY);
        EXPECT_EQ(line, nullptr);
    }
}

struct LineTypeCase
{
    FixedPoint scale;
    u8 lineType;
    bool hit;
};

// The step goes from y 100 to 108 with no gravity, so it crosses the line at 104 and the line's
// type alone decides. Types 0, 2 and 32 stop an object at full size, types 4, 6 and 36 one at half
// size, and neither is stopped by the other's floor. The call reports the line and the height of
// the hit but does not attach the object.
TEST_F(HeskBaseZaduzGameObjectTest, AFallMeetsTheFloorsOfItsScaleOnTheWayDown)
{
    const std::vector<LineTypeCase> cases = {
        {kFull, 0, true}, {kFull, 2, true},  {kFull, 3, false}, {kFull, 4, false}, {kFull, 32, true},
        {kHalf, 0, false}, {kHalf, 4, true}, {kHalf, 6, true},  {kHalf, 36, true},
    };
    for (const LineTypeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(c.scale) << " type " << int{c.lineType});
        LoadPath({{0, 104, 200, 104, c.lineType, -1, -1}}, {});
        Rider* obj = Make<Rider>(100, 100, c.scale);
        obj->mSpeedY = FP(8);
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        EXPECT_EQ(obj->InAirCollision_4019C0(&line, &hitX, &hitY, FixedPoint{}), c.hit ? 1 : 0);
        EXPECT_EQ(line, c.hit ? Line(0) : nullptr);
        if (c.hit)
        {
            EXPECT_EQ(hitY, FP(104));
            EXPECT_EQ(obj->mCurrentLine, nullptr) << "the caller puts the object on the line";
        }
    }
}

// Types 1 and 2 are walls at full size, 5 and 6 at half size. The first argument is the height
// above the feet, the second the reach, negative to the left. At 20 up and 15 ahead the check runs
// at y 80 from 100 to 115 and crosses the wall at 110; at 40 up it runs at y 60, over the wall's
// top at 70. The distances are not scaled: 15 halved would end at 107.5 and miss at half size.
TEST_F(HeskBaseZaduzGameObjectTest, AWallIsLookedForWithTheWallTypesOfTheScale)
{
    const std::vector<LineTypeCase> cases = {
        {kFull, 1, true},  {kFull, 2, true},  {kFull, 0, false}, {kFull, 5, false}, {kFull, 6, false},
        {kHalf, 1, false}, {kHalf, 2, false}, {kHalf, 5, true},  {kHalf, 6, true},  {kHalf, 4, false},
    };
    for (const LineTypeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "scale " << FP_GetDouble(c.scale) << " type " << int{c.lineType});
        // A wall 10 ahead reaching 30 up from the feet.
        LoadPath({{110, 70, 110, 100, c.lineType, -1, -1}}, {});
        Rider* obj = Make<Rider>(100, 100, c.scale);
        EXPECT_EQ(obj->WallHit_401930(FP(20), FP(15)), c.hit ? 1 : 0);
        EXPECT_EQ(obj->WallHit_401930(FP(20), FP(5)), 0) << "short of the wall";
        EXPECT_EQ(obj->WallHit_401930(FP(40), FP(15)), 0) << "above the wall";
        EXPECT_EQ(obj->WallHit_401930(FP(20), FP(-15)), 0) << "behind";
    }
}

struct EndOfLineCase
{
    const char* name;
    s32 x;
    s16 direction;
    s16 blocks;
    // 1 means that no floor was found ahead. 0 stands for two things: a floor is there, or the
    // object is outside the visible part of its cell and nothing was decided.
    s16 expected;
};

// The object's x is first brought to the nearest grid line, then the blocks of 25 are added. 1477
// is 453 in its cell and snaps to 465, so two blocks ahead is 1024 + 515 = 1539, past the floor
// that ends at 1516. The visible part runs from 256 to 624 inclusive: 256 snaps to 265, and ten
// blocks on is again 1539, without a floor, hence 1. At 625 the answer is 0 without regard to
// floors.
TEST_F(HeskBaseZaduzGameObjectTest, TheEndOfLineLooksAheadOfTheSnappedPositionInsideTheVisibleCell)
{
    // In the second camera cell: x 1024 + 440 is on a grid line; two blocks to the right is 1514,
    // two to the left 1414. A short floor lies only at 1514.
    LoadPath({{1512, 200, 1516, 200, 0, -1, -1}}, {});
    const std::vector<EndOfLineCase> cases = {
        {"floor two blocks to the right", 1464, 0, 2, 0},
        {"any direction but 1 is right", 1464, 7, 2, 0},
        {"no floor two blocks to the left", 1464, 1, 2, 1},
        {"no floor one block to the right", 1464, 0, 1, 1},
        {"x 445 snaps back to the grid line at 440", 1469, 0, 2, 0},
        {"x 453 snaps on to 465", 1477, 0, 2, 1},
        {"x 1200 is at 176 of its cell, outside the visible part", 1200, 0, 2, 0},
        {"256 is still inside", 1024 + 256, 0, 10, 1},
        {"624 is still inside", 1024 + 624, 0, 10, 1},
        {"625 is outside", 1024 + 625, 0, 10, 0},
    };
    for (const EndOfLineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rider* obj = Make<Rider>(c.x, 200);
        EXPECT_EQ(obj->Check_IsOnEndOfLine_4021A0(c.direction, c.blocks), c.expected);
    }
}

// A block is 13 units here, so two of them reach 1464 + 26 = 1490, inside the far floor from 1488
// to 1492. To the left they reach 1438, where a floor exists from 1436 to 1440, but it is of type
// 0 and does not count at half size.
TEST_F(HeskBaseZaduzGameObjectTest, TheEndOfLineAtHalfScaleLooksForFarFloorsAThirteenUnitGridAhead)
{
    // 440 is on the far grid too (11 + 33 * 13); two blocks are 26 either way. The floor on the left
    // is a near one.
    LoadPath({{1024 + 440 + 24, 200, 1024 + 440 + 28, 200, 4, -1, -1},
              {1024 + 440 - 28, 200, 1024 + 440 - 24, 200, 0, -1, -1}},
             {});
    Rider* obj = Make<Rider>(1024 + 440, 200, kHalf);
    EXPECT_EQ(obj->Check_IsOnEndOfLine_4021A0(0, 2), 0);
    EXPECT_EQ(obj->Check_IsOnEndOfLine_4021A0(1, 2), 1) << "a near floor is not a far object's floor";
}

struct AttachCase
{
    const char* name;
    s32 x;
    s32 y;
    bool attaches;
};

// All edges count as inside: 100, 200 and the bottom at 210 still attach, while 99, 201 and 211 do
// not. There is no upper limit, so even y -500 attaches.
TEST_F(HeskBaseZaduzGameObjectTest, AnObjectRidesAPlatformWhenItStandsWithinItsWidthAndNotBelowIt)
{
    const std::vector<AttachCase> cases = {
        {"inside", 150, 195, true},      {"on the left edge", 100, 195, true}, {"on the right edge", 200, 195, true},
        {"on the bottom", 150, 210, true}, {"high above", 150, -500, true},   {"left of it", 99, 195, false},
        {"right of it", 201, 195, false}, {"below it", 150, 211, false},
    };
    for (const AttachCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Platform* platform = MakePlatform({100, 190, 200, 210});
        Rider* rider = Make<Rider>(c.x, c.y);
        // The result is 1 whether or not the object was attached, so a caller can learn that only
        // from mPlatform.
        EXPECT_EQ(rider->OnTrapDoorIntersection_401C10(platform), 1);
        EXPECT_EQ(rider->mPlatform, c.attaches ? platform : nullptr);
        EXPECT_EQ(platform->mRefCount, c.attaches ? 1 : 0);
        EXPECT_EQ(platform->mRiderCount, c.attaches ? 1 : 0);
    }
}

// The platform logs the count after the change together with the current frame. Attaching again to
// the same platform must leave both counts at 1; a second increment could not be balanced, since
// the object leaves just once. The rider count has no floor at 0, so a removal too many shows as
// -1.
TEST_F(HeskBaseZaduzGameObjectTest, APlatformLogsEachRiderThatComesAndGoesAndASecondAttachmentOnlyWarns)
{
    Platform* platform = MakePlatform({100, 190, 200, 210});
    Rider* rider = Make<Rider>(150, 195);
    Hesk::gnFrameCount_507670 = 77;
    Fixtures::LogCapture log;

    rider->OnTrapDoorIntersection_401C10(platform);
    EXPECT_TRUE(log.Contains("Add " + AddressOf(rider) + " count 1 gnFrame 77")) << log.Lines().back();

    rider->OnTrapDoorIntersection_401C10(platform);
    EXPECT_TRUE(log.Contains("Trying to add to a platform we are already on"));
    EXPECT_EQ(platform->mRefCount, 1);
    EXPECT_EQ(platform->mRiderCount, 1);

    Hesk::gnFrameCount_507670 = 78;
    platform->VRemove(rider);
    platform->VRemove(rider);
    EXPECT_TRUE(log.Contains("Remove " + AddressOf(rider) + " count 0 gnFrame 78"));
    EXPECT_TRUE(log.Contains("Remove " + AddressOf(rider) + " count -1 gnFrame 78")) << "a count below 0 is kept";
    // The direct removals went past the rider's own state. Counts and platform pointer are cleared
    // by hand so that the rider's destruction does not take anything off again.
    platform->mRiderCount = 0;
    rider->mPlatform = nullptr;
    platform->mRefCount = 0;
}

struct StillValidCase
{
    const char* name;
    FixedPoint scale;
    u8 floorType;
    bool movesToOther;
};

// After the line check finds a new floor at 203, only a line of a platform type makes the rider
// look for the platform that belongs to it. Changing over must lower both counts of the old
// platform and raise both of the new one. On a plain floor, or on type 64, the rider keeps the
// platform it had.
TEST_F(HeskBaseZaduzGameObjectTest, LandingOnAnotherPlatformsLineMovesTheRiderOntoThatPlatform)
{
    const std::vector<StillValidCase> cases = {
        {"a near platform's line", kFull, 32, true},
        {"a far platform's line", kHalf, 36, true},
        {"a plain floor keeps the platform", kFull, 0, false},
        {"type 64 is a floor but no platform's line", kFull, 64, false},
    };
    for (const StillValidCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadPath({}, {});
        // Only this case's platforms are walked.
        Hesk::ObjListPlatforms_50766C->mCount = 0;
        Platform* old = MakePlatform({-100, -100, -50, -50});
        // The other platform's top is just below the rider's feet: its rectangle meets the rider's
        // only once that is moved down by 5.
        Platform* other = MakePlatform({140, 204, 160, 220});
        PathLine* floor = AddLine(100, 203, 200, 203, c.floorType);
        Rider* rider = Make<Rider>(150, 195, c.scale);
        // Any line will do here, but there must be one: an object without a current line counts as
        // in the air and is not checked.
        rider->mCurrentLine = Line(0);
        // Attached by hand, pointer and both counts together, because x 150 is outside the old
        // platform's rectangle and the usual way would refuse it.
        rider->mPlatform = old;
        old->VAdd(rider);
        ++old->mRefCount;

        // The ray from 179 to 211 meets the floor at a whole unit.
        rider->VCheckCollisionLineStillValid(16);
        EXPECT_EQ(rider->mCurrentLine, floor);
        EXPECT_EQ(rider->mPosY, FP(203));
        EXPECT_EQ(rider->mPlatform, c.movesToOther ? other : old);
        EXPECT_EQ(old->mRefCount, c.movesToOther ? 0 : 1);
        EXPECT_EQ(old->mRiderCount, c.movesToOther ? 0 : 1);
        EXPECT_EQ(other->mRefCount, c.movesToOther ? 1 : 0);
        EXPECT_EQ(other->mRiderCount, c.movesToOther ? 1 : 0);
    }
}

// With a distance of 10 the first search covers y 190 to 210 and finds neither floor. The second
// covers the start controller's height, 300 to 400: a floor at 350 is taken, one at 450 is not.
// When both fail, the rider keeps its old line and height, unlike a sideways spawn, which ends
// with no line. The controller becomes the current record even if no floor was found in it.
TEST_F(HeskBaseZaduzGameObjectTest, WithoutAFloorNearbyTheLineIsLookedForUnderTheCamerasStartController)
{
    const std::vector<HeskPathRecord> startController = {{5, 0, 0, 0, 0, 0, 0, {}, {}},
                                                         {kStartControllerType, 0, 100, 300, 200, 400, 0, {}, {}}};
    struct Case
    {
        const char* name;
        std::vector<HeskPathRecord> records;
        s16 floorY;
        bool hasController;
        bool found;
    };
    const std::vector<Case> cases = {
        {"a floor inside the record", startController, 350, true, true},
        {"a floor below the record", startController, 450, true, false},
        {"no start controller", {{5, 0, 100, 300, 200, 400, 0, {}, {}}}, 350, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadPath({{0, 100, 300, 100, 0, -1, -1}, {0, c.floorY, 300, c.floorY, 0, -1, -1}}, c.records);
        Rider* rider = Make<Rider>(150, 200);
        rider->mCurrentLine = Line(0);
        rider->VCheckCollisionLineStillValid(10);
        EXPECT_EQ(rider->mCurrentLine, c.found ? Line(1) : Line(0));
        EXPECT_EQ(rider->mPosY, c.found ? FP(c.floorY) : FP(200));
        if (c.hasController)
        {
            ASSERT_NE(rider->mCurrentTlv, nullptr);
            EXPECT_EQ(rider->mCurrentTlv->mTlvType, kStartControllerType);
        }
        else
        {
            EXPECT_EQ(rider->mCurrentTlv, nullptr);
        }
    }
}

// The floor is 5 below the feet and the search would reach 10, so it is the null current line
// alone that keeps the object from being pulled down in the middle of a jump.
TEST_F(HeskBaseZaduzGameObjectTest, AnObjectInTheAirKeepsItsPlaceWhenTheLineIsChecked)
{
    LoadPath({{0, 205, 300, 205, 0, -1, -1}}, {});
    Rider* rider = Make<Rider>(150, 200);
    rider->VCheckCollisionLineStillValid(10);
    EXPECT_EQ(rider->mCurrentLine, nullptr);
    EXPECT_EQ(rider->mPosY, FP(200));
}

struct PortalCase
{
    const char* name;
    s32 portalX;
    s32 portalY;
    s16 side;
    s16 state;
    bool facesLeft;
    FixedPoint scale;
    bool enters;
};

// Side 0 needs the portal at a smaller x and the creature facing left; side 1 needs it at the same
// or a larger x and the creature facing right. The portal may be at most two blocks away, so 450
// is in reach from 500 and 449 is not. The height may differ by less than 10 at full size and less
// than 5 at half size. State 6 is the one that lets a creature in.
TEST_F(HeskBaseZaduzGameObjectTest, ACreatureEntersAPortalItFacesFromThePortalsSide)
{
    // The creature at x 500, y 300, looking two grid blocks ahead (50 at full scale, 26 at half).
    const std::vector<PortalCase> cases = {
        {"left of it, entered from the left, facing left", 450, 300, 0, 6, true, kFull, true},
        {"left of it, but entered from the right", 450, 300, 1, 6, true, kFull, false},
        {"right of it, entered from the right, facing right", 550, 300, 1, 6, false, kFull, true},
        {"right of it, but entered from the left", 550, 300, 0, 6, false, kFull, false},
        {"at its x counts as right of it", 500, 300, 1, 6, false, kFull, true},
        {"left of it while facing right", 450, 300, 0, 6, false, kFull, false},
        {"right of it while facing left", 550, 300, 1, 6, true, kFull, false},
        {"one unit too far", 449, 300, 0, 6, true, kFull, false},
        {"9 units higher", 450, 291, 0, 6, true, kFull, true},
        {"10 units higher", 450, 290, 0, 6, true, kFull, false},
        {"a portal not open", 450, 300, 0, 5, true, kFull, false},
        {"half scale: 26 ahead", 474, 300, 0, 6, true, kHalf, true},
        {"half scale: 27 ahead", 473, 300, 0, 6, true, kHalf, false},
        {"half scale: 5 units higher", 474, 295, 0, 6, true, kHalf, false},
    };
    for (const PortalCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* portal = MakeOfType<Hesk::BirdPortal>(Types::eBirdPortal_65);
        portal->mXPos = FP(c.portalX);
        portal->mYPos = FP(c.portalY);
        portal->mEnterSide = c.side;
        portal->mState = c.state;
        Rider* obj = Make<Rider>(500, 300, c.scale);
        // A layer of its own for the start. Entering moves the creature to layer 30 at full size
        // or 11 at half size, and 27 must still be there after a refusal.
        obj->mAnimation.mRenderLayer = 27;
        if (c.facesLeft)
        {
            obj->mAnimation.mFlags |= Hesk::AnimationBase::eBit5_FlipX;
        }
        EXPECT_EQ(obj->IntoBirdPortal_402350(2), c.enters ? portal : nullptr);
        EXPECT_EQ(obj->mAnimation.mRenderLayer, c.enters ? (c.scale == kFull ? 30 : 11) : 27);
        // Takes this row's portal out of the search; otherwise an open one from an earlier row
        // could be found in a row that expects none. The object itself is still destroyed at the
        // end through mObjects.
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(portal);
    }
}

// The walk over the object list ends at the first null entry instead of skipping it, so the portal
// behind it is no longer found.
TEST_F(HeskBaseZaduzGameObjectTest, APortalIsFoundAmongOtherObjectsAndNotAfterANullEntry)
{
    Rider* obj = Make<Rider>(500, 300);
    auto* portal = MakeOfType<Hesk::BirdPortal>(Types::eBirdPortal_65);
    portal->mXPos = FP(550);
    portal->mYPos = FP(300);
    portal->mEnterSide = 1;
    portal->mState = 6;
    EXPECT_EQ(obj->IntoBirdPortal_402350(2), portal);

    Hesk::gBaseGameObject_list_9F2DF0->mItems[0] = nullptr;
    EXPECT_EQ(obj->IntoBirdPortal_402350(2), nullptr);
    // Put back so that the creature is in the list again when the fixture cleans up.
    Hesk::gBaseGameObject_list_9F2DF0->mItems[0] = obj;
}

TEST_F(HeskBaseZaduzGameObjectTest, ABeeSwarmChasesOnlyItsTarget)
{
    Rider* me = Make<Rider>(0, 0);
    Rider* other = Make<Rider>(0, 0);
    // Asked while no swarm exists, so the walk has to end with 0 instead of assuming that one will
    // be found.
    EXPECT_EQ(me->IsBeeSwarmChasingMe_4022B0(), 0);
    auto* swarm = MakeOfType<Hesk::BeeSwarm>(Types::eBeeSwarm_95);
    swarm->mChaseTarget = other;
    EXPECT_EQ(me->IsBeeSwarmChasingMe_4022B0(), 0);
    EXPECT_EQ(other->IsBeeSwarmChasingMe_4022B0(), 1);

    // Only a swarm's target counts: an object of another type at the same place in its layout
    // does not.
    swarm->mTypeId = Types::eBirdPortal_65;
    EXPECT_EQ(other->IsBeeSwarmChasingMe_4022B0(), 0);
    // Set back so that the object is destroyed under the type it was made with.
    swarm->mTypeId = Types::eBeeSwarm_95;
}

// The second rectangle runs from 99 to 109 and overlaps the first between 99 and 105. At 105, 100
// both contain the point, and the one made first is returned. The edges belong to the rectangle:
// 95, 80 and 105, 100 hit, while 94 and 101 miss.
TEST_F(HeskBaseZaduzGameObjectTest, AnObjectOfATypeIsFoundByAPointInsideItsRectangle)
{
    Rider* first = Make<Rider>(100, 100); // 95..105 by 80..100
    Rider* second = Make<Rider>(104, 100);
    first->mTypeId = Types::eLiftPoint_51;
    second->mTypeId = Types::eLiftPoint_51;
    struct Case
    {
        Types type;
        s32 x;
        s32 y;
        BaseGameObject* found;
    };
    const std::vector<Case> cases = {
        {Types::eLiftPoint_51, 95, 80, first},   {Types::eLiftPoint_51, 105, 100, first},
        {Types::eLiftPoint_51, 109, 90, second}, {Types::eLiftPoint_51, 94, 90, nullptr},
        {Types::eLiftPoint_51, 100, 101, nullptr}, {Types::eBeeSwarm_95, 100, 90, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(BaseZaduzGameObject::FindObjectOfType_418280(c.type, FP(c.x), FP(c.y)), c.found);
    }
    // The integer part of the point is taken.
    EXPECT_EQ(BaseZaduzGameObject::FindObjectOfType_418280(Types::eLiftPoint_51, FP(94) + Tenths(9), FP(90)),
              nullptr);
}

// The random seed serves as a counter for the effect: it moves on by one for each draw, so its
// difference shows whether the spread was drawn. Frames 0, 5 and 10 draw, 6 and 9 do not, and the
// argument has no influence on that.
TEST_F(HeskBaseZaduzGameObjectTest, DeathSmokeDrawsItsSpreadOnEveryFifthFrameOnly)
{
    Rider* obj = Make<Rider>(100, 100);
    struct Case
    {
        s32 frame;
        u8 playSound;
        s32 draws;
    };
    for (const Case& c : {Case{5, 2, 1}, Case{6, 2, 0}, Case{9, 1, 0}, Case{10, 1, 1}, Case{0, 0, 1}})
    {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " argument " << int{c.playSound});
        Hesk::gnFrameCount_507670 = c.frame;
        const u8 seedBefore = sRandomSeed_5D1E10;
        obj->DeathSmokeEffect(c.playSound);
        // The subtraction is done in int, so it is cut back to 8 bits: a seed going from 255 to 0
        // gives -255, which becomes 1.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seedBefore), c.draws);
    }
}


// A level archive with one resource file and the lists its loads go through.
class HeskBaseZaduzGameObjectLoadTest : public HeskBaseZaduzGameObjectTest
{
protected:
    HeskBaseZaduzGameObjectLoadTest()
        : mCwd(mDir.path())
    {
    }

    void SetUp() override
    {
        // The base comes first, as it builds the world that the loading parts are added to.
        HeskBaseZaduzGameObjectTest::SetUp();
        ASSERT_TRUE(Fixtures::ResetCdEmulation());
        Hesk::ResourceManager::Init_454DA0();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
        // Made anew for each test, and deleted in TearDown after the loads in it are gone.
        Hesk::gLoadingFiles = Hesk::NewObjectList<Hesk::LoadingFile>(4);
        const u32 anim = Fixtures::ResourceType("Anim");
        Fixtures::WriteFile(mDir.path() / "hx.lvl",
                            Fixtures::WriteLevelArchive(
                                {{"YARB.BAN", Fixtures::WriteResourceChain({{anim, 100, std::vector<u8>(64, 1)}})}}));
        // Cleared so that opening starts without a header from an earlier archive. The file has
        // been written by then; the disc path in capitals has to lead to hx.lvl in the working
        // directory.
        Hesk::sLvlArchive_4FFD60.mHeaderHandle = nullptr;
        ASSERT_TRUE(Hesk::sLvlArchive_4FFD60.OpenArchive("\\HX.LVL;1", 0));
    }

    void TearDown() override
    {
        // The objects go first, because their destruction still looks through the list of loads to
        // finish or cancel their own. Deleting the list before that would leave them walking freed
        // memory.
        HeskBaseZaduzGameObjectTest::TearDown();
        while (!Hesk::gLoadingFiles->IsEmpty())
        {
            // The loop ends only because a load takes itself off the list when it is destroyed;
            // the first entry is therefore a different one each time.
            Hesk::gLoadingFiles->ItemAt(0)->Vdtor_41EBB0(1);
        }
        Hesk::DeleteObjectList(Hesk::gLoadingFiles);
        Hesk::sLvlArchive_4FFD60.Free_41BEB0();
        PSX_CD_CloseFile();
        Hesk::gFilesPending_507714 = 0;
        Hesk::bLoadingAFile_50768C = 0;
    }

    // A load started for the object the way its subclasses start one.
    static Hesk::LoadingFile* StartLoad(BaseZaduzGameObject* obj)
    {
        // The count is raised by whoever starts the load, and the callback lowers it by one. Left
        // out, a finished load would bring the count below zero.
        ++obj->mPendingResources;
        return Hesk::ResourceManager::LoadResourceFile_4551E0<&BaseZaduzGameObject::OnResourceLoaded_4019A0>(
            "YARB.BAN", obj, nullptr);
    }

    // Declared before mCwd, so the directory exists when it is entered, and on the way out the old
    // working directory is restored before this one is removed.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd;
};

// Both loads ask for the same file for the same object, so the pending count starts at 2. Running
// just the first to its end must bring it to 1 and leave the second alive, which shows that a load
// reports for itself and not for all loads of that file.
TEST_F(HeskBaseZaduzGameObjectLoadTest, AFinishedLoadIsOneLoadFewerPendingForItsObject)
{
    Rider* obj = Make<Rider>(0, 0);
    Hesk::LoadingFile* first = StartLoad(obj);
    Hesk::LoadingFile* second = StartLoad(obj);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Converted to the base first, since a void pointer keeps a bare address and the address of a
    // base can differ from that of the whole object.
    EXPECT_EQ(first->mCallbackArgument, static_cast<void*>(static_cast<BaseGameObject*>(obj)));
    while (!first->IsDead())
    {
        first->VUpdate();
    }
    EXPECT_EQ(obj->mPendingResources, 1);
    EXPECT_FALSE(second->IsDead());
}

// A load that has begun is run through to its last state while the object dies, whereas one still
// in its first state is merely marked dead and never leaves that state. Either way no load is left
// to call back into a destroyed object.
TEST_F(HeskBaseZaduzGameObjectLoadTest, DestructionFinishesAStartedLoadAndCancelsOneNotStarted)
{
    Rider* obj = Make<Rider>(0, 0);
    Hesk::LoadingFile* started = StartLoad(obj);
    // A single update is enough to move the load out of its first state, which is what separates
    // it from the one started below.
    started->VUpdate();
    ASSERT_NE(started->mState, Hesk::LoadingFile::eAllocate_0);
    Hesk::LoadingFile* waiting = StartLoad(obj);

    mObjects.pop_back();
    Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(obj);
    obj->Vdtor_402540(1);

    EXPECT_EQ(started->mState, Hesk::LoadingFile::eDone_7);
    EXPECT_TRUE(waiting->IsDead());
    EXPECT_EQ(waiting->mState, Hesk::LoadingFile::eAllocate_0);
}

} // namespace

} // namespace HeskBaseZaduzGameObjectTests
