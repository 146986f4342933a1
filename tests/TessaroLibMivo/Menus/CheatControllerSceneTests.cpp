// The path skip in the sample's first level: the sequence typed on the pad while run is held loads
// the image the level archive keeps for the last continue point, and the hero stands where that
// image says; with no such file the game goes on untouched.
#include "Core/MivoMemory.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Menus/CheatController.hpp"
#include "Menus/Quicksave.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Mivo/PathSkipFiles.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace CheatControllerSceneTests {

namespace {

u16 ImageU16(std::size_t at)
{
    return static_cast<u16>(sActiveQuicksaveData_BAF7F8[at] | (sActiveQuicksaveData_BAF7F8[at + 1] << 8));
}

constexpr std::size_t kSaveIdAt = kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset;

class PathSkipSceneTest : public Fixtures::SampleSceneTest
{
protected:
    PathSkipSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    void SetUp() override
    {
        std::memcpy(mSavedImage, sActiveQuicksaveData_BAF7F8, sizeof(mSavedImage));
        std::memset(sActiveQuicksaveData_BAF7F8, 0, sizeof(mSavedImage));
        for (CheatEntry& entry : sCheatTable)
        {
            entry.progress = 0;
        }
        SampleSceneTest::SetUp();
        // The scene's clear of the objects deletes it.
        pCheatController_5BC120 = mivo_new<CheatController>();
        pCheatController_5BC120->ctor_421BD0();
    }

    void TearDown() override
    {
        SampleSceneTest::TearDown();
        std::memcpy(sActiveQuicksaveData_BAF7F8, mSavedImage, sizeof(mSavedImage));
    }

    // Run pressed alone first, then each code pressed with run held and run alone for a frame
    // after it; false when the loop quits.
    bool TypePathSkip()
    {
        mPads.mPads[0] = InputCommands::eRun;
        if (Game_Loop_RunOneFrame())
        {
            return false;
        }
        for (s32 i = 0; i < kCheatPathSkipLength; ++i)
        {
            for (const u32 word : {kCheatPathSkipCodes[i] | InputCommands::eRun, static_cast<u32>(InputCommands::eRun)})
            {
                mPads.mPads[0] = word;
                if (Game_Loop_RunOneFrame())
                {
                    return false;
                }
            }
        }
        mPads.mPads[0] = 0;
        return true;
    }

    // The continue point under the hero's start has saved the game.
    void WaitForTheContinuePoint()
    {
        ASSERT_TRUE(RunUntil([this] { return Hero() && Hero()->mCurrentMotion == 0; }, 150)) << "he never stood";
        ASSERT_EQ(ImageU16(kSaveIdAt), Fixtures::kSampleContinuePointSaveId);
    }

    u8 mSavedImage[kQuicksaveImageBytes] = {};
};

TEST_F(PathSkipSceneTest, TheSequenceLoadsTheContinuePointsImageAndTheHeroStandsWhereItSays)
{
    ASSERT_FALSE(HasFatalFailure());
    WaitForTheContinuePoint();
    ASSERT_FALSE(HasFatalFailure());
    Jex* hero = Hero();

    Fixtures::LogCapture log;
    ASSERT_TRUE(TypePathSkip());
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == Fixtures::kSamplePathSkipCamera; }, 120))
        << "the image was never loaded";
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.pendingObjectStates == nullptr; }, 60));
    EXPECT_FALSE(log.Contains("Quicksave")) << "no refusal and no fault of a record";
    EXPECT_FALSE(log.Contains("Path skip"));
    EXPECT_EQ(Hero(), hero) << "the hero outlives the clear of the object list";
    EXPECT_EQ(gMap_5C3030.currentLevel, Fixtures::kSampleLevel);
    EXPECT_EQ(gMap_5C3030.currentPath, Fixtures::kSamplePath);
    EXPECT_EQ(hero->mPosX, FP_FromInteger(Fixtures::SamplePathSkipX()));
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::SampleFloorY()));
    // The active image is the archive's, with the object count the skip gives it.
    const std::vector<u8> expected = Fixtures::SamplePathSkipImage();
    EXPECT_EQ(ImageU16(kQuicksaveWorldInfoOffset + kWorldInfoCameraOffset), Fixtures::kSamplePathSkipCamera);
    EXPECT_EQ(ImageU16(0x200), 1024);
    EXPECT_EQ(ImageU16(0x202), 0);
    EXPECT_EQ(std::memcmp(sActiveQuicksaveData_BAF7F8 + kQuicksaveWorldInfoOffset,
                          expected.data() + kQuicksaveWorldInfoOffset, kQuicksaveImageBytes - kQuicksaveWorldInfoOffset),
              0);
    EXPECT_NE(pCheatController_5BC120, nullptr) << "the watcher outlives the clear of the object list";
}

TEST_F(PathSkipSceneTest, WithoutItsFileTheSkipIsRefusedAndTheGameGoesOn)
{
    ASSERT_FALSE(HasFatalFailure());
    WaitForTheContinuePoint();
    ASSERT_FALSE(HasFatalFailure());
    constexpr s16 kUnkeptId = 7;
    sActiveQuicksaveData_BAF7F8[kSaveIdAt] = kUnkeptId;
    std::vector<u8> before(sActiveQuicksaveData_BAF7F8, sActiveQuicksaveData_BAF7F8 + kQuicksaveImageBytes);
    Jex* hero = Hero();

    Fixtures::LogCapture log;
    ASSERT_TRUE(TypePathSkip());
    EXPECT_TRUE(log.Contains("NXTP0007.SAV: the save image is not loaded: the level archive holds no such file"));
    EXPECT_EQ(Hero(), hero);
    EXPECT_FALSE(hero->mJexFlags & Jex::eDead);
    EXPECT_EQ(std::memcmp(before.data(), sActiveQuicksaveData_BAF7F8, kQuicksaveImageBytes), 0);
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(gMap_5C3030.currentCamera, kStartCamera);
}

} // namespace

} // namespace CheatControllerSceneTests
