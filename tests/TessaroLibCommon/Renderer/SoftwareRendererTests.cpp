/*
 * Exercises the software renderer from three sides: the single instance behind IRenderer, the
 * uploads and state changes that reach video memory and the rasteriser's globals, and the
 * back-buffer texture shown in a window. Errors that end the process are run in a child and
 * recognised by signal and message. The window tests follow one order: Create, CreateBackBuffer,
 * an upload, Clear, BltBackBuffer and EndFrame, after which the window's pixels are read back and
 * compared.
 */
#include "Renderer/SoftwareRenderer.hpp"

#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Renderer/Bitmap.hpp"
#include "Sdl/SdlSurface.hpp"
#include "Sdl/SdlSystem.hpp"
#include "TessaroLibCommon/Renderer/HeadlessWindow.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace SoftwareRendererTests {

namespace {

// A fatal error raises SIGABRT, which would end the whole test run, so the body runs in a child
// process. The child has to die by that signal, and its output must hold the message directly
// after the message box title, which tells the expected error from another abort.
void ExpectFatal(const std::function<void()>& body, const std::string& message)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), body);
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(child.signal, SIGABRT);
    EXPECT_NE(child.output.find("Message box \"TESSARO Hook fatal error.\": " + message), std::string::npos)
        << child.output;
}

// A video memory of its own for the transfers.
class RendererVramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Video memory is a single global bitmap, so it must be empty before this test creates its
        // own.
        ASSERT_EQ(sPsxVram_C1D160.mSurface, nullptr) << "video memory left over";
        ASSERT_EQ(BMP_New_4F1990(&sPsxVram_C1D160, 1024, 512, 16, 1), 0);
        // Starting from 0 shows where a transfer ends: pixels just outside its rectangle must
        // still read 0.
        BMP_ClearRect_4F1EE0(&sPsxVram_C1D160, nullptr, 0);
    }
    void TearDown() override { Bmp_Free_4F1950(&sPsxVram_C1D160); }

    // Locks for this one read only, so the memory is unlocked again before the next transfer. The
    // pitch counts bytes, hence x * 2 beside it, and memcpy takes the 16-bit value from the byte
    // pointer.
    static u16 VramAt(s32 x, s32 y)
    {
        const auto* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(&sPsxVram_C1D160));
        u16 value = 0;
        std::memcpy(&value, pixels + y * sPsxVram_C1D160.mPitch + x * 2, 2);
        BMP_unlock_4F2100(&sPsxVram_C1D160);
        return value;
    }

    SoftwareRenderer mRenderer;
};

// Adds nothing to the headless window fixture but a suite name of its own.
class BackBufferTest : public HeadlessWindowTest
{
};

} // namespace

TEST(RendererSingletonTest, CreateGetAndFree)
{
    // Drops a renderer that an earlier test may have left, since creating a second one is fatal.
    IRenderer::FreeRenderer();
    EXPECT_EQ(IRenderer::GetRenderer(), nullptr);

    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    IRenderer* renderer = IRenderer::GetRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(dynamic_cast<SoftwareRenderer*>(renderer), nullptr);
    EXPECT_EQ(IRenderer::GetRenderer(), renderer);

    IRenderer::FreeRenderer();
    EXPECT_EQ(IRenderer::GetRenderer(), nullptr);
}

TEST(RendererSingletonTest, ASecondOrAnUnknownRendererIsFatal)
{
    ExpectFatal(
        [] {
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
            IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        },
        "Renderer already created");
    ExpectFatal([] { IRenderer::CreateRenderer(static_cast<IRenderer::Renderers>(1)); },
                "Unknown or unsupported renderer type");
}

TEST(SoftwareRendererTest, AFrameStartedTwiceKeepsItsFirstOffsets)
{
    SoftwareRenderer renderer;
    Fixtures::LogCapture log;

    renderer.StartFrame(5, 7);
    // No EndFrame came in between, so this call only logs a warning and its zeros are not taken.
    renderer.StartFrame(0, 0);
    EXPECT_TRUE(log.Contains("SoftwareRenderer::StartFrame [W] Start frame called before EndFrame"));
    EXPECT_EQ(renderer.FrameOffsetX(), 5);
    EXPECT_EQ(renderer.FrameOffsetY(), 7);

    // Ends the first frame, which lets the next start set new offsets.
    renderer.EndFrame();
    renderer.StartFrame(-3, 2);
    EXPECT_EQ(renderer.FrameOffsetX(), -3);
    EXPECT_EQ(renderer.FrameOffsetY(), 2);
}

TEST(SoftwareRendererTest, AnUnknownUploadDepthIsFatal)
{
    ExpectFatal(
        [] {
            SoftwareRenderer renderer;
            const PSX_RECT rect{0, 0, 1, 1};
            const u8 pixels[2] = {};
            // Depth 3 is the only bad argument: two bytes are enough for the one 16-bit pixel of
            // the rectangle.
            renderer.Upload(static_cast<IRenderer::BitDepth>(3), rect, pixels);
        },
        "unknown bit depth");
}

TEST(SoftwareRendererTest, NoPaletteRoomLeavesTheRecordAtTheOrigin)
{
    SoftwareRenderer renderer;
    for (const s16 colours : {32, 16})
    {
        // The position starts away from 0, so the zeros below prove that the failed call wrote it.
        // The depth keeps the number of colours asked for.
        PalAllocRecord record{7, 9, colours};
        EXPECT_FALSE(renderer.PalAlloc(record)) << colours;
        EXPECT_EQ(record.x, 0);
        EXPECT_EQ(record.y, 0);
        EXPECT_EQ(record.depth, colours);
    }
}

TEST(SoftwareRendererTest, TheClipGoesToTheDrawEnvironmentAndTheRasteriser)
{
    const PSX_DRAWENV savedEnv = sPSX_EMU_DrawEnvState_C3D080;
    SoftwareRenderer renderer;
    Prim_PrimClipper clipper{};
    const PSX_RECT rect{10, 20, 300, 200};
    Init_PrimClipper_4F5B80(&clipper, &rect);

    renderer.SetClip(clipper);

    const PSX_RECT& clip = sPSX_EMU_DrawEnvState_C3D080.mClipRect;
    EXPECT_EQ(clip.x, 10);
    EXPECT_EQ(clip.y, 20);
    EXPECT_EQ(clip.w, 300);
    EXPECT_EQ(clip.h, 200);
    // The rasteriser's bounds are in sixteenths of a pixel, and the far ones name the last column
    // and row inside. For x, (10 + 300) * 16 - 16 = 4944, which is 309 * 16; for y, 220 * 16 - 16
    // = 3504, which is 219 * 16.
    EXPECT_EQ(sPsx_drawenv_clipx_BDCD40, 160);
    EXPECT_EQ(sPsx_drawenv_clipy_BDCD44, 320);
    EXPECT_EQ(sPsx_drawenv_clipw_BDCD48, 310 * 16 - 16);
    EXPECT_EQ(sPsx_drawenv_cliph_BDCD4C, 220 * 16 - 16);
    EXPECT_EQ(sPsx_drawenv_clipConstant, 500);
    EXPECT_EQ(sPsx_drawenv_clipBuffer, nullptr);
    sPSX_EMU_DrawEnvState_C3D080 = savedEnv;
}

TEST(SoftwareRendererTest, TheTexturePageReachesTheRasteriser)
{
    SoftwareRenderer renderer;
    // Set to -1 first, so that the check after the call passes only if SetTPage stored the page
    // itself.
    sActiveTPage_578318 = -1;
    // Page 5 of the lower half, 8-bit texels, semi-transparency mode 1.
    renderer.SetTPage(0x00B5);
    EXPECT_EQ(sActiveTPage_578318, 0x00B5);
    // 0x00B5 taken apart: the low four bits are 5, and 5 * 64 = 320; bit 4 selects row 256; bits 5
    // and 6 give blending mode 1; bits 7 and 8 give texel mode 1.
    EXPECT_EQ(sTexture_page_x_BD0F0C, 320);
    EXPECT_EQ(sTexture_page_y_BD0F10, 256);
    EXPECT_EQ(sTexture_mode_BD0F14, 1);
    EXPECT_EQ(sTexture_page_abr_BD0F18, 1);
    sActiveTPage_578318 = -1;
}

TEST_F(RendererVramTest, UploadsCopyOrConvertIntoVideoMemory)
{
    // 8- and 4-bit texels arrive as they are; 16-bit console colours are converted.
    const std::vector<u16> raw = {0x801F, 0x1234, 0xFFFF, 0x0001};
    // The width counts 16-bit units of video memory, not texels, so 2 x 2 takes all four words,
    // row by row.
    const PSX_RECT rect8{100, 50, 2, 2};
    EXPECT_EQ(mRenderer.Upload(IRenderer::BitDepth::e8Bit, rect8, reinterpret_cast<const u8*>(raw.data())), 1);
    const PSX_RECT rect4{200, 60, 4, 1};
    EXPECT_EQ(mRenderer.Upload(IRenderer::BitDepth::e4Bit, rect4, reinterpret_cast<const u8*>(raw.data())), 1);
    // The source colour 0x801F has red in its low five bits and the mask in bit 15, so the
    // conversion has to move both.
    const PSX_RECT rect16{300, 70, 1, 1};
    EXPECT_EQ(mRenderer.Upload(IRenderer::BitDepth::e16Bit, rect16, reinterpret_cast<const u8*>(raw.data())), 1);

    EXPECT_EQ(VramAt(100, 50), 0x801F);
    EXPECT_EQ(VramAt(101, 50), 0x1234);
    EXPECT_EQ(VramAt(100, 51), 0xFFFF);
    EXPECT_EQ(VramAt(101, 51), 0x0001);
    EXPECT_EQ(VramAt(203, 60), 0x0001);
    EXPECT_EQ(VramAt(204, 60), 0);
    // Red 31 with the mask bit: red in bits 11 to 15, the mask in bit 5.
    EXPECT_EQ(VramAt(300, 70), 0xF820);

    // Covers columns 1023 and 1024. The second is past the right edge, so the upload is refused
    // with 0.
    const PSX_RECT outside{1023, 0, 2, 1};
    EXPECT_EQ(mRenderer.Upload(IRenderer::BitDepth::e8Bit, outside, reinterpret_cast<const u8*>(raw.data())), 0);
}

TEST_F(RendererVramTest, PaletteDataIsConvertedIntoItsRow)
{
    const std::vector<u16> colours(16, 0x801F);
    const PalAllocRecord record{32, 241, 16};
    mRenderer.PalSetData(record, reinterpret_cast<const u8*>(colours.data()));
    // Sixteen colours fill columns 32 to 47 of row 241. The neighbours on both sides and the row
    // below stay 0, so the transfer is exactly one row high.
    EXPECT_EQ(VramAt(31, 241), 0);
    EXPECT_EQ(VramAt(32, 241), 0xF820);
    EXPECT_EQ(VramAt(47, 241), 0xF820);
    EXPECT_EQ(VramAt(48, 241), 0);
    EXPECT_EQ(VramAt(32, 242), 0);
}

TEST_F(BackBufferTest, UploadsAreTakenOnlyOnceTheTextureExists)
{
    SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Create(mWindow)) << Sdl::LastError();
    const std::vector<u16> pixels(16 * 8, 0xF800);
    // Create alone makes no texture, so there is nothing to upload into yet. The pitch of 32 is 16
    // pixels of two bytes.
    EXPECT_FALSE(renderer.UpdateBackBuffer(pixels.data(), 32));

    // Serves only to obtain SDL's number for the 16-bit format; its pixels are never shown.
    Bitmap source;
    ASSERT_EQ(BMP_New_4F1990(&source, 16, 8, 16, 0), 0);
    renderer.CreateBackBuffer(false, Sdl::SurfacePixelFormat(source.mSurface), 16, 8);
    EXPECT_TRUE(renderer.UpdateBackBuffer(pixels.data(), 32));

    // Red all over, drawn into the whole target.
    EXPECT_TRUE(renderer.Clear(0, 0, 0));
    // Null rectangles stand for the whole texture and the whole target, so 16 x 8 is stretched
    // over 640 x 480.
    renderer.BltBackBuffer(nullptr, nullptr);
    renderer.EndFrame();
    s32 w = 0;
    s32 h = 0;
    EXPECT_TRUE(renderer.OutputSize(&w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const std::vector<u32> shown = ReadWindow(w, h);
    // The mask keeps the upper four bits of each channel, so rounding on the way from 16-bit
    // colour does not matter. The first and last pixels are opposite corners of the window.
    EXPECT_EQ(shown[0] & 0xF0F0F0, 0xF00000u);
    EXPECT_EQ(shown[shown.size() - 1] & 0xF0F0F0, 0xF00000u);

    renderer.Destroy();
    // The texture goes with Destroy, so uploads are refused again.
    EXPECT_FALSE(renderer.UpdateBackBuffer(pixels.data(), 32));
    Bmp_Free_4F1950(&source);
}

TEST_F(BackBufferTest, ATextureOfTheCrosswiseSizeIsMadeAnew)
{
    SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Create(mWindow)) << Sdl::LastError();
    Bitmap source;
    ASSERT_EQ(BMP_New_4F1990(&source, 8, 16, 16, 0), 0);
    const u32 format = Sdl::SurfacePixelFormat(source.mSurface);

    // 16 x 8 first, then 8 x 16: the second texture must really be 8 wide and 16 tall.
    renderer.CreateBackBuffer(false, format, 16, 8);
    // Both sizes hold 128 pixels, so comparing areas alone would wrongly keep the first texture.
    renderer.CreateBackBuffer(false, format, 8, 16);
    std::vector<u16> pixels(8 * 16, 0xF800);
    // Rows 0 to 7 stay red and rows 8 to 15 turn blue, which puts the border at window row 240.
    std::fill(pixels.begin() + 8 * 8, pixels.end(), 0x001F);
    ASSERT_TRUE(renderer.UpdateBackBuffer(pixels.data(), 16));
    renderer.Clear(0, 0, 0);
    renderer.BltBackBuffer(nullptr, nullptr);
    renderer.EndFrame();

    s32 w = 0;
    s32 h = 0;
    const std::vector<u32> shown = ReadWindow(w, h);
    ASSERT_EQ(shown.size(), 640u * 480u);
    EXPECT_EQ(shown[100 * 640 + 600] & 0xF0F0F0, 0xF00000u) << "top half red";
    EXPECT_EQ(shown[400 * 640 + 20] & 0xF0F0F0, 0x0000F0u) << "bottom half blue";
    Bmp_Free_4F1950(&source);
}

TEST_F(BackBufferTest, TheTextureIsKeptUntilItsSizeOrFormatChanges)
{
    SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Create(mWindow)) << Sdl::LastError();
    // Draws the texture without uploading, so the middle pixel tells what the texture holds at
    // that moment. An empty read gives 0 instead of an access past the end.
    const auto centre = [&] {
        renderer.Clear(0, 0, 0);
        renderer.BltBackBuffer(nullptr, nullptr);
        renderer.EndFrame();
        s32 w = 0;
        s32 h = 0;
        const std::vector<u32> shown = ReadWindow(w, h);
        return shown.empty() ? 0u : shown[240 * 640 + 320] & 0xF0F0F0;
    };
    // Format codes 15 and 16: 15-bit and 16-bit colour.
    Bitmap source;
    ASSERT_EQ(BMP_New_4F1990(&source, 16, 8, 15, 0), 0);
    const u32 xrgb1555 = Sdl::SurfacePixelFormat(source.mSurface);
    Bmp_Free_4F1950(&source);
    ASSERT_EQ(BMP_New_4F1990(&source, 16, 8, 16, 0), 0);
    const u32 rgb565 = Sdl::SurfacePixelFormat(source.mSurface);
    Bmp_Free_4F1950(&source);
    // With equal formats, the format change below would test nothing.
    ASSERT_NE(xrgb1555, rgb565);

    // A kept texture still holds the last upload; a new one starts black.
    renderer.CreateBackBuffer(false, xrgb1555, 16, 8);
    const std::vector<u16> red(16 * 8, 0x7C00);
    ASSERT_TRUE(renderer.UpdateBackBuffer(red.data(), 32));
    renderer.CreateBackBuffer(false, xrgb1555, 16, 8);
    EXPECT_EQ(centre(), 0xF00000u) << "same size and format";
    renderer.CreateBackBuffer(true, xrgb1555, 16, 8);
    EXPECT_EQ(centre(), 0xF00000u) << "only the filter changed";
    renderer.CreateBackBuffer(true, xrgb1555, 16, 16);
    EXPECT_EQ(centre(), 0u) << "new size";

    // Half green in the new format is next to black when read as 15-bit colour.
    renderer.CreateBackBuffer(false, xrgb1555, 16, 8);
    // The texture has to be red again before the format changes, or black afterwards would not
    // prove that a new one was made.
    ASSERT_TRUE(renderer.UpdateBackBuffer(red.data(), 32));
    renderer.CreateBackBuffer(false, rgb565, 16, 8);
    EXPECT_EQ(centre(), 0u) << "new format";
    const std::vector<u16> halfGreen(16 * 8, 0x0400);
    ASSERT_TRUE(renderer.UpdateBackBuffer(halfGreen.data(), 32));
    // 0x0400 is green 32 of 63 in 16-bit colour, about 130 of 255, which the mask cuts to 0x80.
    // Read as 15-bit colour it would be red 1 of 31, about 8, and masked to 0.
    EXPECT_EQ(centre(), 0x008000u);
}

TEST_F(BackBufferTest, OnlyTheAnnouncedAreaIsUploaded)
{
    SoftwareRenderer renderer;
    ASSERT_TRUE(renderer.Create(mWindow)) << Sdl::LastError();
    Bitmap source;
    ASSERT_EQ(BMP_New_4F1990(&source, 16, 8, 15, 0), 0);
    const u32 xrgb1555 = Sdl::SurfacePixelFormat(source.mSurface);
    Bmp_Free_4F1950(&source);
    const std::vector<u16> red(16 * 8, 0x7C00);
    const std::vector<u16> blue(16 * 8, 0x001F);
    // Stretches the given part of the texture over the whole window, or all of it when srcRect is
    // null.
    const auto shown = [&](const SDL_Rect* srcRect) {
        renderer.Clear(0, 0, 0);
        renderer.BltBackBuffer(srcRect, nullptr);
        renderer.EndFrame();
        s32 w = 0;
        s32 h = 0;
        return ReadWindow(w, h);
    };
    EXPECT_FALSE(renderer.UpdateBackBufferArea(red.data(), 32, SDL_Rect{0, 0, 16, 8})) << "no texture yet";
    // Filtered, so SDL scales the texture itself.
    renderer.CreateBackBuffer(true, xrgb1555, 16, 8);
    ASSERT_TRUE(renderer.UpdateBackBuffer(red.data(), 32));

    // The lower right quarter of the texture: columns 8 to 15, rows 4 to 7.
    const SDL_Rect area{8, 4, 8, 4};
    ASSERT_TRUE(renderer.UpdateBackBufferArea(blue.data(), 32, area));
    std::vector<u32> image = shown(&area);
    ASSERT_EQ(image.size(), 640u * 480u);
    // Red in either corner would mean that texels from outside the area were shown.
    EXPECT_EQ(image[0] & 0xF0F0F0, 0x0000F0u);
    EXPECT_EQ(image[image.size() - 1] & 0xF0F0F0, 0x0000F0u);

    // The rest of the texture still holds the earlier upload.
    image = shown(nullptr);
    // Window pixel (10, 10) falls on texel (0, 0), outside the area; (630, 470) falls on texel
    // (15, 7), inside it.
    EXPECT_EQ(image[10 * 640 + 10] & 0xF0F0F0, 0xF00000u) << "top left";
    EXPECT_EQ(image[470 * 640 + 630] & 0xF0F0F0, 0x0000F0u) << "bottom right";

    // An area outside the texture takes all of the memory, as a whole upload does.
    ASSERT_TRUE(renderer.UpdateBackBufferArea(blue.data(), 32, SDL_Rect{8, 4, 9, 4}));
    image = shown(nullptr);
    EXPECT_EQ(image[10 * 640 + 10] & 0xF0F0F0, 0x0000F0u);
}

} // namespace SoftwareRendererTests
