// The first game's lift shaft in the sample folder, as the launcher runs it: the scene takes the map
// to level 1's path 16, whose shaft camera makes the lift at its top stop with its wheel, ropes and
// pulley under the camera's tint zone, its lift mover and the hero, who falls onto the platform's
// line and takes a step on it. Next door the trap door, built open, closes at once with its creak
// and bang and writes 1 into its switch, on which the mover sends the lift, the hero riding it, down
// to the middle stop. Back in the shaft the lift stands there, and the hero steps off it onto the
// floor below. The hero cannot work the lift himself yet: the mover drives it. Recorded and played
// back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "Core/HeskGameLists.hpp"
#include "Core/HeskSwitchStates.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Game/HeskGameRun.hpp"
#include "Hero/HeskJex.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Mechanisms/HeskLiftMover.hpp"
#include "Mechanisms/HeskLiftPoint.hpp"
#include "Mechanisms/HeskTrapDoor.hpp"
#include "Sound/HeskSfx.hpp"
#include "Sound/Sound.hpp"
#include "TessaroLibHesk/Sound/HeskSoundRecorder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace HeskLiftEndToEndTests {

namespace {

using Hesk::LiftPoint;
using HeskSoundTestSupport::PlayedDefinition;

constexpr s16 kShaft = Fixtures::kHeskSampleShaftCamera;
constexpr s16 kTrapDoorCamera = Fixtures::kHeskSampleTrapDoorCamera;
// Right held this many frames: a step of the hero's.
constexpr int kStepFrames = 4;

constexpr char kShaftTopLine[] = "Shaft, lift at the top: ";
constexpr char kShaftMiddleLine[] = "Shaft, lift at the middle: ";
constexpr char kRiderLine[] = "Rider: ";
constexpr char kDoorLine[] = "Trap door: ";
constexpr char kSwitchLine[] = "Switch: ";
constexpr char kArrivedLine[] = "Arrived: ";
constexpr char kSteppedOffLine[] = "Stepped off: ";
constexpr char kSoundLine[] = "Sound: ";
constexpr char kHashLine[] = "video memory ";

// The goldens of all of video memory in the shaft camera: the lift at its top stop with the hero
// on it, and at its middle stop. Our own output: when a change to the drawing moves them, the
// failure shows the hash found; look at the picture (the shots' reports beside them say where it
// differs from the camera's own colour), then take that value.
constexpr char kTopHash[] = "0000000000000000";
constexpr char kMiddleHash[] = "0000000000000000";

template <typename T>
T* FindObject(Hesk::Types type)
{
    for (s32 i = 0; Hesk::gBaseGameObject_list_9F2DF0 && i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        Hesk::BaseGameObject* obj = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i);
        if (obj && obj->mTypeId == type && !obj->IsDead())
        {
            return static_cast<T*>(obj);
        }
    }
    return nullptr;
}

// Every definition the engine is asked to play, with the frame counter.
void ReportSound(const SfxDefinition* def, s16 left, s16 right, s16 pitchMin, s16 pitchMax)
{
    std::printf("%sframe %d bank %d program %d note %d volume %d/%d pitch %d..%d\n", kSoundLine,
                static_cast<int>(Hesk::gnFrameCount_507670), def->mBlockIdx, def->mProgram, def->mNote, left, right,
                pitchMin, pitchMax);
    std::fflush(stdout);
}

void WatchSounds()
{
    Sound_SetDefinitionObserverForTests(&ReportSound);
}

// The camera shown and where it differs from the camera's one colour, then the hash of all of video
// memory.
void ReportShot(const char* prefix)
{
    const u16 picture = Fixtures::HeskSampleCameraPixel(Fixtures::kHeskSampleLiftLevel, Fixtures::kHeskSampleLiftPath,
                                                        kShaft);
    // Camera pictures hold video memory's own units; read back, they are console colour words.
    const u16 unit = static_cast<u16>(((picture >> 11) & 31) | (((picture >> 6) & 31) << 5) | ((picture & 31) << 10));
    const std::vector<u16> shown = Fixtures::ConsoleColours(0, 0, 640, 240);
    s32 left = 640;
    s32 top = 240;
    s32 right = -1;
    s32 bottom = -1;
    s32 unlike = 0;
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            if (shown[static_cast<std::size_t>(y * 640 + x)] != unit)
            {
                ++unlike;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (const char* dir = std::getenv("LIFT_SHOT_DIR"))
    {
        FILE* f = std::fopen((std::string(dir) + "/" + std::to_string(top) + prefix[13] + ".ppm").c_str(), "wb");
        std::fprintf(f, "P6 640 240 255\n");
        for (const u16 c : shown)
        {
            const unsigned char rgb[3] = {static_cast<unsigned char>((c & 31) << 3), static_cast<unsigned char>(((c >> 5) & 31) << 3),
                                          static_cast<unsigned char>(((c >> 10) & 31) << 3)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
    std::printf("%scamera %d, %d units unlike its picture in (%d, %d) to (%d, %d)\n", prefix,
                static_cast<int>(Hesk::gMap_507BA8.mCurrentCamera), unlike, left, top, right, bottom);
    std::printf("%s%s%016llx\n", prefix, kHashLine,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
}

void ToCamera(s16 camera)
{
    Hesk::gMap_507BA8.SetActiveCam_444660(Hesk::LevelIds::eLevel1_1, Fixtures::kHeskSampleLiftPath, camera,
                                          Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
}

enum class Phase
{
    Enter,
    Land,
    StepOn,
    Ride,
    DoorCloses,
    LiftMoves,
    Back,
    StepOff,
    Down,
    Done,
};

// Both runs go through the same phases in the same frames, each waiting for what the game shows;
// only the live run sends keys and ends.
void OnSceneFrame(bool live)
{
    static Phase sPhase = Phase::Enter;
    static int sStepFrame = 0;
    Hesk::Map& map = Hesk::gMap_507BA8;
    Hesk::Jex* hero = Hesk::sActiveHero_507678;
    LiftPoint* lift = FindObject<LiftPoint>(Hesk::Types::eLiftPoint_51);
    const auto* mover = FindObject<Hesk::LiftMover>(Hesk::Types::eLiftMover_7);
    const bool inShaft = map.mCurrentLevel == Fixtures::kHeskSampleLiftLevel &&
                         map.mCurrentPath == Fixtures::kHeskSampleLiftPath && map.mCurrentCamera == kShaft;
    const bool standing = hero && hero->mCurrentMotion == 0 && hero->mCurrentLine;

    switch (sPhase)
    {
        case Phase::Enter:
            ToCamera(kShaft);
            sPhase = Phase::Land;
            break;

        case Phase::Land:
            if (inShaft && lift && standing)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
                }
                sStepFrame = 0;
                sPhase = Phase::StepOn;
            }
            break;

        case Phase::StepOn:
            if (++sStepFrame == kStepFrames)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
                }
                sPhase = Phase::Ride;
            }
            break;

        case Phase::Ride:
            if (standing && hero->mPlatform == lift && hero->mSpeedX == FixedPoint{})
            {
                std::printf("%scount %d, hero at y %d on the line at %d\n", kRiderLine, lift->mRiderCount,
                            FP_GetExponent(hero->mPosY), lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1);
                ReportShot(kShaftTopLine);
                ToCamera(kTrapDoorCamera);
                sPhase = Phase::DoorCloses;
            }
            break;

        case Phase::DoorCloses:
            if (map.mCurrentCamera == kTrapDoorCamera && Hesk::SwitchStates_Get(Fixtures::kHeskSampleLiftSwitch) == 1)
            {
                const auto* door = FindObject<Hesk::TrapDoor>(Hesk::Types::eTrapDoor_98);
                std::printf("%s1 at frame %d, door state %d\n", kSwitchLine, static_cast<int>(Hesk::gnFrameCount_507670),
                            door ? door->mState : -1);
                sPhase = Phase::LiftMoves;
            }
            else if (map.mCurrentCamera == kTrapDoorCamera)
            {
                const auto* door = FindObject<Hesk::TrapDoor>(Hesk::Types::eTrapDoor_98);
                std::printf("%sframe %d state %d\n", kDoorLine, static_cast<int>(Hesk::gnFrameCount_507670),
                            door ? door->mState : -1);
            }
            break;

        case Phase::LiftMoves:
            if (mover && mover->mState == Hesk::LiftMover::kArrived)
            {
                std::printf("%sframe %d camera %d, at the middle %d, line at %d, hero on it %d at y %d\n", kArrivedLine,
                            static_cast<int>(Hesk::gnFrameCount_507670), static_cast<int>(map.mCurrentCamera),
                            lift->IsStoppedAtMiddle() ? 1 : 0,
                            lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1, hero->mPlatform == lift ? 1 : 0,
                            FP_GetExponent(hero->mPosY));
                ToCamera(kShaft);
                sPhase = Phase::Back;
            }
            break;

        case Phase::Back:
            if (inShaft)
            {
                ReportShot(kShaftMiddleLine);
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
                }
                sStepFrame = 0;
                sPhase = Phase::StepOff;
            }
            break;

        case Phase::StepOff:
            if (++sStepFrame == kStepFrames)
            {
                if (live)
                {
                    Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
                }
                sPhase = Phase::Down;
            }
            break;

        case Phase::Down:
            if (standing && !hero->mPlatform && hero->mSpeedX == FixedPoint{})
            {
                std::printf("%shero at y %d, riders %d, lift line at %d\n", kSteppedOffLine,
                            FP_GetExponent(hero->mPosY), lift->mRiderCount,
                            lift->mPlatformLine ? lift->mPlatformLine->mRect.y : -1);
                sPhase = Phase::Done;
                if (live)
                {
                    HeskRun::Terminate();
                }
            }
            break;

        case Phase::Done:
            break;
    }
    std::fflush(stdout);
}

// What the engine gets for a table sound: its bank, program and note.
struct SoundKey
{
    int bank = -1;
    int program = -1;
    int note = -1;
    bool operator==(const SoundKey&) const = default;
};

SoundKey KeyOf(Hesk::SoundEffect id)
{
    std::vector<PlayedDefinition> saved = std::move(HeskSoundTestSupport::sHeskPlayedDefinitions);
    HeskSoundTestSupport::sHeskPlayedDefinitions.clear();
    SoundDefinitionObserver before = Sound_DefinitionObserver();
    Sound_SetDefinitionObserverForTests(&HeskSoundTestSupport::RecordHeskDefinition);
    Hesk::SFX_Play_43AED0(id, 0, Hesk::CameraPos::eCamCurrent_0);
    Sound_SetDefinitionObserverForTests(before);
    const PlayedDefinition played = HeskSoundTestSupport::sHeskPlayedDefinitions.at(0);
    HeskSoundTestSupport::sHeskPlayedDefinitions = std::move(saved);
    return {played.bank, played.program, played.note};
}

struct Heard
{
    int frame = -1;
    SoundKey key;
    int left = 0;
    int right = 0;
    int pitchMin = 0;
    int pitchMax = 0;
};

std::vector<Heard> HeardIn(const Fixtures::ChildResult& run)
{
    std::vector<Heard> heard;
    for (const std::string& line : HeskRun::SeenAll(run, kSoundLine))
    {
        Heard h;
        std::sscanf(line.c_str(), "frame %d bank %d program %d note %d volume %d/%d pitch %d..%d", &h.frame,
                    &h.key.bank, &h.key.program, &h.key.note, &h.left, &h.right, &h.pitchMin, &h.pitchMax);
        heard.push_back(h);
    }
    return heard;
}

// The frames the sound was heard in, once for each time.
std::vector<int> FramesOf(const std::vector<Heard>& heard, Hesk::SoundEffect id)
{
    const SoundKey key = KeyOf(id);
    std::vector<int> frames;
    for (const Heard& h : heard)
    {
        if (h.key == key)
        {
            frames.push_back(h.frame);
        }
    }
    return frames;
}

// The platform's log lines without the rider's address: "Add count 1 gnFrame 41".
std::vector<std::string> PlatformLines(const Fixtures::ChildResult& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.Lines())
    {
        for (const char* word : {"] Add ", "] Remove "})
        {
            const std::size_t at = line.find(word);
            const std::size_t count = line.find(" count ", at == std::string::npos ? 0 : at);
            if (at != std::string::npos && count != std::string::npos)
            {
                lines.push_back(std::string(word + 2) + line.substr(count + 1));
            }
        }
    }
    return lines;
}

int FrameIn(const std::string& text, const char* format)
{
    int frame = -1;
    std::sscanf(text.c_str(), format, &frame);
    return frame;
}

class HeskLiftEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sScene = new HeskRun::RecordedScene("lift.rec", [] { OnSceneFrame(true); }, &WatchSounds);
    }

    static void TearDownTestSuite()
    {
        delete sScene;
        sScene = nullptr;
    }

    static HeskRun::RecordedScene* sScene;
};

HeskRun::RecordedScene* HeskLiftEndToEndTest::sScene = nullptr;

} // namespace

TEST_F(HeskLiftEndToEndTest, TheHeroStepsOnTheLiftAtItsTopStopUnderTheZonesTintWithWheelRopesAndPulley)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(HeskRun::Seen(run, kRiderLine),
              "count 1, hero at y " + std::to_string(Fixtures::kHeskSampleShaftTopStop - 1) + " on the line at " +
                  std::to_string(Fixtures::kHeskSampleShaftTopStop))
        << run.output;
    const std::vector<std::string> shot = HeskRun::SeenAll(run, kShaftTopLine);
    ASSERT_EQ(shot.size(), 2u) << run.output;
    EXPECT_EQ(shot[1], std::string(kHashLine) + kTopHash) << shot[0];
}

TEST_F(HeskLiftEndToEndTest, TheTrapDoorNextDoorClosesWithItsCreakAndBangAndWritesOneIntoTheSwitch)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    // Built open, it closes on its first update: the swing, the creak and the bang of level 1's doors.
    const std::vector<std::string> door = HeskRun::SeenAll(run, kDoorLine);
    ASSERT_FALSE(door.empty()) << run.output;
    const int closing = FrameIn(door.front(), "frame %d");
    EXPECT_EQ(door.front(), "frame " + std::to_string(closing) + " state " + std::to_string(Hesk::TrapDoor::eClosing_3));
    const std::vector<Heard> heard = HeardIn(run);
    for (const Hesk::SoundEffect id : {49, 95, 94})
    {
        EXPECT_EQ(FramesOf(heard, id), std::vector<int>{closing}) << "sound " << static_cast<int>(id) << run.output;
    }
    // Its closing swing done, it writes its closed value into the lift's switch.
    const std::string written = HeskRun::Seen(run, kSwitchLine);
    const int writtenAt = FrameIn(written, "1 at frame %d");
    EXPECT_EQ(written, "1 at frame " + std::to_string(writtenAt) + ", door state " +
                           std::to_string(Hesk::TrapDoor::eClosed_0));
    EXPECT_GT(writtenAt, closing);
}

TEST_F(HeskLiftEndToEndTest, OnTheSwitchTheMoverSendsTheLiftWithTheHeroDownToTheMiddleStopWhereItStands)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    const std::string arrived = HeskRun::Seen(run, kArrivedLine);
    const int arrivedAt = FrameIn(arrived, "frame %d");
    const std::string middle = std::to_string(Fixtures::kHeskSampleShaftMiddleStop);
    EXPECT_EQ(arrived, "frame " + std::to_string(arrivedAt) + " camera " + std::to_string(kTrapDoorCamera) +
                           ", at the middle 1, line at " + middle + ", hero on it 1 at y " + middle)
        << run.output;

    // The stop sound twice on arrival, at the table volume and at 80, pitch -2000; the arrival
    // leaves the lift settling onto the stop, which ends on the next frame with the pair again.
    const std::vector<Heard> heard = HeardIn(run);
    const SoundKey stop = KeyOf(LiftPoint::kSoundStop);
    std::vector<Heard> stops;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(stops), [&](const Heard& h) { return h.key == stop; });
    ASSERT_EQ(stops.size(), 4u) << run.output;
    EXPECT_EQ(stops[0].frame, stops[1].frame);
    EXPECT_EQ(stops[2].frame, stops[0].frame + 1);
    EXPECT_EQ(stops[3].frame, stops[2].frame);
    for (const std::size_t i : {1u, 3u})
    {
        EXPECT_EQ(stops[i].left, 80);
        EXPECT_EQ(stops[i].pitchMin, -2000);
        EXPECT_EQ(stops[i].pitchMax, -2000);
    }
    EXPECT_LT(stops[3].frame, arrivedAt + 1);

    // Back in the shaft the lift stands at the middle stop.
    const std::vector<std::string> shot = HeskRun::SeenAll(run, kShaftMiddleLine);
    ASSERT_EQ(shot.size(), 2u) << run.output;
    EXPECT_EQ(shot[1], std::string(kHashLine) + kMiddleHash) << shot[0];
    EXPECT_NE(kMiddleHash, std::string(kTopHash));
}

TEST_F(HeskLiftEndToEndTest, ThePlatformLogsTheHeroAddedWhenHeStepsOnAndRemovedWhenHeStepsOff)
{
    const Fixtures::ChildResult& run = sScene->run;
    ASSERT_TRUE(run.exited) << run.output;
    const std::vector<std::string> lines = PlatformLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.output;
    EXPECT_EQ(lines[0].rfind("Add count 1 gnFrame ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Remove count 0 gnFrame ", 0), 0u) << lines[1];
    EXPECT_EQ(HeskRun::Seen(run, kSteppedOffLine), "hero at y " + std::to_string(Fixtures::kHeskSampleShaftFloorY) +
                                                       ", riders 0, lift line at " +
                                                       std::to_string(Fixtures::kHeskSampleShaftMiddleStop));
}

TEST_F(HeskLiftEndToEndTest, PlaybackRidesTheSameWayHearsTheSameSoundsAndShowsTheSamePicturesInSync)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const Fixtures::ChildResult played = sScene->PlayBack([] { OnSceneFrame(false); });
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-sync"), std::string::npos) << played.output;
    for (const char* line : {kRiderLine, kShaftTopLine, kDoorLine, kSwitchLine, kArrivedLine, kShaftMiddleLine,
                             kSteppedOffLine, kSoundLine})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(sScene->run, line)) << line;
    }
    EXPECT_EQ(PlatformLines(played), PlatformLines(sScene->run));
    EXPECT_FALSE(HeskRun::SeenAll(played, kSteppedOffLine).empty()) << played.output;
}

} // namespace HeskLiftEndToEndTests
