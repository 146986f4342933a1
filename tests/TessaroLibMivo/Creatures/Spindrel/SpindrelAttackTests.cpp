/*
 * Runs the Spindrel's attack, eating, squawk and death motions one frame at a time and checks what
 * each frame bites, plays and leads to. RunAt puts the Spindrel at a chosen frame of its motion
 * and runs it, and Victim objects count the hits they take. Who steers is decided by
 * sControlledCharacter_5C1B8C: the Spindrel itself for the player, null for its brain. A test that
 * sets this global clears it again before destroying the Spindrel, so that it does not point at a
 * dead object.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelMotionKit.hpp"

#include "Effects/Blood.hpp"
#include "Input/InputCommands.hpp"
#include "Logging/Logging.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SpindrelAttackTests {

namespace {

using namespace SpindrelWorld;
using namespace SpindrelMotionKit;

class SpindrelAttackTest : public SpindrelMotionWorldTest
{
};

TEST_F(SpindrelAttackTest, TheRunningBiteHurtsOnEveryFrameTheCloseAndStandingBitesOnTheirOneFrame)
{
    // One attack motion with the frames that must hurt and the frame that must be heard. The two
    // are separate because the running bite hurts on all twelve frames but sounds only on frame 3.
    struct Case
    {
        s16 motion;
        // The frames on which the target takes a bite; the bite sound's frame.
        std::vector<s16> bites;
        s16 soundFrame;
    };
    const s16 frames12[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {Spindrel::eCloseAttack_16, {10}, 10},
        {Spindrel::eAttack_43, {4}, 4},
        {Spindrel::eRunningAttack_31, std::vector<s16>(std::begin(frames12), std::end(frames12)), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        Spindrel* spindrel = InMotion(c.motion);
        // A step of nothing: the running bite stays over its target.
        spindrel->mVelocityX = FixedPoint{};
        LivingWorld::Victim* target = VictimAt(kX + 20, kFloorY);
        spindrel->mTargetId = target->mObjectId;
        // The length comes from the animation table, so the loop also covers the last frame, on
        // which the motion must hand over to idle.
        const u16 count = Fixtures::SpindrelTableShapeOf(c.motion).frames;
        for (s16 frame = 0; frame < count; ++frame)
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            // Hits add up over the whole motion, so each frame is judged by the difference: the
            // running bite ends at 12 hits, with one on each frame.
            const s32 hitsBefore = target->mHits;
            mSounds->Clear();
            RunAt(spindrel, frame);
            const bool bites = std::find(c.bites.begin(), c.bites.end(), frame) != c.bites.end();
            EXPECT_EQ(target->mHits - hitsBefore, bites ? 1 : 0);
            // Row 0 is the bite's sound. The list was cleared before the frame, so an empty list
            // means this very frame was silent.
            EXPECT_EQ(RowsPlayed(*mSounds), frame == c.soundFrame ? std::vector<s32>{0} : std::vector<s32>{});
            // It stands when its animation ends, and not before.
            EXPECT_EQ(spindrel->mCurrentMotion, frame + 1 == count ? static_cast<s16>(Spindrel::eIdle_0) : c.motion);
            // The motion is set again so that a frame which left it too early fails alone and does
            // not upset the checks of the frames after it.
            spindrel->mCurrentMotion = c.motion;
        }
        // The brain's target stays its target.
        EXPECT_EQ(spindrel->mTargetId, target->mObjectId);
        Destroy(target);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelAttackTest, ABiteWhoseFrameItsAnimationNeverReachesEndsAtTheLastFrameBitingNothing)
{
    // A short animation: its last frame comes before the bite's.
    for (const s16 motion : {Spindrel::eCloseAttack_16, Spindrel::eAttack_43})
    {
        SCOPED_TRACE(testing::Message() << "motion " << motion);
        Spindrel* spindrel = InMotion(motion);
        LivingWorld::Victim* target = VictimAt(kX + 20, kFloorY);
        spindrel->mTargetId = target->mObjectId;
        // Frame 3 is marked as the last one, ahead of the close bite on frame 10 and the standing
        // bite on frame 4. The motion's function is then called straight from the table.
        BeastTestKit::AtFrame(spindrel, 3, true);
        (spindrel->*sSpindrel_motion_table[motion])();
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
        EXPECT_EQ(target->mHits, 0);
        Destroy(target);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelAttackTest, TheSteeredSpindrelBitesThePreyItFindsAndNothingWithoutPrey)
{
    struct Case
    {
        s16 motion;
        s16 frame;
    };
    // The frames are ones on which the motion does bite, so a missing hit can only come from the
    // choice of target.
    const Case cases[] = {{Spindrel::eCloseAttack_16, 10}, {Spindrel::eAttack_43, 4}, {Spindrel::eRunningAttack_31, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion);
        // No prey on its floor: a victim that is not hunted overlaps it, and the brain's old target
        // is not bitten either.
        Spindrel* spindrel = InMotion(c.motion);
        sControlledCharacter_5C1B8C = spindrel;
        spindrel->mVelocityX = FixedPoint{};
        // The type eNone_0 is not prey. The victim stands in reach and is also set as the brain's
        // target, so a steered bite that still used mTargetId would hit it.
        LivingWorld::Victim* bystander = VictimAt(kX + 20, kFloorY, MivoTypes::eNone_0);
        spindrel->mTargetId = bystander->mObjectId;
        RunAt(spindrel, c.frame);
        EXPECT_EQ(bystander->mHits, 0);
        // The steered bite replaces the brain's target by the result of its own search and then
        // lets go of it, so -1 is left whether or not prey was found.
        EXPECT_EQ(spindrel->mTargetId, -1);

        // A critter in reach is found and bitten; the hunt is not kept.
        LivingWorld::Victim* prey = VictimAt(kX + 20, kFloorY);
        // The motion is set again so that the second bite starts from the same state as the first,
        // now with prey in reach.
        spindrel->mCurrentMotion = c.motion;
        RunAt(spindrel, c.frame);
        EXPECT_EQ(prey->mHits, 1);
        EXPECT_EQ(prey->mFrom, spindrel);
        EXPECT_EQ(spindrel->mTargetId, -1);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(prey);
        Destroy(bystander);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelAttackTest, WithAttackWurmelsAnAISpindrelWithoutATargetBitesAWurmelOneBlockAhead)
{
    struct Case
    {
        const char* what;
        bool attackWurmels;
        bool hasTarget;
        bool controlled;
        s32 wurmelHits;
    };
    const Case cases[] = {
        {"the flag and no target", true, false, false, 1},
        {"no flag", false, false, false, 0},
        {"the flag, but a target", true, true, false, 0},
        {"steered: the flag does not count, but the Wurmel is prey", true, false, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SpindrelFields fields;
        fields.attackWurmels = c.attackWurmels ? 1 : 0;
        Spindrel* spindrel = InMotion(Spindrel::eAttack_43, fields);
        sControlledCharacter_5C1B8C = c.controlled ? spindrel : nullptr;
        // Makes sure the field of the record has reached the Spindrel's flags; without it the
        // cases that expect no hit could pass for the wrong reason.
        ASSERT_EQ((spindrel->mSpindrelFlags & Spindrel::kAttackWurmels) != 0, c.attackWurmels);
        // One grid block ahead, at its height.
        LivingWorld::Victim* wurmel = VictimAt(kX + 25, kFloorY, MivoTypes::eWurmel_50);
        // The target stands behind it, out of the bite's reach.
        LivingWorld::Victim* target = VictimAt(kX - 30, kFloorY);
        // The second victim is there in every case, but only some cases make it the target; -1
        // stands for no target.
        spindrel->mTargetId = c.hasTarget ? target->mObjectId : -1;
        RunAt(spindrel, 4);
        EXPECT_EQ(wurmel->mHits, c.wurmelHits);
        EXPECT_EQ(target->mHits, 0);
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(target);
        Destroy(wurmel);
        Destroy(spindrel);
    }

    // A Wurmel two blocks ahead is not looked for.
    Fixtures::SpindrelFields fields;
    fields.attackWurmels = 1;
    Spindrel* spindrel = InMotion(Spindrel::eAttack_43, fields);
    // Two blocks are 50 units at full size, while the search looks 25 ahead.
    LivingWorld::Victim* far = VictimAt(kX + 50, kFloorY, MivoTypes::eWurmel_50);
    RunAt(spindrel, 4);
    EXPECT_EQ(far->mHits, 0);
}

TEST_F(SpindrelAttackTest, TheRunningAttackMeetsWallsAndTheSteeredOneTakesAWebAcrossItsStep)
{
    // A wall within this frame's step: knocked back off its line.
    auto withWall = Floors();
    withWall.push_back(LivingWorld::Wall(kX + 8, kFloorY - 60, kFloorY));
    Spindrel* spindrel = InMotion(Spindrel::eRunningAttack_31, {}, withWall);
    // A step of 10 from kX ends at kX + 10 and so crosses the wall at kX + 8 within one frame.
    spindrel->mVelocityX = FP(10);
    RunAt(spindrel, 0);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eKnockback_19);
    EXPECT_EQ(spindrel->mCollisionLine, nullptr);
    // The knockback leaves the Spindrel without a line, so the height of the floor it left has to
    // be kept here.
    EXPECT_EQ(spindrel->mLastLineY, FP(kFloorY));
    Destroy(spindrel);

    // A web line across the step at its own height.
    auto withWeb = Floors();
    withWeb.push_back(LivingWorld::Line(kX + 8, kFloorY - 100, kX + 8, kFloorY + 50, kWebLineType));
    for (const bool controlled : {true, false})
    {
        SCOPED_TRACE(controlled ? "steered" : "AI");
        spindrel = InMotion(Spindrel::eRunningAttack_31, {}, withWeb);
        sControlledCharacter_5C1B8C = controlled ? spindrel : nullptr;
        spindrel->mVelocityX = FP(10);
        RunAt(spindrel, 0);
        if (controlled)
        {
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eWebGrab_38);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(2));
            // The grab moves the Spindrel onto the web's own x, not to the end of its step at kX +
            // 10; the tolerance allows for rounding in the fixed-point position.
            EXPECT_NEAR(FP_GetDouble(spindrel->mPosX), kX + 8, 0.125);
            EXPECT_EQ(spindrel->mVelocityX, FixedPoint{});
        }
        else
        {
            // It runs on along its floor through the web.
            EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eRunningAttack_31);
            EXPECT_EQ(spindrel->mCollisionLine, LineAt(0));
            EXPECT_EQ(spindrel->mPosX, FP(kX + 10));
        }
        sControlledCharacter_5C1B8C = nullptr;
        Destroy(spindrel);
    }
}

TEST_F(SpindrelAttackTest, TheSteeredSpindrelEatsAWurmelOrBleedsACritterAheadOtherwiseItChews)
{
    struct Case
    {
        const char* what;
        bool controlled;
        MivoTypes ahead;
        s32 aheadY;
        bool eaten;
        bool bleeds;
    };
    // Eaten and bleeding are separate results: a Wurmel is killed by a hit without blood, a
    // critter is killed without a counted hit and bleeds. If nothing is eaten, the frame plays a
    // chew.
    const Case cases[] = {
        {"a Wurmel five above its feet", true, MivoTypes::eWurmel_50, kFloorY - 5, true, false},
        {"a critter at its feet", true, MivoTypes::eQuibb_129, kFloorY, true, true},
        {"a critter out of the point's reach", true, MivoTypes::eQuibb_129, kFloorY + 25, false, false},
        {"something else", true, MivoTypes::eNone_0, kFloorY, false, false},
        {"the AI one leaves a Wurmel alone", false, MivoTypes::eWurmel_50, kFloorY - 5, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const u8 seed : {static_cast<u8>(0), static_cast<u8>(1), static_cast<u8>(2)})
        {
            Spindrel* spindrel = InMotion(Spindrel::eEating_40);
            sControlledCharacter_5C1B8C = c.controlled ? spindrel : nullptr;
            LivingWorld::Victim* meal = VictimAt(kX + 25, c.aheadY, c.ahead);
            // The seed is set after both creatures are made and just before the frame runs, so the
            // draw checked below is the motion's own.
            sRandomSeed_5D1E10 = seed;
            mSounds->Clear();
            const std::size_t bloodBefore = LivingWorld::ListedOf<Blood>().size();
            RunAt(spindrel, 5);
            EXPECT_EQ(meal->mFlags.Get(BaseGameObject::kDead), c.eaten);
            EXPECT_EQ(meal->mHits, c.eaten && !c.bleeds ? 1 : 0);
            EXPECT_EQ(LivingWorld::ListedOf<Blood>().size() - bloodBefore, c.bleeds ? 1u : 0u);
            if (c.bleeds)
            {
                const Blood* blood = LivingWorld::ListedOf<Blood>().back();
                EXPECT_EQ(blood->mTotalCount, 30);
                // The blood is removed here so that it does not stay in the world for the next
                // seed.
                Destroy(LivingWorld::ListedOf<Blood>().back());
            }
            if (c.eaten)
            {
                EXPECT_EQ(EffectsPlayed(*mSounds), std::vector<s32>{});
                // A meal makes no draw. The seed is shared by the whole game, so an extra draw
                // here would shift all random results that follow.
                EXPECT_EQ(sRandomSeed_5D1E10, seed);
            }
            else
            {
                // The chew is 65 or 66, by the draw.
                EXPECT_EQ(EffectsPlayed(*mSounds), std::vector<s32>{65 + sRandomBytes_546744[seed] % 2});
                // One draw for one chew: an even byte at the seed gives sound 65, an odd one 66,
                // and the seed moves on by exactly one.
                EXPECT_EQ(sRandomSeed_5D1E10, static_cast<u8>(seed + 1));
            }
            // On other frames nothing is eaten and nothing heard.
            mSounds->Clear();
            RunAt(spindrel, 4);
            EXPECT_TRUE(mSounds->Definitions().empty());
            sControlledCharacter_5C1B8C = nullptr;
            Destroy(meal);
            Destroy(spindrel);
        }
    }
}

TEST_F(SpindrelAttackTest, EatingEndsWithTheSteeredOnesDownReleasedOrTheBrainsNextMotion)
{
    const s16 last = static_cast<s16>(Fixtures::SpindrelTableShapeOf(Spindrel::eEating_40).frames - 1);

    // Steered: held down at the end of the animation eats on, released it stands.
    Spindrel* spindrel = InMotion(Spindrel::eEating_40);
    sControlledCharacter_5C1B8C = spindrel;
    Hold(InputCommands::eDown);
    RunAt(spindrel, last);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eEating_40);
    Hold(0);
    // The button is already up on frame 2, yet the Spindrel eats on: for the steered one the
    // release counts only at the last frame.
    RunAt(spindrel, 2);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eEating_40);
    RunAt(spindrel, last);
    EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eIdle_0);
    sControlledCharacter_5C1B8C = nullptr;
    Destroy(spindrel);

    // The AI one: no next motion eats on; one it can start starts; one it cannot stands it.
    struct Case
    {
        s16 next;
        s16 motion;
    };
    // Walking is entered through its starting motion, so a wish for eWalking_2 gives eWalkBegin_1.
    // Falling cannot be started from eating, and the Spindrel stands instead.
    const Case cases[] = {
        {-1, Spindrel::eEating_40},
        {Spindrel::eWalking_2, Spindrel::eWalkBegin_1},
        {Spindrel::eFalling_11, Spindrel::eIdle_0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "next " << c.next);
        // Unlike the steered one, the AI Spindrel obeys its next motion in the middle of the
        // animation too, so frame 1 and the last frame must give the same result.
        for (const s16 frame : {static_cast<s16>(1), last})
        {
            spindrel = InMotion(Spindrel::eEating_40);
            spindrel->mNextMotion = c.next;
            RunAt(spindrel, frame);
            EXPECT_EQ(spindrel->mCurrentMotion, c.motion) << "frame " << frame;
            Destroy(spindrel);
        }
    }
}

TEST_F(SpindrelAttackTest, TheSquawkCallsOnItsFirstFrameAndTheDeathMotionSaysNotImplementedOnce)
{
    Spindrel* spindrel = InMotion(Spindrel::eSquawk_42);
    const u16 count = Fixtures::SpindrelTableShapeOf(Spindrel::eSquawk_42).frames;
    for (s16 frame = 0; frame < count; ++frame)
    {
        mSounds->Clear();
        RunAt(spindrel, frame);
        // Row 2 is the squawk. The loop runs through the last frame, so the motion must still be
        // there when its animation has ended.
        EXPECT_EQ(RowsPlayed(*mSounds), frame == 0 ? std::vector<s32>{2} : std::vector<s32>{}) << frame;
        // It has no way out of its own.
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eSquawk_42) << frame;
    }
    Destroy(spindrel);

    // The warning is given once for each function, so one already given by an earlier test in the
    // same process would leave none to count here.
    Logging::ForgetNotImplementedWarningsForTests();
    Fixtures::LogCapture log;
    spindrel = InMotion(Spindrel::eDeath_41);
    for (s16 frame = 0; frame < 3; ++frame)
    {
        RunAt(spindrel, frame);
        EXPECT_EQ(spindrel->mCurrentMotion, Spindrel::eDeath_41);
        EXPECT_EQ(spindrel->mPosX, FP(kX));
    }
    s32 count41 = 0;
    for (const std::string& line : log.Lines())
    {
        // The three finds join into one truth value that adds 0 or 1, so a line counts only if it
        // has the function's name, the warning mark and the text together.
        count41 += line.find("Spindrel::M_Death_41_48D8E0") != std::string::npos &&
                   line.find(" [W] ") != std::string::npos && line.find("Not implemented") != std::string::npos;
    }
    EXPECT_EQ(count41, 1);
}

} // namespace

} // namespace SpindrelAttackTests
