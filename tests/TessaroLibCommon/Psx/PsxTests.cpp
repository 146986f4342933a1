/*
 * Exercises the emulated console video memory: its set-up and release, the rectangle tests, copies
 * in, out and within it, and the stub calls around it. Tests built on PsxVramTest start from
 * freshly cleared memory of display type 2, act through the PSX_ functions, then look at single
 * pixels with Pixel. The bitmap, display type and error stack are globals, so a test that changes
 * them mid-way has to reset them before its next case. Two tests use a process of their own, one
 * because it creates a window and one because the stubs log only on their first call.
 */
#include "Psx/Psx.hpp"

#include "Errors/Errors.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/VGA.hpp"
#include "Sdl/SdlSystem.hpp"
#include "Sys/SysWindow.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace PsxTests {

namespace {

// Compares the newest error record with the place and text expected, and requires code -1. Older
// records are not looked at, so call it straight after the call that should have failed.
void ExpectLastRecord(const char* file, s32 line, const char* message)
{
    // With an empty stack the index below would be -1. The assertion leaves only this helper; the
    // calling test is marked failed but runs on.
    ASSERT_GT(Error_RecordCount(), 0);
    const Error_Record& record = Error_RecordAt(Error_RecordCount() - 1);
    EXPECT_STREQ(record.mFile, file);
    EXPECT_EQ(record.mLine, line);
    EXPECT_EQ(record.mCode, -1);
    EXPECT_STREQ(record.mMessage, message);
}

} // namespace

// The start-up order: window, screen output and display type, emulator, video memory. In a
// child, since it creates the window.
TEST(PsxStartUpTest, WindowSurfaceGivesDisplayTypeTwoAndVideoMemoryFollows)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [] {
        // The three steps depend on each other, and || stops at the first that fails: no window is
        // registered without SDL, and no handle is asked for without a window.
        if (!Sdl::Init(Sdl::kInitVideo | Sdl::kInitEvents) ||
            Sys_WindowClass_Register_4EE22F("JEX_WINCLASS", "test", 0, 0, 640, 480) != 0 || !Sys_GetWindowHandle_4EE180())
        {
            // Code 3 means that no window could be made, which the parent turns into a skip. It
            // must stay apart from 1, which means a failed check.
            std::exit(3);
        }
        Init_VGA_AndPsxVram_494690();
        // Has to come before the allocation below, since this call drops any video memory that
        // already exists.
        PSX_EMU_Init_4F9CD0(false);
        // Evaluated left to right: pixel format, display type and the empty error stack are
        // checked as start-up left them, and only then is video memory allocated and its format
        // compared with the 16 of the screen.
        const bool ok = VGA_GetPixelFormat_4F3EE0() == 16 && PSX_EMU_GetDispType() == 2 && Error_RecordCount() == 0 &&
                        PSX_EMU_VideoAlloc_4F9D70() == 0 && GetPsxVram()->mFormatCode == 16;
        std::exit(ok ? 0 : 1);
    });
    if (child.exited && child.exitCode == 3)
    {
        GTEST_SKIP() << "no window under this video driver";
    }
    // A child that crashed has not exited normally, so it fails here instead of being skipped, and
    // its output is shown.
    EXPECT_TRUE(child.exited && child.exitCode == 0) << child.output;
}

TEST_F(PsxVramTest, VideoMemoryIs1024By512ClearedToBlackWithTheMaskBit)
{
    const Bitmap* vram = GetPsxVram();
    EXPECT_EQ(vram, &sPsxVram_C1D160);
    EXPECT_EQ(vram->mWidth, 1024);
    EXPECT_EQ(vram->mHeight, 512);
    EXPECT_EQ(vram->mPitch, 2048);
    EXPECT_EQ(vram->mFormatCode, 16);
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{0, 0}, {1023, 0}, {0, 511}, {1023, 511}, {640, 300}})
    {
        // 0x0020 is the mask bit alone, with red, green and blue all 0. Cleared memory is
        // therefore not all zero bits, and the other tests use this value to recognise an
        // untouched pixel.
        EXPECT_EQ(Pixel(x, y), 0x0020) << x << "," << y;
    }

    // A second call keeps the bitmap and clears it again.
    SetPixel(5, 5, 0x1234);
    EXPECT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
    EXPECT_EQ(GetPsxVram()->mWidth, 1024);
    EXPECT_EQ(Pixel(5, 5), 0x0020);
}

// Walks through the display types and checks the format each one gives. Type 1 also changes the
// global: it is 4 after the call, and the memory has format 15, just as for type 4.
TEST_F(PsxVramTest, AllocationFormatFollowsTheDisplayType)
{
    struct Case
    {
        s32 displayType;
        s32 result;
        s32 formatCode;
        s32 displayTypeAfter;
    };
    const Case cases[] = {
        {2, 0, 16, 2}, {3, 0, 116, 3}, {4, 0, 15, 4}, {5, 0, 115, 5},
        {1, 0, 15, 4}, // an 8-bit window gets 15-bit video memory
        {0, -1, 0, 0}, // no display type: no format
    };
    for (const Case& c : cases)
    {
        // An allocation that finds live memory keeps that bitmap, so without this release each
        // case would see the format of the case before it.
        PSX_EMU_VideoDeAlloc_4FA010();
        // Empties the error stack, so that a count of 0 or the last record speaks for this case
        // alone.
        Error_ShowErrorStackToUser_4F2A70(true);
        sVGA_DisplayType_BD1468 = c.displayType;

        EXPECT_EQ(PSX_EMU_VideoAlloc_4F9D70(), c.result) << "type " << c.displayType;
        EXPECT_EQ(sVGA_DisplayType_BD1468, c.displayTypeAfter) << "type " << c.displayType;
        if (c.result == 0)
        {
            EXPECT_EQ(GetPsxVram()->mFormatCode, c.formatCode) << "type " << c.displayType;
            EXPECT_EQ(Error_RecordCount(), 0) << "type " << c.displayType;
        }
        else
        {
            EXPECT_EQ(GetPsxVram()->mSurface, nullptr);
            ExpectLastRecord("PSXEMU", 414, "PSXEMU_VideoAlloc: can't alloc PSX-VRAM");
        }
    }
    // The last case leaves the global at 0, so the fixture's value is put back.
    sVGA_DisplayType_BD1468 = 2;
}

TEST_F(PsxVramTest, InitFreesLiveVideoMemoryAndClearsTheCallbacks)
{
    // Only slots 0 and 1 exist. The callbacks return different numbers so that calling one shows
    // which slot it was stored in.
    PSX_EMU_SetCallBack_4F9430(0, [](u32) { return 1; });
    PSX_EMU_SetCallBack_4F9430(1, [](u32) { return 2; });
    PSX_EMU_SetCallBack_4F9430(2, [](u32) { return 3; }); // ignored
    EXPECT_NE(PSX_EMU_GetCallBack(0), nullptr);
    EXPECT_EQ(PSX_EMU_GetCallBack(1)(0), 2);
    EXPECT_EQ(PSX_EMU_GetCallBack(2), nullptr);

    PSX_EMU_Init_4F9CD0(true);
    EXPECT_TRUE(sPsxEMU_show_vram_BD1465);
    EXPECT_EQ(PSX_EMU_GetCallBack(0), nullptr);
    EXPECT_EQ(PSX_EMU_GetCallBack(1), nullptr);
    EXPECT_EQ(GetPsxVram()->mSurface, nullptr);
    EXPECT_EQ(GetPsxVram()->mWidth, 0);

    // The allocated mark went with the record: the next allocation makes new memory.
    EXPECT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
    EXPECT_NE(GetPsxVram()->mSurface, nullptr);
    // The far corner shows that the new memory has its full size and was cleared to the end.
    EXPECT_EQ(Pixel(1023, 511), 0x0020);
    PSX_EMU_Init_4F9CD0(false);
    EXPECT_FALSE(sPsxEMU_show_vram_BD1465);
}

// The far corner is x + w - 1, y + h - 1. So {0, 0, 1024, 512} ends at 1023, 511 and is inside, a
// width of 0 at x 0 ends at -1 and is outside, and {10, 10, -5, 1} ends at x 4 and passes although
// it covers nothing.
TEST_F(PsxVramTest, RectangleIsInVideoMemoryOnlyWhenBothCornersAre)
{
    struct Case
    {
        PSX_RECT rect;
        bool inside;
    };
    const Case cases[] = {
        {{1023, 511, 1, 1}, true},  {{0, 0, 1024, 512}, true},   {{1023, 511, 2, 1}, false},
        {{1023, 511, 1, 2}, false}, {{-1, 0, 1, 1}, false},      {{0, -1, 1, 1}, false},
        {{0, 0, 0, 1}, false},      {{0, 0, 1, 0}, false},       {{1024, 0, 1, 1}, false},
        {{0, 512, 1, 1}, false},    {{0, 0, 1025, 1}, false},    {{10, 10, -5, 1}, true}, // both corners inside
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PSX_Rect_IsInFrameBuffer_4FA050(&c.rect), c.inside)
            << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
    }
}

// Right and bottom edges are exclusive: x 0 with width 10 covers 0 to 9, so a neighbour at 10 only
// touches it, while one at 9, 9 shares a single pixel. That pair is tried both ways round, as the
// order of the arguments must not matter.
TEST(PsxRectsTest, TouchingEdgesDoNotOverlap)
{
    struct Case
    {
        PSX_RECT a;
        PSX_RECT b;
        s32 overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 10, 10}, 0}, {{0, 0, 10, 10}, {0, 10, 10, 10}, 0},
        {{0, 0, 10, 10}, {9, 9, 10, 10}, 1},  {{9, 9, 10, 10}, {0, 0, 10, 10}, 1},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, 1},    {{-5, -5, 5, 5}, {0, 0, 5, 5}, 0},
        {{0, 0, 10, 10}, {20, 20, 1, 1}, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PSX_Rects_overlap_4FA0B0(&c.a, &c.b), c.overlap)
            << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
    }
}

TEST_F(PsxVramTest, LoadImageCopiesPackedRowsIntoTheRectangleOnly)
{
    // The source is packed: its rows follow each other every rect.w pixels, not every video memory
    // pitch. With width 3, index 3 is the first pixel of the second row and lands at 5, 8. The
    // values are stored unchanged by this call.
    const u16 source[] = {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666};
    const PSX_RECT rect = {5, 7, 3, 2};
    EXPECT_EQ(PSX_LoadImage_4F5FB0(&rect, reinterpret_cast<const u8*>(source)), 1);

    for (s32 row = 0; row < 2; ++row)
    {
        for (s32 column = 0; column < 3; ++column)
        {
            EXPECT_EQ(Pixel(5 + column, 7 + row), source[row * 3 + column]) << column << "," << row;
        }
    }
    // Pixels just left, right, above and below the rectangle, which a copy one column or row too
    // large would overwrite.
    for (const auto& [x, y] : std::vector<std::pair<s32, s32>>{{4, 7}, {8, 7}, {5, 6}, {5, 9}, {8, 8}})
    {
        EXPECT_EQ(Pixel(x, y), 0x0020) << x << "," << y;
    }
}

TEST_F(PsxVramTest, ColoursAreConvertedBetweenConsoleAndVideoMemoryLayouts)
{
    // Red 31 with the mask bit, and blue 31, as console colours.
    const u16 console[] = {0x801F, 0x7C00, 0x03E0};
    const PSX_RECT rect = {100, 300, 3, 1};
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&rect, reinterpret_cast<const u8*>(console)), 1);
    // Console colours hold red in bits 0 to 4, green in 5 to 9, blue in 10 to 14 and the mask in
    // 15. Video memory holds red in 11 to 15, green in 6 to 10, the mask in 5 and blue in 0 to 4.
    // So 0x801F becomes 0xF800 for the red plus 0x0020 for the mask.
    EXPECT_EQ(Pixel(100, 300), 0xF820);
    EXPECT_EQ(Pixel(101, 300), 0x001F);
    EXPECT_EQ(Pixel(102, 300), 0x07C0);

    SetPixel(0, 0, 0xF821);
    const PSX_RECT one = {0, 0, 1, 1};
    u16 stored = 0;
    EXPECT_EQ(PSX_StoreImage_4F5E90(&one, &stored), 1);
    // The way back: 0xF821 is red 31, the mask bit and blue 1, giving 0x001F + 0x8000 + 0x0400.
    EXPECT_EQ(stored, 0x841F);

    // Every bit has its own place in both layouts, so a round trip gives the colours back.
    std::vector<u16> all(1024);
    for (std::size_t i = 0; i < all.size(); ++i)
    {
        // i * 64 fills bits 6 to 15 and i / 16, at most 63, fills bits 0 to 5. The 1024 values are
        // all different and between them set every bit; the last is 0xFFFF.
        all[i] = static_cast<u16>(i * 64 + i / 16);
    }
    const PSX_RECT block = {200, 400, 32, 32};
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&block, reinterpret_cast<const u8*>(all.data())), 1);
    std::vector<u16> back(all.size(), 0);
    EXPECT_EQ(PSX_StoreImage_4F5E90(&block, back.data()), 1);
    EXPECT_EQ(back, all);
}

// Colours converted straight into video memory: rows of an odd width, from a source that is not
// 2-byte aligned, each landing in its row and nowhere else.
TEST_F(PsxVramTest, ConvertedRowsOfAnyWidthLandInTheirRectangleOnly)
{
    constexpr s32 kWidth = 13;
    constexpr s32 kRows = 3;
    // The extra byte lets the colours start at offset 1, which puts each of them on an odd address
    // within the buffer.
    std::vector<u8> bytes(kWidth * kRows * 2 + 1);
    std::vector<u16> console(kWidth * kRows);
    for (std::size_t i = 0; i < console.size(); ++i)
    {
        console[i] = static_cast<u16>(0x8000 | i * 0x0421);
        // Low byte first, the order in which the loader reads a 16-bit colour.
        bytes[1 + i * 2] = static_cast<u8>(console[i]);
        bytes[2 + i * 2] = static_cast<u8>(console[i] >> 8);
    }
    std::vector<u16> expected(console.size());
    // The expected values come from the conversion routine itself, run on aligned buffers, so this
    // test is about where pixels land; fixed colour values are checked in the test before it.
    PSX_Pal_Conversion_4F98D0(console.data(), expected.data(), static_cast<u32>(console.size()));

    const PSX_RECT rect = {301, 17, kWidth, kRows};
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&rect, bytes.data() + 1), 1);
    for (s32 row = 0; row < kRows; ++row)
    {
        for (s32 column = 0; column < kWidth; ++column)
        {
            EXPECT_EQ(Pixel(301 + column, 17 + row), expected[row * kWidth + column]) << column << "," << row;
        }
        // Columns 300 and 314 border the 13 columns from 301 to 313. A conversion working in
        // blocks wider than the rest of a row would spill into the right one.
        EXPECT_EQ(Pixel(300, 17 + row), 0x0020);
        EXPECT_EQ(Pixel(301 + kWidth, 17 + row), 0x0020);
    }
    EXPECT_EQ(Error_RecordCount(), 0);
}

// Colours read from video memory itself are all converted before any is stored, even where the
// rectangle overlaps them.
TEST_F(PsxVramTest, ColoursFromVideoMemoryAreConvertedAsTheyWereBeforeTheLoad)
{
    constexpr s32 kCount = 40;
    std::vector<u16> console(kCount);
    for (s32 i = 0; i < kCount; ++i)
    {
        // The sum passes 0xFFFF from i = 31 on, and the cast keeps the low 16 bits: 0x801F + 31 *
        // 0x0421 is 0x1001E, stored as 0x001E.
        console[i] = static_cast<u16>(0x801F + i * 0x0421);
        SetPixel(i, 10, console[i]);
    }
    std::vector<u16> expected(kCount);
    PSX_Pal_Conversion_4F98D0(console.data(), expected.data(), kCount);

    Bitmap* vram = GetPsxVram();
    // The lock is held across the load so that the source pointer stays valid while the loader
    // works on the same bitmap.
    const u8* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(vram));
    ASSERT_NE(pixels, nullptr);
    // One pixel on from where the colours start.
    const PSX_RECT rect = {1, 10, kCount, 1};
    // The source is row 10 from column 0 and the target starts at column 1. Converting and storing
    // one pixel at a time would overwrite the colour at column 1 before it was read, and every
    // later pixel would come out wrong.
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&rect, pixels + 10 * vram->mPitch), 1);
    BMP_unlock_4F2100(vram);

    for (s32 i = 0; i < kCount; ++i)
    {
        EXPECT_EQ(Pixel(1 + i, 10), expected[i]) << i;
    }
    EXPECT_EQ(Error_RecordCount(), 0);
}

TEST_F(PsxVramTest, RectanglesOutsideVideoMemoryCopyNothing)
{
    const std::vector<u16> source(64, 0x7777);
    std::vector<u16> out(64, 0xABCD);
    // These reach past the right edge (1020 + 8 - 1 = 1027), the bottom (510 + 4 - 1 = 513) and
    // the left. Each call must refuse the whole rectangle with 0 rather than copy the part that
    // lies inside.
    for (const PSX_RECT& rect : {PSX_RECT{1020, 0, 8, 1}, PSX_RECT{0, 510, 1, 4}, PSX_RECT{-1, 0, 4, 4}})
    {
        EXPECT_EQ(PSX_LoadImage_4F5FB0(&rect, reinterpret_cast<const u8*>(source.data())), 0);
        EXPECT_EQ(PSX_LoadImage16_4F5E20(&rect, reinterpret_cast<const u8*>(source.data())), 0);
        EXPECT_EQ(PSX_StoreImage_4F5E90(&rect, out.data()), 0);
    }
    EXPECT_EQ(Pixel(1020, 0), 0x0020);
    EXPECT_EQ(Pixel(1023, 0), 0x0020);
    EXPECT_EQ(Pixel(0, 511), 0x0020);
    EXPECT_EQ(out, std::vector<u16>(64, 0xABCD));

    // Both corners inside but a negative width: accepted, and nothing to copy.
    const PSX_RECT backwards = {10, 10, -5, 1};
    EXPECT_EQ(PSX_LoadImage_4F5FB0(&backwards, reinterpret_cast<const u8*>(source.data())), 1);
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&backwards, reinterpret_cast<const u8*>(source.data())), 1);
    EXPECT_EQ(PSX_StoreImage_4F5E90(&backwards, out.data()), 1);
    EXPECT_EQ(Pixel(5, 10), 0x0020);
    EXPECT_EQ(Pixel(10, 10), 0x0020);
    EXPECT_EQ(out[0], 0xABCD);
}

// A result of 1 means only that the rectangle was accepted. When the lock fails, the error record
// is the only sign that nothing was copied.
TEST_F(PsxVramTest, LockFailuresReportSuccessWithoutCopying)
{
    MakeLocksFail();
    const u16 source[4] = {1, 2, 3, 4};
    u16 out[4] = {9, 9, 9, 9};
    const PSX_RECT rect = {0, 0, 2, 2};

    EXPECT_EQ(PSX_LoadImage_4F5FB0(&rect, reinterpret_cast<const u8*>(source)), 1);
    ExpectLastRecord("LIBGPU", 678, "LoadImage: can't lock the _psxemu_videomem");
    EXPECT_EQ(PSX_LoadImage16_4F5E20(&rect, reinterpret_cast<const u8*>(source)), 1);
    ExpectLastRecord("LIBGPU", 678, "LoadImage: can't lock the _psxemu_videomem");
    EXPECT_EQ(PSX_StoreImage_4F5E90(&rect, out), 1);
    ExpectLastRecord("LIBGPU", 628, "StoreImage: can't lock the _psxemu_videomem");
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[3], 9);
}

TEST_F(PsxVramTest, MoveImageCopiesWithinVideoMemoryAndRefusesABadSource)
{
    const u16 source[] = {0x1001, 0x1002, 0x1003, 0x1004};
    const PSX_RECT rect = {10, 20, 2, 2};
    ASSERT_EQ(PSX_LoadImage_4F5FB0(&rect, reinterpret_cast<const u8*>(source)), 1);

    // Unlike the load and store calls, a move returns 0 when it succeeds and -1 for a bad source.
    EXPECT_EQ(PSX_MoveImage_4F5D50(&rect, 500, 300), 0);
    EXPECT_EQ(Pixel(500, 300), 0x1001);
    EXPECT_EQ(Pixel(501, 300), 0x1002);
    EXPECT_EQ(Pixel(500, 301), 0x1003);
    EXPECT_EQ(Pixel(501, 301), 0x1004);
    EXPECT_EQ(Pixel(502, 300), 0x0020);
    EXPECT_EQ(Pixel(10, 20), 0x1001) << "the source stays";

    // The destination is not tested: a copy reaching past the edge is cut there.
    EXPECT_EQ(PSX_MoveImage_4F5D50(&rect, 1023, 511), 0);
    // Only the first of the four pixels still fits at the last corner.
    EXPECT_EQ(Pixel(1023, 511), 0x1001);

    Fixtures::LogCapture log;
    // The far corner is 1023 + 2 - 1 = 1024, one column outside.
    const PSX_RECT bad = {1023, 0, 2, 1};
    EXPECT_EQ(PSX_MoveImage_4F5D50(&bad, 0, 0), -1);
    // A bad source is reported through a message box, which shows up in the log, so no error
    // record is checked here.
    EXPECT_TRUE(log.Contains("Message box \"LIBGPU : 531\": MoveImage: BAD SRC RECT !!!"));
}

// Pins the constants callers receive: the two CD calls for init and debug give 1, the others 0.
TEST(PsxStubsTest, FixedResults)
{
    EXPECT_EQ(PSX_SetDispMask_4F89F0(1), 0);
    EXPECT_EQ(PSX_SetVideoMode_4FA8F0(), 0);
    EXPECT_EQ(PSX_ResetGraph_4F8800(3), 0);
    EXPECT_EQ(PSX_SetGraphDebug_4F8A10(2), 0);
    EXPECT_EQ(PSX_ResetCallBack_4FAA20(), 0);
    EXPECT_EQ(PSX_StopCallBack_4FAA30(), 0);
    EXPECT_EQ(PSX_CdInit_4FB2C0(), 1);
    EXPECT_EQ(PSX_CdSetDebug_4FB330(0), 1);
    EXPECT_EQ(PSX_CdControlB_4FB320(8, nullptr, nullptr), 0);
}

namespace {

// Calls every stub that logs twice; exits 0 when each logged its one line, in call order.
[[noreturn]] void CallLoggingStubsTwiceAndExit()
{
    // Must exist before the first stub is called, or the single line each one logs would be
    // missed.
    Fixtures::LogCapture log;
    for (int i = 0; i < 2; ++i)
    {
        PSX_EMU_Set_screen_mode_4F9420(1);
        PSX_DispEnv_4EDAB0(nullptr, 0, 0, 0);
        PSX_DispEnv_Reset_Unknown_4ED9E0();
        // Exit code 2 tells a wrong result from this stub apart from wrong log lines, which give
        // 1.
        if (PSX_CD_Add_EMU_Path_4FAC00(".") != 0)
        {
            std::exit(2);
        }
    }
    const std::vector<std::string> expected = {
        "PSX_EMU_Set_screen_mode_4F9420 [W] Not implemented",
        "PSX_DispEnv_4EDAB0 [W] Not implemented",
        "PSX_DispEnv_Reset_Unknown_4ED9E0 [W] Not implemented",
        "PSX_CD_Add_EMU_Path_4FAC00 [W] Not implemented",
    };
    // The whole list is compared, so an extra line from the second round fails just as a missing
    // or misplaced one does.
    if (log.Lines() != expected)
    {
        for (const std::string& line : log.Lines())
        {
            // Standard error is what the death test shows when the exit code is not the expected
            // one.
            std::cerr << "line: " << line << "\n";
        }
        std::exit(1);
    }
    std::exit(0);
}

} // namespace

// In a fresh process, so that no earlier call has used up the one line.
TEST(PsxStubsTest, NotImplementedIsLoggedOncePerFunction)
{
    // This style starts the test program again for the child. A plain fork would inherit the
    // parent's memory, including any stub already marked as logged.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern matches any error output, so only the exit code decides.
    EXPECT_EXIT(CallLoggingStubsTwiceAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace PsxTests
