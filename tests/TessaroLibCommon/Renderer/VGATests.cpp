/*
 * Checks how a video-memory bitmap reaches the window: first the placement arithmetic alone, then
 * whole presents read back as pixels from a headless window. The fixture sets a 640 x 480 display
 * and paints a 1024 x 512 bitmap; a test then changes the global settings or shake offsets,
 * presents, and samples the result through At. Those globals outlive a test, so the fixture saves
 * or zeroes them on both sides. Later tests compare the renderer's direct copy with SDL's scaling,
 * look into the window surface, and provoke failures, the fatal one in a child process.
 */
#include "Renderer/VGA.hpp"

#include "Input/Settings.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sdl/SdlWindow.hpp"
#include "TessaroLibCommon/Renderer/HeadlessWindow.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

namespace VGATests {

TEST(PresentDestinationTest, LetterboxCentreAndShake)
{
    struct Case
    {
        s32 outW, outH;
        bool keepAspect, hasSource, showVram;
        // Shake counts in 640 x 480 units and is scaled per axis by the destination size. At 1920
        // x 1080 without keepAspect, x 10 becomes 30 (times 3) while y 3 becomes 6 (times 2.25,
        // truncated).
        s32 shakeX, shakeY;
        PresentDestination expected;
    };
    // With keepAspect the picture is the largest 4:3 rectangle that fits, centred. 1080 lines
    // allow 1440 columns, and the 480 left over give 240 per side; 1280 columns allow 960 lines,
    // and the 64 left over give 32. A negative shake is truncated toward zero as well: -22.5
    // becomes -22, so x is 240 - 22 = 218.
    const Case cases[] = {
        {1920, 1080, true, true, false, 0, 0, {false, 240, 0, 1440, 1080}},
        {1920, 1080, false, true, false, 0, 0, {false, 0, 0, 1920, 1080}},
        {1280, 1024, true, true, false, 0, 0, {false, 0, 32, 1280, 960}},
        {640, 480, true, true, false, 0, 0, {false, 0, 0, 640, 480}},
        // A screen-offset primitive of x 5, y 3 is a shake of (10, 3): 10 x 2.25 and 3 x 2.25, truncated.
        {1920, 1080, true, true, false, 10, 3, {false, 262, 6, 1440, 1080}},
        {1920, 1080, true, true, false, -10, -3, {false, 218, -6, 1440, 1080}},
        {1920, 1080, false, true, false, 10, 3, {false, 30, 6, 1920, 1080}},
        // Odd margins are halved toward zero.
        {641, 481, true, true, false, 0, 0, {false, 0, 0, 641, 480}},
        // No source rectangle: no shake; the whole target in show-video-memory mode.
        {1920, 1080, true, false, false, 10, 3, {false, 240, 0, 1440, 1080}},
        {1920, 1080, true, false, true, 10, 3, {true, 0, 0, 1920, 1080}},
    };
    for (const Case& c : cases)
    {
        const PresentDestination got =
            ComputePresentDestination(c.outW, c.outH, c.keepAspect, c.hasSource, c.showVram, c.shakeX, c.shakeY);
        SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH << " keep " << c.keepAspect << " source "
                                          << c.hasSource << " vram " << c.showVram << " shake " << c.shakeX << ","
                                          << c.shakeY);
        EXPECT_EQ(got.wholeTarget, c.expected.wholeTarget);
        // For a whole-target result the rectangle is not compared, so the coordinates in that row
        // of the table are not checked.
        if (!c.expected.wholeTarget)
        {
            EXPECT_EQ(got.x, c.expected.x);
            EXPECT_EQ(got.y, c.expected.y);
            EXPECT_EQ(got.w, c.expected.w);
            EXPECT_EQ(got.h, c.expected.h);
        }
    }
}

namespace {

// Colours in the form At returns them, with only the top four bits of each channel kept.
constexpr u32 kRed = 0xF00000;
constexpr u32 kGreen = 0x00F000;
constexpr u32 kBlue = 0x0000F0;

// The window at 640 x 480 and a video memory whose display area (0, 0, 640, 240) is red on the
// left and blue on the right, with green everywhere else.
class PresentTest : public HeadlessWindowTest
{
protected:
    // The base fixture goes first because making the renderer needs a window;
    // ARendererThatCannotBeMadeIsFatal shows what happens without one.
    void SetUp() override
    {
        HeadlessWindowTest::SetUp();
        // These two settings are saved for TearDown to put back. The shake offsets and the
        // video-memory flag are not saved but simply reset, here and in TearDown.
        mKeepAspect = Settings::keep_aspect;
        mFilter = Settings::filter_screen;
        Settings::keep_aspect = true;
        Settings::filter_screen = false;
        sScreenXOffSet_BD30E4 = 0;
        sScreenYOffset_BD30A4 = 0;
        sPsxEMU_show_vram_BD1465 = false;

        ASSERT_EQ(VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr), 0);
        ASSERT_EQ(BMP_New_4F1990(&mVram, 1024, 512, 16, 1), 0);
        // The green fill of the whole bitmap has to precede the two halves, or it would paint over
        // them. Right and bottom edges are exclusive, so the halves meet at x 320 without
        // overlapping.
        BMP_ClearRect_4F1EE0(&mVram, nullptr, Bmp_Convert_Colour_4F17D0(&mVram, 0, 255, 0));
        const RECT left{0, 0, 320, 240};
        const RECT right{320, 0, 640, 240};
        BMP_ClearRect_4F1EE0(&mVram, &left, Bmp_Convert_Colour_4F17D0(&mVram, 255, 0, 0));
        BMP_ClearRect_4F1EE0(&mVram, &right, Bmp_Convert_Colour_4F17D0(&mVram, 0, 0, 255));
    }

    // Undoes SetUp in reverse: the bitmap, then the display, and the base fixture's window last.
    void TearDown() override
    {
        Bmp_Free_4F1950(&mVram);
        VGA_Shutdown_4F3170();
        Settings::keep_aspect = mKeepAspect;
        Settings::filter_screen = mFilter;
        sScreenXOffSet_BD30E4 = 0;
        sScreenYOffset_BD30A4 = 0;
        sPsxEMU_show_vram_BD1465 = false;
        HeadlessWindowTest::TearDown();
    }

    // Presents the 640 x 240 display area; in a 480-line window each source line therefore covers
    // two window lines. It leaves the pixels cached by At alone, so a second present in a test
    // needs Reread before the next At.
    void PresentDisplayArea()
    {
        const RECT displayArea{0, 0, 640, 240};
        VGA_CopyToFront_4F3EB0(&mVram, &displayArea, 0);
    }

    // Returns one window pixel with the low four bits of each channel cleared. This hides the
    // precision lost in 16-bit colour: a full channel that comes back as 0xFF or as 0xF8 gives
    // 0xF0 either way. The first call reads the whole window and also fills mWidth and mHeight,
    // which are zero until then; later calls answer from that copy. Pixels lie row by row, so in a
    // 640-wide window (320, 1) is entry 960.
    u32 At(s32 x, s32 y)
    {
        if (mPixels.empty())
        {
            mPixels = ReadWindow(mWidth, mHeight);
        }
        return mPixels[static_cast<std::size_t>(y) * mWidth + x] & 0xF0F0F0;
    }

    // Only empties the cache; the next At does the reading, so this may come before or after the
    // present as long as it precedes that At.
    void Reread() { mPixels.clear(); }

    Bitmap mVram;
    std::vector<u32> mPixels;
    s32 mWidth = 0;
    s32 mHeight = 0;
    bool mKeepAspect = true;
    bool mFilter = false;
};

} // namespace

// Takes one display through set, set again, shutdown, and set with a surface from outside.
// TearDown shuts down once more after the test's own last shutdown, so VGA_Shutdown_4F3170 has to
// cope with having nothing left to release.
TEST_F(PresentTest, DisplaySetMakesTheWindowSurfaceAndTheRenderer)
{
    Bitmap* surface = VGA_GetBitmap_4F3F00();
    ASSERT_NE(surface->mSurface, nullptr);
    EXPECT_EQ(surface->mWidth, 640);
    EXPECT_EQ(surface->mHeight, 480);
    EXPECT_EQ(surface->mBitsPerPixel, 16);
    EXPECT_EQ(surface->mExtra, 2);
    EXPECT_EQ(VGA_GetPixelFormat_4F3EE0(), 16) << "the 15-bit surface reports 16";
    EXPECT_FALSE(VGA_IsWindowMode_4F31E0());
    ASSERT_NE(IRenderer::GetRenderer(), nullptr);
    // The colour is packed as 5-6-5, in line with the reported 16 rather than the 15-bit surface:
    // 255 gives 31 for red and 63 for green, and 191 >> 3 is 23 (0x17), together 0xFFF7.
    EXPECT_EQ(VGA_Convert_Colour_4F4DB0(255, 255, 191), 0xFFF7);
    const RECT rect{0, 0, 640, 480};
    EXPECT_EQ(VGA_ClearRect_4F4CF0(&rect, 0), 0);

    // Setting the display again starts over rather than making a second renderer.
    ASSERT_EQ(VGA_DisplaySet_4F32C0(320, 240, 16, 2, nullptr), 0);
    EXPECT_EQ(VGA_GetBitmap_4F3F00()->mWidth, 320);
    ASSERT_NE(IRenderer::GetRenderer(), nullptr);

    VGA_Shutdown_4F3170();
    EXPECT_EQ(IRenderer::GetRenderer(), nullptr);
    EXPECT_EQ(VGA_GetBitmap_4F3F00()->mSurface, nullptr);
    EXPECT_EQ(VGA_GetPixelFormat_4F3EE0(), 0);

    // With an outside surface nothing is made, and shutting down leaves that surface alone.
    SDL_Surface* outside = Sdl::CreateXrgb1555Surface(8, 8);
    ASSERT_EQ(VGA_DisplaySet_4F32C0(640, 480, 16, 2, outside), 0);
    EXPECT_EQ(IRenderer::GetRenderer(), nullptr);
    EXPECT_EQ(VGA_GetBitmap_4F3F00()->mSurface, nullptr);
    VGA_Shutdown_4F3170();
    // The test made this surface and frees it itself; if the shutdown had released it, this would
    // be a second free.
    Sdl::FreeSurface(outside);
}

// Columns map one to one and lines are doubled, so the border between red and blue stays between x
// 319 and 320 down to the last window line.
TEST_F(PresentTest, TheDisplayAreaFillsTheWindow)
{
    PresentDisplayArea();

    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(319, 479), kRed);
    EXPECT_EQ(At(320, 0), kBlue);
    EXPECT_EQ(At(639, 479), kBlue);
    // Green exists only outside the display area, so a single green pixel on this grid means that
    // the wrong part of video memory was shown.
    for (s32 y = 0; y < 480; y += 7)
    {
        for (s32 x = 0; x < 640; x += 7)
        {
            ASSERT_NE(At(x, y), kGreen) << "outside the display area shown at " << x << "," << y;
        }
    }
}

// At 640 x 480 the shake scale is 1, so the image moves by exactly (20, 10): red starts at x 20
// and y 10, and the border with blue moves from 320 to 340. The uncovered strips must be black,
// not left over from an earlier frame.
TEST_F(PresentTest, TheShakeMovesTheImageAndUncoversBlack)
{
    sScreenXOffSet_BD30E4 = 20;
    sScreenYOffset_BD30A4 = 10;
    PresentDisplayArea();

    EXPECT_EQ(At(19, 100), 0u);
    EXPECT_EQ(At(20, 100), kRed);
    EXPECT_EQ(At(100, 9), 0u);
    EXPECT_EQ(At(100, 10), kRed);
    EXPECT_EQ(At(339, 100), kRed);
    EXPECT_EQ(At(340, 100), kBlue);
}

// Keeping 4:3 at 480 lines gives a 640-wide image in the 800-wide window, with 80 black columns on
// either side: the picture runs from x 80 to x 719.
TEST_F(PresentTest, AWideWindowIsPillarboxedOnlyWithKeepAspect)
{
    Sdl::SetWindowSize(mWindow, 800, 480);
    PresentDisplayArea();
    // This first At also reads the window, which is what gives mWidth its value for the next
    // check.
    ASSERT_EQ(At(0, 0), 0u);
    EXPECT_EQ(mWidth, 800);
    EXPECT_EQ(At(79, 100), 0u);
    EXPECT_EQ(At(80, 100), kRed);
    EXPECT_EQ(At(719, 100), kBlue);
    EXPECT_EQ(At(720, 100), 0u);

    Settings::keep_aspect = false;
    PresentDisplayArea();
    // Without this the checks below would still see the black bars of the first present.
    Reread();
    EXPECT_EQ(At(0, 100), kRed);
    EXPECT_EQ(At(799, 100), kBlue);
}

// SetUp leaves keep_aspect on, yet no bars appear: with the flag set and no source rectangle, the
// whole window is the target.
TEST_F(PresentTest, ShowVideoMemoryPresentsAllOfItIntoTheWholeWindow)
{
    sPsxEMU_show_vram_BD1465 = true;
    Sdl::SetWindowSize(mWindow, 800, 480);
    VGA_CopyToFront_4F3710(&mVram, nullptr);

    // 1024 x 512 into 800 x 480: the display area is the top-left 625 x 225.
    EXPECT_EQ(At(0, 0), kRed);
    // (400, 100) shows about (512, 106) of video memory, inside the blue half. (700, 100) shows x
    // 896 and (100, 300) shows y 320, both beyond the display area and so green.
    EXPECT_EQ(At(400, 100), kBlue);
    EXPECT_EQ(At(700, 100), kGreen);
    EXPECT_EQ(At(100, 300), kGreen);
    EXPECT_EQ(At(799, 479), kGreen);
}

TEST_F(PresentTest, TheFilterSettingTakesEffectOnTheNextPresent)
{
    // Rows alternating white and black, doubled in height: nearest scaling keeps them pure,
    // linear scaling blends them.
    for (s32 y = 0; y < 240; ++y)
    {
        // One line high, as the bottom edge is exclusive.
        const RECT row{0, y, 640, y + 1};
        BMP_ClearRect_4F1EE0(&mVram, &row, y % 2 ? 0xFFFF : 0);
    }
    // Counts the pixels of one window column that are neither black nor white. One column is
    // enough because every row has a single colour across the display area. The cache is dropped
    // first, so each call judges the present just made.
    const auto blendedPixels = [&] {
        Reread();
        s32 blended = 0;
        for (s32 y = 0; y < 480; ++y)
        {
            const u32 p = At(320, y);
            blended += p != 0 && p != 0xF0F0F0;
        }
        return blended;
    };

    PresentDisplayArea();
    EXPECT_EQ(blendedPixels(), 0);

    // The setting changes without a new display set, so the present itself has to pick it up.
    // Switching it off again below shows that the filter does not stick.
    Settings::filter_screen = true;
    PresentDisplayArea();
    EXPECT_GT(blendedPixels(), 100);

    Settings::filter_screen = false;
    PresentDisplayArea();
    EXPECT_EQ(blendedPixels(), 0);
}

// The present converts the display area itself where it is shown unfiltered at 1:1 or with
// doubled lines; the image must be the one SDL's own scaling of the texture gives, for every
// 16-bit value. Every case is checked against SDL's path in the same window.
TEST_F(PresentTest, TheDirectCopyShowsWhatSdlScalingShows)
{
    auto* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(&mVram));
    for (s32 y = 0; y < 240; ++y)
    {
        for (s32 x = 0; x < 640; ++x)
        {
            // The display area has 153600 pixels, more than the 65536 values of 16 bits, so the
            // cast wraps and every value occurs. The first wrap is at x 256, y 102: 102 * 640 +
            // 256 = 65536, stored as 0.
            const u16 value = static_cast<u16>(y * 640 + x);
            std::memcpy(pixels + y * mVram.mPitch + x * 2, &value, 2);
        }
    }
    BMP_unlock_4F2100(&mVram);

    struct Case
    {
        s32 windowW, windowH;
        bool keepAspect;
        s32 shakeX;
        u32 sourceFormatCode;
    };
    // In the 700-wide window the 640-wide image has margins of 30; the shake of 10 puts it at x 40
    // to 679, so nothing is cut off.
    const Case cases[] = {
        {640, 480, true, 0, 16},
        // Pillarboxed and shaken, but wholly inside the window.
        {700, 480, true, 10, 16},
        // One window line per display line.
        {640, 240, false, 0, 16},
        // 15-bit video memory.
        {640, 480, true, 0, 15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.windowW << "x" << c.windowH << " format " << c.sourceFormatCode);
        Bitmap vram;
        ASSERT_EQ(BMP_New_4F1990(&vram, 1024, 512, static_cast<s32>(c.sourceFormatCode), 1), 0);
        // The same raw values in either format (for 15-bit colour, half with the unused top bit set).
        ASSERT_EQ(vram.mPitch, mVram.mPitch);
        // Copies 240 whole rows in one block, padding included, which works only because the
        // pitches were just found equal.
        std::memcpy(BMP_Lock_4F1FF0(&vram), Sdl::SurfacePixels(mVram.mSurface), static_cast<std::size_t>(vram.mPitch) * 240);
        BMP_unlock_4F2100(&vram);
        Sdl::SetWindowSize(mWindow, c.windowW, c.windowH);
        Settings::keep_aspect = c.keepAspect;
        sScreenXOffSet_BD30E4 = c.shakeX;

        auto* renderer = dynamic_cast<SoftwareRenderer*>(IRenderer::GetRenderer());
        ASSERT_NE(renderer, nullptr);
        // The counter runs on from case to case, so its value is taken anew before each present.
        const u64 directBefore = renderer->DirectPresents();
        const RECT displayArea{0, 0, 640, 240};
        VGA_CopyToFront_4F3EB0(&vram, &displayArea, 0);
        // Without this check both pictures could come from SDL's path and agree without proving
        // anything.
        ASSERT_EQ(renderer->DirectPresents(), directBefore + 1) << "the direct copy was not taken";
        s32 w = 0;
        s32 h = 0;
        // The direct picture has to be read now, before the frame below replaces it in the window.
        const std::vector<u32> direct = ReadWindow(w, h);

        // SDL's own scaling: all of video memory uploaded, the display area rendered from it.
        s32 outW = 0;
        s32 outH = 0;
        ASSERT_TRUE(renderer->OutputSize(&outW, &outH));
        const PresentDestination d = ComputePresentDestination(outW, outH, c.keepAspect, true, false, c.shakeX, 0);
        const SDL_Rect source{0, 0, 640, 240};
        const SDL_Rect destination{d.x, d.y, d.w, d.h};
        ASSERT_TRUE(renderer->UpdateBackBuffer(Sdl::SurfacePixels(vram.mSurface), vram.mPitch));
        // The clear supplies the black bars around the destination, so it has to come before the
        // blit.
        renderer->Clear(0, 0, 0);
        renderer->BltBackBuffer(&source, &destination);
        renderer->EndFrame();
        // An unchanged count confirms that the second picture did not come from the direct copy
        // too.
        ASSERT_EQ(renderer->DirectPresents(), directBefore + 1);
        const std::vector<u32> scaled = ReadWindow(w, h);

        ASSERT_EQ(direct.size(), scaled.size());
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < direct.size(); ++i)
        {
            // The increment runs only for a differing pixel, so differing counts them all while
            // first keeps the index of the earliest. The message turns that index into a position:
            // the remainder by w is x, the quotient is y.
            if (direct[i] != scaled[i] && differing++ == 0)
            {
                first = i;
            }
        }
        EXPECT_EQ(differing, 0u) << "first at " << first % static_cast<std::size_t>(w) << ","
                                 << first / static_cast<std::size_t>(w) << ": " << std::hex << direct[first]
                                 << " against " << scaled[first];
        Bmp_Free_4F1950(&vram);
    }
}

// Neither present may raise the direct counter: the first is filtered, and the second stretches
// 240 lines to 600, a factor of 2.5 rather than 1 or 2. At is first called after both, so the
// colours checked belong to the second.
TEST_F(PresentTest, FilteredOrScaledOtherwiseIsLeftToSdl)
{
    auto* renderer = dynamic_cast<SoftwareRenderer*>(IRenderer::GetRenderer());
    ASSERT_NE(renderer, nullptr);
    const u64 before = renderer->DirectPresents();
    Settings::filter_screen = true;
    PresentDisplayArea();
    Settings::filter_screen = false;
    Sdl::SetWindowSize(mWindow, 800, 600);
    PresentDisplayArea();
    EXPECT_EQ(renderer->DirectPresents(), before);
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(799, 599), kBlue);
}

TEST_F(PresentTest, TheWindowSurfaceHoldsTheDisplayAreaWhenAskedFor)
{
    PresentDisplayArea();
    // The surface is asked for before its pixels are read, because only then is it due to hold the
    // last present. The pixel pointer taken from it serves the whole test, so the surface must
    // stay the same one through the later presents.
    Bitmap* surface = VGA_GetBitmap_4F3F00();
    const auto* pixels = static_cast<const u8*>(Sdl::SurfacePixels(surface->mSurface));
    const auto at = [&](s32 x, s32 y) {
        u16 value;
        std::memcpy(&value, pixels + y * surface->mPitch + x * 2, 2);
        return value;
    };
    // 15-bit red and blue; the window surface's rows below the display area stay as they were.
    EXPECT_EQ(at(0, 0), 0x7C00);
    EXPECT_EQ(at(319, 239), 0x7C00);
    EXPECT_EQ(at(320, 0), 0x001F);
    EXPECT_EQ(at(639, 239), 0x001F);
    EXPECT_EQ(at(0, 240), 0);

    // A clear of the window surface comes after the copy of the present before it.
    PresentDisplayArea();
    const RECT corner{0, 0, 4, 4};
    ASSERT_EQ(VGA_ClearRect_4F4CF0(&corner, 0), 0);
    // If the copy from the present ran after the clear, this pixel would be red again. The corner
    // ends before (4, 4), which therefore keeps its red.
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(4, 4), 0x7C00);

    // A presented bitmap freed before anyone looks still leaves its pixels behind.
    {
        Bitmap blue;
        ASSERT_EQ(BMP_New_4F1990(&blue, 1024, 512, 16, 1), 0);
        BMP_ClearRect_4F1EE0(&blue, nullptr, Bmp_Convert_Colour_4F17D0(&blue, 0, 0, 255));
        const RECT displayArea{0, 0, 640, 240};
        VGA_CopyToFront_4F3EB0(&blue, &displayArea, 0);
        // The bitmap is gone before the surface is next asked for, so the blue expected below has
        // to have been kept elsewhere by then.
        Bmp_Free_4F1950(&blue);
    }
    EXPECT_EQ(VGA_GetBitmap_4F3F00(), surface);
    EXPECT_EQ(at(0, 0), 0x001F);
}

TEST_F(PresentTest, ABlitFailureLogsAndStillEndsTheFrame)
{
    Fixtures::LogCapture log;
    // Holding the lock across the present is what makes the blit fail. It is released straight
    // after, so that TearDown frees an unlocked bitmap.
    BMP_Lock_4F1FF0(&mVram);
    PresentDisplayArea();
    BMP_unlock_4F2100(&mVram);
    EXPECT_TRUE(log.Contains("VGA_CopyToFront_4F3730 [E] Blt failure"));

    // The frame was closed: a new one opens without a warning.
    IRenderer::GetRenderer()->StartFrame(0, 0);
    IRenderer::GetRenderer()->EndFrame();
    EXPECT_FALSE(log.Contains("Start frame called before EndFrame"));
}

// The call returns 0 and logs a line, while the window stays out of full screen.
TEST_F(PresentTest, FullScreenSetOnlyLogs)
{
    Fixtures::LogCapture log;
    EXPECT_EQ(VGA_FullScreenSet_4F31F0(true), 0);
    EXPECT_TRUE(log.Contains("VGA_FullScreenSet_4F31F0 [I] Stub"));
    EXPECT_FALSE(Sdl::IsFullscreen(mWindow));
}

// Runs in a child process because the failure ends in SIGABRT, which would otherwise stop the
// whole test program. The null window handle is what makes creating the renderer fail, and setting
// it in the child leaves this process's handle alone.
TEST(DisplaySetTest, ARendererThatCannotBeMadeIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        Sdl::Init(Sdl::kInitVideo);
        sHwnd_BBB9F4 = nullptr;
        VGA_DisplaySet_4F32C0(640, 480, 16, 2, nullptr);
    });
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    const std::vector<std::string> lines = child.Lines();
    const int logged = Fixtures::FindLine(lines, "VGA_DisplaySet_4F32C0 [E] Render create failed No window");
    ASSERT_GE(logged, 0) << child.output;
    // The search starts at the logged line, so the message box has to be reported after the error,
    // not merely somewhere in the output.
    EXPECT_GE(Fixtures::FindLine(lines, "Message box \"TESSARO Hook fatal error.\": Render create failed", logged), 0)
        << child.output;
}

} // namespace VGATests
