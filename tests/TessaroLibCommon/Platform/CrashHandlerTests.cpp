/*
 * Crashes child processes on purpose and checks what InstallCrashHandler leaves behind: a dump
 * file in the folder given to RunInChild, a message in the child's output, and death by a signal.
 * The parent finds the dump by passing the child's pid to CrashDumpName, then searches the report
 * for fixed pieces of text. The handler is installed inside the child, so the test process keeps
 * its own signal handling.
 */
#include "Platform/CrashHandler.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace CrashHandlerTests {

namespace {

// A file that cannot be opened gives an empty string and no error, so a missing dump shows up as a
// failed search in the report.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built from CrashDumpName, so the message has to name the very file that the tests open.
std::string CrashBoxText(int pid)
{
    return "V.A.N.T.I.R. has crashed, dump written to " + CrashDumpName(pid) + " in the game folder";
}

// The text must match the end of the "Unhandled exception" line that the uncaught exception test
// looks for.
[[noreturn]] void ThrowUncaught()
{
    throw std::runtime_error("self-check failed: 3 != 4");
}

// The address is read at run time, so the compiler cannot turn the write into a trap instruction.
volatile std::uintptr_t sNowhere = 0;
void WriteThroughNull()
{
    *reinterpret_cast<volatile int*>(sNowhere) = 1;
}

} // namespace

TEST(CrashHandlerTest, DumpNameCarriesPidAndBuild)
{
    // The build number is part of the expected name, so changing it means changing this string
    // too.
    EXPECT_EQ(CrashDumpName(4242), "core_pid_4242_build_113.dmp");
}

TEST(CrashHandlerTest, FatalSignalsWriteADumpShowTheBoxAndKillTheProcess)
{
    const struct
    {
        int signal;
        const char* name;
    } cases[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}};

    for (const auto& c : cases)
    {
        Fixtures::TempDir dir;
        const int sig = c.signal;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [sig] {
            InstallCrashHandler();
            std::raise(sig);
        });

        ASSERT_TRUE(child.signalled) << c.name << ": " << child.output;
        // The child has to die by the signal that was raised: a handler that ended in exit or
        // abort would fail here.
        EXPECT_EQ(child.signal, c.signal) << c.name;

        const std::filesystem::path dump = dir.path() / CrashDumpName(child.pid);
        ASSERT_TRUE(std::filesystem::exists(dump)) << c.name;
        const std::string report = ReadFile(dump);
        EXPECT_NE(report.find(std::string("(") + c.name + ")"), std::string::npos) << report;
        // Only the label is checked, because a signal sent by raise has no real faulting address.
        EXPECT_NE(report.find("Faulting address: "), std::string::npos) << report;
        EXPECT_NE(report.find("Backtrace:\n"), std::string::npos) << report;
        EXPECT_NE(child.output.find(CrashBoxText(child.pid)), std::string::npos) << child.output;
    }
}

TEST(CrashHandlerTest, RealFaultReportsTheFaultingAddress)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        InstallCrashHandler();
        WriteThroughNull();
    });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGSEGV);
    const std::string report = ReadFile(dir.path() / CrashDumpName(child.pid));
    // sNowhere holds 0, so the write faults at address 0, which glibc prints as "(nil)" for %p.
    EXPECT_NE(report.find("Faulting address: (nil)"), std::string::npos) << report;
    // The backtrace reaches back into the code that crashed.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    // glibc's backtrace_symbols writes a frame as the module's file name followed by "(", so this
    // finds a frame inside the test executable.
    EXPECT_NE(report.find(self + "("), std::string::npos) << report;
}

TEST(CrashHandlerTest, UncaughtExceptionWritesItsTypeAndText)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        InstallCrashHandler();
        // On a thread of its own nothing of the test framework can catch it.
        std::thread(ThrowUncaught).join();
    });

    ASSERT_TRUE(child.signalled) << child.output;
    // An exception that leaves a thread's function ends in std::terminate, which aborts, so join
    // never returns in the child.
    EXPECT_EQ(child.signal, SIGABRT);
    const std::filesystem::path dump = dir.path() / CrashDumpName(child.pid);
    ASSERT_TRUE(std::filesystem::exists(dump));
    const std::string report = ReadFile(dump);
    EXPECT_NE(report.find("Unhandled exception std::runtime_error: self-check failed: 3 != 4"), std::string::npos)
        << report;
    // No memory access failed here, so the report carries a word in place of an address.
    EXPECT_NE(report.find("Faulting address: none"), std::string::npos) << report;
    EXPECT_NE(child.output.find(CrashBoxText(child.pid)), std::string::npos) << child.output;
}

TEST(CrashHandlerTest, WithoutAWritableFolderTheProcessStillDiesWithoutABox)
{
    // Nothing can create files in /proc, not even a privileged user.
    const Fixtures::ChildResult child = Fixtures::RunInChild("/proc", [] {
        InstallCrashHandler();
        std::raise(SIGSEGV);
    });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGSEGV);
    // The message says that a dump was written, so it must not appear when the file could not be
    // created.
    EXPECT_EQ(child.output.find("has crashed"), std::string::npos) << child.output;
}

} // namespace CrashHandlerTests
