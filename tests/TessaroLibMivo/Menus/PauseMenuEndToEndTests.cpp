// The pause menu and the function keys in the sample, recorded live and played back: F5, a walk and
// F6 put the hero back where F5 saved him; the pause menu saves the game as "Sample1" (the file is
// the save image byte for byte), loads it again after a walk, and restarts the path from the
// continue point under his start. The same recording played in a real window shows the world
// standing still under the darkened screen while the menu is open.
#include "Menus/PauseMenu.hpp"
#include "Menus/Quicksave.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/CameraFile.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace PauseMenuEndToEndTests {

namespace {

using namespace SampleRun;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;
using Fixtures::PushQuit;

constexpr const char* kRecording = "pause.rec";
constexpr const char* kMarks = "marks.txt";
constexpr const char* kSaveName = "Sample1";
// How far each walk takes him before it is let go.
constexpr s32 kWalk = 40;
// Menu rows of the main page below "continue".
constexpr int kSaveRow = 4;
constexpr int kLoadRow = 5;
constexpr int kRestartRow = 6;
// Pictures kept of the windowed playback, besides the last ones: every this many frames.
constexpr int kPictureEvery = 3;
// A strip of the start camera bright in every part, and what the menu's darkening takes off each
// 5-bit part.
constexpr std::size_t kCheckedStrip = 16;
constexpr int kDarkening = 100 >> 3;

// A key pressed and let go, each held over two frames (or passes of the menu's loop).
void Press(s32 scancode)
{
    PushKey(Sdl::kEventKeyDown, scancode);
    Lockstep::WaitFrames(2);
    PushKey(Sdl::kEventKeyUp, scancode);
    Lockstep::WaitFrames(2);
}

bool MenuRunning()
{
    return pPauseMenu_5C9300 && (pPauseMenu_5C9300->mMenuFlags & PauseMenu::kRunning);
}

// Where the script saw the hero, by name, for the checks after the run.
std::map<std::string, HeroState>& Marks()
{
    static std::map<std::string, HeroState> marks;
    return marks;
}

void Mark(const std::string& name)
{
    Marks()[name] = *LiveHero();
}

void WriteMarks()
{
    std::ofstream out(kMarks);
    for (const auto& [name, hero] : Marks())
    {
        out << name << ' ' << hero.x << ' ' << hero.y << ' ' << hero.motion << '\n';
    }
}

std::map<std::string, HeroState> ReadMarks(const fs::path& file)
{
    std::map<std::string, HeroState> marks;
    std::ifstream in(file);
    std::string name;
    HeroState hero{};
    while (in >> name >> hero.x >> hero.y >> hero.motion)
    {
        marks[name] = hero;
    }
    return marks;
}

// Walks right until he is kWalk further on, then stands.
void WalkRight()
{
    const s32 from = LiveHero()->x;
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RIGHT);
    WaitForHero([from](const HeroState& hero) { return hero.x >= from + kWalk * 0x10000; });
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RIGHT);
    WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
}

// Opens the menu and confirms the row that many below "continue".
void ChooseMainRow(int row)
{
    Press(SDL_SCANCODE_ESCAPE);
    Lockstep::WaitUntil(MenuRunning, 20);
    for (int i = 0; i < row; ++i)
    {
        Press(SDL_SCANCODE_DOWN);
    }
    Press(SDL_SCANCODE_RETURN);
}

// The page offers the camera's name (8 characters): rubbed out, then "Sample1" typed, the capital
// with shift held.
void TypeSaveName()
{
    for (int i = 0; i < 8; ++i)
    {
        Press(SDL_SCANCODE_BACKSPACE);
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
    Press(SDL_SCANCODE_S);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LSHIFT);
    Lockstep::WaitFrames(1);
    for (const s32 key : {SDL_SCANCODE_A, SDL_SCANCODE_M, SDL_SCANCODE_P, SDL_SCANCODE_L, SDL_SCANCODE_E,
                          SDL_SCANCODE_1})
    {
        Press(key);
    }
}

void CopyActiveImage(const char* file)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(sActiveQuicksaveData_BAF7F8), kQuicksaveImageBytes);
}

void PauseScript()
{
    // Landed on the continue point under his start, which saved the game.
    WaitForHero([](const HeroState& hero) { return Lockstep::Frames() >= 30 && hero.motion == 0; });
    Mark("landed");

    // F5, a walk, F6: back where F5 was pressed.
    WalkRight();
    Mark("quicksaved");
    Press(SDL_SCANCODE_F5);
    WalkRight();
    Mark("walked");
    Press(SDL_SCANCODE_F6);
    Lockstep::WaitFrames(10);
    WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
    Mark("quickloaded");

    // Saved as "Sample1" from the menu; the menu refreshes the image first, so the file is the
    // image of where he stands.
    ChooseMainRow(kSaveRow);
    TypeSaveName();
    Press(SDL_SCANCODE_RETURN);

    Lockstep::WaitUntil([] { return !MenuRunning(); }, 20);
    CopyActiveImage("saved.bin");
    Mark("saved");

    // A walk, then the file loaded from the menu: back where the save was made.
    WalkRight();
    Mark("walkedAgain");
    ChooseMainRow(kLoadRow);
    Press(SDL_SCANCODE_RETURN);
    Lockstep::WaitUntil([] { return !MenuRunning(); }, 20);
    Lockstep::WaitFrames(10);
    WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
    Mark("loaded");

    // A walk, then the path restarted from the continue point.
    WalkRight();
    ChooseMainRow(kRestartRow);
    Lockstep::WaitUntil([] { return !MenuRunning(); }, 20);
    Lockstep::WaitFrames(10);
    WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
    Mark("restarted");
    Lockstep::WaitFrames(20);
    WriteMarks();
    PushQuit();
}

std::vector<std::uint8_t> Bytes(const fs::path& file)
{
    return Fixtures::ReadFileBytes(file);
}

TEST(PauseMenuEndToEndTest, QuickSaveAndLoadTheSaveFileAndTheRestartPathPutTheHeroBackAndPlayBack)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult live = RecordSceneLive(dir.path(), kRecording, &PauseScript, 300000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(dir.path() / kRecording)) << live.output;
    const std::map<std::string, HeroState> marks = ReadMarks(dir.path() / kMarks);
    ASSERT_EQ(marks.size(), 8u) << live.output;

    const auto at = [&marks](const char* name) { return marks.at(name); };
    // Each walk took him on; each load and the restart put him back.
    EXPECT_GE(at("walked").x, at("quicksaved").x + kWalk * 0x10000);
    EXPECT_EQ(at("quickloaded").x, at("quicksaved").x);
    EXPECT_EQ(at("quickloaded").y, at("quicksaved").y);
    EXPECT_GE(at("walkedAgain").x, at("saved").x + kWalk * 0x10000);
    EXPECT_EQ(at("loaded").x, at("saved").x);
    EXPECT_EQ(at("loaded").y, at("saved").y);
    EXPECT_EQ(at("restarted").x, at("landed").x);
    EXPECT_EQ(at("restarted").y, at("landed").y);

    // The file is the save image byte for byte.
    const fs::path file = dir.path() / (std::string(kSaveName) + ".sav");
    ASSERT_TRUE(fs::exists(file)) << live.output;
    const std::vector<std::uint8_t> saved = Bytes(file);
    EXPECT_EQ(saved.size(), kQuicksaveImageBytes);
    EXPECT_EQ(saved, Bytes(dir.path() / "saved.bin"));

    // While the menu was open nothing moved: he stood where he stood before it.
    EXPECT_EQ(at("saved").x, at("quickloaded").x);
    EXPECT_EQ(at("saved").y, at("quickloaded").y);
    EXPECT_EQ(at("saved").motion, at("quickloaded").motion);

    // The playback writes the file again, as the run did: it must not find the run's.
    fs::rename(file, dir.path() / "live.sav.kept");
    ExpectPlaysBack(dir.path(), kRecording);
    EXPECT_EQ(Bytes(file), saved);

    // The same recording in a real window: while the menu is open the start camera shows darkened,
    // each colour part of its strips less the darkening's (100 of 255, 12 of 31).
    fs::remove(file);
    const fs::path shots = dir.path() / "shots";
    const Fixtures::ChildResult windowed = Fixtures::RunProgram(
        std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
        {VANTIR_WINDOW_SHOTS_EXE, dir.path().string(), kRecording, shots.string(), std::to_string(kPictureEvery)},
        dir.path());
    const std::vector<std::uint8_t> windowedLog = Bytes(shots / "out.log");
    ASSERT_TRUE(windowed.exited && windowed.exitCode == 0)
        << windowed.output << std::string(windowedLog.begin(), windowedLog.end());
    const WindowShots kept = ReadWindowShots(shots);
    ASSERT_TRUE(kept.placed);
    const Fixtures::StripColour strip = Fixtures::BandColour(kCheckedStrip);
    // The gas countdown's alarm pulses over the start camera, raising the red part by up to its
    // strongest red's quarter.
    const int alarmRedMost = SampleRun::Script::UnderAlarm({0, 0, 0}, 100).r;
    const auto shows = [alarmRedMost](std::uint32_t pixel, int r, int g, int b) {
        const auto near = [](std::uint32_t part, int five, int raisedBy) {
            const int shown = static_cast<int>(part >> 3);
            return shown >= std::max(five, 0) - 1 && shown <= std::max(five, 0) + raisedBy + 1;
        };
        return near(pixel >> 16 & 0xFF, r, alarmRedMost) && near(pixel >> 8 & 0xFF, g, 0) && near(pixel & 0xFF, b, 0);
    };
    std::size_t plain = 0;
    std::size_t darkened = 0;
    for (const fs::path& picture : kept.files)
    {
        const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(picture);
        if (!image || image->width < static_cast<std::uint32_t>(kept.winX + kWindowWidth) ||
            image->height < static_cast<std::uint32_t>(kept.winY + kWindowHeight))
        {
            continue;
        }
        const std::uint32_t pixel = image->Pixel(static_cast<std::uint32_t>(kept.winX + 16 * kCheckedStrip + 3),
                                                 static_cast<std::uint32_t>(kept.winY + 2 * kBandsOnlyLine));
        plain += shows(pixel, strip.r, strip.g, strip.b) ? 1 : 0;
        darkened += shows(pixel, strip.r - kDarkening, strip.g - kDarkening, strip.b - kDarkening) ? 1 : 0;
    }
    EXPECT_GT(plain, 0u) << kept.files.size() << " pictures";
    EXPECT_GT(darkened, 0u) << kept.files.size() << " pictures";
}

} // namespace

} // namespace PauseMenuEndToEndTests
