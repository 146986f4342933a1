// The first game in the sample folder, as the launcher runs it: the map enters the camera the game
// starts on before the first frame and the display shows its picture; the start-up then loads the
// loading icon. The camera's front-end menu record has its bundle queued as one file and finds it
// loaded when it constructs. A scene that asks for the right neighbour on its first frame shows
// that camera with its foreground layer, taking over the camera the map had made for the cell; it
// plays back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "Animation/AnimResources.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskFactoryFileNames.hpp"
#include "Map/HeskLevelNames.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskTlvTypes.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Hesk/HeskCameraPicture.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace HeskStartCameraEndToEndTests {

namespace {

namespace Lockstep = Fixtures::Lockstep;
using Hesk::ResourceManager;

constexpr s32 kDisplayWidth = 640;
constexpr s32 kDisplayHeight = 240;

constexpr char kStartPictureLine[] = "Start picture: units unlike the start camera ";
constexpr char kIconBlockLine[] = "Loading icon blocks in the heap: ";
const u32 kLoadingIconId = static_cast<u32>(AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694)).mResourceId);

// A camera picture holds video memory's own units, which read back as the console's colour words:
// 5-bit red, green, blue from the low bits up.
u16 ConsoleWord(u16 picturePixel)
{
    const u16 r = (picturePixel >> 11) & 31;
    const u16 g = (picturePixel >> 6) & 31;
    const u16 b = picturePixel & 31;
    return static_cast<u16>(r | (g << 5) | (b << 10));
}

// The units of the display's area of video memory that differ from expected(x, y).
template <class Expected>
s32 UnitsUnlike(Expected expected)
{
    const std::vector<u16> shown = Fixtures::ConsoleColours(0, 0, kDisplayWidth, kDisplayHeight);
    s32 unlike = 0;
    for (s32 y = 0; y < kDisplayHeight; ++y)
    {
        for (s32 x = 0; x < kDisplayWidth; ++x)
        {
            unlike += shown[static_cast<std::size_t>(y * kDisplayWidth + x)] != expected(x, y) ? 1 : 0;
        }
    }
    return unlike;
}

s32 HeapBlocksOf(u32 type, u32 id)
{
    s32 count = 0;
    for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
    {
        count += block.mType == type && block.mId == id ? 1 : 0;
    }
    return count;
}

// The start camera's front-end menu record, watched through the start-up's camera change.
const HeskRun::FactoryWatch kMenuWatch = {Hesk::LevelIds::eMenu_0,
                                          Fixtures::kHeskSampleMenuPath,
                                          Hesk::TlvTypes::MenuController_90,
                                          "Menu record",
                                          {{ResourceManager::Resource_Anim, 132},
                                           {ResourceManager::Resource_Anim, 8002},
                                           {ResourceManager::Resource_Anim, 367},
                                           {ResourceManager::Resource_Palt, 8003}}};

// Two frames in, what the display shows and whether the icon's block is in; then a key held for a
// few frames, and the end.
void StartScript()
{
    Lockstep::WaitFrames(2);
    HeskRun::ReportWhatIsSeen();
    const u16 start = ConsoleWord(Fixtures::HeskSampleCameraPixel(Hesk::kMenuLevel, Fixtures::kHeskSampleMenuPath,
                                                                  Fixtures::kHeskSampleStartCamera));
    std::printf("%s%d\n", kStartPictureLine, UnitsUnlike([start](s32, s32) { return start; }));
    std::printf("%s%d\n", kIconBlockLine, HeapBlocksOf(ResourceManager::Resource_Anim, kLoadingIconId));
    std::fflush(stdout);
    HeskRun::HoldKey(SDL_SCANCODE_RIGHT, 3);
    Lockstep::WaitFrames(2);
    HeskRun::Terminate();
}

class HeskStartCameraEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRun = new Fixtures::ChildResult(HeskRun::RecordLive(sFolder->path(), "start.rec", &StartScript,
                                                             Fixtures::kProgramTimeLimitMs,
                                                             &HeskRun::WatchFactory<kMenuWatch>));
    }

    static void TearDownTestSuite()
    {
        delete sRun;
        delete sFolder;
        sRun = nullptr;
        sFolder = nullptr;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRun;
};

Fixtures::TempDir* HeskStartCameraEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskStartCameraEndToEndTest::sRun = nullptr;

// ---- The scene that changes to the right neighbour --------------------------------------------

constexpr int kShot = 4;
constexpr int kLastFrame = 6;

constexpr char kAskedLine[] = "Asked for camera 11: ";
constexpr char kNeighbourLine[] = "Right neighbour before the change: ";
constexpr char kTakenOverLine[] = "After the change: ";
constexpr char kShotLine[] = "Camera 11 picture ";
constexpr char kUnlikeLine[] = "Camera 11 units unlike its picture and foreground block ";

// The golden of video memory with camera 11 shown: its band picture with the foreground layer's
// chequered block in front of it.
constexpr char kCamera11Hash[] = "97c782f5840faba5";

Hesk::Camera* sRightBefore = nullptr;
Hesk::Camera* sCurrentBefore = nullptr;

Hesk::Camera* Slot(Hesk::CameraPos position)
{
    return Hesk::gMap_507BA8.mCameras[static_cast<s32>(position)];
}

// The "Bits" and "FG1 " resources that a camera's list holds.
std::string ListTypes(const Hesk::Camera& camera)
{
    s32 bits = 0;
    s32 foregrounds = 0;
    for (s32 i = 0; i < camera.mCamera_Resources.Size(); ++i)
    {
        u8** handle = camera.mCamera_Resources.ItemAt(i);
        const u32 type = handle ? ResourceManager::Get_Header_455620(handle)->mResourceType : 0;
        bits += type == ResourceManager::Resource_Bits ? 1 : 0;
        foregrounds += type == ResourceManager::Resource_FG1 ? 1 : 0;
    }
    return "bits " + std::to_string(bits) + " fg1 " + std::to_string(foregrounds);
}

// Camera 11's picture where the foreground block is not, the block's chequer where it is: the
// layer's pixels are console colour words already, uploaded as colours and read back as they are.
u16 Camera11Unit(s32 x, s32 y)
{
    static const std::vector<u16> block = Fixtures::HeskSampleForegroundPixels();
    const s32 bx = x - Fixtures::kHeskSampleForegroundX;
    const s32 by = y - Fixtures::kHeskSampleForegroundY;
    if (bx >= 0 && by >= 0 && bx < Fixtures::kHeskSampleForegroundWidth && by < Fixtures::kHeskSampleForegroundHeight)
    {
        return block[static_cast<std::size_t>(by * Fixtures::kHeskSampleForegroundWidth + bx)];
    }
    return ConsoleWord(Fixtures::HeskBandPicturePixel(x, y));
}

void OnSceneFrame(bool endTheRun)
{
    static int sFrame = 0;
    ++sFrame;
    if (sFrame == 1)
    {
        sCurrentBefore = Slot(Hesk::CameraPos::eCamCurrent_0);
        sRightBefore = Slot(Hesk::CameraPos::eCamRight_4);
        std::printf("%s%s loaded %d\n", kNeighbourLine, sRightBefore ? sRightBefore->mFileName : "none",
                    sRightBefore ? sRightBefore->mCameraFlags & Hesk::Camera::kLoaded : 0);
        const s16 asked = Hesk::gMap_507BA8.SetActiveCam_444660(Hesk::LevelIds::eMenu_0, 1, 11,
                                                                Hesk::CameraSwapEffects::eInstantChange_0, 0, 0);
        std::printf("%s%d\n", kAskedLine, asked);
    }
    if (sFrame == 2)
    {
        Hesk::Camera* current = Slot(Hesk::CameraPos::eCamCurrent_0);
        std::printf("%scamera %d, the right neighbour's object %s, the start camera's on the left %s, loaded %d, "
                    "%s, heap bits %d fg1 %d\n",
                    kTakenOverLine, Hesk::gMap_507BA8.mCurrentCamera, current == sRightBefore ? "kept" : "replaced",
                    Slot(Hesk::CameraPos::eCamLeft_3) == sCurrentBefore ? "kept" : "replaced",
                    current ? current->mCameraFlags & Hesk::Camera::kLoaded : 0,
                    current ? ListTypes(*current).c_str() : "no camera",
                    HeapBlocksOf(ResourceManager::Resource_Bits, 111), HeapBlocksOf(ResourceManager::Resource_FG1, 1110));
    }
    if (sFrame == kShot)
    {
        std::printf("%s%016llx\n", kShotLine,
                    static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
        std::printf("%s%d\n", kUnlikeLine, UnitsUnlike(&Camera11Unit));
    }
    std::fflush(stdout);
    if (endTheRun && sFrame == kLastFrame)
    {
        HeskRun::Terminate();
    }
}

class HeskCameraChangeEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecorded = new Fixtures::ChildResult(
            HeskRun::RunScene(sFolder->path(), " Hesk -record=change.rec -flush", [] { OnSceneFrame(true); }));
    }

    static void TearDownTestSuite()
    {
        delete sRecorded;
        delete sFolder;
        sRecorded = nullptr;
        sFolder = nullptr;
    }

    static Fixtures::TempDir* sFolder;
    static Fixtures::ChildResult* sRecorded;
};

Fixtures::TempDir* HeskCameraChangeEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskCameraChangeEndToEndTest::sRecorded = nullptr;

} // namespace

TEST_F(HeskStartCameraEndToEndTest, TheStartCamerasPictureFillsTheDisplayAndMatchesItsGolden)
{
    ASSERT_TRUE(sRun->exited) << sRun->output;
    EXPECT_EQ(sRun->exitCode, 0) << sRun->output;
    EXPECT_EQ(HeskRun::Seen(*sRun, kStartPictureLine), "0") << sRun->output;
    EXPECT_EQ(HeskRun::Seen(*sRun, HeskRun::kVramLine), HeskRun::kStartCameraVramHash);
}

TEST_F(HeskStartCameraEndToEndTest, TheStartUpLoadsTheLoadingIconOnce)
{
    ASSERT_TRUE(sRun->exited) << sRun->output;
    EXPECT_EQ(HeskRun::Seen(*sRun, kIconBlockLine), "1") << sRun->output;
    EXPECT_EQ(sRun->output.find("Couldn't find LOADING.BAN"), std::string::npos) << sRun->output;
}

TEST_F(HeskStartCameraEndToEndTest, TheMenusBundleIsQueuedAsOneFileAndFoundLoadedWhenTheMenuConstructs)
{
    ASSERT_TRUE(sRun->exited) << sRun->output;
    // The camera change asks once for the bundle: one file record with a part for each of its four
    // resources, and nothing else queued.
    EXPECT_EQ(HeskRun::SeenAll(*sRun, HeskRun::LoadingLine(kMenuWatch)),
              std::vector<std::string>{"mode 1: " + std::string(Hesk::kFileMenu.mName) +
                                       ": Anim 132, Anim 8002, Anim 367, Palt 8003"})
        << sRun->output;
    // The construct pass finds what it checks loaded; the camera holds each of the four once, and
    // nothing else does.
    EXPECT_EQ(HeskRun::SeenAll(*sRun, HeskRun::ConstructLine(kMenuWatch)),
              std::vector<std::string>{"camera 10: Anim 132 yes, Anim 8002 yes, Anim 367 yes, Palt 8003 yes"});
    EXPECT_EQ(HeskRun::SeenAll(*sRun, HeskRun::HeldLine(kMenuWatch)),
              std::vector<std::string>{"Anim 132 refs 1 camera 1, Anim 8002 refs 1 camera 1, Anim 367 refs 1 camera 1, "
                                       "Palt 8003 refs 1 camera 1"});
    // The menu is not built yet: its placeholder says so once, and nothing is fatal.
    EXPECT_EQ(HeskRun::LinesWith(*sRun, "Not implemented: Hesk::Menu"), 1u) << sRun->output;
    EXPECT_EQ(sRun->output.find("Resource not loaded"), std::string::npos) << sRun->output;
    EXPECT_EQ(sRun->output.find("No load queued"), std::string::npos) << sRun->output;
}

TEST_F(HeskStartCameraEndToEndTest, PlaybackShowsTheStartCameraAndQueuesChecksAndHoldsTheMenusFilesTheSameInSync)
{
    ASSERT_TRUE(sRun->exited) << sRun->output;
    const Fixtures::ChildResult played = HeskRun::PlayBack(sFolder->path(), "start.rec", Fixtures::kProgramTimeLimitMs,
                                                           nullptr, &HeskRun::WatchFactory<kMenuWatch>);
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-synced"), std::string::npos) << played.output;
    for (const std::string& line :
         {HeskRun::LoadingLine(kMenuWatch), HeskRun::ConstructLine(kMenuWatch), HeskRun::HeldLine(kMenuWatch)})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(*sRun, line)) << line;
    }
    EXPECT_EQ(HeskRun::LinesWith(played, "Not implemented: Hesk::Menu"), 1u) << played.output;
    EXPECT_EQ(HeskRun::Seen(played, HeskRun::kVramLine), HeskRun::kStartCameraVramHash);
}

TEST_F(HeskCameraChangeEndToEndTest, TheRightNeighbourBecomesCurrentWithItsFileLoadedOnceAndItsForegroundDrawn)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    EXPECT_EQ(sRecorded->exitCode, 0) << sRecorded->output;
    // The start-up's synchronous load of the loading icon first finishes the files queued before it,
    // the neighbours' among them: camera 11's file is in when the first frame asks for it.
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kNeighbourLine), "HMP01C11.CAM loaded 1") << sRecorded->output;
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kAskedLine), "1");
    // The cell's camera is the one the map made as the right neighbour, its file read into it once
    // (one picture and one foreground layer, in its list and in the heap); the start camera moves to
    // the left slot as it is.
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kTakenOverLine),
              "camera 11, the right neighbour's object kept, the start camera's on the left kept, loaded 1, "
              "bits 1 fg1 1, heap bits 1 fg1 1");
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kUnlikeLine), "0") << sRecorded->output;
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kShotLine), kCamera11Hash);
}

TEST_F(HeskCameraChangeEndToEndTest, PlaybackAsksForTheSameCameraAndShowsTheSamePictureInSync)
{
    const Fixtures::ChildResult played =
        HeskRun::RunScene(sFolder->path(), " Hesk -play=change.rec -fastest", [] { OnSceneFrame(false); });
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-synced"), std::string::npos) << played.output;
    for (const char* line : {kAskedLine, kTakenOverLine, kShotLine})
    {
        EXPECT_EQ(HeskRun::Seen(played, line), HeskRun::Seen(*sRecorded, line)) << line;
    }
}

} // namespace HeskStartCameraEndToEndTests
