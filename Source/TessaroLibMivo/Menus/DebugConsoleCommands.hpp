#pragma once

// The developer console's command table. The console itself (reading a typed line, matching it
// against the table, checking the argument count) belongs to the debug tools; this is the table
// it matches against.

#include "Core/Types.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

using DebugConsoleHandler = std::function<void(const std::vector<std::string>& arguments)>;

struct DebugConsoleCommand
{
    std::string mName;
    // kDebugConsoleAnyArguments, or the exact number of arguments expected.
    s32 mArgumentCount = 0;
    DebugConsoleHandler mHandler;
    std::string mHelpText;
};

inline constexpr s32 kDebugConsoleAnyArguments = -1;
inline constexpr std::size_t kDebugConsoleCommandCount = 25;

// Built during static initialisation, released at exit.
extern const std::array<DebugConsoleCommand, kDebugConsoleCommandCount> sDebugConsoleCommands;

// What "help" reports: "You can call the following: ", then "name - help text" for every command
// in table order. The help handler shows each line on the console's message list.
std::vector<std::string> DebugConsole_HelpLines();
