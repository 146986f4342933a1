#include "Platform/Console.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

std::streambuf* sPreviousStdOutBuffer = nullptr;

outbuf& GetOutBuf()
{
    static outbuf sOutBuf;
    return sOutBuf;
}

void ResetTerminalColours()
{
    std::fputs("\033[0m", stdout);
    std::fflush(stdout);
}

} // namespace

outbuf::int_type outbuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
    {
        return traits_type::not_eof(c);
    }
    if (std::putchar(traits_type::to_char_type(c)) == EOF)
    {
        return traits_type::eof();
    }
    return c;
}

void RedirectStdOut(bool on)
{
    outbuf& buffer = GetOutBuf();
    if (on)
    {
        if (std::cout.rdbuf() != &buffer)
        {
            sPreviousStdOutBuffer = std::cout.rdbuf(&buffer);
        }
    }
    else if (sPreviousStdOutBuffer && std::cout.rdbuf() == &buffer)
    {
        std::cout.rdbuf(sPreviousStdOutBuffer);
        sPreviousStdOutBuffer = nullptr;
    }
}

void OpenDebugConsole()
{
    // A console shows each line as it is written; a pipe or file should get them as promptly,
    // so nothing is lost when the process is killed or aborts.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (isatty(STDOUT_FILENO))
    {
        std::fputs("\033]0;Debug Console\007", stdout);
        // White text on black.
        std::fputs("\033[37;40m", stdout);
        std::fflush(stdout);
        std::atexit(ResetTerminalColours);
    }

    RedirectStdOut(true);
}
