/*
 * Checks start-up, the millisecond clock and the stored window handle against a running SDL, with
 * the dummy video driver so that no display is needed. A start that fails ends the process, so
 * that case runs in a child whose signal and output are inspected. SDL's subsystems, the tick
 * source and the window handle are shared by the whole process, so tests that change them put them
 * back at their end.
 */
#include "Sys/SysMain.hpp"
#include "Sys/SysTicks.hpp"
#include "Sys/SysWindowHandle.hpp"

#include "Errors/Errors.hpp"
#include "Sdl/SdlClock.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <string>

namespace SysTests {

TEST(SysMainTest, LogsBothVersionsAndStartsEverySubsystem)
{
    // Override priority beats a driver named in the environment. It has to be set before
    // Sys_Main_Common, because SDL picks the driver when video starts.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Fixtures::LogCapture log;
    Sys_Main_Common();

    // Header macros give the version compiled against, SDL_GetVersion that of the library loaded;
    // the two may differ.
    SDL_version linked;
    SDL_GetVersion(&linked);
    const std::string compiled = std::to_string(SDL_MAJOR_VERSION) + "." + std::to_string(SDL_MINOR_VERSION) + "." +
                                 std::to_string(SDL_PATCHLEVEL);
    const std::string runtime =
        std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." + std::to_string(linked.patch);
    const auto lines = log.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "PrintSDLVersions [I] Compiled with SDL2 ver " + compiled);
    EXPECT_EQ(lines[1], "PrintSDLVersions [I] Runtime SDL2 ver " + runtime);

    const Uint32 all = SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    EXPECT_EQ(SDL_WasInit(all), all);
    Sdl::Quit();
}

TEST(SysMainTest, StartFailureIsFatalWithSdlsError)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
        Sys_Main_Common();
    });

    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    const auto lines = child.Lines();
    const int error = Fixtures::FindLine(lines, "Sys_Main_Common [E] ");
    ASSERT_GE(error, 0) << child.output;
    // Skips the five characters of " [E] " and keeps SDL's own text, so the test does not depend
    // on its wording. The search for the box then starts at that line: the log entry has to come
    // first.
    const std::string sdlError = lines[error].substr(lines[error].find(" [E] ") + 5);
    EXPECT_FALSE(sdlError.empty());
    EXPECT_GE(Fixtures::FindLine(lines, "Message box \"TESSARO Hook fatal error.\": " + sdlError, error), 0)
        << child.output;
}

TEST(SysTicksTest, CountsMilliseconds)
{
    const u64 before = Sys_GetTicks();
    Sdl::Delay(50);
    const u64 after = Sys_GetTicks();
    // The 5 ms of slack allow for rounding between the two clocks.
    EXPECT_GE(after - before, 45u);
    // A wrong unit (microseconds, counter ticks) would be orders of magnitude off.
    EXPECT_LT(after - before, 10000u);
}

namespace {
u64 StoppedClock()
{
    return 1000;
}
} // namespace

TEST(SysTicksTest, SleepingUntilATimeNeverEndsEarly)
{
    // Across several millisecond boundaries and from mid-millisecond starts.
    for (u64 ahead : {1u, 2u, 7u})
    {
        const u64 target = Sys_GetTicks() + ahead;
        Sys_SleepUntilTicks(target);
        EXPECT_GE(Sys_GetTicks(), target) << ahead << " ms ahead";
    }
    // A time already past returns at once.
    Sys_SleepUntilTicks(0);

    // A test clock moves only when read, so a wait for it would never end.
    Sys_SetTicksSource(&StoppedClock);
    // The clock says 1000 and stays there; getting past this call is the whole check.
    Sys_SleepUntilTicks(5000);
    Sys_SetTicksSource(nullptr);
}

TEST(SysWindowHandleTest, KeepsTheWindowForErrorBoxes)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo)) << Sdl::LastError();
    SDL_Window* window = Sdl::CreateWindow("test", 64, 48);
    ASSERT_NE(window, nullptr) << Sdl::LastError();

    Sys_Set_Hwnd_4F2C50(window);
    EXPECT_EQ(Sys_GetHWnd_4F2C70(), window);
    // With a parent window the box still goes through the headless path.
    EXPECT_EQ(Sys_MessageBox(Sys_GetHWnd_4F2C70(), "text", "title", 2), 2);

    // The handle is cleared before the window goes, so that no box is given a destroyed parent.
    Sys_Set_Hwnd_4F2C50(nullptr);
    EXPECT_EQ(Sys_GetHWnd_4F2C70(), nullptr);
    SDL_DestroyWindow(window);
    Sdl::Quit();
}

} // namespace SysTests
