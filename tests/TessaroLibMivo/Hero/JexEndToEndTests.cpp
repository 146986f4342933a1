// The engine run in the sample folder with the hero: a recorded run shows him land and stand in
// its object states; a walk, a running jump over the floor's gap and a walk off the high drop at
// the floor's end, a shot from the local well and a walk into the gap's death drop are recorded
// live, and so is a walk through the start camera's door and out of its target door in the left
// camera; each plays back to its quit without a mismatch. The climb onto the ledge, the well's shot
// and the walk through the door are played back once more in a real window, whose last still
// picture shows where he ended. A
// chant beside the bird portal opens it and a hop takes him through it to its exit in the left
// camera, leaving chant sparkles about him, and the left camera's hand stone shows its two cameras
// in turn after the iris has closed around him; the same runs in a real window show both, and the
// iris's bands darkening all but his surroundings. Two golden pictures show a pair of the open
// portal's rings growing at its ends. The walk into the death drop shows his death birds glowing
// over the drop and then flaring (two golden pictures), and ends with the death's quick load, which
// stands him again at the continue point under his start.
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Grid.hpp"
#include "Effects/DeathBirdParticle.hpp"
#include "Game/GameRun.hpp"
#include "Launcher.hpp"
#include "Sdl/SdlEvents.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/FrameLockstep.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/WindowEvents.hpp"
#include "fixtures/Common/XwdImage.hpp"
#include "fixtures/Mivo/CameraFile.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

namespace JexEndToEndTests {

namespace fs = std::filesystem;

namespace {

using namespace SampleRun;
using namespace SampleRun::Script;

constexpr std::uint32_t kInputTag = 0x00101010;
constexpr std::size_t kFramesToRecord = 60;
// A hash of the hero's picture in the climb's last window picture: the hero standing on the ledge.
constexpr std::uint64_t kClimbEndPictureHash = 12171324531880950823ull;

TEST(JexEndToEndTest, ARecordedRunWithTheHeroLandsHimAndPlaysBackExactly)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult record = RecordSceneLive(dir.path(), "hero.rec", [] {
        WaitForFrame(kFramesToRecord);
        PushQuit();
    }, 120000);
    ASSERT_TRUE(record.exited) << record.output;
    ASSERT_EQ(record.exitCode, 0) << record.output;
    EXPECT_EQ(Fixtures::FindLine(record.Lines(), "Couldn't find JEX"), -1) << record.output;

    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / "hero.rec");
    const std::vector<HeroState> states = HeroStates(bytes);
    ASSERT_FALSE(states.empty()) << "the hero is in the recorded object states";
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], 3);
    EXPECT_EQ(runs[1], 16);
    EXPECT_EQ(runs[2], 0);
    // Standing on the sample's floor.
    EXPECT_EQ(states.back().y, Fixtures::SampleFloorY() * 0x10000);

    ExpectPlaysBack(dir.path(), "hero.rec");
}


TEST(JexEndToEndTest, AWalkRecordedLivePlaysBackWithTheSameStates)
{
    constexpr std::size_t kPressAt = 30;
    constexpr std::size_t kReleaseAt = 75;
    constexpr std::size_t kQuitAt = 110;

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // The engine's own run, recording, with the right arrow held for a while through the window's
    // events; the run ends at the quit, which headless is answered without a box.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), "walk.rec", [] {
        WaitForFrame(kPressAt);
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForFrame(kReleaseAt);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForFrame(kQuitAt);
        PushQuit();
    }, 120000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / "walk.rec")) << live.output;

    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / "walk.rec");
    const std::vector<HeroState> states = HeroStates(bytes);
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    ASSERT_GE(runs.size(), 9u) << live.output;
    // He lands, stands, greets the first level (motion 9) as he does on arriving there, and sets off.
    EXPECT_EQ(std::vector<std::uint16_t>(runs.begin(), runs.begin() + 7),
              (std::vector<std::uint16_t>{3, 16, 0, 9, 0, 6, 1}));
    EXPECT_TRUE(runs[runs.size() - 2] == 4 || runs[runs.size() - 2] == 5) << runs[runs.size() - 2];
    EXPECT_EQ(runs.back(), 0);
    // He walked right a grid ninth a frame, and stands on the grid.
    constexpr std::int32_t kWalk = 25 * 0x10000 / 9;
    std::size_t walkFrames = 0;
    for (std::size_t i = 1; i < states.size(); ++i)
    {
        if (states[i].motion == 1 && states[i - 1].motion == 1)
        {
            const std::int32_t dx = states[i].x - states[i - 1].x;
            EXPECT_TRUE(std::abs(dx - kWalk) <= 8 || (states[i].x & 0xFFFF) == 0) << i << ": " << dx;
            ++walkFrames;
        }
    }
    EXPECT_GT(walkFrames, 10u);
    EXPECT_EQ(states.back().x & 0xFFFF, 0);
    EXPECT_EQ((states.back().x >> 16) % 375 % 25, 12);
    EXPECT_GT(states.back().x, states.front().x + 50 * 0x10000);

    ExpectPlaysBack(dir.path(), "walk.rec");

    // The playback checks every frame: the same recording with the pad words that walked him
    // cleared ends at the first frame in which he does not set off.
    std::vector<std::uint8_t> stood = bytes;
    bool found = false;
    for (const Fixtures::RecordAt& record : Fixtures::ReadRecords(bytes))
    {
        if (record.tag == kInputTag && Fixtures::GetU32(bytes, record.payloadOffset) != 0)
        {
            Fixtures::PutU32(stood, record.payloadOffset, 0);
            found = true;
        }
    }
    ASSERT_TRUE(found);
    Fixtures::WriteFileBytes(dir.path() / "stood.rec", stood);
    const Fixtures::ChildResult play =
        Fixtures::RunProgram(VANTIR_EXE, {"-play=stood.rec", "-fastest"}, dir.path());
    EXPECT_TRUE(play.signalled) << play.output;
    EXPECT_NE(Fixtures::FindLine(play.Lines(), "Play back de-synced"), -1) << play.output;
}


// The frames a recording holds.
std::size_t RecordedFrames(const char* file)
{
    return Fixtures::CountRecords(Fixtures::ReadRecords(Fixtures::ReadFileBytes(file)), kFrameCounterTag);
}

// Once the run has recorded a few frames: runs right (Shift and the right arrow held) and clears the
// sample's gap with a running jump, returning when he has landed beyond it, keys still held.
void RunAndJumpTheGap()
{
    constexpr std::size_t kPressAt = 30;
    // Jump is pressed this far before the gap: the take-off then comes, whichever of the run's
    // four jump frames takes it and a frame or two of the key's delay, where the jump clears it.
    constexpr s32 kJumpBeforeGap = 105;
    static const s32 sGapLeft = Fixtures::SampleGapLeftX();
    WaitForHero([](const HeroState&) { return Lockstep::Frames() >= kPressAt; });
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LSHIFT);
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    WaitForHero([](const HeroState& hero) {
        return hero.motion == 33 && hero.x >= (sGapLeft - kJumpBeforeGap) * 0x10000;
    });
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_SPACE);
    // Once the jump has begun the key is not needed; held on, it would jump again after landing.
    WaitForHero([](const HeroState& hero) { return hero.motion == 30; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_SPACE);
    WaitForHero([](const HeroState& hero) { return hero.motion != 31 && hero.motion != 30; });
}

TEST(JexEndToEndTest, ARunningJumpRecordedLiveClearsTheGapAndPlaysBack)
{
    constexpr std::size_t kFramesAfterLanding = 40;
    static const s32 sGapLeft = Fixtures::SampleGapLeftX();
    static const s32 sGapRight = Fixtures::SampleGapRightX();
    static const s32 sFloorY = Fixtures::SampleFloorY();

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), "jump.rec", [] {
        RunAndJumpTheGap();
        // Let go on the far side, so that he stops before the floor ends.
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LSHIFT);
        Lockstep::WaitFrames(kFramesAfterLanding);
        PushQuit();
    }, 180000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / "jump.rec")) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / "jump.rec"));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    for (const HeroState& state : states)
    {
        // He lands beyond the gap, on the floor.
        if (state.motion == 32)
        {
            EXPECT_GT(state.x, sGapRight * 0x10000);
            EXPECT_EQ(state.y, sFloorY * 0x10000);
        }
    }
    const std::vector<std::uint16_t> jump = {39, 33, 30, 31, 32};
    const auto at = std::search(runs.begin(), runs.end(), jump.begin(), jump.end());
    ASSERT_NE(at, runs.end()) << ::testing::PrintToString(runs) << live.output;
    ASSERT_NE(at + 5, runs.end()) << ::testing::PrintToString(runs);
    const std::uint16_t after = *(at + 5);
    EXPECT_TRUE(after == 54 || after == 55 || after == 25) << after;
    // Taking off before the gap and never falling into it.
    for (const HeroState& state : states)
    {
        if (state.motion == 30)
        {
            EXPECT_LE(state.x, sGapLeft * 0x10000);
        }
        EXPECT_LE(state.y, sFloorY * 0x10000) << ::testing::PrintToString(runs);
    }

    ExpectPlaysBack(dir.path(), "jump.rec");
}

constexpr const char* kDropRecording = "drop.rec";

TEST(JexEndToEndTest, AWalkOffTheHighDropIsAFatalLandingRecordedLiveAndPlayedBack)
{
    constexpr std::size_t kFramesAfterDeath = 20;

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // Over the gap with a running jump, then, with run let go, on at a walk off the floor's end.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kDropRecording, [] {
        RunAndJumpTheGap();
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LSHIFT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 57; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        const std::size_t died = Lockstep::Frames();
        WaitForHero([died](const HeroState&) {
            return Lockstep::Frames() >= died + kFramesAfterDeath;
        });
        PushQuit();
    }, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kDropRecording)) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kDropRecording));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    // Walking, off the edge, perhaps the plain fall, the fatal landing, dead.
    const auto edge = std::find(runs.begin(), runs.end(), std::uint16_t{93});
    ASSERT_NE(edge, runs.end()) << ::testing::PrintToString(runs) << live.output;
    ASSERT_NE(edge, runs.begin());
    EXPECT_EQ(*(edge - 1), 1) << ::testing::PrintToString(runs);
    std::vector<std::uint16_t> after(edge + 1, runs.end());
    if (!after.empty() && after.front() == 85)
    {
        after.erase(after.begin());
    }
    EXPECT_EQ(after, (std::vector<std::uint16_t>{84, 57})) << ::testing::PrintToString(runs);

    // He left the floor at its end and lies on the floor below, at 0 health, for the 30 frames
    // after the landing.
    std::size_t landingFrames = 0;
    for (const HeroState& state : states)
    {
        if (state.motion == 93)
        {
            EXPECT_GE(state.x, Fixtures::SampleDropX() * 0x10000);
        }
        if (state.motion == 84)
        {
            ++landingFrames;
            EXPECT_EQ(state.health, 0);
            EXPECT_EQ(state.y, Fixtures::SampleDropFloorY() * 0x10000);
        }
    }
    EXPECT_EQ(landingFrames, 30u);

    const std::vector<std::string> played = ExpectPlaysBack(dir.path(), kDropRecording);
    // The death motion is built: no line says otherwise.
    for (const std::string& line : played)
    {
        EXPECT_FALSE(line.find("Motion_57_Dead_4589A0") != std::string::npos &&
                     line.find("Not implemented") != std::string::npos)
            << line;
    }
}

constexpr const char* kClimbRecording = "climb.rec";

// A kept picture in which the window shows the start camera, read over the ledge: the camera's
// picture is vertical strips, one colour each, so the hero is whatever differs from his column's
// colour below the floor. Not found when the picture shows something else.
WindowPicture ReadLedgePicture(const WindowShots& kept, const fs::path& file)
{
    WindowPicture picture;
    const s32 winX = kept.winX;
    const s32 winY = kept.winY;
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(file);
        if (!image || image->width < static_cast<std::uint32_t>(winX + kWindowWidth) ||
            image->height < static_cast<std::uint32_t>(winY + kWindowHeight))
        {
            picture.description = file.string() + ": no window";
            return picture;
        }
        const auto window = [&](s32 x, s32 y) {
            return image->Pixel(static_cast<std::uint32_t>(winX + x), static_cast<std::uint32_t>(winY + y));
        };
        const auto at = [&](s32 column, s32 line) { return window(column * kWindowWidth / kDisplayWidth, 2 * line); };
        // The camera shows: the first strips are each of one colour, not black, unlike their
        // right-hand neighbours (a window that is gone shows none of that).
        bool shows = true;
        for (s32 strip = 0; strip < 4 && shows; ++strip)
        {
            const std::uint32_t a = window(16 * strip + 3, 2 * kBandsOnlyLine);
            shows = a != 0 && a == window(16 * strip + 12, 2 * kBandsOnlyLine) &&
                    a != window(16 * strip + 19, 2 * kBandsOnlyLine);
        }
        if (!shows)
        {
            picture.description = file.string() + ": not the start camera";
            return picture;
        }
        const s32 ledgeLine = Fixtures::SampleLedgeY() - kStartCameraTop;
        const s32 floorLine = Fixtures::SampleFloorY() - kStartCameraTop;
        // Clear of the status board on the right.
        const s32 left = Fixtures::SampleLedgeHoistLeftX() - kStartCameraLeft - 60;
        const s32 right = Fixtures::SampleLedgeHoistRightX() - kStartCameraLeft + 20;
        // The camera's decorations are drawn too: they are not the hero.
        const std::vector<Fixtures::PathRecordDesc> decorations = Fixtures::SampleDecorationRecords();
        const auto onDecoration = [&](s32 column, s32 line) {
            return std::any_of(decorations.begin(), decorations.end(), [&](const Fixtures::PathRecordDesc& d) {
                return column >= d.left - kStartCameraLeft - 1 && column <= d.right - kStartCameraLeft + 1 &&
                       line >= d.top - kStartCameraTop - 1 && line <= d.bottom - kStartCameraTop + 1;
            });
        };
        s32 heroTopLine = -1;
        for (s32 line = ledgeLine - 90; line < floorLine; ++line)
        {
            for (s32 column = left; column <= right; ++column)
            {
                const std::uint32_t under = at(column, kBandsOnlyLine);
                if (WindowShowsShadowOver(at(column, line), under))
                {
                    ++picture.shadowPixels;
                }
                else if (at(column, line) != under && !onDecoration(column, line))
                {
                    heroTopLine = heroTopLine < 0 ? line : heroTopLine;
                    picture.heroBottomLine = std::max(picture.heroBottomLine, line);
                    picture.heroLeft = picture.heroLeft < 0 ? column : std::min(picture.heroLeft, column);
                    picture.heroRight = std::max(picture.heroRight, column);
                }
            }
        }
        // The hero's own picture, one pixel a display column and line from his top left, the camera
        // behind him left out: where exactly the live run stopped him does not matter.
        std::uint64_t hash = 14695981039346656037ull;
        for (s32 line = heroTopLine; heroTopLine >= 0 && line <= picture.heroBottomLine; ++line)
        {
            for (s32 column = picture.heroLeft; column <= picture.heroRight; ++column)
            {
                const std::uint32_t pixel = at(column, line);
                hash = (hash ^ (pixel == at(column, kBandsOnlyLine) ? 0xFF000000u : pixel)) * 1099511628211ull;
            }
        }
        picture.found = true;
        picture.hash = hash;
        picture.description = file.string() + ": hero lines to " + std::to_string(picture.heroBottomLine) +
                              ", columns " + std::to_string(picture.heroLeft) + " to " +
                              std::to_string(picture.heroRight) + ", hash " + std::to_string(hash);
        return picture;
    }
}

WindowPicture LastWindowPicture(const fs::path& shots)
{
    return NewestStillPicture(shots, ReadLedgePicture);
}

// Whether the run's log says the motion's handler is not built yet.
TEST(JexEndToEndTest, AClimbOntoTheLedgeRecordedLivePlaysBack)
{
    constexpr std::size_t kPressAt = 30;
    constexpr std::size_t kFramesAfterClimb = 45;
    // The climb over the top is awaited for at most this many frames after the hand-over.
    constexpr std::size_t kFramesInTheClimb = 60;
    static const s32 sHoistLeft = Fixtures::SampleLedgeHoistLeftX();
    static const s32 sLedgeY = Fixtures::SampleLedgeY();

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // A walk right until under the ledge, then up with jump from standing.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kClimbRecording, [] {
        WaitForHero([](const HeroState& hero) {
            return Lockstep::Frames() >= kPressAt && hero.motion == 0;
        });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.x >= (sHoistLeft + 20) * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_SPACE);
        WaitForHero([](const HeroState& hero) { return hero.motion == 13; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_SPACE);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
        WaitForHero([](const HeroState& hero) { return hero.motion != 13 && hero.motion != 14; });
        const std::size_t handedOver = Lockstep::Frames();
        WaitForHero([handedOver](const HeroState& hero) {
            return hero.motion == 0 || Lockstep::Frames() >= handedOver + kFramesInTheClimb;
        });
        const std::size_t climbed = Lockstep::Frames();
        WaitForHero([climbed](const HeroState&) {
            return Lockstep::Frames() >= climbed + kFramesAfterClimb;
        });
        PushQuit();
    }, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kClimbRecording)) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kClimbRecording));
    std::vector<std::uint16_t> runs;
    bool stood = false;
    for (const HeroState& state : states)
    {
        if (runs.empty() || runs.back() != state.motion)
        {
            runs.push_back(state.motion);
        }
        // Once down from his start, never above the ledge's floor.
        stood = stood || state.motion == 0;
        if (stood)
        {
            EXPECT_GE(state.y, sLedgeY * 0x10000);
        }
    }
    // Standing, the hoist's take-off and flight, then the climb over the top, handed over at once.
    const std::vector<std::uint16_t> hoist = {0, 13, 14, 65};
    const auto at = std::search(runs.begin(), runs.end(), hoist.begin(), hoist.end());
    ASSERT_NE(at, runs.end()) << ::testing::PrintToString(runs) << live.output;
    const auto firstClimb = std::find_if(states.begin(), states.end(), [](const HeroState& s) { return s.motion == 65; });
    ASSERT_NE(firstClimb, states.end());
    EXPECT_EQ(firstClimb->y, sLedgeY * 0x10000);
    EXPECT_GE(firstClimb->x, sHoistLeft * 0x10000);
    EXPECT_LE(firstClimb->x, Fixtures::SampleLedgeHoistRightX() * 0x10000);
    // The take-off is from the floor below.
    for (auto state = states.begin(); state != firstClimb; ++state)
    {
        if (state->motion == 13)
        {
            EXPECT_EQ(state->y, Fixtures::SampleFloorY() * 0x10000);
        }
    }

    // Over the top: he stands on the ledge's floor.
    EXPECT_EQ(runs.back(), 0) << ::testing::PrintToString(runs);
    EXPECT_EQ(states.back().y, sLedgeY * 0x10000);
    EXPECT_EQ(std::count(runs.begin(), runs.end(), std::uint16_t{13}), 1) << ::testing::PrintToString(runs);

    // The same run played back in a real window: its last still picture shows him on the ledge.
    const fs::path shots = dir.path() / "shots";
    const Fixtures::ChildResult windowed =
        Fixtures::RunProgram(std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
                             {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kClimbRecording, shots.string()}, dir.path());
    const std::vector<std::uint8_t> windowedLog = Fixtures::ReadFileBytes(shots / "out.log");
    const std::string windowedText(windowedLog.begin(), windowedLog.end());
    // The playback the recorded run is checked by: to its quit and in step.
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0) << windowed.output << windowedText;
    EXPECT_EQ(windowedText.find("de-sync"), std::string::npos) << windowedText;
    const WindowPicture last = LastWindowPicture(shots);
    ASSERT_TRUE(last.found) << last.description;
    // His feet rest on the ledge's line: his lowest pixels are on the line above it.
    EXPECT_EQ(last.heroBottomLine, sLedgeY - kStartCameraTop - 1) << last.description;
    EXPECT_GT(last.shadowPixels, 0) << "his shadow on the ledge: " << last.description;
    EXPECT_GE(last.heroLeft, sHoistLeft - kStartCameraLeft - 40) << last.description;
    EXPECT_LE(last.heroRight, Fixtures::SampleLedgeHoistRightX() - kStartCameraLeft + 20) << last.description;
    EXPECT_EQ(last.hash, kClimbEndPictureHash) << last.description;
}

constexpr const char* kPortalRecording = "portal.rec";
constexpr const char* kNoPortalExit = "Bird portal exit object not found!";
constexpr std::uint16_t kPortalType = 99;
constexpr const char* kPortalRingsPicture = "portalrings.vram";
constexpr const char* kPortalRingsGrownPicture = "portalringsgrown.vram";
constexpr u64 kExpectedPortalRingsHash = 0x70247DED3A3F55BAull;
constexpr u64 kExpectedPortalRingsGrownHash = 0xBB047CD35D62A9E3ull;
constexpr std::uint16_t kParticleType = 134;
constexpr std::uint16_t kTerminatorType = 74;
constexpr std::uint16_t kChantMotion = 112;
// Kept pictures of the windowed run: every this many copies of the screen (a copy about every
// 0.03 s), besides the last ones.
constexpr int kPictureEvery = 5;


// What a kept picture shows of a one-colour camera: whether the window shows that camera (its
// corners below the floor are of its colour), and the display's pixels that differ from it between
// the given columns, above the floor and below the head-up display's top rows, but for those a
// shadow darkens.
struct CameraPicture
{
    bool shows = false;
    std::vector<std::pair<s32, s32>> figure; // column, line
};

CameraPicture ReadCameraPicture(const Fixtures::XwdImage& image, const WindowShots& kept, int camera, s32 left,
                                s32 right)
{
    CameraPicture picture;
    if (image.width < static_cast<std::uint32_t>(kept.winX + kWindowWidth) ||
        image.height < static_cast<std::uint32_t>(kept.winY + kWindowHeight))
    {
        return picture;
    }
    const auto at = [&](s32 column, s32 line) {
        return image.Pixel(static_cast<std::uint32_t>(kept.winX + column * kWindowWidth / kDisplayWidth),
                           static_cast<std::uint32_t>(kept.winY + 2 * line));
    };
    const s32 floorLine = Fixtures::SampleFloorY() - kCellTop;
    picture.shows = ShowsCameraColour(at(2, kBandsOnlyLine), camera) &&
                    ShowsCameraColour(at(kDisplayWidth - 3, kBandsOnlyLine), camera) &&
                    ShowsCameraColour(at(2, floorLine - 1), camera);
    if (!picture.shows)
    {
        return picture;
    }
    for (s32 line = 60; line < floorLine + 10; ++line)
    {
        for (s32 column = left; column <= right; ++column)
        {
            const std::uint32_t pixel = at(column, line);
            if (!ShowsCameraColour(pixel, camera) && !WindowShowsShadowOver(pixel, at(2, kBandsOnlyLine)))
            {
                picture.figure.emplace_back(column, line);
            }
        }
    }
    return picture;
}

TEST(JexEndToEndTest, AChantOpensTheSamplePortalAndTheHeroHopsThroughToItsExit)
{
    static const s32 sPortalX = Fixtures::SamplePortalX();
    static const s32 sExitX = Fixtures::SamplePortalExitX();
    static const s32 sFloorY = Fixtures::SampleFloorY();
    // A walk let go of comes to a stand on the grid about two blocks (25 each) on: the first stop
    // is then in the portal's camera, beyond the doves' reach (75), the second where the hop, whose
    // take-off carries him 30 on, finds the portal two blocks ahead.
    static const s32 sFirstRelease = kPortalCameraLeft - 40;
    static const s32 sSecondRelease = sPortalX - 95;
    // The terminators' growth in the fixture's frames, their moving apart and some to spare.
    constexpr std::size_t kFramesToOpen = 60;
    constexpr std::size_t kFramesToFirstRings = 34;
    constexpr std::size_t kFramesRingsGrow = 4;
    constexpr std::size_t kFramesAfterExit = 30;

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // Right into the portal's camera, stopping short of the portal, whose doves would fly off
    // nearer; the chant key held until the portal has opened; on up to it, and a hop into it.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kPortalRecording, [] {
        WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= 30 && hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.x >= sFirstRelease * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_0);
        WaitForHero([](const HeroState& hero) {
            return hero.motion == kChantMotion &&
                   Fixtures::ObjectsOfType<BaseGameObject>(static_cast<MivoTypes>(kTerminatorType)).size() >= 2;
        });
        // The open portal's rings at its two ends, kept twice a few frames apart as they grow.
        Lockstep::WaitFrames(kFramesToFirstRings);
        KeepDisplayPicture(kPortalRingsPicture);
        Lockstep::WaitFrames(kFramesRingsGrow);
        KeepDisplayPicture(kPortalRingsGrownPicture);
        Lockstep::WaitFrames(kFramesToOpen - kFramesToFirstRings - kFramesRingsGrow);
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_0);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.x >= sSecondRelease * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_SPACE);
        WaitForHero([](const HeroState& hero) { return hero.motion == 28; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_SPACE);
        // Out at the exit in the left camera, standing.
        WaitForHero([](const HeroState& hero) {
            return hero.x < 2 * kCellWidth * 0x10000 && hero.motion == 0;
        });
        Lockstep::WaitFrames(kFramesAfterExit);
        PushQuit();
    }, 300000);
    ASSERT_TRUE(fs::exists(dir.path() / kPortalRecording)) << live.output;
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kPortalRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    ASSERT_FALSE(live.signalled) << "motions " << ::testing::PrintToString(runs) << ", last at "
                                 << (states.empty() ? -1 : states.back().x >> 16) << ", frames "
                                 << RecordedFrames((dir.path() / kPortalRecording).c_str()) << ", doves "
                                 << MostObjectsOfType(bytes, 35) << ", terminators "
                                 << MostObjectsOfType(bytes, kTerminatorType) << "\n"
                                 << live.output;
    EXPECT_EQ(Fixtures::FindLine(live.Lines(), kNoPortalExit), -1) << live.output;

    EXPECT_EQ(MostObjectsOfType(bytes, kPortalType), 1u);
    EXPECT_EQ(MostObjectsOfType(bytes, kTerminatorType), 2u);
    // The chant leaves its sparkles about him.
    EXPECT_GT(MostObjectsOfType(bytes, kParticleType), 0u);
    // He chants from where the doves stay, in the portal's camera.
    const auto chant = std::find_if(states.begin(), states.end(), [](const HeroState& s) { return s.motion == kChantMotion; });
    ASSERT_NE(chant, states.end()) << ::testing::PrintToString(runs) << live.output;
    EXPECT_GE(chant->x, kPortalCameraLeft * 0x10000);
    EXPECT_LT(chant->x, (sPortalX - 75) * 0x10000);
    // The hop, then out of sight through the portal (falling on unseen until it takes him), never
    // into the gap behind it.
    const std::vector<std::uint16_t> hop = {0, 27, 28};
    const auto hopAt = std::search(runs.begin(), runs.end(), hop.begin(), hop.end());
    ASSERT_NE(hopAt, runs.end()) << ::testing::PrintToString(runs) << live.output;
    for (const HeroState& state : states)
    {
        EXPECT_LT(state.x, Fixtures::SampleGapLeftX() * 0x10000) << ::testing::PrintToString(runs);
    }
    // He stands at the exit, on the floor of the left camera, a grid block to its right.
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().motion, 0) << ::testing::PrintToString(runs);
    EXPECT_EQ(states.back().y, sFloorY * 0x10000);
    EXPECT_GE(states.back().x, (sExitX - 40) * 0x10000) << (states.back().x >> 16);
    EXPECT_LE(states.back().x, (sExitX + 40) * 0x10000) << (states.back().x >> 16);

    // The golden pictures: a new pair of the portal's rings about its two ends, small and bright,
    // then the same pair 4 frames on, grown wide and faded; the chant's orb circles the hero.
    std::vector<u16> rings;
    std::vector<u16> grown;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kPortalRingsPicture, kExpectedPortalRingsHash,
                                                "the portal's rings", kFramesToFirstRings, rings));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kPortalRingsGrownPicture, kExpectedPortalRingsGrownHash,
                                                "the portal's rings grown", kFramesToFirstRings + kFramesRingsGrow,
                                                grown));
    EXPECT_NE(rings, grown);

    // The same run in a real window, with pictures kept through it: one shows the open portal, its
    // two terminators apart over the floor at the portal's place, and the last ones the hero
    // standing at the exit in the left camera.
    const fs::path shots = dir.path() / "shots";
    const Fixtures::ChildResult windowed = Fixtures::RunProgram(
        std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
        {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kPortalRecording, shots.string(), std::to_string(kPictureEvery)}, dir.path());
    const std::vector<std::uint8_t> windowedLog = Fixtures::ReadFileBytes(shots / "out.log");
    const std::string windowedText(windowedLog.begin(), windowedLog.end());
    // The playback the recorded run is checked by: to its quit and in step.
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0) << windowed.output << windowedText;
    EXPECT_EQ(windowedText.find("de-sync"), std::string::npos) << windowedText;
    EXPECT_EQ(windowedText.find(kNoPortalExit), std::string::npos);
    const WindowShots kept = ReadWindowShots(shots);
    ASSERT_TRUE(kept.placed);

    const s32 portalColumn = sPortalX - kPortalCameraLeft;
    bool portalSeen = false;
    std::string portalNotes;
    std::size_t portalPictures = 0;
    for (const fs::path& file : kept.files)
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(file);
        if (!image)
        {
            continue;
        }
        const CameraPicture picture =
            ReadCameraPicture(*image, kept, Fixtures::kSamplePortalCamera, portalColumn - 20, portalColumn + 20);
        if (!picture.shows)
        {
            continue;
        }
        ++portalPictures;
        // Open: two figures at the portal's place, one above the other with a clear gap between.
        std::vector<s32> lines;
        for (const auto& [column, line] : picture.figure)
        {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        s32 parts = lines.empty() ? 0 : 1;
        for (std::size_t i = 1; i < lines.size(); ++i)
        {
            parts += lines[i] - lines[i - 1] > 8 ? 1 : 0;
        }
        portalNotes += file.filename().string() + ": " + std::to_string(picture.figure.size()) + " pixels in " +
                       std::to_string(parts) + " parts; ";
        if (parts == 2)
        {
            portalSeen = true;
        }
    }
    EXPECT_GT(portalPictures, 0u) << "no picture shows the portal's camera";
    EXPECT_TRUE(portalSeen) << portalNotes;

    // The last picture that shows the left camera: the hero at the exit, his feet on the floor.
    const s32 exitColumn = sExitX - kCellWidth;
    bool exitSeen = false;
    std::string exitNote = "no picture shows the exit's camera";
    for (auto file = kept.files.rbegin(); file != kept.files.rend() && !exitSeen; ++file)
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(*file);
        if (!image)
        {
            continue;
        }
        // Not as far left as the snore letters that rise behind the sleeping guard's head.
        const CameraPicture picture =
            ReadCameraPicture(*image, kept, Fixtures::kSamplePortalExitCamera, exitColumn - 45, exitColumn + 60);
        if (!picture.shows)
        {
            continue;
        }
        exitSeen = true;
        s32 bottom = -1;
        s32 leftmost = kDisplayWidth;
        s32 rightmost = -1;
        for (const auto& [column, line] : picture.figure)
        {
            bottom = std::max(bottom, line);
            leftmost = std::min(leftmost, column);
            rightmost = std::max(rightmost, column);
        }
        exitNote = file->string() + ": figure to line " + std::to_string(bottom) + ", columns " +
                   std::to_string(leftmost) + " to " + std::to_string(rightmost);
        // Where the recording has him at its end, with the exit's fading terminators perhaps beside.
        const s32 heroColumn = (states.back().x >> 16) - kCellWidth;
        EXPECT_EQ(bottom, sFloorY - kCellTop - 1) << exitNote;
        EXPECT_LE(leftmost, heroColumn) << exitNote;
        EXPECT_GE(rightmost, heroColumn) << exitNote;
        EXPECT_LE(rightmost - leftmost, 60) << exitNote;
    }
    EXPECT_TRUE(exitSeen) << exitNote;
}

constexpr const char* kWellRecording = "well.rec";

TEST(JexEndToEndTest, AStepIntoTheLocalWellShootsTheHeroAcrossTheGapRecordedLiveAndPlayedBack)
{
    constexpr std::size_t kFramesAfterLanding = 45;
    static const s32 sWellX = Fixtures::SampleWellX();
    static const s32 sGapRight = Fixtures::SampleGapRightX();
    static const s32 sFloorY = Fixtures::SampleFloorY();

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // A walk right, let go short of the well so that he stops on it, then up.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kWellRecording, [] {
        WaitForHero([](const HeroState&) { return Lockstep::Frames() >= 30; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        // The walk's end takes him on to the next grid place or the one after.
        WaitForHero([](const HeroState& hero) { return hero.x >= (sWellX - 45) * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
        WaitForHero([](const HeroState& hero) { return hero.motion == 78; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
        WaitForHero([](const HeroState& hero) { return hero.motion == 80; });
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        Lockstep::WaitFrames(kFramesAfterLanding);
        PushQuit();
    }, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kWellRecording)) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kWellRecording));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    // In, inside, out, down softly (perhaps through a fall), standing.
    const auto in = std::find(runs.begin(), runs.end(), std::uint16_t{78});
    ASSERT_NE(in, runs.end()) << ::testing::PrintToString(runs) << live.output;
    std::vector<std::uint16_t> after(in, runs.end());
    if (after.size() > 4 && after[3] == 85)
    {
        after.erase(after.begin() + 3);
    }
    EXPECT_EQ(after, (std::vector<std::uint16_t>{78, 79, 80, 16, 0})) << ::testing::PrintToString(runs);
    EXPECT_EQ(std::count_if(states.begin(), states.end(), [](const HeroState& s) { return s.motion == 79; }), 16);
    // He stands on the floor beyond the gap, alive.
    EXPECT_GT(states.back().x, sGapRight * 0x10000);
    EXPECT_EQ(states.back().y, sFloorY * 0x10000);
    EXPECT_GT(states.back().health, 0);

    // The same run in a real window: the last still picture shows him standing where he landed, in
    // the portal's camera, on the floor's line.
    const fs::path shots = dir.path() / "shots";
    const Fixtures::ChildResult windowed =
        Fixtures::RunProgram(std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
                             {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kWellRecording, shots.string()}, dir.path());
    const std::vector<std::uint8_t> windowedLog = Fixtures::ReadFileBytes(shots / "out.log");
    const std::string windowedText(windowedLog.begin(), windowedLog.end());
    // The playback the recorded run is checked by: to its quit and in step.
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0) << windowed.output << windowedText;
    EXPECT_EQ(windowedText.find("de-sync"), std::string::npos) << windowedText;
    const s32 landedColumn = (states.back().x >> 16) - kPortalCameraLeft;
    const s32 floorLine = sFloorY - kCellTop;
    const WindowPicture last = NewestStillPicture(shots, [&](const WindowShots& kept, const fs::path& file) {
        return ReadSolidCameraPicture(kept, file, Fixtures::kSamplePortalCamera, landedColumn - 40, landedColumn + 40, floorLine - 60, floorLine + 10);
    });
    ASSERT_TRUE(last.found) << last.description;
    EXPECT_EQ(last.heroBottomLine, floorLine - 1) << last.description;
    EXPECT_LE(last.heroLeft, landedColumn) << last.description;
    EXPECT_GE(last.heroRight, landedColumn) << last.description;
}

constexpr const char* kDeathDropRecording = "deathdrop.rec";
constexpr std::uint16_t kGreeterType = 64;

// The death birds over the drop: their glow a few frames after they rise, then the first flare two
// frames in. The FNV-1a hashes of video memory's display area (Fixtures::Fnv1a64 of its words, row
// by row); to renew them when the picture changes on purpose (the birds' or the flare's art, the
// hero's death, the gap's camera), look at the pictures first (glowing motes over the drop, then
// one of them flaring larger), make sure the other checks pass, then take what the failure prints.
constexpr const char* kBirdGlowPicture = "birdglow.vram";
constexpr const char* kBirdFlarePicture = "birdflare.vram";
constexpr std::size_t kGlowDelay = 10;
constexpr s16 kFlareFramesIn = 2;
constexpr u64 kExpectedBirdGlowHash = 0x668F2AE08ABFD6ECull;
constexpr u64 kExpectedBirdFlareHash = 0xD1CCC41965169365ull;

std::vector<DeathBirdParticle*> LiveBirds()
{
    std::vector<DeathBirdParticle*> birds;
    for (DeathBirdParticle* bird : Fixtures::ObjectsOfType<DeathBirdParticle>(MivoTypes::eDeathBirdParticle_62))
    {
        if (!bird->mFlags.Get(BaseGameObject::kDead))
        {
            birds.push_back(bird);
        }
    }
    return birds;
}

// Keeps the two pictures of the birds, each marked with its frame and the birds then living.
void KeepTheBirds()
{
    if (!Lockstep::WaitUntil([] { return !LiveBirds().empty(); }, 300))
    {
        return GiveUp("birds");
    }
    Lockstep::WaitFrames(kGlowDelay);
    KeepDisplayPicture(kBirdGlowPicture);
    Mark(kBirdGlowPicture, {Frame(), static_cast<long long>(LiveBirds().size())});
    const bool flaring = Lockstep::WaitUntil(
        [] {
            const std::vector<DeathBirdParticle*> birds = LiveBirds();
            return std::any_of(birds.begin(), birds.end(), [](const DeathBirdParticle* bird) {
                return bird->mState == DeathBirdParticle::kFlaring && bird->mAnimation.mCurrentFrame >= kFlareFramesIn;
            });
        },
        300);
    if (!flaring)
    {
        return GiveUp("flare");
    }
    KeepDisplayPicture(kBirdFlarePicture);
    Mark(kBirdFlarePicture, {Frame(), static_cast<long long>(LiveBirds().size())});
}

TEST(JexEndToEndTest, AWalkIntoTheGapsDeathDropRestartsTheHeroAtTheContinuePointRecordedLiveAndPlayedBack)
{
    // The death over a drop: 31 frames of birds, 106 of pause, the fade, then the quick load.
    constexpr std::size_t kFramesAfterDeath = 260;
    constexpr std::size_t kFramesAfterRestart = 30;
    constexpr std::int32_t kFullHealth = 0x10000;
    static const Fixtures::PathRecordDesc sCheckpoint = Fixtures::SampleContinuePointRecord();

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // Landed at the start, he stands on the continue point, which saves; the walk right ends in the
    // gap; the death's restart loads the save. Standing again, he walks back into the portal's camera.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kDeathDropRecording, [] {
        WaitForHero([](const HeroState&) { return Lockstep::Frames() >= 30; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 57; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        KeepTheBirds();
        Lockstep::WaitFrames(kFramesAfterDeath);
        WaitForHero([](const HeroState& hero) { return hero.health == kFullHealth && hero.motion == 0; });
        Lockstep::WaitFrames(kFramesAfterRestart);
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.x >= (kPortalCameraLeft - 40) * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        Lockstep::WaitFrames(kFramesAfterRestart);
        WriteMarks();
        PushQuit();
    }, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kDeathDropRecording)) << live.output;

    // The birds glow, then one flares: two golden pictures, not the same.
    const Marks marks = ReadMarks(dir.path());
    for (const auto& [name, values] : marks)
    {
        ASSERT_NE(name.rfind("gaveUp:", 0), 0u) << Describe(marks) << live.output;
    }
    ASSERT_TRUE(marks.count(kBirdGlowPicture) && marks.count(kBirdFlarePicture)) << Describe(marks);
    EXPECT_GE(marks.at(kBirdGlowPicture)[1], 2) << "several birds";
    std::vector<u16> glow;
    std::vector<u16> flare;
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBirdGlowPicture, kExpectedBirdGlowHash,
                                                "the birds' glow", marks.at(kBirdGlowPicture)[0], glow));
    ASSERT_NO_FATAL_FAILURE(ExpectGoldenDisplay(dir.path() / kBirdFlarePicture, kExpectedBirdFlareHash,
                                                "the first flare", marks.at(kBirdFlarePicture)[0], flare));
    EXPECT_NE(glow, flare);

    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(dir.path() / kDeathDropRecording);
    const std::vector<HeroState> states = HeroStates(bytes);
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    const auto edge = std::find(runs.begin(), runs.end(), std::uint16_t{93});
    ASSERT_NE(edge, runs.end()) << ::testing::PrintToString(runs) << live.output;
    const auto death = std::find(edge, runs.end(), std::uint16_t{56});
    ASSERT_NE(death, runs.end()) << ::testing::PrintToString(runs);
    EXPECT_EQ(death + 1 != runs.end() ? *(death + 1) : 0, 57) << ::testing::PrintToString(runs);
    const auto dead = std::find_if(states.begin(), states.end(), [](const HeroState& s) { return s.motion == 57; });
    ASSERT_NE(dead, states.end());
    for (auto state = states.begin(); state != dead; ++state)
    {
        if (state->motion == 56)
        {
            EXPECT_GE(state->x, Fixtures::SampleGapLeftX() * 0x10000);
            EXPECT_LE(state->x, Fixtures::SampleGapRightX() * 0x10000);
            EXPECT_GT(state->y, Fixtures::SampleFloorY() * 0x10000);
        }
    }

    // After the death he is back with full health, standing where the continue point saved him: on
    // the floor, inside its record.
    const auto back = std::find_if(dead, states.end(), [](const HeroState& s) { return s.health == kFullHealth; });
    ASSERT_NE(back, states.end()) << ::testing::PrintToString(runs);
    const auto standing = std::find_if(back, states.end(), [](const HeroState& s) { return s.motion == 0; });
    ASSERT_NE(standing, states.end()) << ::testing::PrintToString(runs);
    EXPECT_EQ(standing->y, Fixtures::SampleFloorY() * 0x10000);
    EXPECT_GE(standing->x, sCheckpoint.left * 0x10000) << (standing->x >> 16);
    EXPECT_LE(standing->x, sCheckpoint.right * 0x10000) << (standing->x >> 16);
    // The path's objects came back: walking into the portal's camera again finds the portal and
    // the greeter there.
    EXPECT_EQ(states.back().health, kFullHealth);
    EXPECT_GE(states.back().x, kPortalCameraLeft * 0x10000) << (states.back().x >> 16);
    const std::vector<std::uint16_t> last = LastFrameTypes(bytes);
    EXPECT_EQ(std::count(last.begin(), last.end(), kPortalType), 1) << ::testing::PrintToString(last);
    EXPECT_EQ(std::count(last.begin(), last.end(), kGreeterType), 1) << ::testing::PrintToString(last);
    EXPECT_EQ(std::count(last.begin(), last.end(), kHeroType), 1) << ::testing::PrintToString(last);

    const std::vector<std::string> played = ExpectPlaysBack(dir.path(), kDeathDropRecording);
    // Nothing of the restart is a stand-in.
    for (const std::string& line : played)
    {
        const bool standIn = line.find("Not implemented") != std::string::npos;
        EXPECT_FALSE(standIn && (line.find("Quicksave") != std::string::npos ||
                                 line.find("SaveState") != std::string::npos))
            << line;
    }
}

constexpr const char* kDoorRecording = "door.rec";

TEST(JexEndToEndTest, AWalkThroughTheDoorRecordedLiveComesOutOfTheTargetDoorAndPlaysBack)
{
    constexpr std::size_t kPressAt = 30;
    constexpr std::size_t kFramesAfterExit = 45;
    static const s32 sDoorLeft = Fixtures::SampleDoorX() - Fixtures::kSampleDoorHalfWidth;

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // A walk right into the start camera's door, then up at it; up is let go once he is going in,
    // so that he does not go straight back through the target door.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kDoorRecording, [] {
        WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= kPressAt && hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.x >= (sDoorLeft + 5) * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
        WaitForHero([](const HeroState& hero) { return hero.motion == 114; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
        WaitForHero([](const HeroState& hero) { return hero.motion != 114; });
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        Lockstep::WaitFrames(kFramesAfterExit);
        PushQuit();
    }, 240000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kDoorRecording)) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kDoorRecording));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    // Standing in the door, through it, out of the target door, standing.
    const std::vector<std::uint16_t> through = {0, 114, 115, 0};
    ASSERT_NE(std::search(runs.begin(), runs.end(), through.begin(), through.end()), runs.end())
        << ::testing::PrintToString(runs) << live.output;
    EXPECT_EQ(std::count(runs.begin(), runs.end(), std::uint16_t{114}), 1) << ::testing::PrintToString(runs);
    EXPECT_EQ(runs.back(), 0) << ::testing::PrintToString(runs);
    // At the target door in the left camera, on the floor (to within the unit the ray's hit keeps).
    const s32 targetX = SnapToXGrid_449930(FP_FromInteger(1), Fixtures::SampleTargetDoorX());
    EXPECT_EQ(states.back().x, targetX * 0x10000);
    EXPECT_NEAR(states.back().y, Fixtures::SampleFloorY() * 0x10000, 0x10000);
    EXPECT_EQ(Fixtures::FindLine(live.Lines(), "Couldn't find target door"), -1) << live.output;

    // The same run in a real window: its last still picture shows the left camera with him
    // standing on its floor at the target door.
    const fs::path shots = dir.path() / "shots";
    const Fixtures::ChildResult windowed =
        Fixtures::RunProgram(std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
                             {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kDoorRecording, shots.string()}, dir.path());
    const std::vector<std::uint8_t> windowedLog = Fixtures::ReadFileBytes(shots / "out.log");
    const std::string windowedText(windowedLog.begin(), windowedLog.end());
    // The playback the recorded run is checked by: to its quit and in step.
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0) << windowed.output << windowedText;
    EXPECT_EQ(windowedText.find("de-sync"), std::string::npos) << windowedText;
    const s32 floorLine = Fixtures::SampleFloorY() - kCellTop;
    // Only the part left of the sleeping guard, who stands on the floor right of the target door
    // (its grid place lies right of its record's left edge).
    const s32 guardLeft = Fixtures::SampleSleepingGuardRecord().left - kCellWidth;
    const WindowPicture last = NewestStillPicture(shots, [&](const WindowShots& kept, const fs::path& file) {
        return ReadSolidCameraPicture(kept, file, Fixtures::kSampleTargetDoorCamera, 0, guardLeft - 1,
                                      floorLine - 90, floorLine - 1);
    });
    ASSERT_TRUE(last.found) << last.description;
    const s32 targetColumn = targetX - kCellWidth;
    // His feet on the floor: his lowest pixels on the line above it, or one higher where the ray's
    // hit under the door left him a part of a unit above it.
    EXPECT_GE(last.heroBottomLine, floorLine - 2) << last.description;
    EXPECT_LE(last.heroBottomLine, floorLine - 1) << last.description;
    EXPECT_LE(last.heroLeft, targetColumn) << last.description;
    EXPECT_GE(last.heroRight, targetColumn) << last.description;
    EXPECT_LE(last.heroRight - last.heroLeft, 30) << last.description;
}

constexpr const char* kHandStoneRecording = "stone.rec";

TEST(JexEndToEndTest, TheCameraHandStoneShowsItsTwoCamerasEachUntilConfirmedRecordedLiveAndSeenInAWindow)
{
    // The iris closes in 22 frames and each camera's fade from black takes 32: a press comes
    // well after the camera shows.
    constexpr std::size_t kFramesPerCamera = 90;
    constexpr std::size_t kFramesAfterTour = 45;
    constexpr int kPictureEveryCopy = 3;
    static const s32 sStoneRight = Fixtures::SampleHandStoneX() + Fixtures::kSampleHandStoneHalfWidth;

    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    // Left through the movie into the left camera, let go at the stone's right edge so that he
    // stops on it, then Up; Enter once each camera has shown.
    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kHandStoneRecording, [] {
        WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= 30 && hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LEFT);
        WaitForHero([](const HeroState& hero) { return hero.x <= (sStoneRight - 5) * 0x10000; });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LEFT);
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
        const std::size_t pressed = Lockstep::Frames();
        WaitForHero([pressed](const HeroState& hero) {
            return hero.motion == 86 || Lockstep::Frames() >= pressed + 30;
        });
        PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
        if (LiveHero()->motion != 86)
        {
            // Not on the stone: the checks below say where he stood.
            PushQuit();
            return;
        }
        for (int camera = 0; camera < 2; ++camera)
        {
            Lockstep::WaitFrames(kFramesPerCamera);
            PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RETURN);
            Lockstep::WaitFrames(2);
            PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RETURN);
        }
        WaitForHero([](const HeroState& hero) { return hero.motion == 87; });
        WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
        Lockstep::WaitFrames(kFramesAfterTour);
        PushQuit();
    }, 300000);
    ASSERT_TRUE(fs::exists(dir.path() / kHandStoneRecording)) << live.output;
    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / kHandStoneRecording));
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    ASSERT_FALSE(live.signalled) << "motions " << ::testing::PrintToString(runs) << ", last at "
                                 << (states.empty() ? -1 : states.back().x >> 16) << "\n"
                                 << live.output;
    const std::vector<std::uint16_t> touch = {0, 86, 87, 0};
    ASSERT_NE(std::search(runs.begin(), runs.end(), touch.begin(), touch.end()), runs.end())
        << ::testing::PrintToString(runs) << live.output;
    const auto at = std::find_if(states.begin(), states.end(), [](const HeroState& s) { return s.motion == 86; });
    EXPECT_GE(at->x, (Fixtures::SampleHandStoneX() - Fixtures::kSampleHandStoneHalfWidth) * 0x10000);
    EXPECT_LE(at->x, sStoneRight * 0x10000);

    // The same run in a real window, pictures kept through it: the left camera, then the two
    // cameras the stone names, in order, then the left camera again with him on the stone.
    const fs::path shots = dir.path() / "shots";
    const WindowedPlay windowed = PlayInWindow(dir.path(), kHandStoneRecording, shots, kPictureEveryCopy);
    // The playback the recorded run is checked by: to its quit and in step.
    ASSERT_TRUE(windowed.ok) << windowed.output;
    EXPECT_EQ(windowed.output.find("de-sync"), std::string::npos) << windowed.output;
    const WindowShots kept = ReadWindowShots(shots);
    ASSERT_TRUE(kept.placed);
    const int kCameras[] = {Fixtures::kSampleHandStoneCamera, Fixtures::kSampleHandStoneFirstCamera,
                            Fixtures::kSampleHandStoneSecondCamera};
    std::vector<int> shown;
    for (const fs::path& file : kept.files)
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(file);
        if (!image)
        {
            continue;
        }
        for (int camera : kCameras)
        {
            if (ReadCameraPicture(*image, kept, camera, 0, 0).shows && (shown.empty() || shown.back() != camera))
            {
                shown.push_back(camera);
            }
        }
    }
    const std::vector<int> tour = {Fixtures::kSampleHandStoneCamera, Fixtures::kSampleHandStoneFirstCamera,
                                   Fixtures::kSampleHandStoneSecondCamera, Fixtures::kSampleHandStoneCamera};
    EXPECT_NE(std::search(shown.begin(), shown.end(), tour.begin(), tour.end()), shown.end())
        << ::testing::PrintToString(shown);

    const s32 heroColumn = (at->x >> 16) - kCellWidth;
    const s32 floorLine = Fixtures::SampleFloorY() - kCellTop;

    // While the iris closes, a picture shows the left camera darkened in its corner by the bands
    // and unchanged beside his feet, in the spotlight's clear middle.
    const Fixtures::StripColour colour = Fixtures::SampleCameraColour(Fixtures::kSampleHandStoneCamera);
    const auto darker = [&colour](std::uint32_t pixel) {
        const auto less = [](std::uint32_t part, u8 five) { return static_cast<int>(part >> 3) + 2 <= five; };
        return less(pixel >> 16 & 0xFF, colour.r) || less(pixel >> 8 & 0xFF, colour.g) || less(pixel & 0xFF, colour.b);
    };
    bool irisSeen = false;
    for (const fs::path& file : kept.files)
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(file);
        if (!image || image->width < static_cast<std::uint32_t>(kept.winX + kWindowWidth) ||
            image->height < static_cast<std::uint32_t>(kept.winY + kWindowHeight))
        {
            continue;
        }
        const auto pixelAt = [&](s32 column, s32 line) {
            return image->Pixel(static_cast<std::uint32_t>(kept.winX + column * kWindowWidth / kDisplayWidth),
                                static_cast<std::uint32_t>(kept.winY + 2 * line));
        };
        const std::uint32_t corner = pixelAt(2, kBandsOnlyLine);
        const std::uint32_t besideFeet = pixelAt(heroColumn + 8, floorLine + 4);
        if (!ShowsCameraColour(corner, Fixtures::kSampleHandStoneCamera) && darker(corner) &&
            ShowsCameraColour(besideFeet, Fixtures::kSampleHandStoneCamera))
        {
            irisSeen = true;
            break;
        }
    }
    EXPECT_TRUE(irisSeen) << kept.files.size() << " pictures";

    const WindowPicture last = NewestStillPicture(shots, [&](const WindowShots& shotsKept, const fs::path& file) {
        return ReadSolidCameraPicture(shotsKept, file, Fixtures::kSampleHandStoneCamera, heroColumn - 40,
                                      heroColumn + 40, floorLine - 90, floorLine - 1);
    });
    ASSERT_TRUE(last.found) << last.description;
    EXPECT_EQ(last.heroBottomLine, floorLine - 1) << last.description;
    EXPECT_LE(last.heroLeft, heroColumn) << last.description;
    EXPECT_GE(last.heroRight, heroColumn) << last.description;
}

// Left alone on the front page, the menu plays its first demo: the first level's start restored
// from the menu level's image, the hero walked right by the demo's input, and back to the front
// page when the input ends.
TEST(JexEndToEndTest, TheMenusFirstDemoWalksTheHeroRightAndEndsOnTheFrontPage)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult live = RecordLive(dir.path(), "demo.rec", [] {
        constexpr s16 kFrontPage = 1;
        const bool inDemo = Lockstep::WaitUntil([] { return gMap_5C3030.currentLevel == Fixtures::kSampleLevel; });
        // The attract flag is up for as long as the demo plays.
        const bool attract = inDemo && gAttract_5C1BA0 != 0;
        const bool back = inDemo && Lockstep::WaitUntil([] { return MenuListensOn(kFrontPage); });
        std::printf("demo played %d with the attract flag %d, back on the front page %d\n", inDemo ? 1 : 0,
                    attract ? 1 : 0, back ? 1 : 0);
        std::fflush(stdout);
        PushQuit();
    }, 120000);
    ASSERT_TRUE(live.exited) << live.output;
    EXPECT_NE(Fixtures::FindLine(live.Lines(), "demo played 1 with the attract flag 1, back on the front page 1"), -1) << live.output;
    EXPECT_EQ(Fixtures::FindLine(live.Lines(), "the save image is not loaded"), -1) << live.output;

    const std::vector<HeroState> states = HeroStates(Fixtures::ReadFileBytes(dir.path() / "demo.rec"));
    ASSERT_FALSE(states.empty()) << live.output;
    EXPECT_EQ(states.front().x, 837 * 0x10000);
    EXPECT_EQ(states.front().y, Fixtures::SampleFloorY() * 0x10000);
    const std::vector<std::uint16_t> runs = MotionRuns(states);
    EXPECT_NE(std::find(runs.begin(), runs.end(), 1), runs.end()) << "he walked";
    EXPECT_GT(states.back().x, states.front().x);

    ExpectPlaysBack(dir.path(), "demo.rec");
}

} // namespace

} // namespace JexEndToEndTests
