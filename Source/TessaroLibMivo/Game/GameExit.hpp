#pragma once

// The end of the second game's run: the exit callback, the shutdown, and the immediate exit on a
// confirmed quit.

using GameExitCallback = void (*)();
extern GameExitCallback sGame_OnExitCallback_BBFB00;

void Game_SetExitCallBack_4F2BA0(GameExitCallback callback);
// Frees the emulated video memory.
void Game_ExitGame_4954B0();
void Game_Shutdown_4F2C30();

// Ends the process with exit code 0 at once, without tear-down; the log and the standard output
// are flushed first so the last lines are not lost.
[[noreturn]] void ExitProcessWithoutTearDown();

// Test seam: called by ExitProcessWithoutTearDown before the process ends, where no exit handler
// runs. Null (the default) calls nothing.
using ExitObserver = void (*)();
void Game_SetExitObserverForTests(ExitObserver observer);
