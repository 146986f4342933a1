/*
 * Exercises the SDL layer through one header: events, subsystem start-up, key modifiers, headless
 * detection, message boxes and BMP loading. Most tests start a subsystem, compare the layer's
 * answer with SDL's own state, and quit again, so that the next one starts afresh. The BMP tests
 * build files in memory and require the layer's decoder to agree with SDL's loader. The video
 * driver hint is shared by the whole process, so the tests that change it leave it on the dummy
 * driver.
 */
#include "Sdl/SdlLayer.hpp"

#include "fixtures/LogCapture.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <tuple>
#include <vector>

namespace {

class SdlEventsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Sdl::Init(Sdl::kInitEvents)) << Sdl::LastError(); }
    void TearDown() override { Sdl::Quit(); }

    // Polls until nothing is left, so that events queued earlier cannot be taken for the ones a
    // test pushes.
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
    // An unknown type makes the push return false.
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
        // The quit and mouse rows carry 0 here, which leaves their zeroed event as it was.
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
    EXPECT_FALSE(Sdl::PollEvent(none));
}

TEST(SdlLayerTest, InitFlagsReachTheirSubsystems)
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
        // SDL_WasInit returns those of the asked-for bits that are running, so equality means the
        // whole flag arrived. Quitting after each row keeps one subsystem from vouching for the
        // next.
        EXPECT_EQ(SDL_WasInit(c.sdl), c.sdl) << std::hex << c.flag;
        Sdl::Quit();
    }
}

TEST(SdlLayerTest, KeyModifiersRoundTrip)
{
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo));
    for (u32 mods : {0u, u32(Sdl::kModLeftShift), u32(Sdl::kModRightShift | Sdl::kModCapsLock)})
    {
        Sdl::SetKeyModState(mods);
        EXPECT_EQ(Sdl::KeyModState(), mods);
    }
    Sdl::SetKeyModState(0);
    Sdl::Quit();
}

TEST(SdlLayerTest, HeadlessDriversAreRecognisedBeforeAndAfterVideoStarts)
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
        // Override priority makes the hint win over the environment variable of the same name. The
        // table shows that case does not matter and that the first name of a list decides:
        // "dummy,x11" is headless, "wayland,dummy" is not.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, c.driver, SDL_HINT_OVERRIDE);
        EXPECT_EQ(Sdl::IsHeadlessVideo(), c.headless) << c.driver;
    }

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Sdl::Init(Sdl::kInitVideo)) << Sdl::LastError();
    // Once video runs, the driver in use decides, whatever the hint says now.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    EXPECT_TRUE(Sdl::IsHeadlessVideo());
    Sdl::Quit();
    // Puts the hint back to dummy, so that a later video start does not ask for x11.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

TEST(SdlLayerTest, HeadlessMessageBoxIsLoggedAndNotShown)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const Sdl::MessageBoxButton buttons[] = {{1, "No", false}, {0, "Yes", true}};
    Fixtures::LogCapture log;
    // With no one there to press a button the call returns -1, which is neither of the button ids
    // 0 and 1, so a caller cannot take it for an answer.
    EXPECT_EQ(Sdl::ShowMessageBox(nullptr, Sdl::MessageBoxKind::eWarning, "V.A.N.T.I.R.", "Do you really want to quit?",
                                  buttons, 2),
              -1);
    EXPECT_TRUE(log.Contains("[I] Message box \"V.A.N.T.I.R.\": Do you really want to quit?"));
}

namespace {

// A bottom-up BMP of the given depth whose pixel bytes follow a fixed pattern.
std::vector<u8> PatternBmp(s32 width, s32 height, u16 bitsPerPixel, u32 colours)
{
    // Rows are padded to a multiple of four bytes: 13 one-bit pixels take 4 bytes, and 753 take
    // 96.
    const u32 rowBytes = ((static_cast<u32>(width) * bitsPerPixel + 31) / 32) * 4;
    // A colour count of 0 stands for the full palette of the depth, 2 entries at 1 bit and 16 at 4
    // bits. The palette is written in full either way, while the header keeps the 0.
    const u32 paletteEntries = colours ? colours : (1u << bitsPerPixel);
    // File header, info header, then four bytes per palette entry: 14 + 40 + 8 = 62 for a 1-bit
    // image.
    const u32 pixelOffset = 14 + 40 + 4 * paletteEntries;
    const u32 size = pixelOffset + rowBytes * static_cast<u32>(height);
    std::vector<u8> file(size, 0);
    // BMP fields are little-endian, so the low byte goes first; put32 builds on this by writing
    // the low half first.
    const auto put16 = [&](u32 at, u32 v) {
        file[at] = static_cast<u8>(v);
        file[at + 1] = static_cast<u8>(v >> 8);
    };
    const auto put32 = [&](u32 at, u32 v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, pixelOffset);
    put32(14, 40);
    put32(18, static_cast<u32>(width));
    // A positive height is what marks the rows as stored bottom-up.
    put32(22, static_cast<u32>(height));
    put16(26, 1);
    put16(28, bitsPerPixel);
    put32(34, rowBytes * static_cast<u32>(height));
    put32(46, colours);
    for (u32 i = 0; i < paletteEntries; ++i)
    {
        // Palette bytes go blue, green, red, and the fourth stays 0. The casts wrap on larger
        // palettes: green of entry 7 is 200 - 210, stored as 246.
        file[54 + 4 * i] = static_cast<u8>(40 * i + 10);
        file[55 + 4 * i] = static_cast<u8>(200 - 30 * i);
        file[56 + 4 * i] = static_cast<u8>(7 * i);
    }
    for (u32 i = pixelOffset; i < size; ++i)
    {
        // The row padding is filled with the pattern too, so a decoder that took padding for
        // pixels would give a different picture.
        file[i] = static_cast<u8>(i * 37 + 11);
    }
    return file;
}

// Our decoding of 1-bit images must give what the library's own loader gives.
void ExpectSameAsLibraryLoader(const std::vector<u8>& file)
{
    SDL_Surface* ours = Sdl::LoadBmpFromMemory(file.data(), file.size());
    // The final 1 tells SDL to close the stream itself, even when loading fails.
    SDL_Surface* theirs = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    ASSERT_NE(ours, nullptr) << Sdl::LastError();
    ASSERT_NE(theirs, nullptr) << SDL_GetError();
    EXPECT_EQ(ours->format->format, theirs->format->format);
    ASSERT_EQ(ours->w, theirs->w);
    ASSERT_EQ(ours->h, theirs->h);
    ASSERT_NE(ours->format->palette, nullptr);
    ASSERT_NE(theirs->format->palette, nullptr);
    // Two entries are the whole palette of a 1-bit image; for deeper images only these first two
    // are compared.
    for (s32 i = 0; i < 2; ++i)
    {
        const SDL_Color a = ours->format->palette->colors[i];
        const SDL_Color b = theirs->format->palette->colors[i];
        EXPECT_EQ(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b)) << "palette entry " << i;
    }
    for (s32 y = 0; y < ours->h; ++y)
    {
        const auto* a = static_cast<const u8*>(ours->pixels) + y * ours->pitch;
        const auto* b = static_cast<const u8*>(theirs->pixels) + y * theirs->pitch;
        // Compares one byte per pixel and stops at the width, because bytes between the width and
        // the pitch are not part of the image.
        ASSERT_EQ(std::vector<u8>(a, a + ours->w), std::vector<u8>(b, b + theirs->w)) << "row " << y;
    }
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

} // namespace

TEST(SdlBmpTest, OneBitImagesDecodeAsTheLibraryDecodesThem)
{
    // Widths with and without a partial last byte, and the debug font's shape.
    for (const s32 width : {1, 8, 13, 64, 753})
    {
        SCOPED_TRACE(width);
        // The same two-colour palette is declared in both ways the header allows, as a count of 2
        // and as 0 for the default.
        ExpectSameAsLibraryLoader(PatternBmp(width, 10, 1, 2));
        ExpectSameAsLibraryLoader(PatternBmp(width, 3, 1, 0));
    }
}

TEST(SdlBmpTest, OtherImagesAndBrokenFilesGoToTheLibraryLoader)
{
    // A 4-bit image, with nine pixels to a row so that the last byte is half used.
    ExpectSameAsLibraryLoader(PatternBmp(9, 4, 4, 0));

    // Pixel data cut short: no surface, an error text, and no read past the buffer.
    std::vector<u8> cut = PatternBmp(64, 10, 1, 2);
    // The full file is 62 + 10 * 8 = 142 bytes. Cut to 137, it lacks the end of its last stored
    // row while its header still describes all ten.
    cut.resize(cut.size() - 5);
    EXPECT_EQ(Sdl::LoadBmpFromMemory(cut.data(), cut.size()), nullptr);
    EXPECT_FALSE(Sdl::LastError().empty());
}
