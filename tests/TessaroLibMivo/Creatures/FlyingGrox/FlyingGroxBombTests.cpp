/*
 * Checks how the flying guard throws grenades, pulls levers and takes damage, by calling its
 * methods directly or running it frame by frame. The tests place the random seed so that chosen
 * bytes are drawn in a chosen order, then compare speeds, timers, sounds and spawned objects with
 * exact numbers. Levers need BuildWithLeverRecord first, as it fetches the record that MakeLever
 * builds from. Objects, sounds and switches live in shared state, so the table tests destroy what
 * a row made before the next row counts again.
 */
#include "Creatures/FlyingGrox/FlyingGrox.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Grox/GroxSounds.hpp"
#include "Effects/Blood.hpp"
#include "Effects/Explosion.hpp"
#include "Effects/Gibs.hpp"
#include "Effects/Particle.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hazards/Grenade.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Creatures/FlyingGrox/FlyingGroxWorld.hpp"
#include "fixtures/Mivo/BloodSpray.hpp"
#include "fixtures/Mivo/ParticleFiles.hpp"
#include "fixtures/Mivo/PulledSwitchFiles.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace FlyingGroxBombTests {

namespace {

using Brain = FlyingGrox::TFlyingGroxBrainFn;
using Fixtures::FlyingGroxFields;

// The frame counter is pinned here, so deadlines can be written as sums: a grenade spacing of 20
// gives a next throw at frame 1020.
constexpr s32 kNow = 1000;
constexpr u16 kLaunchSwitch = 7;

// Far from the flight lines: the guard hangs at its rectangle's top middle, (510, 180).
Fixtures::PathRecordDesc RecordOffTheLines(const FlyingGroxFields& fields = {})
{
    // The rectangle runs from x 500 to 521, whose middle in whole pixels is 510. The later
    // placements and lever offsets are measured from that x and from the top edge at y 180.
    return Fixtures::FlyingGroxRecord(500, 180, 521, 200, fields);
}

// Adds to the flying guard's world what bombing and lever pulling need: the lever's animation, a
// pinned frame counter, scripted random draws, and helpers that face, place and possess the guard.
class FlyingGroxBombTest : public FlyingGroxWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first; the heap entry and the frame number are then laid on top of
        // the world it made.
        FlyingGroxWorldTest::SetUp();
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::LeverAnimation()).bytes, Fixtures::kLeverResourceId);
        sGnFrame_5C1B84 = kNow;
    }

    // The first seed at which the next draws satisfy the tests, in order.
    static u8 SeedWhere(const std::vector<std::function<bool(u8)>>& tests)
    {
        // A draw reads the byte at the seed and moves the seed on by one, so the seed is also an
        // index into the 256 bytes. The cast to u8 makes the index wrap: from seed 255 the second
        // draw reads byte 0.
        for (s32 seed = 0; seed < 256; seed++)
        {
            bool all = true;
            for (std::size_t i = 0; i < tests.size() && all; i++)
            {
                all = tests[i](sRandomBytes_546744[static_cast<u8>(seed + i)]);
            }
            if (all)
            {
                return static_cast<u8>(seed);
            }
        }
        // The failure is recorded without ending the test, since the function must still return a
        // seed. After this message, later mismatches in the same test follow from draws that were
        // never scripted.
        ADD_FAILURE() << "no seed";
        return 0;
    }

    s32 Played(const SfxDefinition* def, s16 volume = -1) const
    {
        // Definitions are compared by address, so two entries with equal contents still count
        // apart. A negative volume matches any volume; otherwise the left channel must equal it.
        s32 n = 0;
        for (const auto& d : mSounds->Definitions())
        {
            n += d.def == def && (volume < 0 || d.left == volume) ? 1 : 0;
        }
        return n;
    }

    s32 Voiced(s16 word) const { return Played(&sGroxVoxcallEntries_560868[word]); }

    // A lever built from a record of the camera's cell, then put at (x, y).
    Lever* MakeLever(FixedPoint x, FixedPoint y)
    {
        auto* lever = mivo_new<Lever>();
        // The record is shared, so several levers can be built from it, and they differ only by
        // the position written afterwards. Writing x and y after the constructor makes them win
        // over whatever it set.
        lever->ctor_4D5860(mLeverRecord, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(mLeverRecord)));
        lever->mPosX = x;
        lever->mPosY = y;
        return lever;
    }

    // The guard away from the lines, with a lever record beside it to build levers from.
    FlyingGrox* BuildWithLeverRecord(const FlyingGroxFields& fields = {})
    {
        // The outer list holds one list of records per camera cell: the first cell gets none and
        // the second gets the lever record. The lookup below has to find it there.
        FlyingGrox* guard = Build(RecordOffTheLines(fields), FlyingGroxWorld::LevelChain(),
                                  {{}, {Fixtures::LeverRecord(600, 160, 641, 200, {})}});
        mLeverRecord = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Switch_17, 0);
        // A non-fatal check, because googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(mLeverRecord, nullptr);
        return guard;
    }

    static void Possess(FlyingGrox* guard)
    {
        // The brain and the living flag are two separate marks of possession and both are set
        // here. The flight step test sets the flag alone to show that throwing on request depends
        // on it.
        guard->SetBrain(&FlyingGrox::Brain_12_Possessed_436040);
        guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        Steer(guard);
    }

    static void Face(FlyingGrox* guard, bool left)
    {
        if (left)
        {
            // A flipped animation means facing left. Only this bit is touched, so the render and
            // animate bits keep their state.
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit5_FlipX;
        }
    }

    // The guard's path position; its drawn y hangs below it.
    static void PlaceAt(FlyingGrox* guard, FixedPoint x, FixedPoint y)
    {
        // Both pairs of coordinates get the same values, so a test that calls a method straight
        // away can measure from one point.
        guard->mPosX = guard->mPathX = x;
        guard->mPosY = guard->mPathY = y;
    }

    // Null until BuildWithLeverRecord has run, so MakeLever must not be called before it.
    Path_TLV* mLeverRecord = nullptr;
};

// ---- Grenades ----

TEST_F(FlyingGroxBombTest, AThrowsSpeedSpacingAndSideFollowTheDraws)
{
    // The speed in tenths of a pixel is 50 plus the byte modulo 15, so it runs from 5.0 to 6.4. A
    // byte of 22 gives 22 % 15 = 7 and a speed of 5.7.
    const auto speedByte = [](s32 tenths) { return [tenths](u8 b) { return 50 + b % 15 == tenths; }; };
    // The spread is the low three bits of its byte, 0 to 7 frames.
    const auto spreadByte = [](s32 spread) { return [spread](u8 b) { return (b & 7) == spread; }; };
    const struct
    {
        s16 grenadeDelay;
        s32 tenths;
        s32 spread;
        bool left;
        s16 scale; // the record's: 1 half
        // Velocities are 16.16 fixed point. A speed of 57 tenths is 57 * 65536 / 10 = 373555 raw;
        // facing left makes it negative, and half scale halves both axes, so 5 becomes 5 * 0x8000.
        s32 vxRaw;
        s32 vyRaw;
        // The spacing is the record's delay plus the spread, but at least 20 frames. 14 + 6 gives
        // 20 and 14 + 7 gives 21, which pins the lower bound from both sides; 5 + 7 = 12 is raised
        // to 20.
        s32 spacing;
    } cases[] = {
        {5, 50, 7, false, 0, 5 * 0x10000, -6 * 0x10000, 20},
        {5, 64, 0, true, 0, -(64 * 0x10000 / 10), -6 * 0x10000, 20},
        {40, 57, 0, false, 0, 57 * 0x10000 / 10, -6 * 0x10000, 40},
        {40, 50, 7, true, 1, -(5 * 0x8000), -3 * 0x10000, 47},
        {14, 60, 6, false, 0, 6 * 0x10000, -6 * 0x10000, 20},
        {14, 60, 7, false, 0, 6 * 0x10000, -6 * 0x10000, 21},
    };
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kShootingFireParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kShootingFireParticleAnimId).mResourceId));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.grenadeDelay << " " << c.tenths << " " << c.spread << " " << c.left);
        FlyingGroxFields fields;
        fields.grenadeDelay = c.grenadeDelay;
        fields.scale = c.scale;
        FlyingGrox* guard = Build(RecordOffTheLines(fields));
        Face(guard, c.left);
        mSounds->Clear();
        Events_Reset_422D70();
        // The throw sound draws its pitch between the speed and the spread.
        const auto any = [](u8) { return true; };
        // The draws are consumed in the order speed, pitch, spread. The middle one may be any
        // byte, but it must have its place, or the spread test would be applied to the pitch's
        // byte.
        sRandomSeed_5D1E10 = SeedWhere({speedByte(c.tenths), any, spreadByte(c.spread)});

        guard->ThrowGrenade_43A1E0();

        const FixedPoint s = guard->mSpriteScale;
        const auto grenades = LivingWorld::ListedOf<Grenade>();
        ASSERT_EQ(grenades.size(), 1u);
        Grenade* grenade = grenades[0];
        EXPECT_EQ(grenade->mVelocityX.fpValue, c.vxRaw);
        EXPECT_EQ(grenade->mVelocityY.fpValue, c.vyRaw);
        EXPECT_EQ(grenade->mPosX, guard->mPosX);
        // The offset shrinks with the guard: 5 pixels at full scale, 2.5 at half.
        EXPECT_EQ(grenade->mPosY, guard->mPosY - Scaled(s, 5));
        EXPECT_EQ(grenade->mSpriteScale, s);
        EXPECT_EQ(grenade->mThrower, guard);
        EXPECT_EQ(grenade->mThrownByCreature, 1);
        EXPECT_EQ(guard->mNextGrenadeFrame, kNow + c.spacing);
        EXPECT_EQ(Played(&sGroxBodySounds[8]), 1);
        // The muzzle flash 20 above the guard, turned with it.
        const auto flashes = LivingWorld::ListedOf<Particle>();
        ASSERT_EQ(flashes.size(), 1u);
        EXPECT_EQ(flashes[0]->mPosX, guard->mPosX);
        EXPECT_EQ(flashes[0]->mPosY, guard->mPosY - Scaled(s, 20));
        EXPECT_EQ((flashes[0]->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.left);
        Destroy(flashes[0]);
        // An event raised during the throw can be read only after the active set is changed over,
        // which the game does between frames.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventShooting), guard);
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), guard);
        // Grenade, flash and guard go before the next row, which again expects exactly one grenade
        // and one flash in the lists.
        Destroy(grenade);
        Destroy(guard);
    }
}

TEST_F(FlyingGroxBombTest, ThePatrollingGuardShoutsBelow168AndAFreeFlyingOneNeverDrawsForIt)
{
    const auto any = [](u8) { return true; };
    const struct
    {
        const char* what;
        Brain brain;
        // The threshold is strict: 167 shouts, 168 does not.
        s32 shoutByte; // -1: no draw after the spread
        bool shouts;
    } cases[] = {
        {"chasing, 167", &FlyingGrox::Brain_4_ChasingEnemy_435BC0, 167, true},
        {"chasing, 168", &FlyingGrox::Brain_4_ChasingEnemy_435BC0, 168, false},
        {"launching, 0", &FlyingGrox::Brain_10_LaunchingGrenade_435F10, 0, true},
        {"possessed", &FlyingGrox::Brain_12_Possessed_436040, -1, false},
        {"flying to a lever", &FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0, -1, false},
        {"rising from a crawler", &FlyingGrox::Brain_17_FromCrawlingGrox_4355E0, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FlyingGrox* guard = Build(RecordOffTheLines());
        guard->SetBrain(c.brain);
        mSounds->Clear();
        // Rows that expect no fourth draw still get a 0 in its place. That byte would cause a
        // shout, so a guard that drew it by mistake would be heard as well as counted.
        const s32 shoutByte = c.shoutByte < 0 ? 0 : c.shoutByte;
        // The speed, the throw sound's pitch, the spread, then the shout.
        const u8 seed = SeedWhere({any, any, any, [shoutByte](u8 b) { return b == shoutByte; }});
        sRandomSeed_5D1E10 = seed;
        guard->ThrowGrenade_43A1E0();
        EXPECT_EQ(Voiced(1), c.shouts ? 1 : 0);
        // The seed moves by one for each draw, so the difference is the number of draws; taken as
        // u8 it stays right across the wrap, for example from 254 to 2 is 4. Three draws make up a
        // throw and the shout adds one.
        EXPECT_EQ(static_cast<u8>(sRandomSeed_5D1E10 - seed), c.shoutByte < 0 ? 3 : 4);
        for (Grenade* g : LivingWorld::ListedOf<Grenade>())
        {
            Destroy(g);
        }
        Destroy(guard);
    }
}

TEST_F(FlyingGroxBombTest, TheFlightStepThrowsOnRequestOnlyWhenPossessedOrTheLaunchSwitchIsOn)
{
    const struct
    {
        const char* what;
        bool possessed;
        bool switchOn;
        // A throw needs the current frame to be past this one, so a value equal to the current
        // frame still holds the grenade back.
        s32 nextGrenadeFrame;
        s16 motion;
        bool throws;
    } cases[] = {
        {"unpossessed, switch off", false, false, 0, 0, false},
        {"unpossessed, switch on", false, true, 0, 0, true},
        {"possessed, switch off", true, false, 0, 0, true},
        {"switch on, timer not past", false, true, kNow, 0, false},
        {"switch on, turning", false, true, 0, 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FlyingGroxFields fields;
        fields.launchSwitchId = kLaunchSwitch;
        FlyingGrox* guard = BuildOnChain(fields);
        // Written in each row, off as well as on, because the switch keeps its state from the row
        // before.
        SwitchStates_Set_465FF0(kLaunchSwitch, c.switchOn ? 1 : 0);
        if (c.possessed)
        {
            // Only the flag is set and the brain stays as built, so these rows tie the permission
            // to throw to the flag.
            guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        guard->mNextGrenadeFrame = c.nextGrenadeFrame;
        StartMotion(guard, c.motion);
        guard->mFlyFlags |= FlyingGrox::kThrowRequested;
        // The flight step is called without a brain run before it, so the request set on the line
        // above is the only one it can see.
        guard->Movement_4396E0();
        EXPECT_EQ(LivingWorld::ListedOf<Grenade>().size(), c.throws ? 1u : 0u);
        // The request is dropped also in the rows where nothing was thrown. If it lasted, a guard
        // refused now would throw later, once its switch came on or its turn ended.
        EXPECT_FALSE(guard->mFlyFlags & FlyingGrox::kThrowRequested) << "the request lasts one frame";
        for (Grenade* g : LivingWorld::ListedOf<Grenade>())
        {
            Destroy(g);
        }
        Destroy(guard);
    }
}

// ---- Levers ----

TEST_F(FlyingGroxBombTest, APossessedGuardFliesToTheLeverPointPullsOnceFromItsSideAndIsFlownAgain)
{
    const struct
    {
        bool left;
        s32 leverDx; // the lever's x from the guard's
        // The point lies 45 to the right of the lever for a guard facing left and 47 to its left
        // for one facing right. In the first row the lever is at 510 - 30 = 480 and the point at
        // 525; in the second the lever is at 540 and the point at 493, so the guard backs away
        // first.
        s32 pointDx; // the lever point's x from the lever's
        bool pulledFromLeft;
    } cases[] = {
        {true, -30, 45, false},
        {false, 30, -47, true},
        {false, 45, -47, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.leverDx);
        FlyingGrox* guard = BuildWithLeverRecord();
        Possess(guard);
        Face(guard, c.left);
        PlaceAt(guard, FP(510), FP(180));
        Lever* lever = MakeLever(FP(510 + c.leverDx), FP(195));
        StartMotion(guard, 0);

        // The action is held for one frame and then let go, so what follows is the flight to the
        // lever and not a second request.
        Hold(0, InputCommands::eAction);
        Frame(guard);
        Hold(0);
        ASSERT_TRUE(guard->BrainIs(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0));
        const FixedPoint pointX = FP(510 + c.leverDx + c.pointDx);
        const FixedPoint pointY = FP(195 - 23);
        EXPECT_EQ(guard->mLeverPointX, pointX);
        EXPECT_EQ(guard->mLeverPointY, pointY);
        EXPECT_EQ(guard->mLeverId, lever->mObjectId);

        // Two pixels a frame on each axis, until it hovers at the point.
        FixedPoint lastX = guard->mPathX;
        // The longest way in the rows is 17 pixels, about 9 frames at 2 a frame. The cap of 80
        // makes a guard that never gets its control back fail the check after the loop instead of
        // hanging the test.
        s32 frames = 0;
        s32 pulls = 0;
        while (!guard->BrainIs(&FlyingGrox::Brain_12_Possessed_436040) && frames < 80)
        {
            // The state is taken before the frame so that a pull is counted as a step out of idle.
            // A lever that stays pulled for several frames counts once.
            const s16 stateBefore = lever->mState;
            sGnFrame_5C1B84++;
            Frame(guard);
            frames++;
            EXPECT_LE(FP_Abs(guard->mPathX - lastX), FP(2));
            lastX = guard->mPathX;
            pulls += stateBefore == Lever::eIdle_0 && lever->mState != Lever::eIdle_0 ? 1 : 0;
            // Once the lever has left idle, the guard must be exactly at the point: it arrives
            // first, then pulls, and it does not drift during the pull.
            if (lever->mState != Lever::eIdle_0)
            {
                EXPECT_EQ(guard->mPathX, pointX);
                EXPECT_EQ(guard->mPathY, pointY);
            }
        }
        EXPECT_TRUE(guard->BrainIs(&FlyingGrox::Brain_12_Possessed_436040));
        EXPECT_EQ(pulls, 1);
        EXPECT_EQ((lever->mLeverFlags & Lever::kPulledFromLeft) != 0, c.pulledFromLeft);
        EXPECT_EQ(guard->mLeverId, -1);
        EXPECT_EQ(guard->mCurrentMotion, 0);
        Destroy(lever);
        Destroy(guard);
    }
}

TEST_F(FlyingGroxBombTest, TheLeverSearchLooksOneToTwoGridsAheadAndStopsAtALeverBehind)
{
    // The guard at (510, 180); x offsets put the lever's bounding box's edge where the case says.
    struct Case
    {
        const char* what;
        s16 scale; // the record's: 1 half
        bool left;
        // The far edge is two grids ahead and belongs to the search box: 2 * 25 = 50 is found and
        // 51 is not. At half scale the grid is 13, so the limits are 26 and 27.
        s32 rectRightDx; // where the lever's box's right edge lies from the guard's x (or its left edge, facing right)
        bool found;
    };
    const Case cases[] = {
        {"full scale, just inside the far edge", 0, true, -50, true},
        {"full scale, just past the far edge", 0, true, -51, false},
        {"half scale: a grid of 13, just inside", 0 + 1, true, -26, true},
        {"half scale, just past", 1, true, -27, false},
        {"facing right, just inside", 0, false, 50, true},
        {"facing right, past", 0, false, 51, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FlyingGroxFields fields;
        fields.scale = c.scale;
        FlyingGrox* guard = BuildWithLeverRecord(fields);
        Possess(guard);
        Face(guard, c.left);
        PlaceAt(guard, FP(510), FP(180));
        Lever* lever = MakeLever(FP(0), FP(185));
        PSX_RECT rect{};
        // The rectangle comes back as edges, not sizes: w is the right edge and h the bottom one.
        lever->vGetBoundingRect(&rect, 1);
        // The lever's box must span the guard's y of 180, so that the rows differ in x alone.
        ASSERT_LE(rect.y, 180);
        ASSERT_GE(rect.h, 180);
        // Move the lever so that the named edge of its box lies at the offset.
        const s32 shift = c.left ? 510 + c.rectRightDx - rect.w : 510 + c.rectRightDx - rect.x;
        // The box moves with the lever, so shifting x by the missing distance puts the named edge
        // in place. For a left-facing guard and an offset of -50 the right edge ends at 460.
        lever->mPosX = lever->mPosX + FP(shift);
        EXPECT_EQ(guard->TryPullLever_439DB0(), c.found ? 1 : 0);
        EXPECT_EQ(guard->BrainIs(&FlyingGrox::Brain_15_FlyingGroxSpawn_4362C0), c.found);
        Destroy(lever);
        Destroy(guard);
    }

    // Up and down the box reaches 15 from the guard's y.
    const struct
    {
        bool below;
        // Below the guard the near edge is the top of the lever's box, above him it is the bottom.
        // With 15 they lie at y 195 and y 165, and one pixel farther misses.
        s32 edgeDy; // where the lever's box's near edge lies from the guard's y
        bool found;
    } heights[] = {{true, 15, true}, {true, 16, false}, {false, -15, true}, {false, -16, false}};
    for (const auto& h : heights)
    {
        SCOPED_TRACE(testing::Message() << "edge at " << h.edgeDy);
        FlyingGrox* guard = BuildWithLeverRecord();
        Possess(guard);
        Face(guard, true);
        PlaceAt(guard, FP(510), FP(180));
        Lever* lever = MakeLever(FP(480), FP(185));
        PSX_RECT rect{};
        lever->vGetBoundingRect(&rect, 1);
        const s32 shift = h.below ? 180 + h.edgeDy - rect.y : 180 + h.edgeDy - rect.h;
        lever->mPosY = lever->mPosY + FP(shift);
        EXPECT_EQ(guard->TryPullLever_439DB0(), h.found ? 1 : 0);
        Destroy(lever);
        Destroy(guard);
    }

    // A lever whose box reaches into the search box from behind the guard ends the search; a good
    // lever after it in the list is not tried.
    FlyingGrox* guard = BuildWithLeverRecord();
    Possess(guard);
    Face(guard, true);
    PlaceAt(guard, FP(510), FP(180));
    Lever* behind = MakeLever(FP(0), FP(185));
    PSX_RECT rect{};
    // Its x 1 right of the guard's; drawn four times as large, its box reaches in front of him.
    behind->mPosX = FP(511);
    behind->mSpriteScale = FP(4);
    behind->vGetBoundingRect(&rect, 1);
    // Made after the other lever, so it stands later in the list and the search meets the one
    // behind first. Swapping the two would change the result.
    Lever* ahead = MakeLever(FP(480), FP(185));
    // The search box starts one grid in front of the guard, at 510 - 25 = 485. The left edge of
    // the enlarged lever must reach that far, or it would be passed over and never end the search.
    ASSERT_LE(rect.x, 485) << "the lever's box reaches the search box";
    EXPECT_EQ(guard->TryPullLever_439DB0(), 0);
    EXPECT_EQ(guard->mLeverId, -1);
    // Taking this lever away is the only change between the two calls, so the different answers
    // can be put down to it.
    Destroy(behind);
    EXPECT_EQ(guard->TryPullLever_439DB0(), 1) << "alone, the lever ahead is found";
    EXPECT_EQ(guard->mLeverId, ahead->mObjectId);
    // The call before has switched the brain to the flight to the lever, and a search in that
    // brain is refused even though the lever still lies in reach.
    EXPECT_EQ(guard->TryPullLever_439DB0(), 0) << "already flying to a lever";
    Destroy(ahead);
    Destroy(guard);
}

TEST_F(FlyingGroxBombTest, ALeverGoneBeforeThePullFrameIsNotPulledAndTheMotionPlaysOut)
{
    FlyingGrox* guard = BuildWithLeverRecord();
    Lever* lever = MakeLever(FP(540), FP(195));
    guard->mLeverId = lever->mObjectId;
    // The guard keeps the id of a lever that is no longer there, as when one vanishes between the
    // request and the pull.
    Destroy(lever);
    // A second lever at the same place shows that the pull goes by the id and not by position.
    Lever* other = MakeLever(FP(540), FP(195));
    StartMotion(guard, 7);
    guard->M_LeverPull_7_439150();
    EXPECT_EQ(guard->mLeverId, -1);
    EXPECT_EQ(other->mState, Lever::eIdle_0);
    // Starts at 1 for the motion call already made above. The cap of 30 keeps a motion that never
    // ends from looping for ever.
    s32 frames = 1;
    while (guard->mCurrentMotion == 7 && frames < 30)
    {
        // The motion ends with its animation, and no full frame is run here, so the animations are
        // advanced by hand before each call.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        guard->M_LeverPull_7_439150();
        frames++;
    }
    EXPECT_EQ(guard->mCurrentMotion, 0);
    EXPECT_EQ(other->mState, Lever::eIdle_0);
    Destroy(other);
    Destroy(guard);
}

// ---- Damage ----

TEST_F(FlyingGroxBombTest, DamageByTheAttackersTypeBurstsWithOrWithoutAnExplosionCriesOrDoesNothing)
{
    // The outcomes build on each other. A burst kills with gibs, blood and smoke, and some
    // attackers add an explosion. Electrocution kills too, but leaves nothing behind and has a
    // deadline of now instead of 40 frames ahead. A cry is only a voice and costs no health.
    enum Effect
    {
        kNothing,
        kBurst,
        kBurstAndExplosion,
        kCry,
        kElectrocuted,
    };
    const struct
    {
        s32 type;
        Effect effect;
    } cases[] = {
        {30, kBurstAndExplosion},  {48, kBurstAndExplosion},  {69, kBurstAndExplosion}, {86, kBurstAndExplosion},
        {89, kBurstAndExplosion},  {107, kBurstAndExplosion}, {126, kBurstAndExplosion}, {46, kBurst},
        {109, kBurst},             {39, kCry},                {150, kElectrocuted},      {65, kNothing},
        {0, kNothing},
    };
    PutInHeap(Fixtures::WriteAnimResource(Fixtures::ParticleAnimResource(kSmokeParticleAnimId)).bytes,
              static_cast<u32>(AnimRec_Mivo(kSmokeParticleAnimId).mResourceId));
    // The whole table runs a second time on a guard already in its death brain, where the cry is
    // the only effect left.
    for (const bool dying : {false, true})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.type << (dying ? " dying" : ""));
            FlyingGrox* guard = Build(RecordOffTheLines());
            guard->mHealth = FP(1);
            if (dying)
            {
                guard->SetBrain(&FlyingGrox::Brain_1_Death_4364E0);
                // 7 frames is a deadline that none of the outcomes sets, so a death begun afresh
                // would show as a changed timer.
                guard->mBrainTimer = kNow + 7;
            }
            const s32 timerBefore = guard->mBrainTimer;
            LivingWorld::Living* attacker = Make(FP(530), FP(180), FP(1), static_cast<MivoTypes>(c.type));
            mSounds->Clear();
            // The result is 1 in each row, also for a dying guard and for attackers that do
            // nothing, so it cannot be read as a sign of harm.
            EXPECT_EQ(guard->vTakeDamage(attacker), 1);

            const bool bursts = !dying && (c.effect == kBurst || c.effect == kBurstAndExplosion);
            const bool electrocuted = !dying && c.effect == kElectrocuted;
            const auto explosions = LivingWorld::ListedOf<Explosion>();
            ASSERT_EQ(explosions.size(), !dying && c.effect == kBurstAndExplosion ? 1u : 0u);
            if (!explosions.empty())
            {
                EXPECT_EQ(explosions[0]->mPosX, guard->mPosX);
                EXPECT_EQ(explosions[0]->mPosY, guard->mPosY - FP(5));
                EXPECT_EQ(explosions[0]->mSmall, 1);
            }
            EXPECT_EQ(LivingWorld::ListedOf<Gibs>().size(), bursts ? 1u : 0u);
            // Blood of 20 drops and three grey puffs of smoke, 30 above the guard.
            const auto blood = LivingWorld::ListedOf<Blood>();
            ASSERT_EQ(blood.size(), bursts ? 1u : 0u);
            const auto puffs = LivingWorld::ListedOf<Particle>();
            ASSERT_EQ(puffs.size(), bursts ? 3u : 0u);
            if (bursts)
            {
                const Fixtures::BloodAsked asked = Fixtures::AskedOf(*blood[0]);
                EXPECT_EQ(asked.x, guard->mPosX);
                EXPECT_EQ(asked.y, guard->mPosY - FP(30));
                EXPECT_EQ(asked.count, 20);
                // The first puff is 3 below the point.
                EXPECT_EQ(puffs[0]->mPosY, guard->mPosY - FP(30) + FP(3));
                for (Particle* puff : puffs)
                {
                    EXPECT_EQ(puff->mRed, 128);
                    EXPECT_EQ(puff->mGreen, 128);
                    EXPECT_EQ(puff->mBlue, 128);
                }
            }
            EXPECT_EQ(Played(&sSfxEntries_55C2A0[64], 128), bursts ? 1 : 0);
            EXPECT_EQ(Played(&sSfxEntries_55C2A0[47], 90), bursts ? 1 : 0);
            EXPECT_EQ(Voiced(10), c.effect == kCry ? 1 : 0) << "the cry comes even while dying";
            // Raw 0x10000 is 1.0 in 16.16, the health given above; it stays whole unless the guard
            // bursts or is electrocuted.
            EXPECT_EQ(guard->mHealth.fpValue, bursts || electrocuted ? 0 : 0x10000);
            EXPECT_EQ((guard->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) == 0, bursts || electrocuted);
            // A burst stops the animation as well as hiding the guard; electrocution only hides
            // him.
            EXPECT_EQ((guard->mAnimation.mAnimFlags & AnimationBase::eBit2_Animate) == 0, bursts);
            EXPECT_EQ(guard->BrainIs(&FlyingGrox::Brain_1_Death_4364E0), dying || bursts || electrocuted);
            // A dying guard keeps its deadline, a burst sets one 40 frames ahead, and
            // electrocution sets the current frame, which is why the next brain run below already
            // marks the guard dead.
            EXPECT_EQ(guard->mBrainTimer, dying ? kNow + 7 : bursts ? kNow + 40 : electrocuted ? kNow : timerBefore);
            if (electrocuted)
            {
                guard->RunBrain();
                EXPECT_TRUE(guard->mFlags.Get(BaseGameObject::kDead)) << "dead on the next brain run";
            }
            // The lists are shared by the whole loop, so anything left over would spoil the counts
            // of the next attacker.
            for (Explosion* e : explosions)
            {
                Destroy(e);
            }
            for (Gibs* g : LivingWorld::ListedOf<Gibs>())
            {
                Destroy(g);
            }
            for (Blood* b : blood)
            {
                Destroy(b);
            }
            for (Particle* puff : puffs)
            {
                Destroy(puff);
            }
            Destroy(attacker);
            Destroy(guard);
        }
    }
}

TEST_F(FlyingGroxBombTest, ABackgroundShotSparesAGuardWhollyInZCoverAndAnyOtherShotBurstsIt)
{
    const struct
    {
        const char* what;
        BulletType type;
        bool covered;
        // The guard hangs at x 510. Cover from 400 to 620 hides him completely, while cover
        // starting at 509 leaves his left part sticking out, which is enough for the shot to hit.
        s16 coverLeft;
        s16 result;
    } cases[] = {
        {"background shot, in cover", BulletType::eZShot_3, true, 400, 0},
        {"background shot, cover too narrow", BulletType::eZShot_3, true, 509, 1},
        {"background shot, no cover", BulletType::eZShot_3, false, 0, 1},
        {"a controlled guard's background shot, in cover", BulletType::eZShotControlled_1, true, 400, 1},
        {"level shot, in cover", BulletType::eLevelShot_0, true, 400, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // One list per camera cell; the cover goes into the second, the same cell that holds the
        // lever record in the other tests. Without cover both lists stay empty.
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(2);
        if (c.covered)
        {
            records[1].push_back(Fixtures::ZCoverRecord(c.coverLeft, 100, 620, 240));
        }
        FlyingGrox* guard = Build(RecordOffTheLines(), FlyingGroxWorld::LevelChain(), records);
        guard->mHealth = FP(1);
        auto* bullet = mivo_new<Bullet>();
        bullet->ctor_414540(nullptr, c.type, FP(400), FP(170), FP(640), 0, FP(1), 0);
        // A spared guard answers 0 and a hit one 1, unlike the other attackers, where a blow
        // without effect also gives 1.
        EXPECT_EQ(guard->vTakeDamage(bullet), c.result);
        const bool burst = c.result == 1;
        EXPECT_EQ(guard->BrainIs(&FlyingGrox::Brain_1_Death_4364E0), burst);
        // A bullet bursts the guard with an explosion, so the count also shows that a spared guard
        // made none.
        EXPECT_EQ(LivingWorld::ListedOf<Explosion>().size(), burst ? 1u : 0u);
        for (Explosion* e : LivingWorld::ListedOf<Explosion>())
        {
            Destroy(e);
        }
        for (Gibs* g : LivingWorld::ListedOf<Gibs>())
        {
            Destroy(g);
        }
        Destroy(bullet);
        Destroy(guard);
    }
}

} // namespace

} // namespace FlyingGroxBombTests
