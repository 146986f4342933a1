/*
 * Checks how errors are recorded, shown and made fatal. Records go onto one stack of
 * kErrorStackSize entries and are shown in a box, either the newest alone or the whole stack, and
 * showing removes them. There is no screen here, so a box turns up as a log line, which BoxLine
 * spells out and LogCapture collects. Fatal calls end in abort, so they run in a child process
 * whose signal and output are examined, unless a hook throws first.
 */
#include "Errors/Errors.hpp"

#include "Platform/CrashHandler.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace ErrorsTests {

namespace {

// The stack is process-wide; start every test from an empty one.
class ErrorStackTest : public ::testing::Test
{
protected:
    // Showing the whole stack is also what empties it; leftovers from an earlier test are reported
    // and dropped here.
    void SetUp() override { Error_ShowErrorStackToUser_4F2A70(true); }
    void TearDown() override { Error_ShowErrorStackToUser_4F2A70(true); }
};

std::string BoxLine(const std::string& title, const std::string& message)
{
    return "Message box \"" + title + "\": " + message;
}

} // namespace

TEST_F(ErrorStackTest, ThirtyThirdPushDropsTheOldest)
{
    static const char* kFile = "psx.cpp";
    for (int i = 1; i <= 33; ++i)
    {
        // The message string is a temporary that is gone after this statement, so the check of
        // mMessage below needs the record to hold its own copy of the text.
        Error_PushErrorRecord_4F2920(kFile, i, -1, ("record " + std::to_string(i)).c_str());
    }

    ASSERT_EQ(Error_RecordCount(), kErrorStackSize);
    for (int i = 0; i < kErrorStackSize; ++i)
    {
        const Error_Record& record = Error_RecordAt(i);
        EXPECT_EQ(record.mLine, i + 2);
        EXPECT_STREQ(record.mMessage, ("record " + std::to_string(i + 2)).c_str());
        EXPECT_EQ(record.mFile, kFile) << "the file pointer is kept, not copied";
        EXPECT_EQ(record.mCode, -1);
    }
}

TEST_F(ErrorStackTest, LongMessageIsCutTo255Characters)
{
    const std::string longText(300, 'x');
    Error_PushErrorRecord_4F2920("f", 1, 0, longText.c_str());

    ASSERT_EQ(Error_RecordCount(), 1);
    EXPECT_EQ(std::strlen(Error_RecordAt(0).mMessage), 255u);
    EXPECT_EQ(std::string(Error_RecordAt(0).mMessage), longText.substr(0, 255));
}

TEST_F(ErrorStackTest, ShowNewestOnlyPopsOneAndLeavesTheRest)
{
    Error_PushErrorRecord_4F2920("first.cpp", 10, -1, "first");
    Error_PushErrorRecord_4F2920("second.cpp", 20, -1, "second %s");

    Fixtures::LogCapture log;
    Error_ShowErrorStackToUser_4F2A70(false);

    // The record's message is shown as text: a '%' in it is not a format.
    EXPECT_TRUE(log.Contains(BoxLine("second.cpp : 20", "second %s")));
    EXPECT_FALSE(log.Contains("first"));
    ASSERT_EQ(Error_RecordCount(), 1);
    EXPECT_STREQ(Error_RecordAt(0).mMessage, "first");
}

TEST_F(ErrorStackTest, ShowAllListsNewestFirstAndEmptiesTheStack)
{
    Error_PushErrorRecord_4F2920("a.cpp", 7, -1, "older");
    Error_PushErrorRecord_4F2920("b.cpp", 1234, -1, "newer");

    Fixtures::LogCapture log;
    Error_ShowErrorStackToUser_4F2A70(true);

    EXPECT_TRUE(log.Contains(BoxLine("Error : 0", "1234 b.cpp: newer\n   7 a.cpp: older\n")));
    EXPECT_EQ(Error_RecordCount(), 0);
}

TEST_F(ErrorStackTest, ShowingAnEmptyStackShowsNothing)
{
    Fixtures::LogCapture log;
    Error_ShowErrorStackToUser_4F2A70(true);
    Error_ShowErrorStackToUser_4F2A70(false);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(MessageBoxTest, TitleCarriesTheLineUnlessItIsNegative)
{
    struct Case
    {
        bool useSecondEntry;
        const char* title;
        int line;
        const char* expectedTitle;
    };
    // A line number is added to the title from 0 upwards and left out below 0, so a caller without
    // a line can pass -1. Both entry points must give the same text.
    const Case cases[] = {
        {false, "Error", -1, "Error"},    {false, "Error", 0, "Error : 0"},  {false, "gpu.c", 512, "gpu.c : 512"},
        {true, "Error", -7, "Error"},     {true, "Error", 0, "Error : 0"},   {true, "cd.c", 3, "cd.c : 3"},
    };
    for (const Case& c : cases)
    {
        Fixtures::LogCapture log;
        if (c.useSecondEntry)
        {
            Error_MessageBox_4F2D00(c.title, c.line, "value %d of %s", 5, "seven");
        }
        else
        {
            Error_DisplayMessageBox_4F2C80(c.title, c.line, "value %d of %s", 5, "seven");
        }
        EXPECT_TRUE(log.Contains(BoxLine(c.expectedTitle, "value 5 of seven")))
            << c.title << " " << c.line << (c.useSecondEntry ? " (second entry)" : "");
    }
}

TEST(MessageBoxTest, WarningBoxIsTitledWarning)
{
    Fixtures::LogCapture log;
    Error_WarningMessageBox_4F2D80("needs %d colours", 32768);
    EXPECT_TRUE(log.Contains(BoxLine("Warning", "needs 32768 colours")));
}

TEST(MessageBoxTest, OverlongFormattedMessageIsCut)
{
    const std::string huge(kErrorMessageBufferSize * 2, 'y');
    Fixtures::LogCapture log;
    Error_DisplayMessageBox_4F2C80("Error", -1, "%s", huge.c_str());
    // The text is cut to one character less than the buffer size, which leaves room for the
    // terminator. The next check, with one character more, shows that the cut comes no later.
    EXPECT_TRUE(log.Contains(BoxLine("Error", huge.substr(0, kErrorMessageBufferSize - 1))));
    EXPECT_FALSE(log.Contains(huge.substr(0, kErrorMessageBufferSize)));
}

TEST(MessageBoxTest, HeadlessResultsFollowTheKinds)
{
    // Without a screen no button can be chosen: that is the "closed" outcome, which is "Yes" for kind 2.
    struct Case
    {
        int kind;
        u8 expected;
    };
    // Kinds outside 0 to 2, here 9 and -1, give the same 0 as kinds 0 and 1.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{9, 0}, Case{-1, 0}})
    {
        EXPECT_EQ(Sys_MessageBox(nullptr, "text", "title", c.kind), c.expected) << "kind " << c.kind;
    }
}

TEST(NullPrintTest, LogsAtErrorLevel)
{
    Fixtures::LogCapture log;
    Error_NullPrint_4F28D0("mem_free: invalid pointer ( 0 )\n");
    const signed char text[] = "signed text";
    Error_NullPrint_4F28C0(text);
    EXPECT_TRUE(log.Contains("Error_NullPrint_4F28D0 [E] mem_free: invalid pointer ( 0 )"));
    EXPECT_TRUE(log.Contains("Error_NullPrint_4F28C0 [E] signed text"));
}

TEST(FatalErrorTest, ShowsTheBoxThenAbortsWithoutACrashDump)
{
    Fixtures::TempDir dir;
    // The handler is installed inside the child so that abort is tested with it in place: the
    // child must still die by SIGABRT, and its folder may hold log files but nothing else.
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        InstallCrashHandler();
        Sys_FatalError("Unknown mode flag");
    });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find(BoxLine("TESSARO Hook fatal error.", "Unknown mode flag")), std::string::npos)
        << child.output;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    {
        EXPECT_EQ(entry.path().extension(), ".log") << "unexpected file " << entry.path();
    }
}

TEST(FatalErrorTest, HookFatalLogsAndAbortsWithoutABox)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] { HOOK_FATAL("Duplicated vars found"); });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("HOOK_FATAL [E] Duplicated vars found"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("Message box"), std::string::npos) << child.output;
}

namespace {

// Thrown by the hook to leave a fatal call. Being a type of its own, it keeps the catch clauses
// from taking other exceptions, and its string is a copy that does not depend on the caller's
// pointer.
struct FatalSeen
{
    std::string message;
};

[[noreturn]] void ThrowFatalSeen(const char* message)
{
    throw FatalSeen{message};
}

void NoteAndReturn(const char* message)
{
    std::printf("hook saw %s\n", message);
    // abort need not flush stdio buffers, so without this the line could be lost when the output
    // goes to a pipe.
    std::fflush(stdout);
}

} // namespace

TEST(FatalErrorTest, AThrowingHookTurnsEitherFatalErrorIntoAnExceptionBeforeAnyBoxOrLog)
{
    Fixtures::LogCapture log;
    SetFatalErrorHook(&ThrowFatalSeen);
    std::string caught;
    try
    {
        Sys_FatalError("bad chain");
    }
    catch (const FatalSeen& seen)
    {
        caught += seen.message;
    }
    try
    {
        HOOK_FATAL("bad record");
    }
    catch (const FatalSeen& seen)
    {
        caught += "|" + seen.message;
    }
    // Without this, a fatal error in a later test of the same process would throw FatalSeen
    // instead of aborting.
    SetFatalErrorHook(nullptr);

    EXPECT_EQ(caught, "bad chain|bad record");
    EXPECT_FALSE(log.Contains("bad record"));
}

TEST(FatalErrorTest, AHookThatReturnsStillEndsTheProcess)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        SetFatalErrorHook(&NoteAndReturn);
        // The catch-all lets a thrown exception reach the printf below as well, so that text
        // stands for a return and for a throw alike.
        try
        {
            HOOK_FATAL("still fatal");
        }
        catch (...)
        {
        }
        std::printf("returned from fatal\n");
    });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("hook saw still fatal"), std::string::npos) << child.output;
    EXPECT_NE(child.output.find("HOOK_FATAL [E] still fatal"), std::string::npos) << child.output;
    EXPECT_EQ(child.output.find("returned from fatal"), std::string::npos) << child.output;
}

} // namespace ErrorsTests
