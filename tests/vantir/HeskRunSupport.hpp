#pragma once

// Runs of the first game for the end-to-end tests: a live run recorded in a child while a script
// in step with its frames sends keys and ends it with SIGTERM, the playback of its recording, and
// what each run saw (its window title, a hash of video memory, pad 0 of its input object) printed
// for the test to read.

#include "Build/GameDataNames.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Input/HeskInputObject.hpp"
#include "Launcher.hpp"
#include "Sys/FrameObserver.hpp"
#include "Sys/SysWindow.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/FastClock.hpp"
#include "fixtures/Common/FrameLockstep.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Common/VramPicture.hpp"
#include "fixtures/Common/WindowEvents.hpp"
#include "fixtures/Hesk/HeskRecording.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Mivo/GameFolder.hpp"

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace HeskRun {

namespace fs = std::filesystem;
namespace Lockstep = Fixtures::Lockstep;

constexpr std::uint32_t kSyncPointTag = 0xF00DF00D;
constexpr std::uint32_t kInputTag = 0x00101010;

// The sample folder, as the run script lays it out: both games, the first chosen by name.
inline void WriteSampleFolder(const fs::path& folder)
{
    Fixtures::WriteSampleGame(folder, true);
    Fixtures::WriteHeskSampleGame(folder);
}

// The golden of all of video memory once the game shows the camera it starts on (the menu level's
// camera 10, one colour, over the display's 640 x 240 at the top left): the map has entered it
// before the first frame.
inline constexpr char kStartCameraVramHash[] = "e080acecf0b40325";

inline constexpr char kTitleLine[] = "Seen title: ";
inline constexpr char kVramLine[] = "Seen video memory: ";
inline constexpr char kPadLine[] = "Seen pad 0: ";

// Prints the window's title and the hash of all of video memory, for the test to read.
inline void ReportWhatIsSeen()
{
    const char* title = SDL_GetWindowTitle(Sys_GetWindowHandle_4EE180());
    std::printf("%s%s\n", kTitleLine, title ? title : "");
    std::printf("%s%016llx\n", kVramLine,
                static_cast<unsigned long long>(Fixtures::Fnv1a64(Fixtures::ConsoleColours(0, 0, 1024, 512))));
    std::fflush(stdout);
}

// Prints the frame number and pad 0 of the first game's input object: its held word and direction.
inline void ReportPad0()
{
    const Hesk::InputObject& input = Hesk::Input();
    std::printf("%sframe %d held 0x%04x direction %d\n", kPadLine, static_cast<int>(Hesk::gnFrameCount_507670),
                static_cast<unsigned>(input.GetHeld_Pad(Hesk::InputObject::ePad0)), static_cast<int>(input.GetDir()));
    std::fflush(stdout);
}

// The text after the prefix on every line that has it, in order.
inline std::vector<std::string> SeenAll(const Fixtures::ChildResult& run, const std::string& prefix)
{
    std::vector<std::string> seen;
    for (const std::string& line : run.Lines())
    {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos)
        {
            seen.push_back(line.substr(at + prefix.size()));
        }
    }
    return seen;
}

// The text after the prefix on the first line that has it; empty without one.
inline std::string Seen(const Fixtures::ChildResult& run, const std::string& prefix)
{
    for (const std::string& line : run.Lines())
    {
        const std::size_t at = line.find(prefix);
        if (at != std::string::npos)
        {
            return line.substr(at + prefix.size());
        }
    }
    return {};
}

// The launcher's own run of the first game in a child, recording with every record flushed,
// while script runs in step with the frames; the script ends the run, for example with SIGTERM.
inline Fixtures::ChildResult RecordLive(const fs::path& folder, const std::string& recording, void (*script)(),
                                        int timeoutMs = Fixtures::kProgramTimeLimitMs)
{
    return Fixtures::RunInChild(
        folder,
        [recording, script] {
            Lockstep::Install();
            Lockstep::StartScript(script);
            const std::string args = " Hesk -record=" + recording + " -flush";
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        timeoutMs);
}

// A scene of the launcher's run in a child, on the fast clock: observer runs at every frame (the
// scene's own objects and checks), recording or playing back as args say.
inline Fixtures::ChildResult RunScene(const fs::path& folder, const std::string& args, void (*observer)())
{
    return Fixtures::RunInChild(folder, [args, observer] {
        Fixtures::UseFastClock();
        Game_SetFrameObserverForTests(observer);
        WinMain(nullptr, nullptr, args.c_str(), 1);
    });
}

// A scene recorded once for a whole test suite in a fresh sample folder, on the fast clock, every
// record flushed; its playback runs the same observer, which then only watches.
struct RecordedScene
{
    RecordedScene(const std::string& recording, void (*observer)())
        : recording(recording),
          run((WriteSampleFolder(folder.path()), RunScene(folder.path(), " Hesk -record=" + recording + " -flush",
                                                          observer)))
    {
    }

    Fixtures::ChildResult PlayBack(void (*observer)()) const
    {
        return RunScene(folder.path(), " Hesk -play=" + recording + " -fastest", observer);
    }

    Fixtures::TempDir folder;
    std::string recording;
    Fixtures::ChildResult run;
};

// A live run recorded into a fresh folder that holds the first game's marker archives.
struct RecordedRun
{
    RecordedRun(const std::string& recording, void (*script)())
        : run((Fixtures::WriteGameMarkers(folder.path(), GameDataNames::kHeskGame),
               RecordLive(folder.path(), recording, script)))
    {
    }

    Fixtures::TempDir folder;
    Fixtures::ChildResult run;
};

// The launcher's playback of the recording with "-fastest" in a child, reporting what the first
// frame showed, and calling eachFrame (when given) in every frame where a live run's script looks.
inline Fixtures::ChildResult PlayBack(const fs::path& folder, const std::string& recording,
                                      int timeoutMs = Fixtures::kProgramTimeLimitMs, void (*eachFrame)() = nullptr)
{
    return Fixtures::RunInChild(
        folder,
        [recording, eachFrame] {
            static bool sReported = false;
            static void (*sEachFrame)() = nullptr;
            sReported = false;
            sEachFrame = eachFrame;
            Game_SetFrameObserverForTests([] {
                if (!sReported)
                {
                    sReported = true;
                    ReportWhatIsSeen();
                }
                if (sEachFrame)
                {
                    sEachFrame();
                }
            });
            const std::string args = " Hesk -play=" + recording + " -fastest";
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        timeoutMs);
}

// Presses a key down for the frames, then lets it go.
inline void HoldKey(s32 scancode, std::size_t frames)
{
    Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
    Lockstep::WaitFrames(frames);
    Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
}

// Ends the run as a terminal would: SDL turns SIGTERM into a quit request, which the next pump of
// the window's events takes (headless, the quit question counts as answered).
inline void Terminate()
{
    std::raise(SIGTERM);
}

// One frame of a recording: the loop's sync ids (the event pump's own 3 and 17 left out), the pad
// words and the objects of its object-state record.
struct Frame
{
    std::vector<std::uint32_t> syncIds;
    std::vector<std::uint32_t> padWords;
    bool hasObjectStates = false;
    std::size_t objectStatesSize = 0;
    std::vector<Fixtures::HeskObjectEntry> objects;
};

// The frames of a recording, each from its sync 4 on.
inline std::vector<Frame> Frames(const std::vector<std::uint8_t>& bytes)
{
    std::vector<Frame> frames;
    for (const Fixtures::RecordAt& record : Fixtures::ReadHeskRecords(bytes))
    {
        if (record.tag == kSyncPointTag)
        {
            const std::uint32_t id = Fixtures::GetU32(bytes, record.payloadOffset);
            if (id == 4)
            {
                frames.emplace_back();
            }
            if (!frames.empty() && id != 3 && id != 17)
            {
                frames.back().syncIds.push_back(id);
            }
        }
        else if (frames.empty())
        {
            continue;
        }
        else if (record.tag == kInputTag)
        {
            frames.back().padWords.push_back(Fixtures::GetU32(bytes, record.payloadOffset));
            frames.back().padWords.push_back(Fixtures::GetU32(bytes, record.payloadOffset + 4));
        }
        else if (record.tag == Fixtures::kUntaggedRecord)
        {
            frames.back().hasObjectStates = true;
            frames.back().objectStatesSize = record.payloadSize;
            frames.back().objects = Fixtures::HeskObjectEntries(bytes, record);
        }
    }
    return frames;
}

} // namespace HeskRun
