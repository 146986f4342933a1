/*
 * Puts a guard into one brain, sets motion, position, frame counter and events by hand, runs that
 * brain or one decision method once, and checks which brain and which asked-for motion come out.
 * Most tests walk a table of cases over the same guard, so a case has to set again whatever an
 * earlier one may have changed. The random sequence is watched as well: the seed is noted just
 * before the call and the bytes drawn since are counted, so an extra or missing draw fails a test
 * even when the guard ends up in the right brain.
 */
#include "TessaroLibMivo/Creatures/Grox/GroxSightTest.hpp"

#include "Core/SwitchStates.hpp"

namespace GroxPatrolTests {

namespace {

using namespace GroxSight;

// A patrol guard in the left camera: its bounds at 100 and 500, the guard at 300 facing right, the
// hero on a floor above and out of view.
class GroxPatrolTest : public GroxSightTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first so that the camera, bounds and positions written below are
        // the ones that remain.
        GroxSightTest::SetUp();
        SetCamera(0, 0);
        guard->mLeftBoundX = 100;
        guard->mRightBoundX = 500;
        guard->mPosX = FP(300);
        hero->mPosX = FP(390);
        hero->mPosY = FP(100);
    }

    // The four values go into the record of the fixture's own guard. A guard made later in a test
    // has them only if that record is copied over to it, as the wait-or-walk test does.
    void SetPauses(s16 leftMin, s16 leftMax, s16 rightMin, s16 rightMax)
    {
        SetRecordField(guard, GroxRecord::kPauseLeftMin, leftMin);
        SetRecordField(guard, GroxRecord::kPauseLeftMax, leftMax);
        SetRecordField(guard, GroxRecord::kPauseRightMin, rightMin);
        SetRecordField(guard, GroxRecord::kPauseRightMax, rightMax);
    }

    bool Is(Grox::TGroxBrainFn brain) const { return guard->BrainIs(brain); }

    // Member function pointers serve as the brain's identity here: SetBrain takes one and BrainIs
    // compares with one.
    static constexpr Grox::TGroxBrainFn kIdle = &Grox::Brain_Idle_15_4BD800;
    static constexpr Grox::TGroxBrainFn kTurning = &Grox::Brain_Turning_19_4BDDD0;
    static constexpr Grox::TGroxBrainFn kWalking = &Grox::Brain_Walking_21_4BE0C0;
    static constexpr Grox::TGroxBrainFn kInactive = &Grox::Brain_Inactive_32_4B9430;
    static constexpr Grox::TGroxBrainFn kPaused = &Grox::Brain_Paused_33_4B8DD0;
};

TEST_F(GroxPatrolTest, APauseLastsTheMinimumOfTheFacingSidePlusOneDrawBelowTheSpan)
{
    const struct
    {
        const char* what;
        bool left;
        s16 leftMin, leftMax, rightMin, rightMax;
        // Place in the byte table that the next draw reads, which lets the expected pause be
        // worked out from the same table.
        u8 seed;
        s32 least;
        s32 span; // 0: no draw
    } cases[] = {
        {"left, 30 to 50", true, 30, 50, 7, 9, 0, 30, 20},
        {"left, 30 to 50, later in the sequence", true, 30, 50, 7, 9, 200, 30, 20},
        {"left, maximum equal", true, 30, 30, 7, 9, 0, 30, 0},
        {"left, maximum below", true, 30, 10, 7, 9, 0, 30, 0},
        {"right, 5 to 9", false, 30, 50, 5, 9, 17, 5, 4},
        {"right, maximum equal", false, 30, 50, 5, 5, 17, 5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetPauses(c.leftMin, c.leftMax, c.rightMin, c.rightMax);
        SetFacingLeft(guard, c.left);
        SetFrame(1000);
        // A walk is asked for beforehand so that the 0 expected afterwards shows the pause has
        // replaced it.
        guard->mNextMotion = 2;
        sRandomSeed_5D1E10 = c.seed;
        guard->PauseALittle_4BDD00();
        // The remainder leaves the maximum itself out: for 30 to 50 the span is 20, the draw adds
        // 0 to 19, and the pause lasts 30 to 49 frames. For 5 to 9 it adds 0 to 3.
        const s32 extra = c.span ? sRandomBytes_546744[c.seed] % c.span : 0;
        EXPECT_EQ(guard->mBrainTimer, 1000 + c.least + extra);
        // With a maximum equal to or below the minimum nothing is drawn. A draw whose result was
        // thrown away would give the same timer but move the random sequence on for everything
        // after it.
        EXPECT_EQ(DrawsSince(c.seed), c.span ? 1 : 0);
        EXPECT_EQ(guard->mNextMotion, 0);
        EXPECT_TRUE(Is(kIdle));
    }

    // Late in a turn the pause still goes by the facing flag, not by the way the guard turns to.
    SetPauses(30, 30, 5, 5);
    // The flag says left while motion 5 at frame 6 is past the point where the guard counts as
    // facing right. Both sides have equal limits, so nothing is drawn and the two answers stay
    // apart: 1030 by the flag, 1005 by the turn.
    SetFacingLeft(guard, true);
    guard->mCurrentMotion = 5;
    guard->mAnimation.mCurrentFrame = 6;
    guard->PauseALittle_4BDD00();
    EXPECT_EQ(guard->mBrainTimer, 1000 + 30);
}

TEST_F(GroxPatrolTest, WaitOrWalkWalksOnUnlessTheBoundItFacesIsWithinTwoBlocks)
{
    // Equal limits make a pause without a draw, which is what lets the draw count below tell a
    // walk from a wait.
    SetPauses(10, 10, 10, 10);
    const struct
    {
        const char* what;
        bool flagLeft;
        bool lateInTurn;
        bool half;
        // Two blocks are 50 units at full size and the edge belongs to waiting: 500 - 450 = 50
        // waits, 500 - 449 = 51 walks. At half size the edge lies at 26 instead: 474 waits and 473
        // walks.
        s32 x;
        bool walks;
    } cases[] = {
        {"right, 51 short of the bound", false, false, false, 449, true},
        {"right, 50 short of the bound", false, false, false, 450, false},
        {"left, 51 past the bound", true, false, false, 151, true},
        {"left, 50 past the bound", true, false, false, 150, false},
        {"half size, right, 27 short", false, false, true, 473, true},
        {"half size, right, 26 short", false, false, true, 474, false},
        // Late in a turn the bound ahead is the one the guard turns to.
        {"turning from left to right, near the left bound", true, true, false, 150, true},
        {"turning from left to right, near the right bound", true, true, false, 450, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Size is fixed when the guard is made, so each case makes its own instead of changing the
        // fixture's.
        Grox* walker = MakeGuard(c.x, GroxSight::kFloorY, c.flagLeft, c.half);
        walker->mLeftBoundX = 100;
        walker->mRightBoundX = 500;
        // Without the copied record the new guard would not have the equal pause limits set above,
        // and a wait could draw a byte.
        std::memcpy(walker->mPathRecordCopy, guard->mPathRecordCopy, sizeof(walker->mPathRecordCopy));
        if (c.lateInTurn)
        {
            // Frame 5 of motion 5 is the first frame at which the effective facing is the opposite
            // of the flag.
            walker->mCurrentMotion = 5;
            walker->mAnimation.mCurrentFrame = 5;
        }
        const u8 seed = sRandomSeed_5D1E10;
        walker->WaitOrWalk_4BE870();
        EXPECT_EQ(walker->BrainIs(kWalking), c.walks);
        EXPECT_EQ(walker->BrainIs(kIdle), !c.walks);
        EXPECT_EQ(walker->mNextMotion, c.walks ? 2 : 0);
        // A walk runs the walking brain once at once, which ends in its draw.
        EXPECT_EQ(DrawsSince(seed), c.walks ? 1 : 0);
        // Removed again so that the next case does not start with an additional guard in the
        // scene.
        Destroy(walker);
    }
}

TEST_F(GroxPatrolTest, AWalkingGuardPausesTwoBlocksBeforeTheBoundItWalksTo)
{
    SetPauses(10, 10, 10, 10);
    // With 16 fraction bits this is about 2.78 units a frame. The guard is not turned between the
    // cases, so it is the sign of the velocity, not the facing flag, that picks the bound.
    const FixedPoint walk = FP_FromRaw(0x2C71C);
    const struct
    {
        const char* what;
        FixedPoint velocity;
        s32 x;
        s16 motion;
        // Tells apart the two standing cases: with nothing asked for (-1) the walk has ended and
        // the guard pauses, while a walk still waiting to start (2) keeps it in the walking brain.
        s16 next;
        bool pauses;
    } cases[] = {
        {"walking right, x + 50 below 500", walk, 449, 2, -1, false},
        {"walking right, x + 50 at 500", walk, 450, 2, -1, true},
        {"walking right, near the left bound", walk, 120, 2, -1, false},
        {"walking left, x - 50 above 100", -walk, 151, 2, -1, false},
        {"walking left, x - 50 at 100", -walk, 150, 2, -1, true},
        {"standing, no walk asked for", FixedPoint{}, 300, 0, -1, true},
        {"standing, a walk asked for", FixedPoint{}, 300, 0, 2, false},
        {"starting to walk", FixedPoint{}, 300, 1, -1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case that paused has left the guard idle, so the walking brain is put back each time.
        guard->SetBrain(kWalking);
        guard->mVelocityX = c.velocity;
        guard->mPosX = FP(c.x);
        guard->mCurrentMotion = c.motion;
        guard->mNextMotion = c.next;
        guard->RunBrain();
        // The value is 108 whether or not the brain has handed over to idle, so it tells which
        // brain ran, not which one is set now.
        EXPECT_EQ(guard->mBrainSubState, 108);
        EXPECT_EQ(Is(kIdle), c.pauses);
        EXPECT_EQ(Is(kWalking), !c.pauses);
    }
}

TEST_F(GroxPatrolTest, AWalkingGuardPausesAtAStopperAheadWhoseSwitchIsOn)
{
    SetPauses(10, 10, 10, 10);
    constexpr u16 kSwitch = 9;
    // The stopper begins 30 units ahead of the guard at 300, while the right bound is still 200
    // away, so a pause here cannot come from the bound. Its record stands in the first list, that
    // of the left camera the guard is in.
    UseWorld({}, {{Fixtures::EnemyStopperRecordWithSwitch(330, 150, 340, GroxSight::kFloorY, 2, kSwitch)}});
    for (const bool on : {false, true})
    {
        // The off round shows that the same stopper in the same place is passed when its switch is
        // off.
        SwitchStates_Set_465FF0(kSwitch, on ? 1 : 0);
        guard->SetBrain(kWalking);
        guard->mVelocityX = FP(2);
        guard->mCurrentMotion = 2;
        guard->RunBrain();
        EXPECT_EQ(Is(kIdle), on) << on;
    }
}

TEST_F(GroxPatrolTest, AWalkingGuardDrawsOneByteAFrameUnlessItReactsToSomething)
{
    guard->mVelocityX = FP(2);
    guard->mCurrentMotion = 2;
    // At 100 percent the byte drawn is not what holds the guard back: it keeps walking because
    // there is no worker to beat.
    SetRecordField(guard, GroxRecord::kPercentBeatWorker, 100);
    const struct
    {
        const char* what;
        bool heroInFront;
        s32 draws;
    } cases[] = {{"nothing to see", false, 1}, {"the hero in front", true, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // At 340 the hero is 40 units ahead on the guard's floor. At 200 and a height of 100 he is
        // both behind and a floor above, so he gives no reason to react.
        hero->mPosX = FP(c.heroInFront ? 340 : 200);
        hero->mPosY = FP(c.heroInFront ? GroxSight::kFloorY : 100);
        guard->SetBrain(kWalking);
        const u8 seed = sRandomSeed_5D1E10;
        guard->RunBrain();
        // Seeing the hero ends the brain's run before it reaches the draw, hence 0 bytes in that
        // case.
        EXPECT_EQ(DrawsSince(seed), c.draws);
        if (!c.heroInFront)
        {
            // No worker to beat is found yet: the walk goes on.
            EXPECT_TRUE(Is(kWalking));
            EXPECT_EQ(guard->mNextMotion, -1);
        }
    }
}

TEST_F(GroxPatrolTest, APausedGuardTurnsToAVoiceOnlyAfterItsPauseTimeAndNeverToItsOwn)
{
    LivingWorld::Living* worker = MakeOther(200, GroxSight::kFloorY, MivoTypes::eTallek_110);
    // Stands outside the camera on purpose: a paused guard turns to this voice too, unlike the
    // view-bound hearing that VoiceHeard gives.
    LivingWorld::Living* farWorker = MakeOther(900, GroxSight::kFloorY, MivoTypes::eTallek_110);
    LivingWorld::Living* halfWorker = MakeOther(200, GroxSight::kFloorY, MivoTypes::eTallek_110, LivingWorld::Half());
    const struct
    {
        const char* what;
        s32 frame;
        BaseGameObject* speaker;
        bool reset;
        bool turns;
    } cases[] = {
        {"a worker in the first 100 frames", 99, worker, false, false},
        {"a worker at frame 100", 100, worker, false, true},
        {"a worker out of view", 150, farWorker, false, true},
        {"its own voice", 150, guard, false, false},
        {"a voice on the other plane", 150, halfWorker, false, false},
        {"during a reset", 150, worker, true, false},
        {"silence", 150, nullptr, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(kPaused);
        // The edge is inclusive: at frame 99 the guard ignores the worker, at frame 100 it turns.
        guard->mBrainTimer = 100;
        guard->mNextMotion = -1;
        SetFrame(c.frame);
        // Old events are cleared first, then the new ones are raised, and Events_Reset_Active
        // comes last, since a brain goes by what was raised in the frame before. Raised after that
        // call, the voice would not reach this run.
        Events_Reset_422D70();
        if (c.speaker)
        {
            Event_Broadcast_422BC0(kEventSpeaking, c.speaker);
        }
        if (c.reset)
        {
            // Raised in addition to the worker's voice, so the case shows that a reset silences a
            // voice which would otherwise turn the guard.
            Event_Broadcast_422BC0(kEventResetting, hero);
        }
        Events_Reset_Active_422DA0();
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 101);
        EXPECT_EQ(Is(kTurning), c.turns);
        EXPECT_EQ(Is(kPaused), !c.turns);
        EXPECT_EQ(guard->mNextMotion, c.turns ? 5 : -1);
    }
}

TEST_F(GroxPatrolTest, AnInactiveGuardStartsItsPatrolWhenItsPauseTimeIsOver)
{
    SetPauses(10, 10, 10, 10);
    // One frame either side of the edge: the timer is 100, so 99 still waits and 100 starts the
    // walk. At 300 the guard is 200 short of the bound it faces, which leaves it room to walk.
    for (const s32 frame : {99, 100})
    {
        guard->SetBrain(kInactive);
        guard->mBrainTimer = 100;
        guard->mNextMotion = -1;
        SetFrame(frame);
        guard->RunBrain();
        // Stays 103 even when the guard has already gone over to walking.
        EXPECT_EQ(guard->mBrainSubState, 103);
        EXPECT_EQ(Is(kWalking), frame == 100) << frame;
        EXPECT_EQ(guard->mNextMotion, frame == 100 ? 2 : -1) << frame;
    }
}

TEST_F(GroxPatrolTest, AnIdleGuardTurnsWhenItsPauseIsOverAndItStands)
{
    const struct
    {
        s32 frame;
        s16 motion;
        // A pause that is over is not enough: at frame 80 with motion 2 the guard is not standing
        // yet and stays idle.
        bool turns;
    } cases[] = {{49, 0, false}, {50, 0, true}, {80, 0, true}, {80, 2, false}};
    for (const auto& c : cases)
    {
        guard->SetBrain(kIdle);
        guard->mBrainTimer = 50;
        guard->mCurrentMotion = c.motion;
        guard->mNextMotion = -1;
        SetFrame(c.frame);
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 104);
        EXPECT_EQ(Is(kTurning), c.turns) << c.frame << " " << c.motion;
        EXPECT_EQ(guard->mNextMotion, c.turns ? 5 : -1);
    }
}

TEST_F(GroxPatrolTest, AnIdleGuardDrawsForAVoiceOnlyWhenItIsNotTheControlledCharacters)
{
    LivingWorld::Living* worker = MakeOther(250, GroxSight::kFloorY, MivoTypes::eTallek_110);
    // Seeds whose bytes are 191 and 192, either side of the edge.
    u8 low = 0;
    u8 high = 0;
    // Looks the two bytes up in the table instead of relying on fixed places. If a value occurs
    // more than once, the last place is kept.
    for (s32 i = 0; i < 256; i++)
    {
        low = sRandomBytes_546744[i] == 191 ? static_cast<u8>(i) : low;
        high = sRandomBytes_546744[i] == 192 ? static_cast<u8>(i) : high;
    }
    // If the table lacked one of the values its index would stay 0, so the test stops here before
    // running cases on the wrong byte.
    ASSERT_EQ(sRandomBytes_546744[low], 191);
    ASSERT_EQ(sRandomBytes_546744[high], 192);
    const struct
    {
        const char* what;
        BaseGameObject* speaker;
        u8 seed;
        s32 draws;
        bool ignored;
    } cases[] = {
        {"the hero speaks", hero, low, 0, false},
        {"a worker speaks, byte 191", worker, low, 1, false},
        {"a worker speaks, byte 192", worker, high, 1, true},
    };
    // The hero stands on the guard's floor but behind it, at 200 against 300 facing right, so he
    // can be heard without being seen.
    hero->mPosY = FP(GroxSight::kFloorY);
    hero->mPosX = FP(200);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(kIdle);
        // The pause is long over at frame 10 and the guard stands, so without a voice it would
        // turn in this run. That makes the ignored case meaningful.
        guard->mBrainTimer = 0;
        guard->mCurrentMotion = 0;
        guard->mNextMotion = -1;
        SetFrame(10);
        Events_Reset_422D70();
        Event_Broadcast_422BC0(kEventSpeaking, c.speaker);
        Events_Reset_Active_422DA0();
        // Set last, right before the run, so that nothing in the preparation can use up the chosen
        // byte.
        sRandomSeed_5D1E10 = c.seed;
        guard->RunBrain();
        EXPECT_EQ(DrawsSince(c.seed), c.draws);
        EXPECT_EQ(Is(kIdle), c.ignored);
        if (c.ignored)
        {
            // Ignored, the voice still takes the frame: the pause being over does not turn the guard.
            EXPECT_TRUE(Is(kIdle));
            EXPECT_EQ(guard->mNextMotion, -1);
        }
    }
}

TEST_F(GroxPatrolTest, ATurningGuardWalksOnOnceTheTurnIsDone)
{
    SetPauses(10, 10, 10, 10);
    const struct
    {
        const char* what;
        s16 motion;
        s16 next;
        bool lastFrame;
        bool walks;
    } cases[] = {
        {"turn on its last frame", 5, -1, true, true},
        {"turn under way", 5, -1, false, false},
        {"standing, nothing asked", 0, -1, false, true},
        {"standing, the turn still asked for", 0, 5, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        guard->SetBrain(kTurning);
        guard->mCurrentMotion = c.motion;
        guard->mNextMotion = c.next;
        // Frame 2 comes before frame 4, where the turn-past check can act, so the last-frame flag
        // alone decides here whether the turn is done.
        guard->mAnimation.mCurrentFrame = 2;
        if (c.lastFrame)
        {
            guard->mAnimation.mAnimFlags |= AnimationBase::eBit18_IsLastFrame;
        }
        else
        {
            // The guard is shared by the cases, so the flag must be cleared too: left over from
            // the first case, it would make the turn under way look finished.
            guard->mAnimation.mAnimFlags &= ~AnimationBase::eBit18_IsLastFrame;
        }
        guard->RunBrain();
        EXPECT_EQ(guard->mBrainSubState, 106);
        EXPECT_EQ(Is(kWalking), c.walks);
        EXPECT_EQ(Is(kTurning), !c.walks);
    }
}

TEST_F(GroxPatrolTest, ATurningGuardGoesWithADeathReset)
{
    // While the reset runs no point counts as in the camera, so every turning guard goes.
    for (const bool reset : {false, true})
    {
        guard->SetBrain(kTurning);
        guard->mCurrentMotion = 5;
        guard->mAnimation.mCurrentFrame = 2;
        Events_Reset_422D70();
        if (reset)
        {
            Event_Broadcast_422BC0(kEventDeathReset, hero);
        }
        Events_Reset_Active_422DA0();
        guard->RunBrain();
        EXPECT_EQ(guard->mFlags.Get(BaseGameObject::kDead), reset) << reset;
        EXPECT_EQ(guard->mBrainSubState, 106);
    }
}

TEST_F(GroxPatrolTest, TurnOrWalkTurnsWithinFourBlocksOfTheBoundItFaces)
{
    SetPauses(10, 10, 10, 10);
    const struct
    {
        bool left;
        // Four blocks are 100 units, and here the edge itself does not count: 199 - 100 = 99
        // turns, 200 - 100 = 100 walks on. In the last case the left bound is only 50 away but
        // lies behind the guard, so it has no say.
        s32 x;
        bool turns;
    } cases[] = {{true, 199, true}, {true, 200, false}, {false, 401, true}, {false, 400, false}, {false, 150, false}};
    for (const auto& c : cases)
    {
        guard->SetBrain(kIdle);
        // Standing at frame 0 keeps the effective facing equal to the flag set below. The case
        // before may have left a turn or a walk behind.
        guard->mCurrentMotion = 0;
        guard->mAnimation.mCurrentFrame = 0;
        SetFacingLeft(guard, c.left);
        guard->mPosX = FP(c.x);
        guard->TurnOrWalk_4BD6A0(0);
        EXPECT_EQ(Is(kTurning), c.turns) << c.left << " " << c.x;
        EXPECT_EQ(guard->mNextMotion, c.turns ? 5 : 2) << c.left << " " << c.x;
    }
}

TEST_F(GroxPatrolTest, WithoutTheHeroOrAControlledCharacterTheBrainsPerceiveNothing)
{
    LivingWorld::Living* worker = MakeOther(250, GroxSight::kFloorY, MivoTypes::eTallek_110);
    const struct
    {
        const char* what;
        Jex* hero;
        bool controlled;
    } cases[] = {{"no hero", nullptr, true}, {"the stand-in of a level without him", spJex_554D5C, true},
                 {"no controlled character", hero, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The two globals are varied separately: in the first two cases the controlled character
        // is still there, in the last one the hero is, and lacking either is enough.
        sActiveHero_5C1B68 = c.hero;
        sControlledCharacter_5C1B8C = c.controlled ? hero : nullptr;
        Events_Reset_422D70();
        // Both a voice and a shot are raised, so there is something to perceive in each case and
        // the silence below is not for want of events.
        Event_Broadcast_422BC0(kEventSpeaking, worker);
        Event_Broadcast_422BC0(kEventShooting, hero);
        Events_Reset_Active_422DA0();
        SetFrame(200);

        // Walking on: nothing stops it before its draw.
        guard->SetBrain(kWalking);
        guard->mVelocityX = FP(2);
        guard->mCurrentMotion = 2;
        u8 seed = sRandomSeed_5D1E10;
        guard->RunBrain();
        // One draw means the brain ran to its end without reacting, as in the test of the walking
        // guard's draws.
        EXPECT_EQ(DrawsSince(seed), 1);
        EXPECT_TRUE(Is(kWalking));

        // The worker's word is not heard: no draw for it.
        guard->SetBrain(kIdle);
        // At frame 200 a timer of 500 is not over, so leaving the idle brain could only come from
        // having heard the worker.
        guard->mBrainTimer = 500;
        seed = sRandomSeed_5D1E10;
        guard->RunBrain();
        EXPECT_EQ(DrawsSince(seed), 0);
        EXPECT_TRUE(Is(kIdle));

        guard->SetBrain(kPaused);
        // The reverse of the idle check: with its time over, a paused guard would turn to any
        // voice it heard.
        guard->mBrainTimer = 0;
        guard->RunBrain();
        EXPECT_TRUE(Is(kPaused));
    }
}

} // namespace

} // namespace GroxPatrolTests
