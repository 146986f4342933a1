/*
 * Chooses which of two games to run and hands control to its main function. WinMain takes the
 * choice from the command line, switches once to the other game if the marker archives are absent,
 * and checks again with the error box enabled. Only then does it register the matching auto player
 * and start the game.
 */
#include "Launcher.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Build/BuildInfo.hpp"
#include "Build/GameDataNames.hpp"
#include "Core/GameAutoPlayer.hpp"
#include "Core/HeskGameAutoPlayer.hpp"
#include "Core/HeskMain.hpp"
#include "Core/MivoMain.hpp"
#include "Logging/Logging.hpp"
#include "Platform/Console.hpp"
#include "Platform/CrashHandler.hpp"
#include "Platform/DirectoryListing.hpp"
#include "Platform/FileSystem.hpp"
#include "Platform/StartupError.hpp"
#include "Sdl/SdlSystem.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace GameDataNames;

bool FileExists(const char* path)
{
    if (!path)
    {
        return false;
    }
    const std::string resolved = ResolvePath(path);
    std::error_code ec;
    // On Linux fopen can open a directory for reading, so directories are ruled out first. The
    // error_code form does not throw on a missing path; it yields false and leaves the answer to
    // fopen.
    if (std::filesystem::is_directory(resolved, ec))
    {
        return false;
    }
    std::FILE* file = std::fopen(resolved.c_str(), "rb");
    if (!file)
    {
        return false;
    }
    std::fclose(file);
    return true;
}

void ShowCwd()
{
    char dir[2048];
    if (::getcwd(dir, sizeof(dir)))
    {
        LOG_INFO("Win32 cwd is: " << dir);
    }
    else
    {
        LOG_INFO("Failed to get Win32 cwd: " << errno);
    }
}

void GameDirListing()
{
    for (const DirectoryEntry& entry : ListDirectory(".", "*.*"))
    {
        if (!entry.isDirectory)
        {
            LOG_INFO(entry.name);
        }
    }
}

bool CheckGameFiles(int game, bool showError)
{
    // The value indexes kMarkerArchives below, so anything but the two known games must be refused
    // before the lookup.
    if (game != kHeskGame && game != kMivoGame)
    {
        return false;
    }

    const char* first = kMarkerArchives[game][0];
    const char* second = kMarkerArchives[game][1];
    if (FileExists(first) && FileExists(second))
    {
        return true;
    }

    if (showError)
    {
        Sdl::Init(Sdl::kInitEvents);
        GameDirListing();

        // The game being checked is named first in the message.
        const std::string pair = game == kMivoGame ? std::string(kMivoGameName) + "/" + kHeskGameName
                                                   : std::string(kHeskGameName) + "/" + kMivoGameName;
        const std::string message = pair + " cannot start because " + first + " or " + second +
                                    " was not found in the working directory. Please copy the V.A.N.T.I.R. files "
                                    "to the root directory of the game.";
        ShowStartupError(message.c_str());
    }
    return false;
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showCommand)
{
    InstallCrashHandler();
    OpenDebugConsole();

    LOG_INFO("Vantir: " << BuildAndBitsString());

    const char* cmdLine = commandLine ? commandLine : "";
    // The match is case-sensitive, and a null or empty command line selects Mivo.
    int game = std::strstr(cmdLine, "Hesk") ? kHeskGame : kMivoGame;

    ShowCwd();

    // One switch only: the other game's files are checked once more below, with the error box.
    if (game == kMivoGame)
    {
        LOG_INFO("Checking Mivo files are present...");
        if (!CheckGameFiles(kMivoGame, false))
        {
            game = kHeskGame;
            LOG_INFO("No Mivo files found, switch to Hesk");
        }
    }
    else
    {
        LOG_INFO("Checking Hesk files are present...");
        if (!CheckGameFiles(kHeskGame, false))
        {
            game = kMivoGame;
            LOG_INFO("No Hesk files found, switch to Mivo");
        }
    }

    // With neither game's files present, a Mivo start has become Hesk by now, so the box names
    // Hesk's archives and the process returns 1.
    if (!CheckGameFiles(game, true))
    {
        return 1;
    }

    if (game == kMivoGame)
    {
        // The auto player is set before the game's main function, because that call runs the game
        // and its result is the exit code.
        SetGameAutoPlayer(GetMivoGameAutoPlayer());
        return MivoMain(instance, previousInstance, cmdLine, showCommand);
    }

    SetGameAutoPlayer(GetHeskGameAutoPlayer());
    return HeskMain(instance, previousInstance, cmdLine, showCommand);
}
