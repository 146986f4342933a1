// The sample's camera hand stone as the game loop runs it: the hero at the stone in the left camera
// presses up; the first camera it names shows and stays until confirm is pressed, then the second,
// then the hero's camera again.
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

namespace JexHandStoneSceneTests {

namespace {

class JexHandStoneSceneTest : public Fixtures::SampleSceneTest
{
protected:
    JexHandStoneSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // The command held for one frame, then let go for one.
    bool Press(u32 command)
    {
        mPads.mPads[0] = command;
        const bool quit = Game_Loop_RunOneFrame();
        mPads.mPads[0] = 0;
        return !quit && !Game_Loop_RunOneFrame();
    }
};

TEST_F(JexHandStoneSceneTest, TheSampleStoneShowsItsTwoCamerasEachUntilConfirmedThenTheHerosAgain)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120));

    // Into the left camera, and the hero dropped onto the floor at the stone.
    gMap_5C3030.SetActiveCam_480D30(kSceneLevel, kScenePath, static_cast<s16>(Fixtures::kSampleHandStoneCamera),
                                    CameraSwapEffects::eInstantChange_0, 0, 0);
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleHandStoneCamera; }, 20));
    Hero()->mPosX = FP_FromInteger(Fixtures::SampleHandStoneX());
    Hero()->mPosY = FP_FromInteger(Fixtures::SampleFloorY() - 10);
    Hero()->mCollisionLine = nullptr;
    Hero()->mCurrentMotion = 3;
    Hero()->mLivingFlags |= BaseZaduzGameObject::kMotionChanged;
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << Hero()->mCurrentMotion;
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleHandStoneCamera);

    ASSERT_TRUE(Press(InputCommands::eUp));
    ASSERT_EQ(Hero()->mCurrentMotion, 86);
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleHandStoneFirstCamera; }, 200));
    EXPECT_FALSE(Hero()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);

    // The first camera stays as long as nothing is confirmed.
    ASSERT_FALSE(RunUntil([] { return gMap_5C3030.currentCamera != Fixtures::kSampleHandStoneFirstCamera; }, 150));
    EXPECT_EQ(Hero()->mActionState, 4);
    ASSERT_TRUE(Press(InputCommands::eConfirm));
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleHandStoneSecondCamera; }, 200));
    ASSERT_FALSE(RunUntil([] { return gMap_5C3030.currentCamera != Fixtures::kSampleHandStoneSecondCamera; }, 60));
    ASSERT_TRUE(Press(InputCommands::eConfirm));
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleHandStoneCamera; }, 200));
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 200)) << Hero()->mCurrentMotion;
    EXPECT_TRUE(Hero()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_EQ(sHandstoneSoundChannels_5C2C68, 0u);
}

} // namespace

} // namespace JexHandStoneSceneTests
