/*
 * Checks how the arguments of a C main reach a WinMain-style function: JoinArguments builds the
 * command line, and RunWinMain passes it on and returns the function's result. RecordingWinMain
 * keeps what it receives in sSeen, which the test reads after the call.
 */
#include "Platform/WinMainEntry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WinMainEntryTests {

namespace {

struct Seen
{
    HINSTANCE instance;
    HINSTANCE previous;
    std::string commandLine;
    int showCommand;
};
Seen sSeen;

int RecordingWinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand)
{
    sSeen = Seen{instance, previous, commandLine, showCommand};
    return 42;
}

} // namespace

TEST(WinMainEntryTest, JoinsArgumentsAfterTheProgramName)
{
    // Each argument after the program name gets one space in front and no quotes, so "two words"
    // and "" become " two words ", where the last space belongs to the empty argument.
    const struct
    {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"vantir"}, ""},
        {{"vantir", "Hesk"}, " Hesk"},
        {{"vantir", "-qwfps", "-record=run.rec"}, " -qwfps -record=run.rec"},
        {{"vantir", "two words", ""}, " two words "},
    };
    for (const auto& c : cases)
    {
        // argv points into these strings, so storage must not change size once the pointers are
        // taken.
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (std::string& a : storage)
        {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(JoinArguments(static_cast<int>(storage.size()), argv.data()), c.expected);
    }
}

TEST(WinMainEntryTest, CallsWinMainWithNullInstancesAndShowCommandOne)
{
    std::string program = "vantir";
    std::string switchText = "-qwcheat";
    char* argv[] = {program.data(), switchText.data(), nullptr};
    // Starts from values unlike the expected ones, so a call that never reached RecordingWinMain
    // would fail the checks.
    sSeen = Seen{reinterpret_cast<HINSTANCE>(1), reinterpret_cast<HINSTANCE>(1), "", 0};

    EXPECT_EQ(RunWinMain(2, argv, &RecordingWinMain), 42);
    EXPECT_EQ(sSeen.instance, nullptr);
    EXPECT_EQ(sSeen.previous, nullptr);
    EXPECT_EQ(sSeen.commandLine, " -qwcheat");
    EXPECT_EQ(sSeen.showCommand, 1);
}

} // namespace WinMainEntryTests
