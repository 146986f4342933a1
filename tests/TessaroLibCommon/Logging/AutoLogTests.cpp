/*
 * Checks that a scope object logs one line when built and one when destroyed, and that the second
 * is marked only if an exception raised inside the scope ends it. Some other exception already in
 * flight must not count.
 */
#include "Logging/AutoLog.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace AutoLogTests {

namespace {

void ScopeThatThrows()
{
    Logging::AutoLog scope("Input_Init");
    throw std::runtime_error("pad");
}

// Its destructor opens a scope while another exception is already in flight.
struct LogsDuringUnwinding
{
    ~LogsDuringUnwinding() { Logging::AutoLog scope("Cleanup"); }
};

} // namespace

TEST(AutoLogTest, NormalScopeWritesPlainEnterAndExitLines)
{
    Fixtures::LogCapture log;
    {
        Logging::AutoLog scope("SND_Init");
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ENTER] SND_Init", "[EXIT]  SND_Init"}));
}

TEST(AutoLogTest, ExceptionLeavingTheScopeIsMarked)
{
    Fixtures::LogCapture log;
    EXPECT_THROW(ScopeThatThrows(), std::runtime_error);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ENTER] Input_Init", "[EXIT_EXCEPTION] Input_Init"}));
}

TEST(AutoLogTest, ScopeOpenedDuringUnwindingEndsNormally)
{
    Fixtures::LogCapture log;
    try
    {
        // Destroyed while the throw unwinds the try block, before the handler runs, so its scope
        // opens and closes with one exception active throughout.
        LogsDuringUnwinding guard;
        throw std::runtime_error("outer");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[ENTER] Cleanup", "[EXIT]  Cleanup"}));
}

} // namespace AutoLogTests
