// Bytes typed into the developer console: split into lines as standard input gives them, each
// line run against the command table, then the message list aged and printed as a frame does.
// No world is loaded and nothing is controlled, so the commands that act on objects find none;
// "qwv" and "loadsave" lines are left out, since they open files and block on a missing disc
// (their typed names are checked before anything else, which the unit tests cover). The map's
// requested change, the flags and the lists are put back after each input. The console's frame
// also reads standard input, so the target's standard input is emptied first: the fuzzed bytes are
// the only lines it runs, and it never takes what a script pipes to the fuzzing process.

#include "FuzzSupport.hpp"

#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameMain.hpp"
#include "Input/SoundSettings.hpp"
#include "Map/Map.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Menus/DebugConsoleInput.hpp"
#include "Menus/DebugMsg.hpp"
#include "Resources/LvlArchive.hpp"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace console_line_fuzzer {

namespace {

// True for a line whose first word is a command that needs files or a window.
bool NeedsFiles(const std::string& line)
{
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
    {
        return false;
    }
    const std::size_t end = line.find_first_of(" \t", start);
    const std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return word == "qwv" || word == "loadsave";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty < 0 || ::dup2(empty, STDIN_FILENO) < 0)
    {
        std::abort();
    }
    if (empty != STDIN_FILENO)
    {
        ::close(empty);
    }
    Fuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Map savedMap = gMap_5C3030;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string kept;
    std::size_t begin = 0;
    while (begin <= text.size())
    {
        std::size_t end = text.find('\n', begin);
        const bool last = end == std::string::npos;
        const std::string line = text.substr(begin, last ? std::string::npos : end - begin);
        if (!NeedsFiles(line))
        {
            kept += line;
            if (!last)
            {
                kept += '\n';
            }
        }
        if (last)
        {
            break;
        }
        begin = end + 1;
    }

    Fuzz::RunOneInput([&] {
        DebugConsole_FeedInput(kept.data(), kept.size());
        DebugConsole_FeedInput("\n", 1);
        DebugConsole_Update();
    });

    DebugConsole_ResetInput();
    sDebugConsoleMessages.clear();
    sDebugConsoleBinds.clear();
    gMap_5C3030 = savedMap;
    sDebugConsole_ObjectIdDisplay = 0;
    sDebugConsole_RaycastDisplay = 0;
    sDebugConsole_PathLines = 0;
    sDebugConsole_Grid = 0;
    sDebugConsole_MusicOff = 0;
    sDebugConsole_TeleportPending = 0;
    sVerboseEvents = 0;
    sCommandLine_QwCheatEnabled_5CA4B5 = 0;
    sCommandLine_NoFrameSkip_5CA4D1 = 0;
    sCommandLine_ShowFps_5CA4D0 = 0;
    sbEnable_PCOpen_5CA4B0 = 0;
    Settings::reverb = false;
    Events_Reset_422D70();
    return 0;
}

} // namespace console_line_fuzzer
