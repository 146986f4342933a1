/*
 * Drives a complete crawler frame by frame through Step and records on which frames its brain,
 * motion, health and sprite scale change. One test follows a hunt from the first alert to the
 * second tongue strike, the other a death from the hit to removal. Both rely on globals, the
 * controlled character and the game frame counter among them, so the fixture saves and restores
 * the two that it changes itself.
 */
#include "Creatures/Wurmel/Wurmel.hpp"
#include "Hero/Jex.hpp"
#include "TessaroLibMivo/Creatures/Wurmel/WurmelWorld.hpp"

#include "Psx/PsxDisplay.hpp"

#include <gtest/gtest.h>

namespace WurmelHuntTests {

using namespace WurmelWorld;

// Starts each test with no crawler holding the target claim: -1 is the unclaimed value, and a
// claim left over from another test would change who may hunt.
class WurmelHuntTest : public WurmelWorldTest
{
protected:
    // The prey search measures against the display's width.
    void SetUp() override
    {
        WurmelWorldTest::SetUp();
        mSavedWidth = gPsxDisplay_5C1130.mWidth;
        gPsxDisplay_5C1130.mWidth = 640;
        mSavedClaim = current_target_object_id_551840;
        current_target_object_id_551840 = -1;
    }

    void TearDown() override
    {
        // The base is torn down first, so whatever it does to these globals is overwritten by the
        // saved values.
        WurmelWorldTest::TearDown();
        gPsxDisplay_5C1130.mWidth = mSavedWidth;
        current_target_object_id_551840 = mSavedClaim;
    }

private:
    u16 mSavedWidth = 0;
    s32 mSavedClaim = -1;
};

// The whole frame: the brain, the tongue and the motions together.
TEST_F(WurmelHuntTest, AnAwakeCrawlerSeesTheHeroAlertsForTenFramesChasesAndThrowsAtThreeBlocks)
{
    Wurmel* wurmel = BuildOnFloor();
    ASSERT_EQ(wurmel->mCurrentMotion, Wurmel::eIdle_3);
    Jex* hero = BeastTestKit::BareHero(mAnim, kRecordX + 150, kFloorY, FP(1));
    sControlledCharacter_5C1B8C = hero;

    s32 alertFrom = -1;
    s32 chaseFrom = -1;
    s32 throwAt = -1;
    // The cap of 200 ends the loop if no throw comes; throwAt then stays -1 and the assertion
    // after the loop fails.
    for (s32 frame = 0; frame < 200 && throwAt < 0; ++frame)
    {
        Step(wurmel);
        ASSERT_FALSE(wurmel->mFlags.Get(BaseGameObject::kDead)) << "frame " << frame;
        if (alertFrom < 0 && wurmel->mBrainIndex == Wurmel::eBrainPatrol_0 &&
            wurmel->mBrainSubState == Wurmel::ePatrolAlert_8)
        {
            alertFrom = frame;
        }
        if (chaseFrom < 0 && wurmel->mBrainIndex == Wurmel::eBrainChasing_1)
        {
            chaseFrom = frame;
        }
        if (wurmel->mCurrentMotion == Wurmel::eExtendTongue_14)
        {
            throwAt = frame;
        }
    }
    ASSERT_GE(alertFrom, 0);
    EXPECT_EQ(chaseFrom, alertFrom + 11) << "ten counted frames of alert, then the switch";
    ASSERT_GT(throwAt, chaseFrom);
    EXPECT_EQ(wurmel->mTargetId, hero->mObjectId);
    EXPECT_EQ(current_target_object_id_551840, wurmel->mObjectId);
    EXPECT_LE(FP_Abs(hero->mPosX - wurmel->mPosX), FP(75)) << "thrown from within three blocks";
    EXPECT_GT(FP_Abs(hero->mPosX - wurmel->mPosX), FP(50)) << "and not later than needed";

    // The tongue strikes him, and the chase strikes again once the claim is let go.
    s32 hits = 0;
    FixedPoint health = hero->mHealth;
    for (s32 frame = 0; frame < 150 && hits < 2; ++frame)
    {
        Step(wurmel);
        // Comparing with the last health seen counts each strike once, on the frame it lands.
        if (hero->mHealth != health)
        {
            EXPECT_EQ(health - hero->mHealth, FP_FromDouble(0.15075)) << "frame " << frame;
            health = hero->mHealth;
            ++hits;
        }
    }
    EXPECT_EQ(hits, 2);
}

TEST_F(WurmelHuntTest, KilledByAFallingItemItStaysShrinksForAbout46FramesAndIsGone)
{
    Wurmel* wurmel = BuildOnFloor();
    sControlledCharacter_5C1B8C = BeastTestKit::BareHero(mAnim, kRecordX + 300, kFloorY, FP(1));
    LivingWorld::Living* item = Make(wurmel->mPosX, wurmel->mPosY - FP(30), FP(1), MivoTypes::eFallingItem_48);
    const s32 death = static_cast<s32>(sGnFrame_5C1B84);
    EXPECT_EQ(wurmel->vTakeDamage(item), 1);
    EXPECT_EQ(wurmel->mBrainIndex, Wurmel::eBrainDeath_3);
    EXPECT_FALSE(wurmel->mFlags.Get(BaseGameObject::kDead));

    s32 firstShrink = -1;
    // The limit of 300 frames keeps a crawler that is never removed from hanging the test.
    while (!wurmel->mFlags.Get(BaseGameObject::kDead) && static_cast<s32>(sGnFrame_5C1B84) < death + 300)
    {
        const FixedPoint before = wurmel->mSpriteScale;
        Step(wurmel);
        if (firstShrink < 0 && wurmel->mSpriteScale != before)
        {
            // The counter has already moved on when Step returns, so the frame just run is one
            // less.
            firstShrink = static_cast<s32>(sGnFrame_5C1B84) - 1;
        }
    }
    ASSERT_TRUE(wurmel->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(firstShrink, death + 48);
    // With the first shrink at death + 48, the counter reads death + 94 here.
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84) - firstShrink, 46) << "frames of shrinking, the last one removing it";
}

} // namespace WurmelHuntTests
