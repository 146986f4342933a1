// The beast's patrol and the senses its brains stand on: walking or running by its patrol type,
// turning at line ends, walls, doors, stoppers and bounds, its pauses and cries, answering another's
// words, kicking a Wurmel, riding a lift, what it sees and what it kills.
#include "Core/SwitchStates.hpp"
#include "Hero/JexSounds.hpp"
#include "Mechanisms/LiftPoint.hpp"
#include "TessaroLibMivo/Creatures/Vorn/HandBuiltVorn.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace VornBrainsTests {

namespace {

using namespace HandBuiltVorn;

// Sub-states of the patrol brain. Think returns them and mBrainSubState holds them, so a test can
// plant one to start the patrol midway and read the next from the result. The chase numbers its
// own sub-states from 0 too, so a test that crosses from one brain to the other also has to ask
// BrainIs; the number alone does not tell them apart.
constexpr s16 kDecide = 0;
constexpr s16 kMoving = 1;
constexpr s16 kTurning = 2;
constexpr s16 kPause = 3;
constexpr s16 kHowling = 4;
constexpr s16 kShrieking = 5;
constexpr s16 kOnLift = 6;
constexpr s16 kKicking = 7;
constexpr s16 kAnswering = 8;
constexpr s16 kLostInvisible = 9;
constexpr s16 kStamping = 10;
constexpr s16 kFalling = 11;

// Speech numbers that Say puts out and LastSpeak_4A56F0 hands back. The patrol answers 53 with a
// howl and 54 with a shriek.
constexpr s16 kWordHowl = 53;
constexpr s16 kWordShriek = 54;

// The switch shared by the door and stopper records. A test flips it to open or close the one and
// to arm or disarm the other.
constexpr u16 kSwitch = 40;

// A record of the kind over the rectangle with these 16-bit fields from offset 16 on.
Fixtures::PathRecordDesc Record(u16 kind, s16 left, s16 top, s16 right, s16 bottom, std::vector<u16> fields)
{
    Fixtures::PathRecordDesc desc;
    desc.kind = kind;
    desc.left = left;
    desc.top = top;
    desc.right = right;
    desc.bottom = bottom;
    for (u16 field : fields)
    {
        // The fields go in low byte first, as the 16-bit reads expect. The door's {0, 0, 40}
        // becomes the bytes 0, 0, 0, 0, 40, 0, which puts its switch at payload offset 4; a
        // stopper's {2, 40} puts it at offset 2.
        desc.payload.push_back(static_cast<u8>(field & 0xFF));
        desc.payload.push_back(static_cast<u8>(field >> 8));
    }
    return desc;
}

// Records in the camera's cell.
std::vector<std::vector<Fixtures::PathRecordDesc>> InCameraCell(std::vector<Fixtures::PathRecordDesc> records)
{
    // One list for each cell of the grid. Only index 1 is filled, so the records are met just by a
    // beast whose position falls in that cell.
    std::vector<std::vector<Fixtures::PathRecordDesc>> cells(LivingWorld::kCellsAcross * LivingWorld::kCellsDown);
    cells[1] = std::move(records);
    return cells;
}

// It adds nothing to HandBuiltVornTest; it only gives the patrol tests a suite name of their own.
// The same goes for the senses and kill fixtures below.
class VornPatrolTest : public HandBuiltVornTest
{
};

TEST_F(VornPatrolTest, ThePatrolTypeSetsTheChanceOfWalkingRatherThanRunning)
{
    // A byte below the chance walks; 0 always walks and 3 runs three times in four. A record's type
    // outside the four walks as 0 does.
    const struct
    {
        s16 type;
        // The rows sit on both sides of each limit: type 1 walks below 192, type 2 below 128, type
        // 3 below 64. Types 0 and 9 are tried with 255, the byte most in favour of running, and
        // still walk.
        u8 byte;
        s16 motion;
    } cases[] = {
        {0, 255, Vorn::eWalk_1}, {1, 191, Vorn::eWalk_1}, {1, 192, Vorn::eRun_2}, {2, 127, Vorn::eWalk_1},
        {2, 128, Vorn::eRun_2},  {3, 63, Vorn::eWalk_1},  {3, 64, Vorn::eRun_2},  {3, 255, Vorn::eRun_2},
        {9, 255, Vorn::eWalk_1},
    };
    for (const auto& c : cases)
    {
        // The cast makes the message print a number; a u8 would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", byte " << static_cast<s32>(c.byte));
        Vorn* vorn = Beast();
        vorn->mPatrolType = c.type;
        // Draws read a fixed table of bytes, and sRandomSeed_5D1E10 is the position of the next
        // one. Putting it where the wanted byte lies decides the coming draw.
        sRandomSeed_5D1E10 = PositionOf([&](u8 b) { return b == c.byte; });
        EXPECT_EQ(Think(vorn), kMoving);
        EXPECT_EQ(vorn->mNextMotion, c.motion);
        // The decision takes exactly one draw, even for type 0, where the byte changes nothing.
        // Dropping that draw would shift later results. The cast wraps position 255 round to 0, as
        // the u8 seed does.
        EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(PositionOf([&](u8 b) { return b == c.byte; }) + 1));
        Destroy(vorn);
    }
}

TEST_F(VornPatrolTest, TheWayAheadTurnsThePatrol)
{
    // Walls, slam doors, stoppers and the patrol's bounds ahead, from a beast standing at 550 facing
    // right (or left); a running beast looks three blocks ahead for the end of its line.
    const struct
    {
        const char* what;
        // Distances count from 550 with a block of 25. The wall at 570 is 20 ahead and within the
        // block, the one at 590 is 40 ahead and beyond it, and the one at 530 lies behind a beast
        // facing right.
        std::vector<Fixtures::PathLineDesc> lines;
        // Kind 85 is the slam door, with start value and switch in its first and third fields.
        // Kind 47 is the stopper: 0 stops a beast going left, 1 one going right, 2 both. Kinds 43
        // and 44 are the left and right bounds; they carry no fields, and each turns only a beast
        // facing its own side.
        std::vector<Fixtures::PathRecordDesc> records;
        // A door is closed when its start value and the switch differ: start 0 with the switch on
        // and start 1 with it off are closed, start 1 with it on is open. A stopper acts only
        // while its switch is on.
        bool switchOn;
        bool facingLeft;
        s16 motion;
        bool turns;
    } cases[] = {
        {"open floor", {}, {}, false, false, Vorn::eStand_0, false},
        {"a wall a block ahead", {LivingWorld::Wall(570, 100, 200)}, {}, false, false, Vorn::eStand_0, true},
        {"a wall two blocks ahead", {LivingWorld::Wall(590, 100, 200)}, {}, false, false, Vorn::eStand_0, false},
        {"a wall behind", {LivingWorld::Wall(530, 100, 200)}, {}, false, false, Vorn::eStand_0, false},
        {"a slam door closed by its switch (start 0)",
         {},
         {Record(85, 560, 170, 570, 200, {0, 0, kSwitch})},
         true,
         false,
         Vorn::eStand_0,
         true},
        {"a slam door opened by its switch (start 1)",
         {},
         {Record(85, 560, 170, 570, 200, {1, 0, kSwitch})},
         true,
         false,
         Vorn::eStand_0,
         false},
        {"a slam door closed with its switch off (start 1)",
         {},
         {Record(85, 560, 170, 570, 200, {1, 0, kSwitch})},
         false,
         false,
         Vorn::eStand_0,
         true},
        {"a stopper for both ways, on, facing right",
         {},
         {Record(47, 560, 170, 570, 200, {2, kSwitch})},
         true,
         false,
         Vorn::eStand_0,
         true},
        {"a stopper for both ways, on, facing left",
         {},
         {Record(47, 530, 170, 540, 200, {2, kSwitch})},
         true,
         true,
         Vorn::eStand_0,
         true},
        {"a stopper for both ways, off", {}, {Record(47, 560, 170, 570, 200, {2, kSwitch})}, false, false,
         Vorn::eStand_0, false},
        {"a stopper for the right, facing right", {}, {Record(47, 560, 170, 570, 200, {1, kSwitch})}, true, false,
         Vorn::eStand_0, true},
        {"a stopper for the left, facing right", {}, {Record(47, 560, 170, 570, 200, {0, kSwitch})}, true, false,
         Vorn::eStand_0, false},
        {"a stopper for the left, facing left", {}, {Record(47, 530, 170, 540, 200, {0, kSwitch})}, true, true,
         Vorn::eStand_0, true},
        {"its right bound facing right", {}, {Record(44, 560, 170, 570, 200, {})}, false, false, Vorn::eStand_0, true},
        {"its left bound facing right", {}, {Record(43, 560, 170, 570, 200, {})}, false, false, Vorn::eStand_0, false},
        {"its left bound facing left", {}, {Record(43, 530, 170, 540, 200, {})}, false, true, Vorn::eStand_0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The world comes before the beast, because a new world replaces the collision lines and
        // the beast has to stand on one of the new ones.
        World(c.lines, InCameraCell(c.records));
        // Written in each round, off as well as on, so the state left by the row before cannot
        // decide this one.
        SwitchStates_Set_465FF0(kSwitch, c.switchOn ? 1 : 0);
        Vorn* vorn = Beast(FP(kX), c.facingLeft);
        vorn->mCurrentMotion = c.motion;
        EXPECT_EQ(Think(vorn), c.turns ? kTurning : kMoving);
        // Only a turn has a fixed next motion. When the way is open the patrol picks walking or
        // running by a draw, so there is nothing definite to compare with.
        if (c.turns)
        {
            EXPECT_EQ(vorn->mNextMotion, Vorn::eTurn_3);
        }
        Destroy(vorn);
    }

    // Faster than 5 a frame it looks two blocks ahead for walls and doors.
    for (const s32 speed : {5, 6})
    {
        SCOPED_TRACE(speed);
        // At 45 ahead the wall lies past one block (25) but inside two (50), so it is noticed only
        // when the look ahead has doubled. Speed 5 still looks one block, speed 6 looks two.
        World({LivingWorld::Wall(kX + 45, 100, 200)});
        Vorn* vorn = Beast();
        vorn->mCurrentMotion = Vorn::eWalk_1;
        vorn->mBrainSubState = kMoving;
        vorn->mVelocityX = FP(speed);
        // A moving beast draws for a shriek, and a byte below 3 could send it there. With 3 or
        // more the result rests on the wall alone.
        sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 3; });
        EXPECT_EQ(Think(vorn), speed > 5 ? kTurning : kMoving);
        Destroy(vorn);
    }

    // The end of its floor: a block ahead when walking, three when running.
    for (const bool running : {false, true})
    {
        SCOPED_TRACE(running ? "running" : "walking");
        // The beast stands 50 short of the floor's end. A walker's look of 25 still finds floor; a
        // runner's look of 75 passes the end and turns it. The motion is all that differs between
        // the two rounds, so it is the motion that picks the distance.
        Vorn* vorn = Beast(FP(kFloorRight - 2 * kBlock));
        vorn->mCurrentMotion = running ? Vorn::eRun_2 : Vorn::eWalk_1;
        vorn->mBrainSubState = kMoving;
        // No cry this frame.
        sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 3; });
        EXPECT_EQ(Think(vorn), running ? kTurning : kMoving);
        Destroy(vorn);
    }
}

TEST_F(VornPatrolTest, AfterATurnItPausesForADrawOfTheBoundsOfTheSideItFaces)
{
    for (const bool left : {true, false})
    {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        Vorn* vorn = Beast(FP(kX), left);
        // The two ranges do not overlap, so a draw from the wrong side's bounds could not pass by
        // chance.
        vorn->mLeftPauseMin = 10;
        vorn->mLeftPauseMax = 20;
        vorn->mRightPauseMin = 100;
        vorn->mRightPauseMax = 150;
        vorn->mBrainSubState = kTurning;
        // The last argument of InMotion tells whether the animation is on its last frame. Until it
        // is, the turning state stays as it is.
        InMotion(vorn, Vorn::eTurn_3, false);
        EXPECT_EQ(Think(vorn), kTurning);

        InMotion(vorn, Vorn::eTurn_3, true);
        // Kept before the brain runs, since the draw moves the position on and the byte it used
        // could not be found afterwards.
        const u8 at = sRandomSeed_5D1E10;
        EXPECT_EQ(Think(vorn), kPause);
        EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
        // Both bounds can be drawn: minimum plus byte modulo (maximum - minimum + 1). Facing left,
        // a byte of 25 gives 10 + 25 % 11 = 13; facing right, a byte of 60 gives 100 + 60 % 51 =
        // 109.
        const s32 wait = left ? 10 + ByteAt(at) % 11 : 100 + ByteAt(at) % 51;
        // The timer holds the frame at which the wait runs out, not a count that goes down.
        EXPECT_EQ(vorn->mTimer, Now() + wait);
        Destroy(vorn);
    }
}

TEST_F(VornPatrolTest, APauseEndsInAHowlOnlyOnALowDrawLongAfterTheLastCry)
{
    const struct
    {
        const char* what;
        bool lowByte;
        // A howl needs both a byte below 30 and more than 150 frames since the last cry. At
        // exactly 150 the low byte is not enough, and after 1000 frames a byte of 30 still fails.
        s32 sinceCall;
        s16 state;
    } cases[] = {
        {"low draw, long after", true, 151, kHowling},
        {"low draw, 150 frames after", true, 150, kDecide},
        {"high draw", false, 1000, kDecide},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* vorn = Beast();
        vorn->mBrainSubState = kPause;
        // A timer equal to the present frame has not run out yet; the pause ends on the first
        // frame after it.
        vorn->mTimer = Now();
        vorn->mLastCallTime = Now() - c.sinceCall;
        // Still waiting on its last frame: nothing drawn.
        const u8 before = sRandomSeed_5D1E10;
        EXPECT_EQ(Think(vorn), kPause);
        EXPECT_EQ(sRandomSeed_5D1E10, before);

        At(Now() + 1);
        // Set again because the clock has moved on by one. Without this the row of 150 would stand
        // at 151 and howl.
        vorn->mLastCallTime = Now() - c.sinceCall;
        sRandomSeed_5D1E10 = PositionOf([&](u8 b) { return c.lowByte ? b < 30 : b == 30; });
        EXPECT_EQ(Think(vorn), c.state);
        if (c.state == kHowling)
        {
            EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
            // The howl restarts the count of frames since the last cry. Shrieks on the move write
            // the same field, so one kind of cry holds back the other.
            EXPECT_EQ(vorn->mLastCallTime, Now());
        }
        Destroy(vorn);
    }
}

TEST_F(VornPatrolTest, OnTheMoveItShrieksNowAndThenAndGoesOnWhenTheShriekEnds)
{
    Vorn* vorn = Beast();
    vorn->mBrainSubState = kMoving;
    vorn->mCurrentMotion = Vorn::eWalk_1;
    // The draw is low enough but only 150 frames have passed, so there is no shriek. The next step
    // turns it round: 151 frames have passed, but a byte of 3 is just too high. Both conditions
    // must hold at once.
    vorn->mLastCallTime = Now() - 150;
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b < 3; });
    EXPECT_EQ(Think(vorn), kMoving);

    vorn->mLastCallTime = Now() - 151;
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b == 3; });
    EXPECT_EQ(Think(vorn), kMoving);
    sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b < 3; });
    EXPECT_EQ(Think(vorn), kShrieking);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eShriek_30);
    EXPECT_EQ(vorn->mLastCallTime, Now());

    // The shriek's state waits for the last frame, then asks for standing and lets the patrol
    // decide afresh.
    InMotion(vorn, Vorn::eShriek_30, true);
    EXPECT_EQ(Think(vorn), kDecide);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
}

TEST_F(VornPatrolTest, ThePossessedOnesWordsAreAnsweredThreeTimesAtMost)
{
    Vorn* vorn = Beast();
    const struct
    {
        s16 word;
        s16 motion;
        s16 state;
    } answers[] = {{kWordHowl, Vorn::eHowlBegin_26, kHowling},
                   {kWordShriek, Vorn::eShriek_30, kShrieking},
                   {kWordHowl, Vorn::eHowlBegin_26, kHowling}};
    for (const auto& a : answers)
    {
        // Put back by hand, because the last round left the beast in its howl or shriek. Starting
        // from the decision and standing, it is free to hear the next word.
        vorn->mBrainSubState = kDecide;
        vorn->mCurrentMotion = Vorn::eStand_0;
        Say(a.word);
        // An answer takes two thoughts. The first hears the word, keeps it in mLastWordHeard and
        // goes to the answering state; the second, with the beast standing, picks the cry by that
        // kept word and counts it in mResponses.
        EXPECT_EQ(Think(vorn), kAnswering);
        EXPECT_EQ(vorn->mLastWordHeard, a.word);
        EXPECT_EQ(Think(vorn), a.state);
        EXPECT_EQ(vorn->mNextMotion, a.motion);
    }
    // Going back to the decision does not clear the count, so the limit runs across separate
    // exchanges and not just within one.
    EXPECT_EQ(vorn->mResponses, 3);

    // A fourth word is heard, but not answered.
    vorn->mBrainSubState = kDecide;
    vorn->mCurrentMotion = Vorn::eStand_0;
    Say(kWordShriek);
    // The word is taken in and remembered, but with three answers spent the patrol carries on to
    // its next move as if nothing had been said.
    EXPECT_EQ(Think(vorn), kMoving);
    EXPECT_EQ(vorn->mLastWordHeard, kWordShriek);
    EXPECT_EQ(vorn->mResponses, 3);
}

TEST_F(VornPatrolTest, AnAnswerWaitsUntilTheBeastStands)
{
    Vorn* vorn = Beast();
    vorn->mBrainSubState = kMoving;
    vorn->mCurrentMotion = Vorn::eWalk_1;
    Say(kWordShriek);
    EXPECT_EQ(Think(vorn), kAnswering);
    // A walking beast is first asked to stand. The answering state is kept while the walk lasts,
    // and the second thought, still in the walk, brings no cry.
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    EXPECT_EQ(Think(vorn), kAnswering);
    // The count goes up when the cry is asked for, not when the word is heard, so waiting uses up
    // no answer.
    EXPECT_EQ(vorn->mResponses, 0);
    vorn->mCurrentMotion = Vorn::eStand_0;
    EXPECT_EQ(Think(vorn), kShrieking);
    EXPECT_EQ(vorn->mResponses, 1);
}

TEST_F(VornPatrolTest, OnlyItsOwnWordsAreAnsweredAndEachOnce)
{
    Vorn* vorn = Beast();
    // Another creature's word: heard, not answered.
    Say(28);
    // A word is handed over once. After that the result is -2, nothing new, until something else
    // is said.
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), 28);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), -2);
    Say(kWordHowl);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), kWordHowl);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), -2);
    // After the silence the buffer pushes.
    Say(-1);
    // Unlike a word, silence can be read again and again: it gives -1 both times, not -2.
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), -1);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), -1);

    // Out of the camera it hears nothing, and the word waits for it.
    Say(kWordShriek);
    // From outside the camera the result is -1, the same as silence, so a caller cannot tell the
    // two apart. The word is not used up by this call, which is why the beast still gets 54 once
    // it is back at 550.
    vorn->mPosX = FP(100);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), -1);
    vorn->mPosX = FP(kX);
    EXPECT_EQ(vorn->LastSpeak_4A56F0(), kWordShriek);
}

TEST_F(VornPatrolTest, TheHerosChantMakesItHowlUntilItStops)
{
    // In the background, where the beast does not see it.
    Jex* hero = Hero(kX + 100, kY, LivingWorld::Half());
    Vorn* vorn = Beast();
    RaisedLastFrame(kEventJexOhm, hero);
    // ThinkNow runs the brain while the raised chant can still be heard. The plain Think further
    // down finds no chant, which is how the test lets it stop.
    EXPECT_EQ(ThinkNow(vorn), kHowling);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);

    // At the howl's end while the chant goes on it keeps howling; then it decides again.
    InMotion(vorn, Vorn::eHowlBegin_26, true);
    // The chant has to be raised again for this thought; the earlier one does not carry over.
    RaisedLastFrame(kEventJexOhm, hero);
    EXPECT_EQ(ThinkNow(vorn), kHowling);
    EXPECT_EQ(Think(vorn), kDecide);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);

    // An invisible hero's chant is not heard.
    vorn->mCurrentMotion = Vorn::eStand_0;
    vorn->mBrainSubState = kPause;
    // The pause has 50 frames left, so it cannot end by itself here. If the state changed, only
    // the chant could have done it.
    vorn->mTimer = Now() + 50;
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    RaisedLastFrame(kEventJexOhm, hero);
    EXPECT_EQ(ThinkNow(vorn), kPause);
    sActiveHero_5C1B68 = spJex_554D5C;
}

TEST_F(VornPatrolTest, ALostInvisibleTargetGivesAHowlThenThirtyFramesOfStampingThenThePatrol)
{
    Vorn* vorn = Beast();
    // The sub-state the chase hands to the patrol when its target turns invisible, with the howl
    // already asked for. That is why the howl is set by hand here and the patrol only waits for
    // its end.
    vorn->mBrainSubState = kLostInvisible;
    InMotion(vorn, Vorn::eHowlBegin_26, false);
    EXPECT_EQ(Think(vorn), kLostInvisible);
    InMotion(vorn, Vorn::eHowlBegin_26, true);
    EXPECT_EQ(Think(vorn), kStamping);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStamp_21);
    const s32 end = Now() + 30;
    EXPECT_EQ(vorn->mTimer, end);

    // Stamping ends only when two things hold: the timer is past and the animation is on its last
    // frame. At the end frame itself the timer is not yet past; one frame later the stamp is not
    // finished; only the last step has both.
    InMotion(vorn, Vorn::eStamp_21, true);
    At(end);
    EXPECT_EQ(Think(vorn), kStamping);
    At(end + 1);
    InMotion(vorn, Vorn::eStamp_21, false);
    EXPECT_EQ(Think(vorn), kStamping);
    InMotion(vorn, Vorn::eStamp_21, true);
    EXPECT_EQ(Think(vorn), kDecide);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
}

TEST_F(VornPatrolTest, AFallingBeastWaitsUntilItStands)
{
    Vorn* vorn = Beast();
    vorn->mBrainSubState = kMoving;
    vorn->mCurrentMotion = Vorn::eJumpToFall_8;
    // The falling motion overrides the moving state it was in. Both falling motions lead here, and
    // standing is what lets the patrol decide again.
    EXPECT_EQ(Think(vorn), kFalling);
    vorn->mCurrentMotion = Vorn::eFall_20;
    EXPECT_EQ(Think(vorn), kFalling);
    vorn->mCurrentMotion = Vorn::eStand_0;
    EXPECT_EQ(Think(vorn), kDecide);
}

TEST_F(VornPatrolTest, AWurmelInItsWayFacingItIsKicked)
{
    const struct
    {
        const char* what;
        // Three blocks are 75, and that distance still counts; 76 does not. The Wurmel may be on
        // either side, since the last row has it behind the beast. What matters is that it faces
        // the beast, not that the beast faces it.
        s32 dx;
        bool wurmelFacesLeft;
        FixedPoint health;
        bool kicked;
    } cases[] = {
        {"ahead, facing it", 60, true, FP(1), true},
        {"three blocks off", 75, true, FP(1), true},
        {"just beyond three blocks", 76, true, FP(1), false},
        {"facing away", 60, false, FP(1), false},
        {"dead", 60, true, FixedPoint{}, false},
        {"behind, facing it", -60, false, FP(1), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Living* wurmel = Creature(MivoTypes::eWurmel_50, kX + c.dx);
        Face(wurmel, c.wurmelFacesLeft);
        wurmel->mHealth = c.health;
        Vorn* vorn = Beast();
        vorn->mBrainSubState = kMoving;
        vorn->mCurrentMotion = Vorn::eWalk_1;
        sRandomSeed_5D1E10 = PositionOf([](u8 b) { return b >= 3; });
        // The search is asked directly first, then through the brain, so a failure shows whether
        // the finding or the patrol's use of it went wrong.
        EXPECT_EQ(vorn->Find_Wurmel_4A4C90(), c.kicked ? wurmel : nullptr);
        EXPECT_EQ(Think(vorn), c.kicked ? kKicking : kMoving);
        if (c.kicked)
        {
            EXPECT_EQ(vorn->mNextMotion, Vorn::eLegKick_38);
            // The kick is over at its last frame, and the patrol decides again rather than going
            // back to its walk.
            InMotion(vorn, Vorn::eLegKick_38, true);
            EXPECT_EQ(Think(vorn), kDecide);
        }
        Destroy(vorn);
        Destroy(wurmel);
    }
}

TEST_F(VornPatrolTest, ALiftBetweenFloorsHoldsThePatrol)
{
    auto* lift = mivo_new<LiftPoint>();
    // mivo_new only provides the object; this call sets it up, so it has to come before the type
    // and the fields are written.
    lift->ctor_408240(0);
    lift->SetType(MivoTypes::eLiftPoint_78);
    lift->mRope1Id = -1;
    lift->mRope2Id = -1;
    Vorn* vorn = Beast();
    // The beast holds the lift by object id and not by pointer. This is how it can notice further
    // down that the lift is gone.
    vorn->mPlatformId = lift->mObjectId;
    // With no floor flag set the lift counts as between floors, and the beast must stand still.
    // The assertion after it makes sure the setup means that before the brain is judged by it.
    lift->mLiftFlags = 0;
    ASSERT_FALSE(lift->vOnAnyFloor_461920());
    EXPECT_EQ(Think(vorn), kOnLift);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    EXPECT_EQ(Think(vorn), kOnLift);

    lift->mLiftFlags = LiftPoint::kTopFloor;
    ASSERT_TRUE(lift->vOnAnyFloor_461920());
    EXPECT_EQ(Think(vorn), kDecide);

    // The lift gone: the beast forgets it.
    vorn->mBrainSubState = kOnLift;
    Destroy(lift);
    EXPECT_EQ(Think(vorn), kDecide);
    // Once the id finds no object, the beast resets it to -1, so it does not go on waiting for a
    // lift that cannot arrive.
    EXPECT_EQ(vorn->mPlatformId, -1);
}

TEST_F(VornPatrolTest, ASeenTargetStartsTheChaseAndAPossessedBeastIsHowledAtFirst)
{
    Jex* hero = Hero(kX + 100);
    Vorn* vorn = Beast();
    // This 0 is the chase's first sub-state, not the patrol's decision with the same number.
    // BrainIs on the next line is what proves the change of brain.
    EXPECT_EQ(Think(vorn), 0);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainChasingEnemy_1));
    EXPECT_EQ(vorn->mTargetId, hero->mObjectId);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    // The active hero is pointed back before the hand-built one is destroyed, so the global does
    // not keep an address that is no longer valid. The hero must also be gone for the second half,
    // because it would be chosen ahead of the possessed beast.
    sActiveHero_5C1B68 = spJex_554D5C;
    Destroy(hero);
    Destroy(vorn);

    Vorn* possessed = Beast(FP(kX + 100), true);
    possessed->mLivingFlags |= BaseZaduzGameObject::kPossessed;
    Vorn* other = Beast();
    // For a possessed beast the chase begins at sub-state 1, its stand-off, with a howl, and the
    // charge is held back for 90 frames.
    EXPECT_EQ(Think(other), 1);
    EXPECT_TRUE(BrainIs(other, Vorn::eBrainChasingEnemy_1));
    EXPECT_EQ(other->mTargetId, possessed->mObjectId);
    EXPECT_EQ(other->mNextMotion, Vorn::eHowlBegin_26);
    EXPECT_EQ(other->mChargeNotBefore, Now() + 90);
}

class VornSensesTest : public HandBuiltVornTest
{
};

TEST_F(VornSensesTest, WhatItSees)
{
    // The test figure's box is 20 high above its feet; the beast stands at 550 on the floor at 200.
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> lines;
        s32 dx;
        // Negative is up. A target 44 above is seen and one 45 above is not. The wall from 100 to
        // 170 ends 30 above the floor: it hides a target on the beast's own level but not one 30
        // higher.
        s32 dy;
        FixedPoint scale;
        // Motions 67 and 69 are the hanging ones. Hanging cancels the wall between, but not the
        // limit on height: the figure 60 above stays unseen.
        s16 heroMotion;
        bool seen;
    } cases[] = {
        {"ahead on its floor", {}, 100, 0, FP(1), 0, true},
        {"behind on its floor", {}, -100, 0, FP(1), 0, true},
        {"of the other size", {}, 100, 0, LivingWorld::Half(), 0, false},
        {"45 above", {}, 100, -45, FP(1), 0, false},
        {"44 above", {}, 100, -44, FP(1), 0, true},
        {"below, its floor between", {}, 100, 100, FP(1), 0, false},
        {"behind a wall", {LivingWorld::Wall(600, 100, 200)}, 100, 0, FP(1), 0, false},
        {"level, a wall a block ahead over its line of sight", {LivingWorld::Wall(570, 100, 170)}, 100, 0, FP(1), 0,
         false},
        {"above its level, that wall ahead", {LivingWorld::Wall(570, 100, 170)}, 100, -30, FP(1), 0, true},
        {"hanging level from a ledge behind a wall", {LivingWorld::Wall(600, 100, 200)}, 100, 0, FP(1), 67, true},
        {"hanging from a ledge high above", {}, 100, -60, FP(1), 69, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(c.lines);
        Jex* hero = Hero(kX + c.dx, kY + c.dy, c.scale);
        hero->mCurrentMotion = c.heroMotion;
        Vorn* vorn = Beast();
        EXPECT_EQ(vorn->CanSeeJex_4A51A0(hero), c.seen);
        Destroy(vorn);
        sActiveHero_5C1B68 = spJex_554D5C;
        Destroy(hero);
    }
}

TEST_F(VornSensesTest, ItTargetsTheHeroFirstThenWorkersAndPossessedBeasts)
{
    const struct
    {
        const char* what;
        MivoTypes type;
        bool possessed;
        bool taken;
    } cases[] = {
        {"worker", MivoTypes::eTallek_110, false, true},
        {"worker of kind 81", static_cast<MivoTypes>(81), false, true},
        {"worker of kind 127", static_cast<MivoTypes>(127), false, true},
        {"possessed beast", MivoTypes::eVorn_112, true, true},
        {"a beast nobody steers", MivoTypes::eVorn_112, false, false},
        {"guard", MivoTypes::eGrox_125, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The beast row needs a real Vorn, while the other kinds are plain living creatures
        // carrying the type. The cast gives both branches one pointer type.
        BaseZaduzGameObject* obj = c.type == MivoTypes::eVorn_112 ? static_cast<BaseZaduzGameObject*>(Beast(FP(kX + 90)))
                                                                   : Creature(c.type, kX + 90);
        if (c.possessed)
        {
            obj->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        Vorn* vorn = Beast();
        // Cleared first, so a search that finds nothing must leave -1 and cannot pass on an old
        // id.
        vorn->mTargetId = -1;
        EXPECT_EQ(vorn->FindJexOrQel_4A4FD0(), c.taken);
        EXPECT_EQ(vorn->mTargetId, c.taken ? obj->mObjectId : -1);

        // The hero goes first; not when invisible or dead.
        Jex* hero = Hero(kX + 150);
        EXPECT_TRUE(vorn->FindJexOrQel_4A4FD0());
        EXPECT_EQ(vorn->mTargetId, hero->mObjectId);
        hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
        vorn->mTargetId = -1;
        EXPECT_EQ(vorn->FindJexOrQel_4A4FD0(), c.taken);
        // The flags are cleared again so that the last check rests on death alone and not on the
        // invisibility set above.
        hero->mLivingFlags = 0;
        hero->mHealth = FixedPoint{};
        vorn->mTargetId = -1;
        EXPECT_EQ(vorn->FindJexOrQel_4A4FD0(), c.taken);
        sActiveHero_5C1B68 = spJex_554D5C;
        Destroy(hero);
        Destroy(vorn);
        Destroy(obj);
    }
}

class VornKillTest : public HandBuiltVornTest
{
};

TEST_F(VornKillTest, WhatItsTouchHurts)
{
    const struct
    {
        const char* what;
        MivoTypes type;
        // The boxes still count as meeting at a distance of 10, where they only touch; at 11 they
        // are apart.
        s32 dx;
        s16 plane;
        FixedPoint health;
        // Invisibility spares the victim. Being possessed does so only together with the spin: the
        // same flag on a standing beast leaves it open to the blow.
        u16 livingFlags;
        s16 motion;
        bool hit;
    } cases[] = {
        {"the hero", MivoTypes::eJex_69, 4, 1, FP(1), 0, 0, true},
        {"a worker", MivoTypes::eTallek_110, 4, 1, FP(1), 0, 0, true},
        {"a worker of kind 81", static_cast<MivoTypes>(81), 4, 1, FP(1), 0, 0, true},
        {"a worker of kind 127", static_cast<MivoTypes>(127), 4, 1, FP(1), 0, 0, true},
        {"a Wurmel", MivoTypes::eWurmel_50, 4, 1, FP(1), 0, 0, true},
        {"another beast", MivoTypes::eVorn_112, 4, 1, FP(1), 0, 0, true},
        {"a guard", MivoTypes::eGrox_125, 4, 1, FP(1), 0, 0, false},
        {"boxes apart", MivoTypes::eTallek_110, 11, 1, FP(1), 0, 0, false},
        {"boxes touching", MivoTypes::eTallek_110, 10, 1, FP(1), 0, 0, true},
        {"on the other plane", MivoTypes::eTallek_110, 4, 0, FP(1), 0, 0, false},
        {"dead", MivoTypes::eTallek_110, 4, 1, FixedPoint{}, 0, 0, false},
        {"invisible", MivoTypes::eJex_69, 4, 1, FP(1), BaseZaduzGameObject::kInvisible, 0, false},
        {"a possessed beast spinning", MivoTypes::eVorn_112, 4, 1, FP(1), BaseZaduzGameObject::kPossessed,
         Vorn::eAttackSpin_32, false},
        {"a possessed beast standing", MivoTypes::eVorn_112, 4, 1, FP(1), BaseZaduzGameObject::kPossessed, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Victim* victim = MakeVictim(c.type, kX + c.dx);
        victim->mScale = c.plane;
        victim->mHealth = c.health;
        victim->mLivingFlags = c.livingFlags;
        victim->mCurrentMotion = c.motion;
        Vorn* vorn = Beast();
        // Given, and found by the walk.
        vorn->KillTarget_4A7F20(victim);
        vorn->KillTarget_4A7F20(nullptr);
        // One hit from each call. A total of 1 would mean that a given victim and one found by the
        // walk are not held to the same conditions.
        EXPECT_EQ(victim->mHits, c.hit ? 2 : 0);
        if (c.hit)
        {
            EXPECT_EQ(victim->mFrom, vorn);
        }
        Destroy(vorn);
        Destroy(victim);
    }
}

TEST_F(VornKillTest, AWallBetweenSavesTheVictim)
{
    // At 4 away the boxes overlap, which the table above shows to be a hit. The wall at 552 stands
    // between 550 and 554 and is the only thing that changes the result.
    World({LivingWorld::Wall(kX + 2, 150, 200)});
    LivingWorld::Victim* victim = MakeVictim(MivoTypes::eTallek_110, kX + 4);
    Vorn* vorn = Beast();
    vorn->KillTarget_4A7F20(nullptr);
    EXPECT_EQ(victim->mHits, 0);
}

TEST_F(VornKillTest, TheWalkStopsAtTheFirstBlowTakenAndItsSoundsFollow)
{
    LivingWorld::Victim* refuses = MakeVictim(MivoTypes::eTallek_110, kX + 3);
    // The victim counts the blow but answers 0, not taken, so the walk goes on to the next one.
    // The test relies on the walk meeting the three in the order they are made.
    refuses->mAnswer = 0;
    LivingWorld::Victim* takes = MakeVictim(MivoTypes::eJex_69, kX + 4);
    LivingWorld::Victim* after = MakeVictim(MivoTypes::eTallek_110, kX + 5);
    Vorn* vorn = Beast();
    // Cleared just before the walk, so the sounds compared below come from this blow alone.
    mSounds->Clear();
    vorn->KillTarget_4A7F20(nullptr);
    EXPECT_EQ(refuses->mHits, 1);
    EXPECT_EQ(takes->mHits, 1);
    EXPECT_EQ(after->mHits, 0);
    // The blow's sound, then the hero's cry.
    EXPECT_EQ(SharedEffects(), std::vector<s32>{64});
    ASSERT_EQ(mSounds->Definitions().size(), 2u);
    // The hero's cry is taken from the worker's sound table, entry 9. It comes second, after the
    // blow's own sound.
    EXPECT_EQ(mSounds->Definitions()[1].def, &sTallek_sfx_table[9]);

    // A refused blow makes no sound.
    mSounds->Clear();
    vorn->KillTarget_4A7F20(refuses);
    EXPECT_TRUE(SharedEffects().empty());
}

TEST_F(VornKillTest, APossessedBeastHurtsOnlyInItsKickStampAndSpinAndAFightingOneNotAtAll)
{
    const struct
    {
        const char* what;
        bool possessed;
        s16 motion;
        bool fighting;
        bool hit;
    } cases[] = {
        {"unpossessed running", false, Vorn::eRun_2, false, true},
        {"possessed running", true, Vorn::eRun_2, false, false},
        {"possessed kicking", true, Vorn::eLegKick_38, false, true},
        {"possessed stamping", true, Vorn::eStamp_21, false, true},
        {"possessed spinning", true, Vorn::eAttackSpin_32, false, true},
        {"fighting", false, Vorn::eRun_2, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        LivingWorld::Victim* victim = MakeVictim(MivoTypes::eTallek_110, kX + 4);
        Vorn* vorn = Beast();
        vorn->mCurrentMotion = c.motion;
        if (c.possessed)
        {
            vorn->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        if (c.fighting)
        {
            // Only the brain differs from the first row, where the same running beast does hurt
            // its victim.
            vorn->SetBrain(&Vorn::Brain_2_Fighting_4A5840);
        }
        vorn->KillTarget_4A7F20(nullptr);
        EXPECT_EQ(victim->mHits, c.hit ? 1 : 0);
        Destroy(vorn);
        Destroy(victim);
    }

    // Out of the camera it hurts nothing.
    LivingWorld::Victim* victim = MakeVictim(MivoTypes::eTallek_110, 104);
    Vorn* vorn = Beast(FP(100));
    vorn->KillTarget_4A7F20(nullptr);
    EXPECT_EQ(victim->mHits, 0);
}

TEST_F(VornKillTest, ItsKillFilterSparesNoWurmel)
{
    for (const s16 filter : {0, 1})
    {
        SCOPED_TRACE(filter);
        LivingWorld::Victim* wurmel = MakeVictim(MivoTypes::eWurmel_50, kX + 4);
        Vorn* vorn = Beast();
        // Both values of the filter give the same single hit, so the field has no say over a
        // Wurmel.
        vorn->mKillFilter = filter;
        vorn->KillTarget_4A7F20(nullptr);
        EXPECT_EQ(wurmel->mHits, 1);
        Destroy(vorn);
        Destroy(wurmel);
    }
}

} // namespace

} // namespace VornBrainsTests
