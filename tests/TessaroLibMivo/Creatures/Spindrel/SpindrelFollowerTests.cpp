/*
 * Drives followers through Brain_8_ControlledByVoxcall_48DFC0 and checks the sub-state, motion,
 * answer and timer each one ends up with. A test places followers and a leader, which is the
 * controlled character, ties them with Follows and may speak a word with Say. It then either calls
 * the brain by itself with Think, for single decisions, or runs whole frames with Step, for
 * sequences and timing. The frame counter, the controlled character and the delay index are
 * globals shared by the followers, so tests that check a delay set the index first.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelPackWorld.hpp"

#include "Creatures/BeastBody.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelFollowerTests {

namespace {

using namespace SpindrelWorld;
using BeastTestKit::Face;

// Row that RowsPlayed reports once a follower has joined its leader's chase.
constexpr s32 kCall = 5;

class SpindrelFollowerTest : public SpindrelPackTest
{
protected:
    // Calls the brain directly and stores its return value as the next sub-state. It neither
    // advances the frame counter nor looks at which brain is set, so once a follower has switched
    // brains another Think would still run this one.
    static void Think(Spindrel* spindrel)
    {
        spindrel->mBrainSubState = static_cast<u16>(spindrel->Brain_8_ControlledByVoxcall_48DFC0());
    }

    // The sub-states it goes through frame by frame, each once in a row, until it comes back to
    // `last` (-1: until it leaves the brain).
    static std::vector<s32> RunUntil(Spindrel* follower, s32 last, s32 limit = 300)
    {
        std::vector<s32> seen;
        for (s32 frame = 0; frame < limit; ++frame)
        {
            Step({follower});
            // Checked before recording: after a switch the sub-state belongs to another brain and
            // would add a misleading last entry.
            if (!follower->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0))
            {
                break;
            }
            if (seen.empty() || seen.back() != follower->mBrainSubState)
            {
                seen.push_back(follower->mBrainSubState);
            }
            // Two entries are needed so that a follower which starts in `last` and stays there for
            // a frame doesn't end the run at once. Reaching `limit` isn't reported; the caller
            // notices it by the list it gets.
            if (follower->mBrainSubState == last && seen.size() > 1)
            {
                break;
            }
        }
        return seen;
    }
};

TEST_F(SpindrelFollowerTest, ThreeFollowersHearingTheFollowWordAnswer0And5And10FramesApartThenFollow)
{
    Spindrel* first = BuildOnFloor();
    first->mPosX = FP(530);
    Spindrel* second = AnotherAt(540, false);
    Spindrel* third = AnotherAt(550, false);
    Face(first, false);
    Spindrel* leader = LeaderAt(600, true);
    const std::vector<Spindrel*> followers = {first, second, third};
    for (Spindrel* follower : followers)
    {
        Follows(follower);
    }
    // The index is a global that moves on with each delay handed out, so the 0, 5 and 10 below
    // hold only when it starts from 0.
    sSpindrelDelayIdx_5C92EC = 0;
    Say(SpindrelWords::eHiss2_50);

    std::vector<s32> answeredOn(followers.size(), -1);
    // The word is heard during the first Step, one frame past the present count.
    const s32 heardOn = static_cast<s32>(sGnFrame_5C1B84) + 1;
    for (s32 frame = 1; frame <= 40; ++frame)
    {
        Step({first, second, third});
        for (std::size_t i = 0; i < followers.size(); ++i)
        {
            // Sub-state 10 is the wait before an answer. The timer holds the frame the answer is
            // due, so the third follower, with i = 2, is due 10 frames after hearing the word.
            if (frame == 1)
            {
                EXPECT_EQ(followers[i]->mBrainSubState, 10);
                EXPECT_EQ(followers[i]->mBrainTimer - heardOn, static_cast<s32>(5 * i));
            }
            // Catches only the first frame in sub-state 11. By then the answer has moved from
            // mVoxcallAnswerMotion, which is back at -1, to mNextMotion, while the sub-state to
            // return to is still kept.
            if (answeredOn[i] == -1 && followers[i]->mBrainSubState == 11)
            {
                answeredOn[i] = frame;
                EXPECT_EQ(followers[i]->mNextMotion, Spindrel::eHiss2_23);
                EXPECT_EQ(followers[i]->mVoxcallAnswerMotion, -1);
                EXPECT_EQ(followers[i]->mVoxcallReturnSubState, 2);
            }
        }
    }
    // Heard on the first frame, each answer waits its turn of the shared delays, the first one no
    // later than the frame after.
    EXPECT_EQ(answeredOn, (std::vector<s32>{2, 6, 11}));
    for (Spindrel* follower : followers)
    {
        EXPECT_TRUE(follower->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0));
        // Answered, then on to following: they are the leader's followers still.
        EXPECT_NE(follower->mBrainSubState, 10);
        EXPECT_NE(follower->mBrainSubState, 11);
    }
    EXPECT_EQ(sControlledCharacter_5C1B8C, leader);
}

// One Think per row, starting from listening (1) or staying (9). The same word can lead elsewhere
// depending on the start: the follow word returns to 2 from listening but to 1 from staying.
TEST_F(SpindrelFollowerTest, EachWordGetsItsAnswerByWhatTheFollowerIsDoing)
{
    struct Case
    {
        const char* what;
        u16 from;
        s16 word; // -1 none
        // With the follower at 562, a leader at 600 is 38 away and counts as near, while one at
        // 650 is 88 away and counts as far.
        s32 leaderX;
        s16 leaderMotion;
        s32 subState;
        // With -1 here the answer, returnTo and delay of the row aren't compared, only the
        // sub-state.
        s16 answer;
        s16 returnTo;
        // Frames from now until the answer is due. The leader's attack expects 10 although the
        // shared counter has just been reset to its 0 delay.
        s32 delay;
    };
    // The follower stands on its grid column at 562 facing right; the first delay of the shared
    // counter is 0.
    const Case cases[] = {
        {"greeting, listening", 1, 48, 600, Spindrel::eIdle_0, 10, Spindrel::eEmpty_24, 1, 0},
        {"call to all, listening", 1, 52, 600, Spindrel::eIdle_0, 10, Spindrel::eEmpty_24, 1, 0},
        {"stay, listening", 1, 49, 600, Spindrel::eIdle_0, 10, Spindrel::eHiss1_22, 9, 0},
        {"follow, listening", 1, 50, 600, Spindrel::eIdle_0, 10, Spindrel::eHiss2_23, 2, 0},
        {"jump up, listening", 1, 51, 600, Spindrel::eIdle_0, 10, Spindrel::eHiss3_26, 7, 0},
        // A far leader is walked after first; the follow word is lost.
        {"follow, the leader far", 1, 50, 650, Spindrel::eIdle_0, 4, -1, -1, 0},
        {"stay, the leader far", 1, 49, 650, Spindrel::eIdle_0, 10, Spindrel::eHiss1_22, 9, 0},
        {"the leader attacks", 1, -1, 600, Spindrel::eAttack_43, 10, Spindrel::eAttack_43, 1, 10},
        {"nothing said", 1, -1, 600, Spindrel::eIdle_0, 1, -1, -1, 0},
        {"greeting, staying", 9, 48, 600, Spindrel::eIdle_0, 10, Spindrel::eEmpty_24, 9, 0},
        {"follow, staying", 9, 50, 650, Spindrel::eIdle_0, 10, Spindrel::eHiss2_23, 1, 0},
        {"jump up, staying", 9, 51, 600, Spindrel::eIdle_0, 10, Spindrel::eHiss3_26, 7, 0},
        {"call to all, staying", 9, 52, 600, Spindrel::eIdle_0, 10, Spindrel::eEmpty_24, 9, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* follower = BuildOnFloor();
        Face(follower, false);
        Spindrel* leader = LeaderAt(c.leaderX, true);
        leader->mCurrentMotion = c.leaderMotion;
        Follows(follower, c.from);
        // Reset for each row, since an earlier row's answer may already have used up the first
        // delay.
        sSpindrelDelayIdx_5C92EC = 0;
        if (c.word != -1)
        {
            Say(static_cast<SpindrelWords>(c.word));
        }
        Think(follower);
        EXPECT_EQ(follower->mBrainSubState, c.subState);
        if (c.answer != -1)
        {
            EXPECT_EQ(follower->mVoxcallAnswerMotion, c.answer);
            EXPECT_EQ(follower->mVoxcallReturnSubState, c.returnTo);
            EXPECT_EQ(follower->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) + c.delay);
        }
        // Cleared before the leader is destroyed, so that the global doesn't keep pointing at an
        // object that is gone.
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(follower);
        Destroy(leader);
    }
}

// While it turns, the follower must leave the word counter untouched. That is why the word spoken
// during the turn, and not the one before it, gets the answer.
TEST_F(SpindrelFollowerTest, OneFacingAwayOnlyTurnsAndThenHearsTheNewestWord)
{
    Spindrel* follower = BuildOnFloor();
    Face(follower, true);
    Spindrel* leader = LeaderAt(600, true);
    Follows(follower);
    Say(SpindrelWords::eHiss1_49);
    const s32 counterBefore = follower->mLastVoxcallCounter;
    s32 frames = 0;
    // The cap ends the loop if the turn never completes, and the assertion after it then reports
    // that.
    while (BeastBody::FacesLeft(*follower) && frames < 40)
    {
        Step({follower});
        ++frames;
        EXPECT_EQ(follower->mBrainSubState, 1);
        EXPECT_EQ(follower->mLastVoxcallCounter, counterBefore);
        // Replaces the first word halfway through the turn. This needs a turn of at least two
        // frames; with a shorter one the stay word would still be the newest and the checks at the
        // end would fail.
        if (frames == 2)
        {
            Say(SpindrelWords::eHiss3_51);
        }
    }
    ASSERT_FALSE(BeastBody::FacesLeft(*follower));
    Step({follower});
    EXPECT_EQ(follower->mBrainSubState, 10);
    EXPECT_EQ(follower->mVoxcallAnswerMotion, Spindrel::eHiss3_26);
    EXPECT_EQ(follower->mVoxcallReturnSubState, 7);
    EXPECT_EQ(sControlledCharacter_5C1B8C, leader);
}

TEST_F(SpindrelFollowerTest, EveryFollowerGoesBackToPatrolOnceItsLeaderIsNoLongerALivingSpindrelOfItsScale)
{
    enum class Loss
    {
        eDies,
        eHeroTakesBack,
        eOtherScale,
    };
    for (const Loss loss : {Loss::eDies, Loss::eHeroTakesBack, Loss::eOtherScale})
    {
        SCOPED_TRACE(static_cast<int>(loss));
        Spindrel* first = BuildOnFloor();
        Spindrel* second = AnotherAt(520, false);
        Spindrel* leader = LeaderAt(600, true);
        // The two start in different sub-states, 5 and 9, to show that losing the leader is
        // noticed while moving as well as while staying.
        Follows(first, 5);
        Follows(second, 9);
        switch (loss)
        {
            case Loss::eDies:
                leader->mHealth = FixedPoint{};
                break;
            case Loss::eHeroTakesBack:
                sControlledCharacter_5C1B8C = sActiveHero_5C1B68;
                break;
            case Loss::eOtherScale:
                leader->mSpriteScale = FP_FromDouble(0.5);
                break;
        }
        // Leaves a walk pending on the first follower, so that the return to patrol is also
        // checked with a motion already queued.
        first->mNextMotion = Spindrel::eWalking_2;
        Step({first, second});
        for (Spindrel* follower : {first, second})
        {
            EXPECT_TRUE(follower->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
            EXPECT_EQ(follower->mBrainSubState, 0);
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(first);
        Destroy(second);
        Destroy(leader);
    }
}

TEST_F(SpindrelFollowerTest, TheLeadersAttackTurnsFollowersOnItsFloorIntoChasersOfItsTarget)
{
    Spindrel* onFloor = BuildOnFloor();
    Spindrel* above = AnotherAt(520, false);
    // Set 60 above the leader's floor, which must keep it out of the chase even though it sees the
    // same attack.
    above->mPosY = FP(kFloorY - 60);
    Spindrel* leader = LeaderAt(600, false);
    // The prey stands 40 in front of the leader, which faces right; its id is what the chasing
    // follower must take as its target.
    LivingWorld::Living* prey = FakeWurmel(FP(640), FP(kFloorY));
    Follows(onFloor, 9);
    Follows(above, 9);
    mSounds->Clear();
    // The idle pass comes first and must change nothing. The attack has to be the last pass,
    // because Think would run the voxcall brain again on a follower that has already switched to
    // chasing.
    for (const s16 motion : {Spindrel::eIdle_0, Spindrel::eAttack_43})
    {
        leader->mCurrentMotion = motion;
        Think(onFloor);
        Think(above);
    }
    EXPECT_TRUE(onFloor->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0));
    EXPECT_EQ(onFloor->mTargetId, prey->mObjectId);
    EXPECT_EQ(onFloor->mBrainSubState, 0);
    EXPECT_EQ(onFloor->mNextMotion, Spindrel::eIdle_0);
    EXPECT_EQ(onFloor->mGroupChaseTimer, static_cast<s32>(sGnFrame_5C1B84) + 60);
    // Exactly one call over both passes and both followers: the one joining calls once, the one
    // above stays silent.
    EXPECT_EQ(RowsPlayed(), std::vector<s32>{kCall});
    EXPECT_TRUE(above->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0));
    // The running attack too.
    leader->mCurrentMotion = Spindrel::eRunningAttack_31;
    // Brought down to the leader's floor, the same follower now joins, so its height was what held
    // it back.
    above->mPosY = FP(kFloorY);
    Think(above);
    EXPECT_TRUE(above->BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0));
}

// The two directions differ on purpose: facing right, a wall leads to sub-state 3 and a hop, while
// facing left the follower stays in 1 with no motion queued.
TEST_F(SpindrelFollowerTest, FacingRightItHopsPastAWallTowardsAFarLeaderFacingLeftTheWallStopsIt)
{
    struct Case
    {
        const char* what;
        bool facingLeft;
        s32 x;
        s32 leaderX;
        bool wall;
        s32 subState;
        s16 nextMotion;
    };
    const Case cases[] = {
        {"right, open floor", false, 500, 650, false, 4, -1},
        {"right, a wall ahead", false, 500, 650, true, 3, Spindrel::eHop_5},
        {"left, open floor", true, 650, 500, false, 4, -1},
        {"left, a wall ahead", true, 650, 500, true, 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Puts the wall 15 in front of the follower: at 515 for one at 500 facing right, at 635
        // for one at 650 facing left.
        const s16 wallX = static_cast<s16>(c.facingLeft ? c.x - 15 : c.x + 15);
        std::vector<Fixtures::PathLineDesc> lines = Floors();
        if (c.wall)
        {
            lines.push_back(LivingWorld::Wall(wallX, kFloorY - 40, kFloorY - 5));
        }
        Spindrel* follower = Build(RecordOverFloor(), lines);
        follower->mPosX = FP(c.x);
        Face(follower, c.facingLeft);
        Spindrel* leader = LeaderAt(c.leaderX, !c.facingLeft);
        Follows(follower);
        Think(follower);
        EXPECT_EQ(follower->mBrainSubState, c.subState);
        EXPECT_EQ(follower->mNextMotion, c.nextMotion);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(follower);
        Destroy(leader);
    }
}

// Both halves go straight to sub-state 11 with the motion queued, without the timed wait in 10
// that spoken words get.
TEST_F(SpindrelFollowerTest, AWurmelAheadOfAListeningFollowerIsAttackedAndAGreetedOneTurnsToGreet)
{
    Spindrel* follower = BuildOnFloor();
    Face(follower, false);
    Spindrel* leader = LeaderAt(480, false);
    // Standing a little lower, so that its box holds the point at the spinner's feet.
    LivingWorld::Living* wurmel = FakeWurmel(follower->mPosX + FP(25), FP(kFloorY + 5));
    Face(wurmel, true);
    // Joined from patrol by the greeting: it turns to its leader first, then greets.
    Follows(follower, 0);
    follower->mSpindrelFlags |= Spindrel::kAcceptedGreeting;
    Think(follower);
    EXPECT_EQ(follower->mBrainSubState, 0);
    EXPECT_EQ(follower->mNextMotion, Spindrel::eTurn_4);
    // The flag is used up by the Think that queues the turn, yet the greeting still follows on the
    // next one.
    EXPECT_FALSE(follower->mSpindrelFlags & Spindrel::kAcceptedGreeting);
    // Stands in for the turn motion, which Think doesn't play.
    Face(follower, true);
    Think(follower);
    EXPECT_EQ(follower->mBrainSubState, 11);
    EXPECT_EQ(follower->mNextMotion, Spindrel::eEmpty_24);
    EXPECT_EQ(follower->mVoxcallReturnSubState, 9);

    // Listening, the Wurmel a block ahead.
    Face(follower, false);
    leader->mPosX = FP(640);
    Face(leader, true);
    follower->mBrainSubState = 1;
    Think(follower);
    EXPECT_EQ(follower->mBrainSubState, 11);
    EXPECT_EQ(follower->mNextMotion, Spindrel::eAttack_43);
    EXPECT_EQ(follower->mVoxcallReturnSubState, 1);
    Destroy(wurmel);
}

TEST_F(SpindrelFollowerTest, AFollowerWalksAfterAFarLeaderRunsWhileItIsFarAndStopsWithin3Grids)
{
    Spindrel* follower = BuildOnFloor();
    follower->mPosX = FP(450);
    Face(follower, false);
    Spindrel* leader = LeaderAt(660, true);
    Follows(follower);
    // Starts at the second shared delay, the one that is 5 frames in the test with three
    // followers.
    sSpindrelDelayIdx_5C92EC = 1;
    // It starts listening in 1, 210 behind the leader, and the run ends when it is back in 1. The
    // second 5 is the slower stretch after the run in 6.
    EXPECT_EQ(RunUntil(follower, 1), (std::vector<s32>{4, 5, 6, 5, 1}));
    EXPECT_LE(leader->mPosX - follower->mPosX, FP(3 * 25));
    // It must stop short of the leader, neither on its spot nor past it.
    EXPECT_GT(leader->mPosX - follower->mPosX, FP(0));
}

TEST_F(SpindrelFollowerTest, TheJumpUpWordIsAnsweredThenJumpedAndTheFollowerGoesBackToPatrol)
{
    Spindrel* follower = BuildOnFloor();
    Face(follower, false);
    LeaderAt(600, true);
    Follows(follower);
    sSpindrelDelayIdx_5C92EC = 0;
    Say(SpindrelWords::eHiss3_51);
    // With -1 the run lasts until the brain changes. The 7 after 11 is the return sub-state stored
    // with the answer, and patrol's own 0 isn't in the list.
    EXPECT_EQ(RunUntil(follower, -1), (std::vector<s32>{10, 11, 7, 8}));
    EXPECT_TRUE(follower->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
    EXPECT_EQ(follower->mBrainSubState, 0);
}

} // namespace

} // namespace SpindrelFollowerTests
