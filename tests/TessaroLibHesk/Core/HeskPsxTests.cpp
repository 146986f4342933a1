/*
 * Covers palette and texture space in video memory, the setup of drawing primitives, and some
 * small system functions. The video memory tests work on shared global tables, so the one that
 * runs several passes empties them before each. The primitive tests fill the storage with a known
 * byte first, which tells a field that was written from one left alone. Functions whose effect is
 * a message are checked through a log capture.
 */
#include "Core/HeskPsx.hpp"
#include "Core/HeskSys.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Renderer/IRenderer.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/VramQueries.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace HeskPsxTests {

namespace {

using HeskVramTest = Fixtures::VramTableTest;

} // namespace

TEST_F(HeskVramTest, PaletteResetReservesTheSameBandWhateverItIsGiven)
{
    const struct
    {
        s16 a;
        s16 b;
    } arguments[] = {{0, 0}, {-1, 7}, {640, 240}, {32767, -32768}};
    for (const auto& args : arguments)
    {
        SCOPED_TRACE(std::to_string(args.a) + ", " + std::to_string(args.b));
        // Both tables are emptied on each pass, so that nothing reserved by the previous arguments
        // can decide this result.
        Pal_Area_Init_483080(0, 0, 0, 0);
        Vram_init_495660();

        Hesk::Pal_Reset_4476C0(args.a, args.b);

        // x 0 to 639, rows 240 to 271.
        const struct
        {
            s16 x;
            s16 y;
            bool free;
        } units[] = {{0, 240, false}, {639, 271, false}, {640, 240, true}, {0, 239, true}, {0, 272, true}};
        // The first two units are opposite corners of the band, both inside it. The other three
        // lie just past its right, upper and lower edges.
        for (const auto& unit : units)
        {
            EXPECT_EQ(Fixtures::IsVramUnitFree(unit.x, unit.y), unit.free) << unit.x << ", " << unit.y;
        }
        // Two 256-colour palettes a row, 32 rows.
        PSX_RECT palette{};
        for (s32 i = 0; i < 64; ++i)
        {
            ASSERT_EQ(Hesk::Pal_Allocate_4476F0(palette, 256), 1) << i;
            if (i == 0)
            {
                // The height comes back as 0, although each palette takes up a row.
                EXPECT_TRUE(Fixtures::RectIs(palette, {0, 240, 256, 0}));
            }
        }
        // The 64th palette is the second one in the last row: 240 + 31 = 271.
        EXPECT_TRUE(Fixtures::RectIs(palette, {256, 271, 256, 0}));
        // Each row still has 128 of its 640 units left, too few for 256 colours, so the 65th
        // request fails.
        EXPECT_EQ(Hesk::Pal_Allocate_4476F0(palette, 256), 0);
    }
}

TEST_F(HeskVramTest, SixteenBitAllocationTakesOneUnitAPixel)
{
    PSX_RECT direct{};
    ASSERT_EQ(Hesk::vram_alloc_450860(100, 20, direct), 1);
    EXPECT_EQ(direct.w, 100);
    EXPECT_EQ(direct.h, 20);
    PSX_RECT indexed{};
    // At 8 bits two pixels share a 16-bit unit, so the same 100 pixels need a width of only 50.
    ASSERT_EQ(Hesk::vram_alloc_450B20(100, 20, 8, indexed), 1);
    EXPECT_EQ(indexed.w, 50);

    // Video memory is 1024 units wide, so 1100 cannot fit. A failed call returns 0 and must leave
    // the caller's rectangle as it was.
    PSX_RECT untouched{1, 2, 3, 4};
    EXPECT_EQ(Hesk::vram_alloc_450860(1100, 20, untouched), 0);
    EXPECT_TRUE(Fixtures::RectIs(untouched, {1, 2, 3, 4}));
}

using HeskPaletteVramTest = PsxVramTest;

TEST_F(HeskPaletteVramTest, PalettesAreSetThroughTheRendererAndCopiedBack)
{
    IRenderer::CreateRenderer(IRenderer::Renderers::Software);
    // 0x801F has red 31 in its low five bits, and bit 15 set. Once stored, red sits in the top
    // five bits (0xF800) and the mask bit in bit 5 (0x20), which makes 0xF820.
    const std::vector<u16> colours = {0x801F, 0x03E0, 0x7C00, 0x0001};
    // Read before the write, to show that setting four colours from x 64 stops at x 67.
    const u16 beside = Pixel(68, 250);
    PSX_RECT written{};

    Hesk::Pal_Set_447990(PSX_Point{64, 250}, 4, reinterpret_cast<const u8*>(colours.data()), &written);

    EXPECT_TRUE(Fixtures::RectIs(written, {64, 250, 4, 1}));
    // Console red with its mask bit, in video memory's layout.
    EXPECT_EQ(Pixel(64, 250), 0xF820);
    EXPECT_EQ(Pixel(68, 250), beside);

    // Filled with a value that is not among the colours, so a copy that wrote nothing would fail.
    // The copy has to return the console layout, not the one held in video memory.
    std::vector<u16> readBack(4, 0xDEAD);
    PSX_RECT read{};
    Hesk::Pal_Copy_4479D0(PSX_Point{64, 250}, 4, readBack.data(), &read);
    EXPECT_TRUE(Fixtures::RectIs(read, {64, 250, 4, 1}));
    EXPECT_EQ(readBack, colours);
    IRenderer::FreeRenderer();
}

TEST(HeskPrimitivesTest, InitialisersSetLengthCodeAndFieldsAndClearTheRest)
{
    const PSX_Pos16 offset{-3, 7};
    const PSX_RECT clip{10, 20, 300, 200};
    const struct
    {
        const char* name;
        // A plain function pointer would not do: the screen offset case captures a variable.
        std::function<void(PrimAny&)> init;
        // -1: the kind has no length byte, it is left alone.
        s32 length;
        u8 code;
    } cases[] = {
        {"texture page", [](PrimAny& p) { Hesk::Init_SetTPage_495FB0(&p.mSetTPage, 1, 1, 0x12345); }, -1, 0x80},
        {"sprite", [](PrimAny& p) { Hesk::Sprt_Init(&p.mSprt); }, 4, 0x64},
        {"Gouraud triangle", [](PrimAny& p) { Hesk::Prim_Init_Poly_G3_498870(&p.mPolyG3); }, 6, 0x30},
        {"Gouraud quad", [](PrimAny& p) { Hesk::PolyG4_Init_498890(&p.mPolyG4); }, 8, 0x38},
        {"screen offset", [&offset](PrimAny& p) { Hesk::InitType_ScreenOffset_496000(&p.mScreenOffset, &offset); },
         -1, 0x82},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        PrimAny prim;
        std::memset(static_cast<void*>(&prim), 0xCD, sizeof(prim));

        c.init(prim);

        EXPECT_EQ(prim.mHeader.mCode, c.code);
        EXPECT_EQ(prim.mHeader.mSpareFlags, 0);
        EXPECT_EQ(prim.mHeader.mExtra, nullptr);
        EXPECT_EQ(prim.mHeader.mLength, c.length < 0 ? 0xCD : c.length);
        // The colour is the caller's to set.
        EXPECT_EQ(prim.mHeader.mR0, 0xCD);
    }

    PrimAny prim;
    std::memset(static_cast<void*>(&prim), 0xCD, sizeof(prim));
    Hesk::Init_SetTPage_495FB0(&prim.mSetTPage, 0, 0, 0x12345);
    // 0x12345 needs more than 16 bits; a field or parameter cut to 16 would give 0x2345.
    EXPECT_EQ(prim.mSetTPage.mTPage, 0x12345);
    // The same storage is initialised again as another kind, so the fields of each kind are
    // checked before the next call writes over them.
    Hesk::InitType_ScreenOffset_496000(&prim.mScreenOffset, &offset);
    EXPECT_EQ(prim.mScreenOffset.mX, -3);
    EXPECT_EQ(prim.mScreenOffset.mY, 7);
    Hesk::Init_PrimClipper_495FD0(&prim.mPrimClipper, &clip);
    EXPECT_EQ(prim.mHeader.mCode, 0x81);
    EXPECT_EQ(prim.mPrimClipper.mX, 10);
    EXPECT_EQ(prim.mPrimClipper.mY, 20);
    EXPECT_EQ(Prim_PrimClipper_GetWidth(&prim.mPrimClipper), 300);
    EXPECT_EQ(Prim_PrimClipper_GetHeight(&prim.mPrimClipper), 200);
}

TEST(HeskPrimitivesTest, BlendingAndSemiTransparencySetOrClearTheirOwnBit)
{
    PrimAny prim;
    std::memset(static_cast<void*>(&prim), 0, sizeof(prim));
    Hesk::Sprt_Init(&prim.mSprt);
    // The steps build on each other: 0x64 gains bit 0, then bit 1, and loses them in the same
    // order. The 5 shows that any non-zero value switches the bit on, not just 1.
    const struct
    {
        void (*set)(PrimHeader*, s32);
        s32 on;
        u8 code;
    } steps[] = {
        {&Hesk::Poly_Set_Blending_498A00, 1, 0x65},
        {&Hesk::Poly_Set_SemiTrans_498A40, 5, 0x67},
        {&Hesk::Poly_Set_Blending_498A00, 0, 0x66},
        {&Hesk::Poly_Set_SemiTrans_498A40, 0, 0x64},
    };
    for (const auto& step : steps)
    {
        // Set again before each step, because the previous call left it at 0 and a missing clear
        // would go unseen.
        prim.mHeader.mSpareFlags = 0xCD;
        step.set(&prim.mHeader, step.on);
        EXPECT_EQ(prim.mHeader.mCode, step.code);
        EXPECT_EQ(prim.mHeader.mSpareFlags, 0);
    }
}

TEST(HeskPsxTest, UnfinishedOperationsSayNotImplementedOnceEach)
{
    Fixtures::LogCapture log;
    Hesk::CdlFILE file{};
    // The second round must add no lines to the log, while the search still returns null.
    for (s32 i = 0; i < 2; ++i)
    {
        Hesk::PSX_EMU_Set_screen_mode_499910(1);
        EXPECT_EQ(Hesk::PSX_CdSearchFile_49B930(&file, "\\S1.LVL;1"), nullptr);
    }
    const std::vector<std::string> expected = {
        "Hesk::PSX_EMU_Set_screen_mode_499910 [W] Not implemented",
        "Hesk::PSX_CdSearchFile_49B930 [W] Not implemented",
    };
    EXPECT_EQ(log.Lines(), expected);
}

TEST(HeskSysTest, PauseMenuResetSetsItsStateWords)
{
    // 5 is neither of the expected results, so a word that the reset skips is noticed.
    Hesk::word_9F1188 = Hesk::word_504620 = Hesk::word_504622 = 5;
    Hesk::word_9F0E60 = Hesk::word_504624 = Hesk::word_504626 = 5;

    EXPECT_EQ(Hesk::Reset_Unknown_45A5B0(), 1);

    EXPECT_EQ(Hesk::word_9F1188, -1);
    EXPECT_EQ(Hesk::word_504620, -1);
    EXPECT_EQ(Hesk::word_504622, -1);
    EXPECT_EQ(Hesk::word_9F0E60, 0);
    EXPECT_EQ(Hesk::word_504624, 0);
    EXPECT_EQ(Hesk::word_504626, 0);
}

TEST(HeskSysTest, WarningBoxShowsItsTextAsItStands)
{
    Fixtures::LogCapture log;
    // The percent signs must come through unchanged: read as a format, %s would ask for an
    // argument that was not passed.
    Hesk::Error_WarningMessageBox_48E470("100% of %s");
    EXPECT_TRUE(log.Contains("Message box \"Warning\": 100% of %s"));
}

} // namespace HeskPsxTests
