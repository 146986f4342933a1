#include "Menus/DebugConsoleCommands.hpp"

#include "Logging/Logging.hpp"
#include "Menus/DebugMsg.hpp"

namespace {

// Console messages stay up for 6 seconds, in white.
constexpr float kMessageSeconds = 6.0f;
constexpr s32 kMessageWhite = 255;

using Arguments = std::vector<std::string>;

constexpr s32 kAny = kDebugConsoleAnyArguments;

} // namespace

// Static rather than in the unnamed namespace, so that log lines name just the function.
static void DebugCommand_Help(const Arguments&)
{
    for (const std::string& line : DebugConsole_HelpLines())
    {
        DebugMsg_Push(line, kMessageSeconds, kMessageWhite, kMessageWhite, kMessageWhite);
    }
}

// The other commands act on subsystems that the console drives; until it does, each says so once.
static void DebugCommand_Test(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Die(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Murder(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_QwCheat(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_ObjectId(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_NoFrameSkip(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Fps(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Reverb(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Music(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Raycast(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_VerboseEvents(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_OpenDoors(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Teleport(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Event(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Motion(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Qwv(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Spawn(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_LoadSave(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Bind(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Ring(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Midi1(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_PathLines(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_Grid(const Arguments&) { NOT_IMPLEMENTED(); }
static void DebugCommand_PcOpen(const Arguments&) { NOT_IMPLEMENTED(); }

const std::array<DebugConsoleCommand, kDebugConsoleCommandCount> sDebugConsoleCommands = {{
    {"help", kAny, DebugCommand_Help, "Shows what you're looking at"},
    {"test", kAny, DebugCommand_Test, "Is this thing on?"},
    {"die", kAny, DebugCommand_Die, "Kills you."},
    {"murder", kAny, DebugCommand_Murder, "Kill everything around you."},
    {"qwcheat", kAny, DebugCommand_QwCheat, "Toggle QwCheat"},
    {"object_id", kAny, DebugCommand_ObjectId, "Shows object id's on screen"},
    {"no_frame_skip", kAny, DebugCommand_NoFrameSkip, "Toggle No Frame Skip"},
    {"fps", kAny, DebugCommand_Fps, "Toggle FPS"},
    {"reverb", kAny, DebugCommand_Reverb, "Toggle Reverb (New Sound Engine)"},
    {"music", kAny, DebugCommand_Music, "Disable In Game Music"},
    {"raycast", kAny, DebugCommand_Raycast, "Toggle Raycast Debug"},
    {"verbose_events", kAny, DebugCommand_VerboseEvents, "Toggle Verbose Events"},
    {"open_doors", kAny, DebugCommand_OpenDoors, "Open all doors."},
    {"teleport", 3, DebugCommand_Teleport, "Teleport to a cam. (LEVEL, PATH, CAM)"},
    {"event", 1, DebugCommand_Event, "Broadcast's an event (EVENT ID)"},
    {"motion", 1, DebugCommand_Motion, "Sets currently controlled objects motion."},
    {"qwv", 1, DebugCommand_Qwv, "Plays a qwv"},
    {"spawn", 1, DebugCommand_Spawn, "Spawns an object"},
    {"loadsave", 1, DebugCommand_LoadSave, "Loads a Save"},
    {"bind", kAny, DebugCommand_Bind, "Binds a key to a command"},
    {"ring", 1, DebugCommand_Ring, "Emits a ring"},
    {"midi1", 1, DebugCommand_Midi1, "Play sound using midi func 1"},
    {"path_lines", kAny, DebugCommand_PathLines, "Renders path lines on screen"},
    {"grid", kAny, DebugCommand_Grid, "Renders grid on screen"},
    {"pcopen", kAny, DebugCommand_PcOpen, "Toggles PCOpen"},
}};

std::vector<std::string> DebugConsole_HelpLines()
{
    std::vector<std::string> lines;
    lines.reserve(sDebugConsoleCommands.size() + 1);
    lines.emplace_back("You can call the following: ");
    for (const DebugConsoleCommand& command : sDebugConsoleCommands)
    {
        std::string line = command.mName;
        line += " - ";
        line += command.mHelpText;
        lines.push_back(std::move(line));
    }
    return lines;
}
