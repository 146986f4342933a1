#pragma once

// Runs of the engine in the sample folder, for the end-to-end tests: a live run recorded in a
// child process while a script in step with its frames sends keys, the hero's recorded states and
// the objects of each recorded frame, the playback of a recording, and the kept pictures of a
// playback in a real window (play_under_xvfb.sh).

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/ScreenShake.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Hazards/UXB.hpp"
#include "Launcher.hpp"
#include "Map/Map.hpp"
#include "Mechanisms/Door.hpp"
#include "Menus/MainMenu/MainMenuController.hpp"
#include "Renderer/ScreenScale.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/FrameLockstep.hpp"
#include "fixtures/Common/Recording.hpp"
#include "fixtures/Common/ScopedEnv.hpp"
#include "fixtures/Common/WindowEvents.hpp"
#include "fixtures/Common/XwdImage.hpp"
#include "fixtures/Mivo/AlarmTint.hpp"
#include "fixtures/Mivo/ObjectList.hpp"
#include "fixtures/Mivo/SampleGame.hpp"
#include "fixtures/Common/VramPicture.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace SampleRun {

namespace fs = std::filesystem;

constexpr std::uint32_t kFrameCounterTag = 0xCAFEBABE;
constexpr std::uint32_t kObjectTypeTag = 0x00123456;
constexpr std::uint32_t kLivingStatesTag = 0x00077777;
constexpr std::uint16_t kHeroType = 69;

struct HeroState
{
    std::int32_t x;
    std::int32_t y;
    std::uint16_t motion;
    std::int32_t health;
};

// The states of each recorded frame's living objects of the type, in list order: one entry a frame,
// empty where the frame has none.
inline std::vector<std::vector<HeroState>> LivingStatesByFrame(const std::vector<std::uint8_t>& bytes,
                                                                std::uint16_t type)
{
    std::vector<std::vector<HeroState>> frames;
    const std::vector<Fixtures::RecordAt> records = Fixtures::ReadRecords(bytes);
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        if (records[i].tag == kFrameCounterTag)
        {
            frames.emplace_back();
        }
        if (i + 1 >= records.size() || records[i].tag != kObjectTypeTag || records[i + 1].tag != kLivingStatesTag ||
            frames.empty())
        {
            continue;
        }
        const std::uint16_t found =
            static_cast<std::uint16_t>(bytes[records[i].payloadOffset] | bytes[records[i].payloadOffset + 1] << 8);
        if (found != type)
        {
            continue;
        }
        const std::size_t at = records[i + 1].payloadOffset;
        const std::uint16_t motion = static_cast<std::uint16_t>(bytes[at + 12] | bytes[at + 13] << 8);
        frames.back().push_back({static_cast<std::int32_t>(Fixtures::GetU32(bytes, at)),
                                 static_cast<std::int32_t>(Fixtures::GetU32(bytes, at + 4)), motion,
                                 static_cast<std::int32_t>(Fixtures::GetU32(bytes, at + 18))});
    }
    return frames;
}

// The hero's state of each recorded frame that has him.
inline std::vector<HeroState> HeroStates(const std::vector<std::uint8_t>& bytes)
{
    std::vector<HeroState> states;
    for (const std::vector<HeroState>& frame : LivingStatesByFrame(bytes, kHeroType))
    {
        states.insert(states.end(), frame.begin(), frame.end());
    }
    return states;
}

// The sample folder, with the picture stretched over the whole window. A run starts on the menu;
// RecordSceneLive takes it to the scene.
inline void WriteSampleFolder(const fs::path& folder)
{
    Fixtures::WriteSampleGame(folder, true);
    std::ofstream(folder / "jex2.ini", std::ios::binary) << "[Tessaro]\nkeep_aspect = false\n";
}

namespace Lockstep = Fixtures::Lockstep;
using Fixtures::PushKey;
using Fixtures::PushQuit;

// The engine's own run in a child, recording into the file, while keys, in step with its frames on
// a thread of its own, sends the window's events; the run ends at the quit that keys pushes
// (headless, no box asks). Its game time costs no wall time.
inline Fixtures::ChildResult RecordLive(const fs::path& folder, const char* recording, void (*keys)(), int timeoutMs)
{
    return Fixtures::RunInChild(
        folder,
        [recording, keys] {
            // The object ids as in a fresh process: a child inherits whatever ids the tests of this
            // process left registered, and the save image holds the counter they move.
            static_ObjectIds_init_43EC30();
            sAccumulatedObjectCount_5C1BF4 = 0;
            Lockstep::Install();
            Lockstep::StartScript(keys);
            const std::string args = std::string(" -record=") + recording + " -flush";
            WinMain(nullptr, nullptr, args.c_str(), 1);
        },
        timeoutMs);
}

// The frame the engine holds at, counted from the live run's start.
inline long long Frame()
{
    return static_cast<long long>(Lockstep::Frames());
}

// The switch's state in the held frame.
inline long long Switch(u16 id)
{
    return SwitchStates_Get_466020(id);
}

// The frame at which the scene began, once the menu road led there; 0 without it.
inline std::size_t& SceneStartFrame()
{
    static std::size_t frame = 0;
    return frame;
}

// The hero's state in the frame the engine holds at, as the recording has it; none while he is not
// there. Only for a script in step with the frames.
inline std::optional<HeroState> LiveHero()
{
    for (BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return HeroState{hero->mPosX.fpValue, hero->mPosY.fpValue, static_cast<std::uint16_t>(hero->mCurrentMotion),
                         hero->mHealth.fpValue};
    }
    return std::nullopt;
}

// The frame the engine is making: the script counts it once the engine holds at its end.
inline long long FrameInTheMaking()
{
    return Frame() + 1;
}

// Lets frames pass until the test passes, with watch called first on every held frame it looks
// at; false where it never did.
template <typename Test>
inline bool WaitWatching(void (*watch)(), Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return Lockstep::WaitUntil(
        [watch, &test] {
            watch();
            return test();
        },
        maxFrames);
}

// Lets frames pass until the hero's state in the held frame passes the test; false where it never did.
template <typename Test>
inline bool WaitForHero(Test test, std::size_t maxFrames = Lockstep::kWaitFrames)
{
    return Lockstep::WaitUntil(
        [&test] {
            const std::optional<HeroState> hero = LiveHero();
            return hero && test(*hero);
        },
        maxFrames);
}

inline bool WaitForStanding()
{
    return WaitForHero([](const HeroState& hero) { return hero.motion == 0; });
}

// The key held until the hero is in the motion, then let go; false where he never was.
inline bool HoldKeyUntilMotion(s32 scancode, std::uint16_t motion, std::size_t maxFrames)
{
    PushKey(Sdl::kEventKeyDown, scancode);
    const bool reached = WaitForHero([motion](const HeroState& hero) { return hero.motion == motion; }, maxFrames);
    PushKey(Sdl::kEventKeyUp, scancode);
    return reached;
}

// A walk let go this far short of a place of the grid stops there.
constexpr s32 kLetGoBefore = 45;

// Walks towards x and lets go kLetGoBefore short of it; true once he stands there.
inline bool WalkTo(s32 x)
{
    constexpr s32 kUnit = 0x10000;
    static s32 sTarget = 0;
    sTarget = x * kUnit;
    const bool left = LiveHero() && LiveHero()->x > sTarget;
    const s32 key = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    PushKey(Sdl::kEventKeyDown, key);
    const bool reached = left ? WaitForHero([](const HeroState& h) { return h.x <= sTarget + kLetGoBefore * kUnit; })
                              : WaitForHero([](const HeroState& h) { return h.x >= sTarget - kLetGoBefore * kUnit; });
    PushKey(Sdl::kEventKeyUp, key);
    return reached && WaitForStanding();
}

// The first object of the type in the held frame that is not dead; none without one.
template <class T>
inline T* LiveObject(MivoTypes type)
{
    for (T* obj : Fixtures::ObjectsOfType<T>(type))
    {
        if (!obj->mFlags.Get(BaseGameObject::kDead))
        {
            return obj;
        }
    }
    return nullptr;
}

// The first object that is a T in the held frame and not dead, for the classes without a type of
// their own; none without one.
template <class T>
inline T* LiveObjectOfClass()
{
    for (T* obj : Fixtures::ObjectsOfClass<T>())
    {
        if (!obj->mFlags.Get(BaseGameObject::kDead))
        {
            return obj;
        }
    }
    return nullptr;
}

// Lets frames pass until the engine has held at this many, counted from the scene's start.
inline void WaitForFrame(std::size_t frame)
{
    Lockstep::WaitUntil([frame] { return Lockstep::Frames() >= SceneStartFrame() + frame; });
}

// A key pressed and let go, each held over two frames.
inline void PressKey(s32 scancode)
{
    PushKey(Sdl::kEventKeyDown, scancode);
    Lockstep::WaitFrames(2);
    PushKey(Sdl::kEventKeyUp, scancode);
    Lockstep::WaitFrames(2);
}

inline bool LiveHeroFacesLeft()
{
    for (const BaseZaduzGameObject* hero : Fixtures::ObjectsOfType<BaseZaduzGameObject>(MivoTypes::eJex_69))
    {
        return (hero->mAnimation.mAnimFlags & AnimationBase::eBit5_FlipX) != 0;
    }
    return false;
}

// The state of the door at x in the held frame that is not dead; -1 without one.
inline long long DoorStateAt(s16 x)
{
    constexpr s32 kUnit = 0x10000;
    for (const Door* door : Fixtures::ObjectsOfType<Door>(MivoTypes::eDoor_33))
    {
        if (!door->mFlags.Get(BaseGameObject::kDead) && door->mPosX.fpValue == x * kUnit)
        {
            return door->mState;
        }
    }
    return -1;
}

// Up held until he walks into the door in front of him (his motion 114), then let go; true once he
// stands again in the camera given. Each frame in that camera until then goes to watch, if given.
inline bool GoThroughTheDoor(int camera, void (*watch)() = nullptr)
{
    constexpr std::uint16_t kWalkIntoDoor = 114;
    return HoldKeyUntilMotion(SDL_SCANCODE_UP, kWalkIntoDoor, 30) && Lockstep::WaitUntil([camera, watch] {
               if (watch && gMap_5C3030.currentCamera == camera)
               {
                   watch();
               }
               const std::optional<HeroState> hero = LiveHero();
               return gMap_5C3030.currentCamera == camera && hero && hero->motion == 0;
           });
}

// The places he stops at lie kStepLength apart, and a walk stops two or more away: a place beside
// him is a tap of the key from standing (facing away, a first tap turns him round where he
// stands). True once he stands at x, one place from where he stood.
constexpr s32 kStepLength = 50;

inline bool StepTo(s32 x)
{
    constexpr s32 kUnit = 0x10000;
    const std::optional<HeroState> hero = LiveHero();
    if (!hero || (x - hero->x / kUnit != kStepLength && hero->x / kUnit - x != kStepLength))
    {
        return false;
    }
    const bool left = x * kUnit < hero->x;
    const s32 key = left ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT;
    if (LiveHeroFacesLeft() != left)
    {
        PressKey(key);
        if (!WaitForStanding() || LiveHeroFacesLeft() != left)
        {
            return false;
        }
    }
    PressKey(key);
    static s32 sTarget = 0;
    sTarget = x * kUnit;
    return WaitForHero([](const HeroState& h) { return h.x == sTarget && h.motion == 0; });
}

// Stands up from a crouch (Up for two frames); false where he never stands.
inline bool StandUp()
{
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_UP);
    Lockstep::WaitFrames(2);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_UP);
    return WaitForStanding();
}

// A test for the frames: passes the first time it sees the live bomb's light just turned green,
// its red flashes counted back to 0 from a count that was not 0 when last seen (or when it was made).
class BombLightTurnsGreen
{
public:
    BombLightTurnsGreen()
        : mRedBefore(RedOf(LiveObject<UXB>(MivoTypes::eUXB_143)))
    {
    }

    bool operator()()
    {
        const UXB* bomb = LiveObject<UXB>(MivoTypes::eUXB_143);
        const bool turnedGreen = bomb && mRedBefore != 0 && bomb->mRedBlinkCount == 0;
        mRedBefore = RedOf(bomb);
        return turnedGreen;
    }

private:
    static u16 RedOf(const UXB* bomb) { return bomb ? bomb->mRedBlinkCount : 0; }

    u16 mRedBefore;
};

// Standing before the bomb of the bomb room, the hero crouches, presses it as its light turns
// green, waits until it is defused and stands up again: the first steps of every run that goes on
// through the bomb rooms.
inline bool DefuseTheBomb()
{
    constexpr std::uint16_t kCrouching = 17;
    constexpr std::uint16_t kPressingBomb = 100;
    if (!HoldKeyUntilMotion(SDL_SCANCODE_DOWN, kCrouching, 30) || !Lockstep::WaitUntil(BombLightTurnsGreen(), 600))
    {
        return false;
    }
    PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_LCTRL);
    const bool pressed = WaitForHero([](const HeroState& h) { return h.motion == kPressingBomb; }, 30);
    PushKey(Sdl::kEventKeyUp, SDL_SCANCODE_LCTRL);
    const auto defused = [] {
        const UXB* bomb = LiveObject<UXB>(MivoTypes::eUXB_143);
        return bomb && bomb->mState == UXB::eDefused_3;
    };
    if (!pressed || !WaitForHero([](const HeroState& h) { return h.motion == kCrouching; }, 60) ||
        !Lockstep::WaitUntil(defused, 60))
    {
        return false;
    }
    return StandUp();
}

// The main menu's page on this camera of the menu level takes input: no change of page under way,
// the speaker neither walking in, talking nor about to start a row.
inline bool MenuListensOn(s16 camera)
{
    const MainMenuController* menu = sCurrentMainMenuController;
    return menu && gMap_5C3030.currentLevel == 0 && gMap_5C3030.currentCamera == camera && menu->mChangeState == 0 &&
           menu->mPendingRow == 0 &&
           !(menu->mStateWord & (MainMenuController::kMenuIntroRunning | MainMenuController::kMenuSpeakerTalking));
}

// The menu road into the scene, from the title: once the front page (camera 1) takes input, Enter on
// "begin"; on camera 12 down to "new game" and Enter; then the first level's start, until the hero
// stands on the start camera's floor. Step() looks at the frame the engine is at (one the script
// holds it at, or the engine's own frame observer) and sends the key that is due.
class MenuRoad
{
public:
    // True once the hero stands in the scene.
    bool Step()
    {
        constexpr s16 kFrontPage = 1;
        constexpr s16 kBackStoryOrNewGame = 12;
        constexpr s16 kNewGameButton = 1;
        constexpr int kKeyFrames = 2;
        ++mFramesInStage;
        const auto next = [this] {
            ++mStage;
            mFramesInStage = 0;
        };
        switch (mStage)
        {
        case kWaitFrontPage:
        case kWaitNewGamePage:
            if (MenuListensOn(mStage == kWaitFrontPage ? kFrontPage : kBackStoryOrNewGame))
            {
                PushKey(Sdl::kEventKeyDown, mStage == kWaitFrontPage ? SDL_SCANCODE_RETURN : SDL_SCANCODE_DOWN);
                next();
            }
            return false;
        case kBeginDown:
        case kDownDown:
        case kNewGameDown:
            if (mFramesInStage >= kKeyFrames)
            {
                PushKey(Sdl::kEventKeyUp, mStage == kDownDown ? SDL_SCANCODE_DOWN : SDL_SCANCODE_RETURN);
                next();
            }
            return false;
        case kChooseNewGame:
            if (mFramesInStage >= kKeyFrames && sCurrentMainMenuController &&
                sCurrentMainMenuController->mSelectedButton == kNewGameButton)
            {
                PushKey(Sdl::kEventKeyDown, SDL_SCANCODE_RETURN);
                next();
            }
            return false;
        case kWaitHero:
        {
            const std::optional<HeroState> hero = LiveHero();
            if (gMap_5C3030.currentLevel == Fixtures::kSampleLevel && hero && hero->motion == 0 &&
                hero->y == Fixtures::SampleFloorY() * 0x10000)
            {
                next();
            }
            return mStage == kInScene;
        }
        default:
            return true;
        }
    }

private:
    enum Stage
    {
        kWaitFrontPage,
        kBeginDown,
        kWaitNewGamePage,
        kDownDown,
        kChooseNewGame,
        kNewGameDown,
        kWaitHero,
        kInScene,
    };
    int mStage = kWaitFrontPage;
    int mFramesInStage = 0;
};

// The menu road for a script in step with the frames; false where a step never came. Frames of
// WaitForFrame count from its end.
inline bool EnterScene()
{
    MenuRoad road;
    const bool arrived = Lockstep::WaitUntil([&road] { return road.Step(); });
    SceneStartFrame() = Lockstep::Frames();
    return arrived;
}

// RecordLive with the menu road first: keys starts once the hero stands in the scene, and its
// frames count from there. Where the road is not found, the run ends there, with a line that says so.
inline Fixtures::ChildResult RecordSceneLive(const fs::path& folder, const char* recording, void (*keys)(),
                                             int timeoutMs)
{
    static void (*sceneKeys)() = nullptr;
    sceneKeys = keys;
    return RecordLive(folder, recording, [] {
        if (!EnterScene())
        {
            std::fprintf(stderr, "the menu road never reached the scene\n");
            PushQuit();
            return;
        }
        sceneKeys();
    }, timeoutMs);
}

// The recorded motions with repeats folded: one entry per stretch of frames in one motion.
inline std::vector<std::uint16_t> MotionRuns(const std::vector<HeroState>& states)
{
    std::vector<std::uint16_t> runs;
    for (const HeroState& state : states)
    {
        if (runs.empty() || runs.back() != state.motion)
        {
            runs.push_back(state.motion);
        }
    }
    return runs;
}

// The recording plays back headless to its quit, without a mismatch; the log of the playback.
inline std::vector<std::string> ExpectPlaysBack(const fs::path& folder, const char* recording)
{
    const Fixtures::ChildResult play =
        Fixtures::RunProgram(VANTIR_EXE, {std::string("-play=") + recording, "-fastest"}, folder);
    EXPECT_TRUE(play.exited) << play.output;
    EXPECT_EQ(play.exitCode, 0) << play.output;
    EXPECT_EQ(Fixtures::FindLine(play.Lines(), "de-sync"), -1) << play.output;
    return play.Lines();
}

// The start camera's cell in world units (cell 2, 5 of cells 375 wide and 260 tall), and how the
// 368 x 240 display lies in the 640 x 480 window.
constexpr s32 kStartCameraLeft = 2 * 375;
constexpr s32 kStartCameraTop = 5 * 260;
constexpr s32 kDisplayWidth = 368;
constexpr s32 kWindowWidth = 640;
constexpr s32 kWindowHeight = 480;
// Below the floor: the camera's strips alone.
constexpr s32 kBandsOnlyLine = 220;

// Whether 5-bit parts shown are those under them darkened by one even step, as a shadow drawn over
// them leaves them (a part that reaches black stays there); one step of rounding is allowed.
inline bool DarkenedEvenly(const std::array<int, 3>& shown, const std::array<int, 3>& under)
{
    int step = -1;
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (shown[i] > under[i])
        {
            return false;
        }
        if (shown[i] > 0)
        {
            const int lowered = under[i] - shown[i];
            if (step >= 0 && std::abs(lowered - step) > 1)
            {
                return false;
            }
            step = std::max(step, lowered);
        }
    }
    for (std::size_t i = 0; i < 3; ++i)
    {
        if (shown[i] == 0 && under[i] > step + 1)
        {
            return false;
        }
    }
    return step > 0;
}

// The same for window pixels, whose parts are the 5-bit ones widened.
inline bool WindowShowsShadowOver(std::uint32_t pixel, std::uint32_t under)
{
    const auto parts = [](std::uint32_t p) {
        return std::array<int, 3>{static_cast<int>(p >> 19 & 31), static_cast<int>(p >> 11 & 31),
                                  static_cast<int>(p >> 3 & 31)};
    };
    return DarkenedEvenly(parts(pixel), parts(under));
}

struct WindowPicture
{
    bool found = false;
    // Over the ledge, relative to the camera: the lowest display line and the leftmost and
    // rightmost display columns that differ from the camera's strips (the hero).
    s32 heroBottomLine = -1;
    s32 heroLeft = -1;
    s32 heroRight = -1;
    // The pixels that are the background darkened by the hero's shadow, left out of the above.
    s32 shadowPixels = 0;
    std::uint64_t hash = 0;
    std::string description;
};

// The window's place on the screen and the kept pictures, oldest first, as play_under_xvfb.sh
// leaves them in shots.
struct WindowShots
{
    bool placed = false;
    s32 winX = 0;
    s32 winY = 0;
    std::vector<fs::path> files;
};

inline WindowShots ReadWindowShots(const fs::path& shots)
{
    WindowShots found;
    std::ifstream place(shots / "window");
    found.placed = static_cast<bool>(place >> found.winX >> found.winY);
    for (const fs::directory_entry& entry : fs::directory_iterator(shots))
    {
        if (entry.path().extension() == ".xwd")
        {
            found.files.push_back(entry.path());
        }
    }
    std::sort(found.files.begin(), found.files.end());
    return found;
}

// The name play_under_xvfb.sh keeps a frame's picture under.
inline std::string PictureName(long long frame)
{
    char name[32];
    std::snprintf(name, sizeof(name), "%06lld.xwd", frame);
    return name;
}

// A recording played in a real window by play_under_xvfb.sh, its pictures kept in shots (the last
// `last` ones, with every above 0 every every-th one besides, and those of the frames keep lists):
// ok when the script ended well, and what it and the engine's log said.
struct WindowedPlay
{
    bool ok = false;
    std::string output;
};

// How many last pictures a window's run keeps unless told otherwise.
inline constexpr long long kWindowKeepsLast = 30;

inline WindowedPlay PlayInWindow(const fs::path& folder, const char* recording, const fs::path& shots,
                                 long long every = 0, const std::vector<long long>& keep = {},
                                 long long last = kWindowKeepsLast)
{
    std::string frames;
    for (const long long frame : keep)
    {
        frames += (frames.empty() ? "" : ",") + std::to_string(frame);
    }
    const Fixtures::ChildResult run = Fixtures::RunProgram(
        std::string(VANTIR_TEST_SCRIPTS) + "/play_under_xvfb.sh",
        {VANTIR_WINDOW_SHOTS_EXE, folder.string(), recording, shots.string(), std::to_string(every), frames,
         std::to_string(last)},
        folder);
    const std::vector<std::uint8_t> log = Fixtures::ReadFileBytes(shots / "out.log");
    return {run.exited && run.exitCode == 0, run.output + std::string(log.begin(), log.end())};
}

// The newest picture, as read, that the one kept before it shows alike: the screen stood still
// there (a loaded machine may copy the screen seldom, or mid-frame, near the end).
inline WindowPicture NewestStillPicture(const fs::path& shots,
                                 const std::function<WindowPicture(const WindowShots&, const fs::path&)>& read)
{
    const WindowShots kept = ReadWindowShots(shots);
    if (!kept.placed)
    {
        return WindowPicture{.description = "no window place"};
    }
    WindowPicture newer;
    std::string seen;
    for (auto file = kept.files.rbegin(); file != kept.files.rend(); ++file)
    {
        WindowPicture older = read(kept, *file);
        seen += older.description + "\n";
        if (newer.found && older.found && older.hash == newer.hash && older.heroLeft == newer.heroLeft &&
            older.heroRight == newer.heroRight && older.heroBottomLine == newer.heroBottomLine)
        {
            return newer;
        }
        newer = std::move(older);
    }
    return WindowPicture{.description = "no two pictures alike:\n" + seen};
}

// The sample's camera cells: their width, the top of the floor's row, the portal camera's left.
constexpr s32 kCellWidth = 375;
constexpr s32 kCellTop = kStartCameraTop;
constexpr s32 kPortalCameraLeft = 3 * kCellWidth;

// A colour of the sample's cameras as the window shows it: each of its 5-bit parts, widened.
inline bool ShowsCameraColour(std::uint32_t pixel, int camera)
{
    const Fixtures::StripColour colour = Fixtures::SampleCameraColour(camera);
    const auto near = [](std::uint32_t part, u8 five) { return std::abs(static_cast<int>(part >> 3) - five) <= 1; };
    return near(pixel >> 16 & 0xFF, colour.r) && near(pixel >> 8 & 0xFF, colour.g) && near(pixel & 0xFF, colour.b);
}

// A kept picture whose window shows the one-colour camera given (the start camera's strips differ):
// the lowest line and the columns, inside the display box given, of the pixels that differ from
// the camera's colour (the hero) but for those his shadow darkens, with a hash of them all.
inline WindowPicture ReadSolidCameraPicture(const WindowShots& kept, const fs::path& file, int camera, s32 left, s32 right,
                                     s32 top, s32 bottom)
{
    WindowPicture picture;
    const std::optional<Fixtures::XwdImage> image = Fixtures::ReadXwd(file);
    if (!image || image->width < static_cast<std::uint32_t>(kept.winX + kWindowWidth) ||
        image->height < static_cast<std::uint32_t>(kept.winY + kWindowHeight))
    {
        picture.description = file.string() + ": no window";
        return picture;
    }
    const auto at = [&](s32 column, s32 line) {
        return image->Pixel(static_cast<std::uint32_t>(kept.winX + column * kWindowWidth / kDisplayWidth),
                            static_cast<std::uint32_t>(kept.winY + 2 * line));
    };
    const std::uint32_t colour = at(3, kBandsOnlyLine);
    bool solid = ShowsCameraColour(colour, camera);
    for (s32 column = 19; column < kDisplayWidth && solid; column += 40)
    {
        solid = at(column, kBandsOnlyLine) == colour;
    }
    if (!solid)
    {
        picture.description = file.string() + ": not camera " + std::to_string(camera);
        return picture;
    }
    std::uint64_t hash = 14695981039346656037ull;
    for (s32 line = top; line <= bottom; ++line)
    {
        for (s32 column = left; column <= right; ++column)
        {
            const std::uint32_t pixel = at(column, line);
            if (WindowShowsShadowOver(pixel, colour))
            {
                ++picture.shadowPixels;
            }
            else if (pixel != colour)
            {
                picture.heroBottomLine = std::max(picture.heroBottomLine, line);
                picture.heroLeft = picture.heroLeft < 0 ? column : std::min(picture.heroLeft, column);
                picture.heroRight = std::max(picture.heroRight, column);
            }
            hash = (hash ^ pixel) * 1099511628211ull;
        }
    }
    picture.found = true;
    picture.hash = hash;
    picture.description = file.string() + ": hero lines to " + std::to_string(picture.heroBottomLine) + ", columns " +
                          std::to_string(picture.heroLeft) + " to " + std::to_string(picture.heroRight);
    return picture;
}

// The most objects of the type that any recorded frame holds.
inline std::size_t MostObjectsOfType(const std::vector<std::uint8_t>& bytes, std::uint16_t type)
{
    std::size_t most = 0;
    std::size_t current = 0;
    for (const Fixtures::RecordAt& record : Fixtures::ReadRecords(bytes))
    {
        if (record.tag == kFrameCounterTag)
        {
            current = 0;
        }
        else if (record.tag == kObjectTypeTag && record.payloadOffset + 2 <= bytes.size() &&
                 (bytes[record.payloadOffset] | bytes[record.payloadOffset + 1] << 8) == type)
        {
            most = std::max(most, ++current);
        }
    }
    return most;
}

// The objects of each type in the last recorded frame.
inline std::vector<std::uint16_t> LastFrameTypes(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint16_t> types;
    for (const Fixtures::RecordAt& record : Fixtures::ReadRecords(bytes))
    {
        if (record.tag == kFrameCounterTag)
        {
            types.clear();
        }
        else if (record.tag == kObjectTypeTag && record.payloadOffset + 2 <= bytes.size())
        {
            types.push_back(static_cast<std::uint16_t>(bytes[record.payloadOffset] | bytes[record.payloadOffset + 1] << 8));
        }
    }
    return types;
}

// What a live run's script saw, by name, written to a file in its folder for the checks after the
// run: a script that gives up on a wait says at which step, and ends the run there.
namespace Script {

inline constexpr const char* kScriptMarks = "marks.txt";
using Marks = std::map<std::string, std::vector<long long>>;

inline Marks& Seen()
{
    static Marks marks;
    return marks;
}

inline void Mark(const std::string& name, std::vector<long long> values)
{
    Seen()[name] = std::move(values);
}

// The fields of a hero mark, in MarkHero's order; a test's checks take them in with
// `using enum HeroMark::Field;`.
namespace HeroMark {
enum Field
{
    kX,
    kY,
    kMotion,
    kCamera,
    kFrame
};
} // namespace HeroMark

// The hero in the held frame, marked by the name: x, y, motion, camera, frame.
inline void MarkHero(const std::string& name)
{
    const HeroState hero = *LiveHero();
    Mark(name, {hero.x, hero.y, hero.motion, gMap_5C3030.currentCamera, Frame()});
}

inline void WriteMarks()
{
    std::ofstream out(kScriptMarks);
    for (const auto& [name, values] : Seen())
    {
        out << name;
        for (const long long value : values)
        {
            out << ' ' << value;
        }
        out << '\n';
    }
}

inline Marks ReadMarks(const fs::path& folder)
{
    Marks marks;
    std::ifstream in(folder / kScriptMarks);
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        std::vector<long long>& values = marks[name];
        long long value = 0;
        while (fields >> value)
        {
            values.push_back(value);
        }
    }
    return marks;
}

inline std::string Describe(const Marks& marks)
{
    std::string text;
    for (const auto& [name, values] : marks)
    {
        text += name;
        for (const long long value : values)
        {
            text += ' ' + std::to_string(value);
        }
        text += '\n';
    }
    return text;
}

inline void GiveUp(const char* step)
{
    Mark(std::string("gaveUp:") + step, {});
    WriteMarks();
    Fixtures::PushQuit();
}

// The live run's display area of video memory, kept to a file in its folder by the script and
// read back by the checks, as 5-bit colour parts.
inline constexpr s32 kVramDisplayWidth = 640;
inline constexpr s32 kVramDisplayHeight = 240;

// The picture, and beside it (file + ".alarm") the red of the alarm's tile that lies over it
// (Fixtures::DrawnAlarmRed).
inline void KeepDisplayPicture(const char* file)
{
    const std::vector<u16> words = Fixtures::ConsoleColours(0, 0, kVramDisplayWidth, kVramDisplayHeight);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 2));
    std::ofstream(std::string(file) + ".alarm") << Fixtures::DrawnAlarmRed() << '\n';
}

// The alarm's red kept beside a picture.
inline int AlarmRedOver(const fs::path& file)
{
    int red = 0;
    std::ifstream(file.string() + ".alarm") >> red;
    return red;
}

inline std::vector<u16> ReadDisplay(const fs::path& file)
{
    const std::vector<std::uint8_t> bytes = Fixtures::ReadFileBytes(file);
    std::vector<u16> words(bytes.size() / 2);
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        words[i] = static_cast<u16>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return words;
}

struct Rgb5
{
    int r;
    int g;
    int b;
    bool operator==(const Rgb5&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb5& c)
{
    return out << '(' << c.r << ", " << c.g << ", " << c.b << ')';
}

inline Rgb5 PartsOf(u16 word)
{
    return {word & 31, word >> 5 & 31, word >> 10 & 31};
}

inline Rgb5 PartsOf(Fixtures::StripColour colour)
{
    return {colour.r, colour.g, colour.b};
}

// Each part scaled by its drawing colour (0 to 255), in steps of 8 as the renderer takes it.
inline Rgb5 Tinted(Rgb5 c, int r, int g, int b)
{
    const auto scale = [](int part, int by) { return std::min(31, part * (by / 8) / 16); };
    return {scale(c.r, r), scale(c.g, g), scale(c.b, b)};
}

// A colour as the alarm's tile of that red shows it (Fixtures::UnderAlarm).
inline Rgb5 UnderAlarm(Rgb5 c, int red)
{
    return PartsOf(Fixtures::UnderAlarm(static_cast<u16>(c.r | c.g << 5 | c.b << 10), red));
}

// A kept picture of the whole display area: one that is not of that size is a failure, and is
// padded or cut to it so that the checks after it stay inside it.
inline std::vector<u16> ReadWholeDisplay(const fs::path& file)
{
    std::vector<u16> words = ReadDisplay(file);
    EXPECT_EQ(words.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight)) << file.string();
    words.resize(static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    return words;
}

// A camera's colour as a kept picture shows it: the gas countdown's alarm may lay its red over it.
inline Rgb5 ShownCameraColour(int camera, const fs::path& file)
{
    return UnderAlarm(PartsOf(Fixtures::SampleCameraColour(camera)), AlarmRedOver(file));
}

// The pixels of a picture inside the box (display columns and lines) that pass the test.
template <class Test>
std::size_t PixelsIn(const std::vector<u16>& picture, s32 left, s32 top, s32 right, s32 bottom, Test test)
{
    std::size_t count = 0;
    for (s32 y = std::max(top, 0); y < std::min(bottom, kVramDisplayHeight); ++y)
    {
        for (s32 x = std::max(left, 0); x < std::min(right, kVramDisplayWidth); ++x)
        {
            count += test(PartsOf(picture.at(static_cast<std::size_t>(y * kVramDisplayWidth + x)))) ? 1 : 0;
        }
    }
    return count;
}

// The display column of a world x in a camera whose cell starts at cellLeft.
inline s32 DisplayColumn(s32 x, s32 cellLeft)
{
    return ScaleX_PsxToPc(x - cellLeft, 0);
}

// Where the window shows the display when the frame is drawn displaced: its shift in window pixels.
struct WindowShift
{
    s32 x = 0;
    s32 y = 0;
    bool operator==(const WindowShift&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const WindowShift& shift)
{
    return out << '(' << shift.x << ", " << shift.y << ')';
}

// Where the window shows the display while a screen shake of the counter draws: its offset (halved
// for a softer shake), x taken from 368 to the display's 640 columns and doubled, y as it is; not
// displaced at a counter that draws none.
inline WindowShift WindowShiftOfShake(long long counter, bool softer = false)
{
    if (counter >= ScreenShake::kFirstDrawnCount)
    {
        return {};
    }
    PSX_Pos16 offset = ScreenShake::kOffsets[static_cast<std::size_t>(counter)];
    if (softer)
    {
        offset.x = static_cast<s16>(offset.x / 2);
        offset.y = static_cast<s16>(offset.y / 2);
    }
    return {2 * ScaleX_PsxToPc16(offset.x, 0), offset.y};
}

// Where the window shows the display of the held frame: displaced by a drawn screen shake's offset
// (the least counter of the live shakes), else by the trembling of an enabled explosion set, its x
// in the display's 640 columns doubled and its y as it is; not displaced without either. (A frame
// with both is not one this tells.)
inline WindowShift WindowShiftOfTheFrame()
{
    const ScreenShake* drawn = nullptr;
    for (const ScreenShake* shake : Fixtures::ObjectsOfClass<ScreenShake>())
    {
        if (shake->mShakeNumber < ScreenShake::kFirstDrawnCount &&
            (!drawn || shake->mShakeNumber < drawn->mShakeNumber))
        {
            drawn = shake;
        }
    }
    if (drawn)
    {
        return WindowShiftOfShake(drawn->mShakeNumber, drawn->mSofterShakes);
    }
    if (bEnabled_5C1BB6 && pExplosionSet_5BBF68)
    {
        const PSX_Pos16 offset =
            ExplosionSet::kShakeOffsets[static_cast<std::size_t>(pExplosionSet_5BBF68->mShakeIndex & 7)];
        return {2 * offset.x, offset.y};
    }
    return {};
}

// The pixels of a kept window picture that differ by more than one step in a part from the display
// picture kept by the engine (the window shows each part widened from 5 to 8 bits and every display
// line twice), shifted in the window as given, what the shift uncovers black; none when the file
// holds no whole window.
inline std::optional<std::size_t> WindowPixelsDifferingFromDisplay(const WindowShots& kept, const fs::path& file,
                                                                   const std::vector<u16>& display,
                                                                   WindowShift shift = {})
{
    const std::optional<Fixtures::XwdImage> shown = Fixtures::ReadXwd(file);
    if (!shown || shown->width < static_cast<std::uint32_t>(kept.winX + kWindowWidth) ||
        shown->height < static_cast<std::uint32_t>(kept.winY + kWindowHeight) ||
        display.size() < static_cast<std::size_t>(kVramDisplayWidth * (kWindowHeight / 2)))
    {
        return std::nullopt;
    }
    std::size_t differing = 0;
    for (s32 y = 0; y < kWindowHeight; ++y)
    {
        for (s32 x = 0; x < kVramDisplayWidth; ++x)
        {
            const std::uint32_t pixel =
                shown->Pixel(static_cast<std::uint32_t>(kept.winX + x), static_cast<std::uint32_t>(kept.winY + y));
            const Rgb5 windowPart = {static_cast<int>(pixel >> 19 & 31), static_cast<int>(pixel >> 11 & 31),
                                     static_cast<int>(pixel >> 3 & 31)};
            const s32 column = x - shift.x;
            const s32 line = y - shift.y;
            const bool covered = column >= 0 && column < kVramDisplayWidth && line >= 0 && line < kWindowHeight;
            const Rgb5 drawn = covered ? PartsOf(display[static_cast<std::size_t>(line / 2 * kVramDisplayWidth + column)])
                                       : Rgb5{0, 0, 0};
            differing += std::abs(windowPart.r - drawn.r) > 1 || std::abs(windowPart.g - drawn.g) > 1 ||
                                 std::abs(windowPart.b - drawn.b) > 1
                             ? 1
                             : 0;
        }
    }
    return differing;
}

// A scripted live run in the sample folder, recorded into the file: the run ended on its own, the
// script gave up at no step and made the last mark given; marks gets what it saw. Call it within
// ASSERT_NO_FATAL_FAILURE.
inline void RecordScriptedRun(const fs::path& folder, const char* recording, void (*script)(), const char* lastMark,
                              Marks& marks)
{
    WriteSampleFolder(folder);
    const Fixtures::ChildResult live = RecordSceneLive(folder, recording, script, 300000);
    ASSERT_FALSE(live.signalled) << live.output;
    ASSERT_TRUE(fs::exists(folder / recording)) << live.output;
    marks = ReadMarks(folder);
    for (const auto& [name, values] : marks)
    {
        ASSERT_NE(name.rfind("gaveUp:", 0), 0u) << Describe(marks) << live.output;
    }
    ASSERT_TRUE(marks.count(lastMark)) << Describe(marks) << live.output;
}

// The display picture the script kept at the frame, of the whole display area, with the golden hash
// (a failure prints the one found, to renew it by); picture gets it. Call it within
// ASSERT_NO_FATAL_FAILURE.
inline void ExpectGoldenDisplay(const fs::path& file, u64 expectedHash, const char* what, long long frame,
                                std::vector<u16>& picture)
{
    picture = ReadDisplay(file);
    ASSERT_EQ(picture.size(), static_cast<std::size_t>(kVramDisplayWidth * kVramDisplayHeight));
    EXPECT_EQ(Fixtures::Fnv1a64(picture), expectedHash)
        << std::hex << std::showbase << what << " at frame " << std::dec << frame << " hashes to " << std::hex
        << Fixtures::Fnv1a64(picture);
}

// A display picture the script kept live: the name of its file, the frame and the picture, and
// where the window shows it when that frame is drawn displaced.
struct KeptDisplay
{
    const char* name;
    long long frame;
    const std::vector<u16>* picture;
    WindowShift shift = {};
};

// The recording played to its quit in a real window, in step (the playback a recorded run is
// checked by: it ends well and without a mismatch), its pictures kept every `every` frames (0:
// none but these) and at the kept displays' frames: its picture of each kept display's frame is
// that display (each part widened from 5 to 8 bits, every line twice). The lines of the engine's
// log, as ExpectPlaysBack gives them. Call it within ASSERT_NO_FATAL_FAILURE.
inline std::vector<std::string> ExpectWindowShows(const fs::path& folder, const char* recording, long long every,
                                                  const std::vector<KeptDisplay>& displays)
{
    const fs::path shots = folder / "shots";
    std::vector<long long> keep;
    for (const KeptDisplay& display : displays)
    {
        keep.push_back(display.frame);
    }
    // The last pictures are not looked at: none is kept, which spares a copy of the screen a frame.
    const WindowedPlay windowed = PlayInWindow(folder, recording, shots, every, keep, 0);
    std::vector<std::string> lines;
    std::istringstream output(windowed.output);
    for (std::string line; std::getline(output, line);)
    {
        lines.push_back(line);
    }
    [&] {
        ASSERT_TRUE(windowed.ok) << windowed.output;
        EXPECT_EQ(windowed.output.find("de-sync"), std::string::npos) << windowed.output;
        const WindowShots kept = ReadWindowShots(shots);
        ASSERT_TRUE(kept.placed);
        for (const KeptDisplay& display : displays)
        {
            SCOPED_TRACE(display.name);
            const std::optional<std::size_t> differing = WindowPixelsDifferingFromDisplay(
                kept, shots / PictureName(display.frame), *display.picture, display.shift);
            ASSERT_TRUE(differing) << kept.files.size() << " pictures";
            EXPECT_EQ(*differing, 0u) << "of the window's pixels at frame " << display.frame;
        }
    }();
    return lines;
}

// The recording plays back without a mismatch in a real window, and its picture of the frame there
// is the display picture kept live.
inline void ExpectPlaysBackAndWindowShows(const fs::path& folder, const char* recording, long long frame,
                                          const std::vector<u16>& picture)
{
    ExpectWindowShows(folder, recording, 0, {{"the kept display", frame, &picture}});
}

// From his start onto the ledge and through its door into the throwing room: a walk to the place
// under the hoist, Up there climbs the ledge, a step right on it to the door, Up through it. The
// hero is marked at each place ("start", "underLedge", "onLedge", "atLedgeDoor", "room"); false,
// having given up, where a step never came.
inline bool ThroughTheLedgeDoor()
{
    constexpr s32 kUnit = 0x10000;
    constexpr std::uint16_t kHopBegin = 13;
    if (!WaitForStanding())
    {
        GiveUp("start");
        return false;
    }
    MarkHero("start");
    const s32 climbX = Fixtures::SampleThrowEntryDoorX() - kStepLength;
    if (!WalkTo(climbX))
    {
        GiveUp("underTheLedge");
        return false;
    }
    MarkHero("underLedge");
    if (!HoldKeyUntilMotion(SDL_SCANCODE_UP, kHopBegin, 30) ||
        !WaitForHero([](const HeroState& h) { return h.motion == 0 && h.y == Fixtures::SampleLedgeY() * kUnit; }, 150))
    {
        GiveUp("onTheLedge");
        return false;
    }
    MarkHero("onLedge");
    if (!StepTo(Fixtures::SampleThrowEntryDoorX()))
    {
        GiveUp("toTheLedgeDoor");
        return false;
    }
    MarkHero("atLedgeDoor");
    if (!GoThroughTheDoor(Fixtures::kSampleThrowCamera))
    {
        GiveUp("intoTheRoom");
        return false;
    }
    MarkHero("room");
    return true;
}

} // namespace Script

// The audio SDL's disk driver captures in a live run (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=the
// file): signed 16-bit stereo at 44100 frames a second, written as the device takes it, on the
// wall clock.
namespace Capture {

inline constexpr std::size_t kFrameBytes = 4;
inline constexpr std::size_t kRate = 44100;
inline constexpr std::size_t kSecond = kRate * kFrameBytes;

inline std::size_t Bytes(const fs::path& file)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(size);
}

// Holds the engine in its frame until the device has taken this much audio: the mixer plays on.
inline bool WaitFor(const fs::path& file, std::size_t bytes)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (Bytes(file) < bytes)
    {
        if (std::chrono::steady_clock::now() > limit)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Hann-windowed blocks of the capture's mono mix in [from, to): the strongest amplitude any of them
// has at the frequency. Longer blocks tell a tone from its neighbours more finely.
inline double StrongestTone(const std::vector<std::uint8_t>& capture, std::size_t from, std::size_t to, double hz,
                            std::size_t block = 1024)
{
    const double coefficient = 2 * std::cos(2 * M_PI * hz / kRate);
    const auto sample = [&capture](std::size_t frame, std::size_t channel) {
        const std::size_t at = frame * kFrameBytes + 2 * channel;
        return static_cast<double>(static_cast<std::int16_t>(capture[at] | capture[at + 1] << 8));
    };
    to = std::min(to, capture.size());
    double strongest = 0;
    for (std::size_t first = from / kFrameBytes; (first + block) * kFrameBytes <= to; first += block)
    {
        double s1 = 0;
        double s2 = 0;
        for (std::size_t i = 0; i < block; ++i)
        {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (block - 1));
            const double mono = (sample(first + i, 0) + sample(first + i, 1)) / 2;
            const double s = mono * hann + coefficient * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        const double power = std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2);
        // The window passes half of a steady tone.
        strongest = std::max(strongest, 2 * std::sqrt(power) / (block * 0.5));
    }
    return strongest;
}

// RecordScriptedRun with SDL's disk driver writing what the mixer hands the device into the
// capture file, in the folder. Call it within ASSERT_NO_FATAL_FAILURE.
inline void RecordScriptedRunCapturing(const fs::path& folder, const char* recording, void (*script)(),
                                       const char* lastMark, const char* capture, Script::Marks& marks)
{
    const Fixtures::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const Fixtures::ScopedEnv file("SDL_DISKAUDIOFILE", capture);
    Script::RecordScriptedRun(folder, recording, script, lastMark, marks);
}

} // namespace Capture

} // namespace SampleRun
