// The hero in the sample's first level as the game loop runs it: built by his start record, he
// lands, stands, and walks under scripted pads along the floor into the right-hand camera, raising
// dust and sounding a footstep at each foot.
#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameLists.hpp"
#include "Animation/AnimResources.hpp"
#include "Core/Grid.hpp"
#include "Effects/Particle.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/Jex.hpp"
#include "Hero/JexSounds.hpp"
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Sdl/SdlSystem.hpp"
#include "fixtures/Common/CdEmulation.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/ScriptedPads.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/AlarmTint.hpp"
#include "fixtures/Mivo/GameFolder.hpp"
#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/SampleSceneTest.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace JexSceneTests {

namespace {

constexpr s16 kRightCamera = 26;
constexpr s32 kScreenWidth = 640;
constexpr s32 kScreenHeight = 240;
// The camera picture lies below the display in video memory.
constexpr s32 kCameraRow = 272;

class JexSceneTest : public Fixtures::SampleSceneTest
{
protected:
    JexSceneTest()
        : SampleSceneTest(kStartCamera)
    {
    }

    // Frames until the condition holds (at most limit), each with the hero's motion noted.
    template <class Condition>
    bool RunUntil(Condition done, s32 limit)
    {
        for (s32 i = 0; i < limit && !done(); ++i)
        {
            const FixedPoint x = Hero()->mPosX;
            const s16 motion = Hero()->mCurrentMotion;
            const s16 frame = Hero()->mAnimation.mCurrentFrame;
            if (Game_Loop_RunOneFrame())
            {
                return false;
            }
            mSteps.push_back({motion, frame, x, Hero()->mPosX, Hero()->mCurrentMotion,
                              Hero()->mAnimation.mCurrentFrame, NewDust()});
        }
        return done();
    }

    // The motions the hero went through, each once in the order they came.
    std::vector<s16> MotionRuns() const
    {
        std::vector<s16> runs;
        for (const Step& step : mSteps)
        {
            if (runs.empty() || runs.back() != step.motionAfter)
            {
                runs.push_back(step.motionAfter);
            }
        }
        return runs;
    }

    struct Dust
    {
        FixedPoint x;
        FixedPoint y;
        FixedPoint scale;
    };

    // The dust particles made since the last call (object ids only grow); a particle dies when its
    // animation ends, so only what it was made with is kept.
    std::vector<Dust> NewDust()
    {
        const FlatAnimRecord dust = AnimRec_Mivo(AnimId::Dust_Particle_692);
        std::vector<Dust> made;
        s32 newest = mNewestDustId;
        for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
        {
            const auto* particle = dynamic_cast<const Particle*>(gBaseGameObject_list_BB47C4->ItemAt(i));
            if (particle && particle->mAnimation.mFrameTableOffset == static_cast<u32>(dust.mFrameTableOffset) &&
                particle->mObjectId > mNewestDustId)
            {
                made.push_back({particle->mPosX, particle->mPosY, particle->mSpriteScale});
                newest = std::max(newest, particle->mObjectId);
            }
        }
        mNewestDustId = newest;
        return made;
    }

    struct Step
    {
        s16 motion;
        s16 frame;
        FixedPoint xBefore;
        FixedPoint xAfter;
        s16 motionAfter;
        // The frame the animation step made current, and the dust it raised.
        s16 frameAfter;
        std::vector<Dust> dust;
    };

    std::vector<Step> mSteps;
    s32 mNewestDustId = -1;
};

// Where a new game puts him: (837, 1300), his last floor at 1400, over the start camera's floor at
// 1500. The fall is short of a hurting one: he lands softly, unhurt, on the continue point.
TEST_F(JexSceneTest, TheNewGamesStartDropsTheHeroUnhurtOntoTheStartCamerasFloor)
{
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr);
    Hero()->mPosX = FP_FromInteger(837);
    Hero()->mPosY = FP_FromInteger(1300);
    Hero()->mLastLineY = FP_FromInteger(1400);
    Hero()->mCollisionLine = nullptr;
    Hero()->mCurrentMotion = 3;

    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << "he never stood";
    EXPECT_EQ(Hero()->mPosX, FP_FromInteger(837));
    EXPECT_EQ(Hero()->mPosY, FP_FromInteger(Fixtures::SampleFloorY()));
    EXPECT_EQ(Hero()->mHealth, FP_FromInteger(1));
    EXPECT_EQ(MotionRuns(), (std::vector<s16>{3, 16, 0}));
}

TEST_F(JexSceneTest, TheHeroLandsStandsAndWalksIntoTheNextCamera)
{
    ASSERT_FALSE(HasFatalFailure());
    Fixtures::LogCapture log;
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_NE(Hero(), nullptr) << "the start record builds the hero";
    EXPECT_EQ(sControlledCharacter_5C1B8C, Hero());
    EXPECT_FALSE(log.Contains("Couldn't find JEX")) << "every file the hero loads is in the level";

    // He falls onto the floor, lands softly and stands.
    const s32 floorY = Fixtures::SampleFloorY();
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 120)) << "he never stood";
    EXPECT_EQ(Hero()->mPosY, FP_FromInteger(floorY));
    const std::vector<s16> landing = MotionRuns();
    EXPECT_EQ(landing, (std::vector<s16>{3, 16, 0}));

    // Right held: he starts walking, and walks one grid ninth a frame, on the grid at each foot.
    Fixtures::SoundCalls sounds;
    mSteps.clear();
    mPads.mPads[0] = InputCommands::eRight;
    ASSERT_TRUE(RunUntil([this] { return mSteps.size() >= 40; }, 40));
    // The pads are read at the end of a frame, so the first frame still stands.
    EXPECT_EQ(MotionRuns(), (std::vector<s16>{0, 6, 1}));
    const FixedPoint walk = FP_Divide(ScaleToGridSize_4498B0(FP_FromInteger(1)), FP_FromInteger(9));
    s32 footSnaps = 0;
    for (const Step& step : mSteps)
    {
        if (step.motion == 1 && (step.frame == 5 || step.frame == 14))
        {
            EXPECT_EQ(step.xAfter.fpValue & 0xFFFF, 0) << "snapped at a foot frame";
            EXPECT_EQ(FP_GetExponent(step.xAfter) % 375 % 25, 12);
            ++footSnaps;
        }
        else if (step.motion == 1 || step.motion == 6)
        {
            EXPECT_NEAR(FP_Subtract(step.xAfter, step.xBefore).fpValue, walk.fpValue, 8);
        }
    }
    EXPECT_GE(footSnaps, 2);

    // The walk's foot frames carry the footstep: each raises one dust particle at his feet, and no
    // other frame raises any.
    s32 dustSteps = 0;
    for (const Step& step : mSteps)
    {
        const bool footFrame = step.motionAfter == 1 && (step.frameAfter == 5 || step.frameAfter == 14);
        ASSERT_EQ(step.dust.size(), footFrame ? 1u : 0u) << "motion " << step.motionAfter << " frame " << step.frameAfter;
        if (footFrame)
        {
            ++dustSteps;
            EXPECT_EQ(step.dust[0].x, step.xAfter);
            EXPECT_EQ(step.dust[0].y, FP_FromInteger(floorY - 5));
            EXPECT_EQ(step.dust[0].scale, FP_FromRaw(19660));
        }
    }
    EXPECT_GE(dustSteps, 2);

    // Each foot that lands is heard: a walking footstep (environment entries 10 to 12) per foot.
    s32 footsteps = 0;
    for (const Fixtures::SoundCalls::Definition& played : sounds.Definitions())
    {
        footsteps += played.def >= &sEnvironmentSfx_table[10] && played.def <= &sEnvironmentSfx_table[12] ? 1 : 0;
    }
    EXPECT_EQ(footsteps, footSnaps);

    // On into the camera on the right.
    ASSERT_TRUE(RunUntil([] { return gMap_5C3030.currentCamera == kRightCamera; }, 200)) << "the map never followed";
    EXPECT_EQ(gMap_5C3030.currentLevel, Fixtures::kSampleLevel);
    EXPECT_FALSE(Hero()->mFlags.Get(BaseGameObject::kDead));

    // Let go: a stop at feet together, then standing.
    mSteps.clear();
    mPads.mPads[0] = 0;
    ASSERT_TRUE(RunUntil([this] { return Hero()->mCurrentMotion == 0; }, 40));
    const std::vector<s16> stop = MotionRuns();
    ASSERT_EQ(stop.size(), 3u);
    EXPECT_EQ(stop[0], 1);
    EXPECT_TRUE(stop[1] == 4 || stop[1] == 5) << stop[1];
    EXPECT_EQ(stop[2], 0);

    // What the display shows once he stands in the new camera.
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<u16> display = Fixtures::ConsoleColours(0, 0, kScreenWidth, kScreenHeight);
    const std::vector<u16> camera = Fixtures::ConsoleColours(0, kCameraRow, kScreenWidth, kScreenHeight);
    // The gas countdown's alarm may lay its red over the camera. The greeter and its detector's
    // beam patrol the right half, and the portal's doves circle beside him; only the columns about
    // his own are counted.
    const int alarmRed = Fixtures::DrawnAlarmRed();
    const s32 heroColumn = FP_GetExponent(Hero()->mPosX - gMap_5C3030.cameraWorldX) * kScreenWidth / 368;
    s32 heroPixels = 0;
    for (std::size_t i = 0; i < display.size(); ++i)
    {
        const s32 column = static_cast<s32>(i % kScreenWidth);
        const bool nearHim = column >= heroColumn - 28 && column < heroColumn + 28;
        heroPixels += nearHim && display[i] != Fixtures::UnderAlarm(camera[i], alarmRed) ? 1 : 0;
    }
    // His figure, 16 x 32 on the 368-wide screen, widened to the 640-wide display.
    EXPECT_GT(heroPixels, 200);
    EXPECT_LT(heroPixels, 28 * 32);
    const u64 hash = Fixtures::Fnv1a64(display);
    // The greeter that patrols at the floor's end shows beside him, its detector's flare on it and
    // the red triangle from the flare to the beam, and a leaf the camera's well has blown lies
    // ahead of him, the bird portal's six doves circling ahead of him too, all under the gas
    // countdown's alarm at its full red.
    constexpr u64 kStandingInTheRightCamera = 0x111dc68ba80a84f4ull;
    EXPECT_EQ(hash, kStandingInTheRightCamera) << std::hex << std::showbase << "the display hashes to " << hash;
}

} // namespace

} // namespace JexSceneTests
