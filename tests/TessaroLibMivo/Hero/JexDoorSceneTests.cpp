// The sample's two doors as the game loop runs them: the hero walks from his start into the
// right-hand camera, goes through the door there under scripted pads, and comes out of the door it
// names in the left camera.
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/Grid.hpp"
#include "Effects/CameraSwapper.hpp"
#include "Effects/ScreenClipper.hpp"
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
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <set>

namespace JexDoorSceneTests {

namespace {

class JexDoorSceneTest : public Fixtures::SampleSceneTest
{
protected:
    JexDoorSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // Frames until the condition holds (at most limit); the motions and cameras seen on the way.
    template <class Condition>
    bool RunUntil(Condition done, s32 limit)
    {
        for (s32 i = 0; i < limit && !done(); ++i)
        {
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
            mMotions.insert(Hero()->mCurrentMotion);
            mCameras.insert(gMap_5C3030.currentCamera);
            for (CameraSwapper* swapper : Fixtures::ObjectsOfType<CameraSwapper>(MivoTypes::eCameraSwapper_149))
            {
                if (auto* clipper = static_cast<ScreenClipper*>(swapper->mClipper))
                {
                    mWipe.push_back({clipper->mTopLeft.x, clipper->mBottomRight.x});
                }
            }
        }
        return done();
    }

    std::set<s16> mMotions;
    std::set<s16> mCameras;
    // The left and right edges of the camera swap's clip rectangle, frame by frame.
    std::vector<std::pair<s16, s16>> mWipe;
};

TEST_F(JexDoorSceneTest, TheHeroGoesThroughTheSampleDoorAndComesOutOfItsTargetDoor)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << "he never stood";

    // Walk right into the door's camera and stop in the door.
    const s32 doorLeft = Fixtures::SampleDoorX() - Fixtures::kSampleDoorHalfWidth;
    const s32 doorRight = Fixtures::SampleDoorX() + Fixtures::kSampleDoorHalfWidth;
    mPads.mPads[0] = InputCommands::eRight;
    ASSERT_TRUE(RunUntil([&] { return FP_GetExponent(Hero()->mPosX) >= doorLeft + 5; }, 400));
    mPads.mPads[0] = 0;
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 60));
    ASSERT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleDoorCamera);
    const s32 stoodAt = FP_GetExponent(Hero()->mPosX);
    ASSERT_GE(stoodAt, doorLeft);
    ASSERT_LE(stoodAt, doorRight);

    // Up at the door: in, through the camera change, and out of the target door.
    mMotions.clear();
    mCameras.clear();
    mPads.mPads[0] = InputCommands::eUp;
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 114; }, 10)) << "the door never took him";
    mPads.mPads[0] = 0;
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSampleTargetDoorCamera; }, 120))
        << "the door's camera change never came";
    EXPECT_FALSE(Hero()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render) << "unseen while he goes through";
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 200)) << "he never came out";

    EXPECT_TRUE(mMotions.count(115)) << "he walked out of the target door";
    // The door's wipe (right to left, 8 strips of 80) lets one strip more of the new camera through
    // each frame: from none at the right edge to the whole screen.
    const std::vector<std::pair<s16, s16>> wipe = {{640, 640}, {560, 640}, {480, 640}, {400, 640}, {320, 640},
                                                   {240, 640}, {160, 640}, {80, 640},  {0, 640}};
    EXPECT_EQ(mWipe, wipe);
    EXPECT_EQ(mCameras, (std::set<s16>{Fixtures::kSampleDoorCamera, Fixtures::kSampleTargetDoorCamera}));
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleTargetDoorCamera);
    EXPECT_EQ(gMap_5C3030.doorTransition, 0);
    EXPECT_EQ(Hero()->mPosX, FP_FromInteger(SnapToXGrid_449930(FP_FromInteger(1), Fixtures::SampleTargetDoorX())))
        << "door at " << Fixtures::SampleTargetDoorX() << " stood at " << stoodAt;
    // On the floor, to within the unit that the ray's hit keeps.
    EXPECT_NEAR(Hero()->mPosY.fpValue, FP_FromInteger(Fixtures::SampleFloorY()).fpValue, 0x10000);
    EXPECT_NE(Hero()->mCollisionLine, nullptr);
    EXPECT_TRUE(Hero()->mAnimation.mAnimFlags & AnimationBase::eBit3_Render);
    EXPECT_FALSE(Hero()->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX);
    EXPECT_EQ(Hero()->mDestination[Jex::kTargetDoorIdEntry], Fixtures::kSampleTargetDoorNumber);
    EXPECT_FALSE(Hero()->mFlags.Get(BaseGameObject::kDead));
}

} // namespace

} // namespace JexDoorSceneTests
