/*
 * Drives guards through their fighting, sleeping and falling motions and compares what comes out:
 * bullets, flashes, cases, sounds, events, music, movement and the motion that follows. A test
 * puts a guard into a motion with StartMotion, runs it with Frame or Tick, and reads the results
 * from the global object list and the recorded sounds. Motions compare mMotionTimer with
 * sGnFrame_5C1B84, which Tick moves on after its frame. Many tests run a table of cases in one
 * world, so the steered character, the held buttons, the frame counter and objects still alive
 * carry over from case to case unless they are put back.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxWorld.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Effects/BulletShell.hpp"
#include "Effects/Particle.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Events/Events.hpp"
#include "Hazards/Bullet.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Sound/MusicController.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace GroxCombatTests {

namespace {

using namespace GroxWorld;

// kGunshot and kBeatHit index sSfxEntries_55C2A0 and are recognised by the address of their entry,
// while kSwing is compared with the first field of a recorded effect.
constexpr s32 kGunshot = 5;
constexpr s32 kBeatHit = 47;
constexpr s32 kSwing = 23;
constexpr u16 kLowerGunSequence = 9;

using LivingWorld::Floor;
using LivingWorld::Wall;

// A worker or crawling guard that counts the blows it takes.
class Victim : public LivingWorld::Living
{
public:
    // Records who struck and leaves mHealth alone, so the victim stays alive and a second blow in
    // the same beat would show up as a second entry.
    s16 vTakeDamage(BaseGameObject* pFrom) override
    {
        mHitsFrom.push_back(pFrom);
        return 1;
    }
    std::vector<BaseGameObject*> mHitsFrom;
};

// Walks the global list and keeps the objects that are a T or derive from it, so BaseGameObject
// finds everything. Objects flagged kDead are passed over though they are still in the list. The
// pointers are not owned and go stale once an object is destroyed.
template <class T>
std::vector<T*> LiveObjects()
{
    std::vector<T*> found;
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        if (auto* obj = dynamic_cast<T*>(gBaseGameObject_list_BB47C4->ItemAt(i)))
        {
            if (!obj->mFlags.Get(BaseGameObject::kDead))
            {
                found.push_back(obj);
            }
        }
    }
    return found;
}

// The guard's world with the files of its fall, its background shot, its falling down dead and its
// beat, and those of the muzzle flashes and the spent case.
class GroxCombatTest : public GroxWorldTest
{
protected:
    void SetUp() override
    {
        GroxWorldTest::SetUp();
        for (s32 id : {415, 417, 418, 426, 319, 360, 344})
        {
            PutInHeap(Fixtures::WriteAnimResource(Fixtures::GroxAnimation(id)).bytes, static_cast<u32>(id));
        }
    }

    // Volumes of the gunshots played since the last clear.
    std::vector<s16> GunshotVolumes() const
    {
        std::vector<s16> volumes;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def == &sSfxEntries_55C2A0[kGunshot])
            {
                // One number can stand for a shot only if both sides are equally loud, so this is
                // checked before the left volume is kept.
                EXPECT_EQ(d.left, d.right);
                volumes.push_back(d.left);
            }
        }
        return volumes;
    }

    // Stands a victim on the floor line's height, alive with health 1. mScale is the plane flag, 1
    // at full size and 0 at any other scale, and must agree with the scale given to Make. The
    // caller destroys the victim.
    Victim* MakeVictim(FixedPoint x, MivoTypes type, FixedPoint scale = FP(1))
    {
        auto* victim = mivo_new<Victim>();
        victim->Make(mAnim, x, FP(kFloorY), scale, type);
        victim->mScale = FP_Equal(scale, FP(1)) ? 1 : 0;
        victim->mHealth = FP(1);
        return victim;
    }

    static void SetNumShots(Grox* guard, s16 shots)
    {
        // Written as bytes at the field's offset in the guard's copy of its record, so no s16
        // pointer into the record is needed.
        std::memcpy(&guard->mPathRecordCopy[GroxRecord::kNumShots], &shots, sizeof(shots));
    }

    // A guard whose brain leaves the motions alone.
    Grox* MakeQuietGuard(s16 x = kGuardX, bool left = false, bool half = false,
                         std::vector<Fixtures::PathLineDesc> lines = {})
    {
        Grox* guard = MakeGuard(x, left, half, std::move(lines));
        // With the empty brain and no next motion waiting, a change of motion comes from the
        // motion's own code, the held buttons or the test. MakeGuard has set both by now, so they
        // are overwritten last.
        guard->SetBrain(&Grox::Brain_Empty_5_4B3220);
        guard->mNextMotion = -1;
        return guard;
    }

    // One frame of the main loop with the frame counter one on.
    static void Tick(Grox* guard)
    {
        Frame(guard);
        // Counted on after the frame, so the guard's code saw a number one lower than the one a
        // test reads afterwards.
        ++sGnFrame_5C1B84;
    }

    s32 BodySoundsAt(s16 index) const { return BodySoundsPlayed(index); }

    // A guard in the air one unit above the floor at kFloorY, falling at 5, its last floor line at
    // lastLineY, with a soft-landing record under it or not.
    Grox* MakeFallingGuard(FixedPoint lastLineY, bool softRecord)
    {
        std::vector<std::vector<Fixtures::PathRecordDesc>> records(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
        records[1].push_back(Fixtures::GroxPathRecord(kGuardX, kFloorY, Fixtures::GroxFields{}));
        if (softRecord)
        {
            // The box reaches 20 to either side of the guard, from 20 above the floor to 5 below
            // it, so the place where the guard lands lies inside.
            records[1].push_back({static_cast<u16>(TlvTypes::SoftLanding_75), 0, 0, static_cast<s16>(kGuardX - 20),
                                  kFloorY - 20, static_cast<s16>(kGuardX + 20), kFloorY + 5, {}});
        }
        UseWorld({Floor(380, 745, kFloorY)}, records);
        *mLevelEntry = mData;
        Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Grox_15, 0);
        EXPECT_NE(record, nullptr);
        auto* guard = mivo_new<Grox>();
        guard->ctor_4B1370(record, static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record)));
        guard->SetBrain(&Grox::Brain_Empty_5_4B3220);
        guard->mNextMotion = -1;
        // From here the state left by the constructor is overwritten. Without a line the guard
        // counts as in the air, and at 5 a frame it crosses the one unit down to the floor in a
        // single update.
        guard->mCollisionLine = nullptr;
        guard->mPosX = FP(kGuardX);
        guard->mPosY = FP(kFloorY - 1);
        // The height of the fall is measured from here to the landing, so this value alone decides
        // how far the guard has fallen, however short its real drop.
        guard->mLastLineY = lastLineY;
        guard->mVelocityX = FixedPoint{};
        guard->mVelocityY = FP(5);
        guard->mHealth = FP(1);
        return guard;
    }

    static s32 Shoot(Grox* guard)
    {
        // Calls the animation's frame callback directly, with the muzzle as an x and y offset from
        // the guard, so one shot can be tested without playing the motion.
        s16 muzzle[2] = {Fixtures::kGroxMuzzleX, Fixtures::kGroxMuzzleY};
        return Animation_OnFrame_Grox_4C0600(guard, muzzle);
    }
};

TEST_F(GroxCombatTest, TheShotBySideSizeAndAllegiance)
{
    enum class Side
    {
        eGuards,
        ePossessed,
        eBoss,
    };
    const struct
    {
        Side side;
        bool half;
        bool left;
        BulletType kind;
    } cases[] = {
        {Side::eGuards, false, false, BulletType::eLevelShotPlayerSide_2},
        {Side::eGuards, false, true, BulletType::eLevelShotPlayerSide_2},
        {Side::eGuards, true, true, BulletType::eLevelShotPlayerSide_2},
        {Side::ePossessed, false, true, BulletType::eLevelShot_0},
        {Side::ePossessed, true, false, BulletType::eLevelShot_0},
        {Side::eBoss, false, false, BulletType::eLevelShot_0},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(static_cast<s32>(c.side)) + (c.half ? " half" : " full") +
                                 (c.left ? " left" : " right");
        Grox* guard = MakeGuard(kGuardX, c.left, c.half);
        if (c.side == Side::ePossessed)
        {
            guard->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        else if (c.side == Side::eBoss)
        {
            // The boss's side is told by the brain and not by a flag: with this brain an otherwise
            // ordinary guard fires the same kind of bullet as a possessed one.
            guard->SetBrain(&Grox::Brain_ListeningToBostrel_4_4B9D20);
        }
        mSounds->Clear();
        // Events are cleared first, so the guard found under the two events below can only have
        // been put there by this shot.
        Events_Reset_422D70();
        EXPECT_EQ(Shoot(guard), 1);
        Events_Reset_Active_422DA0();

        // Raw(0x8000) is one half in 16.16 fixed point. The muzzle's offsets shrink with the
        // guard, so a muzzle 30 up would be 15 up at half size.
        const FixedPoint scale = c.half ? Raw(0x8000) : FP(1);
        const FixedPoint muzzleY = FP_Add(guard->mPosY, FP_Multiply(FP(Fixtures::kGroxMuzzleY), scale));
        const auto bullets = LiveObjects<Bullet>();
        ASSERT_EQ(bullets.size(), 1u) << what;
        EXPECT_EQ(bullets[0]->mBulletType, c.kind) << what;
        // The bullet takes only its height from the muzzle and starts at the guard's own x. The
        // flash sits at the muzzle on both axes, so its x offset changes sign when the guard faces
        // left.
        EXPECT_EQ(bullets[0]->mXPos, guard->mPosX) << what;
        EXPECT_EQ(bullets[0]->mYPos, muzzleY) << what;
        EXPECT_EQ(bullets[0]->mXDistance, FP(c.left ? -640 : 640)) << what;
        EXPECT_EQ(bullets[0]->mSpriteScale, scale) << what;
        EXPECT_EQ(bullets[0]->mShooterId, guard->mObjectId) << what;
        EXPECT_EQ(bullets[0]->UpdateDelay(), 1) << what;

        const auto flashes = LiveObjects<Particle>();
        ASSERT_EQ(flashes.size(), 1u) << what;
        const FixedPoint dx = FP_Multiply(FP(Fixtures::kGroxMuzzleX), scale);
        EXPECT_EQ(flashes[0]->mPosX, c.left ? FP_Subtract(guard->mPosX, dx) : FP_Add(guard->mPosX, dx)) << what;
        EXPECT_EQ(flashes[0]->mPosY, muzzleY) << what;
        EXPECT_EQ((flashes[0]->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, c.left) << what;

        // From the background the shot is quieter and drops no case; the case flies out behind.
        const auto shells = LiveObjects<BulletShell>();
        EXPECT_EQ(GunshotVolumes(), std::vector<s16>{static_cast<s16>(c.half ? 85 : 127)}) << what;
        ASSERT_EQ(shells.size(), c.half ? 0u : 1u) << what;
        if (!c.half)
        {
            EXPECT_EQ(shells[0]->mPosX, guard->mPosX) << what;
            EXPECT_EQ(shells[0]->mPosY, muzzleY) << what;
            EXPECT_EQ((shells[0]->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, !c.left) << what;
        }
        EXPECT_EQ(Event_Get_422C00(kEventShooting), guard) << what;
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), guard) << what;

        // Flags everything alive, the guard included, so that LiveObjects starts the next case
        // from nothing; otherwise the counts of exactly one bullet and one flash would fail from
        // the second case on.
        for (BaseGameObject* obj : LiveObjects<BaseGameObject>())
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, AGuardWhoseUpdateIsDelayedDoesNotFire)
{
    Grox* guard = MakeGuard();
    guard->SetUpdateDelay(1);
    mSounds->Clear();
    // The callback returns 1 here as it does for a real shot, so its result does not tell whether
    // the gun went off.
    EXPECT_EQ(Shoot(guard), 1);
    Events_Reset_Active_422DA0();
    EXPECT_TRUE(LiveObjects<Bullet>().empty());
    EXPECT_TRUE(LiveObjects<Particle>().empty());
    EXPECT_TRUE(LiveObjects<BulletShell>().empty());
    EXPECT_TRUE(GunshotVolumes().empty());
    EXPECT_EQ(Event_Get_422C00(kEventShooting), nullptr);
    Destroy(guard);
}

// The shooting cycle fires on its fourth frame, every time round while the guard goes on shooting.
TEST_F(GroxCombatTest, TheShootingCycleFiresOnItsFiringFrame)
{
    Grox* guard = MakeQuietGuard();
    StartMotion(guard, 6);
    std::vector<s32> shotFrames;
    std::size_t bullets = 0;
    for (s32 i = 0; i < 12; i++)
    {
        const s16 frame = guard->mAnimation.mCurrentFrame;
        Tick(guard);
        if (LiveObjects<Bullet>().size() != bullets)
        {
            bullets = LiveObjects<Bullet>().size();
            // Read after the tick that added the bullet, when the animation stands on 3; frames
            // count from 0, so that is the fourth. Twelve ticks must give three shots.
            shotFrames.push_back(guard->mAnimation.mCurrentFrame);
        }
        ASSERT_EQ(guard->mCurrentMotion, 6) << frame;
    }
    EXPECT_EQ(shotFrames, (std::vector<s32>{3, 3, 3}));
    Destroy(guard);
}

TEST_F(GroxCombatTest, AtTheEndOfACycleTheNextMotionLowersTheGunOrNot)
{
    const struct
    {
        bool steered;
        u32 held;
        bool half;
        s16 next;
        s16 motion;
        // A next motion of 0 is used up when the gun is lowered, while 2 stays waiting behind
        // motion 13. A next motion of 6 keeps the cycle going and is not cleared.
        s16 nextAfter;
    } cases[] = {
        {false, 0, false, -1, 6, -1},
        {false, 0, false, 6, 6, 6},
        {false, 0, false, 0, 13, -1},
        {false, 0, false, 2, 13, 2},
        {true, 0, false, -1, 13, -1},                  // trigger let go
        {true, Cmd::eThrow | Cmd::eDown, true, -1, 6, -1}, // aiming down from the background
        {true, Cmd::eThrow | Cmd::eDown, true, 0, 13, -1},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.steered) + " " + std::to_string(c.next);
        Grox* guard = MakeQuietGuard(kGuardX, false, c.half);
        if (c.steered)
        {
            Steer(guard);
        }
        Hold(c.held);
        StartMotion(guard, 6);
        // Stops on the last frame of the cycle, so that the single Frame below is the one that
        // chooses what follows.
        FramesUntil(guard, static_cast<s16>(FramesOf(6) - 1));
        // Set 100 frames ahead to keep the steered guard's recoil out of this test; it would
        // otherwise be another way out of motion 6.
        guard->mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + 100;
        guard->mNextMotion = c.next;
        mSounds->Clear();
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, c.motion) << what;
        EXPECT_EQ(guard->mNextMotion, c.nextAfter) << what;
        using Played = std::vector<Fixtures::SoundCalls::PlayedSequence>;
        const Played lowered = c.motion == 13 ? Played{{kLowerGunSequence, 1, 1}} : Played{};
        EXPECT_EQ(mSounds->PlayedSequences(), lowered) << what;
        // The steered character is a global pointer to this guard, so it is cleared before the
        // guard is destroyed and before the next case, which may not be steered.
        sControlledCharacter_5C1B8C = nullptr;
        Hold(0);
        Destroy(guard);
    }
}

// Firing 60 frames kicks the steered guard a block back at an eighth of a block a frame, when
// nothing stands in the way at its feet or 45 up; then it fires on from the cycle's frame 2.
TEST_F(GroxCombatTest, TheSteeredGuardStepsBackAfterSixtyFramesOfFire)
{
    // The last three walls pin down the upper probe: one reaching from 40 to 45 stops the step
    // back, while one from 30 to 44 and one from 46 to 60 do not. The probe is therefore at 45
    // exactly, and a wall has to include that height.
    const struct
    {
        bool half;
        bool left;
        s16 wallBottom; // above the floor; 0: no wall
        // This is the field tested for having a wall. Both heights count upward from the floor, so
        // a bottom of -5 puts the wall's lower end 5 below it.
        s16 wallTop;
        // In 16.16 fixed point, against the way the guard faces: 25 / 8 = 3.125 is 0x32000 and 13
        // / 8 = 1.625 is 0x1A000. 0 stands for a guard that must not step back at all.
        s32 velocity;
    } cases[] = {
        {false, false, 0, 0, -0x32000},
        {false, true, 0, 0, 0x32000},
        {true, false, 0, 0, -0x1A000},
        {false, false, -5, 20, 0},  // at the feet
        {false, false, 30, 60, 0},  // at the chest
        {false, false, 50, 80, -0x32000}, // above the head
        {true, false, 18, 30, 0},   // 45 up at half size is 22.5
        {false, false, 40, 45, 0},        // reaching 45 up
        {false, false, 30, 44, -0x32000}, // up to 44
        {false, false, 46, 60, -0x32000}, // from 46 up
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.half) + " " + std::to_string(c.left) + " " +
                                 std::to_string(c.wallBottom);
        std::vector<Fixtures::PathLineDesc> lines = {Floor(380, 745, kFloorY, c.half)};
        if (c.wallTop)
        {
            // Within the block behind: 25 at full size, 13 at half.
            const s16 within = c.half ? 10 : 15;
            // Behind is to the left of a guard facing right, so at full size the wall stands at
            // kGuardX - 15.
            const s16 behind = static_cast<s16>(c.left ? kGuardX + within : kGuardX - within);
            lines.push_back(Wall(behind, static_cast<s16>(kFloorY - c.wallTop),
                                 static_cast<s16>(kFloorY - c.wallBottom), c.half));
        }
        Grox* guard = MakeQuietGuard(kGuardX, c.left, c.half, lines);
        Steer(guard);
        Hold(Cmd::eThrow);
        sGnFrame_5C1B84 = 1000;
        StartMotion(guard, 6);
        // The counter stands at 1000, so the recoil falls due after sixty frames, and then only at
        // the end of a cycle.
        guard->mMotionTimer = 1060;
        s32 frames = 0;
        // Seventy ticks run well past the timer, so a guard still in motion 6 was held by the wall
        // and not by the time.
        while (guard->mCurrentMotion == 6 && frames < 70)
        {
            Tick(guard);
            frames++;
        }
        if (c.velocity == 0)
        {
            EXPECT_EQ(guard->mCurrentMotion, 6) << what;
            EXPECT_EQ(guard->mVelocityX.fpValue, 0) << what;
        }
        else
        {
            ASSERT_EQ(guard->mCurrentMotion, 19) << what;
            // The first end of a cycle at or past the timer.
            EXPECT_GE(static_cast<s32>(sGnFrame_5C1B84), 1060) << what;
            EXPECT_LE(static_cast<s32>(sGnFrame_5C1B84), 1064) << what;
            EXPECT_EQ(guard->mVelocityX.fpValue, c.velocity) << what;
            const FixedPoint start = guard->mPosX;
            // The count goes on from the loop above, so the firing and the step back share a limit
            // of 100 ticks and a guard stuck in motion 19 fails instead of hanging the test.
            while (guard->mCurrentMotion == 19 && frames < 100)
            {
                Tick(guard);
                frames++;
            }
            EXPECT_EQ(guard->mCurrentMotion, 6) << what;
            EXPECT_EQ(guard->mAnimation.mCurrentFrame, 2) << what;
            // The guard set its timer before Tick moved the counter on, hence the 1 taken off. If
            // the counter now reads 1070, the guard ran in frame 1069 and its next recoil is due
            // at 1129.
            EXPECT_EQ(guard->mMotionTimer, static_cast<s32>(sGnFrame_5C1B84) - 1 + 60) << what;
            EXPECT_EQ(guard->mVelocityX.fpValue, 0) << what;
            EXPECT_NE(guard->mPosX, start) << what;
        }
        sControlledCharacter_5C1B8C = nullptr;
        Hold(0);
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, PullingBackStepsBackAtOnceAndLettingGoLowersTheGun)
{
    Grox* guard = MakeQuietGuard(kGuardX, true);
    Steer(guard);
    // The guard faces left, so holding right pulls it back, and the velocity wanted below is
    // positive.
    Hold(Cmd::eThrow | Cmd::eRight);
    sGnFrame_5C1B84 = 1000;
    StartMotion(guard, 6);
    // Far beyond the counter at 1000, so the step back can only come from the held direction and
    // not from sixty frames of fire.
    guard->mMotionTimer = 5000;
    FramesUntil(guard, static_cast<s16>(FramesOf(6) - 1));
    Tick(guard);
    ASSERT_EQ(guard->mCurrentMotion, 19);
    EXPECT_EQ(guard->mVelocityX.fpValue, 0x32000);
    // Let go during the step back, which still plays to its end; only then does the guard lower
    // its gun instead of firing on.
    Hold(0);
    mSounds->Clear();
    FramesUntil(guard, static_cast<s16>(FramesOf(19) - 1));
    Tick(guard);
    EXPECT_EQ(guard->mCurrentMotion, 13);
    EXPECT_EQ(mSounds->PlayedSequences(),
              (std::vector<Fixtures::SoundCalls::PlayedSequence>{{kLowerGunSequence, 1, 1}}));
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(guard);
}

// Stepping back off the end of its line, the guard starts to fall and its gun goes off.
TEST_F(GroxCombatTest, ARecoilOffTheLineFiresAsTheFallBegins)
{
    // The guard faces right 10 units from the line's left end at 380. Stepping back at 3.125 a
    // frame takes it over that end before motion 19 is through.
    Grox* guard = MakeQuietGuard(390, false, false, {Floor(380, 745, kFloorY)});
    Steer(guard);
    Hold(Cmd::eThrow | Cmd::eLeft);
    StartMotion(guard, 6);
    guard->mMotionTimer = 5000;
    FramesUntil(guard, static_cast<s16>(FramesOf(6) - 1));
    Tick(guard);
    ASSERT_EQ(guard->mCurrentMotion, 19);
    std::vector<s16> shotsAtTheFall;
    for (s32 i = 0; i < FramesOf(19) && guard->mCurrentMotion == 19; i++)
    {
        // Cleared before each tick, so the volumes belong to that tick alone and the shot must
        // fall in the very tick that leaves motion 19.
        mSounds->Clear();
        Tick(guard);
        if (guard->mCurrentMotion != 19)
        {
            shotsAtTheFall = GunshotVolumes();
        }
        else
        {
            EXPECT_TRUE(GunshotVolumes().empty());
        }
    }
    EXPECT_EQ(guard->mCurrentMotion, 39);
    EXPECT_EQ(shotsAtTheFall, std::vector<s16>{127});
    sControlledCharacter_5C1B8C = nullptr;
    Hold(0);
    Destroy(guard);
}

// From the background the guard fires once a cycle on frame 7 toward the viewer: 12 above its feet,
// reaching 640, with the shots of its burst still to come.
TEST_F(GroxCombatTest, TheBackgroundShotByWhoIsShooting)
{
    const struct
    {
        bool steered;
        s16 numShots;
        s16 shotCount;
        BulletType kind;
        // Shots left after this one: numShots less shotCount less 1, so 3 - 0 - 1 = 2 and 3 - 2 -
        // 1 = 0. The bullet carries the number in mLeadCount.
        s16 toCome;
    } cases[] = {
        {false, 3, 0, BulletType::eZShot_3, 2},
        {false, 3, 2, BulletType::eZShot_3, 0},
        {true, 1, 0, BulletType::eZShotControlled_1, 0},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.steered) + " " + std::to_string(c.shotCount);
        Grox* guard = MakeQuietGuard(kGuardX, false, true);
        SetNumShots(guard, c.numShots);
        guard->mShotCount = c.shotCount;
        if (c.steered)
        {
            Steer(guard);
            Hold(Cmd::eThrow | Cmd::eDown);
        }
        StartMotion(guard, 42);
        Events_Reset_422D70();
        mSounds->Clear();
        // Stops with the animation on 7 before that frame has been acted on, so there must be no
        // bullet yet and the next Frame fires it.
        FramesUntil(guard, 7);
        EXPECT_TRUE(LiveObjects<Bullet>().empty()) << what;
        Frame(guard);
        Events_Reset_Active_422DA0();
        const auto bullets = LiveObjects<Bullet>();
        ASSERT_EQ(bullets.size(), 1u) << what;
        EXPECT_EQ(bullets[0]->mBulletType, c.kind) << what;
        EXPECT_EQ(bullets[0]->mXPos, guard->mPosX) << what;
        EXPECT_EQ(bullets[0]->mYPos, FP(kFloorY - 12)) << what;
        EXPECT_EQ(bullets[0]->mXDistance, FP(640)) << what;
        EXPECT_EQ(bullets[0]->mSpriteScale, Raw(0x8000)) << what;
        EXPECT_EQ(bullets[0]->mLeadCount, c.toCome) << what;
        const auto flashes = LiveObjects<Particle>();
        ASSERT_EQ(flashes.size(), 1u) << what;
        EXPECT_EQ(flashes[0]->mPosX, guard->mPosX) << what;
        EXPECT_EQ(flashes[0]->mPosY, FP(kFloorY - 12)) << what;
        EXPECT_EQ(GunshotVolumes(), std::vector<s16>{85}) << what;
        EXPECT_EQ(Event_Get_422C00(kEventShooting), guard) << what;
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), guard) << what;

        // The cycle goes on while the guard keeps shooting; then it lowers the gun and stands.
        FramesUntil(guard, static_cast<s16>(FramesOf(42) - 1));
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 42) << what;
        if (c.steered)
        {
            // Only down is let go. The trigger is still held, so it takes both buttons to keep a
            // steered guard firing toward the viewer.
            Hold(Cmd::eThrow);
        }
        else
        {
            guard->mNextMotion = 0;
        }
        FramesUntil(guard, static_cast<s16>(FramesOf(42) - 1));
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 43) << what;
        // The waiting 0 has been used up by lowering the gun, which leads to motion 0 by itself.
        EXPECT_EQ(guard->mNextMotion, -1) << what;
        FramesUntil(guard, static_cast<s16>(FramesOf(43) - 1));
        Frame(guard);
        EXPECT_EQ(guard->mCurrentMotion, 0) << what;

        for (BaseGameObject* obj : LiveObjects<BaseGameObject>())
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Hold(0);
        Destroy(guard);
    }
}

// Getting up after a knockback moves by the square of the scale, after waking by the scale.
TEST_F(GroxCombatTest, GettingUpMovesOnFramesNineToEleven)
{
    const struct
    {
        s16 motion;
        bool half;
        bool left;
        // The wall stands 20 ahead, from 10 to 60 above the floor. It holds motion 35 still on all
        // three frames, while motion 33 moves by the same steps with or without it.
        bool wallAhead;
        // Raw fixed point for frames 9, 10 and 11. Motion 35 moves 3, 13 and 9 at full size and a
        // quarter of that at half, so 3 becomes 0.75, or 0xC000. Motion 33 moves 7, 12 and 6 and
        // only halves them, so 7 becomes 3.5, or 0x38000.
        s32 steps[3];
    } cases[] = {
        {35, false, false, false, {0x30000, 0xD0000, 0x90000}},
        {35, true, false, false, {0xC000, 0x34000, 0x24000}},
        {35, true, true, false, {-0xC000, -0x34000, -0x24000}},
        {35, false, false, true, {0, 0, 0}},
        {33, false, false, false, {0x70000, 0xC0000, 0x60000}},
        {33, true, true, false, {-0x38000, -0x60000, -0x30000}},
        {33, false, false, true, {0x70000, 0xC0000, 0x60000}},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(c.motion) + " " + std::to_string(c.half) + " " +
                                 std::to_string(c.left) + " " + std::to_string(c.wallAhead);
        std::vector<Fixtures::PathLineDesc> lines = {Floor(380, 745, kFloorY, c.half)};
        if (c.wallAhead)
        {
            lines.push_back(Wall(static_cast<s16>(kGuardX + 20), kFloorY - 60, kFloorY - 10, c.half));
        }
        Grox* guard = MakeQuietGuard(kGuardX, c.left, c.half, lines);
        sActiveHero_5C1B68->mHealth = FP(1);
        StartMotion(guard, c.motion);
        std::vector<s32> moved;
        // One tick short of the whole motion, so that each of these must leave the guard in it;
        // the tick after the loop ends it in motion 0.
        for (s32 i = 0; i < FramesOf(c.motion) - 1; i++)
        {
            const FixedPoint before = guard->mPosX;
            // Read before the tick, which may move the animation on, so that a step is booked to
            // the frame the motion ran in.
            const s16 frame = guard->mAnimation.mCurrentFrame;
            Tick(guard);
            ASSERT_EQ(guard->mCurrentMotion, c.motion) << what << " frame " << frame;
            if (frame >= 9 && frame <= 11)
            {
                moved.push_back(FP_Subtract(guard->mPosX, before).fpValue);
            }
            else
            {
                EXPECT_EQ(guard->mPosX, before) << what << " frame " << frame;
            }
        }
        EXPECT_EQ(moved, (std::vector<s32>{c.steps[0], c.steps[1], c.steps[2]})) << what;
        Tick(guard);
        EXPECT_EQ(guard->mCurrentMotion, 0) << what;
        Destroy(guard);
    }
}

// The grunts of getting up, the reload's clicks, by frame.
TEST_F(GroxCombatTest, SoundsByFrame)
{
    const struct
    {
        s16 motion;
        s16 sound;
        std::vector<s32> frames;
    } cases[] = {
        {12, 6, {1}},
        {12, 7, {4}},
        {35, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {35, 2, {9}},
        {33, 0, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {33, 2, {9}},
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeQuietGuard();
        StartMotion(guard, c.motion);
        std::vector<s32> frames;
        for (s32 i = 0; i < FramesOf(c.motion); i++)
        {
            mSounds->Clear();
            const s16 frame = guard->mAnimation.mCurrentFrame;
            Tick(guard);
            // Adds the frame once for each sound, so a sound played twice in one frame would be
            // listed twice and fail.
            for (s32 n = BodySoundsAt(c.sound); n > 0; n--)
            {
                frames.push_back(frame);
            }
        }
        EXPECT_EQ(frames, c.frames) << c.motion << " sound " << c.sound;
        Destroy(guard);
    }
}

// The thud of a guard hitting the floor: environment sound 6 (its entry 2) at volume 80 and pitch
// -200, two thirds as loud at half size, on frame 4 only.
TEST_F(GroxCombatTest, KnockedBackAndFallenDownGuardsThudOnFrameFour)
{
    const struct
    {
        s16 motion;
        bool half;
        // At half size 80 * 2 / 3 = 53.3, and the fraction is dropped.
        s16 volume;
    } cases[] = {{34, false, 80}, {34, true, 53}, {44, false, 80}, {44, true, 53}};
    for (const auto& c : cases)
    {
        Grox* guard = MakeQuietGuard(kGuardX, false, c.half);
        StartMotion(guard, c.motion);
        // Kept far ahead so that the timer does not run out while the motion's frames are played
        // through.
        guard->mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + 1000;
        std::vector<s32> frames;
        for (s32 i = 0; i < FramesOf(c.motion); i++)
        {
            mSounds->Clear();
            const s16 frame = guard->mAnimation.mCurrentFrame;
            Tick(guard);
            for (const auto& d : mSounds->Definitions())
            {
                if (d.def == &sEnvironmentSfx_table[2])
                {
                    frames.push_back(frame);
                    EXPECT_EQ(d.left, c.volume) << c.motion;
                    EXPECT_EQ(d.right, c.volume) << c.motion;
                    EXPECT_EQ(d.pitchMin, -200) << c.motion;
                }
            }
        }
        EXPECT_EQ(frames, std::vector<s32>{4}) << c.motion << (c.half ? " half" : " full");
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, AKnockedBackGuardBrakesThenGetsUpOnlyWhileTheHeroLives)
{
    const struct
    {
        bool half;
        bool heroAlive;
        // Taken off the speed each frame: 0x63D7 is about 0.39, and 0x31EB is half of it, rounded
        // down.
        s32 braking;
        s16 motionAtEnd;
    } cases[] = {
        {false, true, 0x63D7, 35},
        {true, true, 0x31EB, 35},
        {false, false, 0x63D7, 34},
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeQuietGuard(kGuardX, false, c.half);
        sActiveHero_5C1B68->mHealth = c.heroAlive ? FP(1) : FixedPoint{};
        StartMotion(guard, 34);
        // Backward for a guard facing right, so braking adds to the velocity: after one tick at
        // full size it is -0x40000 + 0x63D7.
        guard->mVelocityX = FP(-4);
        // Runs out after 10 of the 21 ticks below. A guard still in motion 34 at the end is thus
        // kept down by the hero's death and not by its timer.
        guard->mMotionTimer = static_cast<s32>(sGnFrame_5C1B84) + 10;
        Tick(guard);
        EXPECT_EQ(guard->mVelocityX.fpValue, -0x40000 + c.braking) << c.half;
        for (s32 i = 0; i < 20; i++)
        {
            Tick(guard);
        }
        EXPECT_EQ(guard->mCurrentMotion, c.motionAtEnd) << c.half << c.heroAlive;
        EXPECT_EQ(guard->mVelocityX.fpValue, 0);
        Destroy(guard);
    }
    // The last case leaves the hero dead, so its health is put back here.
    sActiveHero_5C1B68->mHealth = FP(1);
}

// Snores at now % 60 and (now - 20) % 60, each with a letter behind the head while the guard is in
// the camera.
TEST_F(GroxCombatTest, TheSleeperSnoresTwiceAMinute)
{
    const struct
    {
        s16 x;
        bool left;
        bool half;
        bool inCamera;
    } cases[] = {
        {kGuardX, false, false, true},
        {kGuardX, true, true, true},
        {900, false, false, false}, // the camera beside: heard, not seen
    };
    for (const auto& c : cases)
    {
        // The floor runs on to 1100 so that the guard at 900 has a line to lie on as well.
        Grox* guard = MakeQuietGuard(c.x, c.left, c.half, {Floor(380, 1100, kFloorY, c.half)});
        StartMotion(guard, 32);
        std::vector<s32> in;
        std::vector<s32> out;
        for (s32 now = 0; now < 130; now++)
        {
            // Set by hand and run with Frame, not Tick, so that the guard sees exactly this
            // number. From 0 to 129 the first snore falls on 0, 60 and 120, the second on 20 and
            // 80.
            sGnFrame_5C1B84 = static_cast<u32>(now);
            mSounds->Clear();
            // Letters from earlier snores are still in the list, so only the increase over this
            // frame is compared: one for a snore in the camera, none otherwise.
            const std::size_t letters = LiveObjects<SnoozeParticle>().size();
            Frame(guard);
            if (BodySoundsAt(4))
            {
                in.push_back(now);
            }
            if (BodySoundsAt(5))
            {
                out.push_back(now);
            }
            const bool snored = BodySoundsAt(4) || BodySoundsAt(5);
            ASSERT_EQ(LiveObjects<SnoozeParticle>().size(), letters + (snored && c.inCamera ? 1 : 0)) << now;
        }
        EXPECT_EQ(in, (std::vector<s32>{0, 60, 120})) << c.x;
        EXPECT_EQ(out, (std::vector<s32>{20, 80})) << c.x;
        EXPECT_EQ(guard->mCurrentMotion, 32);
        if (c.inCamera)
        {
            const FixedPoint scale = c.half ? Raw(0x8000) : FP(1);
            const SnoozeParticle* letter = LiveObjects<SnoozeParticle>().front();
            // Behind is against the facing: 20 to the right of a sleeper facing left and 20 to the
            // left of one facing right. At half size the letter starts 10 to the side and 5 up.
            const FixedPoint behind = Scaled(scale, c.left ? 20 : -20);
            EXPECT_EQ(letter->mStartX, FP_Add(guard->mPosX, behind)) << c.x;
            EXPECT_EQ(letter->mStartY, FP_Subtract(guard->mPosY, Scaled(scale, 10))) << c.x;
        }
        for (BaseGameObject* obj : LiveObjects<BaseGameObject>())
        {
            obj->mFlags.Set(BaseGameObject::kDead);
        }
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, WakingPopsEverySnoreOnScreenOthersToo)
{
    Grox* sleeper = MakeQuietGuard();
    std::vector<SnoozeParticle*> letters;
    for (s32 i = 0; i < 3; i++)
    {
        // Made directly and not by the sleeper's snoring, so they stand for the letters of other
        // sleepers.
        auto* letter = mivo_new<SnoozeParticle>();
        letter->ctor_4B06F0(FP(400 + 40 * i), FP(150), static_cast<Layer>(27), FP(1));
        letters.push_back(letter);
    }
    StartMotion(sleeper, 32);
    // Asks the sleeper to wake. The first tick only changes the motion and leaves the letters
    // rising; they burst in the second, when motion 33 itself first runs.
    sleeper->mNextMotion = 33;
    Tick(sleeper);
    EXPECT_EQ(sleeper->mCurrentMotion, 33);
    EXPECT_EQ(sleeper->mNextMotion, -1);
    for (SnoozeParticle* letter : letters)
    {
        EXPECT_EQ(letter->mState, SnoozeParticle::kRising);
    }
    Tick(sleeper);
    for (SnoozeParticle* letter : letters)
    {
        EXPECT_EQ(letter->mState, SnoozeParticle::kBursting);
    }
    Destroy(sleeper);
}

TEST_F(GroxCombatTest, AGuardThatGotUpFromSleepAsksForMusicFourOnItsLastFrame)
{
    // The controller must exist before the guard runs, since the test reads its kind through the
    // global pointer after every tick.
    ASSERT_EQ(MusicController::Create_47FC40(), 1);
    Grox* guard = MakeQuietGuard();
    StartMotion(guard, 33);
    // Runs all frames but the last, each of which must leave the music at 0; the single tick after
    // the loop makes the request.
    for (s32 i = 0; i + 1 < FramesOf(33); i++)
    {
        Tick(guard);
        ASSERT_EQ(static_cast<s32>(pMusicController_5C3020->mKind), 0) << i;
    }
    Tick(guard);
    EXPECT_EQ(static_cast<s32>(pMusicController_5C3020->mKind), 4);
    Destroy(guard);
}

// Walking and turning ask for music 4 while the music is of kind 4 or less; running asks for 8
// unless the music is 9.
TEST_F(GroxCombatTest, WalkingTurningAndRunningAskForTheirMusic)
{
    ASSERT_EQ(MusicController::Create_47FC40(), 1);
    const struct
    {
        s16 motion;
        s32 kindBefore;
        // Walking over 5 leaves 5. Running takes even a higher kind down, from 10 to 8, and leaves
        // only 9 as it is.
        s32 kindAfter;
    } cases[] = {
        {2, 0, 4}, {2, 4, 4}, {2, 5, 5}, {5, 3, 4}, {5, 5, 5}, {4, 0, 8}, {4, 8, 8}, {4, 10, 8}, {4, 9, 9},
    };
    for (const auto& c : cases)
    {
        Grox* guard = MakeQuietGuard();
        StartMotion(guard, c.motion);
        // Set after StartMotion, so that the one tick that follows is all that can change the
        // kind.
        pMusicController_5C3020->mKind = static_cast<MusicController::MusicTypes>(c.kindBefore);
        Tick(guard);
        EXPECT_EQ(static_cast<s32>(pMusicController_5C3020->mKind), c.kindAfter)
            << "motion " << c.motion << " over music " << c.kindBefore;
        Destroy(guard);
    }
}

// The beat swings on frame 5 and on frame 8 hits the first worker or crawling guard in reach, of
// the guard's plane and alive, in the list of the living.
TEST_F(GroxCombatTest, TheBeatHitsOnlyTheFirstInReach)
{
    enum class First
    {
        eWorker,
        eCrawler,
        eDead,
        eOtherPlane,
        eNotAWorker,
        eBehind,
    };
    const struct
    {
        First first;
        s32 hit; // 0 the first, 1 the second
    } cases[] = {
        {First::eWorker, 0}, {First::eCrawler, 0},   {First::eDead, 1},
        {First::eOtherPlane, 1}, {First::eNotAWorker, 1}, {First::eBehind, 1},
    };
    for (const auto& c : cases)
    {
        const s32 what = static_cast<s32>(c.first);
        Grox* guard = MakeQuietGuard();
        const FixedPoint ahead = FP(kGuardX + 12);
        // The first victim stands 12 ahead, or 40 behind for the case out of reach. It is made
        // before the second, so it also comes first among the living.
        Victim* first = MakeVictim(c.first == First::eBehind ? FP(kGuardX - 40) : ahead,
                                   c.first == First::eCrawler    ? MivoTypes::eCrawlingGrox_26
                                   : c.first == First::eNotAWorker ? MivoTypes::eDove_35
                                                                   : MivoTypes::eTallek_110);
        if (c.first == First::eDead)
        {
            first->mHealth = FixedPoint{};
        }
        if (c.first == First::eOtherPlane)
        {
            // Only the plane flag is changed. Place, size and type still fit, so the flag alone
            // must make the beat pass this victim over.
            first->mScale = 0;
        }
        // This one can always be hit, 16 ahead and alive. It takes the blow when the first is
        // passed over and must get none when the first is struck, which shows that the beat stops
        // after one.
        Victim* second = MakeVictim(FP(kGuardX + 16), MivoTypes::eTallek_110);
        StartMotion(guard, 51);
        mSounds->Clear();
        std::vector<s32> swings;
        for (s32 i = 0; i < FramesOf(51) - 1; i++)
        {
            const s16 frame = guard->mAnimation.mCurrentFrame;
            const std::size_t effects = mSounds->Effects().size();
            Tick(guard);
            if (mSounds->Effects().size() != effects)
            {
                EXPECT_EQ(mSounds->Effects().back(), (Fixtures::SoundCalls::Effect{kSwing, 90, -300, 0x10000}));
                swings.push_back(frame);
            }
            EXPECT_EQ(guard->mCurrentMotion, 51);
        }
        EXPECT_EQ(swings, std::vector<s32>{5}) << what;
        // The whole list is compared, so a second blow on the same victim or a blow from anyone
        // but this guard fails too.
        EXPECT_EQ(first->mHitsFrom, c.hit == 0 ? std::vector<BaseGameObject*>{guard} : std::vector<BaseGameObject*>{})
            << what;
        EXPECT_EQ(second->mHitsFrom, c.hit == 1 ? std::vector<BaseGameObject*>{guard} : std::vector<BaseGameObject*>{})
            << what;
        s32 thuds = 0;
        for (const auto& d : mSounds->Definitions())
        {
            if (d.def == &sSfxEntries_55C2A0[kBeatHit])
            {
                EXPECT_EQ(d.left, 60);
                thuds++;
            }
        }
        EXPECT_EQ(thuds, 1) << what;
        // The last frame of the beat, kept out of the loop because it returns the guard to
        // standing.
        Tick(guard);
        EXPECT_EQ(guard->mCurrentMotion, 0) << what;
        Destroy(first);
        Destroy(second);
        Destroy(guard);
    }
}

// A knocked-back guard that lands from more than 180 below its last floor, with no soft-landing
// record under it, lands fatally; otherwise it lies on for its 10 frames.
TEST_F(GroxCombatTest, AKnockbackInTheAirLandsFatallyFromHigh)
{
    const struct
    {
        const char* what;
        s32 drop;
        bool softRecord;
        s16 motion;
    } cases[] = {
        {"180", 180, false, 34},
        {"181", 181, false, 41},
        {"181 onto a soft-landing record", 181, true, 34},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Where the landing puts the guard: the drop is measured to there.
        Grox* probe = MakeFallingGuard(FP(kFloorY), false);
        StartMotion(probe, 34);
        // Cleared again after StartMotion, since the motion takes the path through the air only
        // for a guard without a line.
        probe->mCollisionLine = nullptr;
        // The motion is called directly instead of running a frame. At 5 a call the guard reaches
        // the floor in this one, so its position afterwards is where a landing puts it.
        probe->M_Knockback_34_4B68A0();
        ASSERT_EQ(probe->mCurrentMotion, 34);
        const FixedPoint landingY = probe->mPosY;
        Destroy(probe);

        // Heights grow downward, so taking the drop off gives a last line above the landing. 180
        // is the greatest drop survived and 181 the first that kills.
        Grox* guard = MakeFallingGuard(FP_Subtract(landingY, FP(c.drop)), c.softRecord);
        StartMotion(guard, 34);
        guard->mCollisionLine = nullptr;
        sGnFrame_5C1B84 = 300;
        Events_Reset_422D70();
        guard->M_Knockback_34_4B68A0();
        Events_Reset_Active_422DA0();
        EXPECT_NE(guard->mCollisionLine, nullptr);
        EXPECT_EQ(guard->mCurrentMotion, c.motion);
        const bool fatal = c.motion == 41;
        // Counted from 300: a fatal landing sets the timer 30 frames ahead, any other 10.
        EXPECT_EQ(guard->mMotionTimer, fatal ? 330 : 310);
        EXPECT_EQ(guard->mHealth, fatal ? FixedPoint{} : FP(1));
        EXPECT_EQ(Event_Get_422C00(kEventTallekComfort), fatal ? guard : nullptr);
        Destroy(guard);
    }
}

TEST_F(GroxCombatTest, AGuardFallingDownDeadStaysDownOnceItLands)
{
    // The last line is at the floor's own height, so no great drop comes into it and only the
    // landing itself is tested.
    Grox* guard = MakeFallingGuard(FP(kFloorY), false);
    StartMotion(guard, 44);
    guard->mCollisionLine = nullptr;
    guard->M_Smash_44_4B6B90();
    EXPECT_NE(guard->mCollisionLine, nullptr);
    EXPECT_EQ(guard->mCurrentMotion, 44);
    Destroy(guard);
}

} // namespace

} // namespace GroxCombatTests
