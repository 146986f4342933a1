/*
 * Runs the brains of escaping, dying, angry and sick workers one step at a time and checks the
 * sub-state, motion, timer and sounds of each step. The usual path is to build a worker, set the
 * global frame and its sub-state, call Think, and read what the brain wrote back. The frame
 * counter, the random seed, the delay index and the count of workers going to a portal are globals
 * shared by all workers, so tests set them before the step that reads them. The run to a portal
 * from too near uses whole frames instead, since there the worker has to move.
 */
#include "Creatures/Tallek/Tallek.hpp"

#include "Effects/Particle.hpp"
#include "Effects/PossessionFlicker.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Camera.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/Lever.hpp"
#include "TessaroLibMivo/Creatures/Tallek/TallekWorld.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/WorkWheelFiles.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TallekEscapeTests {

namespace {

using TallekWorld::kFloorY;
using TallekWorld::kX;

constexpr s32 kNow = 100;

// A lever in the object list that only counts its pulls.
class CountingLever : public Lever
{
public:
    // Call this before any other use of the lever: it runs the base constructor first, then puts
    // the type, animation and position on top. The animation resource is borrowed from the caller.
    void Make(u8** resource, FixedPoint x, FixedPoint y)
    {
        BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
        SetType(MivoTypes::eLever_139);
        Animation_Init_424E10(static_cast<s32>(LivingWorld::kTableOffset), LivingWorld::kFrameW, LivingWorld::kFrameH,
                              resource, 1, 1);
        mPosX = x;
        mPosY = y;
        mTlvInfo = -1;
    }
    // Returning 1 reports the pull as done, while nothing on the lever changes, so the same lever
    // can be pulled again. The stored value is the direction, which lets a test check count and
    // side in one comparison.
    s16 vPull_4D6050(s16 bLeftDirection) override
    {
        mPulls.push_back(bLeftDirection);
        return 1;
    }
    std::vector<s16> mPulls;
};

// Workers whose brains are run by hand at frame kNow, in the current camera (cell 1, 0).
class TallekEscapeTest : public TallekWorldTest
{
protected:
    // The level is saved because the lever test overwrites it. The camera takes its level and path
    // from the map as the base SetUp left them, so it belongs to the place where the workers are
    // built.
    void SetUp() override
    {
        TallekWorldTest::SetUp();
        sGnFrame_5C1B84 = kNow;
        mSavedLevel = gMap_5C3030.currentLevel;
        Camera* camera = mivo_new<Camera>();
        camera->ctor_480DD0();
        camera->cameraLevel = gMap_5C3030.currentLevel;
        camera->cameraPath = gMap_5C3030.currentPath;
        camera->cameraCellX = 1;
        camera->cameraCellY = 0;
        gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)] = camera;
    }

    void TearDown() override
    {
        // A reference to the map's slot, not a copy of the pointer, so that the last assignment
        // really empties the slot and no freed camera stays reachable from the map.
        Camera*& camera = gMap_5C3030.cameras[static_cast<s32>(CameraPos::eCamCurrent_0)];
        camera->dtor_480E00();
        mivo_delete_free_495540(camera);
        camera = nullptr;
        gMap_5C3030.currentLevel = mSavedLevel;
        TallekWorldTest::TearDown();
    }

    // Performs one brain step without animation or movement. The brain function is picked before
    // the call, but the call may change mBrainIndex; the returned sub-state then belongs to the
    // new brain, as when a worker gives up its portal and comes back with 7 in brain 4.
    static s16 Think(Tallek* worker, s16 subState)
    {
        worker->mBrainSubState = static_cast<u16>(subState);
        const s16 next = (worker->*sTallek_brain_table[worker->mBrainIndex])();
        worker->mBrainSubState = static_cast<u16>(next);
        return next;
    }

    static void Say(s16 word) { pEventSystem_5BC11C->PushEvent_4218D0(static_cast<VoxcallEvents>(word)); }

    // The worker's voice sounds played since the last look, by their number.
    std::vector<s32> Uttered()
    {
        std::vector<s32> ids;
        for (const auto& d : mSounds.Definitions())
        {
            // The recording can hold sounds of other tables too. A definition counts only if its
            // address lies inside sTallek_sfx_table, and its distance from the start is the sound
            // number.
            if (d.def >= sTallek_sfx_table.data() && d.def < sTallek_sfx_table.data() + sTallek_sfx_table.size())
            {
                ids.push_back(static_cast<s32>(d.def - sTallek_sfx_table.data()));
            }
        }
        // Forgetting what was recorded makes the next call return newer sounds only. Several tests
        // call this just to drop earlier sounds and ignore the result.
        mSounds.Clear();
        return ids;
    }

    // A worker on its way to a portal that tells what it is told, at dx from it and level with it.
    TallekWorld::TellPortal* PortalFor(Tallek* worker, s32 dx, s16 enterSide = 1)
    {
        // Portal id, flag, brain 6 and the shared count have to be set together, since giving up
        // undoes all of them. Each call adds one to the count, so a test that needs a certain
        // total must set the count beforehand.
        auto* portal = mivo_new<TallekWorld::TellPortal>();
        portal->Make(worker->mPosX + FP(dx), worker->mPosY, enterSide);
        portal->mState = BirdPortal::PortalOpen_6;
        worker->mBirdPortalId = portal->mObjectId;
        worker->mBrainFlags2 |= Tallek::kGoingToPortal;
        worker->mBrainIndex = 6;
        sGoingToBirdPortalQelCount_5C3012++;
        return portal;
    }

    Fixtures::SoundCalls mSounds;

private:
    s16 mSavedLevel = 0;
};

// ---- Escape ----

TEST_F(TallekEscapeTest, AWorkerGivesUpAPortalThatIsGoneDeadOrOutOfReachAndOnlyTheLastOneHandsItOver)
{
    const struct
    {
        const char* what;
        s32 portalAbove; // how far the portal's y is above the worker's
        bool half;
        bool dead;
        bool destroyed;
        s16 othersGoing;
        bool givesUp;
        bool handsOver;
    } cases[] = {
        {"in reach", 60, false, false, false, 0, false, false},
        {"out of reach above", 61, false, false, false, 0, true, true},
        {"out of reach below", -61, false, false, false, 0, true, true},
        {"out of reach at half size", 31, true, false, false, 0, true, true},
        {"in reach at half size", 30, true, false, false, 0, false, false},
        {"others still going", 61, false, false, false, 1, true, false},
        {"portal dying", 0, false, true, false, 0, true, true},
        {"portal gone", 0, false, false, true, 0, true, false},
    };
    for (const auto& c : cases)
    {
        // PortalFor adds this worker on top. With one other going the count is 2 and falls to 1 on
        // giving up, so the portal is not handed over; with none it falls from 1 to 0 and this
        // worker was the last.
        sGoingToBirdPortalQelCount_5C3012 = c.othersGoing;
        Tallek* worker = Build({.scale = static_cast<s16>(c.half ? 1 : 0)}, {TallekWorld::WideFloor(c.half)});
        TallekWorld::TellPortal* portal = PortalFor(worker, 100);
        // A portal that is not open yet keeps a worker within reach in sub-state 0, so leaving it
        // can only mean giving up. The reach is inclusive, 60 at full size and 30 at half size.
        portal->mState = BirdPortal::CreateDoves_0;
        portal->mYPos = worker->mPosY - FP(c.portalAbove);
        portal->mFlags.Set(BaseGameObject::kDead, c.dead);
        if (c.destroyed)
        {
            Destroy(portal);
            portal = nullptr;
        }
        // With -1 here, a motion of 0 afterwards shows that the brain asked for it.
        worker->mNextMotion = -1;

        const s16 next = Think(worker, 0);
        EXPECT_EQ(next, c.givesUp ? 7 : 0) << c.what;
        EXPECT_EQ(worker->mBrainIndex, c.givesUp ? 4 : 6) << c.what;
        EXPECT_EQ(worker->mNextMotion, c.givesUp ? 0 : -1) << c.what;
        EXPECT_EQ(worker->mBirdPortalId, c.givesUp ? -1 : (portal ? portal->mObjectId : -1)) << c.what;
        EXPECT_EQ((worker->mBrainFlags2 & Tallek::kGoingToPortal) != 0, !c.givesUp) << c.what;
        EXPECT_EQ(sGoingToBirdPortalQelCount_5C3012, c.othersGoing + (c.givesUp ? 0 : 1)) << c.what;
        if (portal)
        {
            // Handing over needs a portal that still exists. One that is only marked dead still
            // gets its clippers killed and the single 1 given; a destroyed one is skipped here
            // because the pointer is null.
            EXPECT_EQ(portal->mKilledClippers, c.handsOver ? 1 : 0) << c.what;
            EXPECT_EQ(portal->mGiven, c.handsOver ? std::vector<s16>{1} : std::vector<s16>{}) << c.what;
            Destroy(portal);
        }
        // The worker is no longer marked as going to a portal when it is destroyed, which matters
        // for the cases that did not give up.
        worker->mBrainFlags2 = 0;
        Destroy(worker);
    }
}

TEST_F(TallekEscapeTest, ADeathResetMarksARunningWorkerDead)
{
    Tallek* worker = Build();
    TallekWorld::TellPortal* portal = PortalFor(worker, 100);
    RaisedLastFrame(kEventDeathReset, mHero);
    // The sub-state stays 2: the reset shows only in the kDead flag, and the portal is given
    // nothing.
    EXPECT_EQ(Think(worker, 2), 2);
    EXPECT_TRUE(worker->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(portal->mGiven.empty());
    worker->mBrainFlags2 = 0;
}

TEST_F(TallekEscapeTest, TheWorkerWaitsForTheOpenPortalThenARandomPauseThenRunsInOrOffFirst)
{
    Tallek* worker = Build();
    TallekWorld::TellPortal* portal = PortalFor(worker, 25);
    portal->mState = BirdPortal::CreateDoves_0;
    sRandomSeed_5D1E10 = 200;
    EXPECT_EQ(Think(worker, 0), 0) << "the portal is not open yet";
    EXPECT_EQ(sRandomSeed_5D1E10, 200) << "no draw while it waits";

    portal->mState = BirdPortal::PortalOpen_6;
    EXPECT_EQ(Think(worker, 0), 1);
    EXPECT_EQ(sRandomSeed_5D1E10, 201) << "one byte drawn";
    // The byte is the one at the old seed, 200, and the seed moves on afterwards. The remainder by
    // 8 gives a pause of 0 to 7 frames.
    const s32 pause = sRandomBytes_546744[200] % 8;
    EXPECT_EQ(worker->mBrainTimer, kNow + pause);

    sGnFrame_5C1B84 = kNow + pause;
    EXPECT_EQ(Think(worker, 1), 1) << "not before the pause is over";
    // The timer must be passed, not just reached, so even a pause of 0 takes one more frame.
    sGnFrame_5C1B84 = kNow + pause + 1;
    EXPECT_EQ(Think(worker, 1), 2) << "a block away: it runs in";
    // The limit lies between 24 and 25: at 25 the worker ran straight in, at 24 it has to make
    // room first.
    portal->mXPos = worker->mPosX + FP(24);
    EXPECT_EQ(Think(worker, 1), 4) << "nearer than a block: it runs off first";
    portal->mXPos = worker->mPosX - FP(24);
    EXPECT_EQ(Think(worker, 1), 4) << "on either side";
    worker->mBrainFlags2 = 0;
}

TEST_F(TallekEscapeTest, AWorkerAtItsJobGetsUpBeforeItRuns)
{
    // Motion 53 takes two steps, as it leads to 15, and 15 in turn leads to 18.
    const struct
    {
        s16 motion;
        s16 next;
    } cases[] = {{15, 18}, {11, 0}, {53, 15}};
    Tallek* worker = Build();
    TallekWorld::TellPortal* portal = PortalFor(worker, 100);
    for (const auto& c : cases)
    {
        // Sub-state 2 runs towards the portal and 4 away from it. Both must first bring the worker
        // out of its work motion, and both keep their sub-state while they do.
        for (s16 subState : {2, 4})
        {
            worker->mCurrentMotion = c.motion;
            worker->mNextMotion = -1;
            EXPECT_EQ(Think(worker, subState), subState) << c.motion;
            EXPECT_EQ(worker->mNextMotion, c.next) << c.motion << " in " << subState;
        }
    }
    // Standing, it runs when it faces the portal and turns when it does not.
    worker->mCurrentMotion = 0;
    EXPECT_EQ(Think(worker, 2), 2);
    EXPECT_EQ(worker->mNextMotion, 21);
    // Moving the portal to the other side puts it behind the worker, so the same sub-state now
    // asks for the turn, motion 2, instead of the run, motion 21.
    portal->mXPos = worker->mPosX - FP(100);
    EXPECT_EQ(Think(worker, 2), 2);
    EXPECT_EQ(worker->mNextMotion, 2);
    worker->mBrainFlags2 = 0;
}

TEST_F(TallekEscapeTest, AWorkerTooCloseRunsOffTurnsAndJumpsIntoThePortal)
{
    // The portal is entered from its left, half a block right of the worker, who faces it.
    Tallek* worker = Build({.direction = 1}, {LivingWorld::Floor(390, 740, kFloorY)});
    TallekWorld::TellPortal* portal = PortalFor(worker, 12, 1);
    const FixedPoint portalX = portal->mXPos;
    // Starts with the pause already over, so the first frame goes straight to the choice by
    // distance. At 12 units the worker is nearer than 25 and must take sub-state 4.
    worker->mBrainSubState = 1;
    worker->mBrainTimer = kNow - 1;

    std::vector<s16> subStates;
    FixedPoint farthest = worker->mPosX;
    bool turnedAway = false;
    // Frame is used here and not Think, because distance and facing have to change through real
    // motions. The limit of 200 ends the loop if sub-state 3 is never reached.
    for (s32 frame = 0; frame < 200 && worker->mBrainSubState != 3; ++frame)
    {
        sGnFrame_5C1B84++;
        Frame(worker);
        // Keeps a sub-state only when it differs from the last one, so the list shows the order of
        // the phases and not how long each took.
        if (subStates.empty() || subStates.back() != static_cast<s16>(worker->mBrainSubState))
        {
            subStates.push_back(static_cast<s16>(worker->mBrainSubState));
        }
        farthest = FP_Less(worker->mPosX, farthest) ? worker->mPosX : farthest;
        // Remembered over the whole run, since the flip is gone again by the time the worker jumps
        // and could not be seen at the end.
        turnedAway = turnedAway || (worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    }
    EXPECT_EQ(subStates, (std::vector<s16>{4, 2, 3}));
    EXPECT_TRUE(turnedAway);
    EXPECT_TRUE(FP_Less(farthest, portalX - FP(25))) << "it ran more than a block off first";
    EXPECT_EQ(worker->mNextMotion == 36 || worker->mCurrentMotion == 36, true) << "the running jump";
    EXPECT_FALSE(worker->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) << "it jumps facing the portal";
    EXPECT_EQ(portal->mAsked, 1) << "the portal was asked whether it can be entered";
    worker->mBrainFlags2 = 0;
}

// ---- Deaths ----

TEST_F(TallekEscapeTest, AShrivellingWorkerShrinksAndDarkensFromItsEleventhFrameAndAHalfSizeOneGoesInHalfTheTime)
{
    const struct
    {
        bool half;
        s32 deadAt; // frames after the blow
    } cases[] = {{false, 136}, {true, 73}};
    for (const auto& c : cases)
    {
        Tallek* worker = Build({.scale = static_cast<s16>(c.half ? 1 : 0)}, {TallekWorld::WideFloor(c.half)});
        const FixedPoint start = worker->mSpriteScale;
        worker->mRed = worker->mGreen = worker->mBlue = 128;
        worker->mBrainIndex = 5;
        worker->mBrainTimer = kNow + 90;
        s32 lastSmoke = -1;
        s32 deadAt = -1;
        // Stops at the frame of death, or after 200 frames with deadAt still -1, which then fails
        // the comparison below.
        for (s32 t = 0; t <= 200 && deadAt < 0; ++t)
        {
            sGnFrame_5C1B84 = kNow + t;
            mSounds.Clear();
            EXPECT_EQ(Think(worker, 0), 100);
            if (!mSounds.Effects().empty())
            {
                lastSmoke = t;
            }
            if (t == 10)
            {
                EXPECT_EQ(worker->mSpriteScale.fpValue, start.fpValue) << "not before its eleventh frame";
            }
            if (t == 11)
            {
                // The step is the same raw amount at both sizes, which is why a worker that starts
                // at half scale is done in half the time: frames 11 to 136 are 126 steps, frames
                // 11 to 73 are 63.
                EXPECT_EQ(worker->mSpriteScale.fpValue, start.fpValue - 524);
                EXPECT_EQ(worker->mRed, 126);
                EXPECT_EQ(worker->mBlue, 126);
            }
            if (worker->mFlags.Get(BaseGameObject::kDead))
            {
                deadAt = t;
            }
        }
        EXPECT_EQ(deadAt, c.deadAt) << c.half;
        EXPECT_GE(lastSmoke, 60) << "smoke every fifth frame";
        EXPECT_LE(lastSmoke, 65) << "smoke only in the first 65 frames";
        Destroy(worker);
    }
}

TEST_F(TallekEscapeTest, AFallingWorkerScreamsThenTheMusicAt54FramesThenTheSmackAndShakeAt61)
{
    Tallek* worker = Build({.voicePitch = 300});
    worker->mBrainIndex = 7;
    EXPECT_EQ(Think(worker, 0), 1);
    ASSERT_EQ(mSounds.Definitions().size(), 1u);
    EXPECT_EQ(mSounds.Definitions()[0].def, &sTallek_sfx_table[15]);
    const Fixtures::SoundCalls::Definition scream = mSounds.Definitions()[0];
    mSounds.Clear();
    // Plays the same sound twice for comparison, once with no pitch given and once through the
    // worker, whose voicePitch is 300. The scream must match the first and differ from the second.
    Tallek_SFX_457EC0(15, 0, 0, worker);
    worker->Sound_475EC0(15);
    ASSERT_EQ(mSounds.Definitions().size(), 2u);
    EXPECT_EQ(scream, mSounds.Definitions()[0]);
    EXPECT_NE(scream, mSounds.Definitions()[1]) << "without the worker's voice pitch";
    mSounds.Clear();
    EXPECT_EQ(worker->mBrainTimer, kNow + 60);

    s32 musicAt = -1;
    s32 deadAt = -1;
    // Starts at 1 because frame 0 was the step that set the timer to kNow + 60. Death at 61 means
    // the timer must be passed, and the music at 54 comes while six frames are still left.
    for (s32 t = 1; t <= 70 && deadAt < 0; ++t)
    {
        sGnFrame_5C1B84 = kNow + t;
        EXPECT_EQ(Think(worker, 1), 1);
        if (musicAt < 0 && !mSounds.Sequences().empty())
        {
            musicAt = t;
            EXPECT_EQ(mSounds.Sequences().front(), (Fixtures::SoundCalls::Sequence{9, 1, 65, 65}));
        }
        // Checked on every frame, so the shake may appear neither before the worker is dead nor
        // later than the frame in which it dies.
        EXPECT_EQ(LivingWorld::ListedOf<ScreenShake>().empty(), !worker->mFlags.Get(BaseGameObject::kDead));
        if (worker->mFlags.Get(BaseGameObject::kDead))
        {
            deadAt = t;
        }
    }
    EXPECT_EQ(musicAt, 54);
    EXPECT_EQ(mSounds.Sequences().size(), 1u) << "once";
    EXPECT_EQ(deadAt, 61);
}

// ---- The angry worker ----

class TallekAngryTest : public TallekEscapeTest
{
protected:
    void PutFilesInHeap() override
    {
        TallekEscapeTest::PutFilesInHeap();
        // The wheel's animation has to be in the heap under its resource id before a test places a
        // work wheel record in the world.
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::WorkWheelAnimation()).bytes, Fixtures::kWorkWheelResourceId);
    }

    Tallek* Angry(bool waits = false, const std::vector<Fixtures::PathRecordDesc>& others = {})
    {
        // Job 2 starts the worker in brain 8 with eAngry_1. A ringTimeout of 1 makes it wait for a
        // word first, and the other records let a test put something under it.
        Tallek* worker = Build({.job = 2, .ringTimeout = static_cast<s16>(waits ? 1 : 0)},
                               {TallekWorld::WideFloor()}, others);
        worker->mNextMotion = -1;
        return worker;
    }
};

TEST_F(TallekAngryTest, AWorkerThatWaitsToBeSpokenToDoesNothingUntilAWordOnItsPlane)
{
    Tallek* worker = Angry(true);
    ASSERT_EQ(worker->mBrainIndex, 8);
    ASSERT_EQ(worker->mEmotion, eAngry_1);
    ASSERT_TRUE(worker->mBrainFlags & Tallek::kWaitsToBeSpokenTo);

    for (s32 t = 0; t < 100; ++t)
    {
        sGnFrame_5C1B84 = kNow + t;
        ASSERT_EQ(Think(worker, 0), 0);
    }
    // A worker that is still waiting must not be counted as alerted, however many frames go by.
    EXPECT_EQ(sAlertedQelCount_5C3010, 0);

    // Heard from the far plane, or a guard's look out: still nothing.
    mHero->mSpriteScale = FP_FromDouble(0.5);
    // Half scale puts the hero on the far plane while the worker stays on the near one, so word 9
    // does not reach it.
    Say(9);
    EXPECT_EQ(Think(worker, 0), 0);
    mHero->mSpriteScale = FP(1);
    Say(6);
    EXPECT_EQ(Think(worker, 0), 0);

    Say(22);
    // The expected pause is drawn first and the seed is then set back, so that the brain draws the
    // same number. An equal seed afterwards shows that it drew just as much and no more.
    sRandomSeed_5D1E10 = 40;
    const s16 pause = Math_RandomRange_496AB0(30, 45);
    const u8 afterPause = sRandomSeed_5D1E10;
    sRandomSeed_5D1E10 = 40;
    EXPECT_EQ(Think(worker, 0), 1);
    EXPECT_EQ(sRandomSeed_5D1E10, afterPause);
    EXPECT_EQ(worker->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) + pause);
    EXPECT_GE(pause, 30);
    EXPECT_LE(pause, 45);
    EXPECT_TRUE(worker->mBrainFlags & Tallek::kAlerted);
}

TEST_F(TallekAngryTest, AWorkerOnAWheelRecordWaitsThenTurnsIt)
{
    // The record spans ten units to each side of kX, where the worker stands. Finding it sends the
    // worker to sub-state 4 instead of the lever's sub-state 1.
    Tallek* worker = Angry(false, {Fixtures::WorkWheelRecord(kX - 10, 150, kX + 10, kFloorY + 10, 0, 0, 0, 0, 0)});
    worker->mCurrentMotion = 1;
    EXPECT_EQ(Think(worker, 0), 4) << "no word needed, and the wheel's record is under it";
    EXPECT_EQ(worker->mNextMotion, 0) << "a moving worker stops";
    sGnFrame_5C1B84 = worker->mBrainTimer - 1;
    EXPECT_EQ(Think(worker, 4), 4);
    // Here reaching the timer is enough, unlike the pause before a portal, which has to be passed.
    sGnFrame_5C1B84 = worker->mBrainTimer;
    EXPECT_EQ(Think(worker, 4), 5);
    EXPECT_EQ(worker->mNextMotion, 57);
}

TEST_F(TallekAngryTest, TheAngryWorkerAnswersEachWordWithItsReply)
{
    const struct
    {
        s16 word;
        s16 reply;
    } cases[] = {{9, 18}, {10, 21}, {11, 5}, {12, 21}, {13, 5}, {20, 5}, {21, 21}, {22, 21}, {23, 18}, {24, 5}};
    for (const auto& c : cases)
    {
        // Sub-state 1 is the wait between lever pulls and 5 is turning the wheel. A word has to
        // interrupt both.
        for (s16 at : {1, 5})
        {
            Tallek* worker = Angry();
            // Far beyond the frames used here, so no lever pull falls due and only the word can
            // change the sub-state.
            worker->mBrainTimer = kNow + 1000;
            // The index is shared and carries over between workers. Starting each case at 0 gives
            // each the same delay of 20 frames.
            sDelayIdx_5C3014 = 0;
            Say(c.word);
            EXPECT_EQ(Think(worker, at), 3) << c.word << " at " << at;
            EXPECT_EQ(worker->mAngryWorkerSound, c.reply) << c.word;
            EXPECT_EQ(worker->mBrainTimer, kNow + 20) << c.word;
            EXPECT_EQ(worker->mNextMotion, at == 5 ? 0 : -1) << "it lets go of the wheel";

            sGnFrame_5C1B84 = kNow + 20;
            // Drops whatever was recorded up to now, so the list below holds the reply alone.
            Uttered();
            EXPECT_EQ(Think(worker, 3), 1) << "back to the lever";
            EXPECT_EQ(worker->mNextMotion, 6);
            EXPECT_EQ(Uttered(), std::vector<s32>{c.reply}) << c.word;
            EXPECT_EQ(worker->mEmotion, eAngry_1);
            EXPECT_EQ(worker->mBrainIndex, 8);
            // The next worker sets its timers from the global frame, so the frame must be back at
            // kNow before it is built.
            sGnFrame_5C1B84 = kNow;
            Destroy(worker);
        }
    }
}

TEST_F(TallekAngryTest, OnlyTheApologyCalmsIt)
{
    for (s16 at : {1, 5})
    {
        Tallek* worker = Angry();
        worker->mBrainTimer = kNow + 1000;
        // The action is set directly, without an event, so this follows the answer itself and not
        // how a word is understood.
        worker->mPendingAction = eSorry_8;
        EXPECT_EQ(Think(worker, at), 3);
        EXPECT_EQ(worker->mBrainTimer, kNow + 20);
        sGnFrame_5C1B84 = kNow + 19;
        EXPECT_EQ(Think(worker, 3), 3);
        sGnFrame_5C1B84 = kNow + 20;
        Uttered();
        // The 7 already belongs to brain 4, to which the step has switched the worker.
        EXPECT_EQ(Think(worker, 3), 7);
        EXPECT_EQ(worker->mBrainIndex, 4) << "a calm worker waiting, listening";
        EXPECT_EQ(worker->mEmotion, eCalm_0);
        EXPECT_EQ(worker->mPendingAction, eNone_17);
        // That cell holds sound 12, motion 3 and new emotion 0, which are the values expected of
        // the worker around this line.
        EXPECT_EQ(worker->mResponseEntry, Tallek::ResponseTo_471730(eAngry_1, eSorry_8));
        EXPECT_EQ(worker->mNextMotion, 3);
        EXPECT_EQ(Uttered(), std::vector<s32>{12});
        sGnFrame_5C1B84 = kNow;
        Destroy(worker);
    }
}

TEST_F(TallekAngryTest, TheLeverAheadIsPulledAfterEachPauseNinetyFramesInLevelTen)
{
    const struct
    {
        bool facingLeft;
        s16 level;
    } cases[] = {{false, 1}, {true, 1}, {false, 10}};
    for (const auto& c : cases)
    {
        Tallek* worker = Build({.job = 2, .direction = static_cast<s16>(c.facingLeft ? 0 : 1)});
        auto* lever = mivo_new<CountingLever>();
        // The lever stands 25 units ahead on the side the worker faces and 20 above its position.
        // The facing also decides the pull's argument, 0 to the left and 1 to the right.
        lever->Make(mAnim, worker->mPosX + FP(c.facingLeft ? -25 : 25), worker->mPosY - FP(20));
        worker->mBrainTimer = kNow;
        worker->mNextMotion = -1;
        gMap_5C3030.currentLevel = c.level;

        sGnFrame_5C1B84 = kNow - 1;
        EXPECT_EQ(Think(worker, 1), 1);
        EXPECT_TRUE(lever->mPulls.empty());
        // The pull comes on the very frame of the timer; one frame earlier the lever must be
        // untouched.
        sGnFrame_5C1B84 = kNow;
        EXPECT_EQ(Think(worker, 1), 2);
        EXPECT_EQ(worker->mNextMotion, 10);
        EXPECT_EQ(lever->mPulls, std::vector<s16>{static_cast<s16>(c.facingLeft ? 0 : 1)});

        worker->mCurrentMotion = 10;
        // Motion 10 has to end before the next pause is set, so the pause counts from the end of
        // the pull and not from its start.
        EXPECT_EQ(Think(worker, 2), 2) << "while it pulls";
        worker->mCurrentMotion = 0;
        sRandomSeed_5D1E10 = 7;
        const s16 pause = Math_RandomRange_496AB0(30, 45);
        const u8 afterPause = sRandomSeed_5D1E10;
        // Set back so that the brain repeats the draw. In level 10 the pause is a fixed 90 and the
        // seed must still be 7 afterwards.
        sRandomSeed_5D1E10 = 7;
        EXPECT_EQ(Think(worker, 2), 1);
        EXPECT_EQ(worker->mBrainTimer, kNow + (c.level == 10 ? 90 : pause)) << c.level;
        EXPECT_EQ(sRandomSeed_5D1E10, c.level == 10 ? 7 : afterPause) << "no draw in level 10";
        Destroy(lever);
        Destroy(worker);
    }
}

// ---- The sick worker ----

class TallekSickTest : public TallekEscapeTest
{
protected:
    Tallek* Sick()
    {
        Tallek* worker = Build({.emotion = 4});
        // With the sickness already noticed the hero makes no remark, which keeps his voice out of
        // tests about the worker's own answers.
        worker->mBrainFlags |= Tallek::kSicknessNoticed;
        worker->mNextMotion = -1;
        return worker;
    }
};

TEST_F(TallekSickTest, ASickWorkerCrouchesIsAlertedAndCanBePossessedAndTheHeroRemarksOnIt)
{
    Tallek* worker = Build({.emotion = 4});
    ASSERT_EQ(worker->mBrainIndex, 9);
    ASSERT_EQ(worker->mCurrentMotion, 15);
    // Being in motion 15 already, it goes on at once; a standing worker stays in sub-state 0 until
    // it has crouched.
    EXPECT_EQ(Think(worker, 0), 1);
    EXPECT_TRUE(worker->mBrainFlags & Tallek::kAlerted);
    EXPECT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
    EXPECT_EQ(mHero->mPendingVoice, 28);
    EXPECT_EQ(mHero->mPendingVoiceFrame, kNow + 10);
    EXPECT_TRUE(worker->mBrainFlags & Tallek::kSicknessNoticed);

    // Once only, and never over the hero's own words.
    mHero->mPendingVoice = -1;
    Think(worker, 1);
    EXPECT_EQ(mHero->mPendingVoice, -1);
    Tallek* other = Build({.emotion = 4});
    // The hero already has something to say, so his words stay. The worker is still marked as
    // noticed, which means the remark is dropped and not made later.
    mHero->mPendingVoice = 5;
    Think(other, 1);
    EXPECT_EQ(mHero->mPendingVoice, 5);
    EXPECT_TRUE(other->mBrainFlags & Tallek::kSicknessNoticed);

    // Standing, it crouches first.
    other->mCurrentMotion = 0;
    EXPECT_EQ(Think(other, 0), 0);
    EXPECT_EQ(other->mNextMotion, 17);
}

TEST_F(TallekSickTest, ASickWorkerCoughsAndDucksAtMostWordsButNotAtAFart)
{
    const struct
    {
        s16 word;
        bool coughs;
    } cases[] = {{3, false},  {5, true},   {6, true},   {9, true},   {10, true},  {11, false},
                 {12, true},  {21, true},  {22, true},  {23, true},  {24, false}, {25, false},
                 {27, true},  {29, true},  {30, false}, {31, true}};
    for (const auto& c : cases)
    {
        Tallek* worker = Sick();
        worker->mBrainSubState = 1;
        sDelayIdx_5C3014 = 0;
        Uttered();
        Say(c.word);
        // A word without an answer leaves the worker in sub-state 1, silent, and its emotion does
        // not change in either case.
        EXPECT_EQ(Think(worker, 1), c.coughs ? 2 : 1) << c.word;
        EXPECT_EQ(worker->mEmotion, eSick_7) << c.word;
        if (c.coughs)
        {
            EXPECT_EQ(worker->mBrainTimer, kNow + 20) << c.word;
            sGnFrame_5C1B84 = kNow + 20;
            EXPECT_EQ(Think(worker, 2), 2) << c.word;
            // This delay has to be passed: at kNow + 20 the worker still waits, and it coughs one
            // frame later.
            sGnFrame_5C1B84 = kNow + 21;
            EXPECT_EQ(Think(worker, 2), 1) << c.word;
            EXPECT_EQ(worker->mNextMotion, 53) << c.word;
            const std::vector<s32> coughs = Uttered();
            // Only the first sound is fixed; others may follow it in the same step.
            ASSERT_FALSE(coughs.empty()) << c.word;
            EXPECT_EQ(coughs.front(), 24) << c.word;
            sGnFrame_5C1B84 = kNow;
        }
        EXPECT_TRUE(Uttered().empty()) << c.word;
        Destroy(worker);
    }
}

TEST_F(TallekSickTest, EventsNearItAreAnsweredFromTheSickRow)
{
    const struct
    {
        s32 event;
        bool coughs;
    } cases[] = {{kEventShooting, true}, {kEventTallekAbuse, false}, {kEventTallekComfort, false},
                 {kEventTallekLaugh, false}, {3, false}};
    for (const auto& c : cases)
    {
        Tallek* worker = Sick();
        RaisedLastFrame(c.event, mHero);
        EXPECT_EQ(Think(worker, 1), c.coughs ? 2 : 1) << c.event;
        EXPECT_EQ(worker->mPendingAction, eNone_17) << c.event;
        // The sub-state to come back to is the waiting one, with or without a cough.
        EXPECT_EQ(worker->mReturnSubState, 1) << c.event;
        // Clears the raised event, so that the next case's worker does not answer this one's.
        Events_Reset_Active_422DA0();
        Destroy(worker);
    }
}

TEST_F(TallekSickTest, AHealedWorkerFlickersStandsFartsGreenSmokeAndListens)
{
    Tallek* worker = Sick();
    // Facing left, its back is to the right, which decides the side on which the smoke is
    // expected.
    worker->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    EXPECT_EQ(Think(worker, 0), 1);
    ASSERT_TRUE(worker->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
    EXPECT_EQ(Think(worker, 1), 1) << "still sick";
    // The worker has to be the controlled character when it is possessed, so that the next check
    // can see control go back to the hero.
    sControlledCharacter_5C1B8C = worker;
    worker->vPossessed_4774F0();
    EXPECT_EQ(sControlledCharacter_5C1B8C, mHero);
    EXPECT_EQ(Think(worker, 1), 3);
    EXPECT_FALSE(worker->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
    EXPECT_EQ(worker->mNextMotion, 0);
    const std::vector<PossessionFlicker*> flickers = LivingWorld::ListedOf<PossessionFlicker>();
    ASSERT_EQ(flickers.size(), 1u);

    // The brain asks for standing and then waits for the motion itself to change, so nothing more
    // happens until mCurrentMotion is 0.
    EXPECT_EQ(Think(worker, 3), 3) << "still crouching";
    worker->mCurrentMotion = 0;
    Uttered();
    // Particles already in the list are counted first, so the loop below looks only at the three
    // added by this step.
    const std::size_t before = LivingWorld::ListedOf<Particle>().size();
    EXPECT_EQ(Think(worker, 3), 4);
    EXPECT_EQ(Uttered(), std::vector<s32>{7});
    EXPECT_EQ(worker->mNextMotion, 6);
    const std::vector<Particle*> puffs = LivingWorld::ListedOf<Particle>();
    ASSERT_EQ(puffs.size(), before + 3);
    for (std::size_t i = before; i < puffs.size(); ++i)
    {
        EXPECT_EQ(puffs[i]->mRed, 32);
        EXPECT_EQ(puffs[i]->mGreen, 128);
        EXPECT_EQ(puffs[i]->mBlue, 32);
        // Behind it, facing left: to its right, half its size.
        EXPECT_NEAR(puffs[i]->mPosX.fpValue, (worker->mPosX + FP(12)).fpValue, FP_FromDouble(1.5).fpValue);
        EXPECT_EQ(puffs[i]->mSpriteScale, FP_FromDouble(0.5));
    }

    worker->mCurrentMotion = 6;
    EXPECT_EQ(Think(worker, 4), 4);
    worker->mCurrentMotion = 0;
    // Motion 6 has ended, so the worker leaves the sick brain and starts brain 4 at sub-state 0.
    EXPECT_EQ(Think(worker, 4), 0);
    EXPECT_EQ(worker->mBrainIndex, 4);
}

} // namespace

} // namespace TallekEscapeTests
