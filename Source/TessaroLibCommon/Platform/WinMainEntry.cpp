/*
 * Rebuilds one command-line string from argv for a WinMain-style function and returns its result;
 * a null argument contributes only its blank.
 */
#include "Platform/WinMainEntry.hpp"

std::string JoinArguments(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc && argv; ++i)
    {
        text += " ";
        if (argv[i])
        {
            text += argv[i];
        }
    }
    return text;
}

int RunWinMain(int argc, char** argv, WinMainFunction winMain)
{
    const std::string commandLine = JoinArguments(argc, argv);
    return winMain(nullptr, nullptr, commandLine.c_str(), 1);
}
