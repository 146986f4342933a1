#pragma once

// The developer console: its command table, the flags and bindings the commands keep, and the
// running of one typed line against the table.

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

// The console's own flags, all off at start. Verbose events live with the events.
extern u8 sDebugConsole_ObjectIdDisplay;
extern u8 sDebugConsole_RaycastDisplay;
extern u8 sDebugConsole_PathLines;
extern u8 sDebugConsole_Grid;
extern u8 sDebugConsole_MusicOff;
// Set by "teleport" until the hero is placed in the new camera.
extern u8 sDebugConsole_TeleportPending;

// Kept only: no key triggers a binding.
struct DebugConsoleBind
{
    std::string mKey;
    std::string mCommand;
};
extern std::vector<DebugConsoleBind> sDebugConsoleBinds;

// Lines longer than this are outside input the console refuses whole.
inline constexpr std::size_t kDebugConsoleMaxLineLength = 255;

// The record "spawn" hands the factory: zeroed, as long as the whole record, of the kind, its
// rectangle from (x, y - 5) to (x + 50, y + 30); a worker's also carries its job and the random
// value drawn for it (randomDraw, rand()'s result).
inline constexpr std::size_t kDebugConsoleSpawnRecordBytes = 512;
std::array<u8, kDebugConsoleSpawnRecordBytes> DebugConsole_MakeSpawnRecord(s16 kind, s32 x, s32 y, s32 randomDraw);

// After a console teleport, while one is pending: the hero drops into the new camera at (184, 60)
// from its corner, or onto the first floor found below one of ten columns across it; he becomes
// the controlled character. Nothing calls it: a teleport leaves the hero where he was.
void DebugConsole_PlaceHeroAfterTeleport();

// The start-up hook of the debug tools; nothing to set up.
void DebugTools_Init();

// Runs one typed line: split at blanks, the first piece names a command exactly, the rest are its
// arguments, whose number must equal the command's count unless it takes any. A blank line does
// nothing; an unknown name or a wrong count is reported on the message list.
void DebugConsole_ExecuteLine(const std::string& line);
