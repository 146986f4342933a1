// The sample's brew rooms as the game loop builds them: the brew machine with its twelve drinks
// under the message screen, which scrolls the path's own first message with the action button
// spelled out; the kennel's dog spawner, which waits for the lever's switch and then makes its
// dogs, each heard; the level's end, whose loader fades out once the wheel's switch is on and
// sends the game to the start camera in the frame after the fade is done.
#include "Core/SwitchStates.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Input.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/BrewMachine.hpp"
#include "Mechanisms/DurgSpawner.hpp"
#include "Mechanisms/Door.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Mechanisms/LCDScreen.hpp"
#include "Mechanisms/LevelLoader.hpp"
#include "Mechanisms/Lever.hpp"
#include "Mechanisms/WorkWheel.hpp"
#include "Sound/GameSound.hpp"
#include "TessaroLibMivo/Mechanisms/RoomSceneTest.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace BrewRoomsSceneTests {

namespace {

using BrewRoomsTest = RoomSceneTesting::CameraTableTest;

TEST_P(BrewRoomsTest, EachRoomBuildsWhatTheCameraTableSaysItHoldsWithItsDoorsOpen)
{
    using namespace RoomSceneTesting;
    ASSERT_NO_FATAL_FAILURE(
        ExpectWhatTheTableSaysItHolds({{"doors", CountOfType<Door, MivoTypes::eDoor_33>},
                                       {"machines", CountOfType<BrewMachine, MivoTypes::eBrewMachine_13>},
                                       {"screens", CountOfClass<LCDScreen>},
                                       {"levers", CountOfType<Lever, MivoTypes::eLever_139>},
                                       {"spawners", CountOfClass<DurgSpawner>},
                                       {"wheels", CountOfType<WorkWheel, MivoTypes::eWorkWheel_148>},
                                       {"loaders", CountOfClass<LevelLoader>}},
                                      {
                                          {Fixtures::kSampleBrewCamera, {2, 1, 1, 0, 0, 0, 0}},
                                          {Fixtures::kSampleKennelCamera, {2, 0, 0, 1, 1, 0, 0}},
                                          {Fixtures::kSampleLevelEndCamera, {1, 0, 0, 0, 0, 1, 1}},
                                      }));
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        EXPECT_EQ(door->mState, Door::eOpen_0) << "open, and not drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(SampleBrewRooms, BrewRoomsTest,
                         ::testing::Values(Fixtures::kSampleBrewCamera, Fixtures::kSampleKennelCamera,
                                           Fixtures::kSampleLevelEndCamera));

using RoomSceneTesting::RoomTest;

// The keyboard's name of the action button, as the screen spells it (the guard puts the names back).
constexpr s32 kActionBit = 5;
constexpr const char* kActionName = "Ctrl";

class BrewRoomTest : public RoomTest<Fixtures::kSampleBrewCamera>
{
protected:
    BrewRoomTest()
    {
        Input_SetJoyStickEnabled(false);
        std::strcpy(sKeyboardDisplayKeyNames_5C9E30[kActionBit], kActionName);
    }
};

using KennelTest = RoomTest<Fixtures::kSampleKennelCamera>;
using LevelEndTest = RoomTest<Fixtures::kSampleLevelEndCamera>;

TEST_F(BrewRoomTest, TheMachineHoldsTwelveDrinksAndShowsThemInItsRoom)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<BrewMachine*> machines = Fixtures::ObjectsOfType<BrewMachine>(MivoTypes::eBrewMachine_13);
    ASSERT_EQ(machines.size(), 1u);
    const BrewMachine* machine = machines.front();
    EXPECT_EQ(machine->mBrewCount, 12);
    EXPECT_EQ(machine->mCameraNumber, Fixtures::kSampleBrewCamera);
    EXPECT_EQ(FP_GetExponent(machine->mPosX), Fixtures::SampleBrewMachineX());
    EXPECT_EQ(FP_GetExponent(machine->mPosY), Fixtures::SampleBrewMachineBox().top);
    // Its record reaches below the floor, where the hero in front of it stands.
    EXPECT_GT(Fixtures::SampleBrewMachineBox().bottom, Fixtures::SampleRoomFloorY(Fixtures::kSampleBrewCamera));
    EXPECT_EQ(Fixtures::SampleBrewMachineX() - Fixtures::SampleBrewDoorX(), 50) << "a step from the door back";
    EXPECT_EQ(Fixtures::SampleToKennelDoorX() - Fixtures::SampleBrewMachineX(), 50) << "a step to the door on";
}

// The path's own list: a list of n messages serves ids 1 to n - 1; any other id falls back to its
// first message.
TEST_F(BrewRoomTest, ThePathsOwnMessagesServeTheirIdsAndTheLastIsNeverShown)
{
    const std::vector<std::string> messages = Fixtures::SampleMessages();
    ASSERT_EQ(messages.size(), 3u);
    struct Row
    {
        u32 id;
        std::size_t message;
    };
    for (const Row& row : {Row{1, 0}, Row{2, 1}, Row{3, 0}, Row{0, 0}})
    {
        EXPECT_EQ(LCDMessages::GetMessageA(Fixtures::kSampleLevel, Fixtures::kSamplePath, row.id),
                  messages[row.message])
            << "id " << row.id;
    }
    EXPECT_NE(messages[0].find('\x06'), std::string::npos) << "the action button's code";
}

TEST_F(BrewRoomTest, TheScreenScrollsTheFirstMessageThreeUnitsAFrameWithTheActionButtonSpelledOut)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<LCDScreen*> screens = Fixtures::ObjectsOfClass<LCDScreen>();
    ASSERT_EQ(screens.size(), 1u);
    const LCDScreen* screen = screens.front();
    EXPECT_EQ(screen->mRecordHead.mTopLeft.x, Fixtures::SampleScreenBox().left);
    EXPECT_EQ(screen->mRecordHead.mBottomRight.x, Fixtures::SampleScreenBox().right);

    // Its text is the path's message 1 with the button's name in place of the code.
    EXPECT_EQ(std::string(screen->mMessage),
              std::string(LCDMessages::kLeadingSpaces, ' ') + "PRESS " + kActionName +
                  " AT THE LEVER NEXT DOOR TO WAKE THE KENNEL.");

    // How far it has scrolled: the widths of the characters gone by and the offset into the next.
    s32 gone = 0;
    const auto scrolled = [&] { return gone + screen->mScrollOffset; };
    const s32 first = scrolled();
    constexpr s32 kFrames = 40;
    for (s32 i = 0; i < kFrames; ++i)
    {
        const char* leading = screen->mLeading;
        const s32 width = screen->mLeadingWidth;
        ASSERT_FALSE(Game_Loop_RunOneFrame());
        ASSERT_EQ(Fixtures::ObjectsOfClass<LCDScreen>().size(), 1u);
        if (screen->mLeading != leading)
        {
            ASSERT_EQ(screen->mLeading, leading + 1);
            gone += width;
        }
    }
    EXPECT_EQ(scrolled() - first, kFrames * 3);
    EXPECT_GT(gone, 0) << "characters have gone by";
}

TEST_F(KennelTest, TheSpawnerWaitsForTheLeversSwitchThenMakesItsDogsOneAliveAtATimeEachHeardAndGoesForGood)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<DurgSpawner*> spawners = Fixtures::ObjectsOfClass<DurgSpawner>();
    ASSERT_EQ(spawners.size(), 1u);
    const DurgSpawner* spawner = spawners.front();
    EXPECT_EQ(spawner->mSwitchId, Fixtures::kSampleKennelSwitch);
    EXPECT_EQ(spawner->mTotal, Fixtures::kSampleKennelDogs);
    EXPECT_EQ(spawner->mInterval, Fixtures::kSampleKennelDogInterval);
    EXPECT_EQ(spawner->mMostAlive, 1);
    EXPECT_EQ(FP_GetExponent(spawner->mX), Fixtures::SampleDogSpawnerBox().left);
    const std::vector<Lever*> levers = Fixtures::ObjectsOfType<Lever>(MivoTypes::eLever_139);
    ASSERT_EQ(levers.size(), 1u);
    EXPECT_EQ(FP_GetExponent(levers.front()->mPosX), Fixtures::SampleKennelLeverX());

    Fixtures::SoundCalls sounds;
    const SfxDefinition* spawnSound = &sSfxEntries_55C2A0[DurgSpawner::kSpawnSound];
    const auto heard = [&] {
        return std::count_if(sounds.Definitions().begin(), sounds.Definitions().end(),
                             [spawnSound](const Fixtures::SoundCalls::Definition& d) { return d.def == spawnSound; });
    };
    const auto liveDogs = [] {
        std::vector<Durg*> live;
        for (Durg* dog : Fixtures::ObjectsOfType<Durg>(MivoTypes::eDurg_126))
        {
            if (!dog->mFlags.Get(BaseGameObject::kDead))
            {
                live.push_back(dog);
            }
        }
        return live;
    };
    ASSERT_FALSE(RunUntil([] { return false; }, 60));
    EXPECT_EQ(heard(), 0) << "nothing while the switch is off";
    EXPECT_EQ(spawner->mDogsSpawned, 0);

    // The first dog comes out on the switch, a whole dog of the kennel's, counted; while it lives the
    // spawner (at most one alive) makes no other, long after its interval.
    SwitchStates_Set_465FF0(Fixtures::kSampleKennelSwitch, 1);
    ASSERT_TRUE(RunUntil([&] { return heard() == 1; }, 10));
    std::vector<Durg*> dogs = liveDogs();
    ASSERT_EQ(dogs.size(), 1u) << "a real dog, not one that goes as it is made";
    EXPECT_EQ(sDurgCount_BAF7F2, 1);
    EXPECT_EQ(FP_GetExponent(dogs.front()->mPosX), Fixtures::SampleDogSpawnerBox().left);
    ASSERT_FALSE(RunUntil([] { return false; }, 3 * Fixtures::kSampleKennelDogInterval));
    EXPECT_EQ(heard(), 1) << "no second dog while the first lives";
    EXPECT_EQ(liveDogs().size(), 1u);

    // Each dog that goes makes room for the next, which comes at once, its interval long past; the
    // dogs made go in the spawner's record, which is never built again after the last.
    std::vector<u32> spawnFrames{sGnFrame_5C1B84};
    const bool gone = RunUntil(
        [&] {
            for (Durg* dog : liveDogs())
            {
                dog->mFlags.Set(BaseGameObject::kDead);
            }
            if (static_cast<std::size_t>(heard()) > spawnFrames.size())
            {
                spawnFrames.push_back(sGnFrame_5C1B84);
            }
            return Fixtures::ObjectsOfClass<DurgSpawner>().empty();
        },
        400);
    ASSERT_TRUE(gone);
    ASSERT_EQ(spawnFrames.size(), static_cast<std::size_t>(Fixtures::kSampleKennelDogs));
    EXPECT_LE(spawnFrames[1] - spawnFrames[0], static_cast<u32>(3 * Fixtures::kSampleKennelDogInterval + 12))
        << "the second right after the first went";
    EXPECT_GE(spawnFrames[2] - spawnFrames[1], static_cast<u32>(Fixtures::kSampleKennelDogInterval));
    EXPECT_LE(spawnFrames[2] - spawnFrames[1], static_cast<u32>(Fixtures::kSampleKennelDogInterval + 8));
    ASSERT_FALSE(RunUntil([] { return false; }, 2));
    EXPECT_EQ(sDurgCount_BAF7F2, 0);
    const Fixtures::SampleRectangle box = Fixtures::SampleDogSpawnerBox();
    const Path_TLV* record = sPath_dword_BB47C0->TLV_Get_At_4DB4B0(box.left, box.top, box.right, box.bottom,
                                                                   TlvTypes::DurgSpawner_68);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mTlvState, Fixtures::kSampleKennelDogs) << "the dogs made, kept in the record";
}

TEST_F(LevelEndTest, TheWheelsSwitchFadesToBlackAndTheStartCameraComesInTheFrameAfterTheFadeIsDone)
{
    ASSERT_FALSE(Game_Loop_RunOneFrame());
    const std::vector<WorkWheel*> wheels = Fixtures::ObjectsOfType<WorkWheel>(MivoTypes::eWorkWheel_148);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(FP_GetExponent(wheels.front()->mPosX), Fixtures::SampleLevelEndWheelX());
    EXPECT_EQ(wheels.front()->mSwitchId, Fixtures::kSampleLevelEndSwitch);
    const std::vector<LevelLoader*> loaders = Fixtures::ObjectsOfClass<LevelLoader>();
    ASSERT_EQ(loaders.size(), 1u);
    const LevelLoader* loader = loaders.front();
    EXPECT_EQ(loader->mSwitchId, Fixtures::kSampleLevelEndSwitch);
    EXPECT_EQ(loader->mMovieId, 0);

    ASSERT_FALSE(RunUntil([] { return false; }, 30));
    EXPECT_TRUE(Fixtures::ObjectsOfClass<DeathFadeOut>().empty()) << "no fade while the switch is off";
    EXPECT_EQ(gMap_5C3030.currentCamera, Fixtures::kSampleLevelEndCamera);

    SwitchStates_Set_465FF0(Fixtures::kSampleLevelEndSwitch, 1);
    s32 frame = 0;
    s32 doneAt = -1;
    s32 changedAt = -1;
    s16 lastLevel = -1;
    bool darkening = true;
    const bool changed = RunUntil(
        [&] {
            ++frame;
            for (const DeathFadeOut* fade : Fixtures::ObjectsOfClass<DeathFadeOut>())
            {
                darkening = darkening && fade->mFadeLevel >= lastLevel;
                lastLevel = fade->mFadeLevel;
                if (fade->mDone && doneAt < 0)
                {
                    doneAt = frame;
                }
            }
            if (gMap_5C3030.currentCamera == Fixtures::kSampleStartCamera && changedAt < 0)
            {
                changedAt = frame;
            }
            return changedAt >= 0;
        },
        100);
    ASSERT_TRUE(changed);
    EXPECT_TRUE(darkening);
    EXPECT_EQ(lastLevel, 255) << "faded to black";
    ASSERT_GT(doneAt, 0);
    EXPECT_EQ(changedAt, doneAt + 1);
    EXPECT_EQ(gMap_5C3030.currentLevel, Fixtures::kSampleLevel);
    EXPECT_EQ(gMap_5C3030.currentPath, Fixtures::kSamplePath);
    EXPECT_EQ(gMap_5C3030.swapEffect, CameraSwapEffects::eInstantChange_0);
    // The change stays on the loader's path, which keeps it, done.
    ASSERT_EQ(Fixtures::ObjectsOfClass<LevelLoader>().size(), 1u);
    EXPECT_EQ(Fixtures::ObjectsOfClass<LevelLoader>().front()->mState, LevelLoader::eDone_2);
}

} // namespace

} // namespace BrewRoomsSceneTests
