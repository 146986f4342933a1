#pragma once

// Ends the process with exit code 0 at once, without tear-down; the log and the standard output
// are flushed first so the last lines are not lost.
[[noreturn]] void ExitProcessWithoutTearDown();

// Test seam: called by ExitProcessWithoutTearDown before the process ends, where no exit handler
// runs. Null (the default) calls nothing.
using ExitObserver = void (*)();
void Game_SetExitObserverForTests(ExitObserver observer);
