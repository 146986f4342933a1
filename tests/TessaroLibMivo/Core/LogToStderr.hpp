#pragma once

#include <unistd.h>

#include <cstdio>

// Death tests read standard error, but the log goes to standard output; call this inside the
// dying statement so the child's log lines reach the matcher unbuffered.
inline void SendLogToStderr()
{
    std::fflush(stdout);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    dup2(STDERR_FILENO, STDOUT_FILENO);
}
