/*
 * Checks how doves are built, scattered, flown, heard and removed by predicting the random bytes
 * they draw and comparing the outcome frame by frame. The fixture makes doves in two ways: flock
 * doves enter the global dove list and can be scared off, while detached ones fly, circle or join
 * a point outside that list. A test makes its objects, notes the random seed, raises an event or
 * calls a dove, then runs a hand-made main loop. The seed has to be noted after the objects are
 * made, because building a dove draws three bytes and moves it.
 */
#include "Creatures/Dove.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/AnimationResource.hpp"
#include "fixtures/Mivo/JexFiles.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace DoveTests {

namespace {

constexpr s32 kDoveResourceId = 60;
// Inside the camera of cell (1, 0).
constexpr s32 kGroundX = 500;
constexpr s32 kGroundY = 150;
constexpr s32 kBlock = 25;

// Gives the byte a later draw will return: 0 ahead is the very next one. The cast wraps the index
// as the 8-bit seed does, so seed 254 with 3 ahead reads entry 1.
u8 ByteAt(u8 seed, s32 ahead)
{
    return sRandomBytes_546744[static_cast<u8>(seed + ahead)];
}

// Doves in the world of cell (1, 0), their file in the heap, with every dove global put back
// afterwards. Each frame runs as the main loop does: last frame's events, every object's update in
// list order, the animations' step, the delete pass.
class DoveTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        // The flock list is a global that outlives a single test, so it is constructed only while
        // it has no storage.
        if (!gDovesArray_5BC100.mItems)
        {
            Dove_static_ctor_41F3A0();
        }
        mSavedMusic = bTheOneControllingTheMusic_5BC112;
        mSavedTakeOff = bExtraSeqStarted_5BC10C;
        mSavedCircle = {sAlmostCircleFrame, sAlmostCircleStep, sAlmostCircleRadius};
        // Zeroed sound flags and circle state make the expected values independent of the tests
        // that ran before.
        bTheOneControllingTheMusic_5BC112 = 0;
        bExtraSeqStarted_5BC10C = 0;
        sAlmostCircleFrame = 0;
        sAlmostCircleStep = 0;
        sAlmostCircleRadius = 0;
        // A fixed starting frame lets the frame arithmetic below be followed with real numbers.
        sGnFrame_5C1B84 = 100;
        mDoveFile = PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kDoveResourceId)).bytes,
                              kDoveResourceId);
    }

    // The base teardown goes first, so whatever it changes in the dove globals is overwritten by
    // the saved values, and the dove file stays in the heap until it is done.
    void TearDown() override
    {
        LivingWorldTest::TearDown();
        ResourceManager::FreeResource_49C330(mDoveFile);
        bTheOneControllingTheMusic_5BC112 = mSavedMusic;
        bExtraSeqStarted_5BC10C = mSavedTakeOff;
        sAlmostCircleFrame = mSavedCircle.frame;
        sAlmostCircleStep = mSavedCircle.step;
        sAlmostCircleRadius = mSavedCircle.radius;
    }

    // Makes a flock dove: it starts on the ground, joins the global list and keeps the record info
    // it is given. This constructor takes no position, so the position is set afterwards.
    static Dove* Flock(s32 x, s32 y = kGroundY, s32 tlvInfo = 0, FixedPoint scale = FP(1))
    {
        const FlatAnimRecord rec = AnimRec_Mivo(Dove::kPeckingAnimId);
        auto* dove = mivo_new<Dove>();
        dove->ctor_41F430(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, rec.mResourceId, tlvInfo, scale);
        dove->mPosX = FP(x);
        dove->mPosY = FP(y);
        return dove;
    }

    // Makes a detached dove: it is already flying away when built, has record info 0 and stays out
    // of the flock list. Its position goes in through the constructor.
    static Dove* AtPoint(s32 x, s32 y = kGroundY)
    {
        const FlatAnimRecord rec = AnimRec_Mivo(Dove::kFlyingAnimId);
        auto* dove = mivo_new<Dove>();
        dove->ctor_41F660(rec.mFrameTableOffset, rec.mMaxW, static_cast<s16>(rec.mMaxH), rec.mResourceId, FP(x),
                          FP(y), FP(1));
        return dove;
    }

    // Runs one frame. An event broadcast before the call becomes active at its start, so the
    // objects react to it in this same step.
    static void Step()
    {
        Events_Reset_Active_422DA0();
        // The size is read again on each pass, so an object appended by an update is still reached
        // in this frame.
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (!obj)
            {
                break;
            }
            // An object that died earlier in the frame is not updated again; it waits for the
            // delete pass.
            if (!obj->mFlags.Get(BaseGameObject::kDead) && obj->mFlags.Get(BaseGameObject::kUpdatable))
            {
                obj->vUpdate();
            }
        }
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
            if (obj && obj->mFlags.Get(BaseGameObject::kDead))
            {
                // The index comes back from the removal because taking an object out changes which
                // one stands at i. The object leaves the list before it is deleted, so its
                // destructor does not run while it is still listed.
                i = gBaseGameObject_list_BB47C4->RemoveAt(i);
                delete obj;
            }
        }
        // Counted up last, so updates see the old number: the first step of a test runs as frame
        // 100 and leaves 101.
        sGnFrame_5C1B84++;
    }

    // Compares addresses without reading the dove, so it can be asked about one that has already
    // been deleted. Tests call it before they touch a dove's fields.
    static bool Alive(const Dove* dove)
    {
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            if (gBaseGameObject_list_BB47C4->ItemAt(i) == dove)
            {
                return true;
            }
        }
        return false;
    }

    // Recognises flight by the animation playing. The state would not do, since a scattered dove
    // is in eFlyingAway_1 while it still waits on the ground.
    static bool Flying(const Dove* dove)
    {
        return dove->mAnimation.mFrameTableOffset ==
               static_cast<u32>(AnimRec_Mivo(Dove::kFlyingAnimId).mFrameTableOffset);
    }

    // Copies the list in its own order, so that a comparison checks the order as well as the
    // members.
    static std::vector<Dove*> FlockList()
    {
        std::vector<Dove*> doves;
        for (s32 i = 0; i < gDovesArray_5BC100.Size(); ++i)
        {
            doves.push_back(gDovesArray_5BC100.ItemAt(i));
        }
        return doves;
    }

    // Counts by the address of the sound entry, so another entry with equal contents would not be
    // mistaken for it.
    static size_t TakeOffSounds(const Fixtures::SoundCalls& sounds)
    {
        size_t count = 0;
        for (const auto& d : sounds.Definitions())
        {
            count += d.def == &sSfxEntries_55C2A0[13] ? 1 : 0;
        }
        return count;
    }

    u8** mDoveFile = nullptr;
    s16 mSavedMusic = 0;
    s32 mSavedTakeOff = 0;
    struct
    {
        s32 frame;
        s16 step;
        s16 radius;
    } mSavedCircle{};
};

// ---- Construction ---------------------------------------------------------------------------------

TEST_F(DoveTest, BothMakersDrawXVelocityThenYVelocityThenTheFirstFrame)
{
    // The seed is a single byte, so this loop covers every starting point, including those where
    // the three draws wrap round the table.
    for (s32 seed = 0; seed < 256; ++seed)
    {
        SCOPED_TRACE(seed);
        for (const bool detached : {false, true})
        {
            const u8 s = static_cast<u8>(seed);
            Mivo_SetRndSeed(s);
            Dove* dove = detached ? AtPoint(kGroundX) : Flock(kGroundX, kGroundY, 7, FP(1));
            // Byte 0 gives 0 - 11 = -11 and byte 255 gives 21 - 11 = 10. Bytes 132 to 143 give a
            // velocity of 0, which counts as facing right.
            const s32 vx = ByteAt(s, 0) / 12 - 11;
            const s32 vy = -4 - ByteAt(s, 1) % 4;
            ASSERT_GE(vx, -11);
            ASSERT_LE(vx, 10);
            ASSERT_GE(vy, -7);
            ASSERT_LE(vy, -4);
            EXPECT_EQ(dove->mVelocityX, FP(vx));
            EXPECT_EQ(dove->mVelocityY, FP(vy));
            EXPECT_EQ((dove->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0, vx < 0);
            // The two makers use the third byte differently: the mask keeps even frames from 0 to
            // 6, the remainder gives 0 to 7. Byte 13 becomes frame 4 for a detached dove and frame
            // 5 for a flock dove.
            const s32 frame = detached ? (ByteAt(s, 2) & 6) : ByteAt(s, 2) % 8;
            // The stored frame is one below the drawn one, so a draw of 0 leaves -1.
            EXPECT_EQ(dove->mAnimation.mCurrentFrame + 1, frame);
            // Exactly three draws: one more or fewer would shift the numbers of whatever draws
            // next.
            EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(s + 3));
            EXPECT_EQ(dove->mState, detached ? Dove::eFlyingAway_1 : Dove::eOnGround_0);
            EXPECT_EQ(dove->mDetached, detached ? 1 : 0);
            EXPECT_EQ(dove->mTlvInfo, detached ? 0 : 7);
            EXPECT_EQ(dove->mAnimation.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
            EXPECT_EQ(FlockList().size(), detached ? 0u : 1u);
            // Without this the flock list would grow from seed to seed and the size check above
            // would fail.
            Destroy(dove);
        }
    }
}

TEST_F(DoveTest, ScaleSetsThePlaneAndTheLayer)
{
    struct Case
    {
        FixedPoint scale;
        s16 plane;
        s16 layer;
    };
    // Here mScale is the plane, 1 or 0, and mSpriteScale the drawing factor. Full size goes to
    // plane 1 and layer 27, half size to plane 0 and layer 8.
    for (const Case& c : {Case{FP(1), 1, 27}, Case{FP_FromDouble(0.5), 0, 8}})
    {
        Dove* dove = Flock(kGroundX, kGroundY, 0, c.scale);
        EXPECT_EQ(dove->mScale, c.plane);
        EXPECT_EQ(dove->mSpriteScale, c.scale);
        EXPECT_EQ(dove->mAnimation.mSpriteScale, c.scale);
        EXPECT_EQ(dove->mAnimation.mRenderLayer, c.layer);
        Destroy(dove);
    }
}

// ---- Scattering -----------------------------------------------------------------------------------

TEST_F(DoveTest, AWordScattersTheFlockEachAfterItsOwnWaitAndOnlyTheFirstTakeOffIsHeard)
{
    Fixtures::SoundCalls sounds;
    std::vector<Dove*> doves;
    for (s32 i = 0; i < 5; ++i)
    {
        doves.push_back(Flock(kGroundX + 20 * i));
    }
    LivingWorld::Living* speaker = Make(FP(kGroundX), FP(kGroundY));
    // Read after the five doves and the speaker exist, so the next byte is the first dove's wait.
    const u8 seed = sRandomSeed_5D1E10;
    Event_Broadcast_422BC0(kEventSpeaking, speaker);
    // The first dove scatters the flock at its update: each draws its wait in list order, and the
    // later ones already count down in that frame.
    std::vector<s32> takeOff;
    for (s32 i = 0; i < 5; ++i)
    {
        // The wait is 10 to 19 frames. Byte 37 gives 17: the first dove, whose count starts only
        // in the following frame, takes off in frame 18, while a later dove with the same byte
        // would do so in frame 17.
        const s32 wait = ByteAt(seed, i) % 10 + 10;
        takeOff.push_back(wait + (i == 0 ? 1 : 0));
    }
    std::vector<s32> seen(5, -1);
    for (s32 frame = 1; frame <= 150; ++frame)
    {
        Step();
        for (s32 i = 0; i < 5; ++i)
        {
            // A dove may be gone before the loop ends, so it is looked up in the object list
            // before its animation is read.
            if (seen[i] == -1 && Alive(doves[i]) && Flying(doves[i]))
            {
                seen[i] = frame;
                // Checked at each take-off, so a second dove playing the sound again would show
                // the frame in which it did.
                EXPECT_EQ(TakeOffSounds(sounds), 1u) << "the first take-off plays it, at " << frame;
            }
        }
    }
    EXPECT_EQ(seen, takeOff);
    for (Dove* dove : doves)
    {
        EXPECT_FALSE(Alive(dove)) << "gone once out of the camera";
    }
    EXPECT_TRUE(FlockList().empty());
    EXPECT_EQ(TakeOffSounds(sounds), 1u);
}

TEST_F(DoveTest, ANoiseScattersTheFlockByHowFarTheControlledCharacterStands)
{
    struct Case
    {
        s32 halfBlocks;
        bool scatters;
        bool quickly;
    };
    // Half blocks of 25 units put the character 37.5, 50, 75, 100 and 125 units from the near
    // dove. The first two make the flock leave at once, 75 and 100 after a drawn wait, and 125
    // leaves it on the ground.
    const Case cases[] = {{3, true, true}, {4, true, true}, {6, true, false}, {8, true, false}, {10, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.halfBlocks);
        Dove* near = Flock(kGroundX);
        Dove* far = Flock(kGroundX + 10);
        // Only the horizontal distance counts.
        LivingWorld::Living* controlled = Make(FP(kGroundX) - FP(c.halfBlocks * kBlock) / FP(2), FP(kGroundY + 90));
        sControlledCharacter_5C1B8C = controlled;
        const u8 seed = sRandomSeed_5D1E10;
        Event_Broadcast_422BC0(kEventNoise, controlled);
        Step();
        for (Dove* dove : {near, far})
        {
            // Both doves share one outcome although the far one stands 10 units further off,
            // because the first to react scatters the whole flock.
            EXPECT_EQ(dove->mState, c.scatters ? Dove::eFlyingAway_1 : Dove::eOnGround_0);
        }
        if (c.quickly)
        {
            // The near dove comes first in the list and does not count down in the frame of the
            // scatter. Its -1 reaches 0 in the next step, which is the take-off.
            EXPECT_EQ(near->mFlyAwayCounter, -1);
            Step();
            EXPECT_TRUE(Flying(near));
            EXPECT_TRUE(Flying(far));
        }
        else if (c.scatters)
        {
            // The drawn wait is stored as a negative count: byte 37 gives -7 - 10 = -17.
            EXPECT_EQ(near->mFlyAwayCounter, -(ByteAt(seed, 0) % 10) - 10);
            EXPECT_FALSE(Flying(near));
        }
        // Cleared before the character is destroyed, so the global does not point at a freed
        // object.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(controlled);
        Destroy(near);
        Destroy(far);
    }
}

TEST_F(DoveTest, DetachedDovesAreNeverScattered)
{
    Dove* ground = Flock(kGroundX);
    Dove* circling = AtPoint(kGroundX);
    circling->AsACircle_41F980(FP(kGroundX), FP(kGroundY), 0);
    Dove* joining = AtPoint(kGroundX);
    joining->AsJoin_41F940(FP(kGroundX), FP(kGroundY));
    // The call goes through the flock list, which the circling and joining doves never entered, so
    // their states stay as set.
    Dove::All_FlyAway(1);
    EXPECT_EQ(ground->mState, Dove::eFlyingAway_1);
    EXPECT_EQ(circling->mState, Dove::eCircling_3);
    EXPECT_EQ(joining->mState, Dove::eJoining_2);
    EXPECT_EQ(FlockList(), std::vector<Dove*>{ground});
}

// ---- Flight ---------------------------------------------------------------------------------------

TEST_F(DoveTest, FlyingAwayDrawsOneByteAFrameAndASecondOnlyWhenItTurns)
{
    for (const bool still : {false, true})
    {
        SCOPED_TRACE(still ? "no x velocity" : "its own velocity");
        Dove* dove = AtPoint(kGroundX);
        if (still)
        {
            dove->mVelocityX = FP(0);
        }
        s32 turns = 0;
        for (s32 frame = 0; frame < 80; ++frame)
        {
            // The seed and velocities are taken before the step, because the step replaces them.
            const u8 seed = sRandomSeed_5D1E10;
            const FixedPoint vx = dove->mVelocityX;
            const FixedPoint vy = dove->mVelocityY;
            s32 counter = dove->mFlyAwayCounter + 1;
            // A turn sets the counter back below zero for a few frames: no move then.
            const bool moves = counter > 0;
            // The limit lies between 18 and 25. With count 20 and byte 13 the limit is 25 - 5 =
            // 20, so the dove turns; a second byte of 10 then gives 20 + 2 - 25 = -3.
            const bool turnsNow = counter >= 25 - ByteAt(seed, 0) % 8;
            if (turnsNow)
            {
                counter += ByteAt(seed, 1) % 8 - 25;
                ++turns;
            }
            // Put back before each step, so the dove stays inside the camera and the position
            // afterwards shows a single frame's move.
            dove->mPosX = FP(kGroundX);
            dove->mPosY = FP(kGroundY);
            Step();
            ASSERT_TRUE(Alive(dove));
            EXPECT_EQ(dove->mPosX, FP(kGroundX) + (moves ? vx : FP(0)));
            EXPECT_EQ(dove->mPosY, FP(kGroundY) + (moves ? vy : FP(0)));
            // The speed-up comes after the move, so the position above is checked with the
            // velocity of the frame before.
            const FixedPoint faster = FP_Multiply(vx, FP_FromRaw(0x107AE));
            EXPECT_EQ(dove->mVelocityX, turnsNow ? FP_Negate(faster) : faster);
            EXPECT_EQ(dove->mVelocityY, FP_Multiply(vy, FP_FromRaw(0x107AE)));
            EXPECT_EQ(dove->mFlyAwayCounter, counter);
            EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + (turnsNow ? 2 : 1)));
            EXPECT_EQ((dove->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0,
                      FP_Less(dove->mVelocityX, FP(0)));
        }
        // After a turn the count is at least 18 - 25 = -7 and the next turn comes at 25 at the
        // latest, so turns are at most 32 frames apart.
        EXPECT_GE(turns, 2);
        if (still)
        {
            EXPECT_EQ(dove->mVelocityX, FP(0));
        }
        Destroy(dove);
    }
}

TEST_F(DoveTest, FlyingAwayAgainChangesNothing)
{
    Dove* dove = Flock(kGroundX);
    dove->FlyAway_420020(0);
    const s16 wait = dove->mFlyAwayCounter;
    const u8 seed = sRandomSeed_5D1E10;
    // The second call returns without drawing a byte or restarting the wait, even with a different
    // argument.
    dove->FlyAway_420020(1);
    EXPECT_EQ(dove->mFlyAwayCounter, wait);
    EXPECT_EQ(sRandomSeed_5D1E10, seed);
}

TEST_F(DoveTest, ACirclingDoveStartsFourStepsOnAndNeverLeavesByItself)
{
    // The centre out of the camera: circling is not tested against it.
    const FixedPoint cx = FP(100);
    const FixedPoint cy = FP(400);
    Dove* dove = AtPoint(kGroundX);
    dove->AsACircle_41F980(cx, cy, 42);
    Step();
    ASSERT_TRUE(Alive(dove));
    // The angle moves by 4 before the position is worked out: 42 becomes 46 in the first update.
    // The path is 30 wide and 35 high to each side of the centre.
    EXPECT_EQ(dove->mPosX, cx + FP_Multiply(Math_Sine_496DD0(46), FP(30)));
    EXPECT_EQ(dove->mPosY, cy + FP_Multiply(Math_Cosine_496CD0(46), FP(35)));
    for (s32 frame = 0; frame < 300; ++frame)
    {
        Step();
    }
    ASSERT_TRUE(Alive(dove));
    // The angle is one byte, so 46 + 1200 = 1246 wraps to 222.
    EXPECT_EQ(dove->mAngle, static_cast<u8>(46 + 300 * 4));
    Event_Broadcast_422BC0(kEventDeathReset, dove);
    Step();
    EXPECT_FALSE(Alive(dove));
}

TEST_F(DoveTest, TheAlmostCircleWidthIsSharedAndHasAPeriodOfSixty)
{
    Dove* first = AtPoint(kGroundX);
    Dove* second = AtPoint(kGroundX);
    first->AsAlmostACircle_41FA20(FP(kGroundX), FP(kGroundY), 0);
    // Half a turn away from the first dove, so the two use the same width at opposite points of
    // the path.
    second->AsAlmostACircle_41FA20(FP(kGroundX), FP(kGroundY), 128);
    for (s32 n = 0; n < 150; ++n)
    {
        SCOPED_TRACE(n);
        Step();
        const s32 phase = n % 60;
        // The width climbs from 0 to 30 and falls again: step 45 gives 15, step 59 gives 1 and
        // step 60 gives 0. Two doves update in each frame, yet the shared value moves by one.
        const s32 radius = phase <= 30 ? phase : 60 - phase;
        ASSERT_EQ(sAlmostCircleRadius, radius);
        for (Dove* dove : {first, second})
        {
            EXPECT_EQ(dove->mPosX, FP(kGroundX) + FP_Multiply(Math_Sine_496DD0(dove->mAngle), FP(radius)));
            EXPECT_EQ(dove->mPosY, FP(kGroundY) + FP_Multiply(Math_Cosine_496CD0(dove->mAngle), FP(35)));
        }
    }
}

TEST_F(DoveTest, AJoiningDoveIsGoneFortyEightFramesAfterTheCallWhereverItIs)
{
    Dove* dove = AtPoint(kGroundX);
    // A point out of the camera, too far to reach.
    const FixedPoint tx = FP(5000);
    const FixedPoint ty = FP(kGroundY);
    dove->AsJoin_41F940(tx, ty);
    const bool left = (dove->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    const FixedPoint x0 = dove->mPosX;
    Step();
    // Each frame covers an eighth of what is left to a point 4 units to one side of the target,
    // chosen by the facing. From 500, a dove facing left goes (5004 - 500) / 8 = 563 units.
    EXPECT_EQ(dove->mPosX, x0 + (tx + FP(left ? 4 : -4) - x0) / FP(8));
    // Called in frame 100, it still flies in frame 147 and goes in the update of frame 148.
    const u32 called = sGnFrame_5C1B84 - 1;
    while (sGnFrame_5C1B84 < called + 48)
    {
        Step();
        ASSERT_TRUE(Alive(dove)) << sGnFrame_5C1B84;
    }
    Step();
    EXPECT_FALSE(Alive(dove));
}

// ---- The ambient sequence and the end of a dove -------------------------------------------------

TEST_F(DoveTest, TheSequenceStopsAtAScatterPlaysAgainAtTheNextUpdateAndEndsWithTheLastDove)
{
    Fixtures::SoundCalls sounds;
    const Fixtures::SoundCalls::PlayedSequence play{17, 0, 1};
    Dove* first = Flock(kGroundX);
    Dove* second = Flock(kGroundX + 20);
    // Two doves but one start: the second finds the flag set and leaves the sequence alone.
    EXPECT_EQ(sounds.PlayedSequences(), std::vector<Fixtures::SoundCalls::PlayedSequence>{play});
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 1);

    Dove::All_FlyAway(0);
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 0);
    Step();
    EXPECT_EQ(sounds.PlayedSequences().size(), 2u) << "the first update starts it again";
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 1);

    Destroy(first);
    // The flag falls with one dove although another is alive; the survivor starts the sequence
    // again at its next update.
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 0);
    second->mPosY = FP(kGroundY);
    Step();
    EXPECT_EQ(sounds.PlayedSequences().size(), 3u);
    Destroy(second);
    EXPECT_EQ(bTheOneControllingTheMusic_5BC112, 0);
    Step();
    EXPECT_EQ(sounds.PlayedSequences().size(), 3u) << "no dove left to start it";
}

TEST_F(DoveTest, AGoneFlockDoveLeavesTheListAndResetsItsRecord)
{
    UseWorld({}, {{}, {Fixtures::PathRecordDesc{static_cast<u16>(TlvTypes::Dove_9), 0, 5, 400, 100, 450, 140,
                                                  std::vector<u8>(6, 0)}}});
    *mLevelEntry = mData;
    Path_TLV* record = mPath.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Dove_9, 0);
    ASSERT_NE(record, nullptr);
    // Both flags are raised so that a reset of the record can be seen.
    record->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    const s32 info = static_cast<s32>(mPath.TLVInfo_From_TLVPtr_4DB7C0(record));

    Dove* a = Flock(kGroundX, kGroundY, info);
    Dove* b = Flock(kGroundX, kGroundY, info);
    Dove* c = Flock(kGroundX, kGroundY, info);
    Dove* detached = AtPoint(kGroundX);
    // Its record info is 0, so removing it must leave this record's flags alone.
    Destroy(detached);
    EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp),
              Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp)
        << "a detached dove has no record";
    EXPECT_EQ(FlockList(), (std::vector<Dove*>{a, b, c}));

    Destroy(a);
    EXPECT_EQ(FlockList(), (std::vector<Dove*>{c, b})) << "the last takes the gap";
    // Removing one of three doves that share the record is enough to clear both flags.
    EXPECT_EQ(record->mFlags & (Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp), 0);
    EXPECT_EQ(record->mTlvState, 5);
    Destroy(b);
    Destroy(c);
    EXPECT_TRUE(FlockList().empty());
}

} // namespace

} // namespace DoveTests
