/*
 * Drives the guard's lift motions by hand on a two-stop shaft and checks which motion follows and
 * what speed the lift and the guard are left with. The fixture builds the lift at its bottom floor
 * with the guard standing on it; a test then either ticks whole frames or calls one motion
 * function directly after setting floor flags, held buttons and animation frame. Floor flags and
 * buttons together choose the next motion, and a guard nobody steers is judged by other rules than
 * a steered one. MakeRider and Finish belong together: each MakeRider replaces mLift, so the
 * earlier pair has to be destroyed first.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Mivo/LiftFiles.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GroxLiftsTests {

namespace {

using namespace GroxWorld;
using LivingWorld::Floor;

// A shaft at x 494 to 630 (the middle, 562, on the full-size grid): its top floor in the guard's
// camera cell (1, 0), its bottom floor in the cell below.
constexpr s16 kLeft = 494;
constexpr s16 kRight = 630;
constexpr s16 kX = 562;
constexpr s16 kTopY = 100;
constexpr s16 kBottomY = 400;
// Both lift point records carry this id, which is what makes them two stops of one shaft.
constexpr s16 kLiftId = 5;

// Mask of the floor bits. The table tests clear it before setting a case's own floor, because the
// lift is built at the bottom floor and that bit would otherwise leak into each case.
constexpr u16 kFloorFlags = LiftPoint::kTopFloor | LiftPoint::kMiddleFloor | LiftPoint::kBottomFloor;

// Adds to the guard world the animations and lift resources that the riding tests need in the
// heap, and the helpers that build, tick and destroy a guard and lift pair.
class GroxLiftsTest : public GroxWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, since everything below puts resources into the heap.
        GroxWorldTest::SetUp();
        for (s32 id : {415, 416, 419, 420})
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
        }
        mLiftFiles = std::make_unique<Fixtures::LiftResourcesInHeap>();
        // The handle is kept because this resource is released by hand in TearDown, unlike the
        // lift files, which their own object releases.
        mHeroLiftMotions = PutInHeap(std::vector<u8>(64, 0), 53);
    }

    void TearDown() override
    {
        // Resources go in the reverse order of SetUp's stages: the ones added here first, then the
        // base world they were put into.
        mLiftFiles.reset();
        ResourceManager::FreeResource_49C330(mHeroLiftMotions);
        GroxWorldTest::TearDown();
    }

    // The shaft, a guard of the camera and the lift built at its bottom floor with the guard
    // standing on it.
    Grox* MakeRider()
    {
        // One record list per camera cell, numbered row by row. Cell 1 is (1, 0); with three cells
        // in a row, cell 4 is (1, 1), directly below it.
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        cells[1].push_back(Fixtures::GroxPathRecord(kGuardX, kFloorY, Fixtures::GroxFields{}));
        cells[1].push_back(
            Fixtures::LiftPointRecord(kLeft, kTopY, kRight, kTopY + 30, kLiftId, 0, LiftPoint::kStopTop));
        // This is the first record of cell 4, which is why RecordStart(4, 0) below finds the
        // bottom stop. A record pushed before it would shift that index.
        cells[4].push_back(
            Fixtures::LiftPointRecord(kLeft, kBottomY, kRight, kBottomY + 30, kLiftId, 1, LiftPoint::kStopBottom));
        UseWorld({Floor(380, 480, kFloorY)}, cells);
        *mLevelEntry = mData;

        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        // Allocation and construction are separate steps here: mivo_new gives the object, and the
        // ctor_ method must then be called with the record and its packed info.
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));

        Path_TLV* bottom = reinterpret_cast<Path_TLV*>(*mPath.pathResource + mLayout.RecordStart(4, 0));
        mLift = mivo_new<LiftPoint>();
        mLift->ctor_461030(bottom, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(bottom)));

        // Standing on the lift takes several pieces that must agree: position on the platform
        // line, that line as collision line, the lift's id as platform id, and the guard added to
        // the lift's count. The lift motions find the lift through the platform id.
        guard->mPosX = FP(kX);
        guard->mPosY = FP(mLift->mPlatformCollisionLine->mRect.y);
        guard->mCollisionLine = mLift->mPlatformCollisionLine;
        guard->mPlatformId = mLift->mObjectId;
        mLift->vAddCount(guard);
        // No request is left waiting, so the motion a test starts is not diverted by an earlier
        // one.
        guard->mNextMotion = -1;
        return guard;
    }

    // One game frame of the guard and the lift.
    void Tick(Grox* guard)
    {
        // The guard updates before the lift, so a speed it hands over is already in place when the
        // lift updates in the same frame. Animations advance after both, so motions decide on the
        // frame shown before this tick.
        Events_Reset_Active_422DA0();
        guard->vUpdate();
        mLift->vUpdate();
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        sGnFrame_5C1B84++;
    }

    // Ticks while the guard stays in the motion; the ticks taken.
    s32 TickWhile(Grox* guard, s16 motion, s32 limit = 200)
    {
        // The limit turns a motion that never ends into a failed expectation instead of a hang.
        // The longest ride, 300 units at 4 a frame, takes about 75 ticks.
        s32 n = 0;
        while (guard->mCurrentMotion == motion && n < limit)
        {
            Tick(guard);
            n++;
        }
        return n;
    }

    void Finish(Grox* guard)
    {
        Destroy(guard);
        Destroy(mLift);
    }

    // The guard in the motion at the frame, the last-frame mark as the animation would set it.
    static void AtFrame(Grox* guard, s16 motion, s16 frame, bool last)
    {
        // The frame and the flag are written after the motion is started, so that they override
        // what the start leaves behind.
        StartMotion(guard, motion);
        guard->mAnimation.mCurrentFrame = frame;
        if (last)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            // Cleared explicitly, since a mark left from an earlier frame would make the motion
            // decide too soon.
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
    }

    // Set by MakeRider and destroyed by Finish; valid only between the two.
    LiftPoint* mLift = nullptr;

private:
    std::unique_ptr<Fixtures::LiftResourcesInHeap> mLiftFiles;
    u8** mHeroLiftMotions = nullptr;
};

TEST_F(GroxLiftsTest, AGuardNobodySteersRidesFromTheBottomFloorToTheTopAndLetsGo)
{
    Grox* guard = MakeRider();
    ASSERT_TRUE(mLift->vOnBottomFloor_4618F0());
    StartMotion(guard, 46);
    // Taking hold plays motion 46 exactly once through. At the bottom floor an unsteered guard
    // then goes up by itself, motion 49.
    EXPECT_EQ(TickWhile(guard, 46), FramesOf(46));
    ASSERT_EQ(guard->mCurrentMotion, 49);

    // The first frame of motion 49 gives the speed. Up is negative, so -4 raises both by 4 units a
    // frame.
    Tick(guard);
    EXPECT_EQ(mLift->mVelocityY.fpValue, FP(-4).fpValue);
    EXPECT_EQ(guard->mVelocityY.fpValue, FP(-4).fpValue) << "the guard goes with its lift";
    TickWhile(guard, 49);
    EXPECT_EQ(guard->mCurrentMotion, 48);
    EXPECT_TRUE(mLift->vOnTopFloor_461890());
    EXPECT_EQ(FP_GetExponent(guard->mPosY), kTopY);
    EXPECT_EQ(guard->mPlatformId, mLift->mObjectId);

    // Holding at the floor, the next frame lets go, then stands.
    Tick(guard);
    EXPECT_EQ(guard->mCurrentMotion, 47);
    // Letting go also plays once in full before the guard stands in motion 0.
    EXPECT_EQ(TickWhile(guard, 47), FramesOf(47));
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(guard->mVelocityY.fpValue, 0);
    Finish(guard);
}

// Motion 48 looks at the buttons whether or not the guard is steered, unlike motion 46, where a
// held button means nothing to an unsteered guard. A direction the shaft cannot take keeps the
// grip. Without a direction the guard lets go at a floor and holds on between floors.
TEST_F(GroxLiftsTest, TheHoldingMotionReadsThePadForAnyGuard)
{
    const struct
    {
        const char* what;
        bool steered;
        u32 held;
        u16 floor;
        s16 motion;
    } cases[] = {
        {"up at the top", false, Cmd::eUp, LiftPoint::kTopFloor, 48},
        {"up below the top", false, Cmd::eUp, LiftPoint::kBottomFloor, 49},
        {"down at the bottom", false, Cmd::eDown, LiftPoint::kBottomFloor, 48},
        {"down above the bottom", false, Cmd::eDown, LiftPoint::kTopFloor, 50},
        {"up and down: up decides", false, Cmd::eUp | Cmd::eDown, LiftPoint::kTopFloor, 48},
        {"nothing at a floor", false, 0, LiftPoint::kMiddleFloor, 47},
        {"another button at a floor", false, Cmd::eRun, LiftPoint::kTopFloor, 47},
        {"nothing between floors", false, 0, 0, 48},
        {"steered, down between floors", true, Cmd::eDown, 0, 50},
        {"steered, nothing at a floor", true, 0, LiftPoint::kBottomFloor, 47},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grox* guard = MakeRider();
        if (c.steered)
        {
            Steer(guard);
        }
        // Only the floor bits are exchanged; the lift's other flags stay as the constructor left
        // them.
        mLift->mLiftFlags = static_cast<u16>((mLift->mLiftFlags & ~kFloorFlags) | c.floor);
        // Both start moving at 3, so the zeros checked below prove that holding stops lift and
        // guard in every case.
        mLift->mVelocityY = FP(3);
        guard->mVelocityY = FP(3);
        Hold(c.held);
        StartMotion(guard, 48);
        // Called directly instead of through a tick, so exactly one decision is seen and the
        // lift's own update cannot change the flags first.
        guard->M_LiftGripping_48_4B3850();
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(mLift->mVelocityY.fpValue, 0);
        EXPECT_EQ(guard->mVelocityY.fpValue, 0);
        // Cleared before the guard is destroyed, so that no steered character carries over into
        // the next case.
        sControlledCharacter_5C1B8C = nullptr;
        Finish(guard);
    }
}

// An unsteered guard picks its direction from the floor alone: up from the bottom, down from the
// top, even with up held. When both bits are set the bottom is asked first, giving 49. Between
// floors it has no direction and stays in 46.
TEST_F(GroxLiftsTest, TakingHoldDecidesWhereToGoAtItsLastFrame)
{
    const struct
    {
        const char* what;
        bool steered;
        u32 held;
        u16 floor;
        s16 motion;
    } cases[] = {
        {"steered, up at the top", true, Cmd::eUp, LiftPoint::kTopFloor, 48},
        {"steered, up below the top", true, Cmd::eUp, LiftPoint::kBottomFloor, 49},
        {"steered, down at the bottom", true, Cmd::eDown, LiftPoint::kBottomFloor, 48},
        {"steered, down above the bottom", true, Cmd::eDown, LiftPoint::kTopFloor, 50},
        {"steered, nothing", true, 0, 0, 48},
        {"unsteered at the top", false, Cmd::eUp, LiftPoint::kTopFloor, 50},
        {"unsteered at the bottom", false, 0, LiftPoint::kBottomFloor, 49},
        {"unsteered at both: the bottom wins", false, 0, LiftPoint::kTopFloor | LiftPoint::kBottomFloor, 49},
        {"unsteered between floors keeps its grip", false, 0, 0, 46},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grox* guard = MakeRider();
        if (c.steered)
        {
            Steer(guard);
        }
        mLift->mLiftFlags = static_cast<u16>((mLift->mLiftFlags & ~kFloorFlags) | c.floor);
        Hold(c.held);
        // The same input is tried before the last frame first, where it must change nothing.
        AtFrame(guard, 46, 0, false);
        guard->M_LiftGrip_46_4B3700();
        EXPECT_EQ(guard->mCurrentMotion, 46) << "only the last frame decides";
        AtFrame(guard, 46, static_cast<s16>(FramesOf(46) - 1), true);
        // A speed to be taken away: at the last frame the lift is stopped whatever the choice is.
        mLift->mVelocityY = FP(2);
        guard->M_LiftGrip_46_4B3700();
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        EXPECT_EQ(mLift->mVelocityY.fpValue, 0);
        sControlledCharacter_5C1B8C = nullptr;
        Finish(guard);
    }
}

// Motions 49 and 50 may change only at frame 5 or at the last frame; at frame 3 a steered guard
// with nothing held rides on. Reaching the end floor leads to 48 for anyone, while only a steered
// guard can turn round or stop on the way.
TEST_F(GroxLiftsTest, TheRideIsDecidedAtFrameFiveAndTheLastFrame)
{
    const struct
    {
        const char* what;
        s16 motion;
        bool steered;
        u32 held;
        u16 floor;
        s16 frame;
        bool last;
        s16 result;
        // Whether the decision itself stops the lift. Releasing the buttons stops it even at a
        // floor; another button at a floor lets go with 47 and leaves the speed as it was.
        bool liftStopped;
    } cases[] = {
        {"between decisions", 49, true, 0, LiftPoint::kMiddleFloor, 3, false, 49, false},
        {"up reaches the top", 49, false, 0, LiftPoint::kTopFloor, 5, false, 48, false},
        {"down reaches the bottom", 50, false, 0, LiftPoint::kBottomFloor, 0, true, 48, false},
        {"unsteered rides on", 49, false, 0, LiftPoint::kMiddleFloor, 5, false, 49, false},
        {"unsteered rides on down", 50, false, Cmd::eRun, LiftPoint::kMiddleFloor, 0, true, 50, false},
        {"steered, up held", 49, true, Cmd::eUp, 0, 5, false, 49, false},
        {"steered, turns down", 49, true, Cmd::eDown, 0, 5, false, 50, false},
        {"steered, down held", 50, true, Cmd::eDown, 0, 5, false, 50, false},
        {"steered, turns up", 50, true, Cmd::eUp, 0, 0, true, 49, false},
        {"steered, released between floors", 49, true, 0, 0, 5, false, 48, true},
        {"steered, released at a floor", 49, true, 0, LiftPoint::kMiddleFloor, 5, false, 48, true},
        {"steered, another button between floors", 49, true, Cmd::eRun, 0, 0, true, 48, true},
        {"steered, another button at a floor", 49, true, Cmd::eRun, LiftPoint::kMiddleFloor, 0, true, 47, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Grox* guard = MakeRider();
        if (c.steered)
        {
            Steer(guard);
        }
        mLift->mLiftFlags = static_cast<u16>((mLift->mLiftFlags & ~kFloorFlags) | c.floor);
        Hold(c.held);
        AtFrame(guard, c.motion, c.frame, c.last);
        (guard->*sGrox_motion_table[c.motion])();
        EXPECT_EQ(guard->mCurrentMotion, c.result);
        // The motion that ran gives the speed, not the one chosen. A rider turning from 49 to 50
        // still leaves -4 behind, and the new direction applies from the next frame.
        const s32 speed = c.motion == 49 ? FP(-4).fpValue : FP(4).fpValue;
        EXPECT_EQ(mLift->mVelocityY.fpValue, c.liftStopped ? 0 : speed);
        // The guard keeps the ride's speed even where the lift was stopped, because it took that
        // speed before the decision.
        EXPECT_EQ(guard->mVelocityY.fpValue, speed) << "the speed the lift was given first";
        sControlledCharacter_5C1B8C = nullptr;
        Finish(guard);
    }
}

TEST_F(GroxLiftsTest, ASteeredRiderWhoReleasesUpHoldsOnAtTheNextDecision)
{
    Grox* guard = MakeRider();
    Steer(guard);
    Hold(Cmd::eUp);
    StartMotion(guard, 46);
    TickWhile(guard, 46);
    ASSERT_EQ(guard->mCurrentMotion, 49);
    // Halfway up, past the decision at frame 5 with up held, then up let go of at frame 6: the
    // lift goes on up until the last frame (7) decides.
    for (s32 i = 0; i < 100 && (guard->mAnimation.mCurrentFrame != 6 || FP_GetExponent(guard->mPosY) > 250); i++)
    {
        // Runs on until the rider is at frame 6 and at y 250 or above, the middle between the
        // floors at 400 and 100.
        Tick(guard);
    }
    // Catches the loop running out at 100 ticks without reaching the wanted frame.
    ASSERT_EQ(guard->mAnimation.mCurrentFrame, 6);
    Hold(0);
    Tick(guard);
    EXPECT_EQ(guard->mCurrentMotion, 49);
    EXPECT_EQ(mLift->mVelocityY.fpValue, FP(-4).fpValue);
    Tick(guard);
    EXPECT_EQ(guard->mCurrentMotion, 48);
    // The raw value is compared, so even a drift of a fraction of a unit in the two following
    // frames would show.
    const s32 y = guard->mPosY.fpValue;
    EXPECT_FALSE(mLift->vOnAnyFloor_461920()) << "held between floors";
    Tick(guard);
    Tick(guard);
    EXPECT_EQ(guard->mCurrentMotion, 48);
    EXPECT_EQ(guard->mPosY.fpValue, y);
    sControlledCharacter_5C1B8C = nullptr;
    Finish(guard);
}

// Each lift motion looks up the platform by id and has to cope with finding nothing or something
// else. Motions 46 and 48 then leave the guard untouched, while 49 and 50 fall back to holding.
TEST_F(GroxLiftsTest, WithoutALiftTheLiftMotionsDoNothing)
{
    // No object, and a platform that is not a lift.
    for (const bool platform : {false, true})
    {
        SCOPED_TRACE(platform);
        Grox* guard = MakeRider();
        LivingWorld::Platform* other = nullptr;
        if (platform)
        {
            other = MakePlatform(100, 300, 200, 320);
            guard->mPlatformId = other->mObjectId;
        }
        else
        {
            guard->mPlatformId = 9999;
        }
        for (s16 motion : {46, 48})
        {
            AtFrame(guard, motion, 0, true);
            // With a lift under the guard, motion 48 would zero this speed; its survival shows the
            // motion gave up before that.
            guard->mVelocityY = FP(3);
            (guard->*sGrox_motion_table[motion])();
            EXPECT_EQ(guard->mCurrentMotion, motion);
            EXPECT_EQ(guard->mVelocityY.fpValue, FP(3).fpValue);
        }
        for (s16 motion : {49, 50})
        {
            // Frame 2 is not a decision frame, so the change to 48 comes from the missing lift
            // alone.
            AtFrame(guard, motion, 2, false);
            (guard->*sGrox_motion_table[motion])();
            EXPECT_EQ(guard->mCurrentMotion, 48);
        }
        // The lift still exists but is no longer named by the guard, so none of the four motions
        // may have moved it.
        EXPECT_EQ(mLift->mVelocityY.fpValue, 0);
        // The id is dropped before the platform it names is destroyed.
        guard->mPlatformId = -1;
        if (other)
        {
            Destroy(other);
        }
        Finish(guard);
    }
}

TEST_F(GroxLiftsTest, LettingGoAndPullingALeverEndStandingOrTeleported)
{
    Grox* guard = MakeRider();
    AtFrame(guard, 47, 0, false);
    guard->mVelocityY = FP(2);
    // The speed is taken away at once, long before the motion's last frame leads to standing.
    guard->M_LiftUngrip_47_4B3820();
    EXPECT_EQ(guard->mCurrentMotion, 47);
    EXPECT_EQ(guard->mVelocityY.fpValue, 0);

    StartMotion(guard, 45);
    EXPECT_EQ(TickWhile(guard, 45), FramesOf(45));
    EXPECT_EQ(guard->mCurrentMotion, 0);

    guard->mVoicePitch = 12;
    // With this flag set, the same lever motion ends in 31 instead of standing.
    guard->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
    StartMotion(guard, 45);
    // Emptied so that the search below finds only sounds made during this motion.
    mSounds->Clear();
    TickWhile(guard, 45);
    EXPECT_EQ(guard->mCurrentMotion, 31);
    bool said = false;
    for (const auto& d : mSounds->Definitions())
    {
        // Entries are recognised by their address in the table, and other sounds may be played
        // around the word.
        said = said || d.def == &sGroxVoxcallEntries_560868[11];
    }
    EXPECT_TRUE(said) << "word 11";
    Finish(guard);
}

} // namespace

} // namespace GroxLiftsTests
