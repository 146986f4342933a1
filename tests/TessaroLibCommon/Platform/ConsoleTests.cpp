/*
 * Checks that RedirectStdOut swaps the buffer behind std::cout for an outbuf and later puts the
 * first one back, and that text sent through it keeps its order with C stdio output. The swap test
 * works on the std::cout of the test process itself, so it has to end with the original buffer in
 * place. The tests that compare text run their body in a child process and read its captured
 * output.
 */
#include "Platform/Console.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

namespace ConsoleTests {

TEST(ConsoleTest, RedirectInstallsOnceAndRestores)
{
    std::streambuf* original = std::cout.rdbuf();

    RedirectStdOut(true);
    std::streambuf* redirected = std::cout.rdbuf();
    EXPECT_NE(redirected, original);
    EXPECT_NE(dynamic_cast<outbuf*>(redirected), nullptr);

    // A second install keeps the first previous buffer, so one restore is enough.
    RedirectStdOut(true);
    EXPECT_EQ(std::cout.rdbuf(), redirected);

    RedirectStdOut(false);
    EXPECT_EQ(std::cout.rdbuf(), original);
    // A restore with nothing installed leaves the buffer alone.
    RedirectStdOut(false);
    EXPECT_EQ(std::cout.rdbuf(), original);
}

TEST(ConsoleTest, StreamOutputGoesThroughTheCStandardOutputInOrder)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        // Fully buffered C output shows whether the C++ stream really goes through it.
        std::setvbuf(stdout, nullptr, _IOFBF, 4096);
        RedirectStdOut(true);
        std::cout << "one ";
        std::printf("two ");
        std::cout << "three" << std::endl;
        std::fputs("four\n", stdout);
    });
    ASSERT_TRUE(child.exited);
    // A stream writing straight to the descriptor would overtake "two ", which still waits in the
    // 4096-byte C buffer.
    EXPECT_EQ(child.output, "one two three\nfour\n");
}

TEST(ConsoleTest, NoEscapeCodesWhenOutputIsNotATerminal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        OpenDebugConsole();
        std::cout << "plain" << std::endl;
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.output, "plain\n");
}

} // namespace ConsoleTests
