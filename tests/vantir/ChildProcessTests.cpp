// The end-to-end tests close the engine once it has done what they check: the stop condition sees
// the output and folder as they grow, and a run that never gets there is cut off at the limit.
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace ChildProcessTests {

namespace {

Fixtures::ChildResult RunShellUntil(const Fixtures::TempDir& dir, const std::string& script,
                                    const Fixtures::StopCondition& stopWhen, int timeoutMs = Fixtures::kProgramTimeLimitMs)
{
    return Fixtures::RunProgramUntil("/bin/sh", {"-c", script}, dir.path(), stopWhen, timeoutMs);
}

} // namespace

TEST(ChildProcessTest, TheProgramIsClosedOnceItsOutputHasTheTextsAsWholeLines)
{
    Fixtures::TempDir dir;
    std::vector<std::string> seen;
    const Fixtures::StopCondition ready = Fixtures::OnceOutputHas({"second", "first"});
    // The line with "second" is written in two parts: the condition must not see the first alone.
    const Fixtures::ChildResult run =
        RunShellUntil(dir, "echo first; printf 'sec'; sleep 0.3; printf 'ond\\n'; exec sleep 60",
                      [&](const std::string& output, const std::filesystem::path& folder) {
                          seen.push_back(output);
                          return ready(output, folder);
                      });

    EXPECT_TRUE(run.stopSent);
    EXPECT_FALSE(run.timedOut);
    ASSERT_TRUE(run.signalled) << run.output;
    EXPECT_EQ(run.signal, SIGTERM);
    EXPECT_EQ(run.output, "first\nsecond\n");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "first\nsecond\n");
    for (const std::string& output : seen)
    {
        EXPECT_TRUE(output.empty() || output.back() == '\n') << "a line still being written: \"" << output << "\"";
    }
}

TEST(ChildProcessTest, TheConditionSeesTheFilesTheProgramWritesInItsFolder)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult run =
        RunShellUntil(dir, "sleep 0.2; echo done > marker.txt; exec sleep 60",
                      [](const std::string&, const std::filesystem::path& folder) {
                          return std::filesystem::exists(folder / "marker.txt");
                      });

    EXPECT_TRUE(run.stopSent);
    ASSERT_TRUE(run.signalled) << run.output;
    EXPECT_EQ(run.signal, SIGTERM);
}

TEST(ChildProcessTest, ARunThatNeverGetsThereIsKilledAtTheLimit)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult run =
        RunShellUntil(dir, "exec sleep 60", [](const std::string&, const std::filesystem::path&) { return false; }, 300);

    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.stopSent);
    ASSERT_TRUE(run.signalled);
    EXPECT_EQ(run.signal, SIGKILL);
}

TEST(ChildProcessTest, AProgramThatEndsByItselfIsNotSignalled)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult run = Fixtures::RunProgram("/bin/sh", {"-c", "echo bye; exit 3"}, dir.path());

    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.stopSent);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output, "bye\n");
}

} // namespace ChildProcessTests
