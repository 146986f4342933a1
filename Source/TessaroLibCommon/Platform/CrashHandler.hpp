#pragma once

#include <string>

// Fatal signals (SIGSEGV, SIGBUS, SIGFPE, SIGILL) and exceptions that nothing catches write a
// text crash report in the working directory, show the crash box, and then end the process the
// way the system would have. SIGABRT is left alone: a fatal error's deliberate abort is not a crash.
void InstallCrashHandler();

// "core_pid_<pid>_build_113.dmp".
std::string CrashDumpName(int pid);

// Writes the report for this process (cause, faulting address when there is one, backtrace) and
// shows "V.A.N.T.I.R. has crashed, dump written to <name> in the game folder". When the file
// cannot be created nothing else happens.
void WriteCrashDump(const char* cause, const void* faultingAddress, bool hasAddress);
