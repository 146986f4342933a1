/*
 * Runs INI text through the settings parser and writer and checks the option flags, the joystick
 * switch and the binding tables that result. The fixture works in a temporary folder and
 * initialises input there, so each test starts from the default bindings. A test then either
 * applies text straight from memory or writes jex2.ini and initialises again. The playback test
 * shows that initialisation takes its settings through the installed auto player, which is why the
 * fixture puts a known one in place first.
 */
#include "Input/Settings.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Input/Input.hpp"

#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace SettingsTests {

using namespace InputCommands;

namespace {

// Compared byte for byte, so section order, blank lines and the spaces around the equals signs are
// all part of the format.
const std::string kDefaultFile = "[Control]\n"
                                 "controller = Keyboard\n"
                                 "\n"
                                 "[Keyboard]\n"
                                 "run = shift\n"
                                 "sneak = alt\n"
                                 "jump = space\n"
                                 "action = ctrl\n"
                                 "throw = Z\n"
                                 "fart = X\n"
                                 "\n"
                                 "[Gamepad]\n"
                                 "buttons = 0\n"
                                 "run = RB\n"
                                 "sneak = RT\n"
                                 "jump = Y\n"
                                 "action = X\n"
                                 "throw = B\n"
                                 "fart = A\n"
                                 "speak1 = LB\n"
                                 "speak2 = LT\n"
                                 "\n"
                                 "[Tessaro]\n"
                                 "keep_aspect = true\n"
                                 "filter_screen = false\n"
                                 "reverb = false\n"
                                 "audio_stereo = true\n"
                                 "debug_mode = false\n"
                                 "overwrite_ini_by_game = true\n"
                                 "latency_hack = true\n";

// Defaults from a fresh initialisation in an empty folder, then the text under test.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        // The options and the joystick switch are process-wide, so values left by an earlier test
        // have to go before the bindings are loaded. The folder is already the temporary one,
        // because members are built before SetUp runs.
        Settings::ResetToDefaults();
        Input_SetJoyStickEnabled(false);
        Input_Init_491BC0();
    }

    void TearDown() override
    {
        Settings::ResetToDefaults();
        Input_SetJoyStickEnabled(false);
        SetGameAutoPlayer(mSavedAutoPlayer);
    }

    static void Apply(const std::string& text)
    {
        // Copied by iterators rather than as a C string, so a zero byte inside the text reaches
        // the parser.
        Settings::ApplyIniText(std::vector<unsigned char>(text.begin(), text.end()));
    }

    static std::string ReadFile(const std::filesystem::path& file)
    {
        const auto bytes = Fixtures::ReadFileBytes(file);
        return std::string(bytes.begin(), bytes.end());
    }

    // Must stay ahead of mCwd, which is initialised from its path. Members are destroyed in
    // reverse order, so mCwd ends while the folder object still exists.
    Fixtures::TempDir mDir;
    Fixtures::ScopedWorkingDirectory mCwd{mDir.path()};
    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
};

} // namespace

TEST_F(SettingsTest, SectionsAreLoggedAndUnknownOnesSkipped)
{
    Fixtures::LogCapture log;
    Apply("[Control]\ncontroller = Gamepad\n"
          "[Bogus]\nkeep_aspect = false\n"
          "[Keyboard] \nrun = Q\n"
          "[Tessaro]\nfilter_screen = true\nreverb = true\n");

    EXPECT_TRUE(log.Contains("Ini category: Control"));
    EXPECT_TRUE(log.Contains("Value: controller = Gamepad"));
    EXPECT_TRUE(log.Contains("[E] Wrong INI category name! Bogus"));
    EXPECT_TRUE(log.Contains("Value: keep_aspect = false")) << "lines of an unknown section are logged, then skipped";
    EXPECT_TRUE(log.Contains("[E] Wrong INI category name! Keyboard]")) << "a blank after the bracket keeps the bracket";
    EXPECT_TRUE(log.Contains("Ini category: Tessaro"));

    EXPECT_TRUE(Input_JoyStickEnabled());
    EXPECT_TRUE(Settings::keep_aspect);
    EXPECT_TRUE(Settings::filter_screen);
    EXPECT_TRUE(Settings::reverb);
    // The rejected Keyboard header makes the line run = Q part of an unknown section: Q stays
    // unbound and Shift, 0x10, keeps run.
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Q'}], 0u);
    EXPECT_EQ(sKeyboardBindings_5C9930[0x10], static_cast<u32>(eRun));
}

TEST_F(SettingsTest, LinesAndValues)
{
    // Serves as both name and value of one line, so that line is over 200000 characters long, and
    // the short line after it must still be read.
    const std::string longLine(100000, 'k');
    const struct
    {
        const char* name;
        // A std::string and not a C string because the last case holds a zero byte. Its explicit
        // length of 18 is 10 for the header line, 3 raw bytes, 3 for the spaced equals sign, 1
        // value byte and 1 line end.
        std::string text;
        // keep_aspect is true after a reset, so false means that the line took effect and true
        // that it was ignored. The capital True case sets false first, as otherwise the default
        // would hide the result.
        bool keepAspect;
        bool joystick;
    } cases[] = {
        {"false", "[Tessaro]\nkeep_aspect = false\n", false, false},
        {"carriage returns and blanks", "[Tessaro]\r\n   keep_aspect   =   false  \r\n", false, false},
        {"capital True still means true", "[Tessaro]\nkeep_aspect = false\nkeep_aspect = True\n", true, false},
        {"anything but true is false", "[Tessaro]\nkeep_aspect = yes\n", false, false},
        {"two equals signs", "[Tessaro]\nkeep_aspect = false = false\n", true, false},
        {"no equals sign", "[Tessaro]\nkeep_aspect false\n", true, false},
        {"option names keep their case", "[Tessaro]\nKeep_Aspect = false\n", true, false},
        {"a line before any section", "keep_aspect = false\n[Tessaro]\n", true, false},
        {"a very long line", "[Tessaro]\n" + longLine + " = " + longLine + "\nkeep_aspect = false", false, false},
        {"controller values are exact", "[Control]\ncontroller = gamepad\n", true, false},
        {"the last line has no line end", "[Control]\ncontroller = Gamepad", true, true},
        {"bytes of every kind", std::string("[Tessaro]\n\x01\xff\x00 = \x80\n", 18) + "keep_aspect = false\n", false, false},
    };
    for (const auto& c : cases)
    {
        Settings::ResetToDefaults();
        Input_SetJoyStickEnabled(false);
        Apply(c.text);
        EXPECT_EQ(Settings::keep_aspect, c.keepAspect) << c.name;
        EXPECT_EQ(Input_JoyStickEnabled(), c.joystick) << c.name;
    }
}

TEST_F(SettingsTest, KeyboardAndGamepadSections)
{
    // The section drops the earlier keys of the commands it governs, even those it does not name:
    // run, sneak, action and fart end up on no key. An empty value binds nothing on the keyboard,
    // so throw is gone too.
    Apply("[Keyboard]\njump = space\nthrow = \nspeak1 = Q\n");
    for (u32 unbound : {eRun, eSneak, eAction, eThrow, eFart})
    {
        for (s32 key = 0; key < kVirtualKeyCount; key++)
        {
            EXPECT_FALSE(sKeyboardBindings_5C9930[key] & unbound) << std::hex << unbound << " on key " << key;
        }
    }
    EXPECT_EQ(sKeyboardBindings_5C9930[0x20], static_cast<u32>(eJump));
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Q'}], static_cast<u32>(eSpeak1)) << "speak1 is accepted on the keyboard";
    EXPECT_EQ(sKeyboardBindings_5C9930[0x25], static_cast<u32>(eLeft));
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'1'}], static_cast<u32>(eVoxcall1));
    // An entry is a mask of commands, so one key can carry several at once.
    EXPECT_EQ(sKeyboardBindings_5C9930[0x1B], ePause | eBack);
    // X was also the default key for fart. Only that bit was cleared and the confirm bit in the
    // same entry stays.
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'X'}], static_cast<u32>(eConfirm));

    // An empty button name is the first button without a name: back (8).
    Apply("[Gamepad]\nbuttons = 12\nrun = \njump = lb\n");
    EXPECT_EQ(sGamePadBindings_5C98E0[8], static_cast<u32>(eRun));
    // Button names match in any case: lb finds LB, button 4, where the defaults had speak1.
    EXPECT_EQ(sGamePadBindings_5C98E0[4], static_cast<u32>(eJump)) << "speak1 was cleared by the section";
    EXPECT_EQ(sGamePadBindings_5C98E0[6], 0u) << "speak2 was cleared by the section";
    EXPECT_EQ(sGamePadBindings_5C98E0[9], 0x180000u) << "pause and confirm stay";
    EXPECT_EQ(sGamePadBindings_5C98E0[3], static_cast<u32>(eBack));
}

TEST_F(SettingsTest, WriterComposesTheExactText)
{
    Input_SaveSettingsIni_492840();
    EXPECT_EQ(ReadFile("jex2.ini"), kDefaultFile);

    // What it wrote reads back to the same bindings.
    Input_SetKeyboardBinding_493180("Q", eJump);
    Input_SetJoyStickEnabled(true);
    Settings::filter_screen = true;
    Input_Init_Names_491870();
    Input_SaveSettingsIni_Common(true);
    const std::string changed = ReadFile("jex2.ini");
    EXPECT_NE(changed.find("controller = Gamepad\n"), std::string::npos);
    EXPECT_NE(changed.find("jump = Q\n"), std::string::npos);
    EXPECT_NE(changed.find("filter_screen = true\n"), std::string::npos);

    // The values are cleared in memory, so what is checked next can only have come from the file.
    Settings::ResetToDefaults();
    Input_SetJoyStickEnabled(false);
    Input_Init_491BC0();
    EXPECT_EQ(sKeyboardBindings_5C9930[u8{'Q'}], static_cast<u32>(eJump));
    EXPECT_TRUE(Input_JoyStickEnabled());
    EXPECT_TRUE(Settings::filter_screen);
    // Saving what was just read must give the same text again, so repeated load and save cycles do
    // not change the file.
    Input_SaveSettingsIni_492840();
    EXPECT_EQ(ReadFile("jex2.ini"), changed);
}

TEST_F(SettingsTest, NothingIsWrittenWhenTheGameMayNotOverwrite)
{
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the initialisation reads it.
    std::ofstream("jex2.ini") << "[Tessaro]\noverwrite_ini_by_game = false\n";
    Input_Init_491BC0();
    EXPECT_FALSE(Settings::overwrite_ini_by_game);
    Input_SaveSettingsIni_492840();
    // Not even the missing sections and options are added to the file.
    EXPECT_EQ(ReadFile("jex2.ini"), "[Tessaro]\noverwrite_ini_by_game = false\n");
}

TEST_F(SettingsTest, PlaybackUsesTheRecordedFile)
{
    std::ofstream("jex2.ini") << "[Tessaro]\nkeep_aspect = false\n";
    {
        GameAutoPlayer recorder;
        recorder.ParseCommandLine(" -record=run.rec");
        SetGameAutoPlayer(&recorder);
        Input_Init_491BC0();
        // Switched back before recorder goes out of scope, because the installed pointer would
        // otherwise outlive its object.
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
    }
    EXPECT_FALSE(Settings::keep_aspect);

    // Chosen so that both results differ from the recording: this file would give keep_aspect
    // true, by default, and reverb true, while the recorded one gives false for both.
    std::ofstream("jex2.ini", std::ios::trunc) << "[Tessaro]\nreverb = true\n";
    Settings::ResetToDefaults();
    GameAutoPlayer player;
    player.ParseCommandLine(" -play=run.rec");
    SetGameAutoPlayer(&player);
    Input_Init_491BC0();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    EXPECT_FALSE(Settings::keep_aspect) << "the recorded file";
    EXPECT_FALSE(Settings::reverb) << "not the edited one";
}

} // namespace SettingsTests
