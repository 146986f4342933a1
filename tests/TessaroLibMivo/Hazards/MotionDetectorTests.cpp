/*
 * Tests of a motion detector: a flare with a separate beam object that sweeps between two bounds
 * and reacts to moving things it touches. Each test lays a record in the camera's cell, builds the
 * detector from it, then places the beam on a target and runs single updates through Step. A
 * free-standing detector answers with an alarm and the hero's cry, while one carried by a greeter
 * sets that greeter's left or right motion flag instead. Hero, camera and global counters are
 * shared by the cases of a test, so each loop restores what it changed and empties the world
 * before the next case.
 */
#include "Hazards/MotionDetector.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Alarm.hpp"
#include "Hero/Greeter.hpp"
#include "Map/Camera.hpp"
#include "Map/LoadMode.hpp"
#include "Map/ObjectFactory.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/MotionDetectorFiles.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MotionDetectorTests {

namespace {

using namespace JexTesting;
using LivingWorld::ListedOf;
using LivingWorld::TableOf;

// The sweep area in the camera's cell (1, 0), standing on the floor.
constexpr s16 kLeft = 450;
// The flare sits at the area's top left unless the record gives a device point, while the beam
// stands on the bottom edge and sweeps from 450 to 550. The hero's x of 500 is midway, so a beam
// at either bound starts well away from him.
constexpr s16 kTop = 140;
constexpr s16 kRight = 550;
constexpr s16 kBottom = kFloorY;
constexpr s32 kHeroX = 500;
// Whole-number division: an odd width would lose its half pixel here, and BeamXInsideHero would
// then place one edge that much off.
constexpr s32 kBeamHalfWidth = Fixtures::kMotionBeamWidth / 2;
// Even, so a single Step from here falls on a frame without the scan sound. The expected turn
// frames are counted from it: 13 and 33 in the sweep test.
constexpr u32 kStartFrame = 10;
// The sequence the hero's caught cry plays.
constexpr u16 kCaughtCrySequence = 16;
// Indices into sSfxEntries_55C2A0, in the form Heard gives back.
constexpr s32 kSfxScan = 50;
constexpr s32 kSfxTurn = 52;

// Fixture with a standing hero, the resources of hero, greeter and detector in the heap, and a
// current camera. It builds no detector itself: a test calls MakeDetector, or World and then Build
// when it has something to change between the two.
class MotionDetectorTest : public JexTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below replace the mFiles it leaves and
        // build a hero on top of what it set up.
        JexTest::SetUp();
        // The hero's files and the greeter's, the detector's own art in place of the greeter's
        // copies of it.
        std::vector<s32> greeterIds;
        for (s32 id : Fixtures::GreeterResourceIds())
        {
            // Skipping these two ids keeps each from being put in the heap twice, once from the
            // greeter's set and once by the PutInHeap calls below.
            if (id != Fixtures::kMotionBeamResourceId && id != Fixtures::kMotionFlareResourceId)
            {
                greeterIds.push_back(id);
            }
        }
        // Reset before the assignment, since make_unique would otherwise build the new set while
        // the old one is still alive, and both would be in the heap together.
        mFiles.reset();
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(greeterIds);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::MotionFlareAnimation()).bytes, Fixtures::kMotionFlareResourceId);
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::MotionBeamAnimation()).bytes, Fixtures::kMotionBeamResourceId);

        // The detector's behaviour depends on these globals: a running alarm holds back a new one,
        // and a camera swap stops the update. They start from none here, whatever an earlier test
        // left, and TearDown puts the saved values back.
        mSavedAlarms = alarmInstanceCount_5C1BB4;
        mSavedAlarmId = sAlarmObjId_550D70;
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        alarmInstanceCount_5C1BB4 = 0;
        sAlarmObjId_550D70 = -1;
        sNum_CamSwappers_5C1B66 = 0;

        mHero = StandingHero(kHeroX);
        sControlledCharacter_5C1B8C = mHero;
        sGnFrame_5C1B84 = kStartFrame;
        // The current camera, so that the sweep is heard.
        mCamera = mivo_new<Camera>();
        // The constructor is an explicit call on memory from mivo_new, so TearDown has to pair it
        // with dtor_480E00 and the matching free. A plain delete would not mirror this.
        mCamera->ctor_480DD0();
        mCamera->cameraCellX = 1;
        mCamera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = mCamera;
    }

    void TearDown() override
    {
        // The map holds a bare pointer, so the slot is emptied before the camera is freed.
        // Otherwise the base teardown would run with a dangling current camera.
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = nullptr;
        mCamera->dtor_480E00();
        mivo_delete_free_495540(mCamera);
        JexTest::TearDown();
        // Restored after the base teardown, so that whatever destroying the remaining objects does
        // to these counters is overwritten by the saved values.
        alarmInstanceCount_5C1BB4 = mSavedAlarms;
        sAlarmObjId_550D70 = mSavedAlarmId;
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
    }

    // The detector's record alone in the camera's cell.
    void World(const Fixtures::MotionDetectorFields& fields, s16 right = kRight)
    {
        // Lays a full-size floor at 200 and a second one at 180 for the other scale. Only the
        // right bound can be changed, which lets a test shorten the sweep to a few pixels. A
        // detector built earlier keeps running on its own bounds, so build after this call.
        UseFactoryWorld({Floor(0, 1125, kFloorY), Floor(0, 1125, 180, true)},
                        {{}, {Fixtures::MotionDetectorRecord(kLeft, kTop, right, kBottom, fields)}}, mHero);
    }

    // Every object but the hero and the screen manager goes, for the next case.
    void ClearWorld()
    {
        // The first pass only marks objects. Nothing is deleted until the marking is complete, so
        // the list does not change under this loop.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj != mHero && obj != pScreenManager_5BB5F4)
            {
                obj->mFlags.Set(BaseGameObject::kDead);
            }
        }
        // Deleting some marks others dead: go on until none is left.
        for (bool again = true; again;)
        {
            again = false;
            for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size();)
            {
                BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
                // This pass goes by the dead flag alone and does not spare the hero or the screen
                // manager, so neither may carry that flag when ClearWorld is called.
                if (obj && obj->mFlags.Get(BaseGameObject::kDead))
                {
                    // Taken off the list before the delete so the list holds no dangling pointer.
                    // The index stays put because the next object has moved into this place;
                    // advancing it would skip one.
                    gBaseGameObject_list_BB47C4->RemoveAt(i);
                    delete obj;
                    again = true;
                    continue;
                }
                ++i;
            }
        }
    }

    // Looked up in the path data on each call instead of being kept, so it follows the world laid
    // last. With several records of this type in the cell it would give the first one.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::MotionDetector_36, 0); }
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    MotionDetector* Build()
    {
        auto* detector = mivo_new<MotionDetector>();
        // The null last argument means no owner. The detector then reports mOwned 0 and mOwnerId
        // -1, and raises alarms itself.
        detector->ctor_4683B0(Record(), static_cast<s32>(Info()), nullptr);
        return detector;
    }

    MotionDetector* MakeDetector(const Fixtures::MotionDetectorFields& fields = {})
    {
        World(fields);
        return Build();
    }

    static MotionDetectorLaser* LaserOf(const MotionDetector* detector)
    {
        // The detector knows its beam by object id, so the lookup is repeated for each use. The
        // cast is unchecked and relies on mLaserId naming a beam; tests that build a detector for
        // the first time check the result for null.
        return static_cast<MotionDetectorLaser*>(sObjectIds_5C1B70.Find_449CF0(detector->mLaserId));
    }

    static bool Renders(const BaseAnimatedWithPhysicsGameObject* obj)
    {
        return (obj->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
    }

    static bool Dead(const BaseGameObject* obj) { return obj->mFlags.Get(BaseGameObject::kDead); }

    // One frame of the main loop for the detector: last frame's events go, it updates, time moves on.
    static void Step(MotionDetector* detector)
    {
        // Order matters: the reset would also drop an event a test has just raised, so the death
        // test calls vUpdate directly. The frame counter moves only after the update, so the
        // detector sees the value the test had set, for instance 11 for an odd frame.
        Events_Reset_Active_422DA0();
        detector->vUpdate();
        ++sGnFrame_5C1B84;
    }

    // The beam's x that puts its left (dx < 0: its right) edge dx pixels inside the hero's box from
    // his right (left) edge.
    s32 BeamXInsideHero(s32 dx) const
    {
        // The rectangle's w is used as the right edge, not as a width. With dx 8 the result minus
        // half the beam is rect.w - 8, so the left edge lies 8 inside his right side. With dx -8
        // the result plus half the beam is rect.x + 8, so the right edge lies 8 inside his left
        // side.
        PSX_RECT rect{};
        mHero->vGetBoundingRect(&rect, 1);
        return dx > 0 ? rect.w - dx + kBeamHalfWidth : rect.x - dx - kBeamHalfWidth;
    }

    // The hero in the given motion, the beam on him.
    void HeroInBeam(MotionDetector* detector, s16 motion)
    {
        // Only the motion number changes; the hero is not updated, so he stays at his place with
        // the box he had. The beam keeps sweeping on each Step, so a test that runs several must
        // put it back on him.
        mHero->mCurrentMotion = motion;
        LaserOf(detector)->mPosX = FP(kHeroX);
    }

    // A living stand-in of the type moving at the velocity, where the beam is put on it.
    LivingWorld::Living* Creature(MotionDetector* detector, MivoTypes type, s32 vxRaw, s32 vyRaw,
                                  FixedPoint scale = FP(1))
    {
        // Stands 20 pixels to the right of the hero's usual place, near enough for him to be in
        // the beam too. Tests of creatures therefore move the hero away first. Velocities are raw
        // 16.16 values: 0x10000 is one pixel an update and 0x8000 half of one.
        LivingWorld::Living* obj = Make(FP(kHeroX + 20), FP(kFloorY), scale, type);
        obj->mVelocityX = FP_FromRaw(vxRaw);
        obj->mVelocityY = FP_FromRaw(vyRaw);
        LaserOf(detector)->mPosX = obj->mPosX;
        return obj;
    }

    // The general sound effects heard, with their left volumes.
    static std::vector<std::pair<s32, s16>> Heard(const Fixtures::SoundCalls& calls)
    {
        std::vector<std::pair<s32, s16>> heard;
        for (const auto& d : calls.Definitions())
        {
            // The distance from the start of the table turns the definition's address into its
            // row, which the tests compare with kSfxScan and kSfxTurn. This holds only for
            // definitions that lie in that table.
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left);
        }
        return heard;
    }

    static s32 CaughtCries(const Fixtures::SoundCalls& calls)
    {
        // Counts over the whole life of the recorder. A test that keeps one recorder across
        // several steps has to expect the running total, not the cries of the last step.
        return static_cast<s32>(std::count_if(calls.Sequences().begin(), calls.Sequences().end(),
                                              [](const auto& s) { return s.row == kCaughtCrySequence; }));
    }

    static std::vector<Alarm*> Alarms() { return ListedOf<Alarm>(); }

    // Also the controlled character, and spared by ClearWorld. A case that changes his position,
    // scale, health or flags must put them back, or the next case starts from the changed hero.
    Jex* mHero = nullptr;

private:
    Camera* mCamera = nullptr;
    s16 mSavedAlarms = 0;
    s32 mSavedAlarmId = -1;
    s16 mSavedSwappers = 0;
};

// ---- Construction ----------------------------------------------------------------------------------

TEST_F(MotionDetectorTest, TheFlareAndBeamRowsAreTheDetectorsFiles)
{
    struct Row
    {
        s32 id;
        const char* file;
        s32 offset;
        u16 maxW;
        u16 maxH;
        s32 resourceId;
    };
    const Row rows[] = {{795, "MFLARE.BAN", 1736, 55, 22, 6002}, {796, "MOTION.BAN", 23280, 37, 60, 6001}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.id);
        // Ties two rows of the animation table to their file, frame table offset, largest frame
        // and resource id. The other tests identify flare and beam by rows 795 and 796, so a
        // shifted table shows up here first.
        const FlatAnimRecord rec = AnimRec_Mivo(r.id);
        EXPECT_STREQ(rec.mBanName, r.file);
        EXPECT_EQ(rec.mFrameTableOffset, r.offset);
        EXPECT_EQ(rec.mMaxW, r.maxW);
        EXPECT_EQ(rec.mMaxH, r.maxH);
        EXPECT_EQ(rec.mResourceId, r.resourceId);
    }
}

TEST_F(MotionDetectorTest, ARecordPlacesTheFlareAndStartsTheBeamAtItsBound)
{
    struct Case
    {
        const char* what;
        Fixtures::MotionDetectorFields fields;
        bool disableOn;
        s32 x;
        s32 y;
        s32 laserX;
        s16 sweepState;
        s32 spriteScaleRaw;
        bool flareShown;
        bool beamShown;
    };
    // The path's hero start, from which a device point is given.
    constexpr s16 kStartX = 40;
    constexpr s16 kStartY = 30;
    // Each case changes one thing from the plain record. A start direction of 1 puts the beam at
    // the right bound in state 2, and a scale of 1 gives half size, raw 0x8000. The device point
    // is relative to the hero's start: 520 - 40 and 100 - 30 place the flare at (480, 70). Only
    // the flare value 1 shows the flare, and an active disable switch hides the beam while the
    // flare stays.
    const Case cases[] = {
        {"from the left", {.speed = 300}, false, kLeft, kTop, kLeft, 0, 0x10000, true, true},
        {"from the right, half size",
         {.scale = 1, .speed = 300, .startDirection = 1},
         false,
         kLeft,
         kTop,
         kRight,
         2,
         0x8000,
         true,
         true},
        {"at its device point",
         {.deviceX = 520, .deviceY = 100, .speed = 300},
         false,
         520 - kStartX,
         100 - kStartY,
         kLeft,
         0,
         0x10000,
         true,
         true},
        {"no flare", {.speed = 300, .drawFlare = 0}, false, kLeft, kTop, kLeft, 0, 0x10000, false, true},
        {"flare of another value", {.speed = 300, .drawFlare = 2}, false, kLeft, kTop, kLeft, 0, 0x10000, false, true},
        {"disabled", {.speed = 300, .disableSwitch = 7}, true, kLeft, kTop, kLeft, 0, 0x10000, true, false},
        {"switch off", {.speed = 300, .disableSwitch = 7}, false, kLeft, kTop, kLeft, 0, 0x10000, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(c.fields);
        // Set after World and before Build, because the constructor works out the device point
        // from the path's hero start. The switch is written in both directions for each case, so
        // the state left by the disabled case does not reach the next.
        mData.jexStartX = kStartX;
        mData.jexStartY = kStartY;
        SwitchStates_Set_465FF0(7, c.disableOn ? 1 : 0);
        MotionDetector* detector = Build();
        ASSERT_FALSE(Dead(detector));
        MotionDetectorLaser* laser = LaserOf(detector);
        ASSERT_NE(laser, nullptr);

        EXPECT_EQ(detector->Type(), MivoTypes::eMotionDetector_91);
        EXPECT_EQ(laser->Type(), MivoTypes::eMotionDetectorLaser_111);
        EXPECT_EQ(detector->mOwnerId, -1);
        EXPECT_EQ(detector->mOwned, 0);
        EXPECT_EQ(detector->mPosX, FP(c.x));
        EXPECT_EQ(detector->mPosY, FP(c.y));
        EXPECT_EQ(detector->mLeft, FP(kLeft));
        EXPECT_EQ(detector->mRight, FP(kRight));
        EXPECT_EQ(detector->mTop, FP(kTop));
        EXPECT_EQ(detector->mBottom, FP(kBottom));
        // The record's speed is in 256ths of a pixel and the detector's is 16.16, hence the factor
        // 256: 300 becomes 76800, about 1.17 pixels an update.
        EXPECT_EQ(detector->mSpeed.fpValue, 300 * 256);
        EXPECT_EQ(detector->mSweepState, c.sweepState);
        EXPECT_EQ(laser->mPosX, FP(c.laserX));
        EXPECT_EQ(laser->mPosY, FP(kBottom));
        EXPECT_EQ(detector->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(laser->mSpriteScale.fpValue, c.spriteScaleRaw);
        EXPECT_EQ(detector->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(laser->mAnimation.mRenderLayer, 36);
        EXPECT_EQ(detector->mAnimation.mFrameTableOffset, TableOf(795));
        EXPECT_EQ(laser->mAnimation.mFrameTableOffset, TableOf(796));
        EXPECT_EQ(detector->mAnimation.mBlendMode, 1);
        EXPECT_EQ(laser->mAnimation.mBlendMode, 1);
        EXPECT_TRUE(detector->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans);
        EXPECT_EQ(detector->mRed, 64);
        EXPECT_EQ(detector->mGreen, 0);
        EXPECT_EQ(detector->mBlue, 0);
        EXPECT_EQ(Renders(detector), c.flareShown);
        EXPECT_EQ(Renders(laser), c.beamShown);
        EXPECT_EQ(detector->mObjectInBeam, 0);

        ClearWorld();
    }
}

TEST_F(MotionDetectorTest, ABadStartDirectionOrAShortRecordIsFatalAndBuildsNothing)
{
    struct Case
    {
        const char* what;
        s16 startDirection;
        std::size_t payload;
        const char* says;
    };
    // The offsets in the messages count a 16 byte header before the payload. With 16 payload bytes
    // the record ends at 32, just where the 2 byte field of the alarm duration starts; with none,
    // the field at 16 is already missing. The full 18 bytes reach the check of the direction.
    const Case cases[] = {
        {"direction 2", 2, 18, "couldn't find start move direction for motion detector"},
        {"direction -1", -1, 18, "couldn't find start move direction for motion detector"},
        {"no alarm duration", 0, 16, "too short for its field at 32 (2 bytes)"},
        {"no payload", 0, 0, "too short for its field at 16 (2 bytes)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::PathRecordDesc record =
            Fixtures::MotionDetectorRecord(kLeft, kTop, kRight, kBottom, {.startDirection = c.startDirection});
        // Cuts the finished record from its end, so the fields before the cut keep their values.
        record.payload.resize(c.payload);
        UseFactoryWorld({Floor(0, 1125, kFloorY)}, {{}, {record}}, mHero);
        auto* detector = mivo_new<MotionDetector>();
        const std::string fatal = Fixtures::FatalOf(
            [&] { detector->ctor_4683B0(Record(), static_cast<s32>(Info()), nullptr); });
        // Refused before it was built: only its memory to give back.
        mivo_delete_free_495540(detector);
        // The direction's message is compared whole. The message for a short record carries more
        // text around the part tested, so it is searched for the offset and the record's kind.
        if (c.payload == 18)
        {
            EXPECT_EQ(fatal, c.says);
        }
        else
        {
            EXPECT_NE(fatal.find(c.says), std::string::npos) << fatal;
            EXPECT_NE(fatal.find("kind 36"), std::string::npos) << fatal;
        }
        // A refused constructor must leave neither part in the object list. The memory has already
        // been given back, so a listed detector would be a dangling pointer for ClearWorld.
        EXPECT_TRUE(ListedOf<MotionDetector>().empty());
        EXPECT_TRUE(ListedOf<MotionDetectorLaser>().empty());
        ClearWorld();
    }
}

TEST_F(MotionDetectorTest, TheFactoryBuildsItWhenAskedToBuildAndNotInItsResourcePasses)
{
    World({});
    for (LoadMode mode : {LoadMode::LoadResourceFromList_1, LoadMode::LoadResource_2})
    {
        // Called directly with both resource modes, where the factory must build nothing. The
        // loader call below then goes through the path data for this one record type in construct
        // mode and has to give exactly one detector.
        Factory_MotionDetector_4D9E40(Record(), &mPath, TlvItemInfoUnion{Info()}, mode);
    }
    EXPECT_TRUE(ListedOf<MotionDetector>().empty());
    mPath.Loader_4DB800(1, 0, LoadMode::ConstructObject_0, TlvTypes::MotionDetector_36);
    const std::vector<MotionDetector*> built = ListedOf<MotionDetector>();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_FALSE(Dead(built[0]));
    EXPECT_EQ(built[0]->mTlvInfo, static_cast<s32>(Info()));
}

// ---- The sweep -------------------------------------------------------------------------------------

TEST_F(MotionDetectorTest, TheBeamSweepsBetweenItsBoundsWaitingSixteenUpdatesAtEachWithItsSound)
{
    Fixtures::SoundCalls sounds;
    // Two pixels an update across a span of six.
    World({.speed = 512}, kLeft + 6);
    // The left bound is 450 and the right one 456, so three moves of 2 reach the bound exactly.
    // The hero at 500 stays out of the beam, and no scan sound mixes with the turns.
    MotionDetector* detector = Build();
    MotionDetectorLaser* laser = LaserOf(detector);

    std::vector<s32> expected;
    for (s32 x : {452, 454, 456})
    {
        expected.push_back(x);
    }
    // At the bound: the update that turns, 15 waiting and the one that turns back.
    expected.insert(expected.end(), 17, 456);
    for (s32 x : {454, 452, 450})
    {
        expected.push_back(x);
    }
    expected.insert(expected.end(), 17, 450);
    expected.push_back(452);

    std::vector<s32> seen;
    std::vector<u32> turnFrames;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        // The number of sounds is taken before the step, so a change in it dates the sound to the
        // frame of that update.
        const std::size_t before = sounds.Definitions().size();
        const u32 frame = sGnFrame_5C1B84;
        Step(detector);
        seen.push_back(FP_GetExponent(laser->mPosX));
        if (sounds.Definitions().size() != before)
        {
            turnFrames.push_back(frame);
        }
    }
    EXPECT_EQ(seen, expected);
    // The first turn is the fourth update, frame 10 + 3. The second follows 3 moves, 17 updates at
    // the bound and 3 moves back, so it is frame 10 + 23. The sound belongs to the update that
    // stops the beam, not to the one that sets it going again.
    EXPECT_EQ(turnFrames, (std::vector<u32>{kStartFrame + 3, kStartFrame + 23}));
    EXPECT_EQ(Heard(sounds), (std::vector<std::pair<s32, s16>>{{kSfxTurn, sSfxEntries_55C2A0[kSfxTurn].mDefaultVolume},
                                                              {kSfxTurn, sSfxEntries_55C2A0[kSfxTurn].mDefaultVolume}}));
    EXPECT_EQ(detector->mSweepState, MotionDetector::eMovingRight_0);
}

TEST_F(MotionDetectorTest, TheDisableSwitchHidesAndHoldsTheBeamWhichGoesOnFromWhereItStood)
{
    MotionDetector* detector = MakeDetector({.speed = 256, .disableSwitch = 9});
    MotionDetectorLaser* laser = LaserOf(detector);
    Step(detector);
    Step(detector);
    EXPECT_EQ(laser->mPosX, FP(kLeft + 2));

    SwitchStates_Set_465FF0(9, 1);
    // A walking hero right on the beam would raise the alarm if it were on, so the empty alarm
    // list below shows that the switch stops detection as well as movement.
    mHero->mCurrentMotion = 1;
    mHero->mPosX = laser->mPosX;
    for (s32 i = 0; i < 5; ++i)
    {
        Step(detector);
        EXPECT_FALSE(Renders(laser));
        EXPECT_EQ(laser->mPosX, FP(kLeft + 2));
    }
    EXPECT_TRUE(Alarms().empty()) << "a beam switched off sees nothing";

    SwitchStates_Set_465FF0(9, 0);
    // He is moved out of reach before the beam comes back, so that the next step tests only the
    // sweep: it continues from 452 to 453 instead of starting over at the bound.
    mHero->mPosX = FP(kRight + 100);
    Step(detector);
    EXPECT_TRUE(Renders(laser));
    EXPECT_EQ(laser->mPosX, FP(kLeft + 3));
}

// ---- Detection -------------------------------------------------------------------------------------

TEST_F(MotionDetectorTest, AHeroKeepingStillInTheBeamRaisesNothingAndAMovingOneTheAlarmAndHisCry)
{
    struct Case
    {
        const char* what;
        s16 motion;
        u16 livingFlags;
        bool flying;
        s32 healthRaw;
        bool alarm;
        bool cry;
    };
    // The first six motions count as keeping still. Walking is then repeated with the flag and
    // with the flying cheat, which both hide him from the beam. With no health he still sets off
    // the alarm, but the cry is left out, so alarm and cry are separate columns.
    const Case cases[] = {
        {"idle", 0, 0, false, 0x10000, false, false},
        {"crouching", 17, 0, false, 0x10000, false, false},
        {"dead", 57, 0, false, 0x10000, false, false},
        {"the unused motion", 60, 0, false, 0x10000, false, false},
        {"hanging from a ledge", 67, 0, false, 0x10000, false, false},
        {"in the mine car", 117, 0, false, 0x10000, false, false},
        {"walking, flag 0x40", 1, BaseZaduzGameObject::kElectrocuted, false, 0x10000, false, false},
        {"walking, flying", 1, 0, true, 0x10000, false, false},
        {"walking", 1, 0, false, 0x10000, true, true},
        {"running", 4, 0, false, 0x10000, true, true},
        {"walking with no health", 1, 0, false, 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SoundCalls sounds;
        MotionDetector* detector = MakeDetector({.alarmSwitch = 33, .alarmDuration = 120});
        HeroInBeam(detector, c.motion);
        mHero->mLivingFlags = c.livingFlags;
        mHero->mHealth = FP_FromRaw(c.healthRaw);
        sQwCheat_FlyingEnabled_5C2C08 = c.flying ? 1 : 0;
        Step(detector);

        EXPECT_EQ(detector->mObjectInBeam, c.alarm ? 1 : 0);
        const std::vector<Alarm*> alarms = Alarms();
        ASSERT_EQ(alarms.size(), c.alarm ? 1u : 0u);
        if (c.alarm)
        {
            EXPECT_EQ(alarms[0]->mDuration, 120);
            EXPECT_EQ(alarms[0]->mSwitchId, 33);
            EXPECT_EQ(static_cast<s16>(alarms[0]->mEffectLayer), 39);
            EXPECT_EQ(alarmInstanceCount_5C1BB4, 1);
        }
        EXPECT_EQ(CaughtCries(sounds), c.cry ? 1 : 0);

        // The cheat flag is global and the hero outlives the case, so both go back to normal here.
        // The alarm count must be 0 again too: an alarm left running would hold back the next
        // case's alarm.
        sQwCheat_FlyingEnabled_5C2C08 = 0;
        mHero->mLivingFlags = 0;
        mHero->mHealth = FP(1);
        ClearWorld();
        ASSERT_EQ(alarmInstanceCount_5C1BB4, 0);
    }
}

TEST_F(MotionDetectorTest, WhileAnAlarmRunsACaughtHeroRaisesNoSecondAlarmAndNoCry)
{
    Fixtures::SoundCalls sounds;
    MotionDetector* detector = MakeDetector({.alarmDuration = 300});
    HeroInBeam(detector, 1);
    Step(detector);
    ASSERT_EQ(Alarms().size(), 1u);
    ASSERT_EQ(CaughtCries(sounds), 1);

    for (s32 i = 0; i < 3; ++i)
    {
        // The beam has swept on during the last step, so it is put back on him. He still counts as
        // in the beam each time, which shows that only the second alarm and the cry are held back,
        // not the detection.
        LaserOf(detector)->mPosX = FP(kHeroX);
        Step(detector);
        EXPECT_EQ(detector->mObjectInBeam, 1);
    }
    EXPECT_EQ(Alarms().size(), 1u);
    EXPECT_EQ(CaughtCries(sounds), 1);

    // An alarm raised by something else counts as well.
    ClearWorld();
    ASSERT_EQ(alarmInstanceCount_5C1BB4, 0);
    detector = MakeDetector({});
    auto* other = mivo_new<Alarm>();
    other->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
    HeroInBeam(detector, 1);
    Step(detector);
    EXPECT_EQ(Alarms().size(), 1u);
    // Still 1 because the recorder has run since the start of the test and holds the cry of the
    // first part. The single alarm above is the one made by hand.
    EXPECT_EQ(CaughtCries(sounds), 1);
}

TEST_F(MotionDetectorTest, TheBeamMustReachEightPixelsIntoAMoverOnItsOwnPlane)
{
    struct Case
    {
        const char* what;
        s32 beamX;
        s32 heroY;
        bool halfSize;
        bool seen;
    };
    // The x values are worked out once, from the hero as SetUp left him, which is why the loop
    // restores his height and scale after each case. The limit lies between 7 and 8 pixels on both
    // sides. In height, feet level with the area's top at 140 still count and feet at 139 do not.
    const Case cases[] = {
        {"its left edge 8 inside his right", BeamXInsideHero(8), kFloorY, false, true},
        {"its left edge 7 inside his right", BeamXInsideHero(7), kFloorY, false, false},
        {"its right edge 8 inside his left", BeamXInsideHero(-8), kFloorY, false, true},
        {"its right edge 7 inside his left", BeamXInsideHero(-7), kFloorY, false, false},
        {"overlapping him by 4 only", BeamXInsideHero(4), kFloorY, false, false},
        {"on his middle", kHeroX, kFloorY, false, true},
        {"his feet at its top", kHeroX, kTop, false, true},
        {"his feet above its top", kHeroX, kTop - 1, false, false},
        {"on his middle, he at half size", kHeroX, kFloorY, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionDetector* detector = MakeDetector({});
        HeroInBeam(detector, 1);
        LaserOf(detector)->mPosX = FP(c.beamX);
        mHero->mPosY = FP(c.heroY);
        mHero->mSpriteScale = c.halfSize ? FP_FromDouble(0.5) : FP(1);
        Step(detector);
        EXPECT_EQ(detector->mObjectInBeam, c.seen ? 1 : 0);
        EXPECT_EQ(Alarms().size(), c.seen ? 1u : 0u);

        mHero->mPosY = FP(kFloorY);
        mHero->mSpriteScale = FP(1);
        ClearWorld();
    }
}

TEST_F(MotionDetectorTest, ACreatureCountsWhenItMovesAWholePixelAWorkerWhenItMovesAtAll)
{
    struct Case
    {
        const char* what;
        MivoTypes type;
        s32 vxRaw;
        s32 vyRaw;
        bool flying;
        bool seen;
    };
    constexpr MivoTypes kGuard = static_cast<MivoTypes>(125);
    // A guard needs a whole pixel an update on either axis, in either direction, so 0x8000 is
    // missed and -0x10000 is seen. For a worker 0x1000, a sixteenth of a pixel, is enough. The
    // flying cheat hides a moving worker but not a guard, and a timed mine is ignored at any of
    // these speeds.
    const Case cases[] = {
        {"a guard at half a pixel", kGuard, 0x8000, 0, false, false},
        {"a guard at a pixel", kGuard, 0x10000, 0, false, true},
        {"a guard falling a pixel", kGuard, 0, 0x10000, false, true},
        {"a guard backing a pixel", kGuard, -0x10000, 0, false, true},
        {"a worker at a sixteenth", MivoTypes::eTallek_110, 0x1000, 0, false, true},
        {"a worker at rest", MivoTypes::eTallek_110, 0, 0, false, false},
        {"a worker moving while flying", MivoTypes::eTallek_110, 0x20000, 0, true, false},
        {"a guard moving while flying", kGuard, 0x20000, 0, true, true},
        {"a timed mine moving", MivoTypes::eTimedMine_10, 0x40000, 0, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SoundCalls sounds;
        MotionDetector* detector = MakeDetector({});
        mHero->mPosX = FP(kRight + 100);
        Creature(detector, c.type, c.vxRaw, c.vyRaw);
        sQwCheat_FlyingEnabled_5C2C08 = c.flying ? 1 : 0;
        Step(detector);
        EXPECT_EQ(detector->mObjectInBeam, c.seen ? 1 : 0);
        EXPECT_EQ(Alarms().size(), c.seen ? 1u : 0u);
        EXPECT_EQ(CaughtCries(sounds), 0) << "only the hero cries out";

        sQwCheat_FlyingEnabled_5C2C08 = 0;
        mHero->mPosX = FP(kHeroX);
        ClearWorld();
    }

    // A guard at the other size is not seen.
    MotionDetector* detector = MakeDetector({});
    // The hero is sent away again since the loop put him back at 500, where he would be close to
    // the creature's beam.
    mHero->mPosX = FP(kRight + 100);
    Creature(detector, kGuard, 0x20000, 0, FP_FromDouble(0.5));
    Step(detector);
    EXPECT_EQ(detector->mObjectInBeam, 0);
}

TEST_F(MotionDetectorTest, TheHeroInTheBeamHearsItsScanOnOddFramesStillOrNot)
{
    struct Case
    {
        const char* what;
        u32 frame;
        s16 motion;
        bool inBeam;
        std::vector<std::pair<s32, s16>> heard;
    };
    const std::vector<std::pair<s32, s16>> scan = {{kSfxScan, 45}};
    // Frame parity and being in the beam decide the scan; the motion does not. The third case
    // walks and is heard just as the first, who stands still.
    const Case cases[] = {
        {"odd frame, still", 11, 0, true, scan},
        {"even frame, still", 12, 0, true, {}},
        {"odd frame, walking", 13, 1, true, scan},
        {"odd frame, out of the beam", 13, 1, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionDetector* detector = MakeDetector({});
        HeroInBeam(detector, c.motion);
        if (!c.inBeam)
        {
            LaserOf(detector)->mPosX = FP(kHeroX + 40);
        }
        // An alarm already runs: only the scan is heard.
        auto* alarm = mivo_new<Alarm>();
        alarm->ctor_4091F0(100, 0, 0, static_cast<Layer>(39));
        // Set last before the recorder, as Step hands this very frame to the update. The recorder
        // starts after the alarm and the detector are built, so a sound made while building them
        // would not be counted.
        sGnFrame_5C1B84 = c.frame;
        Fixtures::SoundCalls sounds;
        Step(detector);
        EXPECT_EQ(Heard(sounds), c.heard);

        ClearWorld();
    }
}

// ---- The greeter's detector ------------------------------------------------------------------------

class GreeterDetectorTest : public MotionDetectorTest
{
protected:
    // A greeter facing right at x 612 on the full-size floor, in the camera's cell.
    Greeter* MakeGreeter()
    {
        // The record spans 607 to 617, which centres the greeter on 612. The greeter makes its own
        // detector while it is constructed, so no detector record is needed in this world.
        UseFactoryWorld({Floor(0, 1125, kFloorY), Floor(0, 1125, 180, true)},
                        {{}, {Fixtures::GreeterRecord(607, kFloorY - 10, 617, kFloorY + 30, 0, 0)}}, mHero);
        auto* greeter = mivo_new<Greeter>();
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Greeter_106, 0);
        greeter->ctor_4465B0(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        // No greeting unless asked for.
        greeter->mNextSpeechFrame = 100000;
        return greeter;
    }

    static MotionDetector* DetectorOf(const Greeter* greeter)
    {
        // The link runs by object id from the greeter to its detector, and from there LaserOf
        // leads on to the beam.
        return static_cast<MotionDetector*>(sObjectIds_5C1B70.Find_449CF0(greeter->mDetectorId));
    }
};

TEST_F(GreeterDetectorTest, ItSweepsFromTheGreeterAtTwoAPixelWithinSeventyFiveEitherSide)
{
    Greeter* greeter = MakeGreeter();
    MotionDetector* detector = DetectorOf(greeter);
    ASSERT_NE(detector, nullptr);
    MotionDetectorLaser* laser = LaserOf(detector);
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(detector->mOwned, 1);
    EXPECT_TRUE(Renders(detector));
    EXPECT_EQ(detector->mSweepState, MotionDetector::eMovingRight_0);
    EXPECT_EQ(detector->mLeft, greeter->mPosX - FP(75));
    EXPECT_EQ(detector->mRight, greeter->mPosX + FP(75));
    EXPECT_EQ(detector->mTop, greeter->mPosY - FP(20));
    EXPECT_EQ(detector->mBottom, greeter->mPosY);
    EXPECT_EQ(detector->mAnimation.mFrameTableOffset, TableOf(795));
    EXPECT_EQ(laser->mAnimation.mFrameTableOffset, TableOf(796));

    mHero->mPosX = FP(100);
    s32 updates = 0;
    // The cap of 100 ends the loop if the beam were never to turn; the count checked below would
    // then fail instead of the test hanging.
    while (detector->mSweepState == MotionDetector::eMovingRight_0 && updates < 100)
    {
        Step(detector);
        ++updates;
    }
    // 37 moves of 2 reach 74, the 38th 76, past the bound; the next update turns.
    EXPECT_EQ(updates, 39);
    // The update that turns does not move the beam, and the bound does not pull it back: it rests
    // at 76 though the bound is 75.
    EXPECT_EQ(laser->mPosX, greeter->mPosX + FP(76));
    EXPECT_EQ(greeter->mMotionLeft, 0);
    EXPECT_EQ(greeter->mMotionRight, 0);
}

TEST_F(GreeterDetectorTest, ItTellsTheGreeterOnWhichSideItSawTheHeroOrAWorkerAndTheGreeterAnswers)
{
    struct Case
    {
        const char* what;
        MivoTypes type; // the hero for eJex_69, else a stand-in
        s32 dx;
        s16 motion;
        s16 left;
        s16 right;
        GreeterStates answer;
    };
    constexpr MivoTypes kGuard = static_cast<MivoTypes>(125);
    // The greeter faces right, so something seen on the right lets it prepare to chase at once,
    // and something on the left makes it turn first. A beam exactly on the greeter, dx 0, counts
    // as left. A guard sets neither flag, though a free-standing detector would raise the alarm
    // for it.
    const Case cases[] = {
        {"the hero walking on the right", MivoTypes::eJex_69, 30, 1, 0, 1, GreeterStates::PrepareToChase_3},
        {"the hero walking on the left", MivoTypes::eJex_69, -30, 1, 1, 0, GreeterStates::TurnToChase_6},
        {"the hero walking under it", MivoTypes::eJex_69, 0, 1, 1, 0, GreeterStates::TurnToChase_6},
        {"the hero standing", MivoTypes::eJex_69, 30, 0, 0, 0, GreeterStates::Patrol_0},
        {"a worker moving on the right", MivoTypes::eTallek_110, 30, 0, 0, 1, GreeterStates::PrepareToChase_3},
        {"a guard moving on the right", kGuard, 30, 0, 0, 0, GreeterStates::Patrol_0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SoundCalls sounds;
        Greeter* greeter = MakeGreeter();
        MotionDetector* detector = DetectorOf(greeter);
        MotionDetectorLaser* laser = LaserOf(detector);
        const FixedPoint x = greeter->mPosX + FP(c.dx);
        if (c.type == MivoTypes::eJex_69)
        {
            mHero->mPosX = x;
            mHero->mCurrentMotion = c.motion;
        }
        else
        {
            mHero->mPosX = FP(100);
            Make(x, FP(kFloorY), FP(1), c.type)->mVelocityX = FP(2);
        }
        laser->mPosX = x;
        Step(detector);
        EXPECT_EQ(greeter->mMotionLeft, c.left);
        EXPECT_EQ(greeter->mMotionRight, c.right);
        EXPECT_TRUE(Alarms().empty()) << "a greeter's beam raises no alarm";
        EXPECT_EQ(CaughtCries(sounds), 0);

        // The detector only leaves the flags; the greeter picks its answer in its own update. It
        // therefore has to run after the detector's step.
        greeter->vUpdate();
        EXPECT_EQ(greeter->mBrainState, c.answer);

        ClearWorld();
    }
}

TEST_F(GreeterDetectorTest, TheBeamIsHiddenWhileTheGreeterChasesAndShownAgainOnItsFeetWhenItPatrols)
{
    Greeter* greeter = MakeGreeter();
    MotionDetector* detector = DetectorOf(greeter);
    MotionDetectorLaser* laser = LaserOf(detector);
    mHero->mCurrentMotion = 1;

    struct Case
    {
        GreeterStates state;
        bool shown;
    };
    // Shown and hidden states take turns, so the beam has to come back after being hidden and not
    // merely stay as it began. Of these states only patrolling and turning show it.
    const Case cases[] = {
        {GreeterStates::Chase_4, false},  {GreeterStates::Speak_2, false}, {GreeterStates::Patrol_0, true},
        {GreeterStates::TurnToChase_6, false}, {GreeterStates::Turn_1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<s32>(c.state));
        greeter->mBrainState = c.state;
        greeter->mMotionLeft = 0;
        greeter->mMotionRight = 0;
        // Lifted 50 pixels off its place to tell the two cases apart: a shown beam is set back to
        // the greeter's feet by the step, a hidden one is left where it is.
        laser->mPosY = greeter->mPosY - FP(50);
        // Off the hero, so that seeing him does not hide the beam itself.
        mHero->mPosX = FP(100);
        Step(detector);
        EXPECT_EQ(Renders(detector), c.shown);
        EXPECT_EQ(Renders(laser), c.shown);
        EXPECT_EQ(laser->mPosY, c.shown ? greeter->mPosY : greeter->mPosY - FP(50));

        // A hidden beam sees nobody.
        mHero->mPosX = laser->mPosX;
        laser->mPosY = greeter->mPosY;
        Step(detector);
        // The flags were cleared at the top of the loop and the first step had nobody in the beam,
        // so the sum counts only this second step. It is 1 for whichever side the beam is on.
        EXPECT_EQ(greeter->mMotionLeft + greeter->mMotionRight, c.shown ? 1 : 0);
    }
}

// ---- Drawing ---------------------------------------------------------------------------------------

TEST_F(MotionDetectorTest, TheFlareDrawsARedTriangleToTheBeamBrighterWhileSomethingIsCaught)
{
    auto* screen = mivo_new<ScreenManager>();
    // Only the base constructor runs, so the camera offset and the current layer are filled in by
    // hand for the drawing and the dirty marks. While it is installed as the screen manager,
    // ClearWorld spares it from case to case.
    screen->BaseGameObject_ctor_4DBFA0(1, 0);
    screen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
    screen->mCurrentLayer = 1;
    ScreenManager* saved = pScreenManager_5BB5F4;
    pScreenManager_5BB5F4 = screen;

    struct Case
    {
        const char* what;
        s16 drawFlare;
        s16 caught;
        s32 tpage;
    };
    // 16-bit texture mode; a quarter of the colour added, or all of it.
    const Case cases[] = {
        {"sweeping", 1, 0, 0x160},
        {"something caught", 1, 1, 0x120},
        {"no flare", 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionDetector* detector = MakeDetector({.drawFlare = c.drawFlare});
        LaserOf(detector)->mPosX = FP(500);
        // Set directly and rendered without an update, so the beam stays at 500 and the caught
        // state is exactly the case's.
        detector->mObjectInBeam = c.caught;
        // Clears the marks of the case before; otherwise the dirty checks below could pass or fail
        // on an older drawing.
        screen->UnsetDirtyBits_40EDE0(1);
        PrimHeader* ot[43];
        // Each layer starts as an empty chain closed by the end marker, which is what stops the
        // walk over layer 36 below.
        std::fill(std::begin(ot), std::end(ot), kOrderingTableEnd);
        detector->vRender(ot);

        std::vector<PrimHeader*> drawn;
        for (PrimHeader* p = ot[36]; p && p != kOrderingTableEnd; p = p->mNext)
        {
            drawn.push_back(p);
        }
        if (!c.drawFlare)
        {
            EXPECT_TRUE(drawn.empty());
            EXPECT_FALSE(screen->IsDirty_40EBC0(1, 217, 199));
            ClearWorld();
            continue;
        }
        // The page, then the triangle it applies to, then the flare.
        const Poly_F3& triangle = detector->mTriangles[0];
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[0], &detector->mTPages[0].mBase);
        EXPECT_EQ(drawn[1], &triangle.mBase);
        EXPECT_EQ(drawn[2], &detector->mAnimation.mOtData[0].mBase);
        // In the page word 0x100 is the 16-bit mode and the two bits from 0x20 up are the blend:
        // 0x60 adds a quarter of the colour, 0x20 all of it. The red of 80 is the same in both
        // cases, so the page alone makes the triangle brighter.
        EXPECT_EQ(detector->mTPages[0].mTPage, c.tpage);

        // Camera at x 375: the flare at (450, 140) is at (75 * 40 + 11) / 23 = 130 on the screen,
        // the beam at 500 at 5011 / 23 = 217, from the floor up its 60 lines.
        EXPECT_EQ(triangle.mX0, 130);
        EXPECT_EQ(triangle.mY0, 140);
        EXPECT_EQ(triangle.mVerts[0].mX, 217);
        EXPECT_EQ(triangle.mVerts[0].mY, 200);
        EXPECT_EQ(triangle.mVerts[1].mX, 217);
        EXPECT_EQ(triangle.mVerts[1].mY, 140);
        EXPECT_EQ(triangle.mBase.mR0, 80);
        EXPECT_EQ(triangle.mBase.mG0, 0);
        EXPECT_EQ(triangle.mBase.mB0, 0);
        EXPECT_EQ(triangle.mBase.mCode, 0x22) << "a semi-transparent flat triangle";
        // Where only the triangle lies is drawn again next frame.
        EXPECT_TRUE(screen->IsDirty_40EBC0(1, 217, 199));
        EXPECT_FALSE(screen->IsDirty_40EBC0(1, 260, 199));

        ClearWorld();
    }
    // The earlier manager is put back first, so the global does not point at the destroyed one at
    // any moment.
    pScreenManager_5BB5F4 = saved;
    Destroy(screen);
}

// ---- Endings ---------------------------------------------------------------------------------------

TEST_F(MotionDetectorTest, AFreeStandingDetectorEndsOnAScreenChangeOrADeathAndLeavesItsRecordToComeBack)
{
    struct Case
    {
        const char* what;
        bool screenChange;
        bool deathReset;
        bool moves;
    };
    const Case cases[] = {
        {"a camera change within the path", true, false, false},
        {"the hero's death", false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MotionDetector* detector = MakeDetector({});
        MotionDetectorLaser* laser = LaserOf(detector);
        // Build bypasses the factory, so the bit is set by hand. Without it the check at the end
        // that the bit is gone would prove nothing.
        Record()->mFlags |= Path_TLV::kFlagExists;
        if (c.screenChange)
        {
            // The next level and path equal the current ones, so this is a change of camera only.
            // Even that ends a free-standing detector.
            gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
            gMap_5C3030.nextPath = gMap_5C3030.currentPath;
            detector->vScreenChanged();
        }
        if (c.deathReset)
        {
            RaisedLastFrame(kEventDeathReset, mHero);
            // Called directly, as Step would first clear the event just raised. The default speed
            // moves the beam one pixel, so it stands at 451 after the update in which the detector
            // dies.
            detector->vUpdate();
            // It finishes the update it saw the death in.
            EXPECT_EQ(laser->mPosX, FP(kLeft + 1));
        }
        EXPECT_TRUE(Dead(detector));
        Destroy(detector);
        // Destroying the detector only marks the beam dead, so the pointer is still good here;
        // ClearWorld deletes it afterwards. The record loses its exists bit without being marked
        // used up, so it can be built again.
        EXPECT_TRUE(Dead(laser));
        EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagExists);
        EXPECT_FALSE(Record()->mFlags & Path_TLV::kFlagUsedUp);
        ClearWorld();
    }
}

TEST_F(GreeterDetectorTest, ACarriedDetectorStaysWithItsGreeterAndGoesWithIt)
{
    Greeter* greeter = MakeGreeter();
    MotionDetector* detector = DetectorOf(greeter);
    gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
    gMap_5C3030.nextPath = gMap_5C3030.currentPath;
    detector->vScreenChanged();
    EXPECT_FALSE(Dead(detector));

    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(greeter);
    // The link is cut before the greeter is deleted, so its destruction cannot reach the detector
    // by this id. What ends the detector is then its own screen change, which finds its owner
    // gone.
    greeter->mDetectorId = -1;
    delete greeter;
    detector->vScreenChanged();
    EXPECT_TRUE(Dead(detector));
}

TEST_F(MotionDetectorTest, NothingMovesWhileTheCameraSwaps)
{
    MotionDetector* detector = MakeDetector({});
    // A walking hero in the beam would normally raise an alarm and the beam would move on. With
    // one swapper counted neither happens: the beam stays at exactly 500.
    HeroInBeam(detector, 1);
    sNum_CamSwappers_5C1B66 = 1;
    Step(detector);
    EXPECT_EQ(LaserOf(detector)->mPosX, FP(kHeroX));
    EXPECT_TRUE(Alarms().empty());
    sNum_CamSwappers_5C1B66 = 0;
}

} // namespace

} // namespace MotionDetectorTests
