// The hidden sequences in the sample, recorded live with run held on the keyboard and played back:
// on the menu's front page the movie-list sequence opens the movie list; on the first level the
// path-skip sequence loads the image the level archive keeps for the continue point under the
// hero's start, and he stands in the left camera where that image says.
#include "Input/InputCommands.hpp"
#include "Map/Map.hpp"
#include "Menus/CheatController.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Menus/Quicksave.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace CheatControllerEndToEndTests {

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;
using Fixtures::PushQuit;

// The script types only once the menu listens on camera 1, and counts the sequence as taken once
// it listens on camera 6.
constexpr s16 kFrontPageCamera = 1;
constexpr s16 kMovieListCamera = 6;

// The default case is the right arrow. The cheat table holds nothing but the four direction codes,
// so no other code reaches it; a sequence with some other button in it would need its own case
// here.
s32 ScancodeOf(u32 code)
{
    switch (code)
    {
        case InputCommands::eUp:
            return SDL_SCANCODE_UP;
        case InputCommands::eDown:
            return SDL_SCANCODE_DOWN;
        case InputCommands::eLeft:
            return SDL_SCANCODE_LEFT;
        default:
            return SDL_SCANCODE_RIGHT;
    }
}

// Shift (run) held, each code's arrow pressed and let go, then shift let go.
void TypeWithRunHeld(const u32* codes, s32 count)
{
    // Shift goes down a frame before the first arrow and comes up after the last, so each arrow
    // finds run already held. A press of run counts as a wrong code, so pressing it between two
    // arrows would throw away the progress made.
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
    for (s32 i = 0; i < count; ++i)
    {
        PressKey(ScancodeOf(codes[i]));
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
}

void MovieListScript()
{
    if (!Lockstep::WaitUntil([] { return MenuListensOn(kFrontPageCamera); }))
    {
        return GiveUp("frontPage");
    }
    TypeWithRunHeld(kCheatFmvCodes, kCheatFmvLength);
    if (!Lockstep::WaitUntil([] { return MenuListensOn(kMovieListCamera); }, 200))
    {
        // The camera is marked before giving up, so that a failed run still tells which screen the
        // menu stayed on.
        Mark("camera", {gMap_5C3030.currentCamera});
        return GiveUp("movieList");
    }
    const MainMenuController* menu = sCurrentMainMenuController;
    // The test compares these four in this order with {6, 1, 0, 1}: the list's camera, its mode
    // on, the flag at 0 although the sequence flips it, and the shown list being the movie list.
    Mark("movieList", {gMap_5C3030.currentCamera, menu->mMovieListMode, sEnableCheatFMV_5C1BEC,
                       pDemosOrFmvs_BB4414 == sMainMenuMovieList ? 1 : 0});
    WriteMarks();
    PushQuit();
}

void PathSkipScript()
{
    // The id is stored low byte first: bytes 0x2A and 0x01 give 42 + 256 = 298.
    const auto saveId = [] {
        const u8* at = sActiveQuicksaveData_BAF7F8 + kQuicksaveWorldInfoOffset + kWorldInfoSaveFileIdOffset;
        return static_cast<long long>(at[0] | (at[1] << 8));
    };
    // The id and the hero's place are marked before the typing, because the skip puts the
    // archive's image into the same buffer and moves him.
    Mark("saveId", {saveId()});
    MarkHero("before");
    TypeWithRunHeld(kCheatPathSkipCodes, kCheatPathSkipLength);
    // A changed camera alone is not enough: the hero must be there and no object states may be
    // pending, or his position could be read before the image has set it.
    if (!Lockstep::WaitUntil([] {
            return gMap_5C3030.currentCamera == Fixtures::kSamplePathSkipCamera && LiveHero() &&
                   gMap_5C3030.pendingObjectStates == nullptr;
        }, 200))
    {
        return GiveUp("skip");
    }
    MarkHero("skipped");
    Mark("objectCount", {static_cast<long long>(sActiveQuicksaveData_BAF7F8[kQuicksaveObjectCountOffset] |
                                                (sActiveQuicksaveData_BAF7F8[kQuicksaveObjectCountOffset + 1] << 8))});
    // The recording goes on for ten frames after the load, so the playback has some play on the
    // loaded image to match as well.
    Lockstep::WaitFrames(10);
    WriteMarks();
    PushQuit();
}

TEST(CheatControllerEndToEndTest, TheMovieListSequenceOnTheFrontPageOpensTheMovieListAndPlaysBack)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());
    const Fixtures::ChildResult live = RecordLive(dir.path(), "movies.rec", &MovieListScript, 300000);
    ASSERT_TRUE(live.exited) << live.output;
    const Marks marks = ReadMarks(dir.path());
    // The count is asserted first, since the lookup below needs the mark to exist; a script that
    // gave up early never wrote it.
    ASSERT_EQ(marks.count("movieList"), 1u) << Describe(marks) << live.output;
    EXPECT_EQ(marks.at("movieList"), (std::vector<long long>{kMovieListCamera, 1, 0, 1}));
    ExpectPlaysBack(dir.path(), "movies.rec");
}

TEST(CheatControllerEndToEndTest, ThePathSkipSequenceBringsTheHeroWhereTheArchivesImageSaysAndPlaysBack)
{
    using enum HeroMark::Field;
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), "skip.rec", &PathSkipScript, 300000);
    ASSERT_TRUE(live.exited) << live.output;
    const Marks marks = ReadMarks(dir.path());
    ASSERT_EQ(marks.count("skipped"), 1u) << Describe(marks) << live.output;
    EXPECT_EQ(marks.at("saveId")[0], Fixtures::kSampleContinuePointSaveId);
    EXPECT_EQ(marks.at("before")[kCamera], Fixtures::kSampleStartCamera);
    const std::vector<long long>& skipped = marks.at("skipped");
    EXPECT_EQ(skipped[kCamera], Fixtures::kSamplePathSkipCamera);
    // Positions are fixed point with 16 fraction bits, so a whole x of 100 would be marked as 100
    // << 16 = 6553600.
    EXPECT_EQ(skipped[kX], static_cast<long long>(Fixtures::SamplePathSkipX()) << 16);
    EXPECT_EQ(skipped[kY], static_cast<long long>(Fixtures::SampleFloorY()) << 16);
    EXPECT_EQ(marks.at("objectCount")[0], kPathSkipObjectCount);
    EXPECT_EQ(Fixtures::FindLine(live.Lines(), "Path skip"), -1) << live.output;
    ExpectPlaysBack(dir.path(), "skip.rec");
}

} // namespace

} // namespace CheatControllerEndToEndTests
