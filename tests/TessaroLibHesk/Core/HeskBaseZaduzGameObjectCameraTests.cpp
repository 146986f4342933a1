/*
 * Drives the camera and cell handling of a living game object inside a small built-in path:
 * following the map, changing plane, spawning in a neighbouring cell and crossing to another path.
 * The fixture puts the map on a cell, LoadPath lays the records, Floor adds collision lines, and
 * Make builds the objects whose position, line, speed and scale are then compared. The tests share
 * the global map, collision set and controlled-character pointer, so the map state and that
 * pointer are set again wherever a test depends on them. Records are loaded before floors are
 * laid, because the floor cases count on a line set without leftovers.
 */
#include "Core/HeskBaseZaduzGameObject.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameRun.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathTables.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"
#include "fixtures/Common/AnimationResource.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskLivingWorld.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace HeskBaseZaduzGameObjectCameraTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::BaseZaduzGameObject;
using Hesk::CameraPos;
using Hesk::PathLine;
using Hesk::PlatformBase;
using Fixtures::HeskPathRecord;

// A built-in path of 3 by 3 cameras, each cell 1024 by 480; its four lines lie far from
// everything here, and the tests lay their floors in the set's spare slots.
constexpr s16 kLevel = 13;
constexpr s16 kPath = 19;
// Given to a walker as its path number so that it differs from the map's path; no records are
// loaded for it.
constexpr s16 kOtherPath = 20;
constexpr s32 kCellWidth = 1024;
constexpr s32 kCellHeight = 480;

constexpr s16 kPathTransitionType = 1;
constexpr s16 kStartControllerType = 28;

constexpr FixedPoint kFull = FP_FromInteger(1);
// Positions carry 16 fraction bits, so 0x10000 is 1 and 0x8000 is one half.
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

// A standing box that notes the distances its line is checked with.
class Walker : public Fixtures::HeskStandingBox
{
public:
    void VCheckCollisionLineStillValid(s32 distance) override
    {
        // Noted before the base check runs, so a call is on record even when the base finds no
        // floor. An empty list therefore proves that the object was not carried, and a single 40
        // that it was carried and checked once.
        lineChecks.push_back(distance);
        BaseZaduzGameObject::VCheckCollisionLineStillValid(distance);
    }
    std::vector<s32> lineChecks;
};

class Platform : public PlatformBase
{
};

// A path-transition record over the rectangle, leading to a plane: 0 full size, 1 half size.
HeskPathRecord PathTransition(s16 x1, s16 y1, s16 x2, s16 y2, s16 scale)
{
    // The record starts with its type and rectangle; the twelve field bytes that follow stay zero
    // except for the scale at the end.
    HeskPathRecord record{kPathTransitionType, 0, x1, y1, x2, y2, 0, {}, std::nullopt};
    record.fields.assign(12, 0);
    // The scale is a 16-bit value stored low byte first, so 1 becomes the bytes 1, 0. It takes up
    // the last two of the twelve bytes, which lets a test cut off exactly the scale by shortening
    // the fields to ten.
    record.fields[10] = static_cast<u8>(scale);
    record.fields[11] = static_cast<u8>(static_cast<u16>(scale) >> 8);
    return record;
}

HeskPathRecord StartController(s16 x1, s16 y1, s16 x2, s16 y2)
{
    return HeskPathRecord{kStartControllerType, 0, x1, y1, x2, y2, 0, {}, std::nullopt};
}

// A record of a type nothing here looks for.
HeskPathRecord Other(s16 x1, s16 y1, s16 x2, s16 y2)
{
    return HeskPathRecord{5, 0, x1, y1, x2, y2, 0, {}, std::nullopt};
}

// The map on a cell of the built-in path with a camera in every slot; the tests lay their records
// in the cells.
class HeskCameraFollowTest : public Fixtures::HeskLivingWorld
{
protected:
    HeskCameraFollowTest()
        : HeskLivingWorld(kLevel, kPath)
    {
    }

    void SetUp() override
    {
        HeskLivingWorld::SetUp();
        // Starting on column 1 leaves a neighbour on either side, so an object can be carried left
        // or right without reaching the edge of the path.
        OnCell(1, 0);
        LoadPath({});
    }

    void TearDown() override
    {
        // Cleared before the base tears down, so the global pointer does not outlive the walker a
        // test made the controlled character.
        Hesk::sControlledCharacter_50767C = nullptr;
        HeskLivingWorld::TearDown();
    }

    // The platforms riders stand on and the frames they were given belong to the test.
    void BeforeDestroy(BaseGameObject* obj) override
    {
        // The cast is unchecked and holds because Make builds nothing but Walkers and Platforms
        // here. The rider's platform is dropped because Ride sets it without raising the
        // platform's counts, while the destruction of a rider takes one off them.
        auto* living = static_cast<BaseZaduzGameObject*>(obj);
        living->mPlatform = nullptr;
        living->mAnimation.mAnimRes = nullptr;
    }

    // The map's cameras are only looked at for being there.
    void OnCell(s16 column, s16 row)
    {
        Fixtures::PutHeskMapOnCell(kLevel, kPath, column, row);
        // Every slot is filled again on each call, so a test that wants a direction without a
        // camera has to empty the slot after OnCell, not before.
        for (Hesk::Camera*& camera : Hesk::gMap_507BA8.mCameras)
        {
            // The address of an int is enough for a null check. Code that read a camera through
            // this pointer would read foreign memory.
            camera = reinterpret_cast<Hesk::Camera*>(&mCameraStandIn);
        }
    }

    void LoadPath(const std::vector<Fixtures::HeskCellRecords>& cells) { LoadPathBlock({}, cells); }

    static PathLine* Floor(s16 x1, s16 y, s16 x2, u8 type = 0)
    {
        // The line is horizontal, with both ends at the same y. Its pointer is kept by the tests
        // to compare with the line an object ends up on.
        return Hesk::sCollisions_DArray_504C6C->Add_Dynamic_Collision_Line_40C8A0(x1, y, x2, y, Hesk::eLineTypes{type});
    }

    template <class T = Walker>
    T* Make(s32 x, s32 y, FixedPoint scale = kFull)
    {
        T* obj = HeskLivingWorld::Make<T>(x, y, scale);
        // Keeps the drawn scale equal to the object's own. VOnPathTransition changes the speed
        // when the two differ, so a walker without this would have its speed altered in tests that
        // are about something else.
        obj->mAnimation.mSpriteScale = scale;
        return obj;
    }

    // A platform at the position whose line runs under the rider.
    Platform* Ride(Walker* rider, s32 x, s32 y, PathLine* line)
    {
        // Sets up riding by hand: the rider gets the platform and the line, but the platform's
        // rider and reference counts stay as they were. The spawn tests need just these two
        // pointers.
        Platform* platform = Make<Platform>(x, y);
        rider->mPlatform = platform;
        rider->mCurrentLine = line;
        return platform;
    }

    // The first record of the type in the cell, as the map's records lie in the block.
    static Hesk::Path_TLV* RecordIn(s32 column, s32 row, s16 type)
    {
        Hesk::Map& map = Hesk::gMap_507BA8;
        // The lookup works on the map's current cell, so the cell is switched for the call and put
        // back. Without that, a mere comparison in an expectation would move the map for the code
        // that runs after it.
        const s16 savedColumn = map.mCamera_X_Idx;
        const s16 savedRow = map.mCamera_Y_Idx;
        map.mCamera_X_Idx = static_cast<s16>(column);
        map.mCamera_Y_Idx = static_cast<s16>(row);
        Hesk::Path_TLV* tlv = map.TLV_First_Of_Type_In_Camera_4464A0(static_cast<Hesk::TlvTypes>(type), 0);
        map.mCamera_X_Idx = savedColumn;
        map.mCamera_Y_Idx = savedRow;
        return tlv;
    }

    int mCameraStandIn = 0;
};

// ---- Camera following ---------------------------------------------------------------------------

struct FollowCase
{
    const char* name;
    // The map's column. The object's own column follows from x, for instance 2300 / 1024 = 2, and
    // the two need not agree.
    s16 cameraColumn;
    s32 x;
    s32 speedX;
    FixedPoint scale;
    // On another path than the map's: followed as outside the current cell.
    bool elsewhere;
    // A whole position in the path, made up of the target cell's left edge plus an offset in that
    // cell.
    s32 expectedX;
    bool lineChecked;
};

// Inside a cell an object may stand from 256 to 624; beyond that it has to move outwards to be
// carried. Grid column n lies at 240 + 25n at full scale. In the map's own cell, 2300 is 252 in
// the third cell and moving left, so it lands one block beyond column 15 of the second cell: 1024
// + 615 + 25 = 1664. Followed as elsewhere, it lands one column further out: 1100 is 76 in the
// second cell and goes to 0 + 640 + 25 = 665.
TEST_F(HeskCameraFollowTest, ObjectsOtherThanTheControlledOneAreCarriedOverTheGapBetweenCells)
{
    const std::vector<FollowCase> cases = {
        {"left from 240 in the third cell: 1024 + 615 + 25", 2, 2300, -2, kFull, false, 1664, true},
        {"left in the first cell stays", 0, 200, -2, kFull, false, 200, false},
        {"left but moving right stays", 2, 2300, 2, kFull, false, 2300, false},
        {"right from 640 in the first cell: 1024 + 265 - 25", 0, 630, 2, kFull, false, 1264, true},
        {"right in the last cell stays", 2, 2700, 2, kFull, false, 2700, false},
        {"left at half scale: 1024 + 622 + 13", 2, 2290, -2, kHalf, false, 1659, true},
        {"elsewhere left: one column further out, 0 + 640 + 25", 1, 1100, -2, kFull, true, 665, true},
        {"elsewhere right: column 0, 2048 + 240 - 25", 1, 1700, 2, kFull, true, 2263, true},
        {"elsewhere at 255 in its cell goes", 0, 1279, -2, kFull, true, 665, true},
        {"elsewhere at 256 in its cell stays", 0, 1280, -2, kFull, true, 1280, false},
        {"elsewhere at 624 in its cell stays", 0, 1648, 2, kFull, true, 1648, false},
        {"elsewhere at 625 in its cell goes", 0, 1649, 2, kFull, true, 2263, true},
        {"elsewhere in the first cell stays", 1, 100, -2, kFull, true, 100, false},
        {"elsewhere in the last cell stays", 1, 2800, 2, kFull, true, 2800, false},
        {"outside the current cell counts as elsewhere", 0, 1100, -2, kFull, false, 665, true},
    };
    for (const FollowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        OnCell(c.cameraColumn, 0);
        Walker* walker = Make(c.x, 300, c.scale);
        walker->mSpeedX = FP(c.speedX);
        if (c.elsewhere)
        {
            // Replaces the path number after Make, so that the object's path no longer matches the
            // map's although its coordinates are unchanged.
            walker->mPathNumber = kOtherPath;
        }

        // With snap 0 an object that is not carried must keep its exact x, which the rows marked
        // as staying rely on. The result 0 means that no camera change was asked for.
        EXPECT_EQ(walker->MapFollowMe_401D30(0), 0);
        EXPECT_EQ(walker->mPosX, FP(c.expectedX));
        // A carried object has left the floor it stood on, so its line is looked at again within
        // 40 units; one that stays is not checked at all.
        EXPECT_EQ(walker->lineChecks, c.lineChecked ? std::vector<s32>{40} : std::vector<s32>{});
        EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 0);
    }
}

// The order matters for the result: the scale is taken over first, then the landing place is
// worked out on the new grid. Done the other way round, x would be 1664 from the 25-unit grid. The
// speed is halved together with the size, from -2 to -1.
TEST_F(HeskCameraFollowTest, CarryingOverTheGapTakesThePlaneOfThePathTransitionFirst)
{
    // The far plane's grid puts it at 1024 + 622 + 13 instead of 1664.
    LoadPath({{2, 0, {PathTransition(2250, 250, 2350, 350, 1)}}});
    OnCell(2, 0);
    Walker* walker = Make(2300, 300);
    walker->mSpeedX = FP(-2);

    walker->MapFollowMe_401D30(0);

    EXPECT_EQ(walker->mSpriteScale, kHalf);
    EXPECT_EQ(walker->mPosX, FP(1659));
    EXPECT_EQ(walker->mSpeedX, FP(-1));
}

// Worked numbers: 376 lies between 365 and 390 on the 25-unit grid, 11 from the first and 14 from
// the second, so x becomes 1024 + 365 = 1389. On the 13-unit grid the lines are at 11 + 13n, and
// 11 + 13 * 28 = 375 gives 1399. Movement in either direction makes no difference as long as the
// object stays inside its cell.
TEST_F(HeskCameraFollowTest, SnapPutsAnObjectThatStaysInItsCellOnTheNearestGridLine)
{
    struct SnapCase
    {
        s16 snap;
        s32 speedX;
        FixedPoint scale;
        s32 expectedX;
    };
    // 1400 is 376 in the second cell: the nearest lines are 365 at full scale and 375 at half.
    const std::vector<SnapCase> cases = {
        {1, 0, kFull, 1389}, {0, 0, kFull, 1400}, {1, 0, kHalf, 1399}, {1, -2, kFull, 1389}, {1, 2, kFull, 1389},
    };
    for (const SnapCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "snap " << c.snap << " speed " << c.speedX);
        Walker* walker = Make(1400, 300, c.scale);
        walker->mSpeedX = FP(c.speedX);
        EXPECT_EQ(walker->MapFollowMe_401D30(c.snap), 0);
        EXPECT_EQ(walker->mPosX, FP(c.expectedX));
        EXPECT_TRUE(walker->lineChecks.empty());
    }
}

// The map is on column 1, where 1270 is 246 in the cell and 1660 is 636, both outside 256 to 624.
// Unlike other objects, this one keeps its position and leaves the move to the camera change. The
// result 1 reports the request, and even snap 1 does not shift it then.
TEST_F(HeskCameraFollowTest, TheControlledCharacterLeavingItsCellAsksForTheNextCamera)
{
    struct LeaveCase
    {
        s32 x;
        s32 speedX;
        Hesk::Map::MapDirections direction;
    };
    const std::vector<LeaveCase> cases = {
        {1270, -2, Hesk::Map::MapDirections::eMapLeft_0},
        {1660, 2, Hesk::Map::MapDirections::eMapRight_1},
    };
    for (const LeaveCase& c : cases)
    {
        SCOPED_TRACE(c.x);
        // The previous round left a request behind; without the reset the second round would find
        // state 1 before it did anything.
        Hesk::gMap_507BA8.mChangeState = 0;
        Walker* hero = Make(c.x, 300);
        hero->mSpeedX = FP(c.speedX);
        hero->mPathNumber = kPath;
        Hesk::sControlledCharacter_50767C = hero;

        EXPECT_EQ(hero->MapFollowMe_401D30(1), 1);

        EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 1);
        EXPECT_EQ(Hesk::gMap_507BA8.mDirection, c.direction);
        EXPECT_EQ(Hesk::gMap_507BA8.mChangeObject, hero);
        EXPECT_EQ(hero->mPosX, FP(c.x)) << "neither carried nor snapped";
        EXPECT_TRUE(hero->lineChecks.empty());
    }
}

// Asking for a camera depends on the neighbouring slot being filled. With the left slot empty the
// controlled character is treated like any other object: from column 1 it lands at 0 + 615 + 25 =
// 640, and the map's state stays 0.
TEST_F(HeskCameraFollowTest, TheControlledCharacterIsCarriedWhenTheMapHasNoCameraThere)
{
    Hesk::gMap_507BA8.mCameras[static_cast<s32>(CameraPos::eCamLeft_3)] = nullptr;
    Walker* hero = Make(1270, 300);
    hero->mSpeedX = FP(-2);
    Hesk::sControlledCharacter_50767C = hero;

    EXPECT_EQ(hero->MapFollowMe_401D30(1), 0);

    EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 0);
    EXPECT_EQ(hero->mPosX, FP(0 + 615 + 25));
}

struct RequestCase
{
    const char* name;
    s32 x;
    s32 y;
    s32 speedX;
    s32 speedY;
    // Empty when no request is expected; the test then leaves the direction and the object
    // unchecked, as they may be left over from an earlier row.
    std::optional<Hesk::Map::MapDirections> direction;
};

// Two conditions must meet: the character is outside the view on one side, and its speed points
// out on that same side. At y 870 it is 30 below the view, yet a speed of 0 asks for nothing. The
// speeds along the other axis are zero in the outside rows, so that one direction alone can be
// asked for.
TEST_F(HeskCameraFollowTest, TheControlledCharacterAsksForTheCameraItMovesOnInto)
{
    // The map on cell (1, 1): the view spans x 1280 to 1648 and y 600 to 840.
    const std::vector<RequestCase> cases = {
        {"above, moving up", 1464, 590, 0, -1, Hesk::Map::MapDirections::eMapTop_2},
        {"above, moving down", 1464, 590, 0, 1, std::nullopt},
        {"below, moving down", 1464, 870, 0, 1, Hesk::Map::MapDirections::eMapBottom_3},
        {"below, still", 1464, 870, 0, 0, std::nullopt},
        {"left, moving left", 1270, 700, -1, 0, Hesk::Map::MapDirections::eMapLeft_0},
        {"left, moving right", 1270, 700, 1, 0, std::nullopt},
        {"right, moving right", 1660, 700, 1, 0, Hesk::Map::MapDirections::eMapRight_1},
        {"right, moving left", 1660, 700, -1, 0, std::nullopt},
        {"inside", 1464, 700, 1, 1, std::nullopt},
    };
    OnCell(1, 1);
    for (const RequestCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // State 1 would survive from the row before and make a row that expects no request fail.
        Hesk::gMap_507BA8.mChangeState = 0;
        Walker* hero = Make(c.x, c.y);
        hero->mSpeedX = FP(c.speedX);
        hero->mSpeedY = FP(c.speedY);
        Hesk::sControlledCharacter_50767C = hero;

        hero->SetActiveCameraDelayedFromDir_401C90();

        ASSERT_EQ(Hesk::gMap_507BA8.mChangeState, c.direction ? 1 : 0);
        if (c.direction)
        {
            EXPECT_EQ(Hesk::gMap_507BA8.mDirection, *c.direction);
            EXPECT_EQ(Hesk::gMap_507BA8.mChangeObject, hero);
        }
    }

    // Position and speed repeat the row that asked for the left camera; the difference is that the
    // controlled-character pointer still names the last hero.
    Walker* other = Make(1270, 700);
    other->mSpeedX = FP(-1);
    Hesk::gMap_507BA8.mChangeState = 0;
    other->SetActiveCameraDelayedFromDir_401C90();
    EXPECT_EQ(Hesk::gMap_507BA8.mChangeState, 0) << "only the controlled character asks";
}

// ---- The plane of a path transition -------------------------------------------------------------

struct ScaleCase
{
    const char* name;
    std::optional<s16> recordScale;
    FixedPoint scaleBefore;
    FixedPoint scaleAfter;
    // The scale kind is 0 after a change to half size and 1 after a change to full size; 9 is the
    // value put in beforehand and shows that nothing was written.
    s16 kindAfter;
    s32 speedAfter;
};

// A speed of 4 becomes 2 on the way to half size and 8 on the way to full size. When the object
// already has the record's scale, nothing is touched; otherwise calling this on each frame spent
// inside the record would halve or double the speed again and again. A scale value other than 0
// and 1 is ignored.
TEST_F(HeskCameraFollowTest, APathTransitionRecordSetsThePlaneAndItsSpeedOnce)
{
    const std::vector<ScaleCase> cases = {
        {"to half size", 1, kFull, kHalf, 0, 2},
        {"to half size when already there", 1, kHalf, kHalf, 9, 4},
        {"to full size", 0, kHalf, kFull, 1, 8},
        {"to full size when already there", 0, kFull, kFull, 9, 4},
        {"another value", 2, kFull, kFull, 9, 4},
        {"no record", std::nullopt, kFull, kFull, 9, 4},
    };
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A record of another type covers the same rectangle and comes first, so the lookup must
        // go by type and not stop at the first record under the object.
        std::vector<HeskPathRecord> records = {Other(1400, 250, 1500, 350)};
        if (c.recordScale)
        {
            records.push_back(PathTransition(1400, 250, 1500, 350, *c.recordScale));
        }
        LoadPath({{1, 0, records}});
        Walker* walker = Make(1450, 300, c.scaleBefore);
        walker->mScaleKind = 9;
        walker->mSpeedX = FP(4);

        walker->UsePathTransScale_4020D0();

        EXPECT_EQ(walker->mSpriteScale, c.scaleAfter);
        EXPECT_EQ(walker->mScaleKind, c.kindAfter);
        EXPECT_EQ(walker->mSpeedX, FP(c.speedAfter));
    }
}

// The record keeps its type and rectangle, and the walker stands inside it, so the lookup finds it
// and the length is what stops the read. The message gives 34 bytes: 24 before the fields plus the
// ten left, where a full record has 36.
TEST_F(HeskCameraFollowTest, APathTransitionRecordTooShortForItsScaleIsFatal)
{
    HeskPathRecord record = PathTransition(1400, 250, 1500, 350, 1);
    record.fields.resize(10);
    LoadPath({{1, 0, {record}}});
    Walker* walker = Make(1450, 300);

    const std::string fatal = Fixtures::FatalOf([&] { walker->UsePathTransScale_4020D0(); });

    EXPECT_NE(fatal.find("Path record of type 1 at (1400, 250) of level 13 path 19 is 34 bytes long"), std::string::npos)
        << fatal;
}

// ---- Placement in the neighbouring camera -------------------------------------------------------

TEST_F(HeskCameraFollowTest, SpawningSidewaysPutsTheObjectOnTheGridColumnOnItsFloor)
{
    // The object stood on a floor at y 340 in the first cell and walks into the second.
    LoadPath({{1, 0, {Other(1280, 300, 1300, 400)}}});
    // The new floor starts at 1100, so nothing lies under the old x of 640. It is found only if x
    // is set to 1024 + 265 = 1289 before the search, and 345 is 5 below the old height, well
    // within the 40 units searched.
    PathLine* oldFloor = Floor(0, 340, 1000);
    PathLine* newFloor = Floor(1100, 345, 1900);
    Walker* walker = Make(640, 340);
    walker->mCurrentLine = oldFloor;

    walker->VSetXSpawn(1024, 1);

    EXPECT_EQ(walker->mPosX, FP(1024 + 265));
    EXPECT_EQ(walker->mPosY, FP(345));
    EXPECT_EQ(walker->mCurrentLine, newFloor);
    // The record is looked up at the new place: 1289, 345 is inside the rectangle from 1280, 300
    // to 1300, 400.
    EXPECT_EQ(walker->mCurrentTlv, RecordIn(1, 0, 5));
}

struct MaskCase
{
    const char* name;
    u8 oldType;
    u8 newType;
    // False means that the spawn ends without a line and at the old height of 340, since the new
    // floor at 350 was refused.
    bool found;
};

// The type of the old line chooses what the search may hit, so it has to be read before the line
// is replaced. An ordinary floor of type 1 is refused for an object that stood on type 0. Platform
// types count as the type 32 lower: 32 accepts a floor of type 0, while 33 stands for type 1 and
// refuses it.
TEST_F(HeskCameraFollowTest, SpawningSidewaysFollowsOnlyALineOfTheTypeStoodOn)
{
    const std::vector<MaskCase> cases = {
        {"same floor type", 1, 1, true},
        {"another floor type", 0, 1, false},
        {"a type outside the floor mask", 3, 3, true},
        {"a platform's type 32 is type 0", 32, 0, true},
        {"type 33 is type 1, not 0", 33, 0, false},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the floors of the row before. The last row needs this: the type 1 floor laid at
        // 350 by the first row would otherwise be found for type 33.
        LoadPath({});
        PathLine* oldFloor = Floor(0, 340, 1000, c.oldType);
        PathLine* newFloor = Floor(1100, 350, 1900, c.newType);
        Walker* walker = Make(640, 340);
        walker->mCurrentLine = oldFloor;

        walker->VSetXSpawn(1024, 1);

        EXPECT_EQ(walker->mCurrentLine, c.found ? newFloor : nullptr);
        EXPECT_EQ(walker->mPosY, FP(c.found ? 350 : 340));
    }
}

// The second search runs over the height of the start controller instead of the 40 units around
// the object. The floor at 420 is 80 below 340 and so out of reach at first, but it lies between
// 300 and 460, and the new x of 1289 is inside the record's 1250 to 1300. The current record is
// then the start controller, not the one listed first.
TEST_F(HeskCameraFollowTest, SpawningSidewaysFallsBackOnTheFloorUnderTheStartController)
{
    // No floor within 40 of y 340 at the new x, one at 420 inside the start controller's span.
    LoadPath({{1, 0, {Other(1500, 0, 1600, 100), StartController(1250, 300, 1300, 460)}}});
    PathLine* oldFloor = Floor(0, 340, 1000);
    PathLine* lowFloor = Floor(1100, 420, 1900);
    Walker* walker = Make(640, 340);
    walker->mCurrentLine = oldFloor;

    walker->VSetXSpawn(1024, 1);

    EXPECT_EQ(walker->mCurrentLine, lowFloor);
    EXPECT_EQ(walker->mPosY, FP(420));
    EXPECT_EQ(walker->mCurrentTlv, RecordIn(1, 0, kStartControllerType));

    // Loaded afresh with a controller that ends at 400, and the floors are laid again, since those
    // of the first half do not carry over. Neither search reaches 420 now, so the line is dropped
    // and the height kept.
    LoadPath({{1, 0, {StartController(1250, 300, 1300, 400)}}});
    Floor(1100, 420, 1900);
    Walker* missing = Make(640, 340);
    missing->mCurrentLine = Floor(0, 340, 1000);
    missing->VSetXSpawn(1024, 1);
    EXPECT_EQ(missing->mCurrentLine, nullptr) << "the controller's span ends above the floor";
    EXPECT_EQ(missing->mPosY, FP(340));
}

// With no current line, the height of the last floor serves as reference: 340 - 310 = 30 above it,
// so over the floor at 360 the object belongs at 360 - 30 = 330. It stays in the air, and its line
// remains null although a floor was found.
TEST_F(HeskCameraFollowTest, AnObjectInTheAirSpawnsAsHighAboveTheFloorAsBefore)
{
    // It left a floor at 340 and is 30 above it; in the new cell the floor lies at 360.
    Floor(1100, 360, 1900);
    Walker* walker = Make(1640, 310);
    walker->mLastLineY = FP(340);

    // The last grid column but one at full scale: 240 + 25 * 15 = 615.
    walker->VSetXSpawn(1024, Hesk::MaxGridBlocks_41FA10(kFull) - 1);

    EXPECT_EQ(walker->mPosX, FP(1024 + 615));
    EXPECT_EQ(walker->mPosY, FP(330));
    EXPECT_EQ(walker->mCurrentLine, nullptr);

    Walker* far = Make(1640, 310);
    // The floor at 360 is now 60 from the remembered height and so beyond 40; the object keeps its
    // y of 310 instead of dropping towards it.
    far->mLastLineY = FP(300);
    far->VSetXSpawn(1024, 1);
    EXPECT_EQ(far->mPosY, FP(310)) << "no floor within 40 of the last one";
}

// The rider moves from 640 to 1289, and the platform and the line are shifted by the same 649,
// which keeps the rider where it was on the deck. The plain floor at 345 would be within reach, so
// the unchanged y of 340 shows that no floor is searched for while riding.
TEST_F(HeskCameraFollowTest, SpawningSidewaysOnAPlatformMovesItAndItsLineAcrossOnly)
{
    PathLine* deck = Floor(600, 340, 680, 32);
    Walker* rider = Make(640, 340);
    Platform* platform = Ride(rider, 640, 350, deck);
    Floor(1100, 345, 1900);

    rider->VSetXSpawn(1024, 1);

    EXPECT_EQ(rider->mPosX, FP(1289));
    EXPECT_EQ(rider->mPosY, FP(340));
    EXPECT_EQ(rider->mCurrentLine, deck);
    EXPECT_EQ(platform->mPosX, FP(640 + 649));
    EXPECT_EQ(platform->mPosY, FP(350));
    // A line's rectangle holds two end points, with w and h as the second one and not as a size.
    // Both x and w must therefore move by 649; shifting x alone would shorten the line.
    EXPECT_EQ(deck->mRect.x, 600 + 649);
    EXPECT_EQ(deck->mRect.w, 680 + 649);
    EXPECT_EQ(deck->mRect.y, 340);
    EXPECT_EQ(deck->mRect.h, 340);
}

// The side decides the entry height. Side 1 comes in low, at 356 plus the frame's height below the
// top of the cell: 480 + 30 + 356 = 866, or 836 when there is no animation to measure. Sides 2 and
// 0 enter at 480 + 124 = 604. The record from 800 to 900 therefore holds the low entries and not
// the high one. X and the line are left alone.
TEST_F(HeskCameraFollowTest, SpawningVerticallyEntersLowFromBelowAndNearTheTopFromAbove)
{
    // A frame 30 high: from the camera below the object enters at 480 + 30 + 356.
    constexpr s16 kBox[4] = {-5, -30, 5, 0};
    std::vector<u8> anim =
        Fixtures::WriteAnimResource(Fixtures::BoxedAnimation(16, 10, 30, kBox, 0x1234), Fixtures::EncodeSharedFramePixels)
            .bytes;
    // The animation refers to its data through a pointer to a pointer, so this variable has to
    // live as long as the walkers use it. BeforeDestroy takes the reference away before they are
    // destroyed.
    u8* animData = anim.data();
    LoadPath({{1, 1, {Other(1400, 800, 1500, 900)}}});
    PathLine* floor = Floor(1000, 340, 1900);

    struct VerticalCase
    {
        s16 side;
        bool animated;
        s32 expectedY;
        bool onRecord;
    };
    const std::vector<VerticalCase> cases = {{1, true, 480 + 30 + 356, true},
                                             {1, false, 480 + 356, true},
                                             {2, true, 480 + 124, false},
                                             {0, true, 480 + 124, false}};
    for (const VerticalCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.side << (c.animated ? " with a frame" : " without"));
        Walker* walker = Make(1450, 340);
        walker->mCurrentLine = floor;
        if (c.animated)
        {
            walker->mAnimation.mAnimRes = &animData;
            walker->mAnimation.mFrameTableOffset = 16;
        }

        walker->VSetYSpawn(kCellHeight, c.side);

        EXPECT_EQ(walker->mPosX, FP(1450));
        EXPECT_EQ(walker->mPosY, FP(c.expectedY));
        EXPECT_EQ(walker->mCurrentLine, floor) << "no floor is looked for";
        EXPECT_EQ(walker->mCurrentTlv, c.onRecord ? RecordIn(1, 1, 5) : nullptr);
    }
}

// From 440 the rider goes to 480 + 124 = 604, which is 164 down. The platform and both ends of the
// deck get the same 164, while their x stays. This differs from the sideways spawn, where only x
// changes.
TEST_F(HeskCameraFollowTest, SpawningVerticallyOnAPlatformMovesItAndItsLineDownToo)
{
    PathLine* deck = Floor(1400, 440, 1480, 32);
    Walker* rider = Make(1440, 440);
    Platform* platform = Ride(rider, 1440, 450, deck);

    rider->VSetYSpawn(kCellHeight, 2);

    EXPECT_EQ(rider->mPosY, FP(604));
    EXPECT_EQ(platform->mPosX, FP(1440));
    EXPECT_EQ(platform->mPosY, FP(450 + 164));
    EXPECT_EQ(deck->mRect.x, 1400);
    EXPECT_EQ(deck->mRect.w, 1480);
    EXPECT_EQ(deck->mRect.y, 440 + 164);
    EXPECT_EQ(deck->mRect.h, 440 + 164);
}

// ---- Path transitions ---------------------------------------------------------------------------

struct TransitionCase
{
    const char* name;
    CameraPos side;
    // The start controller's rectangle in cell (1, 0).
    s16 x1;
    s16 y1;
    s16 x2;
    s16 y2;
    // True when the controller does not meet the search rectangle of the given side; the object is
    // then turned round.
    bool flips;
    s32 expectedX;
};

// Whatever the outcome of the search, the object is put on the controller, at its top and on the
// grid line nearest its middle. For 1600 to 1640 the middle is 1620, or 596 in the cell; the
// nearest line is 590, so x is 1614. The search only decides about turning, and touching counts: a
// controller ending at 1548 meets the left rectangle, which begins there. With no edge there is
// nothing to meet, so the object turns.
TEST_F(HeskCameraFollowTest, APathTransitionPutsTheObjectOnTheStartControllerTurningItWhenItIsNotNear)
{
    // The search rectangles in cell (1, 0): top (1230, 70)-(1698, 170), bottom (1230, 310)-(1698,
    // 410), left (1548, 70)-(1698, 410), right (1230, 70)-(1380, 410).
    const std::vector<TransitionCase> cases = {
        {"right edge, controller near", CameraPos::eCamRight_4, 1280, 200, 1320, 300, false, 1289},
        {"right edge, controller far", CameraPos::eCamRight_4, 1600, 200, 1640, 300, true, 1614},
        {"left edge, controller near", CameraPos::eCamLeft_3, 1600, 200, 1640, 300, false, 1614},
        {"left edge, touching its rectangle's left", CameraPos::eCamLeft_3, 1500, 200, 1548, 300, false, 1514},
        {"top edge, controller near", CameraPos::eCamTop_1, 1400, 100, 1440, 120, false, 1414},
        {"top edge, controller below", CameraPos::eCamTop_1, 1400, 200, 1440, 300, true, 1414},
        {"bottom edge, controller near", CameraPos::eCamBottom_2, 1400, 380, 1440, 400, false, 1414},
        {"no edge searches nothing", CameraPos::eCamCurrent_0, 1280, 200, 1320, 300, true, 1289},
    };
    for (const TransitionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The first record covers the whole area searched. A lookup that did not ask for the start
        // controller's type would take it, and each row would count as near.
        LoadPath({{1, 0, {Other(1000, 0, 2000, 470), StartController(c.x1, c.y1, c.x2, c.y2)}}});
        Walker* walker = Make(500, 330);
        walker->mSpeedX = FP(3);
        // Only the render bit is set at the start, so the later comparison shows that turning adds
        // the flip bit and leaves the rest alone. Speed and flip have to change together, or the
        // object would walk backwards.
        walker->mAnimation.mFlags = Hesk::AnimationBase::eBit3_Render;
        Fixtures::LogCapture log;

        walker->VOnPathTransition(kCellWidth, 0, c.side);

        EXPECT_EQ(walker->mCurrentTlv, RecordIn(1, 0, kStartControllerType));
        EXPECT_EQ(walker->mPosX, FP(c.expectedX));
        EXPECT_EQ(walker->mPosY, FP(c.y1));
        EXPECT_EQ(walker->mSpeedX, FP(c.flips ? -3 : 3));
        EXPECT_EQ(walker->mAnimation.mFlags,
                  Hesk::AnimationBase::eBit3_Render | (c.flips ? Hesk::AnimationBase::eBit5_FlipX : 0u));
        EXPECT_EQ(log.Contains("Flip direction after the path trans as we are not touching the start controller"),
                  c.flips);
        EXPECT_EQ(
            log.Contains("Not changing direction in the new path trans as we are touching the start controller"),
            !c.flips);
    }
}

// The lookup is limited to the camera being entered, cell (1, 0), while the controller is in cell
// (2, 0). The transition has no other place to put the object, so it ends with a fatal error, and
// the same text must be the last thing logged.
TEST_F(HeskCameraFollowTest, APathTransitionIntoACameraWithoutAStartControllerIsFatal)
{
    // One in the neighbouring cell does not count.
    LoadPath({{2, 0, {StartController(2300, 200, 2340, 300)}}});
    Walker* walker = Make(500, 330);
    Fixtures::LogCapture log;

    const std::string fatal =
        Fixtures::FatalOf([&] { walker->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4); });

    EXPECT_EQ(fatal, "Did a path transition to a camera with no start controller (add one if this is an edited level)");
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Did a path transition to a camera with no start controller"), std::string::npos);
}

struct SpeedCase
{
    const char* name;
    FixedPoint scale;
    // The scale the animation still has from its last drawing. Where it differs from the object's
    // scale, the plane has changed since then.
    FixedPoint drawnScale;
    s32 speedAfter;
};

// The two scales tell whether the speed still has to be fitted: an object at 0.5 drawn at 1.0 goes
// from 4 to 2, the reverse from 4 to 8, and equal scales leave 4. The controller is near the entry
// edge, so no turning changes the sign.
TEST_F(HeskCameraFollowTest, APathTransitionFitsTheSpeedToAPlaneTheAnimationHasNotDrawnYet)
{
    const std::vector<SpeedCase> cases = {
        {"1.0 to 0.5 halves", kHalf, kFull, 2},
        {"0.5 to 1.0 doubles", kFull, kHalf, 8},
        {"still 1.0", kFull, kFull, 4},
        {"still 0.5", kHalf, kHalf, 4},
    };
    LoadPath({{1, 0, {StartController(1280, 200, 1320, 300)}}});
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Walker* walker = Make(500, 330, c.scale);
        // Has to follow Make, which sets the drawn scale to the object's own.
        walker->mAnimation.mSpriteScale = c.drawnScale;
        walker->mSpeedX = FP(4);

        walker->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4);

        EXPECT_EQ(walker->mSpeedX, FP(c.speedAfter));
    }
}

// The search starts from the controller's top at 320, so the floor at 350 is 30 away and within
// the 40 allowed. A standing object is put on it, and a jumping one keeps its distance: 330 - 310
// = 20 above the old floor gives 350 - 20 = 330.
TEST_F(HeskCameraFollowTest, APathTransitionFindsTheFloorAtTheStartController)
{
    LoadPath({{1, 0, {StartController(1280, 320, 1320, 340)}}});
    PathLine* oldFloor = Floor(0, 330, 900);
    PathLine* floor = Floor(1100, 350, 1900);

    Walker* standing = Make(500, 330);
    standing->mCurrentLine = oldFloor;
    standing->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4);
    EXPECT_EQ(standing->mCurrentLine, floor);
    EXPECT_EQ(standing->mPosY, FP(350));
    EXPECT_EQ(standing->mLastLineY, FP(0));

    // In the air 20 above a floor at 330: as high above the floor at 350.
    Walker* jumping = Make(500, 310);
    jumping->mLastLineY = FP(330);
    jumping->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4);
    EXPECT_EQ(jumping->mCurrentLine, nullptr);
    // The remembered height is moved along too, but it ends at 340 and not at the 350 of the floor
    // that was found.
    EXPECT_EQ(jumping->mLastLineY, FP(340));
    EXPECT_EQ(jumping->mPosY, FP(330));

    // The controller's top is now at 200, so the floor at 350 is 150 away. The object keeps the
    // controller's height and loses its line, because the old one ends at x 900 and cannot carry
    // it at 1289.
    LoadPath({{1, 0, {StartController(1280, 200, 1320, 220)}}});
    Walker* lost = Make(500, 330);
    lost->mCurrentLine = Floor(0, 330, 900);
    Floor(1100, 350, 1900);
    lost->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4);
    EXPECT_EQ(lost->mCurrentLine, nullptr) << "no floor within 40 of the controller's top";
    EXPECT_EQ(lost->mPosY, FP(200));
}

// The rider goes from 500, 300 to 1289, 320, that is 789 across and 20 down, and the platform and
// its deck follow by the same amounts in both axes. The floor at 330 is only 10 below the
// controller's top, yet the rider must stay on the deck.
TEST_F(HeskCameraFollowTest, APathTransitionOnAPlatformTakesItAndItsLineAlong)
{
    LoadPath({{1, 0, {StartController(1280, 320, 1320, 340)}}});
    PathLine* deck = Floor(460, 300, 540, 32);
    Floor(1100, 330, 1900);
    Walker* rider = Make(500, 300);
    Platform* platform = Ride(rider, 500, 310, deck);

    rider->VOnPathTransition(kCellWidth, 0, CameraPos::eCamRight_4);

    EXPECT_EQ(rider->mPosX, FP(1289));
    EXPECT_EQ(rider->mPosY, FP(320));
    EXPECT_EQ(rider->mCurrentLine, deck) << "no floor is looked for";
    EXPECT_EQ(platform->mPosX, FP(500 + 789));
    EXPECT_EQ(platform->mPosY, FP(310 + 20));
    EXPECT_EQ(deck->mRect.x, 460 + 789);
    EXPECT_EQ(deck->mRect.w, 540 + 789);
    EXPECT_EQ(deck->mRect.y, 320);
    EXPECT_EQ(deck->mRect.h, 320);
}

} // namespace

} // namespace HeskBaseZaduzGameObjectCameraTests
