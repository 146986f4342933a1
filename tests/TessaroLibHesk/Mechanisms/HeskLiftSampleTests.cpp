// The first game's lift shaft in the sample: level 1's path 16 entered at the shaft camera, whose
// records make the lift at its top stop with its wheel, ropes and pulley under the camera's tint
// zone, its lift mover and the hero above the platform; next door, the trap door built open closes
// at once, writes 1 into the lift's switch and the mover sends the lift down to the middle stop.
#include "Mechanisms/HeskLiftPoint.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Effects/HeskRope.hpp"
#include "Effects/HeskShadowZone.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Input/HeskInputCommands.hpp"
#include "Input/HeskInputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Mechanisms/HeskLiftMover.hpp"
#include "Mechanisms/HeskTrapDoor.hpp"
#include "Psx/PsxCd.hpp"
#include "Resources/HeskLoadingFile.hpp"
#include "Resources/HeskLvlArchive.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskScreenManager.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibHesk/Map/HeskSampleWorld.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace HeskLiftSampleTests {

namespace {

using Hesk::LiftPoint;
using HeskSampleWorld::FindObject;
using HeskSoundTestSupport::PlayedDefinition;
using HeskSoundTestSupport::sHeskPlayedDefinitions;

// What the engine gets for each table sound, played from the current camera.
std::vector<PlayedDefinition> SoundsOf(const std::vector<std::pair<Hesk::SoundEffect, s16>>& sounds)
{
    std::vector<PlayedDefinition> saved = std::move(sHeskPlayedDefinitions);
    sHeskPlayedDefinitions.clear();
    for (const auto& [id, volume] : sounds)
    {
        Hesk::SFX_Play_43AED0(id, volume, Hesk::CameraPos::eCamCurrent_0);
    }
    std::vector<PlayedDefinition> played = std::move(sHeskPlayedDefinitions);
    sHeskPlayedDefinitions = std::move(saved);
    return played;
}

// How many of the played definitions are the table sound's (its program and note).
std::size_t CountOf(const std::vector<PlayedDefinition>& played, Hesk::SoundEffect id)
{
    const PlayedDefinition sound = SoundsOf({{id, 0}}).at(0);
    return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [&](const PlayedDefinition& d) {
        return d.bank == sound.bank && d.program == sound.program && d.note == sound.note;
    }));
}

// The sample's level 1 path 16 entered at the shaft camera, the sounds asked of the engine recorded.
class HeskLiftSampleTest : public HeskSampleWorld::HeskSampleWorldTest
{
protected:
    void SetUp() override
    {
        HeskSampleWorldTest::SetUp();
        sHeskPlayedDefinitions.clear();
        Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
    }

    void TearDown() override
    {
        Sound_SetDefinitionObserverForTests(nullptr);
        sHeskPlayedDefinitions.clear();
        HeskSampleWorldTest::TearDown();
    }

    LiftPoint* EnterShaftCamera()
    {
        EnterCamera(Fixtures::kHeskSampleLiftLevel, Fixtures::kHeskSampleLiftPath, Fixtures::kHeskSampleShaftCamera);
        return FindObject<LiftPoint>(Hesk::Types::eLiftPoint_51);
    }

    // Right held for a few frames: a step.
    static void TapRight()
    {
        for (int i = 0; i < 4; ++i)
        {
            Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
            pad.mHeld = Hesk::InputCommands::eRight;
            pad.mPressed = i == 0 ? Hesk::InputCommands::eRight : 0;
            Frame();
        }
        Hesk::Input().mPads[0].mHeld = 0;
        Hesk::Input().mPads[0].mPressed = 0;
    }

    // Right held until the condition holds (or the frame limit), then let go.
    template <typename Done>
    static bool HoldRightUntil(Done done)
    {
        bool held = false;
        for (int i = 0; i < kFrameLimit && !(held = done()); ++i)
        {
            Hesk::InputObject::PadRecord& pad = Hesk::Input().mPads[0];
            pad.mHeld = Hesk::InputCommands::eRight;
            pad.mPressed = i == 0 ? Hesk::InputCommands::eRight : 0;
            Frame();
        }
        Hesk::Input().mPads[0].mHeld = 0;
        Hesk::Input().mPads[0].mPressed = 0;
        return held;
    }

    static void ChangeCamera(s16 camera)
    {
        Hesk::gMap_507BA8.SetActiveCam_444660(static_cast<Hesk::LevelIds>(Fixtures::kHeskSampleLiftLevel),
                                              Fixtures::kHeskSampleLiftPath, camera,
                                              Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
        Frame();
    }
};

} // namespace

TEST_F(HeskLiftSampleTest, TheShaftCameraMakesTheLiftAtItsTopStopWithWheelRopesPulleyAndTheZonesTint)
{
    LiftPoint* lift = EnterShaftCamera();
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->mBuilt);
    EXPECT_EQ(lift->mLiftId, Fixtures::kHeskSampleLiftId);
    EXPECT_TRUE(lift->IsStoppedAtTop());
    ASSERT_NE(lift->mPlatformLine, nullptr);
    EXPECT_EQ(lift->mPlatformLine->mRect.x, Fixtures::kHeskSampleShaftLeft);
    EXPECT_EQ(lift->mPlatformLine->mRect.w, Fixtures::kHeskSampleShaftRight);
    EXPECT_EQ(lift->mPlatformLine->mRect.y, Fixtures::kHeskSampleShaftTopStop);
    EXPECT_EQ(lift->mPlatformLine->mLineType, 32);

    // The wheel from the level's lift bundle, the pulley found over the line, both ropes hanging
    // from 19 above the pulley to 25 below the platform's line.
    EXPECT_NE(lift->mWheel.mAnimRes, nullptr);
    ASSERT_TRUE(lift->mStopFlags & LiftPoint::kHasPulley);
    EXPECT_NE(lift->mPulley.mAnimRes, nullptr);
    EXPECT_EQ(lift->mPulleyX, FP_GetExponent(FP_Floor(lift->mPosX)) + 1);
    EXPECT_EQ(lift->mPulleyY, Fixtures::kHeskSamplePulleyY);
    for (const Hesk::Rope* rope : {lift->mLeftRope, lift->mRightRope})
    {
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(rope->mTop, Fixtures::kHeskSamplePulleyY - 19);
        EXPECT_EQ(rope->mBottom, Fixtures::kHeskSampleShaftTopStop + 25);
        EXPECT_EQ(rope->mSegmentHeight, Hesk::Rope::kFullScaleSegment);
    }

    // The camera's zone tints the whole shaft, the platform, the pulley and the ropes alike.
    for (const auto& [x, y] : {std::pair{FP_GetExponent(lift->mPosX), static_cast<s32>(Fixtures::kHeskSampleShaftTopStop)},
                               std::pair{static_cast<s32>(lift->mPulleyX), static_cast<s32>(lift->mPulleyY)},
                               std::pair{static_cast<s32>(lift->mLeftRope->mLeft), 700}})
    {
        s16 r = 128;
        s16 g = 128;
        s16 b = 128;
        Hesk::ShadowZone::ShadowZones_Calculate_Colour_435FF0(x, y, 1, &r, &g, &b);
        EXPECT_EQ(r, 128 + Fixtures::kHeskSampleZoneRed) << x << ", " << y;
        EXPECT_EQ(g, 128 + Fixtures::kHeskSampleZoneGreen) << x << ", " << y;
        EXPECT_EQ(b, 128 + Fixtures::kHeskSampleZoneBlue) << x << ", " << y;
    }

    // The mover waits on the switch; the hero falls onto the platform's line.
    const auto* mover = FindObject<Hesk::LiftMover>(Hesk::Types::eLiftMover_7);
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->mSwitchId, Fixtures::kHeskSampleLiftSwitch);
    EXPECT_EQ(mover->mTargetLiftId, Fixtures::kHeskSampleLiftId);
    EXPECT_EQ(mover->mSpeed, FP_FromInteger(4));
    Hesk::Jex* hero = Hesk::sActiveHero_507678;
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(FramesUntil([&] { return hero->mCurrentLine && hero->mCurrentMotion == 0; }));
    EXPECT_EQ(hero->mCurrentLine, lift->mPlatformLine);
    EXPECT_TRUE(lift->IsStoppedAtTop()) << "nothing moves it yet";
}

TEST_F(HeskLiftSampleTest, TheTrapDoorNextDoorClosesWritesOneIntoTheSwitchAndTheMoverSendsTheLiftOneStopDown)
{
    LiftPoint* lift = EnterShaftCamera();
    ASSERT_NE(lift, nullptr);
    Hesk::Jex* hero = Hesk::sActiveHero_507678;
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return hero->mCurrentLine && hero->mCurrentMotion == 0; }));
    // A step to the right on the platform's line makes him its rider; he stops on it.
    TapRight();
    ASSERT_TRUE(FramesUntil([&] { return hero->mCurrentMotion == 0; }));
    ASSERT_EQ(hero->mPlatform, lift);
    EXPECT_EQ(lift->mRiderCount, 1);
    EXPECT_EQ(FindObject<Hesk::TrapDoor>(Hesk::Types::eTrapDoor_98), nullptr);

    ChangeCamera(Fixtures::kHeskSampleTrapDoorCamera);
    ASSERT_EQ(Hesk::gMap_507BA8.mCurrentCamera, Fixtures::kHeskSampleTrapDoorCamera);
    ASSERT_EQ(FindObject<LiftPoint>(Hesk::Types::eLiftPoint_51), lift) << "the lift stays on its path";
    const auto* door = FindObject<Hesk::TrapDoor>(Hesk::Types::eTrapDoor_98);
    ASSERT_NE(door, nullptr);

    // Built open, self-closing: its first update closes it, with level 1's creak and bang.
    sHeskPlayedDefinitions.clear();
    ASSERT_TRUE(FramesUntil([&] { return Hesk::SwitchStates_Get(Fixtures::kHeskSampleLiftSwitch) == 1; }));
    EXPECT_EQ(door->mState, Hesk::TrapDoor::eClosed_0);
    ASSERT_GE(sHeskPlayedDefinitions.size(), 3u);
    EXPECT_EQ(std::vector<PlayedDefinition>(sHeskPlayedDefinitions.begin(), sHeskPlayedDefinitions.begin() + 3),
              SoundsOf({{49, 70}, {95, 60}, {94, 90}}));

    // On the switch, the mover sends the lift down to the middle stop, the hero riding it. Arriving
    // there plays the stop sound twice (at the table volume, then at 80 and pitch -2000); the
    // arrival leaves the lift settling, which ends on the next frame with the pair again.
    sHeskPlayedDefinitions.clear();
    const auto* mover = FindObject<Hesk::LiftMover>(Hesk::Types::eLiftMover_7);
    ASSERT_NE(mover, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return lift->mMovingWord & LiftPoint::kMovingBit; }));
    ASSERT_TRUE(FramesUntil([&] { return mover->mState == Hesk::LiftMover::kArrived; }));
    EXPECT_TRUE(lift->IsStoppedAtMiddle());
    ASSERT_NE(lift->mPlatformLine, nullptr);
    EXPECT_EQ(lift->mPlatformLine->mRect.y, Fixtures::kHeskSampleShaftMiddleStop);
    EXPECT_EQ(CountOf(sHeskPlayedDefinitions, LiftPoint::kSoundStop), 4u);
    EXPECT_EQ(hero->mPlatform, lift);
    EXPECT_EQ(hero->mPosY, FP_FromInteger(Fixtures::kHeskSampleShaftMiddleStop));

    // It stays there: the switch stays on. He walks off it to the right and drops to the floor.
    for (int i = 0; i < 30; ++i)
    {
        Frame();
    }
    EXPECT_TRUE(lift->IsStoppedAtMiddle());
    EXPECT_EQ(lift->mPlatformLine->mRect.y, Fixtures::kHeskSampleShaftMiddleStop);
    ASSERT_TRUE(HoldRightUntil([&] { return hero->mPlatform == nullptr; }));
    ASSERT_TRUE(FramesUntil([&] { return hero->mCurrentMotion == 0 && hero->mCurrentLine; }));
    EXPECT_EQ(hero->mPlatform, nullptr);
    EXPECT_EQ(lift->mRiderCount, 0);
    // The fall's ray meets the floor a fraction above its line, as it met the platform's.
    EXPECT_EQ(FP_GetExponent(hero->mPosY), Fixtures::kHeskSampleShaftFloorY - 1);
}

} // namespace HeskLiftSampleTests

