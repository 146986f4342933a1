// The settings file "jex2.ini": the input is applied as the file's text over the defaults, then the
// text the game would write back is composed and read again, both over the state it was composed
// from and over the defaults (the next start). Composing again must give the same text each time.

#include "FuzzSupport.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Input/Input.hpp"
#include "Input/Settings.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace settings_ini_fuzzer {

namespace {

// The bindings and controller choice as input initialisation leaves them without a settings file.
u32 sDefaultKeyboardBindings[kVirtualKeyCount];
u32 sDefaultGamePadBindings[kGamePadButtonCount];

void ResetToDefaults()
{
    std::memcpy(sKeyboardBindings_5C9930, sDefaultKeyboardBindings, sizeof(sKeyboardBindings_5C9930));
    std::memcpy(sGamePadBindings_5C98E0, sDefaultGamePadBindings, sizeof(sGamePadBindings_5C98E0));
    Input_SetJoyStickEnabled(false);
    Settings::ResetToDefaults();
}

// As input initialisation reads the file: apply, then rebuild the display names the writer uses.
std::string ApplyAndCompose(const std::vector<unsigned char>& text)
{
    Settings::ApplyIniText(text);
    Input_Init_Names_491870();
    return Settings::ComposeIniText();
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

[[noreturn]] void Unstable(const char* when, const std::string& written, const std::string& again)
{
    std::fprintf(stderr, "the composed settings text changes when read %s\n--- written:\n%s\n--- read and written again:\n%s\n",
                 when, written.c_str(), again.c_str());
    __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    // Key names and default bindings come from input initialisation, run once in an empty folder
    // so that no settings file or gamepad mapping file is read.
    SetGameAutoPlayer(GetMivoGameAutoPlayer());
    char previous[4096];
    if (!::getcwd(previous, sizeof(previous)) || ::chdir(Fuzz::ScratchFolder().c_str()) != 0)
    {
        std::abort();
    }
    Settings::ResetToDefaults();
    Input_SetJoyStickEnabled(false);
    Input_Init_491BC0();
    if (::chdir(previous) != 0)
    {
        std::abort();
    }
    std::memcpy(sDefaultKeyboardBindings, sKeyboardBindings_5C9930, sizeof(sDefaultKeyboardBindings));
    std::memcpy(sDefaultGamePadBindings, sGamePadBindings_5C98E0, sizeof(sDefaultGamePadBindings));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Fuzz::RunOneInput([&] {
        ResetToDefaults();
        const std::string written = ApplyAndCompose(std::vector<unsigned char>(data, data + size));

        // Read back in the same run, over the state the text was composed from.
        const std::string sameRun = ApplyAndCompose(Bytes(written));
        if (sameRun != written)
        {
            Unstable("in the same run", written, sameRun);
        }

        // Read back at the next start, over the defaults.
        ResetToDefaults();
        const std::string nextStart = ApplyAndCompose(Bytes(written));
        if (nextStart != written)
        {
            Unstable("at the next start", written, nextStart);
        }
    });
}

} // namespace settings_ini_fuzzer
