#pragma once

#include "Core/Types.hpp"

#include <string>

using WinMainFunction = int (*)(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand);

// The arguments after the program name, each preceded by a blank: {"vantir", "a", "b"} -> " a b".
std::string JoinArguments(int argc, char** argv);

// The process entry: calls winMain with null instances, the joined arguments and show command 1.
int RunWinMain(int argc, char** argv, WinMainFunction winMain);
