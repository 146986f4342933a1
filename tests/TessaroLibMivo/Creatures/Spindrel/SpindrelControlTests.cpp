/*
 * Steers a Spindrel with the pad and checks which motion answers each button, in what order of
 * rank and at what speed. A test sets the held and pressed buttons, then either runs the current
 * motion, so that the stand reads the pad itself, or calls one input handler directly. The
 * handlers act through sControlledCharacter_5C1B8C, so the Spindrel has to be the controlled one
 * before the pad means anything to it. The last tests follow whole chains of motions frame by
 * frame instead of a single decision.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelSteering.hpp"

#include "Core/Grid.hpp"
#include "Input/InputCommands.hpp"
#include "Sound/GameSound.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SpindrelControlTests {

namespace {

using namespace SpindrelWorld;
using namespace InputCommands;
using BeastTestKit::AtFrame;

// The chant is the one entry in the stand's table that plays an effect, and it has to be exactly
// this one.
constexpr s32 kChantSoundId = 17;

// Gives the width of a grid block at full scale as a raw 16.16 number, not in whole units. The
// callers wrap it in FixedPoint again and divide it there, so that their expected speeds round as
// fixed-point division does.
s32 Block()
{
    return ScaleToGridSize_4498B0(FP(1)).fpValue;
}

class SpindrelControlTest : public SpindrelSteeringTest
{
protected:
    // The motions a Spindrel goes through, frame by frame, until it stands again or the frames run
    // out.
    static std::vector<s16> MotionsOver(Spindrel* spindrel, s32 frames)
    {
        // The list begins with the motion it starts in, so an expected chain has to name that one
        // first.
        std::vector<s16> motions = {spindrel->mCurrentMotion};
        for (s32 frame = 0; frame < frames; ++frame)
        {
            Frame(spindrel);
            ++sGnFrame_5C1B84;
            // The pad is emptied after the first frame. A button set by the test is therefore
            // heard once, and the rest of the chain has to carry itself.
            Pad(0);
            if (spindrel->mCurrentMotion != motions.back())
            {
                motions.push_back(spindrel->mCurrentMotion);
            }
            // A chain that starts from the stand is idle from the outset. Asking for a second
            // entry keeps the loop from ending before anything has happened.
            if (motions.size() > 1 && spindrel->mCurrentMotion == Spindrel::eIdle_0)
            {
                break;
            }
        }
        return motions;
    }
};

// ---- The stand ----

TEST_F(SpindrelControlTest, TheSteeredStandTakesTheChantThenTheSpeechButtonsInOrderThenTheCallToAll)
{
    // The pad has two sides: held is what is down now and pressed is what went down this frame.
    // The words answer only to a press, the chant to a held button.
    struct Case
    {
        const char* what;
        u32 held;
        u32 pressed;
        bool chantHeld;
        s16 motion;
        s16 next;
    };
    // Cases with two buttons show the rank: the chant before the greeting, the greeting before the
    // first hiss, the second hiss before the third, and the third before the call to all. The
    // greeting and the hisses share eVoxcallBegin_20 and carry their own motion in mNextMotion,
    // while the call to all has a beginning of its own.
    const Case cases[] = {
        {"a chant", eChant, 0, false, Spindrel::eGetDepossessedBegin_29, -1},
        {"a chant with a word", eChant, eVoxcall1, false, Spindrel::eGetDepossessedBegin_29, -1},
        {"the possession's own chant", eChant, 0, true, Spindrel::eIdle_0, -1},
        {"the greeting", 0, eVoxcall1, false, Spindrel::eVoxcallBegin_20, Spindrel::eEmpty_24},
        {"the greeting outranks the first hiss", 0, eVoxcall1 | eVoxcall3, false, Spindrel::eVoxcallBegin_20,
         Spindrel::eEmpty_24},
        {"the second hiss", 0, eVoxcall2 | eVoxcall4, false, Spindrel::eVoxcallBegin_20, Spindrel::eHiss2_23},
        {"the first hiss", 0, eVoxcall3, false, Spindrel::eVoxcallBegin_20, Spindrel::eHiss1_22},
        {"the third hiss", 0, eVoxcall4 | eVoxcall6, false, Spindrel::eVoxcallBegin_20, Spindrel::eHiss3_26},
        {"the call to all", 0, eVoxcall6, false, Spindrel::eAllOYaVoxcallBegin_25, -1},
        {"a word held, not pressed", eVoxcall3, 0, false, Spindrel::eIdle_0, -1},
        {"the pad after the words", 0, eUp, false, Spindrel::eJumpUpBegin_12, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Steered();
        if (c.chantHeld)
        {
            // While this flag is set the held chant is taken for the one that did the possessing,
            // so the Spindrel stays in its stand instead of leaving it at once.
            spindrel->mSpindrelFlags |= Spindrel::kPossessionChantHeld;
        }
        Pad(c.held, c.pressed);
        // Building the Spindrel may have left sounds in the record, and the check below compares
        // the whole list of effects.
        mSounds->Clear();
        RunMotion(spindrel);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        EXPECT_EQ(spindrel->mNextMotion, c.next);
        const bool chants = c.motion == Spindrel::eGetDepossessedBegin_29;
        // The list has to match exactly, so the cases without a chant also prove that no effect is
        // played.
        EXPECT_EQ(SpindrelMotionKit::EffectsPlayed(*mSounds),
                  chants ? std::vector<s32>{kChantSoundId} : std::vector<s32>{});
        if (chants)
        {
            EXPECT_EQ(spindrel->mPatrolTimer, 1030);
        }
        Forget(spindrel);
    }
}

TEST_F(SpindrelControlTest, OnlyASteeredLivingSpindrelHearsThePadInItsStand)
{
    // One is steered but has no health, the other has health but isn't steered, so each lacks just
    // one of the two conditions.
    for (const bool dead : {false, true})
    {
        SCOPED_TRACE(dead ? "steered, dead" : "not steered");
        Spindrel* spindrel = dead ? Steered() : Standing();
        spindrel->mHealth = dead ? FixedPoint{} : FP(1);
        spindrel->mNextMotion = Spindrel::eTurn_4;
        // The chant and a word together would both be taken by a steered living one, so a turn
        // here shows that the pad was passed over.
        Pad(eChant, eVoxcall1);
        RunMotion(spindrel);
        // The brain's next motion is taken instead.
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eTurn_4);
        // The request is used up as it becomes the current motion.
        EXPECT_EQ(spindrel->mNextMotion, -1);
        Forget(spindrel);
    }
}

// ---- The pad's next motion ----

TEST_F(SpindrelControlTest, ThePadTurnsWalksRunsJumpsAndHopsAndAWallAheadStopsIt)
{
    struct Case
    {
        const char* what;
        u32 held;
        u32 pressed;
        bool left;
        bool wall;
        s16 result;
        s16 motion;
        s32 vxRaw;
    };
    // A walk covers a block in 7 frames.
    const s32 walk = FP_Divide(FixedPoint{Block()}, FP(7)).fpValue;
    // The raw 229376 is 3.5 in 16.16, so a run covers a block in 3.5 frames, twice the speed of
    // the walk.
    const s32 run = FP_Divide(FixedPoint{Block()}, FP_FromRaw(229376)).fpValue;
    // A wall stops only a step in the direction the Spindrel faces: looking the other way it may
    // still turn. Right is asked before left, so both together walk right. The jump up needs a
    // press, while the hop also takes a held button.
    const Case cases[] = {
        {"right, facing right", eRight, 0, false, false, 1, Spindrel::eWalkBegin_1, walk},
        {"right and run", eRight | eRun, 0, false, false, 1, Spindrel::eRunBegin_9, run},
        {"right, facing left", eRight, 0, true, false, 1, Spindrel::eTurn_4, 0},
        {"left, facing left", eLeft, 0, true, false, 1, Spindrel::eWalkBegin_1, -walk},
        {"left and run, facing left", eLeft | eRun, 0, true, false, 1, Spindrel::eRunBegin_9, -run},
        {"left, facing right", eLeft, 0, false, false, 1, Spindrel::eTurn_4, 0},
        {"right and left: right wins", eRight | eLeft, 0, false, false, 1, Spindrel::eWalkBegin_1, walk},
        {"right into a wall a block ahead", eRight, 0, false, true, 0, Spindrel::eIdle_0, 0},
        {"right into a wall, facing left: it turns", eRight, 0, true, true, 1, Spindrel::eTurn_4, 0},
        {"up pressed", 0, eUp, false, false, 1, Spindrel::eJumpUpBegin_12, 0},
        {"up held only", eUp, 0, false, false, 0, Spindrel::eIdle_0, 0},
        {"jump held", eJump, 0, false, false, 1, Spindrel::eHop_5, 0},
        {"nothing", 0, 0, false, false, 0, Spindrel::eIdle_0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<Fixtures::PathLineDesc> lines = Floors();
        if (c.wall)
        {
            // Within a block of the Spindrel's right, the way it would walk.
            lines.push_back(LivingWorld::Wall(static_cast<s16>(kStartX + 20), kFloorY - 60, kFloorY));
        }
        // The lines differ from case to case, so the world is built anew each time and the
        // Spindrel set up by hand.
        Spindrel* spindrel = Build(RecordOverFloor(), lines);
        mSpindrel = spindrel;
        spindrel->mPosX = FP(kStartX);
        spindrel->mCurrentMotion = Spindrel::eIdle_0;
        BeastTestKit::Face(spindrel, c.left);
        sControlledCharacter_5C1B8C = spindrel;
        Pad(c.held, c.pressed);
        // The result tells whether the pad chose a motion: 1 if it did, 0 if the Spindrel goes on
        // standing.
        EXPECT_EQ(spindrel->NextPlayerInputMotion_4894C0(), c.result);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        // The hop is left out of the speed check, so its 0 in the table is only a filler.
        if (c.motion != Spindrel::eHop_5)
        {
            EXPECT_EQ(spindrel->mVelocityX.fpValue, c.vxRaw);
        }
        Forget(spindrel);
    }
}

TEST_F(SpindrelControlTest, DownGrabsAWebLineABlockAheadBelowItsFeetOrElseEats)
{
    for (const bool web : {true, false})
    {
        SCOPED_TRACE(web ? "a web line ahead" : "no web line");
        std::vector<Fixtures::PathLineDesc> lines = Floors();
        if (web)
        {
            // The web line is upright, 20 units to the right, and runs from 100 above the floor to
            // 100 below it, so that it can be found below the Spindrel's feet.
            lines.push_back(LivingWorld::Line(kStartX + 20, kFloorY - 100, kStartX + 20, kFloorY + 100,
                                              SpindrelMotionKit::kWebLineType));
        }
        Spindrel* spindrel = Build(RecordOverFloor(), lines);
        mSpindrel = spindrel;
        spindrel->mPosX = FP(kStartX);
        // The height is kept before the grab, because taking hold of the web moves the Spindrel
        // down from it.
        const FixedPoint feet = spindrel->mPosY;
        BeastTestKit::Face(spindrel, false);
        sControlledCharacter_5C1B8C = spindrel;
        Pad(eDown);
        EXPECT_EQ(spindrel->NextPlayerInputMotion_4894C0(), 1);
        if (web)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGrab_38);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(2));
            EXPECT_EQ(spindrel->mPosY, feet + FP(20));
            // The grab also draws it sideways onto the web. A line search gives the place only
            // roughly, hence the eighth of a unit allowed.
            EXPECT_NEAR(spindrel->mPosX.fpValue / 65536.0, kStartX + 20, 0.125);
        }
        else
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eEating_40);
            // Eating leaves it on its own floor line and doesn't move it.
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
            EXPECT_EQ(spindrel->mPosX, FP(kStartX));
        }
        Forget(spindrel);
    }
}

TEST_F(SpindrelControlTest, AnAttackButtonBitesCloseWithinHalfABlockAndOtherwiseStandsToAttack)
{
    struct Case
    {
        const char* what;
        u32 button;
        s32 preyDx; // 0: no prey
        s16 motion;
    };
    // The limit lies between 12 and 13 units, about half a block, and counts on both sides, since
    // prey 10 behind is bitten too. The cases also go through the three buttons that attack.
    const Case cases[] = {
        {"prey at half a block", eAction, 12, Spindrel::eCloseAttack_16},
        {"prey farther", eThrow, 13, Spindrel::eAttack_43},
        {"prey behind, close", eVoxcall5, -10, Spindrel::eCloseAttack_16},
        {"no prey", eAction, 0, Spindrel::eAttack_43},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Steered();
        spindrel->mPosX = FP(kStartX);
        // An id left from before must not survive the attack. It has to be -1 afterwards, whether
        // or not there was prey.
        spindrel->mTargetId = 12345;
        LivingWorld::Victim* prey = c.preyDx != 0 ? WorkerAt(kStartX + c.preyDx) : nullptr;
        Pad(c.button);
        EXPECT_EQ(spindrel->NextPlayerInputMotion_4894C0(), 1);
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        EXPECT_EQ(spindrel->mTargetId, -1);
        if (prey)
        {
            Destroy(prey);
        }
        Forget(spindrel);
    }
}

// ---- Walking and running under the pad ----

TEST_F(SpindrelControlTest, AWalkOrARunEndsWhenThePadHoldsTheOtherWayOrNeither)
{
    struct Case
    {
        s32 vx;
        u32 held;
        bool ends;
    };
    // Holding both ways ends a move to the right, since the opposite button counts even with the
    // right one down. At a speed of 0 there is no direction to oppose, so the walk or run goes on.
    const Case cases[] = {
        {3, eRight, false}, {3, eLeft, true},  {3, 0, true},          {-3, eLeft, false},
        {-3, eRight, true}, {-3, 0, true},     {3, eLeft | eRight, true}, {0, eLeft, false},
    };
    for (const Case& c : cases)
    {
        for (const bool running : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "vx " << c.vx << " held " << c.held << (running ? " running" : ""));
            Spindrel* spindrel = Steered(running ? Spindrel::eRunning_3 : Spindrel::eWalking_2);
            spindrel->mVelocityX = FP(c.vx);
            // The run button stays held for the runner. Without it the handler would go over to a
            // walk, and the direction wouldn't be what is tested.
            Pad(c.held | (running ? u32{eRun} : 0u));
            if (running)
            {
                spindrel->HandleInputRunning_48ADB0();
            }
            else
            {
                spindrel->HandleStopWalking_48A720();
            }
            const s16 end = running ? Spindrel::eRunEnd_10 : Spindrel::eWalkEnd_8;
            const s16 goesOn = running ? Spindrel::eRunning_3 : Spindrel::eWalking_2;
            EXPECT_EQ(spindrel->mCurrentMotion, c.ends ? end : goesOn);
            Forget(spindrel);
        }
    }
}

TEST_F(SpindrelControlTest, ARunGoesOnToAWalkAHopOrARunningBiteByThePadAndWhatItGathered)
{
    // The running bite replaces the runner's speed with a quarter of a block per frame, whatever
    // it was before.
    const s32 quarterBlock = FP_Divide(FixedPoint{Block()}, FP(4)).fpValue;
    struct Case
    {
        const char* what;
        u32 held;
        u32 gathered;
        s16 motion;
    };
    // The order of the checks shows in the pairs: letting go of run comes before a gathered jump,
    // and the jump before a gathered action. A gathered up changes nothing.
    const Case cases[] = {
        {"run let go", eRight, eJump, Spindrel::eWalkRunTransition_7},
        {"a jump gathered", eRight | eRun, eJump | eAction, Spindrel::eHop_5},
        {"an action gathered", eRight | eRun, eAction, Spindrel::eRunningAttack_31},
        {"a throw gathered", eRight | eRun, eThrow, Spindrel::eRunningAttack_31},
        {"nothing gathered", eRight | eRun, eUp, Spindrel::eRunning_3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = Steered(Spindrel::eRunning_3);
        spindrel->mVelocityX = FP(8);
        // The gathered buttons are kept apart from the pad, so that a press made earlier in the
        // run still counts here although nothing but the direction and run is held now.
        spindrel->mInputCommands = c.gathered;
        Pad(c.held);
        spindrel->HandleInputRunning_48ADB0();
        EXPECT_EQ(spindrel->mCurrentMotion, c.motion);
        if (c.motion == Spindrel::eRunningAttack_31)
        {
            EXPECT_EQ(spindrel->mVelocityX.fpValue, quarterBlock);
        }
        Forget(spindrel);
    }
}

// ---- Frame by frame ----

// The steered Spindrel hisses with the third speak word: the voice begins, the hiss is said once
// with its loud noise, and it comes back to its stand.
TEST_F(SpindrelControlTest, TheThirdSpeakWordHissesThroughTheChainAndSaysItsWordOnce)
{
    Spindrel* spindrel = Steered();
    // The flag is cleared so that the Spindrel is past the chant of its possession.
    spindrel->mSpindrelFlags &= static_cast<u16>(~Spindrel::kPossessionChantHeld);
    Pad(0, eVoxcall3);
    // ePreHiss_21 comes twice. The first time it leads into the hiss, the second time no hiss is
    // left to say, and the steered Spindrel ends its voice and stands.
    const std::vector<s16> chain = {Spindrel::eIdle_0,     Spindrel::eVoxcallBegin_20, Spindrel::ePreHiss_21,
                                    Spindrel::eHiss1_22,   Spindrel::ePostHiss_27,     Spindrel::ePreHiss_21,
                                    Spindrel::eVoxcallEnd_28, Spindrel::eIdle_0};
    EXPECT_EQ(MotionsOver(spindrel, 60), chain);
    EXPECT_EQ(Words(), std::vector<s32>{49});
}

// A Spindrel nobody steers, asked for the first hiss by a brain that then says nothing more, hisses
// once and waits before the next hiss, saying no word.
TEST_F(SpindrelControlTest, AnUnsteeredHissWaitsInThePreHissWithoutANextMotion)
{
    Spindrel* spindrel = Standing();
    // Without a brain nothing sets another next motion, so the one given below is all it ever
    // gets.
    spindrel->SetBrain(nullptr);
    spindrel->mNextMotion = Spindrel::eHiss1_22;
    const std::vector<s16> chain = {Spindrel::eIdle_0, Spindrel::eVoxcallBegin_20, Spindrel::ePreHiss_21,
                                    Spindrel::eHiss1_22, Spindrel::ePostHiss_27, Spindrel::ePreHiss_21};
    // The chain never comes back to the stand, so all 60 frames are played and the last entry is
    // where it still waits.
    EXPECT_EQ(MotionsOver(spindrel, 60), chain);
    EXPECT_TRUE(Words().empty());
}

} // namespace

} // namespace SpindrelControlTests
