/*
 * Tests a wall lock that the hero breaks with a punch, and the whirlwind that carries the lock's
 * orb to a door and then turns on a switch. World lays out a small path with the lock's record,
 * Build makes the lock from that record, and Step runs one frame of the object list and notes the
 * rings and sparkles made in it. The hero, the path, the switch states, the random seed and the
 * frame counter outlive a single table case, so most loops end by destroying the other objects and
 * putting back what they changed. Expected frames are worked out from the counter, which Step
 * moves on as its last act. Save records are written, read back and compared as raw bytes.
 */
#include "Mechanisms/SlapLock.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/AbilityRing.hpp"
#include "Effects/OrbWhirlWind.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Math/Math.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Hero/JexTestFixture.hpp"
#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/PathRecords.hpp"
#include "fixtures/Mivo/SlapLockFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace SlapLockTests {

namespace {

using namespace JexTesting;
using Fixtures::FatalOf;
using LivingWorld::TableOf;

// The lock's record in the camera's cell (1, 0): it hangs at (510, 190).
constexpr s16 kLockLeft = 500;
constexpr s16 kLockTop = 150;
constexpr s16 kLockRight = 520;
constexpr s16 kLockBottom = 190;
// The middle of the record's left and right edges, (500 + 520) / 2, and its bottom edge. Both are
// written out rather than derived, so a change to the four edges above has to be carried over by
// hand.
constexpr s32 kLockX = 510;
constexpr s32 kLockY = 190;
// A grid column a block left of the lock, so that his punch reaches it.
constexpr s32 kHeroX = 487;

constexpr u16 kToggleSwitch = 20;
constexpr u16 kOrbSwitch = 21;
constexpr s16 kDoorId = 7;
constexpr u16 kDuration = 300;
constexpr s16 kPunch = 62;
constexpr s16 kKnockback = 71;
// Cells are numbered along a row of three and then down: 5 is column 2 of row 1, which begins at x
// 2 * 375 = 750 and y 260. The lock's own cell is number 1.
constexpr std::size_t kDoorCell = 5; // x 750 to 1125, y 260 to 520

// Scales are compared as raw fixed-point values with 16 fraction bits, so 0x10000 is 1 and 0x8000
// is one half.
constexpr s32 kHalfRaw = 0x8000;
constexpr s32 kFullRaw = 0x10000;

// Only the three values that change a lock's behaviour from case to case are parameters. A call
// without arguments gives a full-size lock with neither orb nor power, but with its door id, both
// switches and the duration still set.
Fixtures::SlapLockFields Fields(s16 hasOrb = 0, s16 giveInvisibility = 0, s16 scale = 0)
{
    Fixtures::SlapLockFields f;
    f.scale = scale;
    f.targetDoorId = kDoorId;
    f.orbSwitchId = kOrbSwitch;
    f.hasOrb = hasOrb;
    f.giveInvisibility = giveInvisibility;
    f.invisibilityDuration = kDuration;
    f.toggleSwitchId = kToggleSwitch;
    return f;
}

Fixtures::PathRecordDesc Door(s16 left, s16 top, s16 right, s16 bottom, s16 id, s16 scale = 0)
{
    Fixtures::DoorFields f;
    f.doorNumber = id;
    f.scale = scale;
    return Fixtures::DoorRecord(left, top, right, bottom, f);
}

// The shared table's effects played through a definition, with the volume asked for.
std::vector<std::pair<s32, s16>> EffectsHeard(const Fixtures::SoundCalls& calls)
{
    // The left volume is the one kept for each sound, and the order of the calls is preserved, so
    // a test can compare the whole sequence or count one pair in it.
    std::vector<std::pair<s32, s16>> heard;
    for (const auto& d : calls.Definitions())
    {
        // The range test comes first because the subtraction below gives an effect number only for
        // a pointer into this table: the address of entry 105 minus the start gives 105.
        // Definitions kept elsewhere are skipped.
        if (d.def >= sSfxEntries_55C2A0 && d.def < sSfxEntries_55C2A0 + kSoundEffectCount)
        {
            heard.emplace_back(static_cast<s32>(d.def - sSfxEntries_55C2A0), d.left);
        }
    }
    return heard;
}

s16 DefaultVolume(s32 effect)
{
    // Read from the table, so the expected volumes follow it if an entry's default is changed.
    return sSfxEntries_55C2A0[effect].mDefaultVolume;
}

// A whirlwind of orbs that lives until the test ends it: the real one is not built yet and dies at
// once.
class LiveOrb : public OrbWhirlWind
{
public:
    // Runs just the base object's constructor, which is enough for the orb to have an mObjectId
    // that a whirlwind can hold. mSpinTargetId starts at -1, the value the flight test still
    // expects once the orb has been sent off.
    void Make()
    {
        BaseGameObject_ctor_4DBFA0(1, 0);
        mSpinTargetId = -1;
    }
};

// A ring of the kind at the point, kept alive by the test as if it were still flying.
AbilityRing* FlyingRing(RingTypes kind, s32 identity)
{
    // Step deletes whatever is marked dead at the end of a frame, so the mark is cleared for the
    // ring to stay in the list until a test sets it. The identity goes into mTlvInfo, which is
    // what a lock's save record stores for its ring.
    AbilityRing* ring = AbilityRing::Factory_482F80(FP(kLockX), FP(kLockY), kind, FP(1));
    ring->mFlags.Clear(BaseGameObject::kDead);
    ring->mTlvInfo = identity;
    return ring;
}

// A copy of the ring's values in the frame it appeared. Holding the ring itself would not do, as
// it may be deleted by the time a test looks at it.
struct RingSeen
{
    RingTypes kind;
    s32 x;
    s32 y;
    s32 scaleRaw;
    u32 frame;
};

struct SparkleSeen
{
    s32 x;
    s32 y;
    s32 scaleRaw;
    s16 layer;
    u32 frame;
};

// The fixture keeps one hero for the whole test and lets each table case build its own world and
// lock around him. Tests that must change something between the laying out of the record and the
// lock's constructor call World and Build themselves; the others use MakeLock.
class SlapLockTest : public JexTest
{
protected:
    void SetUp() override
    {
        JexTest::SetUp();
        // The punch plays from the hoist file.
        mFiles.reset();
        // The reset above matters because make_unique runs before the assignment releases the old
        // value: without it both sets of files would exist at the same time.
        mFiles = std::make_unique<Fixtures::JexResourcesInHeap>(std::vector<s32>{42});
        // The lock's animation has to be in the heap before any lock is built, so it is put there
        // once for all the cases of a test.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::SlapLockAnimation()).bytes, Fixtures::kSlapLockResourceId);
        mHero = StandingHero(kHeroX);
        sControlledCharacter_5C1B8C = mHero;
        // A known start makes the frame sums repeatable. The next multiple of 64 is 1024, so a
        // lock that shows its ring on such frames does so for the first time in the 25th step.
        sGnFrame_5C1B84 = 1000;
    }

    // The lock's record in the camera's cell, before the cells' other records.
    void World(const Fixtures::SlapLockFields& fields, u8 state = 0,
               std::vector<std::vector<Fixtures::PathRecordDesc>> cells = {})
    {
        // A caller may pass no cells at all, or fewer than nine. Growing the list first makes
        // cells[1] valid for the insertion below, and records the caller has put in that cell stay
        // behind the lock's.
        cells.resize(9);
        cells[1].insert(cells[1].begin(),
                        Fixtures::SlapLockRecord(kLockLeft, kLockTop, kLockRight, kLockBottom, fields, state));
        UseFactoryWorld({Floor(0, 1125, kFloorY)}, cells, mHero);
        // The world has just been laid out anew, so the hero is put on its floor line, which spans
        // all three columns from 0 to 1125.
        mHero->mCollisionLine = LineAt(0);
    }

    // Finds the record in the path itself, not the description it was made from, so mTlvState read
    // through it is the value the lock has written.
    Path_TLV* Record() { return mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::SlapLock_98, 0); }
    // The reference by which a lock and its save record name the path record. It has to be asked
    // for after World, as it belongs to the path laid out there.
    u32 Info() { return mPath.TLVInfo_From_TLVPtr_4DB7C0(Record()); }

    // Needs World to have been called. The new lock belongs to the object list: it is freed by
    // Step once it is marked dead, by Destroy, or by DestroyAllButHero at the end of a case.
    SlapLock* Build()
    {
        auto* lock = mivo_new<SlapLock>();
        lock->ctor_43DC80(Record(), static_cast<s32>(Info()));
        return lock;
    }

    // The cells are taken by value and World inserts the lock's record into that copy, so a test
    // can pass the same cells in each pass of a loop without lock records piling up in them.
    SlapLock* MakeLock(const Fixtures::SlapLockFields& fields, u8 state = 0,
                       std::vector<std::vector<Fixtures::PathRecordDesc>> cells = {})
    {
        World(fields, state, std::move(cells));
        return Build();
    }

    // The hero's punch reaching the lock.
    s16 Punch(SlapLock* lock)
    {
        // The lock looks at the hero's current motion to tell a punch from a touch, so the motion
        // is set before the call. The result is 1 if the blow was taken, and by then the hero's
        // motion has become the knockback.
        mHero->mCurrentMotion = kPunch;
        return lock->vTakeDamage(mHero);
    }

    // One frame of the main loop in which the hero stands still: last frame's events go, every other
    // object updates, animations step, what the frame made is noted, the dead are removed and the
    // counter moves on.
    void Step()
    {
        // What exists before the updates is remembered by address, so that whatever is not in the
        // set afterwards was made in this frame. Rings made between two steps, for instance by
        // Punch or FlyingRing, are already in the set and are not noted.
        std::set<BaseGameObject*> before;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            before.insert(gBaseGameObject_list_BB47C4->ItemAt(i));
        }
        Events_Reset_Active_422DA0();
        // The size is read again in each pass, so an object that joins the end of the list during
        // another's update is itself updated in the same frame.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            // The hero is left out so that his motion and position stay as the test set them;
            // tests that need his own code to run call Frame(mHero) instead.
            if (obj != mHero && obj->mFlags.Get(BaseGameObject::kUpdatable) && !obj->mFlags.Get(BaseGameObject::kDead))
            {
                obj->vUpdate();
            }
        }
        // Animations move after the updates. An object therefore sees in its update the animation
        // frame left by the previous step, which is why a lock reacts to the end of its animation
        // one update after the last frame was shown.
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            // No object is deleted before this loop has finished, so an address found in the set
            // cannot belong to a newer object that reuses the memory.
            if (before.count(obj))
            {
                continue;
            }
            if (auto* ring = dynamic_cast<AbilityRing*>(obj))
            {
                mRings.push_back({ring->mKind, FP_GetExponent(ring->mXPos), FP_GetExponent(ring->mYPos),
                                  ring->mScale.fpValue, sGnFrame_5C1B84});
            }
            else if (auto* particle = dynamic_cast<Particle*>(obj))
            {
                mSparkles.push_back({FP_GetExponent(particle->mPosX), FP_GetExponent(particle->mPosY),
                                     particle->mSpriteScale.fpValue,
                                     static_cast<s16>(particle->mAnimation.mRenderLayer), sGnFrame_5C1B84});
            }
        }
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj != mHero && obj->mFlags.Get(BaseGameObject::kDead))
            {
                // Removal changes the list under the loop, so the index to go on from is taken
                // from RemoveAt. The noting loop has already run, so an object that was made and
                // died in the same frame has still been recorded.
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
        // After a step the counter names the next frame. The frame that has just run is
        // sGnFrame_5C1B84 - 1, and the tests subtract that 1 wherever they compare with a timer
        // set during the step.
        ++sGnFrame_5C1B84;
    }

    // Steps until the lock is in the state; the steps taken, or -1 past the limit.
    s32 StepUntil(const SlapLock* lock, s16 state, s32 limit = 400)
    {
        // At least one step is taken even if the lock is already in the state, and the count
        // includes the step in which the state was reached. The lock is read after each step, so
        // it must not die while this runs.
        for (s32 i = 1; i <= limit; ++i)
        {
            Step();
            if (lock->mState == state)
            {
                return i;
            }
        }
        return -1;
    }

    // Looks an object up by its id, so it can be asked about one that Step may already have
    // deleted, when its pointer must no longer be used.
    static bool Alive(s32 id) { return sObjectIds_5C1B70.Find_449CF0(id) != nullptr; }

    // Between the cases of a table.
    void DestroyAllButHero()
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj != mHero)
            {
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
        // The notes are emptied with the objects, because the tests compare the number of rings or
        // sparkles of one case.
        mRings.clear();
        mSparkles.clear();
    }

    // Enters the motion at the frame through the deferred switch, so that its animation is set; the
    // motion's handler sees that frame in the hero's next update.
    void EnterMotion(s16 motion, s16 frame)
    {
        // The switch takes effect inside a real update of the hero, which may also change his
        // floor line and height. Both are kept here and put back afterwards, so that he starts the
        // motion from where he stood.
        PathLine* line = mHero->mCollisionLine;
        const FixedPoint y = mHero->mPosY;
        mHero->mCurrentMotion = 36;
        mHero->mSavedMotion = motion;
        mHero->mSavedMotionFrame = frame;
        mHero->mJexFlags |= Jex::eDeferredMotionSwitch;
        Frame(mHero);
        mHero->mCollisionLine = line;
        mHero->mPosY = y;
        ASSERT_EQ(mHero->mCurrentMotion, motion);
        ASSERT_EQ(mHero->mAnimation.mCurrentFrame, frame);
    }

    // Made in SetUp and passed over by both Step and DestroyAllButHero, so the pointer holds for
    // the whole test. Changes made to him in one case are still there in the next unless the test
    // undoes them.
    Jex* mHero = nullptr;
    std::vector<RingSeen> mRings;
    std::vector<SparkleSeen> mSparkles;
};

// Each case builds a lock and reads it before any step, so the values are those the constructor
// left. A record state of 1 means broken; whether such a lock also waits to give its power depends
// on the record's give value.
TEST_F(SlapLockTest, ALockIsBuiltAtTheFootOfItsRecordOnItsPlaneIntactOrBrokenAsItsRecordSays)
{
    struct Case
    {
        const char* what;
        s16 scale;
        u8 state;
        s16 give;
        s32 scaleRaw;
        s16 layer;
        s16 plane;
        s16 lockState;
        bool drawn;
    };
    const Case cases[] = {
        {"full size", 0, 0, 0, kFullRaw, 25, 1, SlapLock::eIntact_0, true},
        {"half size", 1, 0, 1, kHalfRaw, 6, 0, SlapLock::eIntact_0, true},
        {"scale 2: full size on the half-size layer", 2, 0, 0, kFullRaw, 6, 1, SlapLock::eIntact_0, true},
        {"broken before", 0, 1, 0, kFullRaw, 25, 1, SlapLock::eBroken_3, false},
        {"broken before, giving the power", 1, 1, 1, kHalfRaw, 6, 0, SlapLock::eBrokenPowerWaiting_4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The seed is the index of the next random byte. It is read before the lock is built
        // because the constructor's draw moves it on, and the expected timer needs the byte that
        // was drawn.
        const u8 seed = sRandomSeed_5D1E10;
        SlapLock* lock = MakeLock(Fields(1, c.give, c.scale), c.state);
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        EXPECT_EQ(lock->Type(), MivoTypes::eSlapLock_61);
        EXPECT_EQ(lock->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(FP_GetExponent(lock->mPosX), kLockX);
        EXPECT_EQ(FP_GetExponent(lock->mPosY), kLockY);
        EXPECT_EQ(lock->mHomeX.fpValue, lock->mPosX.fpValue);
        EXPECT_EQ(lock->mHomeY.fpValue, lock->mPosY.fpValue);
        EXPECT_EQ(lock->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(lock->mAnimation.mRenderLayer, c.layer);
        EXPECT_EQ(lock->mScale, c.plane);
        EXPECT_EQ(lock->mAnimation.mFrameTableOffset, TableOf(826));
        EXPECT_EQ(lock->mState, c.lockState);
        EXPECT_EQ((lock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0, c.drawn);
        EXPECT_EQ(lock->mRingId, -1);
        EXPECT_EQ(lock->mFlickerId, -1);
        if (c.state)
        {
            // A lock built broken in frame 1000 has its timer at 1060 and its first sparkle timer
            // at 1030.
            EXPECT_EQ(lock->mTimer, now + 60);
            EXPECT_EQ(lock->mSparkleTimer, now + 30);
        }
        else
        {
            // 25 frames and up to 7 more from a random byte.
            EXPECT_EQ(lock->mTimer, now + 25 + (sRandomBytes_546744[seed] & 7));
        }
        Destroy(lock);
    }
}

// A lock drops its orb while it is being built if the orb's switch is on or if a whirlwind bound
// for that same switch exists. Otherwise a camera that comes back while the orb is flying would
// offer a second one. A value that is kept is kept as it was, so 2 stays 2.
TEST_F(SlapLockTest, AnOrbOnItsWayOrArrivedIsNotReleasedAgain)
{
    struct Case
    {
        const char* what;
        s16 hasOrb;
        s8 orbSwitch;
        s16 whirlwindSwitch; // 0: none
        s16 kept;
    };
    const Case cases[] = {
        {"an orb", 1, 0, 0, 1},
        {"any non-zero value", 2, 0, 0, 2},
        {"its orb switch already on", 1, 1, 0, 0},
        {"a whirlwind flying to its switch", 1, 0, static_cast<s16>(kOrbSwitch), 0},
        {"a whirlwind flying to another switch", 1, 0, static_cast<s16>(kOrbSwitch + 1), 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
        cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
        World(Fields(c.hasOrb), 0, cells);
        // The switch and the whirlwind have to be in place before Build, because the constructor
        // is where the lock decides about its orb.
        SwitchStates_Set_465FF0(kOrbSwitch, c.orbSwitch);
        SlapLockWhirlWind* whirlwind = nullptr;
        if (c.whirlwindSwitch)
        {
            whirlwind = mivo_new<SlapLockWhirlWind>();
            whirlwind->ctor_43D7E0(kDoorId, c.whirlwindSwitch, FP(kLockX), FP(150), FP(1));
            // A whirlwind that finds no door of its id dies at once, and the case would then show
            // nothing; the door put in kDoorCell above prevents that.
            ASSERT_FALSE(whirlwind->mFlags.Get(BaseGameObject::kDead));
        }
        SlapLock* lock = Build();
        EXPECT_EQ(lock->mHasOrb, c.kept);
        Destroy(lock);
        if (whirlwind)
        {
            Destroy(whirlwind);
        }
        // Switch states are shared by all cases, so a switch left on would take the orb from the
        // next lock.
        SwitchStates_Set_465FF0(kOrbSwitch, 0);
    }
}

TEST_F(SlapLockTest, ALockWhoseOrbSwitchIsOnNeverShakesAndReleasesNoOrb)
{
    for (const s8 orbSwitch : {0, 1})
    {
        SCOPED_TRACE(int{orbSwitch});
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
        cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
        World(Fields(1), 0, cells);
        SwitchStates_Set_465FF0(kOrbSwitch, orbSwitch);
        SlapLock* lock = Build();
        Fixtures::SoundCalls sounds;
        // The first shake is due no later than 25 + 7 + 1 = 33 frames after the building, which is
        // the 34th step. The 300 steps are therefore ample to show that the other lock stays at
        // rest.
        const s32 shook = StepUntil(lock, SlapLock::eShaking_1, 300);
        EXPECT_EQ(shook != -1, orbSwitch == 0);
        const std::vector<std::pair<s32, s16>> heard = EffectsHeard(sounds);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), std::pair<s32, s16>{105, DefaultVolume(105)}),
                  orbSwitch == 0 ? 1 : 0);
        // The blow is taken in both cases; the switch decides about the orb, not about whether the
        // lock can be broken.
        EXPECT_EQ(Punch(lock), 1);
        EXPECT_EQ(Fixtures::ObjectsOfType<SlapLockWhirlWind>(MivoTypes::eSlapLockWhirlWind_60).size(),
                  orbSwitch == 0 ? 1u : 0u);
        DestroyAllButHero();
        SwitchStates_Set_465FF0(kOrbSwitch, 0);
    }
}

TEST_F(SlapLockTest, AnIntactLockWithAnOrbShakesWhenItsTimerHasPassedAndRestsAgainAfterTheShake)
{
    SlapLock* lock = MakeLock(Fields(1));
    Fixtures::SoundCalls sounds;
    const s32 timer = lock->mTimer;
    const s32 steps = StepUntil(lock, SlapLock::eShaking_1);
    // The update of the frame after the timer's.
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84) - 1, timer + 1);
    EXPECT_GT(steps, 0);
    EXPECT_EQ(lock->mAnimation.mFrameTableOffset, TableOf(828));
    EXPECT_EQ(EffectsHeard(sounds), (std::vector<std::pair<s32, s16>>{{105, DefaultVolume(105)}}));

    // Its last frame shown, the next update goes back to rest for 25 frames and a random byte more.
    s32 shaken = 0;
    // Read again before each step, so that after the loop it holds the seed from just before the
    // update that went back to rest and drew the new delay.
    u8 seed = 0;
    while (lock->mState == SlapLock::eShaking_1 && shaken < 100)
    {
        seed = sRandomSeed_5D1E10;
        Step();
        ++shaken;
    }
    // The shake began inside a step, so its first frame was shown in that same step and is not
    // counted here. A break started by Punch begins between steps and takes one step more than its
    // frames.
    EXPECT_EQ(shaken, Fixtures::kSlapLockShakingFrames);
    EXPECT_EQ(lock->mAnimation.mFrameTableOffset, TableOf(826));
    const s32 rested = static_cast<s32>(sGnFrame_5C1B84) - 1;
    // Here the whole byte is added, while the constructor keeps its low three bits. A byte of 200
    // gives 225 frames of rest after a shake, but 25 + (200 & 7) = 25 after the building.
    EXPECT_EQ(lock->mTimer, rested + 25 + sRandomBytes_546744[seed]);

    // Without an orb it never shakes.
    Destroy(lock);
    // The first lock is destroyed before this, since MakeLock lays out a new path and the old lock
    // was built from a record of the previous one.
    lock = MakeLock(Fields(0));
    EXPECT_EQ(StepUntil(lock, SlapLock::eShaking_1, 300), -1);
}

TEST_F(SlapLockTest, AnIntactLockThatGivesThePowerShowsItsRingEverySixtyFourFrames)
{
    struct Case
    {
        const char* what;
        s16 give;
        s16 scale;
        std::size_t rings;
        // The height of the ring over the lock shrinks with its scale: 190 - 40 = 150 at full size
        // and 190 - 40 / 2 = 170 at half size.
        s32 y;
        s32 scaleRaw;
    };
    // Frames 1000 to 1199 hold 1024, 1088 and 1152.
    const Case cases[] = {
        {"full size", 1, 0, 3, kLockY - 40, kFullRaw},
        {"half size", 1, 1, 3, kLockY - 20, kHalfRaw},
        {"no power", 0, 0, 0, 0, 0},
        {"2 is no power", 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The counter goes back to 1000 in each case, so that the 200 steps cover the same three
        // multiples of 64.
        sGnFrame_5C1B84 = 1000;
        MakeLock(Fields(1, c.give, c.scale));
        for (s32 i = 0; i < 200; ++i)
        {
            Step();
        }
        ASSERT_EQ(mRings.size(), c.rings);
        for (const RingSeen& ring : mRings)
        {
            EXPECT_EQ(ring.kind, RingTypes::eInvisibilityAura_8);
            EXPECT_EQ(ring.frame % 64, 0u);
            EXPECT_EQ(ring.x, kLockX);
            EXPECT_EQ(ring.y, c.y);
            EXPECT_EQ(ring.scaleRaw, c.scaleRaw);
        }
        DestroyAllButHero();
    }
}

// The states are written straight into the lock, so each can be tried without playing through the
// ones before it. A refused blow has to leave everything as it was: state, record, switch, orb,
// the hero's motion and the number of objects.
TEST_F(SlapLockTest, OnlyTheHerosPunchInStates0And1BreaksTheLock)
{
    struct Case
    {
        const char* what;
        bool byHero;
        s16 motion;
        s16 state;
        bool dead;
        bool taken;
    };
    const Case cases[] = {
        {"a punch at rest", true, kPunch, SlapLock::eIntact_0, false, true},
        {"a punch while it shakes", true, kPunch, SlapLock::eShaking_1, false, true},
        {"the hero walking into it", true, 1, SlapLock::eIntact_0, false, false},
        {"the hero standing", true, 0, SlapLock::eShaking_1, false, false},
        {"a guard's punch", false, kPunch, SlapLock::eIntact_0, false, false},
        {"breaking", true, kPunch, SlapLock::eBreaking_2, false, false},
        {"broken", true, kPunch, SlapLock::eBroken_3, false, false},
        {"broken, the power waiting", true, kPunch, SlapLock::eBrokenPowerWaiting_4, false, false},
        {"the power flying", true, kPunch, SlapLock::ePowerFlying_5, false, false},
        {"the hero flickering", true, kPunch, SlapLock::eFlicker_6, false, false},
        {"the power granted", true, kPunch, SlapLock::eGrant_7, false, false},
        {"marked dead", true, kPunch, SlapLock::eIntact_0, true, false},
    };
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(1, 1), 0, cells);
        lock->mState = c.state;
        if (c.dead)
        {
            lock->mFlags.Set(BaseGameObject::kDead);
        }
        // The guard is made in all cases, including those in which the hero strikes, and before
        // the objects are counted, so he never shows up in the difference.
        LivingWorld::Living* guard = Make(FP(kHeroX), FP(kFloorY), FP(1), MivoTypes::eGrox_125);
        guard->mCurrentMotion = c.motion;
        mHero->mCurrentMotion = c.motion;
        const s32 objects = gBaseGameObject_list_BB47C4->Size();

        EXPECT_EQ(lock->vTakeDamage(c.byHero ? static_cast<BaseGameObject*>(mHero) : guard), c.taken ? 1 : 0);
        EXPECT_EQ(lock->mState, c.taken ? static_cast<s16>(SlapLock::eBreaking_2) : c.state);
        // The record is marked broken by the blow itself, not at the end of the break, so a lock
        // whose camera is left in the middle of it is still built broken afterwards.
        EXPECT_EQ(Record()->mTlvState, c.taken ? 1 : 0);
        EXPECT_EQ(SwitchStates_Get_466020(kToggleSwitch), c.taken ? 1 : 0);
        EXPECT_EQ(mHero->mCurrentMotion, c.taken ? kKnockback : c.motion);
        EXPECT_EQ(lock->mHasOrb, c.taken ? 0 : 1);
        // The whirlwind with its orb, the burst and two rings.
        EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects + (c.taken ? 5 : 0));
        DestroyAllButHero();
        // The blow toggles this switch, so leaving it on would make the next case read the wrong
        // value.
        SwitchStates_Set_465FF0(kToggleSwitch, 0);
    }
}

// Here the blow comes from the hero's own motion code and not from the Punch helper, so the test
// also covers his finding the lock in front of him. He is driven by Frame because Step passes over
// him.
TEST_F(SlapLockTest, TheRealPunchOfTheHeroBreaksTheLockHangingAheadOfHim)
{
    SlapLock* lock = MakeLock(Fields());
    EnterMotion(kPunch, 4);
    Frame(mHero);
    EXPECT_EQ(lock->mState, SlapLock::eIntact_0) << "the blow lands on frame 5";
    Frame(mHero);
    EXPECT_EQ(lock->mState, SlapLock::eBreaking_2);
    EXPECT_EQ(mHero->mCurrentMotion, kKnockback);
}

TEST_F(SlapLockTest, TheBlowTogglesItsSwitchWithItsSoundItsNoiseAndItsBurst)
{
    struct Case
    {
        const char* what;
        s16 scale;
        s8 toggleBefore;
        s32 scaleRaw;
        s32 y;
        s16 volume;
    };
    const Case cases[] = {
        {"full size, switch off", 0, 0, kFullRaw, kLockY - 40, DefaultVolume(106)},
        {"half size, switch on", 1, 1, kHalfRaw, kLockY - 20, static_cast<s16>(DefaultVolume(106) / 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(0, 0, c.scale));
        // The hero is given the lock's scale and plane, so that he strikes from the same depth;
        // both are set back at the end of the case.
        mHero->mSpriteScale = lock->mSpriteScale;
        mHero->mScale = lock->mScale;
        SwitchStates_Set_465FF0(kToggleSwitch, c.toggleBefore);
        Fixtures::SoundCalls sounds;
        EXPECT_EQ(Punch(lock), 1);

        EXPECT_EQ(SwitchStates_Get_466020(kToggleSwitch), c.toggleBefore ? 0 : 1);
        const std::vector<std::pair<s32, s16>> heard = EffectsHeard(sounds);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), std::pair<s32, s16>{106, c.volume}), 1);
        EXPECT_EQ(lock->mAnimation.mFrameTableOffset, TableOf(827));
        // The noise was raised by the blow between two steps, and an event is looked up after this
        // call has made the last ones raised the active ones. The lock itself must be the source.
        Events_Reset_Active_422DA0();
        EXPECT_EQ(Event_Get_422C00(kEventLoudNoise), lock);
        const std::vector<ParticleBurst*> bursts = Fixtures::ObjectsOfType<ParticleBurst>(MivoTypes::eParticleBurst_29);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(FP_GetExponent(bursts[0]->mPosX), kLockX);
        EXPECT_EQ(FP_GetExponent(bursts[0]->mPosY), c.y);
        // Fifteen asked for: a burst halves a count above five.
        EXPECT_EQ(bursts[0]->mParticleCount, 7);
        // The burst takes the lock's scale and, like the rings, sits 40 scaled units above the
        // lock's foot. The count of 15 halves to 7 because the division drops the remainder.
        EXPECT_EQ(bursts[0]->mSpriteScale.fpValue, c.scaleRaw);
        EXPECT_EQ(bursts[0]->mType, BurstType::eGreenSparks_5);
        EXPECT_EQ(bursts[0]->mSpeedShift, 11);
        EXPECT_TRUE(Fixtures::ObjectsOfType<AbilityRing>(MivoTypes::eAbilityRing_104).empty());
        DestroyAllButHero();
        mHero->mSpriteScale = FP(1);
        mHero->mScale = 1;
        mHero->mCurrentMotion = 0;
    }
}

// An orb is released only for a value of exactly 1, although any non-zero value is kept by the
// constructor. The power needs no orb, and the two do not affect each other.
TEST_F(SlapLockTest, TheBlowReleasesAnOrbOfOneAndSendsThePowerToTheHeroAsTheRecordSays)
{
    struct Case
    {
        const char* what;
        s16 hasOrb;
        s16 give;
        bool orb;
        s16 orbLeft;
    };
    const Case cases[] = {
        {"an orb", 1, 0, true, 0},
        {"2 shakes but holds no orb", 2, 0, false, 2},
        {"the power", 0, 1, false, 0},
        {"both", 1, 1, true, 0},
    };
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(c.hasOrb, c.give), 0, cells);
        EXPECT_EQ(Punch(lock), 1);
        EXPECT_EQ(lock->mHasOrb, c.orbLeft);

        const auto whirlwinds = Fixtures::ObjectsOfType<SlapLockWhirlWind>(MivoTypes::eSlapLockWhirlWind_60);
        ASSERT_EQ(whirlwinds.size(), c.orb ? 1u : 0u);
        if (c.orb)
        {
            EXPECT_EQ(FP_GetExponent(whirlwinds[0]->mSourceX), kLockX);
            EXPECT_EQ(FP_GetExponent(whirlwinds[0]->mSourceY), kLockY - 40);
            EXPECT_EQ(whirlwinds[0]->mSourceScale.fpValue, kFullRaw);
            EXPECT_EQ(whirlwinds[0]->mSwitchId, static_cast<s16>(kOrbSwitch));
            // The whirlwind is bound for the middle of the door, (800 + 840) / 2 = 820.
            EXPECT_EQ(FP_GetExponent(whirlwinds[0]->mDestinationX), 820);
        }

        const auto rings = Fixtures::ObjectsOfType<AbilityRing>(MivoTypes::eAbilityRing_104);
        ASSERT_EQ(rings.size(), c.give ? 2u : 0u);
        if (c.give)
        {
            // The rings are read in the order they were made: first the one released at the lock,
            // then the one that goes to the hero.
            EXPECT_EQ(rings[0]->mKind, RingTypes::eInvisibilityRelease_9);
            EXPECT_EQ(FP_GetExponent(rings[0]->mXPos), kLockX);
            EXPECT_EQ(FP_GetExponent(rings[0]->mYPos), kLockY - 40);
            EXPECT_EQ(rings[0]->mScale.fpValue, kFullRaw);
            PSX_RECT heroBox{};
            mHero->vGetBoundingRect(&heroBox, 1);
            EXPECT_EQ(rings[1]->mKind, RingTypes::eInvisibilityGive_10);
            // The rectangle's w and h are used as its right and bottom edges, so the middle is
            // half their sum with x and y: edges at 480 and 500 give 490.
            EXPECT_EQ(FP_GetExponent(rings[1]->mXPos), (heroBox.x + heroBox.w) / 2);
            EXPECT_EQ(FP_GetExponent(rings[1]->mYPos), (heroBox.y + heroBox.h) / 2);
            EXPECT_EQ(rings[1]->mScale.fpValue, mHero->mSpriteScale.fpValue);
            EXPECT_EQ(rings[1]->mTlvInfo, lock->mTlvInfo) << "its saved identity";
            EXPECT_EQ(rings[1]->mTargetId, mHero->mObjectId);
            // The lock waits for this ring by its object id. The ring also carries the lock's
            // record reference, by which the lock can find it again after a load, when object ids
            // are no longer those that were saved.
            EXPECT_EQ(lock->mRingId, rings[1]->mObjectId);
        }
        else
        {
            EXPECT_EQ(lock->mRingId, -1);
        }
        DestroyAllButHero();
    }
}

TEST_F(SlapLockTest, TheBrokenLockHidesAtTheEndOfItsBreakThenSparklesOrWaitsForItsRing)
{
    for (const s16 give : {0, 1})
    {
        SCOPED_TRACE(give);
        SlapLock* lock = MakeLock(Fields(0, give));
        Punch(lock);
        // Punch acts between steps, so the first update sees the break before any of its frames
        // has been shown. That accounts for the one step added to the number of frames below.
        const s16 next = give ? SlapLock::ePowerFlying_5 : SlapLock::eBroken_3;
        // Each frame of the break shown, the update after the last one.
        EXPECT_EQ(StepUntil(lock, next), Fixtures::kSlapLockBreakingFrames + 1);
        EXPECT_FALSE(lock->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
        if (!give)
        {
            // The step that ended the break has already moved the counter on, hence the 1 taken
            // off: a break that ends in frame 1010 sets the timer to 1070.
            EXPECT_EQ(lock->mSparkleTimer, static_cast<s32>(sGnFrame_5C1B84) - 1 + 60);
        }
        DestroyAllButHero();
    }
}

TEST_F(SlapLockTest, ABrokenLockSparklesAboutItsTopAtRandomIntervals)
{
    struct Case
    {
        s16 scale;
        s32 lowestX;
        s32 highestX;
        s32 lowestY;
        s32 highestY;
    };
    // At x + scale (r1 + 1), r1 from -2 to 2, and y + scale (r2 - 33), r2 from -3 to 3.
    const Case cases[] = {{0, 509, 513, 154, 160}, {1, 509, 511, 172, 175}};
    // At full size x runs from 510 - 1 to 510 + 3 and y from 190 - 36 to 190 - 30. At half size
    // the offsets are halved and the fraction is dropped: 509.5 to 511.5 reads as 509 to 511, and
    // y runs from 172 to 175.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        SlapLock* lock = MakeLock(Fields(0, 0, c.scale), 1);
        const s32 first = lock->mSparkleTimer;
        for (s32 i = 0; i < 3000; ++i)
        {
            Step();
        }
        // The first sparkle comes 31 frames after the building and the others at most 91 apart, so
        // 3000 steps give at least 33 even if each gap is the longest.
        ASSERT_GT(mSparkles.size(), 30u);
        EXPECT_EQ(static_cast<s32>(mSparkles[0].frame), first + 1);
        std::set<s32> xs;
        std::set<s32> ys;
        for (std::size_t i = 0; i < mSparkles.size(); ++i)
        {
            const SparkleSeen& sparkle = mSparkles[i];
            xs.insert(sparkle.x);
            ys.insert(sparkle.y);
            EXPECT_EQ(sparkle.scaleRaw, FP_FromDouble(0.3).fpValue);
            EXPECT_EQ(sparkle.layer, lock->mAnimation.mRenderLayer);
            if (i > 0)
            {
                // The next one 60 frames on, give or take 30, in the update after that.
                const s32 gap = static_cast<s32>(sparkle.frame - mSparkles[i - 1].frame);
                EXPECT_GE(gap, 31);
                EXPECT_LE(gap, 91);
            }
        }
        // The ends of both ranges must be reached, not merely respected, so the run has to stay
        // long enough for the rare outer values to come up.
        EXPECT_EQ(*xs.begin(), c.lowestX);
        EXPECT_EQ(*xs.rbegin(), c.highestX);
        EXPECT_EQ(*ys.begin(), c.lowestY);
        EXPECT_EQ(*ys.rbegin(), c.highestY);
        DestroyAllButHero();
    }
}

// The lock waits for its ring by id, then flickers the hero in green for 8 frames and grants the
// power when the flicker is gone. A hero who is already invisible gets no flicker, and the grant
// follows one update later.
TEST_F(SlapLockTest, ThePowerReachesTheHeroAfterItsRingAndHisFlickerUnlessHeIsInvisible)
{
    struct Case
    {
        const char* what;
        bool invisible;
        bool flickered;
    };
    const Case cases[] = {{"a visible hero", false, true}, {"an invisible hero", true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(0, 1));
        lock->mState = SlapLock::ePowerFlying_5;
        AbilityRing* ring = FlyingRing(RingTypes::eInvisibilityGive_10, lock->mTlvInfo);
        lock->mRingId = ring->mObjectId;
        if (c.invisible)
        {
            mHero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        // He holds another power beforehand, so that the check for 0 further down shows that the
        // grant takes it away.
        mHero->mHasVortaalPower = 1;

        for (s32 i = 0; i < 5; ++i)
        {
            Step();
        }
        EXPECT_EQ(lock->mState, SlapLock::ePowerFlying_5) << "waiting while the ring flies";
        // The ring is only marked here. Step deletes it after that frame's updates, so it takes a
        // second step for the lock to look for it in vain.
        ring->mFlags.Set(BaseGameObject::kDead);
        Step();
        // The ring is gone from the next update on.
        Step();
        if (c.flickered)
        {
            EXPECT_EQ(lock->mState, SlapLock::eFlicker_6);
            const auto flickers = Fixtures::ObjectsOfType<PossessionFlicker>(MivoTypes::ePossessionFlicker_51);
            ASSERT_EQ(flickers.size(), 1u);
            EXPECT_EQ(lock->mFlickerId, flickers[0]->mObjectId);
            EXPECT_EQ(flickers[0]->mTargetId, mHero->mObjectId);
            EXPECT_EQ(flickers[0]->mEndFrame, static_cast<s32>(sGnFrame_5C1B84) - 1 + 8);
            EXPECT_EQ(flickers[0]->mFlickerRed, 128);
            EXPECT_EQ(flickers[0]->mFlickerGreen, 255);
            EXPECT_EQ(flickers[0]->mFlickerBlue, 128);
            EXPECT_EQ(mHero->mHasInvisibilityPower, 0) << "not before the flicker ends";
            // The flicker lasts its 8 frames and the one after; the update that no longer finds it
            // grants the power.
            EXPECT_EQ(StepUntil(lock, SlapLock::eBroken_3), 10);
        }
        else
        {
            EXPECT_EQ(lock->mState, SlapLock::eGrant_7);
            EXPECT_TRUE(Fixtures::ObjectsOfType<PossessionFlicker>(MivoTypes::ePossessionFlicker_51).empty());
            EXPECT_EQ(mHero->mHasInvisibilityPower, 0) << "granted in the next update";
            EXPECT_EQ(StepUntil(lock, SlapLock::eBroken_3), 1);
        }
        // The frame in which the power was granted. Everything set by the grant counts from it:
        // granted in frame 1017, the power would expire in frame 201017 and the first sparkle
        // timer would be 1077.
        const s32 granted = static_cast<s32>(sGnFrame_5C1B84) - 1;
        EXPECT_EQ(mHero->mInvisibilityDuration, static_cast<s16>(kDuration));
        EXPECT_EQ(mHero->mHasInvisibilityPower, 1);
        EXPECT_EQ(mHero->mHasVortaalPower, 0);
        EXPECT_EQ(mHero->mPowerExpiryFrame, granted + 200000);
        EXPECT_EQ(lock->mSparkleTimer, granted + 60);

        DestroyAllButHero();
        mHero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kInvisible);
        // What the grant gave him is taken back, as the next case checks that he has no power
        // until the lock hands it over.
        mHero->mHasInvisibilityPower = 0;
        mHero->mPowerExpiryFrame = 0;
        mHero->mInvisibilityDuration = 0;
    }
}

// A lock that dies with its camera while the power is on its way hands it over at once, instead of
// losing it with the ring or the flicker. In the other states the change grants nothing.
TEST_F(SlapLockTest, ACameraChangeWhileTheRingFliesOrTheHeroFlickersStillGrantsThePower)
{
    struct Case
    {
        const char* what;
        s16 give;
        bool punched;
        bool ringFlies;
        s16 state; // at the camera change
        bool granted;
    };
    const Case cases[] = {
        {"the ring flying", 1, true, true, SlapLock::ePowerFlying_5, true},
        {"the hero flickering", 1, true, false, SlapLock::eFlicker_6, true},
        {"intact", 1, false, false, SlapLock::eIntact_0, false},
        {"broken without the power", 0, true, false, SlapLock::eBroken_3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(0, c.give));
        if (c.punched)
        {
            Punch(lock);
        }
        if (c.ringFlies)
        {
            // The lock is pointed at a ring that the test keeps alive, so the wait cannot end
            // before the camera changes.
            lock->mRingId = FlyingRing(RingTypes::eInvisibilityGive_10, lock->mTlvInfo)->mObjectId;
        }
        if (c.state != SlapLock::eIntact_0)
        {
            // The lock's own give ring shrinks onto the hero for 58 frames first.
            ASSERT_NE(StepUntil(lock, c.state, 80), -1);
        }
        // Three more frames show that the lock stays in its state. They fit inside the flicker,
        // which takes ten steps from its start to the grant.
        for (s32 i = 0; i < 3; ++i)
        {
            Step();
        }
        ASSERT_EQ(lock->mState, c.state);
        EXPECT_EQ(mHero->mHasInvisibilityPower, 0);

        lock->vScreenChanged();
        EXPECT_TRUE(lock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(mHero->mHasInvisibilityPower, c.granted ? 1 : 0);
        EXPECT_EQ(mHero->mInvisibilityDuration, c.granted ? static_cast<s16>(kDuration) : 0);
        // Nothing is subtracted here, because vScreenChanged is called between steps and the grant
        // reads the counter as it stands now.
        EXPECT_EQ(mHero->mPowerExpiryFrame, c.granted ? static_cast<s32>(sGnFrame_5C1B84) + 200000 : 0);

        // Built again from its record when the camera comes back, broken if it was.
        Record()->mFlags |= 0x3;
        Destroy(lock);
        // The lock's destructor clears both low flags of its record, which allows the record to be
        // built from again, while mTlvState keeps whether it was broken.
        EXPECT_EQ(Record()->mFlags & 0x3, 0);
        EXPECT_EQ(Record()->mTlvState, c.punched ? 1 : 0);
        DestroyAllButHero();
        mHero->mHasInvisibilityPower = 0;
        mHero->mPowerExpiryFrame = 0;
        mHero->mInvisibilityDuration = 0;
        mHero->mCurrentMotion = 0;
    }
}

// A lock that was built broken does not know whether the hero ever got the power, so it offers it
// again. It does so only to a hero in its camera who holds no power and is not invisible;
// otherwise it shows its aura ring and tries again later.
TEST_F(SlapLockTest, ALockBuiltBrokenOffersThePowerAgainOnceTheHeroCanTakeIt)
{
    struct Case
    {
        const char* what;
        s32 heroX;
        s32 powerExpiry;
        bool invisible;
        bool given;
    };
    const Case cases[] = {
        {"the hero here without a power", kHeroX, 0, false, true},
        {"the hero in another camera", 100, 0, false, false},
        {"the hero holding a power", kHeroX, 5000, false, false},
        {"the hero invisible", kHeroX, 0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(0, 1), 1);
        ASSERT_EQ(lock->mState, SlapLock::eBrokenPowerWaiting_4);
        const s32 timer = lock->mTimer;
        // An x of 100 lies in the first column, 0 to 375, while the lock's camera shows the
        // second.
        mHero->mPosX = FP(c.heroX);
        mHero->mPowerExpiryFrame = c.powerExpiry;
        if (c.invisible)
        {
            mHero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        }
        // Nothing until the update after its timer.
        while (static_cast<s32>(sGnFrame_5C1B84) <= timer)
        {
            Step();
        }
        // In the first case frame 1024 has gone by without a ring, so the ring on each multiple of
        // 64 belongs to intact locks and not to a broken one that waits.
        EXPECT_TRUE(mRings.empty());
        const u8 seed = sRandomSeed_5D1E10;
        Step();
        if (c.given)
        {
            EXPECT_EQ(lock->mState, SlapLock::ePowerFlying_5);
            ASSERT_EQ(mRings.size(), 2u);
            EXPECT_EQ(mRings[0].kind, RingTypes::eInvisibilityRelease_9);
            EXPECT_EQ(mRings[1].kind, RingTypes::eInvisibilityGive_10);
        }
        else
        {
            EXPECT_EQ(lock->mState, SlapLock::eBrokenPowerWaiting_4);
            ASSERT_EQ(mRings.size(), 1u);
            EXPECT_EQ(mRings[0].kind, RingTypes::eInvisibilityAura_8);
            EXPECT_EQ(mRings[0].x, kLockX);
            EXPECT_EQ(mRings[0].y, kLockY - 40);
            // Offered again 55 frames and 1 to 10 more later.
            const s32 now = static_cast<s32>(sGnFrame_5C1B84) - 1;
            const u8 after = sRandomSeed_5D1E10;
            // The seed is wound back to what it was before the step, so that the same call gives
            // the delay the lock drew, and then put forward again so the check uses up no random
            // bytes. A draw of 4 sets the timer 59 frames on.
            sRandomSeed_5D1E10 = seed;
            const s16 delay = Math_RandomRange_496AB0(1, 10);
            sRandomSeed_5D1E10 = after;
            EXPECT_EQ(lock->mTimer, now + 55 + delay);
        }
        DestroyAllButHero();
        mHero->mPosX = FP(kHeroX);
        mHero->mPowerExpiryFrame = 0;
        mHero->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kInvisible);
        mHero->mHasInvisibilityPower = 0;
    }
}

// A death reset ends a lock without the handing over that a camera change does. The states 5 and 7
// are in the list because there the power is still to come and must not be granted.
TEST_F(SlapLockTest, TheDeathResetEndsTheLockAndTheWhirlwindWithoutSettingAnything)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    for (const s16 state : {SlapLock::eIntact_0, SlapLock::ePowerFlying_5, SlapLock::eGrant_7})
    {
        SCOPED_TRACE(state);
        SlapLock* lock = MakeLock(Fields(1, 1), 0, cells);
        lock->mState = state;
        auto* whirlwind = mivo_new<SlapLockWhirlWind>();
        whirlwind->ctor_43D7E0(kDoorId, static_cast<s16>(kOrbSwitch), FP(kLockX), FP(150), FP(1));
        whirlwind->mTimer = 0;
        whirlwind->mState = SlapLockWhirlWind::eFlying_1;
        RaisedLastFrame(kEventDeathReset, mHero);
        // The updates are called directly. Step would begin by resetting the active events, and
        // would delete both objects before their flags could be read.
        lock->vUpdate();
        whirlwind->vUpdate();
        EXPECT_TRUE(lock->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(whirlwind->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(lock->mState, state);
        EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 0);
        EXPECT_EQ(mHero->mHasInvisibilityPower, 0);
        // The reset event is cleared, or the objects of the next case could meet it as well.
        Events_Reset_422D70();
        DestroyAllButHero();
    }
}

// The whirlwind looks for its door while it is being built and marks itself dead before it makes
// any orbs. The first step deletes it, so the pointer must not be used after the loop starts.
TEST_F(SlapLockTest, AWhirlwindWithNoDoorOfItsIdOnThePathDiesAtOnceAndSetsNothing)
{
    struct Case
    {
        const char* what;
        std::vector<Fixtures::PathRecordDesc> doors;
    };
    const std::vector<Case> cases = {
        {"no door", {}},
        {"only doors of other ids", {Door(800, 300, 840, 380, kDoorId + 1), Door(860, 300, 900, 380, 0)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
        cells[kDoorCell] = c.doors;
        World(Fields(1), 0, cells);
        auto* whirlwind = mivo_new<SlapLockWhirlWind>();
        whirlwind->ctor_43D7E0(kDoorId, static_cast<s16>(kOrbSwitch), FP(kLockX), FP(150), FP(1));
        EXPECT_EQ(whirlwind->Type(), MivoTypes::eSlapLockWhirlWind_60);
        EXPECT_TRUE(whirlwind->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(Fixtures::ObjectsOfClass<OrbWhirlWind>().empty());
        // One hundred steps go well past the 70 frames of gathering, so a switch set late would be
        // seen.
        for (s32 i = 0; i < 100; ++i)
        {
            Step();
        }
        EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 0);
        DestroyAllButHero();
    }
}

TEST_F(SlapLockTest, TheWhirlwindGathersAtTheLockForTheLastDoorOfItsIdAnywhereOnThePath)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::size_t, Fixtures::PathRecordDesc>> doors;
        s32 x;
        s32 y;
        s32 scaleRaw;
    };
    // The destination is the middle of the door, raised by 40 times the door's scale. The
    // half-size door gives (100 + 131) / 2 = 115 and (20 + 81) / 2 = 50, less 20, as the halves
    // are dropped.
    const std::vector<Case> cases = {
        {"a door in a cell below", {{kDoorCell, Door(800, 300, 840, 380, kDoorId)}}, 820, 340 - 40, kFullRaw},
        {"a half-size door in the first cell", {{0, Door(100, 20, 131, 81, kDoorId, 1)}}, 115, 50 - 20, kHalfRaw},
        {"of two, the one in the later cell",
         {{kDoorCell, Door(800, 300, 840, 380, kDoorId)}, {0, Door(100, 20, 131, 81, kDoorId, 1)}},
         820,
         340 - 40,
         kFullRaw},
        {"of two in one cell, the later one",
         {{kDoorCell, Door(800, 300, 840, 380, kDoorId)}, {kDoorCell, Door(900, 300, 960, 380, kDoorId, 1)}},
         930,
         340 - 20,
         kHalfRaw},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
        for (const auto& [cell, door] : c.doors)
        {
            // The order within a cell is the order of the case's list, which decides the case with
            // two doors in one cell. Across cells the index decides, so the door listed first in
            // the third case still comes last on the path.
            cells[cell].push_back(door);
        }
        World(Fields(1), 0, cells);
        const s32 now = static_cast<s32>(sGnFrame_5C1B84);
        auto* whirlwind = mivo_new<SlapLockWhirlWind>();
        // The source is given half size while some doors are full size, so that the test can tell
        // the orbs' scale, taken from the source, from the destination scale, taken from the door.
        whirlwind->ctor_43D7E0(kDoorId, static_cast<s16>(kOrbSwitch), FP(kLockX), FP(170), LivingWorld::Half());
        EXPECT_FALSE(whirlwind->mFlags.Get(BaseGameObject::kDead));
        EXPECT_EQ(whirlwind->mState, SlapLockWhirlWind::eGathering_0);
        EXPECT_EQ(whirlwind->mTimer, now + 70);
        EXPECT_EQ(FP_GetExponent(whirlwind->mDestinationX), c.x);
        EXPECT_EQ(FP_GetExponent(whirlwind->mDestinationY), c.y);
        EXPECT_EQ(whirlwind->mDestinationScale.fpValue, c.scaleRaw);

        const std::vector<OrbWhirlWind*> orbs = Fixtures::ObjectsOfClass<OrbWhirlWind>();
        ASSERT_EQ(orbs.size(), 1u);
        EXPECT_EQ(whirlwind->mOrbId, orbs[0]->mObjectId);
        EXPECT_EQ(FP_GetExponent(orbs[0]->mXPos), kLockX);
        EXPECT_EQ(FP_GetExponent(orbs[0]->mYPos), 170);
        EXPECT_EQ(orbs[0]->mScale.fpValue, kHalfRaw);
        EXPECT_EQ(orbs[0]->mKind, 1) << "green orbs";
        DestroyAllButHero();
    }
}

// The whirlwind's own orbs are replaced by one the test controls, so the length of the flight is
// up to the test and the sounds can be checked frame by frame.
TEST_F(SlapLockTest, TheOrbFliesAfterSeventyFramesAndItsSwitchComesOnOnceItIsGone)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    World(Fields(1), 0, cells);
    // Gathering lasts until frame 995 + 70 = 1065. Starting off a multiple of ten shows that the
    // sounds follow the frame counter and not the whirlwind's age.
    sGnFrame_5C1B84 = 995;
    auto* whirlwind = mivo_new<SlapLockWhirlWind>();
    whirlwind->ctor_43D7E0(kDoorId, static_cast<s16>(kOrbSwitch), FP(kLockX), FP(150), FP(1));
    // The id is kept because the last step deletes the whirlwind, after which only the id can be
    // asked about.
    const s32 wind = whirlwind->mObjectId;
    auto* orb = mivo_new<LiveOrb>();
    orb->Make();
    whirlwind->mOrbId = orb->mObjectId;

    Fixtures::SoundCalls sounds;
    // Frames 995 to 1065 gather: a sound on every tenth frame, the higher one on every twentieth.
    for (s32 i = 0; i <= 70; ++i)
    {
        Step();
    }
    EXPECT_EQ(whirlwind->mState, SlapLockWhirlWind::eGathering_0);
    std::vector<std::pair<s32, s16>> expected;
    for (s32 frame = 1000; frame <= 1060; frame += 10)
    {
        // Frame 1000 divides by 20 and gives 108, 1010 gives 107, and so on in turn: seven sounds,
        // beginning and ending with 108.
        expected.emplace_back(frame % 20 == 0 ? 108 : 107, DefaultVolume(frame % 20 == 0 ? 108 : 107));
    }
    EXPECT_EQ(EffectsHeard(sounds), expected);

    // Frame 1066 lies past the timer.
    Step();
    EXPECT_EQ(whirlwind->mState, SlapLockWhirlWind::eFlying_1);
    EXPECT_EQ(orb->mState, OrbWhirlWind::eSpinningOrStopping_2);
    EXPECT_EQ(FP_GetExponent(orb->mSpinX), 820);
    // The door's middle at (300 + 380) / 2 = 340, less 40 at full size.
    EXPECT_EQ(FP_GetExponent(orb->mSpinY), 300);
    EXPECT_EQ(orb->mSpinScale.fpValue, kFullRaw);
    EXPECT_EQ(orb->mSpinTargetId, -1);

    // While the orb flies, every tenth frame the whirl fades and rises.
    sounds.Clear();
    for (s32 i = 0; i < 40; ++i)
    {
        Step();
    }
    EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 0);
    const std::vector<Fixtures::SoundCalls::Effect> whirls = sounds.Effects();
    ASSERT_EQ(whirls.size(), 4u);
    const s32 frames[] = {1070, 1080, 1090, 1100};
    for (std::size_t i = 0; i < whirls.size(); ++i)
    {
        // The flight is counted from the timer's frame, 1065. The four sounds come at 5, 15, 25
        // and 35 frames, with volumes 125, 120, 115 and 110 and pitches 20, 60, 100 and 140.
        const s32 flown = frames[i] - 1065;
        EXPECT_EQ(whirls[i].id, 108);
        EXPECT_EQ(whirls[i].volume, 127 - flown / 2);
        EXPECT_EQ(whirls[i].pitch, flown * 4);
        EXPECT_EQ(whirls[i].scaleRaw, kFullRaw);
    }

    // The mark alone counts as arrival: the whirlwind sets the switch in the same step, although
    // the orb is deleted only at the end of it.
    orb->mFlags.Set(BaseGameObject::kDead);
    Step();
    EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 1);
    EXPECT_FALSE(Alive(wind));
}

TEST_F(SlapLockTest, ThePunchedLocksOrbsFlySeventyOneFramesLaterAndTheSwitchIsSetWhenTheyHaveArrived)
{
    // The spirit gathers its orbs, sends them off after its timer and sets the switch in the update
    // after the whirlwind has gone.
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    SlapLock* lock = MakeLock(Fields(1), 0, cells);
    const u32 punched = sGnFrame_5C1B84;
    Punch(lock);
    u32 spun = 0;
    u32 gone = 0;
    // Each pass looks at the state left by the step before, so the frame noted is the counter
    // minus 1. The limit of 400 frames ends the loop if the switch never comes on.
    while (!SwitchStates_Get_466020(kOrbSwitch) && sGnFrame_5C1B84 < punched + 400)
    {
        const std::vector<OrbWhirlWind*> winds = Fixtures::ObjectsOfClass<OrbWhirlWind>();
        if (!winds.empty() && winds[0]->mState == OrbWhirlWind::eSpinningOrStopping_2 && !spun)
        {
            spun = sGnFrame_5C1B84 - 1;
        }
        if (spun && winds.empty() && !gone)
        {
            gone = sGnFrame_5C1B84 - 1;
        }
        Step();
    }
    // The timer stands 70 frames after the punch and has to be passed, not just reached.
    EXPECT_EQ(spun, punched + 71);
    ASSERT_NE(gone, 0u);
    EXPECT_EQ(sGnFrame_5C1B84 - 1, gone + 1);
    // Each orb waits up to 16 frames, rises for 16, flies 16 and spirals 32.
    EXPECT_GT(gone, spun + 64);
    // The 16, 16 and 32 frames of rising, flying and spiralling make 64, and the longest wait
    // brings that to 80; the bound leaves two frames more.
    EXPECT_LE(gone, spun + 82);
    EXPECT_TRUE(Fixtures::ObjectsOfType<SlapLockWhirlWind>(MivoTypes::eSlapLockWhirlWind_60).empty());
}

// A lock is saved, destroyed and read back, then saved once more. The cases cover a negative
// timer, a hidden lock and a ring, so that signs, flags and the ring's identity are all seen to
// survive.
TEST_F(SlapLockTest, TheLocksSaveRecordRoundTripsByteForByte)
{
    struct Case
    {
        const char* what;
        u8 recordState;
        s16 state;
        bool visible;
        s32 timer;
        bool ring;
        s32 sparkleTimer;
    };
    const Case cases[] = {
        {"intact", 0, SlapLock::eIntact_0, true, 1020, false, 0},
        {"shaking", 0, SlapLock::eShaking_1, true, -7, false, 0},
        {"the ring flying", 1, SlapLock::ePowerFlying_5, false, 77, true, 123456},
        {"granting", 1, SlapLock::eGrant_7, false, 0, false, 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SlapLock* lock = MakeLock(Fields(1, 1));
        Record()->mTlvState = c.recordState;
        lock->mState = c.state;
        lock->mTimer = c.timer;
        lock->mSparkleTimer = c.sparkleTimer;
        if (!c.visible)
        {
            lock->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        }
        if (c.ring)
        {
            lock->mRingId = FlyingRing(RingTypes::eInvisibilityGive_10, lock->mTlvInfo)->mObjectId;
        }
        // The buffer is filled with 0xEE, so a byte the writer leaves untouched differs from the
        // expected record instead of passing as zero.
        std::vector<u8> saved(24, 0xEE);
        EXPECT_EQ(lock->vGetSaveState(saved.data()), 24);
        Fixtures::SlapLockSaveFields f;
        f.visible = c.visible ? 1 : 0;
        f.tlvInfo = Info();
        f.recordState = c.recordState;
        f.state = c.state;
        f.timer = c.timer;
        // The ring is saved by its identity, the record reference it carries, with -1 for none.
        // Its object id would mean nothing after a load.
        f.ringIdentity = c.ring ? static_cast<s32>(Info()) : -1;
        f.sparkleTimer = c.sparkleTimer;
        EXPECT_EQ(saved, Fixtures::SlapLockSaveRecord(f));
        DestroyAllButHero();
        // The record's state is cleared so that finding it again after the load proves that the
        // reader put it back.
        Record()->mTlvState = 0;

        const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(61);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->reader, &SlapLock::CreateFromSaveState_43EA00);
        EXPECT_EQ(entry->bytes, 24);
        EXPECT_EQ(entry->reader(saved.data(), saved.size()), 24);
        const std::vector<SlapLock*> locks = Fixtures::ObjectsOfType<SlapLock>(MivoTypes::eSlapLock_61);
        ASSERT_EQ(locks.size(), 1u);
        SlapLock* loaded = locks[0];
        EXPECT_EQ(loaded->mTlvInfo, static_cast<s32>(Info()));
        EXPECT_EQ(Record()->mTlvState, c.recordState);
        EXPECT_EQ(loaded->mState, c.state);
        EXPECT_EQ(loaded->mTimer, c.timer);
        EXPECT_EQ(loaded->mSparkleTimer, c.sparkleTimer);
        EXPECT_EQ((loaded->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0, c.visible);
        EXPECT_TRUE(loaded->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
        std::vector<u8> again(24, 0xEE);
        loaded->vGetSaveState(again.data());
        // The ring was destroyed with the first lock, yet its identity is written again: the
        // loaded lock holds on to it until its first update looks for the ring.
        EXPECT_EQ(again, saved) << "saved again before its first update";
        DestroyAllButHero();
        Record()->mTlvState = 0;
    }
}

// Reading a save record leaves two things for the first update, when the other objects have been
// read too: finding the ring by its identity, and turning on the orb switch if the record says the
// lock is broken.
TEST_F(SlapLockTest, TheFirstUpdateAfterALoadSetsTheOrbSwitchOfABrokenLockAndFindsItsRingAgain)
{
    struct Case
    {
        const char* what;
        u8 recordState;
        s32 ringIdentity;
        bool ringCameBack;
        s8 orbSwitch;
        bool found;
    };
    const Case cases[] = {
        {"intact, no ring", 0, -1, false, 0, false},
        {"broken: the orb arrived", 1, -1, false, 1, false},
        {"its ring came back", 1, 0, true, 1, true},
        {"its ring did not come back", 1, 0, false, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(Fields(1, 1));
        // In the table -1 stands for no ring, and any other value is replaced by the reference of
        // the lock's record, which is known only once the world exists.
        const s32 identity = c.ringIdentity == -1 ? -1 : static_cast<s32>(Info());
        s32 ringId = -1;
        if (c.ringCameBack)
        {
            // Another ring first, so that the lock must look at the identity.
            FlyingRing(RingTypes::eInvisibilityGive_10, 12345);
            ringId = FlyingRing(RingTypes::eInvisibilityGive_10, identity)->mObjectId;
        }
        Fixtures::SlapLockSaveFields f;
        f.tlvInfo = Info();
        f.recordState = c.recordState;
        // Each case is loaded as waiting for its ring, so the state after one update tells whether
        // the ring was found: still flying if it was, on to the flicker if not.
        f.state = SlapLock::ePowerFlying_5;
        f.timer = 0;
        f.ringIdentity = identity;
        const std::vector<u8> saved = Fixtures::SlapLockSaveRecord(f);
        SlapLock::CreateFromSaveState_43EA00(saved.data(), saved.size());
        SlapLock* lock = Fixtures::ObjectsOfType<SlapLock>(MivoTypes::eSlapLock_61).at(0);
        EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 0);
        lock->vUpdate();
        EXPECT_FALSE(lock->mLivingFlags & BaseZaduzGameObject::kRestoredFromSave);
        EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), c.orbSwitch);
        EXPECT_EQ(lock->mRingId, c.found ? ringId : -1);
        EXPECT_EQ(lock->mState, c.found ? SlapLock::ePowerFlying_5 : SlapLock::eFlicker_6)
            << "it waits only for a ring that is there";
        DestroyAllButHero();
        SwitchStates_Set_465FF0(kOrbSwitch, 0);
    }
}

// A whirlwind is saved as its switch alone. Loading turns the switch on at once, so an orb that
// was in the air when the game was saved counts as arrived, and no object is made for it.
TEST_F(SlapLockTest, TheWhirlwindsSaveRecordSetsItsSwitchAtOnceAndBuildsNothing)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    cells[kDoorCell].push_back(Door(800, 300, 840, 380, kDoorId));
    World(Fields(1), 0, cells);
    auto* whirlwind = mivo_new<SlapLockWhirlWind>();
    whirlwind->ctor_43D7E0(kDoorId, static_cast<s16>(kOrbSwitch), FP(kLockX), FP(150), FP(1));
    std::vector<u8> saved(4, 0xEE);
    EXPECT_EQ(whirlwind->vGetSaveState(saved.data()), 4);
    EXPECT_EQ(saved, Fixtures::SlapLockWhirlWindSaveRecord(static_cast<s16>(kOrbSwitch)));
    DestroyAllButHero();

    const QuicksaveLoadEntry* entry = Quicksave_LoadEntryFor(60);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->reader, &SlapLockWhirlWind::CreateFromSaveState_43DC20);
    EXPECT_EQ(entry->bytes, 4);
    const s32 objects = gBaseGameObject_list_BB47C4->Size();
    EXPECT_EQ(entry->reader(saved.data(), saved.size()), 4);
    EXPECT_EQ(SwitchStates_Get_466020(kOrbSwitch), 1);
    EXPECT_EQ(gBaseGameObject_list_BB47C4->Size(), objects);
}

TEST_F(SlapLockTest, MalformedSaveRecordsAndRecordsAreFatalAndARecordOfAnotherPathBuildsNothing)
{
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(9);
    // A door in the lock's own cell supplies a reference that is valid but leads to a record of
    // the wrong kind.
    cells[1].push_back(Door(600, 100, 640, 190, kDoorId));
    World(Fields(1), 0, cells);
    const u32 info = Info();
    const u32 doorInfo = mPath.TLVInfo_From_TLVPtr_4DB7C0(mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Door_5, 0));
    const auto record = [](u32 reference, s16 state) {
        Fixtures::SlapLockSaveFields f;
        f.tlvInfo = reference;
        f.state = state;
        return Fixtures::SlapLockSaveRecord(f);
    };

    const std::vector<u8> elsewhere = record(info + 0x10000u, 0);
    // The full length is still returned, so whoever reads the records can go on to the next one
    // although no lock was built.
    EXPECT_EQ(SlapLock::CreateFromSaveState_43EA00(elsewhere.data(), elsewhere.size()), 24);
    EXPECT_TRUE(Fixtures::ObjectsOfType<SlapLock>(MivoTypes::eSlapLock_61).empty());

    const auto noLock = [] { return Fixtures::ObjectsOfType<SlapLock>(MivoTypes::eSlapLock_61).empty(); };
    // Each entry gives the bytes, the length passed on and the parts the message must contain. The
    // predicate at the end checks that no lock was left behind by a refused record. States 0 to 7
    // are the valid ones, so 8 and -1 lie just outside.
    Fixtures::ExpectRecordsRefused(
        {
            {"cut short", record(info, 0), 23, {"length", "23 bytes", "needs 24"}},
            {"state 8", record(info, 8), 24, {"state (offset 10)", "is 8", "not 0 to 7"}},
            {"state -1", record(info, -1), 24, {"state (offset 10)", "is -1"}},
            {"a door's record", record(doorInfo, 0), 24, {"record (offset 4)", "kind 5", "not of kind 98"}},
        },
        "SlapLock save record", &SlapLock::CreateFromSaveState_43EA00, noLock);

    const std::vector<u8> wind = Fixtures::SlapLockWhirlWindSaveRecord(static_cast<s16>(kOrbSwitch));
    Fixtures::ExpectRecordsRefused({{"cut short", wind, 3, {"length", "3 bytes", "needs 4"}}},
                                   "SlapLockWhirlWind save record", &SlapLockWhirlWind::CreateFromSaveState_43DC20,
                                   [] { return SwitchStates_Get_466020(kOrbSwitch) == 0; });

    // A path record too short for its last two fields (records are padded to whole words).
    std::vector<std::vector<Fixtures::PathRecordDesc>> shortCells(9);
    Fixtures::PathRecordDesc shortRecord =
        Fixtures::SlapLockRecord(kLockLeft, kLockTop, kLockRight, kLockBottom, Fields(1));
    // The payload begins at offset 16, so 12 bytes of it end at 28, and the field at 28 is the
    // first that cannot be read.
    shortRecord.payload.resize(12);
    shortCells[1].push_back(shortRecord);
    // World makes a complete record by itself, so the shortened one is laid out here directly.
    UseFactoryWorld({Floor(0, 1125, kFloorY)}, shortCells, mHero);
    auto* bare = mivo_new<SlapLock>();
    const std::string message = FatalOf([&] { bare->ctor_43DC80(Record(), static_cast<s32>(Info())); });
    EXPECT_NE(message.find("too short for its field at 28"), std::string::npos) << message;
    EXPECT_TRUE(noLock()) << "nothing was built";
    // The constructor gave up before the lock joined the object list, so nothing else would free
    // this memory.
    mivo_delete_free_495540(bare);
}

} // namespace

} // namespace SlapLockTests
