// The settings pages of the main menu in the sample, recorded live and played back: options, the
// controller choice, whose confirm writes "jex2.ini" naming the controller chosen and whose throw
// key goes on to the key remapping without writing it; jump remapped to another key there, and
// back, which writes the new key. The playback starts from the settings the recording carries and
// leaves the same file.
#include "Effects/MainMenuTransition.hpp"
#include "Input/Input.hpp"
#include "Map/Map.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "TessaroLibMivo/SampleRunSupport.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>

namespace MainMenuSettingsEndToEndTests {

namespace {

using namespace SampleRun;
namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;

constexpr const char* kRecording = "settings.rec";
constexpr const char* kSteps = "steps.txt";
constexpr const char* kIni = "jex2.ini";
// Copies of the settings file as the run found it at three moments.
constexpr const char* kIniConfirmed = "confirmed.ini";
constexpr const char* kIniRemapping = "remapping.ini";
constexpr const char* kIniLeft = "left.ini";

constexpr s16 kFrontPageCamera = 1;
constexpr s16 kOptionsCamera = 3;
constexpr s16 kControllerCamera = 23;
constexpr s16 kRemapCamera = 5;
constexpr s16 kAfterRemapCamera = 9;
constexpr s16 kOptionsButton = 3;
constexpr s32 kKeyboardEntry = 0;
constexpr s32 kGamePadEntry = 1;
// Jump is the third of the remapping's entries.
constexpr s32 kJumpEntry = 2;
// The remapping's states: choosing, confirm held, confirm let go, waiting for the new key.
constexpr s32 kChoosing = 0;
constexpr s32 kConfirmHeld = 1;
constexpr s32 kConfirmReleased = 2;
constexpr s32 kWaitingForKey = 3;
constexpr int kMostButtonPresses = 5;

MainMenuController* Menu()
{
    return sCurrentMainMenuController;
}

// Each step of the script, one line as it is reached, for the checks after the run.
void Step(const std::string& name, std::initializer_list<long long> values = {})
{
    std::ofstream out(kSteps, std::ios::app);
    out << name;
    for (const long long value : values)
    {
        out << ' ' << value;
    }
    out << '\n';
}

// A wait that gave up ends the script there, with a line that names the step.
void GiveUp(const char* step)
{
    Step(std::string("gave up at ") + step);
    Fixtures::PushQuit();
}

bool ReachPage(s16 camera)
{
    return Lockstep::WaitUntil([camera] { return MenuListensOn(camera); });
}

// The key once the page takes input: a press while the speaker talks is lost.
bool Press(s16 camera, s32 scancode)
{
    if (!ReachPage(camera))
    {
        return false;
    }
    PressKey(scancode);
    return true;
}

void KeepIni(const char* copy)
{
    fs::copy_file(kIni, copy, fs::copy_options::overwrite_existing);
}

// The controller list has come to rest on the entry.
bool ListRestsOn(s32 entry)
{
    return Lockstep::WaitUntil([entry] {
        return sSelectedControllerEntry_BB43F4 == entry && sControllerEntryToSelect_BB43D8 == entry &&
               sTextYPos_BB43F0 == FP(0);
    });
}

bool IrisOpen()
{
    const MainMenuTransition* iris = Menu()->mTransition;
    return !iris || (iris->mDone && iris->mLevel == 0);
}

bool RemapStateIs(s32 state)
{
    return Lockstep::WaitUntil([state] { return dword_BB43F8 == state; });
}

void SettingsScript()
{
    for (int i = 0; i < kMostButtonPresses && !(ReachPage(kFrontPageCamera) && Menu()->mSelectedButton == kOptionsButton);
         ++i)
    {
        PressKey(SDL_SCANCODE_DOWN);
    }
    if (!Press(kFrontPageCamera, SDL_SCANCODE_RETURN) || !ReachPage(kOptionsCamera))
    {
        return GiveUp("options");
    }
    Step("options", {Menu()->mSelectedButton});

    // The game pad chosen and confirmed.
    if (!Press(kOptionsCamera, SDL_SCANCODE_RETURN) || !ReachPage(kControllerCamera))
    {
        return GiveUp("controller choice");
    }
    Step("controller choice", {sSelectedControllerEntry_BB43F4});
    if (!Press(kControllerCamera, SDL_SCANCODE_DOWN) || !ListRestsOn(kGamePadEntry))
    {
        return GiveUp("game pad");
    }
    if (!Press(kControllerCamera, SDL_SCANCODE_RETURN) || !ReachPage(kOptionsCamera))
    {
        return GiveUp("confirmed");
    }
    KeepIni(kIniConfirmed);
    Step("confirmed", {sJoystickEnabled_5C9F70, Menu()->mSelectedButton});

    // Back to the keyboard, and on to the remapping with throw.
    if (!Press(kOptionsCamera, SDL_SCANCODE_RETURN) || !ReachPage(kControllerCamera))
    {
        return GiveUp("controller choice again");
    }
    Step("controller choice", {sSelectedControllerEntry_BB43F4});
    if (!Press(kControllerCamera, SDL_SCANCODE_UP) || !ListRestsOn(kKeyboardEntry))
    {
        return GiveUp("keyboard");
    }
    if (!Press(kControllerCamera, SDL_SCANCODE_Z) || !ReachPage(kRemapCamera))
    {
        return GiveUp("remapping");
    }
    KeepIni(kIniRemapping);
    Step("remapping", {sJoystickEnabled_5C9F70, sButtonToRemapIdx_BB43EC, dword_BB43F8});

    // Jump: confirmed, let go, then the new key once the prompt waits for it.
    if (!Press(kRemapCamera, SDL_SCANCODE_DOWN) || !Press(kRemapCamera, SDL_SCANCODE_DOWN) || !ReachPage(kRemapCamera))
    {
        return GiveUp("jump");
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RETURN);
    if (!RemapStateIs(kConfirmHeld))
    {
        return GiveUp("confirm held");
    }
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_RETURN);
    if (!RemapStateIs(kConfirmReleased) || !RemapStateIs(kWaitingForKey))
    {
        return GiveUp("prompt");
    }
    Step("prompt", {sButtonToRemapIdx_BB43EC, Menu()->mTransition ? Menu()->mTransition->mLevel : -1});
    PressKey(SDL_SCANCODE_J);
    if (!Lockstep::WaitUntil([] { return dword_BB43F8 == kChoosing && IrisOpen() && MenuListensOn(kRemapCamera); }))
    {
        return GiveUp("remapped");
    }
    Step("remapped", {sButtonToRemapIdx_BB43EC});

    if (!Press(kRemapCamera, SDL_SCANCODE_ESCAPE) || !ReachPage(kAfterRemapCamera))
    {
        return GiveUp("left");
    }
    KeepIni(kIniLeft);
    Step("left");
    Fixtures::PushQuit();
}

std::string ReadText(const fs::path& file)
{
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

// The value of the key in the section of a settings file's text; "(none)" where it has none.
std::string IniValue(const std::string& text, const std::string& section, const std::string& key)
{
    std::string current;
    for (const std::string& line : Lines(text))
    {
        if (!line.empty() && line.front() == '[')
        {
            current = line;
        }
        else if (current == "[" + section + "]" && line.rfind(key + " = ", 0) == 0)
        {
            return line.substr(key.size() + 3);
        }
    }
    return "(none)";
}

TEST(MainMenuSettingsEndToEndTest, TheControllerChoiceAndTheRemappingWriteTheSettingsFileAndPlayBack)
{
    Fixtures::TempDir dir;
    WriteSampleFolder(dir.path());

    const Fixtures::ChildResult live = RecordLive(dir.path(), kRecording, &SettingsScript, 300000);
    ASSERT_TRUE(live.exited) << live.output;
    const std::vector<std::string> expectedSteps = {
        "options 0",
        "controller choice " + std::to_string(kKeyboardEntry),
        "confirmed 1 0",
        "controller choice " + std::to_string(kGamePadEntry),
        "remapping 0 0 " + std::to_string(kChoosing),
        "prompt " + std::to_string(kJumpEntry) + " 255",
        "remapped " + std::to_string(kJumpEntry),
        "left",
    };
    ASSERT_EQ(Lines(ReadText(dir.path() / kSteps)), expectedSteps) << live.output;

    // Confirm wrote the game pad, the bindings and the options the sample's file set.
    const std::string confirmed = ReadText(dir.path() / kIniConfirmed);
    EXPECT_EQ(IniValue(confirmed, "Control", "controller"), "Gamepad") << confirmed;
    EXPECT_EQ(IniValue(confirmed, "Keyboard", "jump"), "space") << confirmed;
    EXPECT_EQ(IniValue(confirmed, "Tessaro", "keep_aspect"), "false") << confirmed;

    // The way to the remapping took the keyboard but left the file alone.
    EXPECT_EQ(ReadText(dir.path() / kIniRemapping), confirmed);

    // Leaving it wrote the keyboard and the new jump key; nothing else changed.
    std::string expectedLeft = confirmed;
    const auto replace = [&expectedLeft](const std::string& from, const std::string& to) {
        const std::size_t at = expectedLeft.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expectedLeft.replace(at, from.size(), to);
    };
    replace("controller = Gamepad\n", "controller = Keyboard\n");
    replace("\njump = space\n", "\njump = J\n");
    const std::string left = ReadText(dir.path() / kIniLeft);
    EXPECT_EQ(left, expectedLeft);

    // The playback takes the settings the recording carries, not a file with other keys in their
    // place, and writes the same file again.
    std::ofstream(dir.path() / kIni, std::ios::binary | std::ios::trunc) << "[Keyboard]\nrun = Q\n";
    ExpectPlaysBack(dir.path(), kRecording);
    EXPECT_EQ(ReadText(dir.path() / kIni), left);
}

} // namespace

} // namespace MainMenuSettingsEndToEndTests
