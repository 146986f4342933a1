// The first game's credits in the sample folder, as the launcher runs them: the scene takes the map
// to the credits level's camera 1, whose record makes the credits controller. The engine's own loop
// then rolls cameras 2 to 24, 60 frames apart, each revealed from the bottom up, goes back to
// camera 1 and ends the loop, and the tear-down runs. Recorded and played back in sync.
#include "vantir/HeskRunSupport.hpp"

#include "Core/HeskGameLists.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Map/HeskLevelNames.hpp"
#include "Map/HeskMap.hpp"
#include "Menus/HeskCreditsController.hpp"
#include "Renderer/DebugFont.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace HeskCreditsEndToEndTests {

namespace {

constexpr s32 kDisplayWidth = 640;
constexpr s32 kDisplayHeight = 240;
constexpr s16 kPath = Fixtures::kHeskSampleCreditsPath;

// The wipe watched frame by frame: the first change's, from camera 1 to camera 2.
constexpr s16 kWipedFrom = 1;
constexpr s16 kWipedTo = 2;
// Its frames after the change, and the one half-way through: 4 of its 8 steps of 30 rows.
constexpr int kWipeFramesWatched = 10;
constexpr int kHalfWayFrame = 4;

constexpr char kControllerLine[] = "Controller: ";
constexpr char kAskedLine[] = "Asked: ";
constexpr char kWipeLine[] = "Wipe to camera 2: ";
constexpr char kHalfWayLine[] = "Half-way video memory: ";
constexpr char kLoopEndLine[] = "Loop ended: ";
constexpr char kTearDownLine[] = "Debug text after the run: ";

// The golden of all of video memory half-way through the wipe from camera 1 to camera 2: camera 2's
// bands over the bottom 120 lines, camera 1's above them. Our own output: when a change to the
// drawing moves it, the test's failure shows the hash found; look at the picture (the wipe's rows
// are checked beside it), then take that value.
constexpr char kHalfWayHash[] = "ae439d5bd643af25";

// A camera picture holds video memory's own units, which read back as the console's colour words.
u16 ConsoleWord(u16 picturePixel)
{
    const u16 r = (picturePixel >> 11) & 31;
    const u16 g = (picturePixel >> 6) & 31;
    const u16 b = picturePixel & 31;
    return static_cast<u16>(r | (g << 5) | (b << 10));
}

bool RowShows(const std::vector<u16>& shown, s32 y, s16 camera)
{
    for (s32 x = 0; x < kDisplayWidth; ++x)
    {
        if (shown[static_cast<std::size_t>(y * kDisplayWidth + x)] !=
            ConsoleWord(Fixtures::HeskSampleCreditsPixel(camera, x, y)))
        {
            return false;
        }
    }
    return true;
}

// How many of the display's rows, counted from the bottom, show the new camera's picture with the
// old one's above them; -1 when the display is anything else.
int RowsRevealed(s16 oldCamera, s16 newCamera)
{
    const std::vector<u16> shown = Fixtures::ConsoleColours(0, 0, kDisplayWidth, kDisplayHeight);
    s32 y = kDisplayHeight;
    while (y > 0 && RowShows(shown, y - 1, newCamera))
    {
        --y;
    }
    for (s32 above = 0; above < y; ++above)
    {
        if (!RowShows(shown, above, oldCamera))
        {
            return -1;
        }
    }
    return kDisplayHeight - y;
}

const Hesk::CreditsController* FindController()
{
    for (s32 i = 0; Hesk::gBaseGameObject_list_9F2DF0 && i < Hesk::gBaseGameObject_list_9F2DF0->Size(); ++i)
    {
        if (auto* credits = dynamic_cast<const Hesk::CreditsController*>(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(i)))
        {
            return credits;
        }
    }
    return nullptr;
}

// Both runs watch the same frames: the first takes the map to the credits; then every camera change
// the controller asks for, with the frame counter it asked at and the loop's break flag, and the
// first change's wipe frame by frame.
int sFrame = 0;

void OnFrame()
{
    static bool sControllerSeen = false;
    static int sWipeFrame = 0;
    ++sFrame;

    Hesk::Map& map = Hesk::gMap_507BA8;
    if (!sControllerSeen)
    {
        if (const Hesk::CreditsController* credits = FindController())
        {
            sControllerSeen = true;
            std::printf("%scamera %d, first change at frame %d, exists flag %d\n", kControllerLine,
                        credits->mCurrentCamera, credits->mNextCameraTimer, Hesk::gCreditsControllerExists_507684);
        }
    }
    if (map.mChangeState == 2 && map.mNextLevel == Hesk::kCreditsLevel)
    {
        std::printf("%slevel %d path %d camera %d effect %d at frame %d, break %d, loop frame %d\n", kAskedLine,
                    map.mNextLevel, map.mNextPath, map.mNextCamera, static_cast<int>(map.mSwapEffect),
                    static_cast<int>(Hesk::gnFrameCount_507670), Hesk::sBreakGameLoop_507B78, sFrame);
    }
    if (sWipeFrame == 0 && map.mCurrentLevel == Hesk::kCreditsLevel && map.mCurrentCamera == kWipedTo)
    {
        sWipeFrame = 1;
    }
    if (sWipeFrame > 0 && sWipeFrame <= kWipeFramesWatched)
    {
        std::printf("%sframe %d rows %d swappers %d counter %d\n", kWipeLine, sWipeFrame,
                    RowsRevealed(kWipedFrom, kWipedTo), Hesk::sNumCamSwappers_507668,
                    static_cast<int>(Hesk::gnFrameCount_507670));
        if (sWipeFrame == kHalfWayFrame)
        {
            std::printf("%s%016llx\n", kHalfWayLine,
                        static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
        }
        ++sWipeFrame;
    }
    if (sFrame == 1)
    {
        map.SetActiveCam_444660(Hesk::LevelIds::eCredits_10, kPath, 1, Hesk::CameraSwapEffects::eInstantChange_0, 0,
                                0);
    }
    std::fflush(stdout);
}

// The launcher's run in a child on the fast clock; the loop ends by itself. After it, the frames it
// ran and the debug text the tear-down leaves.
Fixtures::ChildResult RunCredits(const HeskRun::fs::path& folder, const std::string& args)
{
    return Fixtures::RunInChild(
        folder,
        [args] {
            Fixtures::UseFastClock();
            Game_SetFrameObserverForTests(&OnFrame);
            WinMain(nullptr, nullptr, args.c_str(), 1);
            std::printf("%safter loop frame %d, break %d\n", kLoopEndLine, sFrame, Hesk::sBreakGameLoop_507B78);
            std::string text = sTexts_C27640[0].src_txt;
            for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n'))
            {
                text.replace(at, 1, "|");
            }
            std::printf("%s%s\n", kTearDownLine, text.c_str());
            std::fflush(stdout);
        },
        Fixtures::kProgramTimeLimitMs);
}

class HeskCreditsEndToEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        sFolder = new Fixtures::TempDir();
        HeskRun::WriteSampleFolder(sFolder->path());
        sRecorded = new Fixtures::ChildResult(RunCredits(sFolder->path(), " Hesk -record=credits.rec -flush"));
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

Fixtures::TempDir* HeskCreditsEndToEndTest::sFolder = nullptr;
Fixtures::ChildResult* HeskCreditsEndToEndTest::sRecorded = nullptr;

struct Asked
{
    int level = -1;
    int path = -1;
    int camera = -1;
    int effect = -1;
    int frame = -1;
    int breaks = -1;
    int loopFrame = -1;
};

std::vector<Asked> AskedOf(const Fixtures::ChildResult& run)
{
    std::vector<Asked> asked;
    for (const std::string& line : HeskRun::SeenAll(run, kAskedLine))
    {
        Asked a;
        std::sscanf(line.c_str(), "level %d path %d camera %d effect %d at frame %d, break %d, loop frame %d",
                    &a.level, &a.path, &a.camera, &a.effect, &a.frame, &a.breaks, &a.loopFrame);
        asked.push_back(a);
    }
    return asked;
}

} // namespace

TEST_F(HeskCreditsEndToEndTest, CamerasTwoToTwentyFourFollowSixtyFramesApartThenCameraOneEndsTheLoop)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    EXPECT_EQ(sRecorded->exitCode, 0) << sRecorded->output;
    // Camera 1's record made the controller once, on camera 1.
    const std::vector<std::string> made = HeskRun::SeenAll(*sRecorded, kControllerLine);
    ASSERT_EQ(made.size(), 1u) << sRecorded->output;
    int firstChange = -1;
    ASSERT_EQ(std::sscanf(made[0].c_str(), "camera 1, first change at frame %d, exists flag 1", &firstChange), 1)
        << made[0];

    const std::vector<Asked> asked = AskedOf(*sRecorded);
    ASSERT_EQ(asked.size(), 24u) << sRecorded->output;
    for (std::size_t i = 0; i < asked.size(); ++i)
    {
        SCOPED_TRACE("change " + std::to_string(i + 1));
        const bool last = i + 1 == asked.size();
        EXPECT_EQ(asked[i].level, Hesk::kCreditsLevel);
        EXPECT_EQ(asked[i].path, kPath);
        EXPECT_EQ(asked[i].camera, last ? 1 : static_cast<int>(i) + 2);
        EXPECT_EQ(asked[i].effect, static_cast<int>(Hesk::CameraSwapEffects::eBottomToTop_3));
        EXPECT_EQ(asked[i].frame, firstChange + 60 * static_cast<int>(i));
        EXPECT_EQ(asked[i].breaks, last ? 1 : 0);
    }

    // The loop ended after the frame that asked for camera 1 again, at its exit sync point, which
    // is the recording's last.
    const std::vector<HeskRun::Frame> frames =
        HeskRun::Frames(Fixtures::ReadFileBytes(sFolder->path() / "credits.rec"));
    ASSERT_FALSE(frames.empty());
    ASSERT_FALSE(frames.back().syncIds.empty());
    EXPECT_EQ(frames.back().syncIds.back(), 13u);
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kLoopEndLine),
              "after loop frame " + std::to_string(asked.back().loopFrame) + ", break 1");
    // The tear-down ran to its end.
    const std::string text = HeskRun::Seen(*sRecorded, kTearDownLine);
    EXPECT_NE(text.find("Jex's Vexmoor Demo Done|"), std::string::npos) << text;
    EXPECT_EQ(sRecorded->output.find("Couldn't find HKP01C"), std::string::npos) << sRecorded->output;
}

TEST_F(HeskCreditsEndToEndTest, TheWipeRevealsThirtyRowsAFrameFromTheBottomWhileTheGameStandsInCameraSwapMode)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    // Eight steps of 30 rows, the frame counter standing still from the frame that asked while the
    // swapper lives; the step after the last ends the swap and the counter goes on.
    const std::vector<std::string> wipe = HeskRun::SeenAll(*sRecorded, kWipeLine);
    ASSERT_EQ(wipe.size(), static_cast<std::size_t>(kWipeFramesWatched)) << sRecorded->output;
    const std::vector<Asked> asked = AskedOf(*sRecorded);
    ASSERT_FALSE(asked.empty());
    const int counter = asked[0].frame;
    std::vector<std::string> expected;
    for (int frame = 1; frame <= 8; ++frame)
    {
        expected.push_back("frame " + std::to_string(frame) + " rows " + std::to_string(30 * frame) +
                           " swappers 1 counter " + std::to_string(counter));
    }
    expected.push_back("frame 9 rows 240 swappers 1 counter " + std::to_string(counter));
    expected.push_back("frame 10 rows 240 swappers 0 counter " + std::to_string(counter + 1));
    EXPECT_EQ(wipe, expected);
    EXPECT_EQ(HeskRun::Seen(*sRecorded, kHalfWayLine), kHalfWayHash);
}

TEST_F(HeskCreditsEndToEndTest, PlaybackRollsTheSameCamerasAndShowsTheSameWipeInSync)
{
    ASSERT_TRUE(sRecorded->exited) << sRecorded->output;
    const Fixtures::ChildResult played = RunCredits(sFolder->path(), " Hesk -play=credits.rec -fastest");
    ASSERT_TRUE(played.exited) << played.output;
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(played.output.find("de-sync"), std::string::npos) << played.output;
    for (const char* line : {kControllerLine, kAskedLine, kWipeLine, kHalfWayLine, kLoopEndLine, kTearDownLine})
    {
        EXPECT_EQ(HeskRun::SeenAll(played, line), HeskRun::SeenAll(*sRecorded, line)) << line;
    }
    EXPECT_EQ(HeskRun::SeenAll(played, kAskedLine).size(), 24u);
}

} // namespace HeskCreditsEndToEndTests
