#pragma once

#include "Input/SoundSettings.hpp"

#include <string>
#include <vector>

// The settings file "jex2.ini": the controller choice, the bindings of the named commands and the
// on/off options, which their users read directly as flags (the sound ones, in SoundSettings.hpp,
// are atomic). They hold their defaults until the file is read.
namespace Settings {

extern bool keep_aspect;           // 4:3 letterboxing of the presented frame
extern bool filter_screen;         // texture filtering of the presented frame
extern bool debug_mode;            // read once when a game run starts
extern bool overwrite_ini_by_game; // when false the settings file is never written

// Puts every option back to its default.
void ResetToDefaults();

// The file's text as the writer composes it from the current bindings and options.
std::string ComposeIniText();
// Applies a file's text: sections, bindings and options.
void ApplyIniText(const std::vector<unsigned char>& text);

} // namespace Settings

// Reads "jex2.ini" through the record-and-playback object, so a recording carries the content and
// a playback uses the recorded one, and applies it.
void Input_LoadSettingsIni_492D40();
// Writes "jex2.ini" unless overwrite_ini_by_game is off; the flag changes nothing.
void Input_SaveSettingsIni_Common(bool firstGame);
void Input_SaveSettingsIni_492840();
