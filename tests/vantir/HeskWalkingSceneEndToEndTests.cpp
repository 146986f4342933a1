// The first game's walk path in the sample folder, as the launcher runs it: a living object of the
// test's own, the controlled character, stands on the floor of camera 1 and walks right when the
// right key is held. Out of the visible part of its cell it asks for the right-hand camera; the map
// changes camera at the end of that frame and puts it on camera 2's floor at grid column 1. The
// door record of camera 2 has its files asked for while camera 2 is the right neighbour and finds
// them loaded when the change constructs it. The run is recorded with its object states and plays
// back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGrid.hpp"
#include "Core/HeskMemory.hpp"
#include "Game/HeskGameRun.hpp"
#include "Input/HeskInputCommands.hpp"
#include "Map/HeskCollisions.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Resources/HeskResourceManager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace HeskWalkingSceneEndToEndTests {

namespace {

using Hesk::ResourceManager;

constexpr s32 kDisplayWidth = 640;
constexpr s32 kDisplayHeight = 240;

// On a grid line of camera 1, well inside its visible part.
constexpr s32 kStartX = 515;

// The scene's frames, counted from the first frame shown. The change to camera 2 is a wipe from
// the right: 13 column steps and the frame the swapper dies in, while the walker stands still.
constexpr int kWipeFrames = 14;
constexpr int kEnterFrame = 1;
constexpr int kPlaceFrame = 2;
constexpr int kBeforeShotFrame = 3;
constexpr int kAfterShotFrame = 10 + kWipeFrames;
constexpr int kReleaseFrame = 10 + kWipeFrames;
constexpr int kLastFrame = 13 + kWipeFrames;

constexpr char kWalkerLine[] = "Walker: ";
constexpr char kSpawnLine[] = "Placed in the new camera: ";
constexpr char kBeforeLine[] = "Before the change: ";
constexpr char kAfterLine[] = "After the change: ";
constexpr char kHashLine[] = "video memory ";
// The goldens of all of video memory at the two shots: our own output.
constexpr char kBeforeHash[] = "63dbe612f8578d4f";
constexpr char kAfterHash[] = "a39cca17dd502f38";

// Stands on its floor line and walks right along it while pad 0 holds right; the camera follows it
// as a walking motion's handler would have it. The follow puts it on the nearest grid line after
// each move, so it walks a whole grid block a frame.
class Walker final : public Hesk::BaseZaduzGameObject
{
public:
    Walker() = default;
    ~Walker() override
    {
        if (Hesk::sControlledCharacter_50767C == this)
        {
            Hesk::sControlledCharacter_50767C = nullptr;
        }
    }

    void VUpdate() override
    {
        const bool right = (Hesk::Input().GetHeld_Pad(Hesk::InputObject::ePad0) & Hesk::InputCommands::eRight) != 0;
        mSpeedX = right ? Hesk::ScaleToGridSize(mSpriteScale) : FixedPoint{};
        if (mCurrentLine && mSpeedX.fpValue != 0)
        {
            mCurrentLine = mCurrentLine->MoveOnLine_40CA20(&mPosX, &mPosY, mSpeedX);
        }
        MapFollowMe_401D30(1);
        SetActiveCameraDelayedFromDir_401C90();
    }

    // What the map asks for, and where the placement leaves the walker.
    void VSetXSpawn(s16 cameraWorldX, s32 gridColumn) override
    {
        VSetXSpawn_401150(cameraWorldX, gridColumn);
        std::printf("%scamera world x %d column %d: x %d y %d line %d\n", kSpawnLine, cameraWorldX, gridColumn,
                    FP_GetExponent(mPosX), FP_GetExponent(mPosY), LineSlot(mCurrentLine));
    }

    static s32 LineSlot(const Hesk::PathLine* line)
    {
        return line ? static_cast<s32>(line - Hesk::sCollisions_DArray_504C6C->mPathLines) : -1;
    }
};

Walker* sWalker = nullptr;

// Loads the walker's file from the level's archive and puts the walker on the floor under x.
Walker* PlaceWalker(s32 x)
{
    ResourceManager::LoadResourceFile_FirstFit(Fixtures::kHeskSampleWalkerFileName, nullptr);
    u8** animation = ResourceManager::GetLoadedResource_4554F0(ResourceManager::Resource_Anim,
                                                               Fixtures::kHeskSampleWalkerResourceId, 1, 0);
    auto* walker = animation ? Hesk::hesk_new<Walker>() : nullptr;
    if (!walker)
    {
        std::printf("%sno animation or no memory\n", kWalkerLine);
        return nullptr;
    }
    walker->ctor_401090();
    walker->Animation_Init_417FD0(static_cast<s32>(Fixtures::kHeskSampleWalkerFrameTable),
                                  Fixtures::kHeskSampleWalkerWidth, Fixtures::kHeskSampleWalkerHeight, animation, 1);
    walker->mPosX = FP_FromInteger(x);
    Hesk::PathLine* line = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    const FixedPoint above = FP_FromInteger(Fixtures::kHeskSampleFloorY - 40);
    const FixedPoint below = FP_FromInteger(Fixtures::kHeskSampleFloorY + 40);
    if (Hesk::sCollisions_DArray_504C6C->RayCast_40C410(walker->mPosX, above, walker->mPosX, below, &line, &hitX, &hitY,
                                                        1u))
    {
        walker->mCurrentLine = line;
        walker->mPosY = hitY;
        walker->mLastLineY = hitY;
    }
    Hesk::sControlledCharacter_50767C = walker;
    return walker;
}

// The walker's place, its line's slot and the map's camera.
void ReportWalker()
{
    if (!sWalker)
    {
        return;
    }
    std::printf("%sframe %d x %d y %d line %d camera %d\n", kWalkerLine, static_cast<int>(Hesk::gnFrameCount_507670),
                FP_GetExponent(sWalker->mPosX), FP_GetExponent(sWalker->mPosY),
                Walker::LineSlot(sWalker->mCurrentLine), static_cast<int>(Hesk::gMap_507BA8.mCurrentCamera));
}

// A hash of all of video memory, and where the display differs from the camera's one colour: the
// walker's frame, tinted, and nothing else.
void ReportShot(const char* prefix, s16 camera)
{
    const u16 picture = Fixtures::HeskSampleCameraPixel(Fixtures::kHeskSampleWalkLevel, Fixtures::kHeskSampleWalkPath,
                                                        camera);
    // Camera pictures hold video memory's own units; read back, they are console colour words.
    const u16 unit = static_cast<u16>(((picture >> 11) & 31) | (((picture >> 6) & 31) << 5) | ((picture & 31) << 10));
    const std::vector<u16> shown = Fixtures::ConsoleColours(0, 0, kDisplayWidth, kDisplayHeight);
    s32 left = kDisplayWidth;
    s32 top = kDisplayHeight;
    s32 right = -1;
    s32 bottom = -1;
    s32 unlike = 0;
    std::set<u16> colours;
    for (s32 y = 0; y < kDisplayHeight; ++y)
    {
        for (s32 x = 0; x < kDisplayWidth; ++x)
        {
            const u16 seen = shown[static_cast<std::size_t>(y * kDisplayWidth + x)];
            if (seen != unit)
            {
                ++unlike;
                colours.insert(seen);
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    std::string colourText;
    for (const u16 colour : colours)
    {
        char word[8];
        std::snprintf(word, sizeof(word), " %04x", colour);
        colourText += word;
    }
    std::printf("%scamera %d, %d units unlike its picture in (%d, %d) to (%d, %d), colours%s\n", prefix,
                static_cast<int>(Hesk::gMap_507BA8.mCurrentCamera), unlike, left, top, right, bottom,
                colourText.c_str());
    std::printf("%s%s%016llx\n", prefix, kHashLine,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
}

// Camera 2's door record, watched through the scene's camera changes.
const HeskRun::FactoryWatch kDoorWatch = {Hesk::LevelIds::eLevel1_1,
                                          Fixtures::kHeskSampleWalkPath,
                                          Hesk::TlvTypes::Door_6,
                                          "Door record",
                                          {{ResourceManager::Resource_Anim, 45},
                                           {ResourceManager::Resource_Anim, 2012},
                                           {ResourceManager::Resource_Anim, 2019},
                                           {ResourceManager::Resource_Anim, 2018}}};

// Both runs build the same scene in the same frames; only the live run sends keys and ends.
void OnSceneFrame(bool live)
{
    static int sFrame = 0;
    ++sFrame;
    if (sFrame == kEnterFrame)
    {
        Hesk::gMap_507BA8.SetActiveCam_444660(Hesk::LevelIds::eLevel1_1, Fixtures::kHeskSampleWalkPath,
                                              Fixtures::kHeskSampleWalkCameras[0],
                                              Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
    }
    if (sFrame == kPlaceFrame)
    {
        sWalker = PlaceWalker(kStartX);
        if (live)
        {
            Fixtures::PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        }
    }
    if (sFrame > kPlaceFrame)
    {
        ReportWalker();
    }
    if (sFrame == kBeforeShotFrame)
    {
        ReportShot(kBeforeLine, Fixtures::kHeskSampleWalkCameras[0]);
    }
    if (sFrame == kAfterShotFrame)
    {
        ReportShot(kAfterLine, Fixtures::kHeskSampleWalkCameras[1]);
    }
    if (live && sFrame == kReleaseFrame)
    {
        Fixtures::PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    }
    std::fflush(stdout);
    if (live && sFrame == kLastFrame)
    {
        HeskRun::Terminate();
    }
}

class HeskWalkingSceneEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sScene =
            new HeskRun::RecordedScene("walk.rec", [] { OnSceneFrame(true); }, &HeskRun::WatchFactory<kDoorWatch>);
    }

    static void TearDownTestSuite()
    {
        delete sScene;
        sScene = nullptr;
    }

    static HeskRun::RecordedScene* sScene;
};

HeskRun::RecordedScene* HeskWalkingSceneEndToEndTest::sScene = nullptr;

} // namespace

TEST_F(HeskWalkingSceneEndToEndTest, TheWalkerWalksOutOfCameraOneAndIsPutOnCameraTwosFloorAtColumnOne)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    EXPECT_EQ(sScene->run.exitCode, 0) << sScene->run.output;
    // A grid block a frame from x 515 on line 0; at x 640 (past 624 of its cell) it asks for camera
    // 2, and the change puts it at the camera's x 1024 plus column 1's 265 on line 1, the same
    // floor's next line. It stands there through the wipe, whose frames the frame counter does not
    // count (nor the instant change's one frame at the start), then walks on until the key is let go.
    std::vector<std::string> expected = {
        "frame 1 x 515 y 340 line 0 camera 1", "frame 2 x 540 y 340 line 0 camera 1",
        "frame 3 x 565 y 340 line 0 camera 1", "frame 4 x 590 y 340 line 0 camera 1",
        "frame 5 x 615 y 340 line 0 camera 1", "frame 6 x 640 y 340 line 0 camera 1",
    };
    expected.insert(expected.end(), kWipeFrames, "frame 6 x 1289 y 340 line 1 camera 2");
    for (const char* line : {"frame 7 x 1314 y 340 line 1 camera 2", "frame 8 x 1339 y 340 line 1 camera 2",
                             "frame 9 x 1364 y 340 line 1 camera 2", "frame 10 x 1364 y 340 line 1 camera 2",
                             "frame 11 x 1364 y 340 line 1 camera 2"})
    {
        expected.emplace_back(line);
    }
    EXPECT_EQ(HeskRun::SeenAll(sScene->run, kWalkerLine), expected) << sScene->run.output;
    EXPECT_EQ(HeskRun::SeenAll(sScene->run, kSpawnLine),
              std::vector<std::string>{"camera world x 1024 column 1: x 1289 y 340 line 1"});
}

TEST_F(HeskWalkingSceneEndToEndTest, BeforeAndAfterTheChangeTheWalkerIsDrawnTintedAtItsSpot)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    // Its 24 x 40 frame stands on its position: at x 515 of camera 1 (259 across the visible 368)
    // and x 1339 of camera 2 (59 across), its bottom 20 lines above the view's. The default tint
    // of 105 takes each channel to 13 / 16 of it: the body 31 red and blue to 25, the stride's 31
    // green to 25.
    EXPECT_EQ(HeskRun::Seen(sScene->run, kBeforeLine),
              "camera 1, 897 units unlike its picture in (431, 186) to (453, 224), colours 0320 6419");
    EXPECT_EQ(HeskRun::Seen(sScene->run, kAfterLine),
              "camera 2, 897 units unlike its picture in (83, 186) to (105, 224), colours 0320 6419");
    const std::vector<std::string> before = HeskRun::SeenAll(sScene->run, std::string(kBeforeLine) + kHashLine);
    const std::vector<std::string> after = HeskRun::SeenAll(sScene->run, std::string(kAfterLine) + kHashLine);
    EXPECT_EQ(before, std::vector<std::string>{kBeforeHash});
    EXPECT_EQ(after, std::vector<std::string>{kAfterHash});
}

TEST_F(HeskWalkingSceneEndToEndTest, TheObjectStatesCarryTheWalkersLivingFieldsEachFrame)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    const std::vector<HeskRun::Frame> frames =
        HeskRun::Frames(Fixtures::ReadFileBytes(sScene->folder.path() / sScene->recording));
    // Each frame's record is written after the map's change: the frame that asks for camera 2
    // records the walker already placed in it.
    std::vector<s32> xs;
    std::set<std::string> others;
    for (const HeskRun::Frame& frame : frames)
    {
        for (const Fixtures::HeskObjectEntry& entry : frame.objects)
        {
            if (!entry.living)
            {
                continue;
            }
            if (xs.empty() || xs.back() != entry.x >> 16)
            {
                xs.push_back(entry.x >> 16);
            }
            char text[96];
            std::snprintf(text, sizeof(text), "y 0x%08x last line y 0x%08x motions %u %u %u health 0x%08x", entry.y,
                          entry.lastLineY, entry.currentMotion, entry.nextMotion, entry.previousMotion, entry.health);
            others.insert(text);
        }
    }
    EXPECT_EQ(xs, (std::vector<s32>{515, 540, 565, 590, 615, 1289, 1314, 1339, 1364}));
    // On the floor at y 340 throughout, with no motions and health 1.0.
    EXPECT_EQ(others, std::set<std::string>{"y 0x01540000 last line y 0x01540000 motions 0 0 0 health 0x00010000"});
}

TEST_F(HeskWalkingSceneEndToEndTest, TheDoorsFilesAreAskedForByTheLevelsVariantAndCheckedWhenItsCameraIsEntered)
{
    ASSERT_TRUE(sScene->run.exited) << sScene->run.output;
    // Camera 2 is the right neighbour of camera 1: its door asks for the hero's door file and the
    // door bundle of level 1's variant, a file record each, and nothing else is queued.
    EXPECT_EQ(HeskRun::SeenAll(sScene->run, HeskRun::LoadingLine(kDoorWatch)),
              std::vector<std::string>{"mode 1: " + std::string(Hesk::kFileJexDoor.mName) + ": Anim 45; " +
                                       Hesk::kFileDoorA.mName + ": Anim 2012, Anim 2019, Anim 2018"})
        << sScene->run.output;
    // The walk into camera 2 constructs it once, with all four loaded; the camera holds each once.
    EXPECT_EQ(HeskRun::SeenAll(sScene->run, HeskRun::ConstructLine(kDoorWatch)),
              std::vector<std::string>{"camera 2: Anim 45 yes, Anim 2012 yes, Anim 2019 yes, Anim 2018 yes"});
    EXPECT_EQ(HeskRun::SeenAll(sScene->run, HeskRun::HeldLine(kDoorWatch)),
              std::vector<std::string>{"Anim 45 refs 1 camera 1, Anim 2012 refs 1 camera 1, Anim 2019 refs 1 camera 1, "
                                       "Anim 2018 refs 1 camera 1"});
    EXPECT_EQ(HeskRun::LinesWith(sScene->run, "Not implemented: Hesk::Door"), 1u) << sScene->run.output;
    EXPECT_EQ(sScene->run.output.find("Resource not loaded"), std::string::npos) << sScene->run.output;
}

TEST_F(HeskWalkingSceneEndToEndTest, PlaybackWalksTheSameWayAndShowsTheSamePicturesInSync)
{
    const Fixtures::ChildResult played = sScene->PlayBack([] { OnSceneFrame(false); });
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-synced"), std::string::npos) << played.output;
    for (const std::string& line : {std::string(kWalkerLine), std::string(kSpawnLine), std::string(kBeforeLine),
                                    std::string(kAfterLine), HeskRun::LoadingLine(kDoorWatch),
                                    HeskRun::ConstructLine(kDoorWatch), HeskRun::HeldLine(kDoorWatch)})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(sScene->run, line)) << line;
    }
}

} // namespace HeskWalkingSceneEndToEndTests
