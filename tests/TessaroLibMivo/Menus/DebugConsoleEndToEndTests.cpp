// A live run of the sample with a console line on standard input: the line is read in the game
// loop, run, and its message logged as it goes onto the message list that the debug font shows.

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/SampleGame.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace DebugConsoleEndToEndTests {

namespace {

TEST(DebugConsoleEndToEndTest, OpenDoorsTypedOnStandardInputIsRunAndReported)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path(), true);
    std::ofstream(dir.path() / "console-input.txt", std::ios::binary) << "open_doors\n";

    // The shell gives the engine the file as standard input and becomes it, so the stop signal
    // reaches the engine itself.
    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        "/bin/sh", {"-c", "exec \"$0\" < console-input.txt", VANTIR_EXE}, dir.path(),
        Fixtures::OnceOutputHas({"(CHEAT) All doors opened"}));
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.stopSent) << run.output;
    EXPECT_EQ("", Fixtures::FirstMissingInOrder(run.Lines(), {"> open_doors", "DebugMsg_Push [I] (CHEAT) All doors opened"}))
        << run.output;
}

TEST(DebugConsoleEndToEndTest, ARecordedRunReadsNoLines)
{
    Fixtures::TempDir dir;
    Fixtures::WriteSampleGame(dir.path(), true);
    std::ofstream(dir.path() / "console-input.txt", std::ios::binary) << "open_doors\n";

    const Fixtures::ChildResult run = Fixtures::RunProgramUntil(
        "/bin/sh", {"-c", "exec \"$0\" -record=run.rec -flush < console-input.txt", VANTIR_EXE}, dir.path(),
        Fixtures::OnceOutputHas({"the console takes no lines while recording or playing back"}));
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(-1, Fixtures::FindLine(run.Lines(), "> open_doors")) << run.output;
}

} // namespace

} // namespace DebugConsoleEndToEndTests
