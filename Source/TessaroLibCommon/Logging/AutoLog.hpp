#pragma once

#include <string>

namespace Logging {

// Scope logger: "[ENTER] name" when built, "[EXIT]  name" when the scope ends normally, or
// "[EXIT_EXCEPTION] name" when it ends because an exception leaves it. The lines carry no
// function name and no level marker.
class AutoLog
{
public:
    explicit AutoLog(const char* name);
    ~AutoLog();

    AutoLog(const AutoLog&) = delete;
    AutoLog& operator=(const AutoLog&) = delete;

private:
    std::string mName;
    // Exceptions already in flight when the scope began do not make this scope's exit exceptional.
    int mUncaughtAtEntry;
};

} // namespace Logging
