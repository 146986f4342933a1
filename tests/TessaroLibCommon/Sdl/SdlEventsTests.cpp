/*
 * Checks the event and key-modifier wrappers against SDL's own queue and state. One test sends
 * engine events out and back, another pushes raw SDL events and expects the engine's numbers.
 * Events are compared by their order in the queue, so both tests drain it first, and the fixture
 * starts and stops the event subsystem around them.
 */
#include "Sdl/SdlEvents.hpp"
#include "Sdl/SdlSystem.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace SdlEventsTests {

namespace {

class SdlEventsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Sdl::Init(Sdl::kInitEvents)) << Sdl::LastError(); }
    void TearDown() override { Sdl::Quit(); }

    // Discards waiting events until a poll finds none, so that the first event a test polls is the
    // first one it pushed.
    static void Drain()
    {
        Sdl::Event e;
        while (Sdl::PollEvent(e))
        {
        }
    }
};

} // namespace

TEST_F(SdlEventsTest, EventsRoundTripWithTheEngineNumbering)
{
    Drain();
    const Sdl::Event cases[] = {
        {Sdl::kEventQuit, 0},
        {Sdl::kEventKeyDown, SDL_SCANCODE_F5},
        {Sdl::kEventKeyUp, SDL_SCANCODE_A},
        {Sdl::kEventJoystickAdded, 0},
        {Sdl::kEventJoystickRemoved, 3},
        {Sdl::kEventWindowExposed, 0},
        {Sdl::kEventWindowFocusGained, 0},
        {Sdl::kEventWindowFocusLost, 0},
    };
    // Events pushed after a poll has run dry come out in the next round, so push all, then poll all.
    for (const Sdl::Event& sent : cases)
    {
        ASSERT_TRUE(Sdl::PushEvent(sent)) << std::hex << sent.type;
    }
    for (const Sdl::Event& sent : cases)
    {
        Sdl::Event got;
        ASSERT_TRUE(Sdl::PollEvent(got)) << std::hex << sent.type;
        EXPECT_EQ(got.type, sent.type);
        EXPECT_EQ(got.value, sent.value) << std::hex << sent.type;
    }
    // A type that is not one of the engine's numbers is refused rather than queued.
    EXPECT_FALSE(Sdl::PushEvent(Sdl::Event{0x1234, 0}));
}

TEST_F(SdlEventsTest, SystemEventsAreTranslated)
{
    Drain();
    struct Case
    {
        Uint32 type;
        Uint8 windowEvent;
        u32 expected;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, 0x204},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, 0x20E},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, 0x20F},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, Sdl::kEventNone},
        {SDL_QUIT, 0, 0x100},
        {SDL_MOUSEMOTION, 0, Sdl::kEventNone},
    };
    for (const Case& c : cases)
    {
        SDL_Event e;
        SDL_zero(e);
        e.type = c.type;
        // SDL_Event is a union, so this is written for the quit and mouse rows too; their 0
        // changes nothing in the zeroed event.
        e.window.event = c.windowEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    for (const Case& c : cases)
    {
        Sdl::Event got;
        // Events the engine ignores still come out, as "none", so the pump keeps draining.
        ASSERT_TRUE(Sdl::PollEvent(got));
        EXPECT_EQ(got.type, c.expected) << std::hex << c.type << "/" << int(c.windowEvent);
    }
    Sdl::Event none;
    // Each SDL event gave exactly one engine event, so the queue is now dry.
    EXPECT_FALSE(Sdl::PollEvent(none));
}

TEST(SdlKeyboardTest, KeyModifiersRoundTrip)
{
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo));
    for (u32 mods : {0u, u32(Sdl::kModLeftShift), u32(Sdl::kModRightShift | Sdl::kModCapsLock)})
    {
        Sdl::SetKeyModState(mods);
        EXPECT_EQ(Sdl::KeyModState(), mods);
    }
    // Clears the modifiers so that Caps Lock and right shift do not stay set after the test.
    Sdl::SetKeyModState(0);
    Sdl::Quit();
}

} // namespace SdlEventsTests
