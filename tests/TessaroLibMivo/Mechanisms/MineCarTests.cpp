/*
 * Drives a mine car through building, boarding, rolling, climbing, falling, running things over,
 * drawing and saving, one update at a time, and checks its fields and the sounds and objects it
 * leaves behind. A test first lays out a path of collision lines and records, then builds the car
 * from its record or restores it from a save record, and then steps it frame by frame. The path
 * has to be laid first, because building looks the car's record up in it. Driving tests start with
 * the hero already seated and steer through held commands. Car, hero and tests share the globals
 * for the controlled character, the object list and the frame counter, so cases run in a loop
 * remove what they made before the next one begins.
 */
#include "Mechanisms/MineCar.hpp"

#include "Effects/ParticleBurst.hpp"
#include "Effects/ScreenShake.hpp"
#include "Map/LoadMode.hpp"
#include "Map/ObjectFactory.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/MineCarFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace MineCarTests {

namespace {

using namespace JexTesting;
using Fixtures::FatalOf;
using Fixtures::MineCarTrack;
using Fixtures::MineCarTrackLine;
using LivingWorld::Line;

// Grid columns in the camera cell from x 375: at full size 387 + 25n, at half size 381 + 13n.
constexpr s16 kColumn = 512;
// 381 + 13 * 10. A half-size record at x 505 lies 6 from this column and 7 from 498, so it snaps
// here, while at full size the same 505 snaps to 512.
constexpr s16 kHalfColumn = 511;
constexpr s16 kHalfFloorY = 180;
// The wall the car climbs, the wall track beside it, and the column where the car meets it.
constexpr s16 kWallX = 695;
// Five left of the wall line and 28 right of column 662, so a car standing on that column still
// has the track ahead of it.
constexpr s16 kWallTrackX = 690;
// 387 + 25 * 11. It is the last full-size column before the wall at 695, as the next would be 687
// and the car stops short of that.
constexpr s16 kColumnAtWall = 662;
// Tracks are laid this much higher than their floor so that a search ending at the car's y still
// crosses them.
constexpr s16 kTrackAbove = 2;

// Rays find lines to a 256th of a unit; floor probes lift the car onto what they find.
constexpr double kNear = 0.1;

// Keeps the fraction in spite of its name: comparisons within kNear need the 256ths that a ray's
// rounding leaves.
double Whole(FixedPoint v)
{
    return FP_GetDouble(v);
}

// Tests tell which animation is showing by its frame table offset, so expected values go through
// the same record lookup. The cast gives them the unsigned type the comparisons use.
u32 TableOf(s32 animId)
{
    return static_cast<u32>(AnimRec_Mivo(animId).mFrameTableOffset);
}

// Gives the address of the entry, not a copy, because Plays compares definitions by pointer.
const SfxDefinition* Sfx(s32 id)
{
    return &sSfxEntries_55C2A0[id];
}

// Counts since the recorder was made or last cleared, matching by definition address. Sounds that
// tests look for through Effects() are a separate list and don't count here.
s32 Plays(const Fixtures::SoundCalls& calls, s32 id)
{
    const auto& defs = calls.Definitions();
    return static_cast<s32>(std::count_if(defs.begin(), defs.end(), [&](const auto& d) { return d.def == Sfx(id); }));
}

// Objects of the class in the object list; effects not built yet die at once but stay listed
// until the delete pass.
template <class T>
s32 CountOf()
{
    // A dynamic_cast of an empty slot gives null, so gaps in the list are passed over, and objects
    // of classes derived from T count too.
    s32 n = 0;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        if (dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            ++n;
        }
    }
    return n;
}

using LivingWorld::Victim;

// The world, files and helpers shared by the car tests. A typical driving test calls Ridden, then
// Hold and Tick, and ends a case with DestroyCar so that the next case starts with the hero in
// control.
class MineCarTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // Released before the replacement is made: in the assignment alone the new set would be
        // constructed while the old one still existed.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(Fixtures::MineCarOtherResourceIds());
        mCarFile = std::make_unique<Fixtures::MineCarResourceInHeap>();
        // Far from every car unless a test brings him in.
        mHero = StandingHero(100);
        // Boarding changes this global, so each test starts from a known value: the hero in
        // control.
        sControlledCharacter_5C1B8C = mHero;
    }

    void TearDown() override
    {
        // The world is torn down while both sets of resources are still held; they are released
        // only afterwards.
        LivingWorldTest::TearDown();
        mCarFile.reset();
        mFiles.reset();
    }

    // The path with the car's record first in the camera's cell and the lines given.
    void World(std::vector<Fixtures::PathLineDesc> lines, s16 x, s16 y, s16 scale = 0)
    {
        // The first cell has no records and the second, the camera's, holds the car's. The
        // record's box is 20 by 20 from the given corner, and the closing 7 is the value the
        // construction test expects back in mRecordValue18.
        Use(lines, {{}, {Fixtures::MineCarRecord(x, y, static_cast<s16>(x + 20), static_cast<s16>(y + 20), scale, 7)}});
    }

    // The path's records are reset through the level table's entry, which must describe it.
    void Use(const std::vector<Fixtures::PathLineDesc>& lines,
             const std::vector<std::vector<Fixtures::PathRecordDesc>>& records)
    {
        // Passes the hero on as well, since the same hero is kept when a test lays a second path.
        UseFactoryWorld(lines, records, mHero);
    }

    // Looked up afresh on each call, so the result belongs to whichever path was laid last. A
    // pointer kept across World or Use would refer to the former path.
    Path_TLV* CarRecord() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MineCar_93, 0); }
    u32 CarInfo() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(CarRecord()); }

    MineCar* Build()
    {
        // Two steps: mivo_new gives the object, then its constructor function reads the record
        // found in the current path. The same record's info goes in as the car's link back to the
        // path.
        auto* car = mivo_new<MineCar>();
        car->ctor_46BC80(CarRecord(), static_cast<s32>(CarInfo()), 0, 0, 0);
        return car;
    }

    // A floor with its track across the world, at full or half size. Tracks lie just above their
    // floor: a car stands the 256th of a unit above a floor that a ray finds it at, and its track
    // searches end at its y.
    static std::vector<Fixtures::PathLineDesc> FlatTrack(bool half = false, s16 right = 1125)
    {
        const s16 y = half ? kHalfFloorY : kFloorY;
        // The floor has to stay first: the falling test expects the landed car and hero to hold
        // LineAt(0).
        return {Floor(0, right, y, half), FloorTrack(0, right, y, half)};
    }

    static Fixtures::PathLineDesc FloorTrack(s16 x1, s16 x2, s16 floorY, bool half = false)
    {
        // The caller gives the floor's y, not the track's, so floor and track can be written with
        // the same number.
        const s16 y = static_cast<s16>(floorY - kTrackAbove);
        return MineCarTrackLine(MineCarTrack::eFloor, x1, y, x2, y, half);
    }

    // The floor with its track up to the wall, the wall and its track up the wall's face.
    static std::vector<Fixtures::PathLineDesc> TrackUpAWall()
    {
        // The floor runs on beneath the wall while its track ends at the wall track's x, so a car
        // driving right runs out of floor track just where the climb begins.
        return {Floor(0, 1125, kFloorY), FloorTrack(0, kWallTrackX, kFloorY),
                Line(kWallX, 0, kWallX, kFloorY, 1),
                MineCarTrackLine(MineCarTrack::eWall, kWallTrackX, 0, kWallTrackX, kFloorY)};
    }

    // The hero sits in the car, which stands ridden on its floor at x.
    MineCar* Ridden(std::vector<Fixtures::PathLineDesc> lines, s16 x, bool half = false)
    {
        // Placed 5 above the floor, well inside the 24 units in which the car finds it, so
        // building snaps it down. Give x as a column of the car's scale, or the car will stand at
        // the nearest one instead.
        World(std::move(lines), x, half ? kHalfFloorY - 5 : kFloorY - 5, half ? 1 : 0);
        MineCar* car = Build();
        // The car takes in only a hero of its own scale, so both scale fields are copied before
        // the position.
        mHero->mSpriteScale = car->mSpriteScale;
        mHero->mScale = car->mScale;
        mHero->mPosX = car->mPosX;
        mHero->mPosY = car->mPosY;
        // Motion 117 is what the car takes as the hero sitting in it; being at the same place is
        // not enough.
        mHero->mCurrentMotion = 117;
        LivingWorldTest::Frame(car);
        // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
        // value. If boarding fails, the test goes on with a car that isn't ridden.
        EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
        return car;
    }

    // One frame of the main loop for the car: last frame's events go, it updates, animations step.
    void Tick(MineCar* car, s32 frames = 1)
    {
        for (s32 i = 0; i < frames; ++i)
        {
            // Cleared before the update rather than after it, so events the car raises can still
            // be seen when Tick returns. For the same reason a test that raises an event
            // beforehand calls vUpdate itself.
            Events_Reset_Active_422DA0();
            car->vUpdate();
            AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
            // Advanced last: during the update the car sees the number that held before the call.
            sGnFrame_5C1B84++;
        }
    }

    // The car goes as the delete pass would take it; the hero is in control again.
    void DestroyCar(MineCar* car)
    {
        // Control is set by hand after the car is gone, so this helper can't show whether the car
        // hands control back itself. Tests about that call Destroy directly.
        Destroy(car);
        sControlledCharacter_5C1B8C = mHero;
    }

    static void DeleteDead()
    {
        // The size is read again on each pass because the list shrinks while it is walked.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size();)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->mFlags.Get(BaseGameObject::kDead))
            {
                // Taken out of the list before deletion, so the list holds no pointer to freed
                // memory. The index then stays where it is, because another object may have moved
                // into this slot.
                gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
                continue;
            }
            ++i;
        }
    }

    // Updates until the car leaves the state; the updates taken, or -1 past the limit.
    s32 RunWhile(MineCar* car, MineCarStates state, s32 limit = 40)
    {
        // Updates first and looks afterwards, so the smallest result is 1 even if the car was not
        // in the state to begin with. That leaves -1 free to mean the limit was reached, which
        // callers rule out by expecting a count above 0.
        for (s32 i = 1; i <= limit; ++i)
        {
            Tick(car);
            if (car->mState != state)
            {
                return i;
            }
        }
        return -1;
    }

    Victim* MakeVictim(FixedPoint x, FixedPoint y, FixedPoint scale, MivoTypes type)
    {
        auto* obj = mivo_new<Victim>();
        obj->Make(mAnim, x, y, scale, type);
        return obj;
    }

    // The car's own resource is held apart from the shared set, so each can be released separately
    // in TearDown.
    std::unique_ptr<Fixtures::MineCarResourceInHeap> mCarFile;
    Jex* mHero = nullptr;
};

// ---- Construction ----------------------------------------------------------------------------------

TEST_F(MineCarTest, ItIsBuiltParkedOnTheFloorOfItsScaleWithinReach)
{
    // Each row gives the record's scale and height above the floor, then the scale, layer and
    // floor contact that must follow.
    struct Case
    {
        const char* name;
        s16 scale;
        s16 above;
        s32 spriteScaleRaw;
        s16 scaleKind;
        s16 layer;
        bool onFloor;
    };
    // 24 above the floor is still within reach and 25 is not. The raw scales are 16.16 fixed
    // point: 0x10000 is 1 and 0x8000 is a half. The row with scale 5 shows that the test is for
    // non-zero, not for 1.
    const Case cases[] = {
        {"full size, 10 above its floor", 0, 10, 0x10000, 1, 26, true},
        {"full size, 24 above its floor", 0, 24, 0x10000, 1, 26, true},
        {"full size, 25 above its floor", 0, 25, 0x10000, 1, 26, false},
        {"half size, 10 above its floor", 1, 10, 0x8000, 0, 7, true},
        {"any non-zero scale is half size", 5, 10, 0x8000, 0, 7, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool half = c.scale != 0;
        const s16 floor = half ? kHalfFloorY : kFloorY;
        // Both floors are there: only the car's own plane holds it.
        World({Floor(0, 1125, kFloorY), Floor(0, 1125, kHalfFloorY, true)}, 505,
              static_cast<s16>(floor - c.above), c.scale);
        MineCar* car = Build();
        EXPECT_EQ(car->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(car->mScale, c.scaleKind);
        EXPECT_EQ(car->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(car->mWheelAnimation.mRenderLayer, c.layer);
        // Snapped to the nearest column of its scale.
        EXPECT_EQ(car->mPosX, FP(half ? 511 : 512));
        // With no floor in reach the car stays at the height of its record, so the 25 row expects
        // y unchanged and no collision line.
        EXPECT_NEAR(Whole(car->mPosY), c.onFloor ? floor : floor - c.above, kNear);
        EXPECT_EQ(car->mCollisionLine != nullptr, c.onFloor);
        EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);
        // The direction is ceiling even for a car on a floor; it becomes the floor direction once
        // the car is driven along it.
        EXPECT_EQ(car->mDirection, MineCarDirs::eCeiling_0);
        EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(250));
        EXPECT_EQ(car->mWheelAnimation.mFrameTableOffset, TableOf(253));
        EXPECT_EQ(car->mHeldCommand, 128);
        EXPECT_EQ(car->mTurnCommand, 128);
        // The last argument World gives the record.
        EXPECT_EQ(car->mRecordValue18, 7);
        EXPECT_TRUE(car->mFlags.Get(BaseGameObject::kHitByThrowables));
        EXPECT_FALSE(car->mFlags.Get(BaseGameObject::kListAddFailed));
        EXPECT_NE(car->mShadow, nullptr);
        // Plain Destroy is enough here: nobody boarded this car, so the hero never lost control.
        Destroy(car);
    }
}

TEST_F(MineCarTest, ARecordTooShortForItsFieldsIsFatalAndTheFactoryBuildsFromItsRecord)
{
    Fixtures::PathRecordDesc record = Fixtures::MineCarRecord(505, 190, 525, 210, 0);
    // With the payload emptied, the constructor's read of a field lies outside the record and must
    // end in a fatal error naming the offset.
    record.payload.clear();
    Use({Floor(0, 1125, kFloorY)}, {{}, {record}});
    auto* bare = mivo_new<MineCar>();
    // FatalOf runs the call and returns the text of the fatal error, so the test continues after
    // it and can search the message.
    const std::string message = FatalOf([&] { bare->ctor_46BC80(CarRecord(), static_cast<s32>(CarInfo()), 0, 0, 0); });
    EXPECT_NE(message.find("too short for its field at 16"), std::string::npos) << message;
    // Construction broke off partway, so only the memory is given back and the object isn't
    // destroyed as a finished car would be.
    mivo_delete_free_495540(bare);

    World(FlatTrack(), 505, 190);
    const TlvItemInfoUnion info{CarInfo()};
    Factory_MineCar_4DACD0(CarRecord(), &mPath, info, LoadMode::ConstructObject_0);
    // The result of the factory call is found through the object list, which also shows that the
    // new car was listed.
    const auto cars = Fixtures::ObjectsOfType<MineCar>(MivoTypes::eMineCar_89);
    // Fatal, because the next line indexes the first car.
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->mTlvInfo, static_cast<s32>(CarInfo()));
}

TEST_F(MineCarTest, ItCannotBeHurtAndItsRecordIsUsedUpWhenItGoes)
{
    World(FlatTrack(), 505, 190);
    MineCar* car = Build();
    car->mHealth = FP(1);
    // The call answers 1 although nothing is taken: health stays at 1. Only a car already dead
    // answers 0.
    EXPECT_EQ(car->vTakeDamage(mHero), 1);
    EXPECT_EQ(car->mHealth, FP(1));
    car->mFlags.Set(BaseGameObject::kDead);
    EXPECT_EQ(car->vTakeDamage(mHero), 0);

    Destroy(car);
    // The flag is on the path's record, not on the car, so it can still be read after the car is
    // gone.
    EXPECT_TRUE(CarRecord()->mFlags & Path_TLV::kFlagUsedUp);
}

// ---- Boarding and leaving --------------------------------------------------------------------------

TEST_F(MineCarTest, TheHeroInItTakesItOverAndLeavingHandsControlBack)
{
    // Made before the car, so it also records sounds played while building. The exact one-entry
    // list expected later therefore shows that building and an idle update play no effects.
    Fixtures::SoundCalls sounds;
    World(FlatTrack(), 505, 190);
    MineCar* car = Build();
    // Only the position matches at this point; the motion is still that of a standing hero, which
    // is what the first update must turn down.
    mHero->mPosX = car->mPosX;

    // Standing beside it is not sitting in it.
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);

    mHero->mCurrentMotion = 117;
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    // The global now points at the car itself, which is why the hero needs control handed back
    // when he leaves.
    EXPECT_EQ(sControlledCharacter_5C1B8C, car);
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(249));
    EXPECT_EQ(car->mAnimation.mRenderLayer, 35);
    EXPECT_EQ(car->mWheelAnimation.mRenderLayer, 35);
    EXPECT_EQ(sounds.Effects(), (std::vector<Fixtures::SoundCalls::Effect>{{57, 100, 500, 0x10000}}));

    // The hero climbs out: he is put where the car is, and the car is parked again.
    mHero->mCurrentMotion = 118;
    car->mPosX = FP(kColumn);
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    // Both coordinates come from the car, so the hero gets out where it stands now and not where
    // he boarded.
    EXPECT_EQ(mHero->mPosX, car->mPosX);
    EXPECT_EQ(mHero->mPosY, car->mPosY);
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(250));
    EXPECT_EQ(car->mWheelAnimation.mFrameTableOffset, TableOf(253));
    EXPECT_EQ(car->mAnimation.mRenderLayer, 26);
    // Exactly one more effect than after boarding, and the same one: climbing in and out sound
    // alike.
    EXPECT_EQ(sounds.Effects().size(), 2u);
    EXPECT_EQ(sounds.Effects().back(), (Fixtures::SoundCalls::Effect{57, 100, 500, 0x10000}));
}

TEST_F(MineCarTest, OnlyAHeroOfItsOwnScaleGetsIn)
{
    World(FlatTrack(), 505, 190);
    MineCar* car = Build();
    mHero->mPosX = car->mPosX;
    mHero->mCurrentMotion = 117;
    // Position and motion already fit, so the sprite scale alone keeps him out.
    mHero->mSpriteScale = LivingWorld::Half();
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithoutJex_0);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    DestroyCar(car);

    // A half-size hero in a half-size car: it goes up to layer 16 with him in it.
    car = Ridden(FlatTrack(true), kHalfColumn, true);
    // Nine layers above the empty half-size car's 7, the same rise as from 26 to 35 at full size.
    // Body and wheels have to move together or one would be drawn in the other's old layer.
    EXPECT_EQ(car->mAnimation.mRenderLayer, 16);
    EXPECT_EQ(car->mWheelAnimation.mRenderLayer, 16);
}

// ---- Rolling along a floor -------------------------------------------------------------------------

TEST_F(MineCarTest, HeldRightItRollsAQuarterBlockAnUpdate)
{
    // The steps are quarters of a column's width: 25 / 4 is 6.25, raw 0x64000, and 13 / 4 is 3.25,
    // raw 0x34000. Four steps thus end exactly on the next column with no rounding left over.
    struct Case
    {
        const char* name;
        bool half;
        s16 column;
        s32 stepRaw;
    };
    const Case cases[] = {
        {"full size", false, kColumn, 0x64000},  // 6.25
        {"half size", true, kHalfColumn, 0x34000}, // 3.25
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixtures::SoundCalls sounds;
        MineCar* car = Ridden(FlatTrack(c.half), c.column, c.half);
        ASSERT_EQ(car->mPosX, FP(c.column));
        Hold(Cmd::eRight);
        // The first update only starts the move: state, direction and animations change, but the
        // car hasn't left its column yet.
        Tick(car);
        EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
        EXPECT_EQ(car->mDirection, MineCarDirs::eFloor_3);
        EXPECT_EQ(car->mHeldCommand, static_cast<s16>(Cmd::eRight));
        EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(251));
        EXPECT_EQ(car->mWheelAnimation.mFrameTableOffset, TableOf(254));
        EXPECT_FALSE(car->mWheelAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards);
        EXPECT_EQ(Plays(sounds, 100), 1);
        // What the sound layer hands back when the rolling sound plays.
        car->mRollingSound = 0x3;
        for (s32 i = 1; i <= 4; ++i)
        {
            Tick(car);
            // After the starting update the first step brings it to column + 1 step, so i counts
            // steps travelled exactly.
            EXPECT_EQ(car->mPosX.fpValue, FP(c.column).fpValue + i * c.stepRaw);
            // The hero is one step behind because he is given the car's position before the car
            // takes its step. After the first step he is still on the column.
            EXPECT_EQ(mHero->mPosX.fpValue, FP(c.column).fpValue + (i - 1) * c.stepRaw) << "the hero rides along";
        }
        // The handle set above is non-zero, so the car counts the sound as running and doesn't
        // start it again.
        EXPECT_EQ(Plays(sounds, 100), 1) << "the rolling sound goes on";
        DestroyCar(car);
    }
}

TEST_F(MineCarTest, LetGoBetweenColumnsItRollsOnToTheNextThenBrakesOver25UnitsOntoAColumn)
{
    Fixtures::SoundCalls sounds;
    MineCar* car = Ridden(FlatTrack(), kColumn);
    Hold(Cmd::eRight);
    Tick(car, 3); // the move starts, then two steps: 12.5 past the column
    ASSERT_EQ(car->mPosX, FP_FromDouble(kColumn + 12.5));
    // Later checks compare against this count, so any stop sound played earlier doesn't matter.
    const s32 stopsBefore = Plays(sounds, 101);
    car->mRollingSound = 0x3;
    Hold(0);

    // On to the next column at the same speed, then 6, 5, 4, 4, 3, 2 and 1.
    const double expected[] = {530.75, 537, 543, 548, 552, 556, 559, 561, 562};
    // From 524.5 two steps of 6.25 reach 537, which is 387 + 25 * 6. The braking steps 6 + 5 + 4 +
    // 4 + 3 + 2 + 1 add up to 25, so the car ends on the next column, 562.
    for (const double x : expected)
    {
        Tick(car);
        // Still moving even in the update that reaches 562; parking takes one more.
        EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
        EXPECT_EQ(car->mPosX, FP_FromDouble(x));
    }
    EXPECT_EQ(car->mWheelAnimation.mFrameDelay, 2) << "the wheels slow once";
    EXPECT_EQ(Plays(sounds, 101), stopsBefore);

    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    EXPECT_EQ(car->mPosX, FP(562));
    // Reset so that the next brake begins at the first of its steps again.
    EXPECT_EQ(car->mBrakeStep, 0);
    EXPECT_EQ(car->mRollingSound, 0u);
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(249));
    EXPECT_EQ(car->mWheelAnimation.mFrameTableOffset, TableOf(253));
    // The stop sound belongs to the change to parked: none was heard through all of the braking,
    // then exactly one.
    EXPECT_EQ(Plays(sounds, 101), stopsBefore + 1);
}

TEST_F(MineCarTest, LeftMirrorsRightWithTheWheelsBackwards)
{
    MineCar* car = Ridden(FlatTrack(), kColumn);
    Hold(Cmd::eLeft);
    // One update to start and one to step, so the car is a single 6.25 left of its column.
    Tick(car, 2);
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(252));
    // The wheels keep one turning animation for both ways and run it backwards, while the body has
    // a separate one for the left.
    EXPECT_TRUE(car->mWheelAnimation.mAnimFlags & AnimationBase::eBit19_LoopBackwards);
    EXPECT_EQ(car->mPosX, FP_FromDouble(kColumn - 6.25));
}

TEST_F(MineCarTest, TheEndOfItsFloorTrackStopsIt)
{
    // The track ends 40 past the column; the floor goes on.
    MineCar* car = Ridden({Floor(0, 1125, kFloorY), FloorTrack(0, 552, kFloorY)},
                          kColumn);
    Hold(Cmd::eRight);
    Tick(car);
    // The limit guards against a car that never stops: RunWhile would then give -1 and the check
    // below would fail.
    const s32 frames = RunWhile(car, MineCarStates::eMoving_2);
    EXPECT_GT(frames, 0);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    // An upper bound rather than an exact place. The columns around the track's end are 537 and
    // 562, so a car that reached the second would have left its track.
    EXPECT_LE(car->mPosX, FP(552));
}

// ---- Walls -----------------------------------------------------------------------------------------

TEST_F(MineCarTest, AtAWallItStopsAskingForUpAndRightStillHeldTakesItUpTheWall)
{
    Fixtures::SoundCalls sounds;
    MineCar* car = Ridden(TrackUpAWall(), 612);
    Hold(Cmd::eRight);
    Tick(car);
    ASSERT_EQ(car->mState, MineCarStates::eMoving_2);
    car->mRollingSound = 0x3;

    // 612 to 662 in eight steps; there the wall is within reach.
    Tick(car, 8);
    EXPECT_EQ(car->mPosX, FP(kColumnAtWall));
    EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
    // The update after arriving finds the wall: the car parks without moving further and stores up
    // as its turn command.
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    EXPECT_EQ(car->mTurnCommand, static_cast<s16>(Cmd::eUp));
    EXPECT_EQ(car->mPosX, FP(kColumnAtWall));

    // Right is still held, never up.
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
    EXPECT_EQ(car->mDirection, MineCarDirs::eWallRight_2);
    // It keeps the button really held, not the way it travels. Releasing right is therefore what
    // stops the climb further down.
    EXPECT_EQ(car->mHeldCommand, static_cast<s16>(Cmd::eRight));
    // Up is negative, and a wall is climbed at 5 an update rather than the floor's 6.25.
    EXPECT_EQ(car->mVelocityY, FP(-5));
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(249));
    Tick(car, 3);
    // Three steps of 5. The update that started the climb added none, just as on a floor.
    EXPECT_NEAR(Whole(car->mPosY), kFloorY - 15, kNear);
    EXPECT_EQ(car->mState, MineCarStates::eMoving_2);

    // Let go on the wall: it stops at once.
    Hold(0);
    const FixedPoint before = car->mPosY;
    Tick(car);
    // No braking and no search for a column on a wall: one update after release it is parked at
    // the same height.
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    EXPECT_EQ(car->mPosY, before);
}

TEST_F(MineCarTest, PushingAgainstAWallItBumpsEverySixthFrameButNotOnThatWall)
{
    struct Case
    {
        const char* name;
        MineCarDirs direction;
        std::vector<u32> bumpedAt;
    };
    // The loop covers frames 5 to 19, in which 6, 12 and 18 are the multiples of six. With the
    // direction already set to that wall the same push stays silent.
    const Case cases[] = {
        {"on the floor", MineCarDirs::eFloor_3, {6, 12, 18}},
        {"on the wall it pushes", MineCarDirs::eWallRight_2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixtures::SoundCalls sounds;
        // The wall right of the car, no track up it.
        MineCar* car = Ridden({Floor(0, 1125, kFloorY), FloorTrack(0, 690, kFloorY),
                               Line(kWallX, 0, kWallX, kFloorY, 1)},
                              kColumnAtWall);
        car->mDirection = c.direction;
        Hold(Cmd::eRight);
        // Starting just short of a multiple makes the first update a silent one, so a bump there
        // would show up as a wrong entry.
        sGnFrame_5C1B84 = 5;
        std::vector<u32> bumpedAt;
        for (s32 i = 0; i < 15; ++i)
        {
            // Cleared each time round so that a count above 0 belongs to this frame alone.
            sounds.Clear();
            // Read before Tick, which advances the counter after the car has used it.
            const u32 frame = sGnFrame_5C1B84;
            Tick(car);
            if (Plays(sounds, 102) > 0)
            {
                bumpedAt.push_back(frame);
            }
        }
        EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
        EXPECT_EQ(bumpedAt, c.bumpedAt);
        DestroyCar(car);
    }
}

// ---- Drops and falls -------------------------------------------------------------------------------

TEST_F(MineCarTest, FallingIntoAWallItStopsWithFourSparksAndACrashAt80)
{
    Fixtures::SoundCalls sounds;
    MineCar* car = Ridden({Floor(0, 1125, kFloorY), FloorTrack(0, 690, kFloorY), Line(kWallX, 0, kWallX, kFloorY, 1)},
                          kColumnAtWall);
    // The fall is set up by hand: the car is put in the falling state 40 above the floor with no
    // line, so a single update can't land it and mix landing sparks with those of the wall.
    car->mState = MineCarStates::eFalling_3;
    car->mPosY = FP(kFloorY - 40);
    car->mCollisionLine = nullptr;
    mHero->mCollisionLine = nullptr;
    // Moving right from 662 with the wall 33 away. The first update must already find it and clear
    // the sideways speed.
    car->mVelocityX = FP(5);
    // Drops what boarding played, so the counts below belong to the crash.
    sounds.Clear();
    Tick(car);
    EXPECT_EQ(car->mVelocityX, FP(0));
    const std::vector<ParticleBurst*> bursts = LivingWorld::ListedOf<ParticleBurst>();
    // Fatal on a mismatch, as the following lines read the first burst.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->mParticleCount, 4);
    EXPECT_EQ(bursts[0]->mType, BurstType::eOrangeSparks_3);
    EXPECT_EQ(bursts[0]->mSpeedShift, 9);
    EXPECT_EQ(Plays(sounds, 47), 1);
    ASSERT_FALSE(sounds.Definitions().empty());
    EXPECT_EQ(sounds.Definitions().back().def, Sfx(47));
    EXPECT_EQ(sounds.Definitions().back().left, 80);
    bursts[0]->mFlags.Set(BaseGameObject::kDead);
    DestroyCar(car);
}

TEST_F(MineCarTest, ActionDropsItOnlyWhereNoFloorHoldsIt)
{
    struct Case
    {
        const char* name;
        MineCarDirs direction;
        s16 yAbove;
        bool drops;
    };
    // The heights 30 and 100 lie beyond the 24 units in which a car being built finds a floor. At
    // height 0 the action button must do nothing.
    const Case cases[] = {
        {"on a floor", MineCarDirs::eFloor_3, 0, false},
        {"up a wall", MineCarDirs::eWallRight_2, 30, true},
        {"under a ceiling", MineCarDirs::eCeiling_0, 100, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MineCar* car = Ridden(TrackUpAWall(), kColumnAtWall);
        car->mDirection = c.direction;
        car->mPosY = FP(kFloorY - c.yAbove);
        // Cleared in all three cases, including the one on the floor. Staying parked there can't
        // come from a line left over from boarding; the floor has to be found.
        car->mCollisionLine = nullptr;
        Hold(Cmd::eAction);
        Tick(car);
        EXPECT_EQ(car->mState, c.drops ? MineCarStates::eFalling_3 : MineCarStates::eParkedWithJex_1);
        DestroyCar(car);
    }
}

TEST_F(MineCarTest, AFallLongerThanFourUpdatesShakesTheScreenAndTheCarBouncesToRestOnTheFloor)
{
    struct Case
    {
        const char* name;
        s16 height;
        s32 fallingUpdates;
        s32 shakes;
    };
    // 1.8 more every update: 1.8, 5.4, 10.8, 18, 27 fallen after one to five.
    const Case cases[] = {
        {"four falling updates", 15, 4, 0},
        {"five falling updates", 20, 5, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixtures::SoundCalls sounds;
        MineCar* car = Ridden(FlatTrack(), kColumn);
        car->mState = MineCarStates::eFalling_3;
        car->mPosY = FP(kFloorY - c.height);
        car->mCollisionLine = nullptr;
        mHero->mCollisionLine = nullptr;
        // Stops one short of the landing update. Until then the counter rises by one an update and
        // the car stays above the floor.
        for (s32 i = 1; i < c.fallingUpdates; ++i)
        {
            Tick(car);
            EXPECT_EQ(car->mFallCounter, i);
            EXPECT_LT(car->mPosY, FP(kFloorY));
        }
        Tick(car);
        EXPECT_NEAR(Whole(car->mPosY), kFloorY, kNear) << "landed";
        // Cleared on landing, so the short hops that follow don't inherit the length of the first
        // fall.
        EXPECT_EQ(car->mFallCounter, 0);
        EXPECT_EQ(CountOf<ScreenShake>(), c.shakes);
        EXPECT_EQ(CountOf<ParticleBurst>(), 1);
        for (const ParticleBurst* burst : LivingWorld::ListedOf<ParticleBurst>())
        {
            EXPECT_EQ(burst->mParticleCount, 5) << "five sparks where it lands";
            EXPECT_EQ(burst->mType, BurstType::eOrangeSparks_3);
            EXPECT_EQ(burst->mSpeedShift, 9);
        }
        // The hard thud and hard crash at 127 go with the shake: one each after the long fall,
        // none after the short one.
        const s32 hardThuds = static_cast<s32>(std::count(sounds.Effects().begin(), sounds.Effects().end(),
                                                          Fixtures::SoundCalls::Effect{101, 127, 0, 0x10000}));
        EXPECT_EQ(hardThuds, c.shakes);
        const s32 hardCrashes = static_cast<s32>(std::count(sounds.Effects().begin(), sounds.Effects().end(),
                                                            Fixtures::SoundCalls::Effect{47, 127, 0, 0x10000}));
        EXPECT_EQ(hardCrashes, c.shakes);

        // Back up at a fifth of the impact, then down again until it rests.
        EXPECT_LT(car->mVelocityY, FP(-1));
        const s32 frames = RunWhile(car, MineCarStates::eFalling_3);
        ASSERT_GT(frames, 0);
        EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
        EXPECT_EQ(car->mDirection, MineCarDirs::eFloor_3);
        EXPECT_EQ(car->mVelocityY, FP(0));
        EXPECT_NEAR(Whole(car->mPosY), kFloorY, kNear);
        // The floor is the first line FlatTrack gives. Hero and car must share it, since both lost
        // their lines when the fall was set up.
        EXPECT_EQ(car->mCollisionLine, LineAt(0));
        EXPECT_EQ(mHero->mCollisionLine, LineAt(0));
        EXPECT_EQ(mHero->mPosX, car->mPosX);
        // The floor probe after the landing may lift the car by a ray's rounding.
        EXPECT_NEAR(Whole(mHero->mPosY), Whole(car->mPosY), kNear);
        // Coming to rest: a thud at 120 and a crash at 70, pitched down.
        const auto rest = std::find(sounds.Effects().begin(), sounds.Effects().end(),
                                    Fixtures::SoundCalls::Effect{101, 120, 0, 0x10000});
        ASSERT_NE(rest, sounds.Effects().end());
        // Both assertions come before the dereference below: the thud must exist and mustn't be
        // the last effect, because the crash has to follow it directly.
        ASSERT_NE(rest + 1, sounds.Effects().end());
        EXPECT_EQ(*(rest + 1), (Fixtures::SoundCalls::Effect{47, 70, -800, 0x10000}));
        DestroyCar(car);
        // Bursts and shakes outlive the case: the next case counts its own.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (dynamic_cast<ParticleBurst*>(obj) || dynamic_cast<ScreenShake*>(obj))
            {
                // Only marked during this walk; the removal comes in one pass afterwards, so the
                // list doesn't change under the index.
                obj->mFlags.Set(BaseGameObject::kDead);
            }
        }
        DeleteDead();
    }
}

TEST_F(MineCarTest, DrivingDownAWallItStopsAtTheFloorAndFallsWhereItsWallTrackIsGone)
{
    MineCar* car = Ridden(TrackUpAWall(), kColumnAtWall);
    car->mState = MineCarStates::eMoving_2;
    car->mDirection = MineCarDirs::eWallRight_2;
    car->mPosY = FP(kFloorY - 100);
    car->mVelocityY = FP(5);
    // Matches the button held below. A held command that didn't match would count as let go, and
    // the car would stop at once on the wall.
    car->mHeldCommand = static_cast<s16>(Cmd::eDown);
    car->mCollisionLine = nullptr;
    Hold(Cmd::eDown);
    const s32 frames = RunWhile(car, MineCarStates::eMoving_2);
    // 100 at 5 an update takes 20 updates to reach the floor, and the 21st finds it and parks.
    EXPECT_EQ(frames, 21);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1) << "the floor ahead stops it";
    // Down a wall on its right, the track goes on to the left.
    EXPECT_EQ(car->mTurnCommand, static_cast<s16>(Cmd::eLeft));
    EXPECT_NEAR(Whole(car->mPosY), kFloorY, kNear);

    // With no track across its path it falls.
    Use({Floor(0, 1125, kFloorY), Line(kWallX, 0, kWallX, kFloorY, 1)}, {});
    car->mState = MineCarStates::eMoving_2;
    car->mPosY = FP(kFloorY - 100);
    car->mVelocityY = FP(5);
    // A single update is enough: the missing track is noticed straight away, 100 above the floor.
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eFalling_3);
}

// ---- Running things over ---------------------------------------------------------------------------

TEST_F(MineCarTest, ItRunsOverLivingThingsOfItsScaleAndGuardDogsUnderAFullSizeCarButNeverTheHero)
{
    struct Case
    {
        const char* name;
        bool halfCar;
        bool halfVictim;
        MivoTypes type;
        s32 hits;
    };
    // Scale must match, with one exception: a full-size car also hits a half-size guard dog. The
    // reverse, a full-size dog and a half-size car, is no hit, and neither is a hero of matching
    // scale.
    const Case cases[] = {
        {"a creature of its scale", false, false, MivoTypes::eTallek_110, 1},
        {"a creature of the other scale", false, true, MivoTypes::eTallek_110, 0},
        {"a guard dog under a full-size car", false, true, MivoTypes::eDurg_126, 1},
        {"a guard dog under a half-size car", true, false, MivoTypes::eDurg_126, 0},
        {"a half-size creature under a half-size car", true, true, MivoTypes::eTallek_110, 1},
        {"another hero", false, false, MivoTypes::eJex_69, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MineCar* car = Ridden(FlatTrack(c.halfCar), c.halfCar ? kHalfColumn : kColumn, c.halfCar);
        // Standing exactly at the car's position, the target is always touched, so only its scale
        // and type can decide.
        Victim* victim =
            MakeVictim(car->mPosX, car->mPosY, c.halfVictim ? LivingWorld::Half() : FP(1), c.type);
        // Called directly, which leaves out the update's own condition that the car be moving.
        car->RunThingsOver_46F380();
        EXPECT_EQ(victim->mHits, c.hits);
        if (c.hits)
        {
            EXPECT_EQ(victim->mFrom, car);
        }
        Destroy(victim);
        DestroyCar(car);
    }
}

TEST_F(MineCarTest, ItRunsOverWhatLiesUpToSixBelowItsBox)
{
    struct Case
    {
        s16 below;
        s32 hits;
    };
    // The test figure stands 20 high on its position; the car's box ends at the car's y.
    for (const Case c : {Case{26, 1}, Case{27, 0}})
    {
        SCOPED_TRACE(c.below);
        MineCar* car = Ridden(FlatTrack(), kColumn);
        // The car's y may carry a fraction from the floor probe; rounding it down makes the
        // offsets whole units. At 26 below, the 20-high figure starts 6 under the car's y and is
        // hit. At 27 it starts 7 under and is missed.
        const FixedPoint y = FP_Add(FP_Floor(car->mPosY), FP(c.below));
        Victim* victim = MakeVictim(car->mPosX, y, FP(1), MivoTypes::eTallek_110);
        car->RunThingsOver_46F380();
        EXPECT_EQ(victim->mHits, c.hits);
        Destroy(victim);
        DestroyCar(car);
    }
}

TEST_F(MineCarTest, AStandingCarRunsNothingOverAndAMovingOneRunsOverWhatItMeets)
{
    MineCar* car = Ridden(FlatTrack(), kColumn);
    Victim* victim = MakeVictim(FP(kColumn + 40), FP(kFloorY), FP(1), MivoTypes::eTallek_110);
    // This one is already touching the parked car, so its zero shows that contact alone does
    // nothing.
    Victim* under = MakeVictim(car->mPosX, FP(kFloorY), FP(1), MivoTypes::eTallek_110);
    Tick(car, 3);
    EXPECT_EQ(under->mHits, 0);
    EXPECT_EQ(victim->mHits, 0);

    Hold(Cmd::eRight);
    // One update starts the move and seven steps carry the car 43.75, past the 40 that separate
    // them. The check is for more than 0 because the overlap can last several updates.
    Tick(car, 8);
    EXPECT_GT(victim->mHits, 0);
}

// ---- Drawing ---------------------------------------------------------------------------------------

// Whether the quad of the animation is in the layer's chain of the ordering table.
bool Drawn(PrimHeader** ot, s32 layer, const Animation& anim)
{
    // A chain may end in null or in the table's end marker, so both stop the walk.
    for (PrimHeader* p = ot[layer]; p && p != kOrderingTableEnd; p = p->mNext)
    {
        // An animation has two quads and either may be the linked one; looking at just one could
        // miss it.
        if (p == &anim.mOtData[0].mBase || p == &anim.mOtData[1].mBase)
        {
            return true;
        }
    }
    return false;
}

TEST_F(MineCarTest, ItDrawsItsWheelsInItsTintWithItsBodyWhileOneOfItsPointsIsInView)
{
    auto* screen = mivo_new<ScreenManager>();
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    // Ties the view to the camera's place in the world, from which the x limits in the cases below
    // follow.
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    screen->mCurrentLayer = 1;
    // Kept so that the global can be put back before this screen is destroyed; otherwise it would
    // be left pointing at freed memory.
    ScreenManager* saved = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    struct Case
    {
        const char* name;
        s16 x;
        bool wheels;
    };
    // The camera shows x 375 to 743; the points looked at are 30 either side of the car's x.
    const Case cases[] = {
        {"in the middle", 512, true},
        {"only its right point in view", 350, true},
        {"its right point, 30 right of it, on the camera's edge", 345, true},
        {"its right point one left of the camera", 344, false},
        {"every point outside", 300, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World(FlatTrack(), 505, 190);
        MineCar* car = Build();
        // Moved after building and drawn without an update, so neither snapping nor floor search
        // can change the x under test.
        car->mPosX = FP(c.x);
        // Three different values, so a mixed-up channel would be noticed.
        car->mRed = 40;
        car->mGreen = 50;
        car->mBlue = 60;
        PrimHeader* ot[43];
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        car->vRender(ot);
        EXPECT_EQ(Drawn(ot, 26, car->mWheelAnimation), c.wheels);
        // Checked in every case, so the wheels take on the car's tint even when they end up not
        // being drawn.
        EXPECT_EQ(car->mWheelAnimation.mRed, 40);
        EXPECT_EQ(car->mWheelAnimation.mGreen, 50);
        EXPECT_EQ(car->mWheelAnimation.mBlue, 60);
        // The body's own rule: its box in view.
        EXPECT_EQ(Drawn(ot, 26, car->mAnimation), c.x == 512);

        // Not drawn at all while the body is hidden.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        // Hiding the body must hide the wheels too: their layer has to stay empty even at 512,
        // where they were drawn a moment ago.
        car->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        car->vRender(ot);
        EXPECT_EQ(ot[26], kOrderingTableEnd);
        Destroy(car);
    }

    // Put back before the screen is destroyed, so the global never points at a dead one.
    pScreenManager_5BB5F4 = saved;
    Destroy(screen);
}

// ---- Saving and restoring --------------------------------------------------------------------------

class MineCarSaveTest : public MineCarTest
{
protected:
    // A record that restores without complaint, from which tests change just the fields they are
    // about. It needs a path laid beforehand, because it names the car's record in it.
    Fixtures::MineCarSaveFields Fields()
    {
        Fixtures::MineCarSaveFields f;
        f.tlvInfo = CarInfo();
        f.xRaw = FP(kColumn).fpValue;
        f.yRaw = FP(kFloorY).fpValue;
        f.healthRaw = 0x10000;
        return f;
    }

    std::vector<MineCar*> Cars() { return Fixtures::ObjectsOfType<MineCar>(MivoTypes::eMineCar_89); }

    MineCar* Restore(const std::vector<u8>& record)
    {
        // The answer is the number of bytes used, 104. A fatal assertion isn't possible in this
        // function, so callers check the pointer for null themselves.
        EXPECT_EQ(MineCar::CreateFromSaveState_467740(record.data(), record.size()), 104);
        const auto cars = Cars();
        // The last in the list, because a test may already have built another car before
        // restoring.
        return cars.empty() ? nullptr : cars.back();
    }
};

TEST_F(MineCarSaveTest, ARecordComesBackByteForByte)
{
    World(FlatTrack(), 505, 190);
    Fixtures::MineCarSaveFields f = Fields();
    // Neither a column nor the floor's height: restoring has to keep the place as saved, without
    // the snapping done when a car is built. Halves and quarters are exact in fixed point, so
    // bytes can be compared.
    f.xRaw = FP_FromDouble(530.5).fpValue;
    f.yRaw = FP_FromDouble(150.25).fpValue;
    f.velocityXRaw = FP_FromDouble(-6.25).fpValue;
    f.velocityYRaw = FP_FromDouble(3.5).fpValue;
    f.r = 10;
    f.g = 20;
    f.b = 30;
    f.bodyFlipped = 1;
    f.bodyCode = 10972;
    f.currentMotion = 3;
    f.bodyFrame = 2;
    f.bodyFrameChangeCounter = 4;
    f.wheelDrawn = 0;
    f.wheelFlipped = 1;
    f.wheelFrame = 3;
    f.wheelFrameChangeCounter = 2;
    f.wheelCode = 10920;
    f.nextMotion = 9;
    f.lastLineY = 200;
    f.state = 3;
    f.direction = 1;
    f.spare1 = 11;
    f.spare2 = 12;
    f.fallCounter = 3;
    f.controlled = 1;
    f.framePhase = 13;
    f.pathAtRest = 2;
    f.cameraAtRest = 5;
    f.heldCommand = 4;
    f.turnCommand = 1;
    const std::vector<u8> record = Fixtures::MineCarSaveRecord(f);

    MineCar* car = Restore(record);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(sControlledCharacter_5C1B8C, car);
    EXPECT_EQ(car->mAnimation.mFrameTableOffset, TableOf(252));
    EXPECT_EQ(car->mWheelAnimation.mFrameTableOffset, TableOf(254));
    EXPECT_EQ(car->mWheelAnimation.mCurrentFrame, 3);
    // Set until the first update, which uses it to look for the car's line.
    EXPECT_TRUE(car->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
    EXPECT_EQ(car->mBrakeStep, 7) << "below a floor's speed";

    std::vector<u8> out(104, 0xAA);
    // Saved again with no update between, so nothing has had a chance to change. The 0xAA fill
    // makes any byte the writer skips differ from the record.
    EXPECT_EQ(car->vGetSaveState(out.data()), 104);
    EXPECT_EQ(out, record);
}

TEST_F(MineCarSaveTest, TheWriterClearsTheBytesWithoutAFieldAndAnUnknownCodeRestoresTheRiddenBody)
{
    World(FlatTrack(), 505, 190);
    MineCar* car = Build();
    // A table the car does not know.
    car->mWheelAnimation.mFrameTableOffset = 16;
    std::vector<u8> out(104, 0xAA);
    car->vGetSaveState(out.data());
    // The buffer was filled with 0xAA, so a zero here shows that the writer cleared the byte and
    // didn't merely pass over it.
    for (const std::size_t at : {2u, 3u, 49u, 72u, 73u, 74u, 75u, 56u, 57u, 58u, 59u})
    {
        EXPECT_EQ(out[at], 0) << "byte " << at;
    }
    EXPECT_EQ(out[70], 0) << "its floor's type";
    // 10884 is 0x2A84, so this byte must be 0x84. Only the low byte is compared.
    EXPECT_EQ(out[36], 10884 & 0xFF);

    Fixtures::MineCarSaveFields f = Fields();
    f.bodyCode = 12345;
    f.wheelCode = 0;
    MineCar* restored = Restore(Fixtures::MineCarSaveRecord(f));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->mAnimation.mFrameTableOffset, TableOf(249));
    // The wheels fall back to the ridden body's table as well, not to one of their own.
    EXPECT_EQ(restored->mWheelAnimation.mFrameTableOffset, TableOf(249));
}

TEST_F(MineCarSaveTest, ARestoredCarFindsItsLineAgainAtItsFirstUpdate)
{
    struct Case
    {
        const char* name;
        s16 lineType;
        s16 savedYAbove;
        bool line;
    };
    // The saved type chooses which lines to look for. 15 above the floor is near enough to be
    // found, 25 is not, and types that match no line leave the car without one instead of failing.
    const Case cases[] = {
        {"its floor, 15 above", 0, 15, true},
        {"no line", -1, 0, false},
        {"a type the masks cannot hold", 40, 0, false},
        {"a negative type", -3, 0, false},
        {"its floor out of reach", 0, 25, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        World(FlatTrack(), 505, 190);
        Fixtures::MineCarSaveFields f = Fields();
        f.yRaw = FP(kFloorY - c.savedYAbove).fpValue;
        f.lineType = c.lineType;
        MineCar* car = Restore(Fixtures::MineCarSaveRecord(f));
        ASSERT_NE(car, nullptr);
        // Restoring doesn't search; the line must still be missing here and appear only after the
        // update.
        EXPECT_EQ(car->mCollisionLine, nullptr);
        Tick(car);
        EXPECT_FALSE(car->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
        // Cleared in every case, also when no line was found, so the search isn't repeated in
        // later updates.
        EXPECT_EQ(car->mSavedLineType, 0);
        EXPECT_EQ(car->mCollisionLine != nullptr, c.line);
        if (c.line)
        {
            EXPECT_NEAR(Whole(car->mPosY), kFloorY, kNear);
        }
        DestroyCar(car);
    }
}

TEST_F(MineCarSaveTest, ARestoredStandingCarStopsAtOnceInItsFirstMoveThenMovesAsUsual)
{
    Fixtures::SoundCalls sounds;
    World(FlatTrack(), 505, 190);
    // The hero has to be seated at the car's column, or the car's first update would treat it as
    // left and park it empty.
    mHero->mCurrentMotion = 117;
    mHero->mPosX = FP(kColumn);
    Fixtures::MineCarSaveFields f = Fields();
    f.state = 1;
    f.direction = 3;
    f.controlled = 1;
    f.lineType = 0;
    f.bodyCode = 10908;
    MineCar* car = Restore(Fixtures::MineCarSaveRecord(f));
    ASSERT_NE(car, nullptr);
    // The brake stands at its last step after restoring, which is why the first move ends as soon
    // as it begins.
    EXPECT_EQ(car->mBrakeStep, 7);

    Hold(Cmd::eRight);
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
    Tick(car);
    EXPECT_EQ(car->mState, MineCarStates::eParkedWithJex_1);
    // The first update started the move and the second ended it with one stop sound and no
    // distance covered.
    EXPECT_EQ(car->mPosX, FP(kColumn)) << "it did not move";
    EXPECT_EQ(Plays(sounds, 101), 1);

    // The stop cleared the brake, so the usual pattern returns: one update to start, one step of
    // 6.25.
    Tick(car, 2);
    EXPECT_EQ(car->mState, MineCarStates::eMoving_2);
    EXPECT_EQ(car->mPosX, FP_FromDouble(kColumn + 6.25));
}

// Restored as ridden the car is the controlled character; should it go while so (a death reset
// ends it), control comes back to the hero.
TEST_F(MineCarSaveTest, ACarRestoredAsRiddenHandsControlBackWhenItGoes)
{
    World(FlatTrack(), 505, 190);
    Fixtures::MineCarSaveFields f = Fields();
    f.state = 1;
    f.controlled = 1;
    MineCar* car = Restore(Fixtures::MineCarSaveRecord(f));
    ASSERT_NE(car, nullptr);
    // Without this the final check would prove nothing, as the hero is in control from SetUp on.
    ASSERT_EQ(sControlledCharacter_5C1B8C, car);
    RaisedLastFrame(kEventDeathReset, mHero);
    // Called directly, because Tick begins by resetting events and the death reset raised above
    // must still be there.
    car->vUpdate();
    EXPECT_TRUE(car->mFlags.Get(BaseGameObject::kDead));
    // Destroy and not DestroyCar, which would set the hero in control itself and hide the result.
    Destroy(car);
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
}

TEST_F(MineCarSaveTest, RecordsOutOfRangeAreFatalAndNameTheirField)
{
    World(FlatTrack(), 505, 190);
    // Another kind of record in the same cell.
    Use(FlatTrack(), {{}, {Fixtures::MineCarRecord(505, 190, 525, 210, 0),
                                Fixtures::TrapDoorRecord(600, 190, 640, 200, 3, 1, 0, 0, 0, 0, 0)}});
    // A link to a record that does exist but belongs to another kind of object, so it is the kind
    // that gets refused and not a failed lookup.
    const u32 trapDoor = mPath.TLVInfo_From_TLVPtr_4DB7C0(
        mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::TrapDoor_30, 0));
    // Applies one change to a good record, so each row has a single cause for being refused. The
    // first row changes nothing and is wrong only in the length passed.
    const auto with = [&](auto change) {
        Fixtures::MineCarSaveFields f = Fields();
        change(f);
        return Fixtures::MineCarSaveRecord(f);
    };
    // Each row has its record, the length handed over and pieces the message must contain. The
    // last argument checks that a refused record leaves no car behind.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", with([](auto&) {}), 103, {"length", "103 bytes"}},
            {"state 4", with([](auto& f) { f.state = 4; }), 104, {"state (offset 80)", "is 4"}},
            {"state -1", with([](auto& f) { f.state = -1; }), 104, {"state (offset 80)", "is -1"}},
            {"direction 4", with([](auto& f) { f.direction = 4; }), 104, {"direction (offset 82)", "is 4"}},
            {"direction -2", with([](auto& f) { f.direction = -2; }), 104, {"direction (offset 82)", "is -2"}},
            {"a trap door's record", with([&](auto& f) { f.tlvInfo = trapDoor; }), 104, {"record", "kind 30"}},
        },
        "Mine car save record", &MineCar::CreateFromSaveState_467740, [&] { return Cars().empty(); });

    struct FrameCase
    {
        const char* name;
        bool wheels;
        s16 frame;
        const char* says;
    };
    // Frames count from 0, so for an animation with one frame 1 is already past the end. The lower
    // row uses -2, the first value under -1.
    const FrameCase frames[] = {
        {"body past its one frame", false, 1, "body animation frame (offset 42) is 1"},
        {"body below -1", false, -2, "body animation frame (offset 42) is -2"},
        {"wheels past their one frame", true, 1, "wheel animation frame (offset 52) is 1"},
    };
    for (const FrameCase& c : frames)
    {
        SCOPED_TRACE(c.name);
        Fixtures::MineCarSaveFields f = Fields();
        (c.wheels ? f.wheelFrame : f.bodyFrame) = c.frame;
        const std::vector<u8> record = Fixtures::MineCarSaveRecord(f);
        const std::string message =
            FatalOf([&] { MineCar::CreateFromSaveState_467740(record.data(), record.size()); });
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }

    // A record whose path record is gone builds nothing.
    Fixtures::MineCarSaveFields gone = Fields();
    gone.tlvInfo = CarInfo() + 2;
    const std::vector<u8> record = Fixtures::MineCarSaveRecord(gone);
    const std::size_t before = Cars().size();
    // Still answers 104 although nothing was built, so whoever reads a series of records can step
    // over this one to the next.
    EXPECT_EQ(MineCar::CreateFromSaveState_467740(record.data(), record.size()), 104);
    EXPECT_EQ(Cars().size(), before);
}

TEST_F(MineCarSaveTest, TheQuickLoadTableReadsItsRecords)
{
    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(89);
    // Fatal, since the entry is read through the pointer right after.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &MineCar::CreateFromSaveState_467740);
    EXPECT_EQ(entry->bytes, 104);
}

// ---- Camera changes --------------------------------------------------------------------------------

TEST_F(MineCarTest, ItGoesWithItsPathAndADeathResetAndStopsItsRollingSound)
{
    World(FlatTrack(), 505, 190);
    MineCar* car = Build();
    // With next and current level and path equal this is a change of camera only: the car stays,
    // but its rolling sound is stopped.
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    car->mRollingSound = 0x3;
    car->vScreenChanged();
    EXPECT_FALSE(car->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(car->mRollingSound, 0u);
    // A different path is enough to end the car, with the level unchanged.
    gMap_5C3030.nextPath = 2;
    car->vScreenChanged();
    EXPECT_TRUE(car->mFlags.Get(BaseGameObject::kDead));

    // Revived by hand so that the same car can show the second cause on its own.
    car->mFlags.Clear(BaseGameObject::kDead);
    RaisedLastFrame(kEventDeathReset, mHero);
    // Called without Tick for the sake of the event just raised, which Tick would reset first.
    car->vUpdate();
    EXPECT_TRUE(car->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace MineCarTests
