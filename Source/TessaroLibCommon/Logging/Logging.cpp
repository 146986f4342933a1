#include "Logging/Logging.hpp"

#include <easylogging++.h>

#include <cstring>
#include <sstream>

INITIALIZE_EASYLOGGINGPP

namespace Logging {

struct Line::Text
{
    std::ostringstream stream;
};

Line::Line(Level level, const std::string& function, const char* marker)
    : mLevel(level)
    , mText(std::make_unique<Text>())
{
    mText->stream << function << marker;
}

Line::~Line()
{
    const std::string text = mText->stream.str();
    switch (mLevel)
    {
        case Level::Info:
            LOG(INFO) << text;
            break;
        case Level::Warning:
            LOG(WARNING) << text;
            break;
        case Level::Error:
            LOG(ERROR) << text;
            break;
    }
}

std::ostream& Line::Stream()
{
    return mText->stream;
}

bool Enabled(Level level)
{
    // The default logger is never removed, only reconfigured in place.
    static el::Logger* const logger = el::Loggers::getLogger(el::base::consts::kDefaultLoggerId);
    if (!logger || el::Loggers::hasFlag(el::LoggingFlag::HierarchicalLogging))
    {
        // The writer decides by a rule of its own: leave the line to it.
        return true;
    }
    el::Level asLibraryLevel = el::Level::Info;
    switch (level)
    {
        case Level::Info:
            asLibraryLevel = el::Level::Info;
            break;
        case Level::Warning:
            asLibraryLevel = el::Level::Warning;
            break;
        case Level::Error:
            asLibraryLevel = el::Level::Error;
            break;
    }
    // Under the logger's lock, as the writer reads it: a reconfiguration replaces what is read.
    logger->acquireLock();
    const bool enabled = logger->enabled(asLibraryLevel);
    logger->releaseLock();
    return enabled;
}

void FlushAll()
{
    el::Loggers::flushAll();
}

std::string FunctionName(const char* prettyFunction)
{
    std::string text = prettyFunction;

    // Template functions carry " [with T = ...]" after the signature.
    const auto with = text.find(" [with ");
    if (with != std::string::npos)
    {
        text.erase(with);
    }

    // The parameter list is the last top-level "(...)"; qualifiers may follow it.
    std::size_t open = std::string::npos;
    int depth = 0;
    for (std::size_t i = text.size(); i-- > 0;)
    {
        const char c = text[i];
        if (c == ')')
        {
            ++depth;
        }
        else if (c == '(')
        {
            if (--depth == 0)
            {
                open = i;
                break;
            }
        }
    }
    if (open == std::string::npos)
    {
        return text;
    }

    // The name starts after the last blank outside template brackets.
    int angle = 0;
    std::size_t start = 0;
    for (std::size_t i = open; i-- > 0;)
    {
        const char c = text[i];
        if (c == '>')
        {
            ++angle;
        }
        else if (c == '<')
        {
            --angle;
        }
        else if ((c == ' ' || c == '*' || c == '&') && angle == 0)
        {
            start = i + 1;
            break;
        }
    }
    return text.substr(start, open - start);
}

} // namespace Logging
