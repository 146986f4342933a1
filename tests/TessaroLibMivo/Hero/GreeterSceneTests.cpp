// The sample's greeter as the game loop runs it: its record in the right camera builds it with its
// files from the level, and it rolls between its two bounds, turning at each; the hero who walks
// into its detector's beam beyond the gap is seen, rolled at and zapped.
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Greeter.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/GreeterFiles.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

namespace GreeterSceneTests {

namespace {

class GreeterSceneTest : public Fixtures::SampleSceneTest
{
protected:
    GreeterSceneTest()
        : SampleSceneTest(Fixtures::kSampleGreeterCamera)
    {
    }

    static Greeter* TheGreeter()
    {
        const std::vector<Greeter*> found = Fixtures::ObjectsOfType<Greeter>(MivoTypes::eGreeter_64);
        return found.empty() ? nullptr : found.front();
    }

};

TEST_F(GreeterSceneTest, TheSampleGreeterRollsBetweenItsBoundsAndTurnsAtEach)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    Greeter* greeter = TheGreeter();
    ASSERT_NE(greeter, nullptr) << "its record builds it";
    ASSERT_FALSE(greeter->mFlags.Get(BaseGameObject::kDead));
    for (s32 id : Fixtures::GreeterResourceIds())
    {
        EXPECT_NE(ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(id), 0, 0),
                  nullptr)
            << "the factory loaded the greeter's file: " << id;
    }
    EXPECT_EQ(FP_GetExponent(FP_Add(greeter->mPosY, FP_FromInteger(1))), Fixtures::SampleFloorY());

    s32 minX = FP_GetExponent(greeter->mPosX);
    s32 maxX = minX;
    s32 turnsAtRight = 0;
    s32 turnsAtLeft = 0;
    bool wasFacingRight = greeter->FacingRight();
    const s32 middle = (Fixtures::SampleGreeterLeftBoundX() + Fixtures::SampleGreeterRightBoundX()) / 2;
    for (s32 frame = 0; frame < 600 && (turnsAtRight < 2 || turnsAtLeft < 2); ++frame)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        greeter = TheGreeter();
        ASSERT_NE(greeter, nullptr) << "the greeter went at frame " << frame;
        const s32 x = FP_GetExponent(greeter->mPosX);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        if (greeter->FacingRight() != wasFacingRight)
        {
            (x > middle ? turnsAtRight : turnsAtLeft)++;
            wasFacingRight = greeter->FacingRight();
        }
    }
    EXPECT_GE(turnsAtRight, 2);
    EXPECT_GE(turnsAtLeft, 2);
    // It turns as its look ahead (four steps of 3) reaches a bound.
    EXPECT_GE(minX, Fixtures::SampleGreeterLeftBoundX());
    EXPECT_LE(maxX, Fixtures::SampleGreeterRightBoundX());
    EXPECT_LE(minX, Fixtures::SampleGreeterLeftBoundX() + 15);
    EXPECT_GE(maxX, Fixtures::SampleGreeterRightBoundX() - 15);
}

// The hero's walk from his start into the greeter's camera: right to the well, whose shot takes
// him over the gap, then right on towards the greeter.
class GreeterWalkTest : public Fixtures::SampleSceneTest
{
protected:
    GreeterWalkTest()
        : SampleSceneTest(Fixtures::kSampleStartCamera)
    {
    }

    static Greeter* TheGreeter()
    {
        const std::vector<Greeter*> found = Fixtures::ObjectsOfType<Greeter>(MivoTypes::eGreeter_64);
        return found.empty() ? nullptr : found.front();
    }

    bool Standing() const { return Hero() && Hero()->mCurrentMotion == 0; }

    // From his landing at the start, right to the well and Up on it; true once he stands beyond the
    // gap. Call it within ASSERT_NO_FATAL_FAILURE.
    void OverTheGap()
    {
        constexpr s16 kInTheWell = 78;
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(Hero(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return Standing(); }, 120));
        mPads.mPads[0] = InputCommands::eRight;
        ASSERT_TRUE(RunUntil([this] { return FP_GetExponent(Hero()->mPosX) >= Fixtures::SampleWellX() - 45; }, 400));
        mPads.mPads[0] = 0;
        ASSERT_TRUE(RunUntil([this] { return Standing(); }, 60));
        mPads.mPads[0] = InputCommands::eUp;
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == kInTheWell; }, 60));
        mPads.mPads[0] = 0;
        ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion != kInTheWell; }, 120));
        ASSERT_TRUE(RunUntil([this] { return Standing(); }, 120));
        ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleGreeterCamera);
        ASSERT_GT(FP_GetExponent(Hero()->mPosX), Fixtures::SampleGapRightX());
    }
};

// The greeter's own detector sweeps its beam round it as it patrols: the hero walking on from the
// gap into the beam is seen on the side he is on, and the greeter, facing him, gets ready, rolls at
// him and zaps him in reach, and he dies of it; then it speaks and patrols on.
TEST_F(GreeterWalkTest, TheGreetersDetectorSeesTheHeroWalkInItsBeamAndTheGreeterRollsAtHimAndZapsHim)
{
    constexpr s16 kDead = 57;
    ASSERT_NO_FATAL_FAILURE(OverTheGap());
    // Standing where he landed, beside the greeter's beam, he is not seen.
    for (s32 i = 0; i < 30; ++i)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_NE(TheGreeter(), nullptr);
        ASSERT_EQ(TheGreeter()->mMotionLeft + TheGreeter()->mMotionRight, 0) << i;
    }

    // Walking right into the beam.
    mPads.mPads[0] = InputCommands::eRight;
    s32 seenAt = -1;
    s32 zappedAt = -1;
    std::vector<s32> states;
    const auto state = [](const Greeter* g) { return static_cast<s32>(g->mBrainState); };
    for (s32 f = 0; f < 120 && (zappedAt < 0 || f < zappedAt + 20); ++f)
    {
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        const Greeter* greeter = TheGreeter();
        ASSERT_NE(greeter, nullptr);
        if (seenAt < 0 && (greeter->mMotionLeft || greeter->mMotionRight))
        {
            seenAt = f;
            SCOPED_TRACE(f);
            // Seen on the side of the greeter the beam found him on, while he walked.
            EXPECT_NE(Hero()->mCurrentMotion, 0);
            EXPECT_EQ(greeter->mMotionLeft, Hero()->mPosX < greeter->mPosX ? 1 : 0);
            EXPECT_EQ(greeter->mMotionRight, Hero()->mPosX < greeter->mPosX ? 0 : 1);
        }
        if (seenAt >= 0 && (states.empty() || states.back() != state(greeter)))
        {
            states.push_back(state(greeter));
        }
        if (zappedAt < 0 && (Hero()->mLivingFlags & BaseZaduzGameObject::kElectrocuted))
        {
            zappedAt = f;
            EXPECT_EQ(Hero()->mHealth, FP_FromInteger(0)) << "the zap kills him";
            mPads.mPads[0] = 0;
        }
    }
    ASSERT_GE(seenAt, 0) << "never seen";
    ASSERT_GT(zappedAt, seenAt);
    // By the object list's order the brain answers the detector's flag in the frame it is raised
    // or in the next, still patrolling.
    if (!states.empty() && states.front() == static_cast<s32>(GreeterStates::Patrol_0))
    {
        states.erase(states.begin());
    }
    EXPECT_EQ(states, (std::vector<s32>{static_cast<s32>(GreeterStates::PrepareToChase_3),
                                        static_cast<s32>(GreeterStates::Chase_4), static_cast<s32>(GreeterStates::Speak_2),
                                        static_cast<s32>(GreeterStates::Patrol_0)}));
    EXPECT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == kDead; }, 60));
}

} // namespace

} // namespace GreeterSceneTests
