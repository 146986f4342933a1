/*
 * Checks what the crawler notices around it: prey, creatures it fears, noises, its wake-up switch,
 * ledges, drops, doors and stoppers. Each test builds a crawler by hand, places creatures or path
 * records at exact distances and calls one sense directly, without running the brain. Most limits
 * are tried on both sides, at the last value that counts and the first that does not, and several
 * again at half size, where distances shrink. Some senses also leave their result in the crawler's
 * fields, such as mScaryCreatureId, mNoiseX and mAnger, so tests that call one repeatedly set
 * those back in between. Events are heard a frame after they are raised, which makes the order of
 * broadcast, reset and listening matter.
 */
#include "Core/SwitchStates.hpp"
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Events/Events.hpp"
#include "TessaroLibMivo/Creatures/Wurmel/HandBuiltWurmel.hpp"
#include "fixtures/Mivo/PathRecords.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WurmelSensesTests {

using namespace HandBuiltWurmel;

class WurmelSensesTest : public HandBuiltWurmelTest
{
};

// Both limits belong to the range: 750 across and 260 up or down still count, one more does not.
// The last case is only 10 units away and fails on its scale alone.
TEST_F(WurmelSensesTest, NearIsWithin750AcrossAnd260UpOrDownOnItsOwnScale)
{
    Wurmel* wurmel = Crawler();
    // No object at all is simply not near, so callers may pass the result of a failed lookup.
    EXPECT_EQ(wurmel->IsNear_428670(nullptr), 0);
    const struct
    {
        s32 dx;
        s32 dy;
        bool half;
        s16 near;
    } cases[] = {
        {750, 0, false, 1}, {751, 0, false, 0}, {-750, 0, false, 1}, {-751, 0, false, 0},
        {0, 260, false, 1}, {0, 261, false, 0}, {0, -260, false, 1}, {10, 0, true, 0},
    };
    for (const auto& c : cases)
    {
        LivingWorld::Living* obj =
            Creature(MivoTypes::eJex_69, kX + c.dx, kY + c.dy, c.half ? LivingWorld::Half() : FP(1));
        EXPECT_EQ(wurmel->IsNear_428670(obj), c.near) << c.dx << ", " << c.dy << (c.half ? " half" : "");
        Destroy(obj);
    }
    // Whole units: a fraction past 750 is still 750.
    LivingWorld::Living* justPast = Creature(MivoTypes::eJex_69, kX + 750);
    // Raw 0x8000 is half a unit, so the distance is 750.5, which is cut to 750 before the
    // comparison.
    justPast->mPosX = FP_Add(justPast->mPosX, FP_FromRaw(0x8000));
    EXPECT_EQ(wurmel->IsNear_428670(justPast), 1);
    Destroy(justPast);
    Destroy(wurmel);
}

// Here the limits themselves are outside, unlike in the test above. With a block of 25, ten blocks
// are 250, so 249 counts and 250 does not; up or down, 24 counts and 25 does not.
TEST_F(WurmelSensesTest, InRangeIsUnderTenBlocksAcrossAndOneUpOrDownUnlessItIsTheInvisibleHero)
{
    Wurmel* wurmel = Crawler();
    EXPECT_EQ(wurmel->InRange_4307C0(nullptr), 0);
    const struct
    {
        s32 dx;
        s32 dy;
        s16 inRange;
    } cases[] = {
        {249, 0, 1}, {250, 0, 0}, {-249, 0, 1}, {-250, 0, 0}, {0, 24, 1}, {0, 25, 0}, {0, -24, 1},
    };
    for (const auto& c : cases)
    {
        LivingWorld::Living* obj = Creature(MivoTypes::eTallek_110, kX + c.dx, kY + c.dy);
        EXPECT_EQ(wurmel->InRange_4307C0(obj), c.inRange) << c.dx << ", " << c.dy;
        Destroy(obj);
    }
    Jex* hero = Hero(kX + 50);
    EXPECT_EQ(wurmel->InRange_4307C0(hero), 1);
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    EXPECT_EQ(wurmel->InRange_4307C0(hero), 0);
    hero->mSpriteScale = LivingWorld::Half();
    // Visible again, so that only the different scale can explain the 0 that follows.
    hero->mLivingFlags = 0;
    EXPECT_EQ(wurmel->InRange_4307C0(hero), 0) << "another scale";
    Destroy(hero);

    // At half size the block is 13.
    Wurmel* small = Crawler(Wurmel::eIdle_3, false, LivingWorld::Half());
    // Ten blocks of 13 are 130, so 129 is the last distance in range. Halving the full-size limit
    // would give 125 and put this one outside.
    LivingWorld::Living* near = Creature(MivoTypes::eTallek_110, kX + 129, kY, LivingWorld::Half());
    LivingWorld::Living* far = Creature(MivoTypes::eTallek_110, kX + 130, kY, LivingWorld::Half());
    EXPECT_EQ(small->InRange_4307C0(near), 1);
    EXPECT_EQ(small->InRange_4307C0(far), 0);
    Destroy(far);
    Destroy(near);
    Destroy(small);
    Destroy(wurmel);
}

TEST_F(WurmelSensesTest, ThePreyIsTheNearestLivingHeroOrWorkerOfItsPlaneInItsOwnBlockOfTheLevel)
{
    // The crawler at (562, 200) in the level's block (1, 0): x 375 to 749, y 0 to 259.
    Wurmel* wurmel = Crawler();
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), nullptr);

    // Each of these four fails a single condition: y 260 is the first row of the next block, the
    // Vorn is not prey, one is on the other plane and one has no health. All are closer than the
    // prey that is found next, so a condition that was dropped would change the result.
    LivingWorld::Living* below = Creature(MivoTypes::eJex_69, kX, 260);
    LivingWorld::Living* otherKind = Creature(MivoTypes::eVorn_112, kX + 1);
    LivingWorld::Living* halfPlane = Creature(MivoTypes::eJex_69, kX + 2, kY, LivingWorld::Half());
    LivingWorld::Living* dead = Creature(MivoTypes::eTallek_110, kX + 3);
    dead->mHealth = FixedPoint{};
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), nullptr);

    LivingWorld::Living* far = Creature(MivoTypes::eJex_69, 400, 10);
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), far) << "far, but in the block";
    // Nearer than the hero at 400, so it replaces him: distance decides, not the kind of prey.
    LivingWorld::Living* worker = Creature(MivoTypes::eTallek_110, kX + 60);
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), worker);
    // Also 60 away but made later. Only a strictly smaller distance replaces the prey found so
    // far.
    LivingWorld::Living* sameDistance = Creature(MivoTypes::eJex_69, kX - 60);
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), worker) << "a tie keeps the earlier";
    LivingWorld::Living* nearer = Creature(MivoTypes::eJex_69, kX - 20);
    EXPECT_EQ(wurmel->FindQelOrJex_42CFD0(), nearer);

    // Cleared away before the next part, because several of them stand in the same block and would
    // be found there too.
    for (LivingWorld::Living* obj : {below, otherKind, halfPlane, dead, far, worker, sameDistance, nearer})
    {
        Destroy(obj);
    }
    Destroy(wurmel);

    // At the block's right edge: a worker 5 units on across the edge is not found, one 5 back is.
    Wurmel* atEdge = Crawler(Wurmel::eIdle_3, false, FP(1), 745);
    // Blocks are 375 wide, so 750 is the first column of the next one, while 745 and 740 share the
    // block that begins at 375.
    LivingWorld::Living* across = Creature(MivoTypes::eTallek_110, 750);
    EXPECT_EQ(atEdge->FindQelOrJex_42CFD0(), nullptr);
    LivingWorld::Living* inside = Creature(MivoTypes::eTallek_110, 740);
    EXPECT_EQ(atEdge->FindQelOrJex_42CFD0(), inside);
    Destroy(inside);
    Destroy(across);
    Destroy(atEdge);
}

TEST_F(WurmelSensesTest, AVornOrSpindrelScaresItWhenLevelOrUpTo40AboveWithinTheRadiusAndNoWallBetween)
{
    // Eight blocks of 25 are 200. The limit belongs to the range: 200 to the left is seen, 201 is
    // not.
    const FixedPoint radius = FP(8 * kBlock);
    // The height window is lopsided: 40 above still counts, but only 2 below. The worker in the
    // last case is well within it and is passed over for its kind.
    const struct
    {
        MivoTypes type;
        s32 dx;
        s32 dy;
        bool seen;
    } cases[] = {
        {MivoTypes::eVorn_112, 100, 0, true},     {MivoTypes::eVorn_112, 100, -40, true},
        {MivoTypes::eVorn_112, 100, -41, false},  {MivoTypes::eVorn_112, 100, 2, true},
        {MivoTypes::eVorn_112, 100, 3, false},    {MivoTypes::eSpindrel_96, -200, 0, true},
        {MivoTypes::eSpindrel_96, -201, 0, false}, {MivoTypes::eTallek_110, 100, 0, false},
    };
    for (const auto& c : cases)
    {
        const std::string what = std::to_string(static_cast<s32>(c.type)) + " at " + std::to_string(c.dx) + ", " +
                                 std::to_string(c.dy);
        Wurmel* wurmel = Crawler();
        LivingWorld::Living* creature = Creature(c.type, kX + c.dx, kY + c.dy);
        EXPECT_EQ(wurmel->IsVornOrSpindrelNear_42B440(radius), c.seen ? 1 : 0) << what;
        // The sense does more than answer: it leaves the creature's id in the field, or -1 when it
        // finds none.
        EXPECT_EQ(wurmel->mScaryCreatureId, c.seen ? creature->mObjectId : -1) << what;
        Destroy(creature);
        Destroy(wurmel);
    }

    // At half size: 20 above, 1 below.
    for (const auto& [dy, seen] : {std::pair{-20, true}, std::pair{-21, false}, std::pair{1, true}, std::pair{2, false}})
    {
        Wurmel* small = Crawler(Wurmel::eIdle_3, false, LivingWorld::Half());
        LivingWorld::Living* vorn = Creature(MivoTypes::eVorn_112, kX + 50, kY + dy, LivingWorld::Half());
        EXPECT_EQ(small->IsVornOrSpindrelNear_42B440(radius), seen ? 1 : 0) << dy;
        Destroy(vorn);
        Destroy(small);
    }
}

TEST_F(WurmelSensesTest, OfTheScaryCreaturesTheNearestAcrossWinsAndAWallOrDeathHidesOne)
{
    // The wall stands 30 to the right, between the crawler and the Vorn at 40, and is 80 high, so
    // the line of sight has no way over it.
    World({LivingWorld::Wall(kX + 30, kY - 80, kY)});
    Wurmel* wurmel = Crawler();
    const FixedPoint radius = FP(8 * kBlock);
    LivingWorld::Living* behindWall = Creature(MivoTypes::eVorn_112, kX + 40);
    LivingWorld::Living* dead = Creature(MivoTypes::eVorn_112, kX - 10);
    dead->mHealth = FixedPoint{};
    LivingWorld::Living* halfPlane = Creature(MivoTypes::eSpindrel_96, kX - 10, kY, LivingWorld::Half());
    LivingWorld::Living* far = Creature(MivoTypes::eSpindrel_96, kX - 120);
    // 60 across and 30 up, so in a straight line it is farther than the level one below. That it
    // still wins shows that only the distance across is compared, with the tie going to the one
    // made first.
    LivingWorld::Living* higher = Creature(MivoTypes::eVorn_112, kX - 60, kY - 30);
    LivingWorld::Living* sameDistance = Creature(MivoTypes::eSpindrel_96, kX - 60);
    EXPECT_EQ(wurmel->IsVornOrSpindrelNear_42B440(radius), 1);
    EXPECT_EQ(wurmel->mScaryCreatureId, higher->mObjectId) << "nearest across; a tie keeps the earlier";

    for (LivingWorld::Living* obj : {behindWall, dead, halfPlane, far, higher, sameDistance})
    {
        Destroy(obj);
    }
    EXPECT_EQ(wurmel->IsVornOrSpindrelNear_42B440(radius), 0);
    // The failed search must also clear the id, or the crawler would go on fearing a creature that
    // no longer exists.
    EXPECT_EQ(wurmel->mScaryCreatureId, -1);
    Destroy(wurmel);
}

TEST_F(WurmelSensesTest, SpeechAlarmsAndLoudNoisesAddItsAttackAngerEachFrameAndNoisesNearbyTwo)
{
    Wurmel* wurmel = Crawler();
    // Set to 5 so that it cannot be confused with the 2 that a plain noise adds further down.
    wurmel->mAttackAnger = 5;
    LivingWorld::Living* speaker = Creature(MivoTypes::eTallek_110, kX + 100);
    for (const s32 event : {kEventSpeaking, kEventAlarm, kEventLoudNoise})
    {
        wurmel->mAnger = 0;
        wurmel->mNoiseX = -1;
        // Clears out the event of the round before, so each kind is heard alone.
        Events_Reset_Active_422DA0();
        RaisedLastFrame(event, speaker);
        wurmel->IncreaseAnger_430920();
        EXPECT_EQ(wurmel->mAnger, 5) << event;
        EXPECT_EQ(wurmel->mNoiseX, kX + 100) << event << ": level with it";
        // Only a creature that scares it marks this place, and the worker does not.
        EXPECT_EQ(wurmel->mScaryNoiseX, -1) << event;
    }
    // Two of them in one frame count once.
    wurmel->mAnger = 0;
    Events_Reset_Active_422DA0();
    Event_Broadcast_422BC0(kEventSpeaking, speaker);
    Event_Broadcast_422BC0(kEventAlarm, speaker);
    // The broadcasts become audible only with this reset, as on a change of frame, so it has to
    // come between them and the listening.
    Events_Reset_Active_422DA0();
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mAnger, 5);
    // A frame without any adds nothing.
    Events_Reset_Active_422DA0();
    Events_Reset_Active_422DA0();
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mAnger, 5);

    // A Vorn speaking level with it marks where to back away from; one above marks nothing.
    LivingWorld::Living* vorn = Creature(MivoTypes::eVorn_112, kX - 80);
    LivingWorld::Living* vornAbove = Creature(MivoTypes::eVorn_112, kX - 90, kY - 100);
    // Back to -1, so the check below can show that the Vorn's place goes into mScaryNoiseX alone.
    wurmel->mNoiseX = -1;
    RaisedLastFrame(kEventSpeaking, vorn);
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mScaryNoiseX, kX - 80);
    EXPECT_EQ(wurmel->mNoiseX, -1);
    wurmel->mScaryNoiseX = -1;
    RaisedLastFrame(kEventSpeaking, vornAbove);
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mScaryNoiseX, -1);
    // 5 were left from the part above, and each of the two Vorns added 5.
    EXPECT_EQ(wurmel->mAnger, 15) << "but it is angry all the same";

    // A plain noise within 6 blocks adds the waking anger, farther nothing.
    for (const auto& [dx, added] : {std::pair{150, 2}, std::pair{151, 0}, std::pair{-150, 2}})
    {
        LivingWorld::Living* noisy = Creature(MivoTypes::eTallek_110, kX + dx);
        wurmel->mAnger = 0;
        RaisedLastFrame(kEventNoise, noisy);
        wurmel->IncreaseAnger_430920();
        EXPECT_EQ(wurmel->mAnger, added) << dx;
        Destroy(noisy);
    }
    Destroy(vornAbove);
    Destroy(vorn);
    Destroy(speaker);
    Destroy(wurmel);
}

// For a noise to be heard, its maker must be visible and both he and the crawler must be inside
// the current camera. Each part breaks one of these conditions, with a case in between that breaks
// none.
TEST_F(WurmelSensesTest, NoisesAreNotHeardFromTheInvisibleHeroNorOutsideTheCurrentCamera)
{
    Wurmel* wurmel = Crawler();
    Jex* hero = Hero(kX + 30);
    hero->mLivingFlags |= BaseZaduzGameObject::kInvisible;
    for (const s32 event : {kEventSpeaking, kEventNoise})
    {
        wurmel->mAnger = 0;
        RaisedLastFrame(event, hero);
        wurmel->IncreaseAnger_430920();
        EXPECT_EQ(wurmel->mAnger, 0) << event;
    }
    hero->mLivingFlags = 0;
    RaisedLastFrame(kEventSpeaking, hero);
    wurmel->IncreaseAnger_430920();
    // The attack anger is left as the crawler was built with it, hence 2 and not the 5 of the test
    // before.
    EXPECT_EQ(wurmel->mAnger, 2) << "visible, he is heard";

    // The crawler itself outside the camera hears nothing, and nor does it hear a speaker of its
    // block below the camera's bottom edge.
    wurmel->mAnger = 0;
    // The crawler at x 562 is in column 1, which begins at 375, so column 0 leaves it outside the
    // camera.
    SetCamera(0, 0);
    RaisedLastFrame(kEventSpeaking, hero);
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mAnger, 0);
    SetCamera(1, 0);
    // 255 is still inside the block, whose rows end at 259, so it is the camera's lower edge alone
    // that shuts him out.
    hero->mPosY = FP(255);
    RaisedLastFrame(kEventSpeaking, hero);
    wurmel->IncreaseAnger_430920();
    EXPECT_EQ(wurmel->mAnger, 0) << "the speaker is below the camera";
    Destroy(hero);
    Destroy(wurmel);
}

// The call compares the switch with the value kept in mWakeUpSwitchValue, stores the new one and
// answers 1 only if they differ. Switching off is a change as much as switching on.
TEST_F(WurmelSensesTest, TheWakeUpSwitchReportsEachChangeOnce)
{
    Wurmel* wurmel = Crawler();
    wurmel->mWakeUpSwitchId = 40;
    EXPECT_EQ(wurmel->UpdateWakeUpSwitchValue_4308B0(), 0);
    SwitchStates_Set_465FF0(40, 1);
    EXPECT_EQ(wurmel->UpdateWakeUpSwitchValue_4308B0(), 1);
    EXPECT_EQ(wurmel->mWakeUpSwitchValue, 1);
    // The call above has already stored the 1, so the same state is not reported twice.
    EXPECT_EQ(wurmel->UpdateWakeUpSwitchValue_4308B0(), 0);
    SwitchStates_Set_465FF0(40, 0);
    EXPECT_EQ(wurmel->UpdateWakeUpSwitchValue_4308B0(), 1);
    EXPECT_EQ(wurmel->mWakeUpSwitchValue, 0);
    Destroy(wurmel);
}

// Adds a ledge builder to the senses fixture. Since the ledge is part of the path, each test here
// builds its world first and its crawler afterwards.
class WurmelLedgeTest : public WurmelSensesTest
{
protected:
    // A ledge whose hoist record's top is `above` over the floor, its left edge a block ahead of the
    // crawler at kX, reaching down to the floor.
    static Fixtures::PathRecordDesc Ledge(s16 above, s16 edge = Fixtures::kHoistGrabEither, s16 scale = 0,
                                          s16 left = kX + 13)
    {
        // The record is 24 wide and reaches from the ledge's top down to the crawler's own height.
        // That lets a look along the floor meet it, while its top alone tells how high the ledge
        // is.
        return Fixtures::HoistRecord(left, static_cast<s16>(kY - above), static_cast<s16>(left + 24), kY,
                                     Fixtures::kHoistOnScreen, edge, scale);
    }
};

TEST_F(WurmelLedgeTest, ALedgeUpTo110AboveIsUsedAnd111IsNot)
{
    for (const auto& [above, used] : {std::pair{110, true}, std::pair{111, false}, std::pair{60, true}})
    {
        // A new world for each case, because the height under test is written in the path record
        // itself.
        WorldWith({Ledge(static_cast<s16>(above))});
        Wurmel* wurmel = Crawler();
        Path_TLV* found = wurmel->TryGetHoist_42AFD0(1, 0);
        EXPECT_EQ(found != nullptr, used) << above;
        if (found)
        {
            // The record found must be the one placed, as the climb takes its height from the top.
            EXPECT_EQ(found->mTopLeft.y, kY - above);
        }
        Destroy(wurmel);
    }
    // At half size, 55.
    for (const auto& [above, used] : {std::pair{55, true}, std::pair{56, false}})
    {
        // The ledge's scale is 1, for half size, to match the small crawler, since a ledge of the
        // other scale is ignored.
        World({}, {{}, {Ledge(static_cast<s16>(above), Fixtures::kHoistGrabEither, 1)}}, true);
        Wurmel* small = Crawler(Wurmel::eIdle_3, false, LivingWorld::Half());
        EXPECT_EQ(small->TryGetHoist_42AFD0(1, 0) != nullptr, used) << "half " << above;
        Destroy(small);
    }
}

TEST_F(WurmelLedgeTest, TheLedgesEdgeFacingAndScaleDecideAndAFallingCrawlerFindsNone)
{
    // Edge 0 suits a crawler facing left, 1 one facing right and 2 either, and anyEdge set to 1
    // drops that condition. The way it faces decides, not the way it looks: with -1 block the
    // crawler facing left searches to its right, yet still needs edge 0. Falling rules out a ledge
    // even with anyEdge set, and 0 blocks stays left of the record, which begins at kX + 13.
    const struct
    {
        const char* what;
        s16 edge;
        s16 scale;
        bool left;
        s16 blocks;
        s16 anyEdge;
        s16 motion;
        bool found;
    } cases[] = {
        {"either edge", 2, 0, false, 1, 0, Wurmel::eIdle_3, true},
        {"right edge facing right", 1, 0, false, 1, 0, Wurmel::eIdle_3, true},
        {"left edge facing right", 0, 0, false, 1, 0, Wurmel::eIdle_3, false},
        {"left edge facing right, any edge", 0, 0, false, 1, 1, Wurmel::eIdle_3, true},
        {"left edge facing left, looking behind", 0, 0, true, -1, 0, Wurmel::eIdle_3, true},
        {"right edge facing left, looking behind", 1, 0, true, -1, 0, Wurmel::eIdle_3, false},
        {"a half-size ledge", 2, 1, false, 1, 0, Wurmel::eIdle_3, false},
        {"while falling", 2, 0, false, 1, 1, Wurmel::eFall_9, false},
        {"not a block ahead", 2, 0, false, 0, 1, Wurmel::eIdle_3, false},
    };
    for (const auto& c : cases)
    {
        WorldWith({Ledge(60, c.edge, c.scale)});
        Wurmel* wurmel = Crawler(c.motion, c.left);
        EXPECT_EQ(wurmel->TryGetHoist_42AFD0(c.blocks, c.anyEdge) != nullptr, c.found) << c.what;
        Destroy(wurmel);
    }
}

TEST_F(WurmelLedgeTest, AWallOrAClosedSlamDoorBeforeTheLedgeHidesIt)
{
    constexpr u16 kDoorSwitch = 31;
    // The wall is 80 high against a ledge of 60, so the way to the ledge is closed over its whole
    // height.
    WorldWith({Ledge(60)}, {LivingWorld::Wall(kX + 20, kY - 80, kY)});
    Wurmel* wurmel = Crawler();
    // Either edge and any edge are allowed here, so that nothing but the obstacle can hide the
    // ledge.
    EXPECT_EQ(wurmel->TryGetHoist_42AFD0(1, 1), nullptr) << "a wall";
    Destroy(wurmel);

    WorldWith({Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 0, 0, kDoorSwitch, 0, 0), Ledge(60)});
    wurmel = Crawler();
    // This door closes while its switch is on, and the switch is still off. Finding the ledge now
    // proves that the later miss comes from the door's state and not from its record being in the
    // way.
    EXPECT_NE(wurmel->TryGetHoist_42AFD0(1, 1), nullptr) << "the door is open";
    SwitchStates_Set_465FF0(kDoorSwitch, 1);
    EXPECT_EQ(wurmel->TryGetHoist_42AFD0(1, 1), nullptr) << "the door is closed";
    Destroy(wurmel);
}

TEST_F(WurmelSensesTest, ADropIsWhereNoFloorLiesTheBlocksAhead)
{
    // The floor ends at 700; the probe runs down across the floor's height, which it crosses half way.
    const struct
    {
        s32 x;
        bool left;
        s16 blocks;
        s16 drop;
    } cases[] = {
        {650, false, 1, 0}, {680, false, 1, 0}, {690, false, 1, 1}, {705, false, 1, 1}, {705, false, 2, 1},
        // From past its end, looking back: the floor is there.
        {705, true, 1, 0},  {420, true, 1, 0},  {405, true, 1, 1}, {390, true, 1, 1},  {390, false, -1, 1}, {420, false, -1, 0},
    };
    for (const auto& c : cases)
    {
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, c.left, FP(1), c.x);
        // 1 means a drop and 0 means floor, so the answer is the reverse of whether the probe hit
        // something.
        EXPECT_EQ(wurmel->Collision_42B290(c.blocks), c.drop)
            << c.x << (c.left ? " left " : " right ") << c.blocks;
        Destroy(wurmel);
    }
}

// A door closes with its switch on or off, depending on its record, and both settings are tried in
// both states. A stopper works only while its switch is on, and only for a crawler facing the way
// it names: 1 for right, 0 for left.
TEST_F(WurmelSensesTest, AClosedSlamDoorStopsItEitherWayItsClosingIsSetAndAStopperOnlyTheWayItFaces)
{
    constexpr u16 kSwitch = 32;
    const struct
    {
        const char* what;
        Fixtures::PathRecordDesc record;
        s8 switchValue;
        bool left;
        s16 stops;
    } cases[] = {
        {"closed while off, off", Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 1, 0, kSwitch, 0, 0), 0,
         false, 1},
        {"closed while off, on", Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 1, 0, kSwitch, 0, 0), 1,
         false, 0},
        {"closed while on, on", Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 0, 0, kSwitch, 0, 0), 1,
         false, 1},
        {"closed while on, off", Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 0, 0, kSwitch, 0, 0), 0,
         false, 0},
        {"closed door behind it", Fixtures::SlamDoorRecord(kX + 20, kY - 60, kX + 30, kY, 1, 0, kSwitch, 0, 0), 0,
         true, 0},
        {"stopper stopping right", Fixtures::EnemyStopperRecordWithSwitch(kX + 10, kY - 30, kX + 30, kY, 1, kSwitch), 1,
         false, 1},
        {"stopper stopping right, switched off",
         Fixtures::EnemyStopperRecordWithSwitch(kX + 10, kY - 30, kX + 30, kY, 1, kSwitch), 0, false, 0},
        {"stopper stopping left, facing right",
         Fixtures::EnemyStopperRecordWithSwitch(kX + 10, kY - 30, kX + 30, kY, 0, kSwitch), 1, false, 0},
        {"stopper stopping left, facing left",
         Fixtures::EnemyStopperRecordWithSwitch(kX - 30, kY - 30, kX + 5, kY, 0, kSwitch), 1, true, 1},
        // Both ways stops the other creatures, not this one.
        {"stopper stopping both ways", Fixtures::EnemyStopperRecordWithSwitch(kX + 10, kY - 30, kX + 30, kY, 2, kSwitch),
         1, false, 0},
    };
    for (const auto& c : cases)
    {
        WorldWith({c.record});
        // Set in each case, to 0 as well as to 1, so no value left by the case before can decide
        // this one.
        SwitchStates_Set_465FF0(kSwitch, c.switchValue);
        Wurmel* wurmel = Crawler(Wurmel::eIdle_3, c.left);
        // Looks one block ahead in the direction it faces, which is why the closed door to the
        // right does not stop the crawler facing left.
        EXPECT_EQ(wurmel->HandleEnemyStopperOrSlamDoor_42ADC0(1), c.stops) << c.what;
        Destroy(wurmel);
    }
}

} // namespace WurmelSensesTests
