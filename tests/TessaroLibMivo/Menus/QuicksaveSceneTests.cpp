// The save image in the sample's first level as the game loop runs it: the continue point under the
// hero's start saves the game, and his death loads it again: the level is reloaded in place, the
// switches are the saved ones and the same hero stands where he was saved. A damaged image the
// quick load is given is refused, with the level's own camera tables, and the game goes on.
#include "Core/SwitchStates.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "Sys/SysMessagePump.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SaveImage.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace QuicksaveSceneTests {

namespace {

u16 ImageU16(std::size_t at)
{
    return static_cast<u16>(sActiveQuicksaveData_BAF7F8[at] | (sActiveQuicksaveData_BAF7F8[at + 1] << 8));
}

s32 ImageS32(std::size_t at)
{
    s32 value = 0;
    std::memcpy(&value, sActiveQuicksaveData_BAF7F8 + at, sizeof(value));
    return value;
}

class QuicksaveSceneTest : public Fixtures::SampleSceneTest
{
protected:
    QuicksaveSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    void SetUp() override
    {
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
        std::memset(sActiveQuicksaveData_BAF7F8, 0, sizeof(mSavedImage));
        SampleSceneTest::SetUp();
    }

    void TearDown() override
    {
        SampleSceneTest::TearDown();
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
    }

    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

TEST_F(QuicksaveSceneTest, TheHerosDeathLoadsTheContinuePointsSaveAndTheSameHeroGoesOn)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->mCurrentMotion == 0; }, 150)) << "he never stood";
    ASSERT_EQ(ImageU16(kQuicksaveWorldInfoOffset + kWorldInfoPathOffset), 1)
        << "the continue point under his start saved the game";
    ASSERT_TRUE(Quicksave_CheckImage(sActiveQuicksaveData_BAF7F8, "active image"));
    EXPECT_EQ(ImageU16(kQuicksaveWorldInfoOffset + kWorldInfoLevelOffset), Fixtures::kSampleLevel);
    EXPECT_EQ(ImageU16(kQuicksaveWorldInfoOffset + kWorldInfoCameraOffset), kStartCamera);
    EXPECT_EQ(ImageU16(kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset), Fixtures::kSampleContinuePointSaveId);
    const s32 savedX = ImageS32(kQuicksaveRestartJexStateOffset + 4);
    const s32 switchOne = SwitchStates_Get_466020(1);

    // He walks on, a switch goes on, and he dies.
    Jex* hero = Hero();
    mPads.mPads[0] = InputCommands::eRight;
    ASSERT_TRUE(RunUntil([&] { return hero->mPosX.fpValue > savedX + (20 << 16); }, 60));
    mPads.mPads[0] = 0;
    SwitchStates_Set_465FF0(9, 1);
    hero->ToDieFinal_458910();

    Fixtures::LogCapture log;
    ASSERT_TRUE(RunUntil([] { return SwitchStates_Get_466020(9) == 0; }, 600)) << "the save was never loaded";
    // No refusal and no fault of a record.
    EXPECT_FALSE(log.Contains("Quicksave")) << log.Lines().front();
    EXPECT_EQ(Hero(), hero) << "the hero outlives the clear of the object list";
    EXPECT_EQ(gMap_5C3030.currentPath, 1);
    EXPECT_EQ(gMap_5C3030.currentCamera, kStartCamera);
    EXPECT_EQ(gMap_5C3030.pendingObjectStates, nullptr);
    EXPECT_EQ(gMap_5C3030.forceReload, 0);
    EXPECT_EQ(SwitchStates_Get_466020(1), switchOne);
    EXPECT_EQ(hero->mPosX.fpValue, savedX);
    EXPECT_EQ(hero->mPosY.fpValue, ImageS32(kQuicksaveRestartJexStateOffset + 8));
    EXPECT_EQ(hero->mCurrentMotion, static_cast<s16>(ImageU16(kQuicksaveRestartJexStateOffset + 38)));
    EXPECT_GT(hero->mHealth.fpValue, 0);
    EXPECT_FALSE(hero->mJexFlags & Jex::eDead);

    // The game goes on from there once the iris has opened: he stands on the floor where the
    // continue point saved him.
    EXPECT_TRUE(RunUntil([hero] { return hero->mCurrentMotion == 0; }, 200)) << "he never stood";
    EXPECT_EQ(Hero(), hero);
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::SampleFloorY()));
}

TEST_F(QuicksaveSceneTest, AQuickLoadOfADamagedImageIsRefusedAndTheGameGoesOn)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->mCurrentMotion == 0; }, 150)) << "he never stood";
    ASSERT_NE(pPauseMenu_5C9300, nullptr) << "the hero's start made the menu that takes F6";
    constexpr s16 kUnnamedCamera = 99;
    for (const Fixtures::SampleCamera& camera : Fixtures::SampleCameras())
    {
        ASSERT_NE(camera.number, kUnnamedCamera);
    }
    Fixtures::SaveWorldInfo place;
    place.level = Fixtures::kSampleLevel;
    place.path = kScenePath;
    place.camera = kStartCamera;
    std::vector<Fixtures::DamagedSaveImage> damaged =
        Fixtures::DamagedSaveImages(place, {}, kUnnamedCamera, "VBP01C99");
    // Another level's cameras are looked up in the path bundle its archive held at start-up.
    Fixtures::SaveWorldInfo menu;
    menu.level = 0;
    menu.path = 1;
    menu.camera = kUnnamedCamera;
    damaged.push_back({"menu camera", Fixtures::SaveImage(menu),
                       "camera 99 of level 0 path 1 cannot be entered: the path's camera-name table has no VAP01C99 "
                       "(offset 524, world info)"});

    Jex* hero = Hero();
    const FixedPoint x = hero->mPosX;
    for (const Fixtures::DamagedSaveImage& image : damaged)
    {
        if (image.bytes.size() != kQuicksaveImageBytes)
        {
            continue;
        }
        SCOPED_TRACE(image.name);
        std::memcpy(sActiveQuicksaveData_BAF7F8, image.bytes.data(), kQuicksaveImageBytes);
        Fixtures::LogCapture log;
        sQuicksave_LoadNextFrame_5CA4D9 = 1;
        RunUntil([] { return sQuicksave_LoadNextFrame_5CA4D9 == 0; }, 10);
        RunUntil([] { return false; }, 2);
        EXPECT_TRUE(log.Contains("Quicksave_CheckImage [E] active image: the save image is not loaded: " + image.why))
            << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_EQ(Hero(), hero);
        EXPECT_EQ(hero->mPosX, x);
        EXPECT_EQ(gMap_5C3030.currentCamera, kStartCamera);
        EXPECT_EQ(gMap_5C3030.pendingObjectStates, nullptr);
    }
}

} // namespace

} // namespace QuicksaveSceneTests
