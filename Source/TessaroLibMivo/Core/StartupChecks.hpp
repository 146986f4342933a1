#pragma once

// The built-in self-checks of the engine's own functions, run at every start-up. They are
// assertion functions called directly (not a test run); a failing assertion throws, and the
// uncaught exception ends the program through the crash handler.
void RunStartupChecks();
void RunSelfTests();
