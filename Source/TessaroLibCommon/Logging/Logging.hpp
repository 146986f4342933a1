#pragma once

// Every line names the function that writes it (with class qualifiers) and a level marker,
// after the logging library's own prefix.

#include <easylogging++.h>

#include <string>

namespace Logging {

// "int Foo::Bar(int) const" -> "Foo::Bar", as the compiler names the function.
std::string FunctionName(const char* prettyFunction);

// Each unfinished operation warns once per round; the engine stays in the first round.
inline unsigned gNotImplementedRound = 1;

// Test seam: starts a new round, so that every unfinished operation warns again on its next call,
// as in a fresh process.
inline void ForgetNotImplementedWarningsForTests()
{
    ++gNotImplementedRound;
}

} // namespace Logging

#define VANTIR_FUNCTION_NAME                                                   \
    ([](const char* pretty) -> const std::string& {                            \
        static const std::string name = ::Logging::FunctionName(pretty);       \
        return name;                                                           \
    }(__PRETTY_FUNCTION__))

#define LOG_INFO(msg) LOG(INFO) << VANTIR_FUNCTION_NAME << " [I] " << msg
#define LOG_WARNING(msg) LOG(WARNING) << VANTIR_FUNCTION_NAME << " [W] " << msg
#define LOG_ERROR(msg) LOG(ERROR) << VANTIR_FUNCTION_NAME << " [E] " << msg

// Unfinished operations say so once, at warning level.
#define NOT_IMPLEMENTED()                                                      \
    do                                                                         \
    {                                                                          \
        static unsigned sWarnedInRound = 0;                                    \
        if (sWarnedInRound != ::Logging::gNotImplementedRound)                 \
        {                                                                      \
            sWarnedInRound = ::Logging::gNotImplementedRound;                  \
            LOG_WARNING("Not implemented");                                    \
        }                                                                      \
    } while (0)
