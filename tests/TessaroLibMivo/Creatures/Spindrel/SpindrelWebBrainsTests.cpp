/*
 * Runs Spindrels that wait out of play through the surprise web brain and the spawn brain, and
 * checks what releases them. Most tests build one from its record, step it into its waiting
 * sub-state, set the switch or say a word, and follow it until another brain takes over: patrol
 * after a surprise web, the voxcall brain after a spawn. DropUntilLanded collects the speeds of a
 * drop on the strand, and BounceSpeeds works out the same series on its own for comparison. Looped
 * cases that use the switch set it back to 0 and destroy the strands, so that the next case starts
 * unreleased.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelPackWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/SpindrelWeb.hpp"
#include "Sound/GameSound.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelWebBrainsTests {

namespace {

using namespace SpindrelWorld;

constexpr s16 kSwitch = 5;
constexpr s32 kAppearSound = 110;

// Reads the render bit of the animation itself, so a hidden Spindrel is told from a shown one
// whatever its brain's sub-state says.
bool Shown(const Spindrel* spindrel)
{
    return (spindrel->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) != 0;
}

class SpindrelWebBrainsTest : public SpindrelPackTest
{
protected:
    // From its record `above` units over the floor, the controlled character on the floor below.
    Spindrel* Hidden(const Fixtures::SpindrelFields& fields, s16 above)
    {
        Spindrel* spindrel = Build(RecordOverFloor(fields, above));
        Controlled(FP(kStartX), FP(kFloorY));
        return spindrel;
    }

    // The cast gives null when the id leads to nothing or to an object of another class, so
    // callers must check the result before they use it.
    static SpindrelWeb* Strand(const Spindrel* spindrel)
    {
        return dynamic_cast<SpindrelWeb*>(sObjectIds_5C1B70.Find_449CF0(spindrel->mWebId));
    }

    // Frames until the brain is no longer the one given, its y speed each frame while it hangs; the
    // strand's lower end is checked against it every frame.
    std::vector<FixedPoint> DropUntilLanded(Spindrel* spindrel, Spindrel::TSpindrelBrainFn brain, s32* frames)
    {
        std::vector<FixedPoint> speeds;
        *frames = 0;
        // The cap of 200 ends the loop for a Spindrel that never lands; the caller then sees its
        // brain unchanged instead of a test that hangs.
        while (spindrel->BrainIs(brain) && *frames < 200)
        {
            Step({spindrel});
            ++*frames;
            // The brain is asked again because the step may just have replaced it: the landing
            // frame adds no speed. Frames spent waiting out a delay are in another motion and add
            // none either, though they still count in frames.
            if (spindrel->BrainIs(brain) && spindrel->mCurrentMotion == Spindrel::eSurpriseWeb_33)
            {
                speeds.push_back(spindrel->mVelocityY);
                SpindrelWeb* strand = Strand(spindrel);
                if (strand)
                {
                    // The brain moved it before the motion moved the spinner.
                    const s32 before = FP_GetExponent(spindrel->mPosY - spindrel->mVelocityY);
                    EXPECT_EQ(strand->mBottom, before - 10) << "frame " << *frames;
                    EXPECT_EQ(strand->mPosY, FP(strand->mBottom));
                }
            }
        }
        return speeds;
    }

    // Compares the whole list, so a second effect in the same frame, or the same one played twice,
    // fails as well.
    bool AppearSoundPlayed() const
    {
        return SpindrelMotionKit::EffectsPlayed(*mSounds) == std::vector<s32>{kAppearSound};
    }
};

// The drop's speeds from its start: up by half a scale to 8 scales, down by one to -1, and again.
std::vector<FixedPoint> BounceSpeeds(FixedPoint scale, std::size_t count)
{
    // At scale 1 this gives 0.5, 1 and so on to 8 in 16 entries, then 8 once more, because the
    // entry that finds the limit reached only turns the direction, then 7 down to -1, -1 again,
    // and -0.5. At half scale the steps and both limits halve, so the turns fall on the same
    // entries.
    std::vector<FixedPoint> speeds;
    FixedPoint v{};
    bool falling = true;
    const FixedPoint fastest = FP_Multiply(FP(8), scale);
    const FixedPoint slowest = FP_Multiply(FP(-1), scale);
    while (speeds.size() < count)
    {
        if (falling)
        {
            if (v < fastest)
            {
                v = v + FP_Multiply(FP_FromDouble(0.5), scale);
            }
            else
            {
                falling = false;
            }
        }
        else if (v > slowest)
        {
            v = v - scale;
        }
        else
        {
            falling = true;
        }
        speeds.push_back(v);
    }
    return speeds;
}

TEST_F(SpindrelWebBrainsTest, ASurpriseWebSpindrelDropsBouncingOnItsStrandOnceItsSwitchIsSetAndThenPatrols)
{
    struct Case
    {
        const char* what;
        s16 scale;
        FixedPoint spriteScale;
    };
    const Case cases[] = {{"full size", 0, FP(1)}, {"half size", 1, FP_FromDouble(0.5)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SpindrelFields fields = Fixtures::SurpriseWebSpindrel(kSwitch, 2);
        fields.scale = c.scale;
        Spindrel* spindrel = Hidden(fields, 150);
        // Faced left first, so that facing right after the release shows that the release turned
        // it.
        BeastTestKit::Face(spindrel, true);
        ASSERT_TRUE(spindrel->BrainIs(&Spindrel::Brain_3_SurpriseWeb_4851B0));
        // Twenty frames with the switch at 0 must leave it waiting, without a strand and closed to
        // possession.
        for (s32 i = 0; i < 20; ++i)
        {
            Step({spindrel});
        }
        EXPECT_EQ(spindrel->mBrainSubState, 1);
        EXPECT_EQ(spindrel->mWebId, -1);
        EXPECT_FALSE(spindrel->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);

        SwitchStates_Set_465FF0(kSwitch, 1);
        // Taken before the step, since the strand is laid from the height at which the Spindrel
        // was waiting: its ends are 20 and 10 above that.
        const FixedPoint y = spindrel->mPosY;
        Step({spindrel});
        EXPECT_EQ(spindrel->mBrainSubState, 2);
        EXPECT_TRUE(spindrel->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
        EXPECT_FALSE(BeastBody::FacesLeft(*spindrel));
        // The pointer is kept for the check after landing. By then mWebId is -1 and Strand could
        // no longer find the object.
        SpindrelWeb* strand = Strand(spindrel);
        ASSERT_NE(strand, nullptr);
        EXPECT_EQ(strand->mTop, FP_GetExponent(y) - 20);
        EXPECT_EQ(strand->mBottom, FP_GetExponent(y) - 10);

        s32 frames = 0;
        const std::vector<FixedPoint> speeds = DropUntilLanded(spindrel, &Spindrel::Brain_3_SurpriseWeb_4851B0, &frames);
        // The delay of 2, then the drop from a standstill.
        ASSERT_GT(speeds.size(), 20u);
        EXPECT_EQ(speeds.front(), FixedPoint{});
        // The first hanging frame has speed 0, so the computed series, which begins at 0.5, is
        // compared from the second entry on.
        EXPECT_EQ(std::vector<FixedPoint>(speeds.begin() + 1, speeds.end()),
                  BounceSpeeds(c.spriteScale, speeds.size() - 1));
        EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
        EXPECT_EQ(spindrel->mBrainSubState, 0);
        EXPECT_EQ(spindrel->mWebId, -1);
        EXPECT_EQ(strand->mReleased, 1);
        EXPECT_NE(spindrel->mCollisionLine, nullptr);
        Destroy(spindrel);
        SwitchStates_Set_465FF0(kSwitch, 0);
        DestroyAll<SpindrelWeb>();
    }
}

TEST_F(SpindrelWebBrainsTest, ASurpriseWebWithoutASwitchWaitsForEverAndADelayOf0DropsTheFrameAfterTheSwitch)
{
    Spindrel* waiting = Hidden(Fixtures::SurpriseWebSpindrel(0, 0), 150);
    for (s32 i = 0; i < 300; ++i)
    {
        Step({waiting});
    }
    EXPECT_EQ(waiting->mBrainSubState, 1);
    EXPECT_EQ(waiting->mWebId, -1);
    Destroy(waiting);

    for (const s16 delay : {static_cast<s16>(0), static_cast<s16>(1), static_cast<s16>(5)})
    {
        SCOPED_TRACE(delay);
        Spindrel* spindrel = Hidden(Fixtures::SurpriseWebSpindrel(kSwitch, delay), 150);
        // One step with the switch still at 0 comes first, so that the delay is measured from a
        // Spindrel that is already waiting.
        Step({spindrel});
        SwitchStates_Set_465FF0(kSwitch, 1);
        Step({spindrel});
        ASSERT_EQ(spindrel->mBrainSubState, 2);
        s32 frames = 0;
        while (spindrel->mCurrentMotion != Spindrel::eSurpriseWeb_33 && frames < 50)
        {
            Step({spindrel});
            ++frames;
        }
        // Delays 0 and 1 both take one frame, as the drop cannot start in the frame that sees the
        // switch; a delay of 5 takes five.
        EXPECT_EQ(frames, std::max<s32>(delay, 1));
        EXPECT_EQ(spindrel->mBrainSubState, 3);
        Destroy(spindrel);
        SwitchStates_Set_465FF0(kSwitch, 0);
        DestroyAll<SpindrelWeb>();
    }
}

TEST_F(SpindrelWebBrainsTest, OnlyAStrandIsMovedAndAStrandThatIsGoneStillLetsItLand)
{
    for (const bool rope : {true, false})
    {
        SCOPED_TRACE(rope ? "a rope's id" : "no strand");
        Spindrel* spindrel = Hidden(Fixtures::SurpriseWebSpindrel(kSwitch, 0), 150);
        LivingWorld::Living* other = Make(spindrel->mPosX, FP(40), FP(1), MivoTypes::eRope_108);
        // The rope is a live object with a valid id. Its y staying at 40 shows that the brain
        // looks at what the id names before it moves anything.
        spindrel->mWebId = rope ? other->mObjectId : 12345;
        spindrel->mBrainSubState = 3;
        spindrel->mCurrentMotion = Spindrel::eSurpriseWeb_33;
        spindrel->mVelocityY = FixedPoint{};
        // The brain is called directly here, so the test must store the sub-state it returns, as
        // the next call depends on it.
        spindrel->mBrainSubState = static_cast<u16>(spindrel->Brain_3_SurpriseWeb_4851B0());
        EXPECT_EQ(spindrel->mBrainSubState, 3);
        EXPECT_EQ(spindrel->mVelocityY, FP_FromDouble(0.5));
        EXPECT_EQ(other->mPosY, FP(40));
        // Leaving the web motion is what tells the brain that the drop is over, so setting another
        // motion by hand stands for the landing.
        spindrel->mCurrentMotion = Spindrel::eIdle_0;
        spindrel->mBrainSubState = static_cast<u16>(spindrel->Brain_3_SurpriseWeb_4851B0());
        EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_0_Patrol_4835B0));
        EXPECT_EQ(spindrel->mWebId, -1);
        EXPECT_EQ(other->mPosY, FP(40));
        Destroy(other);
        Destroy(spindrel);
    }
}

TEST_F(SpindrelWebBrainsTest, ASpawnWithoutASwitchAppearsOnTheFirstGreetingAndAnotherWordOnlyMovesItsCounter)
{
    // Coming in from the left, on the floor.
    Spindrel* spindrel = Hidden(Fixtures::FromLeftSpindrel(0), 10);
    ASSERT_NE(spindrel->mCollisionLine, nullptr);
    Step({spindrel});
    EXPECT_EQ(spindrel->mBrainSubState, 2);
    Step({spindrel});
    EXPECT_EQ(spindrel->mBrainSubState, 2);
    EXPECT_FALSE(Shown(spindrel));

    // The counter catches up with the write position even for a word that releases nothing, while
    // the Spindrel stays hidden in the same sub-state.
    Say(SpindrelWords::eHiss1_49);
    Step({spindrel});
    EXPECT_EQ(spindrel->mBrainSubState, 2);
    EXPECT_EQ(spindrel->mLastVoxcallCounter, mVoxcall->mWritePos);
    EXPECT_FALSE(Shown(spindrel));
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_9_SpindrelSpawn_48ED80));

    Say(SpindrelWords::eGreeting_48);
    Step({spindrel});
    EXPECT_TRUE(Shown(spindrel));
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0));
    EXPECT_EQ(spindrel->mBrainSubState, 1);
    // Released by a word, not a switch.
    EXPECT_FALSE(spindrel->mSpindrelFlags & Spindrel::kAppeared);
}

TEST_F(SpindrelWebBrainsTest, ASpawnInTheAirDropsOnItsStrandOnTheGreetingAndFollowsOnceLanded)
{
    Spindrel* spindrel = Hidden(Fixtures::FromLeftSpindrel(0), 150);
    ASSERT_EQ(spindrel->mCollisionLine, nullptr);
    Step({spindrel});
    // In the air it waits in sub-state 3, where one standing on the floor waits in 2; the same
    // greeting then leads to the drop instead of straight to following.
    EXPECT_EQ(spindrel->mBrainSubState, 3);
    Say(SpindrelWords::eGreeting_48);
    Step({spindrel});
    EXPECT_EQ(spindrel->mBrainSubState, 4);
    EXPECT_TRUE(Shown(spindrel));
    SpindrelWeb* strand = Strand(spindrel);
    ASSERT_NE(strand, nullptr);
    s32 frames = 0;
    const std::vector<FixedPoint> speeds =
        DropUntilLanded(spindrel, &Spindrel::Brain_9_SpindrelSpawn_48ED80, &frames);
    // The whole list is compared here: unlike the surprise drop, the first speed recorded is
    // already 0.5.
    EXPECT_EQ(speeds, BounceSpeeds(FP(1), speeds.size()));
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0));
    EXPECT_EQ(spindrel->mBrainSubState, 1);
    EXPECT_EQ(strand->mReleased, 1);
    EXPECT_EQ(spindrel->mWebId, -1);
}

TEST_F(SpindrelWebBrainsTest, ItsSwitchShowsASpawnWithItsSoundOnTheFloorAtOnceOrOnItsStrand)
{
    struct Case
    {
        const char* what;
        s16 entrance;
        s16 above;
        s32 subState;
        bool follows;
    };
    // The first case meets the floor 10 below and follows at once. The second starts 10 + 20 = 30
    // above it, finds no floor and goes to the strand.
    const Case cases[] = {
        {"from the left, on the floor", Fixtures::kSpindrelFromLeft, 10, 1, true},
        // Dropping in starts 20 higher: out of the floor's reach.
        {"dropping in", Fixtures::kSpindrelDropsIn, 10, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SpindrelFields fields = Fixtures::FromLeftSpindrel(kSwitch);
        fields.entrance = c.entrance;
        Spindrel* spindrel = Hidden(fields, c.above);
        Step({spindrel});
        Step({spindrel});
        EXPECT_EQ(spindrel->mBrainSubState, 1);
        EXPECT_FALSE(Shown(spindrel));
        EXPECT_FALSE(spindrel->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
        // Cleared just before the switch is set, so that the sound check covers the release frame
        // alone.
        mSounds->Clear();
        SwitchStates_Set_465FF0(kSwitch, 1);
        Step({spindrel});
        EXPECT_TRUE(AppearSoundPlayed());
        EXPECT_TRUE(Shown(spindrel));
        EXPECT_TRUE(spindrel->mSpindrelFlags & Spindrel::kAppeared);
        EXPECT_TRUE(spindrel->mLivingFlags & BaseZaduzGameObject::kCanBePossessed);
        EXPECT_EQ(spindrel->mBrainSubState, c.subState);
        EXPECT_EQ(spindrel->BrainIs(&Spindrel::Brain_8_ControlledByVoxcall_48DFC0), c.follows);
        // The two outcomes exclude each other: one that follows at once has no strand, and one on
        // a strand still runs the spawn brain.
        EXPECT_EQ(spindrel->mWebId != -1, !c.follows);
        Destroy(spindrel);
        SwitchStates_Set_465FF0(kSwitch, 0);
        DestroyAll<SpindrelWeb>();
    }
}

} // namespace

} // namespace SpindrelWebBrainsTests
