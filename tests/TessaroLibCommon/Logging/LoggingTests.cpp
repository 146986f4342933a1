/*
 * Checks how a log line is put together from the function name cut out of __PRETTY_FUNCTION__, a
 * level letter and the streamed text. The helpers return their own signature or log from a known
 * function, so the expected names are fixed. Output is captured and compared line by line. The
 * level test changes the process-wide default logger of easylogging++, so it has to put the saved
 * configuration back.
 */
#include "Logging/Logging.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <easylogging++.h>
#include <gtest/gtest.h>

#include <string>

namespace LoggingTestNames {

std::string FreeFunction(int, const char*)
{
    return __PRETTY_FUNCTION__;
}

template <typename T>
std::string TemplateFunction(T)
{
    // For a template the string also ends in a bracketed list of template arguments, which must be
    // dropped with the parameters.
    return __PRETTY_FUNCTION__;
}

struct Widget
{
    std::string Member(int) { return __PRETTY_FUNCTION__; }
    std::string ConstMember() const { return __PRETTY_FUNCTION__; }
    static std::string Static() { return __PRETTY_FUNCTION__; }
    // The parameter is a function pointer, so the signature holds several opening parentheses; the
    // name ends at the first of them, not the last.
    const char* PointerResult(void (*)(int)) { return __PRETTY_FUNCTION__; }
    void Logs() { LOG_INFO("value " << 3); }
};

template <typename T>
struct Box
{
    std::string Get() const { return __PRETTY_FUNCTION__; }
};

void WarnTwice()
{
    // Passes the same macro twice a call, so two calls make four passes for one warning. The macro
    // remembers across calls, so a call from an earlier test would use the warning up.
    for (int i = 0; i < 2; ++i)
    {
        NOT_IMPLEMENTED();
    }
}

} // namespace LoggingTestNames

// The names above are checked as they stand, so they stay outside the file's own namespace.
namespace LoggingTests {

TEST(LoggingTest, FunctionNameKeepsQualifiersAndDropsTheSignature)
{
    using namespace LoggingTestNames;
    Widget widget;
    const struct
    {
        std::string pretty;
        const char* expected;
    } cases[] = {
        {FreeFunction(0, nullptr), "LoggingTestNames::FreeFunction"},
        {TemplateFunction(1.5), "LoggingTestNames::TemplateFunction"},
        {widget.Member(1), "LoggingTestNames::Widget::Member"},
        {widget.ConstMember(), "LoggingTestNames::Widget::ConstMember"},
        {Widget::Static(), "LoggingTestNames::Widget::Static"},
        {widget.PointerResult(nullptr), "LoggingTestNames::Widget::PointerResult"},
#ifdef __clang__
        // Each compiler names a template's member its own way.
        {Box<int>().Get(), "LoggingTestNames::Box<int>::Get"},
#else
        {Box<int>().Get(), "LoggingTestNames::Box<T>::Get"},
#endif
        {"int main()", "main"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Logging::FunctionName(c.pretty.c_str()), c.expected) << c.pretty;
    }
}

TEST(LoggingTest, LinesNameTheFunctionAndTheLevel)
{
    Fixtures::LogCapture log;
    LoggingTestNames::Widget().Logs();
    LOG_WARNING("careful");
    LOG_ERROR("broken");
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "LoggingTestNames::Widget::Logs [I] value 3");
    // The name in front belongs to the class that the test macro generates, so only the part from
    // the level mark on is compared. Without a mark, find gives npos and substr throws, which
    // fails the test too.
    EXPECT_EQ(lines[1].substr(lines[1].find(" [W] ")), " [W] careful");
    EXPECT_EQ(lines[2].substr(lines[2].find(" [E] ")), " [E] broken");
}

TEST(LoggingTest, NotImplementedWarnsOnlyOnce)
{
    Fixtures::LogCapture log;
    LoggingTestNames::WarnTwice();
    LoggingTestNames::WarnTwice();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"LoggingTestNames::WarnTwice [W] Not implemented"}));
}

// A level turned off writes nothing and does not even evaluate what its lines stream; the levels
// left on, and the level turned on again, write as before.
TEST(LoggingTest, ALevelTurnedOffCostsItsLinesNothing)
{
    // A copy, not a reference, so the changes made below do not reach it.
    const el::Configurations saved = *el::Loggers::getLogger("default")->configurations();
    const auto setInfo = [&](const char* enabled) {
        el::Configurations changed = saved;
        changed.set(el::Level::Info, el::ConfigurationType::Enabled, enabled);
        el::Loggers::reconfigureLogger("default", changed);
    };
    int evaluated = 0;
    const auto counted = [&evaluated] { return ++evaluated; };

    Fixtures::LogCapture log;
    setInfo("false");
    const bool infoWhileOff = Logging::Enabled(Logging::Level::Info);
    const bool warningWhileOff = Logging::Enabled(Logging::Level::Warning);
    // If counted ran here, the warning below would read shown 2 instead of shown 1.
    LOG_INFO("hidden " << counted());
    LoggingTestNames::Widget().Logs();
    LOG_WARNING("shown " << counted());
    setInfo("true");
    const bool infoWhileOn = Logging::Enabled(Logging::Level::Info);
    // The same call was silent while the level was off, so a log line must not remember the
    // earlier decision.
    LoggingTestNames::Widget().Logs();
    // As one statement of an if and its else, the macro keeps the else where it was written.
    if (evaluated == 1)
        LOG_INFO("branch " << counted());
    else
        LOG_INFO("wrong branch");
    // Restored before any check, because a failing ASSERT leaves the test at once and would
    // otherwise leave the logger changed for later tests.
    el::Loggers::reconfigureLogger("default", saved);

    EXPECT_FALSE(infoWhileOff);
    EXPECT_TRUE(warningWhileOff);
    EXPECT_TRUE(infoWhileOn);
    EXPECT_EQ(evaluated, 2);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(lines[0].find(" [W] ")), " [W] shown 1");
    EXPECT_EQ(lines[1], "LoggingTestNames::Widget::Logs [I] value 3");
    EXPECT_EQ(lines[2].substr(lines[2].find(" [I] ")), " [I] branch 2");
}

} // namespace LoggingTests
