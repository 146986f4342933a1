#pragma once

// Runs of the first game for the end-to-end tests: a live run recorded in a child while a script
// in step with its frames sends keys and ends it with SIGTERM, the playback of its recording, and
// what each run saw (its window title, a hash of video memory, pad 0 of its input object) printed
// for the test to read.

#include "Build/GameDataNames.hpp"
#include "Core/HeskGameLists.hpp"
#include "Game/HeskGameLoop.hpp"
#include "Input/HeskInputObject.hpp"
#include "Launcher.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskMap.hpp"
#include "Map/HeskObjectFactory.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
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
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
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

// Runs in the child before the game starts, when given.
using ChildSetup = void (*)();

inline void RunSetup(ChildSetup setup)
{
    if (setup)
    {
        setup();
    }
}

// The launcher's own run of the first game in a child, recording with every record flushed,
// while script runs in step with the frames; the script ends the run, for example with SIGTERM.
inline Fixtures::ChildResult RecordLive(const fs::path& folder, const std::string& recording, void (*script)(),
                                        int timeoutMs = Fixtures::kProgramTimeLimitMs, ChildSetup setup = nullptr)
{
    return Fixtures::RunInChild(
        folder,
        [recording, script, setup] {
            RunSetup(setup);
            Lockstep::Install();
            Lockstep::StartScript(script);
            const std::string args = " Hesk -record=" + recording + " -flush";
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        timeoutMs);
}

// A scene of the launcher's run in a child, on the fast clock: observer runs at every frame (the
// scene's own objects and checks), recording or playing back as args say.
inline Fixtures::ChildResult RunScene(const fs::path& folder, const std::string& args, void (*observer)(),
                                      ChildSetup setup = nullptr, int timeoutMs = Fixtures::kProgramTimeLimitMs)
{
    return Fixtures::RunInChild(
        folder,
        [args, observer, setup] {
            RunSetup(setup);
            Fixtures::UseFastClock();
            Game_SetFrameObserverForTests(observer);
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        timeoutMs);
}

// A scene recorded once for a whole test suite in a fresh sample folder, on the fast clock, every
// record flushed; its playback runs the same observer, which then only watches, after the same
// setup unless it is given another. Both runs have the same time limit.
struct RecordedScene
{
    RecordedScene(const std::string& recording, void (*observer)(), ChildSetup setup = nullptr,
                  int timeoutMs = Fixtures::kProgramTimeLimitMs)
        : recording(recording),
          setup(setup),
          timeoutMs(timeoutMs),
          run((WriteSampleFolder(folder.path()), RunScene(folder.path(), " Hesk -record=" + recording + " -flush",
                                                          observer, setup, timeoutMs)))
    {
    }

    Fixtures::ChildResult PlayBack(void (*observer)()) const
    {
        return PlayBack(observer, setup);
    }

    Fixtures::ChildResult PlayBack(void (*observer)(), ChildSetup playbackSetup) const
    {
        return RunScene(folder.path(), " Hesk -play=" + recording + " -fastest", observer, playbackSetup, timeoutMs);
    }

    Fixtures::TempDir folder;
    std::string recording;
    ChildSetup setup;
    int timeoutMs;
    Fixtures::ChildResult run;
};

// A test suite over one scene recorded for all its tests: the suite's fixture derives from
// RecordedSceneTest<itself> (so that each suite has a scene of its own) and records the scene in
// its SetUpTestSuite with Record.
template <typename Suite>
class RecordedSceneTest : public ::testing::Test
{
protected:
    static void Record(const std::string& recording, void (*observer)(), ChildSetup setup = nullptr,
                       int timeoutMs = Fixtures::kProgramTimeLimitMs)
    {
        sScene = new RecordedScene(recording, observer, setup, timeoutMs);
    }

    static void TearDownTestSuite()
    {
        delete sScene;
        sScene = nullptr;
    }

    static inline RecordedScene* sScene = nullptr;
};

// ---- Watching the factories -------------------------------------------------------------------

inline std::string ResourceText(u32 type, u32 id)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
    {
        text[static_cast<std::size_t>(i)] = static_cast<char>(type >> (8 * i));
    }
    return text + " " + std::to_string(id);
}

// The files the factories have queued, in queue order: "NAME: Anim 45; NAME: Anim 2012, ..."
// ("none" without any).
inline std::string QueuedFileRecords()
{
    std::string text;
    for (s32 i = 0; Hesk::ObjList_5009E0 && i < Hesk::ObjList_5009E0->Size(); ++i)
    {
        const Hesk::ResourceManager::ResourceManager_FileRecord* record = Hesk::ObjList_5009E0->ItemAt(i);
        if (!record)
        {
            break;
        }
        text += (text.empty() ? "" : "; ") + std::string(record->mFileName) + ":";
        for (s32 j = 0; j < record->mParts.Size(); ++j)
        {
            const Hesk::ResourceManager::ResourceManager_FilePartRecord* part = record->mParts.ItemAt(j);
            text += (j == 0 ? " " : ", ") + ResourceText(part->mResourceType, part->mResourceId);
        }
    }
    return text.empty() ? "none" : text;
}

using Resources = std::vector<Hesk::ResourceManager::ResourcesToLoadList_Entry>;

// Which of the resources are loaded: "Anim 45 yes, Anim 2012 no, ...".
inline std::string LoadedText(const Resources& resources)
{
    std::string text;
    for (const auto& [type, id] : resources)
    {
        const bool loaded = Hesk::ResourceManager::GetLoadedResource_4554F0(type, id, 0, 0) != nullptr;
        text += (text.empty() ? "" : ", ") + ResourceText(type, id) + (loaded ? " yes" : " no");
    }
    return text;
}

// For each resource, its blocks in the heap with their reference counts and how many times the
// current camera's list holds it: "Anim 45 refs 1 camera 1, ..." ("refs" once per block).
inline std::string HeldText(const Resources& resources)
{
    const Hesk::Camera* camera = Hesk::gMap_507BA8.mCameras[static_cast<s32>(Hesk::CameraPos::eCamCurrent_0)];
    std::string text;
    for (const auto& [type, id] : resources)
    {
        text += (text.empty() ? "" : ", ") + ResourceText(type, id);
        for (const ResourceHeapBlock& block : Hesk::HeskResourceHeapBlocks())
        {
            if (block.mType == type && block.mId == id)
            {
                text += " refs " + std::to_string(block.mRefCount);
            }
        }
        s32 held = 0;
        for (s32 i = 0; camera && i < camera->mCamera_Resources.Size(); ++i)
        {
            u8** handle = camera->mCamera_Resources.ItemAt(i);
            const Hesk::ResourceManager::Header* header =
                handle ? Hesk::ResourceManager::Get_Header_455620(handle) : nullptr;
            held += header && header->mResourceType == type && header->mResourceId == id ? 1 : 0;
        }
        text += " camera " + std::to_string(held);
    }
    return text;
}

// How many of the run's lines hold the text.
inline std::size_t LinesWith(const Fixtures::ChildResult& run, const std::string& text)
{
    std::size_t count = 0;
    for (const std::string& line : run.Lines())
    {
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// A record type's factory on one path, as a run watches it: every call the map makes goes through
// WatchingFactory, which prints what it sees around the game's own factory (Hesk::sFactoryTable).
struct FactoryWatch
{
    Hesk::LevelIds level;
    s16 path;
    Hesk::TlvTypes type;
    // Starts each line printed: "Door record".
    const char* label;
    // What its construct call checks and its camera holds afterwards.
    Resources resources;
};

// After a loading call: the mode and the files queued ("mode 1: NAME: Anim 45").
inline std::string LoadingLine(const FactoryWatch& watch)
{
    return std::string(watch.label) + ", loading: ";
}
// Before a construct call: the map's camera and which of the resources are loaded ("camera 2:
// Anim 45 yes, ...").
inline std::string ConstructLine(const FactoryWatch& watch)
{
    return std::string(watch.label) + ", construct, loaded: ";
}
// After a construct call: the resources' blocks and the current camera's hold on them.
inline std::string HeldLine(const FactoryWatch& watch)
{
    return std::string(watch.label) + ", constructed, held: ";
}

template <const FactoryWatch& Watch>
void WatchingFactory(Hesk::Path_TLV* tlv, Hesk::Map* map, TlvItemInfoUnion tlvInfo, s16 loadMode)
{
    const bool loading = loadMode == static_cast<s16>(Hesk::LoadMode::QueueResources_1) ||
                         loadMode == static_cast<s16>(Hesk::LoadMode::LoadResourcesNow_2);
    if (!loading)
    {
        std::printf("%scamera %d: %s\n", ConstructLine(Watch).c_str(),
                    static_cast<int>(Hesk::gMap_507BA8.mCurrentCamera), LoadedText(Watch.resources).c_str());
    }
    Hesk::sFactoryTable[static_cast<s16>(Watch.type)](tlv, map, tlvInfo, loadMode);
    if (loading)
    {
        std::printf("%smode %d: %s\n", LoadingLine(Watch).c_str(), loadMode, QueuedFileRecords().c_str());
    }
    else
    {
        std::printf("%s%s\n", HeldLine(Watch).c_str(), HeldText(Watch.resources).c_str());
    }
    std::fflush(stdout);
}

// A child's setup: the watching factory in the place of the type's on the path.
template <const FactoryWatch& Watch>
void WatchFactory()
{
    Hesk::Path_Get_Bly_Record_434650(Watch.level, static_cast<u16>(Watch.path))
        ->mPathData->mObjectFuncs[static_cast<s16>(Watch.type)] = &WatchingFactory<Watch>;
}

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

// The launcher's playback of the recording with "-fastest" in a child, after setup (when given),
// reporting what the first frame showed, and calling eachFrame (when given) in every frame where a
// live run's script looks.
inline Fixtures::ChildResult PlayBack(const fs::path& folder, const std::string& recording,
                                      int timeoutMs = Fixtures::kProgramTimeLimitMs, void (*eachFrame)() = nullptr,
                                      ChildSetup setup = nullptr)
{
    return Fixtures::RunInChild(
        folder,
        [recording, eachFrame, setup] {
            RunSetup(setup);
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

// Presses the keys down, in order, from a frame observer: the next pump of the window's events
// takes them.
inline void Press(std::initializer_list<s32> scancodes)
{
    for (const s32 scancode : scancodes)
    {
        Fixtures::PushKey(Sdl::kEventKeyDown, scancode);
    }
}

// Lets the keys go, in order, the same way.
inline void Release(std::initializer_list<s32> scancodes)
{
    for (const s32 scancode : scancodes)
    {
        Fixtures::PushKey(Sdl::kEventKeyUp, scancode);
    }
}

// Ends the run as a terminal would: SDL turns SIGTERM into a quit request, which the next pump of
// the window's events takes (headless, the quit question counts as answered).
inline void Terminate()
{
    std::raise(SIGTERM);
}

// Starts the line a run prints when it ends early because what it waits for never came.
inline constexpr char kGaveUpLine[] = "Gave up: ";

// Frames a frame observer's script gives each of its steps, against a hero who never gets there.
inline constexpr int kStepFrameLimit = 600;

// A script run by a frame observer in steps, each waiting for the hero to get somewhere before it
// sends its keys; the Step enumeration ends with eDone, where the script has ended the run.
template <typename Step>
struct Script
{
    Step step;
    int stepFrames = 0;

    void Next(Step next)
    {
        step = next;
        stepFrames = 0;
    }

    void End()
    {
        Next(Step::eDone);
        Terminate();
    }

    // Counts a frame of the step. Past the limit it prints where the run was stuck (the frame and
    // the hero's motion) and ends the run.
    bool GivesUp(int frame, int motion)
    {
        if (++stepFrames <= kStepFrameLimit)
        {
            return false;
        }
        std::printf("%sstep %d at frame %d, motion %d\n", kGaveUpLine, static_cast<int>(step), frame, motion);
        End();
        return true;
    }
};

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
