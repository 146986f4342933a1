/*
 * Tests SpindrelBite::Bite by itself, without any motion or brain. Each case places a Spindrel and
 * a victim at known points, calls Bite once and compares its result with the hits the victim
 * counted. Together the cases fix the rules: the boxes must meet, an attack uses only the half in
 * front of the centre, and the two must share a plane with no wall between them.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelWorld.hpp"

#include "Creatures/Spindrel/SpindrelBite.hpp"

#include <gtest/gtest.h>

namespace SpindrelBiteTests {

namespace {

using namespace SpindrelWorld;
using SpindrelBite::Reach;

constexpr s32 kX = 550;

class SpindrelBiteTest : public SpindrelWorldTest
{
protected:
    // The Spindrel is built from its record and then moved to x 550 on the floor, so the cases can
    // give victims by plain coordinates.
    Spindrel* At550(const std::vector<Fixtures::PathLineDesc>& lines = Floors())
    {
        Spindrel* spindrel = Build(RecordOverFloor(), lines);
        spindrel->mPosX = FP(kX);
        spindrel->mPosY = FP(kFloorY);
        return spindrel;
    }

    // A victim (a box 10 wide and 20 high over its feet) at the point.
    LivingWorld::Victim* VictimAt(s32 x, s32 y, FixedPoint scale = FP(1))
    {
        auto* victim = mivo_new<LivingWorld::Victim>();
        victim->Make(mAnim, FP(x), FP(y), scale, MivoTypes::eQuibb_129);
        return victim;
    }
};

// The Spindrel stands at x 550 on the floor at 200, its box 80 wide (510 to 590) and 40 high.
TEST_F(SpindrelBiteTest, AnAttackReachesTheHalfInFrontOfItsCentreAHissItsWholeBody)
{
    struct Case
    {
        const char* what;
        bool facingLeft;
        Reach reach;
        s32 x;
        s32 y;
        bool bitten;
    };
    // The edges count as reached. A victim at 545 covers 540 to 550 and touches the centre; at 544
    // it ends at 549 and is missed. In front, 595 begins at the edge 590 and 596 just beyond it.
    // With its feet 20 below the floor its head is level with the Spindrel's feet, and one more
    // unit parts them.
    const Case cases[] = {
        {"front, well inside", false, Reach::eFrontHalf, 570, kFloorY, true},
        {"touching the centre from the front", false, Reach::eFrontHalf, 545, kFloorY, true},
        {"back half only", false, Reach::eFrontHalf, 544, kFloorY, false},
        {"touching the front edge", false, Reach::eFrontHalf, 595, kFloorY, true},
        {"just past the front edge", false, Reach::eFrontHalf, 596, kFloorY, false},
        {"facing left, behind it", true, Reach::eFrontHalf, 556, kFloorY, false},
        {"facing left, touching the centre", true, Reach::eFrontHalf, 555, kFloorY, true},
        {"facing left, in front", true, Reach::eFrontHalf, 510, kFloorY, true},
        {"a hiss reaches its back", false, Reach::eWholeBody, 520, kFloorY, true},
        {"a hiss, beyond its back", false, Reach::eWholeBody, 504, kFloorY, false},
        {"below its feet", false, Reach::eFrontHalf, 570, kFloorY + 21, false},
        {"its head at its feet", false, Reach::eFrontHalf, 570, kFloorY + 20, true},
        {"above its head", false, Reach::eFrontHalf, 570, kFloorY - 41, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Spindrel* spindrel = At550();
        BeastTestKit::Face(spindrel, c.facingLeft);
        LivingWorld::Victim* victim = VictimAt(c.x, c.y);
        EXPECT_EQ(SpindrelBite::Bite(*spindrel, victim, c.reach), c.bitten);
        EXPECT_EQ(victim->mHits, c.bitten ? 1 : 0);
        EXPECT_EQ(victim->mFrom, c.bitten ? spindrel : nullptr);
        Destroy(victim);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelBiteTest, NoBiteAcrossPlanesOrWallsOrOfNothing)
{
    // A wall 10 ahead, from above its head down to the floor.
    auto lines = Floors();
    lines.push_back(LivingWorld::Wall(static_cast<s16>(kX + 10), kFloorY - 60, kFloorY));
    Spindrel* spindrel = At550(lines);

    // This victim covers 560 to 570, well inside the front half from 550 to 590, so only the wall
    // at 560 can be what stops the bite.
    LivingWorld::Victim* beyondWall = VictimAt(kX + 15, kFloorY);
    EXPECT_FALSE(SpindrelBite::Bite(*spindrel, beyondWall, Reach::eFrontHalf));
    // On this side of the wall it is bitten.
    LivingWorld::Victim* beforeWall = VictimAt(kX + 5, kFloorY);
    EXPECT_TRUE(SpindrelBite::Bite(*spindrel, beforeWall, Reach::eFrontHalf));
    // Overlapping but on the half-size plane.
    LivingWorld::Victim* otherPlane = VictimAt(kX + 5, kFloorY, LivingWorld::Half());
    // The whole body is used here, so the refusal comes from the plane and not from the reach.
    EXPECT_FALSE(SpindrelBite::Bite(*spindrel, otherPlane, Reach::eWholeBody));
    EXPECT_EQ(beyondWall->mHits + otherPlane->mHits, 0);
    EXPECT_EQ(beforeWall->mHits, 1);

    // A null victim is a valid argument and simply gives no bite.
    EXPECT_FALSE(SpindrelBite::Bite(*spindrel, nullptr, Reach::eWholeBody));
}

} // namespace

} // namespace SpindrelBiteTests
