/*
 * Checks that the layer knows when no real display is in use, and that a message box is then
 * logged instead of waiting for a click. Both tests steer SDL through the process-wide video
 * driver hint and leave it on dummy.
 */
#include "Sdl/SdlMessageBox.hpp"
#include "Sdl/SdlSystem.hpp"

#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace SdlMessageBoxTests {

TEST(SdlMessageBoxTest, HeadlessDriversAreRecognisedBeforeAndAfterVideoStarts)
{
    const struct
    {
        const char* driver;
        bool headless;
    } cases[] = {
        {"dummy", true}, {"offscreen", true}, {"DUMMY", true}, {"dummy,x11", true}, {"x11", false}, {"wayland,dummy", false},
    };
    for (const auto& c : cases)
    {
        // Names are matched without regard to case, and only the first in a comma-separated list
        // counts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, c.driver, SDL_HINT_OVERRIDE);
        EXPECT_EQ(Sdl::IsHeadlessVideo(), c.headless) << c.driver;
    }

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo)) << Sdl::LastError();
    // Once video runs, the driver in use decides, whatever the hint says now.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    EXPECT_TRUE(Sdl::IsHeadlessVideo());
    Sdl::Quit();
    // Replaces the x11 hint set above, which a later video start would otherwise follow.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

TEST(SdlMessageBoxTest, HeadlessMessageBoxIsLoggedAndNotShown)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const Sdl::MessageBoxButton buttons[] = {{1, "No", false}, {0, "Yes", true}};
    Fixtures::LogCapture log;
    // The result is -1 even though "Yes" is marked as a default: no button was pressed, so no
    // button id is returned.
    EXPECT_EQ(Sdl::ShowMessageBox(nullptr, Sdl::MessageBoxKind::eWarning, "V.A.N.T.I.R.", "Do you really want to quit?",
                                  buttons, 2),
              -1);
    EXPECT_TRUE(log.Contains("[I] Message box \"V.A.N.T.I.R.\": Do you really want to quit?"));
}

} // namespace SdlMessageBoxTests
