/*
 * Starts one subsystem at a time through Sdl::Init and asks SDL itself whether it is running.
 */
#include "Sdl/SdlSystem.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace SdlSystemTests {

TEST(SdlSystemTest, InitFlagsReachTheirSubsystems)
{
    const struct
    {
        u32 flag;
        Uint32 sdl;
    } cases[] = {
        {Sdl::kInitEvents, SDL_INIT_EVENTS},
        {Sdl::kInitJoystick, SDL_INIT_JOYSTICK},
        {Sdl::kInitGamepad, SDL_INIT_GAMECONTROLLER},
        {Sdl::kInitVideo, SDL_INIT_VIDEO},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(Sdl::Init(c.flag)) << Sdl::LastError();
        EXPECT_EQ(SDL_WasInit(c.sdl), c.sdl) << std::hex << c.flag;
        // Quitting after each case keeps a subsystem started by one flag from satisfying the check
        // of the next.
        Sdl::Quit();
    }
}

} // namespace SdlSystemTests
