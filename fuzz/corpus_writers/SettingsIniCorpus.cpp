// Seeds of the settings_ini target: the file the game writes with the default settings and with
// changed ones, and a hand-written file with the forms a reader must tolerate.

#include "CorpusWriter.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Input/Input.hpp"
#include "Input/Settings.hpp"

#include "fixtures/Common/TempDir.hpp"

#include <string>

namespace SettingsIniCorpus {

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    // Copies the characters one for one with no terminating zero, so a text without a final
    // newline gives a seed that ends on the last character of its last line.
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The first two seeds are snapshots of process-wide input and settings state, so order matters:
// the defaults are composed before anything is changed, and the state is reset only after the
// second snapshot.
std::vector<Fuzz::Seed> SettingsIniSeeds()
{
    // Input initialisation in an empty folder gives the defaults without reading a settings file.
    Fixtures::TempDir dir;
    // Declared after dir and therefore destroyed before it, so the folder outlives the object that
    // works in it.
    Fixtures::ScopedWorkingDirectory cwd(dir.path());
    BaseGameAutoPlayer* saved = GetGameAutoPlayer();
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    // Clears option values left by whatever ran earlier in the process, which would otherwise end
    // up in default.ini.
    Settings::ResetToDefaults();
    Input_SetJoyStickEnabled(false);
    Input_Init_491BC0();

    std::vector<Fuzz::Seed> seeds;
    seeds.emplace_back("default.ini", Bytes(Settings::ComposeIniText()));

    // A player who chose the gamepad, moved some commands and changed every option.
    Input_SetJoyStickEnabled(true);
    Input_SetKeyboardBinding_493180("Q", InputCommands::eRun);
    Input_SetKeyboardBinding_493180("del", InputCommands::eJump);
    Input_ResetBinding_4925A0(InputCommands::eThrow, 0);
    Input_SetGamePadBinding_4931D0("LT", InputCommands::eJump);
    Input_SetGamePadBinding_4931D0("RT", InputCommands::eSpeak1);
    Input_ResetBinding_4925A0(InputCommands::eFart, 1);
    Settings::keep_aspect = false;
    Settings::filter_screen = true;
    Settings::reverb = true;
    Settings::audio_stereo = false;
    Settings::debug_mode = true;
    Settings::latency_hack = false;
    Input_Init_Names_491870();
    seeds.emplace_back("changed.ini", Bytes(Settings::ComposeIniText()));

    // Line ends mix CRLF and LF, and [Keyboard] comes twice, once with a trailing space. The
    // doubled backslash is one backslash in the file, so speak1 is bound to that character. Other
    // lines have a second equals sign, no equals sign or no value, and the last has neither spaces
    // nor a newline.
    seeds.emplace_back("hand-written.ini", Bytes("[Control]\r\n"
                                                 "controller = Gamepad\r\n"
                                                 "[Keyboard] \n"
                                                 "run = Q\n"
                                                 "[Keyboard]\n"
                                                 "  jump   =   space  \r\n"
                                                 "speak1 = \\\n"
                                                 "throw = nosuchkey\n"
                                                 "fart = a = b\n"
                                                 "action\n"
                                                 "[Gamepad]\n"
                                                 "buttons = 12\n"
                                                 "RUN = lb\n"
                                                 "sneak = \n"
                                                 "[Bogus]\n"
                                                 "reverb = true\n"
                                                 "[Tessaro]\n"
                                                 "keep_aspect = True\n"
                                                 "latency_hack = 0\n"
                                                 "filter_screen=true"));

    // These settings outlive the call, so they are put back for whatever runs next; the seeds hold
    // their own copies of the text.
    Settings::ResetToDefaults();
    Input_SetJoyStickEnabled(false);
    SetGameAutoPlayer(saved);
    return seeds;
}

} // namespace

VANTIR_CORPUS_WRITER("settings_ini", SettingsIniSeeds);

} // namespace SettingsIniCorpus
