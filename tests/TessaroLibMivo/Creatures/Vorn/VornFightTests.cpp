// Two beasts that meet fight: whom a beast picks to fight, the squaring up, the chant, the charge
// and who loses it, the battle's end, the winner's five stamps and its howl.
#include "Hero/JexSounds.hpp"
#include "TessaroLibMivo/Creatures/Vorn/HandBuiltVorn.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace VornFightTests {

namespace {

using namespace HandBuiltVorn;

// These sub-states belong to the patrol and chase brains, to which a fight can hand over. The
// numbers overlap with the fighting ones below: 0 is kPatrolDecide as well as kSquaringUp, so a
// state returned by Think has a meaning only together with the brain that BrainIs checks.
constexpr s16 kPatrolDecide = 0;
constexpr s16 kPatrolHowling = 4;
constexpr s16 kChaseStandOff = 1;

// Sub-states of the fighting brain. The order matters to the tests: kBattle to kVictoryHowl (10 to
// 13) is compared as one range, the part of a fight that goes on without an opponent. kChantPause
// and kWaitingForOpponent lie above that range and are not part of it.
constexpr s16 kSquaringUp = 0;
constexpr s16 kTurningToIt = 1;
constexpr s16 kTurningAway = 2;
constexpr s16 kWalkingAway = 3;
constexpr s16 kTurningBack = 4;
constexpr s16 kWaiting = 5;
constexpr s16 kHowling = 6;
constexpr s16 kShrieking = 7;
constexpr s16 kReady = 8;
constexpr s16 kCharging = 9;
constexpr s16 kBattle = 10;
constexpr s16 kWinnerPause = 11;
constexpr s16 kTrampling = 12;
constexpr s16 kVictoryHowl = 13;
constexpr s16 kChantPause = 14;
constexpr s16 kWaitingForOpponent = 15;

// Puts beasts by hand into the middle of a fight, so that each sub-state can be tried with one
// Think and without playing the frames that lead to it. The tests must set for themselves whatever
// the earlier sub-states would have left behind, such as timers, flags and motions.
class VornFightTest : public HandBuiltVornTest
{
protected:
    // A beast fighting the other in the sub-state.
    Vorn* Fighting(Vorn* opponent, s16 sub, FixedPoint x, bool left)
    {
        Vorn* vorn = Beast(x, left);
        vorn->SetBrain(&Vorn::Brain_2_Fighting_4A5840);
        vorn->mBrainSubState = sub;
        // The opponent is kept as an object id, with -1 for none. The id outlives the beast it
        // names, which lets a test destroy the opponent and see what the brain does when the id
        // finds nobody.
        vorn->mFightTargetId = opponent ? opponent->mObjectId : -1;
        return vorn;
    }

    // Makes the fight mutual, as the charge and the battle need both sides in step. Fighting sets
    // up only one side and leaves the opponent's brain and target alone.
    static void Pair(Vorn* a, Vorn* b, s16 sub)
    {
        for (Vorn* v : {a, b})
        {
            v->SetBrain(&Vorn::Brain_2_Fighting_4A5840);
            v->mBrainSubState = sub;
        }
        a->mFightTargetId = b->mObjectId;
        b->mFightTargetId = a->mObjectId;
    }

    // The render flag is also how a bout's result passes between the two beasts: the one that is
    // hidden has lost.
    static bool Rendered(const Vorn* vorn) { return (vorn->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0; }
};

// The second beast is already chasing the hero, who stands nearer to it (40 away) than the first
// beast does (200). It still drops the chase, so an opponent comes before prey.
TEST_F(VornFightTest, TwoBeastsThatMeetStartFightingWhateverTheyWereDoing)
{
    Jex* hero = Hero(kX + 60);
    Vorn* a = Beast(FP(kX - 100));
    Vorn* b = Beast(FP(kX + 100), true);
    b->SetBrain(&Vorn::Brain_1_ChasingEnemy_4A6470);
    b->mBrainSubState = 2;
    b->mTargetId = hero->mObjectId;
    EXPECT_EQ(Think(a), kSquaringUp);
    EXPECT_TRUE(BrainIs(a, Vorn::eBrainFighting_2));
    EXPECT_EQ(a->mFightTargetId, b->mObjectId);
    // Squaring up goes on only from a stand, so the first thing a new fighter asks for is to
    // stand.
    EXPECT_EQ(a->mNextMotion, Vorn::eStand_0);
    EXPECT_EQ(Think(b), kSquaringUp);
    EXPECT_TRUE(BrainIs(b, Vorn::eBrainFighting_2));
    EXPECT_EQ(b->mFightTargetId, a->mObjectId);
    // The active hero is put back so that the one made here is not left active after the test.
    sActiveHero_5C1B68 = spJex_554D5C;
}

// Each pick is destroyed to uncover the next in rank: challenger2, challenger1, free2, free1,
// busy2. Distance plays no part: the first pick stands 90 away while busy1 is only 40 away.
TEST_F(VornFightTest, TheOpponentPickedIsAChallengerElseAFreeOneElseABusyOneTheLastOfEachInTheList)
{
    Vorn* me = Beast();
    Vorn* busy1 = Beast(FP(kX + 40));
    Vorn* free1 = Beast(FP(kX + 50));
    Vorn* busy2 = Beast(FP(kX + 60));
    Vorn* free2 = Beast(FP(kX + 70));
    Vorn* challenger1 = Beast(FP(kX + 80));
    Vorn* challenger2 = Beast(FP(kX + 90));
    for (Vorn* v : {busy1, busy2})
    {
        // A target other than me is enough to make a beast count as busy; no beast with this id
        // has to exist.
        v->mFightTargetId = 12345;
    }
    for (Vorn* v : {challenger1, challenger2})
    {
        // A challenger has a target too, but as that target is me it ranks above the free beasts
        // instead of among the busy ones.
        v->mFightTargetId = me->mObjectId;
    }
    EXPECT_EQ(me->FindVornToFight_4A4E20(), challenger2);
    Destroy(challenger2);
    EXPECT_EQ(me->FindVornToFight_4A4E20(), challenger1);
    Destroy(challenger1);
    EXPECT_EQ(me->FindVornToFight_4A4E20(), free2);
    Destroy(free2);
    EXPECT_EQ(me->FindVornToFight_4A4E20(), free1);
    Destroy(free1);
    // A busy beast is still returned when there is no better one. It is the squaring up that then
    // notices the opponent's other fight and goes to wait for a free one.
    EXPECT_EQ(me->FindVornToFight_4A4E20(), busy2);
}

// The first case is the one that counts as an opponent, and each later case changes a single
// condition from it, so a null result can be put down to that condition.
TEST_F(VornFightTest, WhoIsNoOpponent)
{
    const struct
    {
        const char* what;
        std::vector<Fixtures::PathLineDesc> lines;
        s32 otherX;
        s32 otherY;
        bool possessed;
        bool dying;
        bool fought;
    } cases[] = {
        {"on its floor", {}, kX + 100, kY, false, false, true},
        {"possessed", {}, kX + 100, kY, true, false, false},
        {"dying", {}, kX + 100, kY, false, true, false},
        {"on another level", {}, kX + 100, kY - 60, false, false, false},
        {"behind a wall", {LivingWorld::Wall(kX + 50, 100, 200)}, kX + 100, kY, false, false, false},
        {"out of the camera", {}, 360, kY, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        World(c.lines);
        Vorn* other = Beast(FP(c.otherX));
        other->mPosY = FP(c.otherY);
        if (c.possessed)
        {
            other->mLivingFlags |= BaseZaduzGameObject::kPossessed;
        }
        if (c.dying)
        {
            // Only the brain is changed to make it dying, so the brain is what rules it out here.
            other->SetBrain(&Vorn::Brain_3_Death_4A62B0);
        }
        Vorn* me = Beast();
        EXPECT_EQ(me->FindVornToFight_4A4E20(), c.fought ? other : nullptr);
        // Nor does a beast out of the camera fight one in it.
        me->mPosX = FP(360);
        // In the last case the other was outside the camera itself. It is moved back to kX, so
        // that here it is my own place at 360 that is out of view.
        other->mPosX = FP(c.otherX == 360 ? kX : c.otherX);
        EXPECT_EQ(me->FindVornToFight_4A4E20(), nullptr);
        Destroy(me);
        Destroy(other);
    }
}

TEST_F(VornFightTest, TheFightEndsWhenTheOpponentGoesOrAWallComesBetweenButNotAfterTheBout)
{
    // Before the bout a missing opponent sends the beast back to patrol; from the battle to the
    // victory howl it carries on, since by then the other is expected to die and disappear.
    for (const s16 sub : {kSquaringUp, kReady, kCharging, kChantPause, kBattle, kWinnerPause, kTrampling,
                          kVictoryHowl})
    {
        SCOPED_TRACE(sub);
        Vorn* other = Beast(FP(kX + 100), true);
        Vorn* vorn = Fighting(other, sub, FP(kX), false);
        // The timer is far ahead so that the timed sub-states cannot run out in this Think. A
        // change of state then comes from the lost opponent alone.
        vorn->mTimer = Now() + 100;
        Destroy(other);
        // kChantPause is 14, above kVictoryHowl at 13, so it counts as outside the bout and the
        // beast is expected to patrol.
        const bool afterBout = sub >= kBattle && sub <= kVictoryHowl;
        const s16 state = Think(vorn);
        // For kSquaringUp the state is 0 before and after, so this brain check is what proves that
        // the fight ended.
        EXPECT_EQ(BrainIs(vorn, Vorn::eBrainPatrol_0), !afterBout);
        EXPECT_EQ(state, afterBout ? sub : kPatrolDecide);
        Destroy(vorn);
    }
}

// A possessed beast is no opponent but an enemy. Its id moves from the fight target to the chase
// target, and the chase opens with a howl and holds the charge back for 90 frames.
TEST_F(VornFightTest, APossessedOpponentIsChased)
{
    Vorn* other = Beast(FP(kX + 100), true);
    Vorn* vorn = Fighting(other, kReady, FP(kX), false);
    other->mLivingFlags |= BaseZaduzGameObject::kPossessed;
    EXPECT_EQ(Think(vorn), kChaseStandOff);
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainChasingEnemy_1));
    EXPECT_EQ(vorn->mTargetId, other->mObjectId);
    EXPECT_EQ(vorn->mFightTargetId, -1);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    EXPECT_EQ(vorn->mChargeNotBefore, Now() + 90);
}

// Before the charge the chant drops the fight and the beast howls under its patrol brain. After
// the battle it stays in the fighting brain and howls in kChantPause. The charge and the battle
// ignore it, as do a trampling beast with its next stamp already asked for and a pausing winner
// whose opponent is charging.
TEST_F(VornFightTest, TheChantCancelsTheSquaringUpNotTheChargeOrTheBattle)
{
    // The hero is at half size, out of the beasts' sight, so it affects them by its chant and not
    // as prey.
    Jex* hero = Hero(kX, kY, LivingWorld::Half());
    const struct
    {
        s16 sub;
        s16 nextMotion;
        bool opponentCharging;
        s16 state;
        bool dropped;
    } cases[] = {
        {kSquaringUp, -1, false, kPatrolHowling, true},
        {kWalkingAway, -1, false, kPatrolHowling, true},
        {kReady, -1, false, kPatrolHowling, true},
        {kCharging, -1, false, kCharging, false},
        {kBattle, -1, false, kBattle, false},
        {kWinnerPause, -1, false, kChantPause, false},
        {kTrampling, -1, false, kChantPause, false},
        {kTrampling, Vorn::eStamp_21, false, kTrampling, false},
        {kWinnerPause, -1, true, kWinnerPause, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << ", next motion " << c.nextMotion);
        Vorn* other = Beast(FP(kX + 200), true);
        Vorn* vorn = Fighting(other, c.sub, FP(kX), false);
        // The opponent fights back, so that it does not count as busy with a third beast, and its
        // sub-state can be read as charging or not.
        other->mFightTargetId = vorn->mObjectId;
        other->SetBrain(&Vorn::Brain_2_Fighting_4A5840);
        other->mBrainSubState = c.opponentCharging ? kCharging : kReady;
        vorn->mNextMotion = c.nextMotion;
        vorn->mTimer = Now() + 100;
        vorn->mCurrentMotion = Vorn::eWalk_1;
        RaisedLastFrame(kEventJexOhm, hero);
        EXPECT_EQ(ThinkNow(vorn), c.state);
        EXPECT_EQ(BrainIs(vorn, Vorn::eBrainPatrol_0), c.dropped);
        // Both outcomes, dropping the fight and pausing in it, must ask for a howl; the ignored
        // cases are left out as they ask for none.
        if (c.state == kChantPause || c.dropped)
        {
            EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
        }
        Destroy(vorn);
        Destroy(other);
    }

    // The chant pause lasts while the chant does not; then the squaring up again.
    Vorn* other = Beast(FP(kX + 200), true);
    Vorn* vorn = Fighting(other, kChantPause, FP(kX), false);
    EXPECT_EQ(Think(vorn), kSquaringUp);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
    sActiveHero_5C1B68 = spJex_554D5C;
}

// The beast stands at kX - 100, so an opponent at kX + 100 is 200 away, exactly 8 blocks of 25,
// and still counts as near. At kX + 101 it is far. Near, the beast makes room for a charge; far,
// it howls at once unless the other is howling already.
TEST_F(VornFightTest, SquaringUp)
{
    const struct
    {
        const char* what;
        s32 otherX;
        bool facingLeft;
        s16 opponentMotion;
        s16 state;
        s16 nextMotion;
    } cases[] = {
        {"facing it, within 8 blocks: turns away", kX + 100, false, 0, kTurningAway, Vorn::eTurn_3},
        {"facing it, farther: howls", kX + 101, false, 0, kHowling, Vorn::eHowlBegin_26},
        {"facing it, farther, it howls: waits", kX + 101, false, Vorn::eHowlBegin_26, kSquaringUp, -1},
        {"facing away: turns to it", kX + 100, true, 0, kTurningToIt, Vorn::eTurn_3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Vorn* other = Beast(FP(c.otherX), true);
        other->mCurrentMotion = c.opponentMotion;
        Vorn* vorn = Fighting(other, kSquaringUp, FP(kX - 100), c.facingLeft);
        // The flag is set beforehand to show that squaring up clears it. Left over from an earlier
        // round it would tell an opponent waiting in kReady to charge too early.
        vorn->mVornFlags |= Vorn::kReadyToCharge;
        EXPECT_EQ(Think(vorn), c.state);
        EXPECT_EQ(vorn->mNextMotion, c.nextMotion);
        EXPECT_EQ(vorn->mVornFlags & Vorn::kReadyToCharge, 0);
        Destroy(vorn);
        Destroy(other);
    }

    // Not standing: it asks to stand and waits.
    Vorn* other = Beast(FP(kX + 100), true);
    Vorn* vorn = Fighting(other, kSquaringUp, FP(kX), false);
    vorn->mCurrentMotion = Vorn::eRun_2;
    EXPECT_EQ(Think(vorn), kSquaringUp);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
}

// The busy beast and the third name each other, so the one that picked the busy beast is left
// over. It gives up its target but not the fighting brain.
TEST_F(VornFightTest, ABeastWhoseOpponentFightsAThirdHowlsAndWaitsForAFreeOne)
{
    Vorn* third = Beast(FP(kX + 150), true);
    Vorn* busy = Beast(FP(kX + 100), true);
    Vorn* vorn = Fighting(busy, kSquaringUp, FP(kX), false);
    busy->mFightTargetId = third->mObjectId;
    third->mFightTargetId = busy->mObjectId;
    EXPECT_EQ(Think(vorn), kWaitingForOpponent);
    EXPECT_EQ(vorn->mFightTargetId, -1);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);

    // It waits through its howl, opponent or none.
    InMotion(vorn, Vorn::eHowlBegin_26, false);
    EXPECT_EQ(Think(vorn), kWaitingForOpponent);
    // Its target is -1 by now, yet it does not go back to patrol: in this sub-state having no
    // opponent is the normal case.
    EXPECT_TRUE(BrainIs(vorn, Vorn::eBrainFighting_2));

    // At its end the last free beast in the list is its opponent.
    third->mFightTargetId = -1;
    // The busy beast still names the third and so ranks as busy. The third names nobody and is
    // taken, although it stands 50 farther off.
    InMotion(vorn, Vorn::eHowlBegin_26, true);
    EXPECT_EQ(Think(vorn), kSquaringUp);
    EXPECT_EQ(vorn->mFightTargetId, third->mObjectId);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eStand_0);
}

// Follows one beast through the whole preparation. InMotion puts it into the motion that each
// sub-state waits for and says whether that motion has ended, in place of playing the animation.
TEST_F(VornFightTest, BackingAwayTurningBackHowlingAndShriekingReadyItToCharge)
{
    Vorn* other = Beast(FP(kX + 100), true);
    Vorn* vorn = Fighting(other, kTurningAway, FP(kX), false);
    InMotion(vorn, Vorn::eTurn_3, true);
    EXPECT_EQ(Think(vorn), kWalkingAway);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eWalk_1);

    // Walking away (now facing left) while within 10 blocks, floor and camera ahead.
    Face(vorn, true);
    InMotion(vorn, Vorn::eWalk_1, false);
    EXPECT_EQ(Think(vorn), kWalkingAway);
    // The limit of 10 blocks is included: at 250 it keeps walking, at 251 it turns back.
    other->mPosX = FP(kX + 250);
    EXPECT_EQ(Think(vorn), kWalkingAway);
    other->mPosX = FP(kX + 251);
    EXPECT_EQ(Think(vorn), kTurningBack);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eTurn_3);

    InMotion(vorn, Vorn::eTurn_3, true);
    EXPECT_EQ(Think(vorn), kHowling);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eHowlBegin_26);
    InMotion(vorn, Vorn::eHowlBegin_26, true);
    EXPECT_EQ(Think(vorn), kWaiting);
    const s32 shriekAt = Now() + 20;
    EXPECT_EQ(vorn->mTimer, shriekAt);
    At(shriekAt);
    // The timer has to be passed, not just reached: on frame shriekAt it still waits and shrieks
    // on the next one.
    EXPECT_EQ(Think(vorn), kWaiting);
    At(shriekAt + 1);
    EXPECT_EQ(Think(vorn), kShrieking);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eShriek_30);
    InMotion(vorn, Vorn::eShriek_30, true);
    EXPECT_EQ(Think(vorn), kReady);
    // The flag is the signal between the two beasts. Each raises its own after the shriek and
    // holds in kReady until it sees the other's, so neither charges a beast that is still
    // preparing.
    EXPECT_NE(vorn->mVornFlags & Vorn::kReadyToCharge, 0);

    // It charges once the other is ready too.
    EXPECT_EQ(Think(vorn), kReady);
    other->mVornFlags |= Vorn::kReadyToCharge;
    EXPECT_EQ(Think(vorn), kCharging);
    EXPECT_EQ(vorn->mNextMotion, Vorn::eRun_2);
}

// In each case the opponent is less than 80 away, well within the 250 that would end the walk, so
// only the floor or the camera can turn the beast back. Facing left from 427 the point 50 ahead is
// 377, inside the edge at 375; from 423 it is 373, outside.
TEST_F(VornFightTest, WalkingAwayStopsAtTheFloorsEndAndTheCamerasEdge)
{
    // Facing right at the floor's end, and facing left near the camera's left edge (x 375).
    const struct
    {
        const char* what;
        s32 x;
        bool facingLeft;
        s32 otherX;
        s16 state;
    } cases[] = {
        {"floor two blocks on", kFloorRight - 51, false, kFloorRight - 100, kWalkingAway},
        {"floor ends within two blocks", kFloorRight - 49, false, kFloorRight - 100, kTurningBack},
        {"camera 50 on", 375 + 52, true, 500, kWalkingAway},
        {"camera ends within 50", 375 + 48, true, 500, kTurningBack},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The floor starts at 300, well left of the camera's edge, so in the camera cases it does
        // not run out first.
        BareWorld({LivingWorld::Floor(300, kFloorRight, kY)});
        Vorn* other = Beast(FP(c.otherX), false);
        Vorn* vorn = Fighting(other, kWalkingAway, FP(c.x), c.facingLeft);
        vorn->mCurrentMotion = Vorn::eWalk_1;
        EXPECT_EQ(Think(vorn), c.state);
        Destroy(vorn);
        Destroy(other);
    }
}

// The order of thinking decides the bout. The first beast within 25 of the other finds it still
// shown and hides itself, with no health left; the second then finds its opponent hidden and so
// knows that it has won.
TEST_F(VornFightTest, TheFirstChargerToFindTheOtherStillShownLosesAndBothBattle)
{
    Vorn* a = Beast(FP(kX), false);
    Vorn* b = Beast(FP(kX + 26), true);
    Pair(a, b, kCharging);
    a->mCurrentMotion = Vorn::eRun_2;
    b->mCurrentMotion = Vorn::eRun_2;

    // Not yet within a block of each other.
    EXPECT_EQ(Think(a), kCharging);
    b->mPosX = FP(kX + 25);
    EXPECT_EQ(Think(a), kBattle);
    EXPECT_FALSE(Rendered(a));
    EXPECT_EQ(a->mHealth, FixedPoint{});
    EXPECT_EQ(a->mCurrentMotion, Vorn::eVornBattleAnim_31);
    EXPECT_EQ(a->mTimer, Now() + 40);

    // The other finds it hidden and keeps its own look and health: it wins.
    EXPECT_EQ(ThinkNow(b), kBattle);
    EXPECT_TRUE(Rendered(b));
    EXPECT_EQ(b->mHealth, FP(1));
    EXPECT_EQ(b->mCurrentMotion, Vorn::eVornBattleAnim_31);
}

// At 10 apart they are well within charging distance, so the opponent's missing collision line is
// the only thing that holds the battle back.
TEST_F(VornFightTest, WithoutALineNoBattleStarts)
{
    Vorn* a = Beast(FP(kX), false);
    Vorn* b = Beast(FP(kX + 10), true);
    Pair(a, b, kCharging);
    b->mCollisionLine = nullptr;
    EXPECT_EQ(Think(a), kCharging);
    EXPECT_TRUE(Rendered(a));
}

// The winner thinks before the loser here. The loser can still look it up by id after it has left
// the battle, and takes its place from it.
TEST_F(VornFightTest, TheBattlesEndTheLoserDiesAtTheWinnersPlaceAndTheWinnerStampsFiveTimesAndHowls)
{
    Vorn* winner = Beast(FP(kX + 20), true);
    Vorn* loser = Beast(FP(kX), false);
    Pair(winner, loser, kBattle);
    loser->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    loser->mHealth = FixedPoint{};
    const s32 end = Now() + 40;
    for (Vorn* v : {winner, loser})
    {
        v->mTimer = end;
        v->mCurrentMotion = Vorn::eVornBattleAnim_31;
        v->mBattleSoundChannels = 0;
    }
    At(end);
    // Reaching the timer is not enough; the battle ends on the frame after it.
    EXPECT_EQ(Think(winner), kBattle);
    At(end + 1);
    // Cleared just before the Think that ends the battle, so the sounds checked below are those of
    // the bout's end.
    mSounds->Clear();
    EXPECT_EQ(Think(winner), kWinnerPause);
    EXPECT_EQ(winner->mCurrentMotion, Vorn::eStand_0);
    EXPECT_EQ(winner->mTimer, Now() + 5);
    // The bout's end: its row 1 and the howl's row, both at -1571.
    EXPECT_EQ(BeastSounds(), (std::vector<s32>{1, 8}));
    bool thud = false;
    for (const auto& d : mSounds->Definitions())
    {
        if (d.def >= &sVorn_sfx_table[0] && d.def < &sVorn_sfx_table[kVornSoundCount])
        {
            EXPECT_EQ(d.pitchMin, -1571);
        }
        // And the environment's thud (its sound 6) at -383.
        if (d.def == &sEnvironmentSfx_table[2])
        {
            thud = true;
            EXPECT_EQ(d.pitchMin, -383);
        }
    }
    EXPECT_TRUE(thud);

    // The sub-state still reads kBattle although the death brain has taken over, so the brain
    // check is what shows the change.
    EXPECT_EQ(ThinkNow(loser), kBattle);
    EXPECT_TRUE(BrainIs(loser, Vorn::eBrainDeath_3));
    // It moves from kX to the winner's kX + 20 before it is shown again, so the body appears where
    // the battle was seen.
    EXPECT_EQ(loser->mPosX, FP(kX + 20));
    EXPECT_EQ(loser->mCurrentMotion, Vorn::eDeathBegin_39);
    EXPECT_TRUE(Rendered(loser));
    EXPECT_EQ(loser->mTimer, Now() + 90);

    // The winner's pause, then exactly five stamps.
    At(Now() + 5);
    EXPECT_EQ(Think(winner), kWinnerPause);
    At(Now() + 1);
    EXPECT_EQ(Think(winner), kTrampling);
    EXPECT_EQ(winner->mNextMotion, Vorn::eStamp_21);
    s32 stamps = 0;
    // The bound of 10 ends the loop if the trampling does not stop by itself. Each pass checks
    // that an unfinished stamp keeps the state, then finishes it and counts it; the fifth finished
    // stamp moves on to the howl.
    while (winner->mBrainSubState == kTrampling && stamps < 10)
    {
        InMotion(winner, Vorn::eStamp_21, false);
        EXPECT_EQ(Think(winner), kTrampling);
        InMotion(winner, Vorn::eStamp_21, true);
        Think(winner);
        ++stamps;
    }
    EXPECT_EQ(stamps, 5);
    EXPECT_EQ(winner->mBrainSubState, kVictoryHowl);
    EXPECT_EQ(winner->mNextMotion, Vorn::eHowlBegin_26);

    InMotion(winner, Vorn::eHowlBegin_26, true);
    EXPECT_EQ(Think(winner), kPatrolDecide);
    EXPECT_TRUE(BrainIs(winner, Vorn::eBrainPatrol_0));
    // With its target cleared the winner counts as free again for other beasts, and the loser is
    // no candidate for it, as a dying beast is passed over.
    EXPECT_EQ(winner->mFightTargetId, -1);
    EXPECT_EQ(winner->mNextMotion, Vorn::eStand_0);
}

// The timer has already run out and the winner's id finds nobody. The battle does not end in
// patrol for want of an opponent, so the loser still reaches its death, but with no place to take
// over it stays at kX.
TEST_F(VornFightTest, ALoserWhoseWinnerIsGoneDiesWhereItStands)
{
    Vorn* winner = Beast(FP(kX + 20), true);
    Vorn* loser = Beast(FP(kX), false);
    Pair(winner, loser, kBattle);
    loser->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    loser->mTimer = Now() - 1;
    Destroy(winner);
    EXPECT_EQ(Think(loser), kBattle);
    EXPECT_TRUE(BrainIs(loser, Vorn::eBrainDeath_3));
    EXPECT_EQ(loser->mPosX, FP(kX));
}

} // namespace

} // namespace VornFightTests
