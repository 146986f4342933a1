#pragma once

// Every line names the function that writes it (with class qualifiers) and a level marker,
// after the logging library's own prefix. The logging library stays behind Logging.cpp: its
// header is large, and this one is read by nearly every source file.

#include <memory>
#include <ostream>
#include <string>

namespace Logging {

enum class Level
{
    Info,
    Warning,
    Error,
};

// One log line, assembled while it is streamed into and written when it goes out of scope (at the
// end of the LOG_ statement).
class Line
{
public:
    Line(Level level, const std::string& function, const char* marker);
    ~Line();

    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    std::ostream& Stream();

private:
    struct Text;
    Level mLevel;
    std::unique_ptr<Text> mText;
};

// Whether a line of this level would be written now. A line that would not is neither formatted
// nor assembled: the LOG_ macros test this before they evaluate what they stream.
bool Enabled(Level level);

// Swallows the stream of a line, so that the LOG_ macros are one expression of type void.
struct Voidify
{
    void operator&(std::ostream&) const {}
};

// Writes out whatever the log still buffers, before the process ends without tear-down.
void FlushAll();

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

#define VANTIR_LOG_LINE(level, marker, msg)                                                        \
    !::Logging::Enabled(level) ? (void)0                                                           \
                               : ::Logging::Voidify() & ::Logging::Line(level, VANTIR_FUNCTION_NAME, marker).Stream() << msg

#define LOG_INFO(msg) VANTIR_LOG_LINE(::Logging::Level::Info, " [I] ", msg)
#define LOG_WARNING(msg) VANTIR_LOG_LINE(::Logging::Level::Warning, " [W] ", msg)
#define LOG_ERROR(msg) VANTIR_LOG_LINE(::Logging::Level::Error, " [E] ", msg)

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
