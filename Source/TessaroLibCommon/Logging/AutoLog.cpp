/*
 * Logs the entry to and exit from a scope through an object's lifetime, marking exits caused by an
 * exception.
 */
#include "Logging/AutoLog.hpp"

#include "Logging/Logging.hpp"

#include <easylogging++.h>

#include <exception>

namespace Logging {

AutoLog::AutoLog(const char* name)
    : mName(name ? name : "")
    , mUncaughtAtEntry(std::uncaught_exceptions())
{
    LOG(INFO) << "[ENTER] " << mName;
}

AutoLog::~AutoLog()
{
    // Compared with the count at entry, so an object created while another exception is already
    // unwinding still logs a normal exit.
    if (std::uncaught_exceptions() > mUncaughtAtEntry)
    {
        LOG(INFO) << "[EXIT_EXCEPTION] " << mName;
    }
    else
    {
        LOG(INFO) << "[EXIT]  " << mName;
    }
}

} // namespace Logging
