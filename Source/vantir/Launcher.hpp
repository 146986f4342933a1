#pragma once

#include "Core/Types.hpp"

// The process's launcher: prepares the console, crash handler and logging, picks the game from
// the command line and from the marker archives in the working directory, and runs it.
// Returns 1 when the chosen game's data files are missing, else the game's own result.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

// Logs the working directory.
void ShowCwd();

// True when both marker archives of the game (0 first game, 1 second game) are in the working
// directory. When not and showError is set, logs the directory listing and shows the start-up
// error box. Any other game value is false, with nothing shown.
bool CheckGameFiles(int game, bool showError);

// True when the file can be opened for reading (folders are not files).
bool FileExists(const char* path);

// Logs every file of the working directory, one line each.
void GameDirListing();
