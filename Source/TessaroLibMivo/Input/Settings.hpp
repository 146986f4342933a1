#pragma once

// The on/off options of the settings file, read directly by their users. They hold their defaults
// until the settings file is read.
namespace Settings {

extern bool keep_aspect;           // 4:3 letterboxing of the presented frame
extern bool filter_screen;         // texture filtering of the presented frame
extern bool reverb;                // sound mixer reverb
extern bool audio_stereo;          // stereo voice mixing
extern bool debug_mode;            // read once when a game run starts
extern bool overwrite_ini_by_game; // when false the settings file is never written
extern bool latency_hack;          // sound start-up, and the vertical-sync wait sleeps instead of spinning

// Puts every option back to its default.
void ResetToDefaults();

} // namespace Settings

// Reads "jex2.ini" through the record-and-playback object, so a recording carries the content and a
// playback uses the recorded one. The sections and options are not parsed yet: the options keep
// their defaults.
void Input_LoadSettingsIni_492D40();
