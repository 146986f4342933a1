/*
 * Kills Spindrels in different places and roles, then follows them frame by frame until they are
 * marked dead. An ordinary kill goes through vTakeDamage into the death brain, which holds, fades
 * the sprite and removes the Spindrel; one in the air has to land first. The fall to death has a
 * brain of its own, which ends in a thud and a screen shake. A steered Spindrel keeps control
 * until it goes and then hands it back to the hero, with the camera returning to where the
 * possession began.
 */
#include "TessaroLibMivo/Creatures/Spindrel/SpindrelPackWorld.hpp"

#include "Effects/Blood.hpp"
#include "Effects/ScreenShake.hpp"
#include "Events/Events.hpp"
#include "Hero/JexSounds.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace SpindrelDeathTests {

namespace {

using namespace SpindrelWorld;

constexpr s32 kDeathSmokeSound = 79;
// 0.01 in 16.16.
constexpr s32 kFadeStepRaw = 655;

class SpindrelDeathTest : public SpindrelPackTest
{
protected:
    // A rock's blow: the ordinary death.
    void Kill(Spindrel* spindrel)
    {
        // The rock stands at the Spindrel's own place and only has to be passed as the source of
        // the blow. It is destroyed once the death brain is running.
        LivingWorld::Living* rock = Make(spindrel->mPosX, spindrel->mPosY, FP(1), MivoTypes::eRock_105);
        ASSERT_EQ(spindrel->vTakeDamage(rock), 1);
        ASSERT_TRUE(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0));
        Destroy(rock);
    }

    // Counts since the sounds were last cleared. Callers compare the count before and after a step
    // to tell whether smoke sounded in that very frame.
    s32 SmokeSounds() const
    {
        s32 count = 0;
        for (const auto& e : mSounds->Effects())
        {
            count += e.id == kDeathSmokeSound ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SpindrelDeathTest, AKilledSpindrelHolds10FramesThenFades79AndGoesTheFrameAfterItsTime)
{
    struct Case
    {
        const char* what;
        s16 recordScale;
        // The frame after the kill on which it is marked dead.
        s32 goneOn;
        s32 lastScaleRaw;
    };
    // At full size 79 steps of 655 take the raw scale from 65536 to 13791, and the time runs out
    // first. At half size 50 steps leave 18 and the 51st gives -637. With the 10 frames of
    // holding, that ends it on frame 61.
    const Case cases[] = {
        {"full size", 0, 91, 0x10000 - 79 * kFadeStepRaw},
        // Below 0 on the 51st fading frame.
        {"half size", 1, 61, 0x8000 - 51 * kFadeStepRaw},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixtures::SpindrelFields fields;
        fields.scale = c.recordScale;
        Spindrel* spindrel = BuildOnFloor(fields);
        Controlled(spindrel->mPosX, spindrel->mPosY);
        // The starting scale is taken before the kill, because the expected scale of each frame is
        // counted from it.
        const FixedPoint start = spindrel->mSpriteScale;
        Kill(spindrel);
        mSounds->Clear();

        s32 frame = 0;
        s32 smokeWhileSmall = 0;
        while (!spindrel->mFlags.Get(BaseGameObject::kDead) && frame < 200)
        {
            const s32 smokeBefore = SmokeSounds();
            Step({spindrel});
            ++frame;
            // The first 10 frames don't fade, so frame 11 is step 1 and frame 89 is step 79. On
            // frame 90 nothing more is taken off, and frame 91 removes it.
            const s32 fading = frame <= 10 ? 0 : frame - 10;
            if (!spindrel->mFlags.Get(BaseGameObject::kDead))
            {
                EXPECT_EQ(spindrel->mSpriteScale.fpValue, start.fpValue - std::min(fading, 79) * kFadeStepRaw)
                    << "frame " << frame;
                // Red falls by 2 with each step and isn't stopped at 0: after 79 steps it stands
                // at -53.
                EXPECT_EQ(spindrel->mRed, 105 - 2 * std::min(fading, 79)) << "frame " << frame;
            }
            // Below a scale of 0.3 the smoke has to be silent. At full size that begins with step
            // 71, on frame 81, where the raw scale is 19031 against about 19660.
            if (SmokeSounds() != smokeBefore && spindrel->mSpriteScale < FP_FromDouble(0.3))
            {
                ++smokeWhileSmall;
            }
        }
        EXPECT_EQ(frame, c.goneOn);
        EXPECT_EQ(spindrel->mSpriteScale.fpValue, c.lastScaleRaw);
        // Smoke must have sounded at some point, or the count of 0 below would prove nothing.
        EXPECT_GT(SmokeSounds(), 0);
        EXPECT_EQ(smokeWhileSmall, 0);
        Destroy(spindrel);
        DestroyAll<Blood>();
    }
}

TEST_F(SpindrelDeathTest, KilledInMidAirOrOnAWebLineItFallsAndFadesOnlyOnceLanded)
{
    for (const bool onWeb : {false, true})
    {
        SCOPED_TRACE(onWeb ? "on a web line" : "in mid-air");
        // 190 over the floor: some 15 frames of falling, past the 10 it would hold.
        std::vector<Fixtures::PathLineDesc> lines = Floors();
        // This upright line of type 8 is there in both rounds, but only the second one hangs the
        // Spindrel on it.
        lines.push_back(LivingWorld::Line(kStartX, 0, kStartX, kFloorY, 8));
        Spindrel* spindrel = Build(RecordOverFloor({}, 190), lines);
        ASSERT_EQ(spindrel->mCollisionLine, nullptr);
        if (onWeb)
        {
            spindrel->mCollisionLine = LineAt(2);
        }
        Controlled(spindrel->mPosX, FP(kFloorY));
        Kill(spindrel);

        s32 frame = 0;
        // Hanging on the type 8 line counts as falling too. Only another line, here a floor, is a
        // landing.
        const auto falling = [spindrel]() {
            return !spindrel->mCollisionLine || spindrel->mCollisionLine->mLineType == 8;
        };
        while (falling() && frame < 40)
        {
            Step({spindrel});
            ++frame;
            if (falling())
            {
                // The scale stays whole during the fall, even after the 10 frames of holding have
                // passed.
                EXPECT_EQ(spindrel->mSpriteScale, FP(1)) << "frame " << frame;
            }
        }
        ASSERT_FALSE(falling());
        EXPECT_GT(frame, 10);
        // A line search's hit lies within an eighth of the line.
        EXPECT_NEAR(spindrel->mPosY.fpValue, FP(kFloorY).fpValue, 0x2000);
        const FixedPoint landed = spindrel->mPosY;
        const FixedPoint scale = spindrel->mSpriteScale;
        // The holding time ran out in the air, so the very next step after landing takes off the
        // first 655.
        Step({spindrel});
        EXPECT_EQ(spindrel->mSpriteScale.fpValue, scale.fpValue - kFadeStepRaw);
        EXPECT_EQ(spindrel->mPosY, landed);
        Destroy(spindrel);
        DestroyAll<Blood>();
    }
}

TEST_F(SpindrelDeathTest, AKilledSpindrelOutOfViewGoesAtOnceUnlessItIsTheSteeredOne)
{
    for (const bool steered : {false, true})
    {
        SCOPED_TRACE(steered ? "steered" : "not steered");
        Spindrel* spindrel = BuildOnFloor();
        if (steered)
        {
            sControlledCharacter_5C1B8C = spindrel;
        }
        else
        {
            Controlled(spindrel->mPosX, spindrel->mPosY);
        }
        Kill(spindrel);
        // The view moves away only after the kill, so leaving the screen is what removes the
        // Spindrel on the next step. The steered one stays, as it still has control to hand back.
        SetCamera(0, 0);
        Step({spindrel});
        EXPECT_EQ(spindrel->mFlags.Get(BaseGameObject::kDead), !steered);
        // The next round builds its Spindrel in view again.
        SetCamera(1, 0);
        Destroy(spindrel);
        DestroyAll<Blood>();
    }
}

TEST_F(SpindrelDeathTest, ASteeredSpindrelKilledOverNoFloorGivesControlBackOnceBelowTheMap)
{
    World({});
    Spindrel* spindrel = Build(RecordOverFloor(), {});
    ASSERT_EQ(spindrel->mCollisionLine, nullptr);
    gMap_5C3030.currentCamera = 4;
    spindrel->vPossessed();
    sControlledCharacter_5C1B8C = spindrel;
    // The camera changes after the possession, so the check at the end can tell the remembered 4
    // from the present 9.
    gMap_5C3030.currentCamera = 9;
    Kill(spindrel);

    s32 frame = 0;
    while (!spindrel->mFlags.Get(BaseGameObject::kDead) && frame < 200)
    {
        // Control must not pass back during the fall, only when the Spindrel is removed.
        EXPECT_EQ(sControlledCharacter_5C1B8C, spindrel) << "frame " << frame;
        Step({spindrel});
        ++frame;
    }
    ASSERT_TRUE(spindrel->mFlags.Get(BaseGameObject::kDead));
    // Only once past the map's bottom (three cells of 260).
    EXPECT_GT(spindrel->mPosY, FP(3 * LivingWorld::kCellHeight));
    // The map ends at 3 * 260 = 780, so it has to go between there and 800, soon after it crosses
    // the edge.
    EXPECT_LE(spindrel->mPosY, FP(3 * LivingWorld::kCellHeight + 20));
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
    EXPECT_EQ(gMap_5C3030.nextCamera, 4);
}

TEST_F(SpindrelDeathTest, APossessedOneWaits30FramesForItsHealthThenDiesStillSteeredUntilItsTimePasses)
{
    Spindrel* spindrel = BuildOnFloor();
    gMap_5C3030.currentLevel = 0;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.currentCamera = 6;
    // A health of 0.4 is neither full nor empty, so the refill to 1 on the 30th frame shows
    // clearly. The sub-state moves on in the same frame.
    spindrel->mHealth = FP_FromDouble(0.4);
    spindrel->vPossessed();
    sControlledCharacter_5C1B8C = spindrel;
    gMap_5C3030.currentCamera = 8;

    for (s32 frame = 1; frame <= 30; ++frame)
    {
        Step({spindrel});
        EXPECT_EQ(spindrel->mBrainSubState, frame < 30 ? 0 : 1) << "frame " << frame;
        EXPECT_EQ(spindrel->mHealth, frame < 30 ? FP_FromDouble(0.4) : FP(1)) << "frame " << frame;
    }

    Kill(spindrel);
    // The kill time is taken from the game's frame counter, which the steps move on. The 91 frames
    // to the end are the same as for one that isn't steered.
    const s32 killedAt = static_cast<s32>(sGnFrame_5C1B84);
    while (!spindrel->mFlags.Get(BaseGameObject::kDead) && static_cast<s32>(sGnFrame_5C1B84) < killedAt + 200)
    {
        EXPECT_EQ(sControlledCharacter_5C1B8C, spindrel);
        Step({spindrel});
    }
    EXPECT_EQ(static_cast<s32>(sGnFrame_5C1B84), killedAt + 91);
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
    EXPECT_EQ(gMap_5C3030.nextLevel, 0);
    EXPECT_EQ(gMap_5C3030.nextPath, 1);
    EXPECT_EQ(gMap_5C3030.nextCamera, 6);
    DestroyAll<Blood>();
}

TEST_F(SpindrelDeathTest, APossessedOneWhoseHealthRunsOutOtherwiseStartsTheDeathTimer)
{
    Spindrel* spindrel = BuildOnFloor();
    Controlled(spindrel->mPosX, spindrel->mPosY);
    spindrel->SetBrain(&Spindrel::Brain_6_Possessed_484BC0);
    // Sub-state 1 is the one reached after the 30 frames of waiting, so the empty health is
    // noticed on the first step.
    spindrel->mBrainSubState = 1;
    spindrel->mHealth = FixedPoint{};
    Step({spindrel});
    EXPECT_TRUE(spindrel->BrainIs(&Spindrel::Brain_1_Death_484CD0));
    EXPECT_EQ(spindrel->mBrainTimer, static_cast<s32>(sGnFrame_5C1B84) + 90);
    EXPECT_EQ(spindrel->mBrainSubState, 1);
}

TEST_F(SpindrelDeathTest, TheDeathDropPlaysItsSequenceSixFramesBeforeTheThudAndShakeAndGoes30FramesLater)
{
    Spindrel* spindrel = BuildOnFloor();
    sControlledCharacter_5C1B8C = spindrel;
    // vPossessed isn't called here, so the camera to return to is set by hand.
    spindrel->mPossessedCamera = 3;
    spindrel->SetBrain(&Spindrel::Brain_7_DeathDrop_484FF0);
    spindrel->mBrainSubState = 0;
    spindrel->mHealth = FixedPoint{};
    spindrel->mCurrentMotion = Spindrel::eDeath_41;
    mSounds->Clear();

    s32 sequenceOn = -1;
    s32 shakeOn = -1;
    s32 frame = 0;
    while (!spindrel->mFlags.Get(BaseGameObject::kDead) && frame < 200)
    {
        Step({spindrel});
        ++frame;
        // The record keeps growing over the frames, so only the first frame with row 9 is noted.
        for (const auto& s : mSounds->Sequences())
        {
            if (s.row == 9 && sequenceOn == -1)
            {
                sequenceOn = frame;
                EXPECT_EQ(s, (Fixtures::SoundCalls::Sequence{9, 1, 65, 65}));
            }
        }
        // The first ScreenShake in the list marks the frame of the thud.
        if (shakeOn == -1 && !LivingWorld::ListedOf<ScreenShake>().empty())
        {
            shakeOn = frame;
            // Still steered: control goes back as it goes.
            EXPECT_EQ(sControlledCharacter_5C1B8C, spindrel);
        }
    }
    // Frame 1 sets the 60 frames; the thud on the frame they pass.
    EXPECT_EQ(shakeOn, 61);
    // With the thud on frame 61, the sequence falls on frame 55 and the removal on frame 92.
    EXPECT_EQ(sequenceOn, shakeOn - 6);
    EXPECT_EQ(frame, shakeOn + 31);
    // The thud asks for environment sound 15, which is silent.
    for (const auto& d : mSounds->Definitions())
    {
        // A definition played from the environment table would point into it, so no recorded
        // pointer may lie between its start and its end.
        EXPECT_FALSE(d.def >= &sEnvironmentSfx_table[0] && d.def < &sEnvironmentSfx_table[0] + kEnvironmentSfxCount);
    }
    EXPECT_EQ(sControlledCharacter_5C1B8C, sActiveHero_5C1B68);
    EXPECT_EQ(gMap_5C3030.nextCamera, 3);
}

} // namespace

} // namespace SpindrelDeathTests
