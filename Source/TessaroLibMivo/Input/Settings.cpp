/*
 * Keeps the option globals, whose defaults stand twice: change the initialisers and
 * ResetToDefaults together.
 */
#include "Input/Settings.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "IO/FileIO.hpp"

namespace Settings {

bool keep_aspect = true;
bool filter_screen = false;
bool reverb = false;
bool audio_stereo = true;
bool debug_mode = false;
bool overwrite_ini_by_game = true;
bool latency_hack = true;

void ResetToDefaults()
{
    keep_aspect = true;
    filter_screen = false;
    reverb = false;
    audio_stereo = true;
    debug_mode = false;
    overwrite_ini_by_game = true;
    latency_hack = true;
}

} // namespace Settings

void Input_LoadSettingsIni_492D40()
{
    // Keep the SyncBuffer call although its result is unused: without it a recording would not
    // carry this file's content.
    const std::vector<u8> content = GetGameAutoPlayer()->SyncBuffer(IO_ReadWholeFile("jex2.ini"));
    (void)content;
}
