#include "Psx/PsxDrawOTag.hpp"

#include "Core/OrderingTableSelfCheck.hpp"
#include "Psx/Primitives.hpp"
#include "Psx/Psx.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/SoundCalls.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PsxDrawOTagTests {

namespace {

// Records every operation the walk asks of the renderer, in order. Its texture-page operation
// applies the page as the software renderer does.
class RecordingRenderer final : public IRenderer
{
public:
    std::vector<std::string> mCalls;
    std::vector<const void*> mDrawn;

    void Destroy() override {}
    bool Create(SDL_Window*) override { return true; }
    bool Clear(u8, u8, u8) override { return true; }
    void StartFrame(s32 xOff, s32 yOff) override
    {
        mCalls.push_back("StartFrame " + std::to_string(xOff) + " " + std::to_string(yOff));
    }
    void EndFrame() override {}
    void BltBackBuffer(const SDL_Rect*, const SDL_Rect*) override {}
    bool OutputSize(s32*, s32*) override { return true; }
    bool UpdateBackBuffer(const void*, s32) override { return true; }
    void CreateBackBuffer(bool, u32, s32, s32) override {}
    void SetTPage(u16 tPage) override
    {
        mCalls.push_back("SetTPage " + std::to_string(tPage));
        PSX_TPage_Change_4F6430(static_cast<s16>(tPage));
    }
    void SetClip(Prim_PrimClipper& clipper) override { Record("SetClip", &clipper); }
    void SetScreenOffset(Prim_ScreenOffset& offset) override { Record("SetScreenOffset", &offset); }
    void PalFree(const PalAllocRecord&) override {}
    bool PalAlloc(PalAllocRecord&) override { return true; }
    void PalSetData(const PalAllocRecord&, const u8*) override {}
    s32 Upload(BitDepth, const PSX_RECT&, const u8*) override { return 0; }
    void Draw(Poly_G4& poly) override { Record("Poly_G4", &poly); }
    void Draw(Poly_FT4& poly) override { Record("Poly_FT4", &poly); }
    void Draw(Poly_F4& poly) override { Record("Poly_F4", &poly); }
    void Draw(Poly_G3& poly) override { Record("Poly_G3", &poly); }
    void Draw(Poly_F3& poly) override { Record("Poly_F3", &poly); }
    void Draw(Line_G4& line) override { Record("Line_G4", &line); }
    void Draw(Line_G2& line) override { Record("Line_G2", &line); }
    void Draw(Line_F2& line) override { Record("Line_F2", &line); }
    void Draw(Prim_Tile& tile) override { Record("Prim_Tile", &tile); }
    void Draw(Prim_GasEffect& gasEffect) override { Record("Prim_GasEffect", &gasEffect); }
    void Draw(Prim_Sprt& sprite) override { Record("Prim_Sprt", &sprite); }

private:
    void Record(const char* what, const void* prim)
    {
        mCalls.push_back(what);
        mDrawn.push_back(prim);
    }
};

PrimAny MakePrim(u8 code)
{
    PrimAny prim = {};
    prim.mHeader.mCode = code;
    return prim;
}

s32 RegistrationsOf(PrimHeader** ot)
{
    s32 found = 0;
    for (const OtInfoRecord& record : sOtInfoRecords)
    {
        found += record.ot == ot ? 1 : 0;
    }
    return found;
}

u64 TicksDuring(const std::function<void()>& body)
{
    const Fixtures::SoundCalls sound;
    body();
    return sound.Ticks();
}

std::string FatalBoxLine(const std::string& message)
{
    return "Message box \"TESSARO Hook fatal error.\": " + message;
}

bool HasLineEndingWith(const Fixtures::ChildResult& child, const std::string& text)
{
    for (const std::string& line : child.Lines())
    {
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
        {
            return true;
        }
    }
    return false;
}

// The walk's registry and texture-page state are process-wide.
class PsxDrawOTagTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (OtInfoRecord& record : sOtInfoRecords)
        {
            if (record.ot == mOt)
            {
                record = {};
            }
        }
    }

    PrimHeader* mOt[8] = {};
    RecordingRenderer mRenderer;
};

} // namespace

TEST(OrderingTableSelfCheckTest, PassesWithThrowOnFailure)
{
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::OrderingTableSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

TEST_F(PsxDrawOTagTest, EmptyTableTicksOncePerSlotAfterTheFirstAndConsumesTheRegistration)
{
    for (s32 slots : {1, 2, 5, 8})
    {
        SCOPED_TRACE(slots);
        mRenderer.mCalls.clear();
        PSX_ClearOTag_4F6290(mOt, slots);
        ASSERT_EQ(RegistrationsOf(mOt), 1);

        const u64 ticks = TicksDuring([&] { DrawOTag_WalkOrderingTable(mOt, &mRenderer, 12, -7); });

        EXPECT_EQ(ticks, static_cast<u64>(slots - 1));
        EXPECT_EQ(mRenderer.mCalls, std::vector<std::string>{"StartFrame 12 -7"});
        EXPECT_EQ(RegistrationsOf(mOt), 0);
    }
}

TEST_F(PsxDrawOTagTest, ClearingLinksEachSlotToTheNextAndTouchesNothingPastTheTable)
{
    for (const s32 slots : {1, 2, 3, 4, 5, 6, 7, 8, 9, 255, 256})
    {
        SCOPED_TRACE(slots);
        std::vector<PrimHeader*> table(static_cast<std::size_t>(slots) + 1, reinterpret_cast<PrimHeader*>(0x5A5A));
        PSX_ClearOTag_4F6290(table.data(), slots);
        for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(slots); ++i)
        {
            ASSERT_EQ(table[i], reinterpret_cast<PrimHeader*>(&table[i + 1])) << i;
        }
        EXPECT_EQ(table[static_cast<std::size_t>(slots) - 1], kOrderingTableEnd);
        EXPECT_EQ(table[static_cast<std::size_t>(slots)], reinterpret_cast<PrimHeader*>(0x5A5A));
        EXPECT_EQ(RegistrationsOf(table.data()), 1);
        for (OtInfoRecord& record : sOtInfoRecords)
        {
            if (record.ot == table.data())
            {
                record = {};
            }
        }
    }
}

TEST_F(PsxDrawOTagTest, ClearingTwiceKeepsOneRegistrationWithTheLastCount)
{
    PSX_ClearOTag_4F6290(mOt, 3);
    PSX_ClearOTag_4F6290(mOt, 6);

    ASSERT_EQ(RegistrationsOf(mOt), 1);
    for (const OtInfoRecord& record : sOtInfoRecords)
    {
        if (record.ot == mOt)
        {
            EXPECT_EQ(record.count, 6);
        }
    }
    EXPECT_EQ(mOt[5], kOrderingTableEnd);
    EXPECT_EQ(mOt[2], reinterpret_cast<PrimHeader*>(&mOt[3]));
}

TEST_F(PsxDrawOTagTest, FullRegistryKeepsNoRecordAndTheDrawIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this] {
        static PrimHeader* others[kOtInfoRecordCount][2];
        for (auto& other : others)
        {
            PSX_ClearOTag_4F6290(other, 2);
        }
        PSX_ClearOTag_4F6290(mOt, 4);
        // The table is linked all the same.
        if (mOt[3] != kOrderingTableEnd)
        {
            return;
        }
        DrawOTag_WalkOrderingTable(mOt, nullptr, 0, 0);
    });

    EXPECT_TRUE(child.signalled) << child.output;
    EXPECT_NE(child.output.find(FatalBoxLine("Failed to look up OT info record")), std::string::npos)
        << child.output;
}

TEST_F(PsxDrawOTagTest, DrawingTwiceWithoutAClearIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this] {
        PSX_ClearOTag_4F6290(mOt, 4);
        DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);
        DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);
    });

    EXPECT_TRUE(child.signalled) << child.output;
    EXPECT_NE(child.output.find(FatalBoxLine("Failed to look up OT info record")), std::string::npos)
        << child.output;
}

TEST_F(PsxDrawOTagTest, PrimitivesAreDrawnSlotBySlotNewestFirst)
{
    PSX_ClearOTag_4F6290(mOt, 4);
    PrimAny tile = MakePrim(eTile);
    PrimAny sprite = MakePrim(eSprt);
    PrimAny triangle = MakePrim(ePolyF3);
    OrderingTable_Add_4F8AA0(&mOt[1], &tile.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[1], &sprite.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[3], &triangle.mHeader);

    const u64 ticks = TicksDuring([&] { DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0); });

    const std::vector<std::string> expected = {"StartFrame 0 0", "Prim_Sprt", "Prim_Tile", "Poly_F3"};
    EXPECT_EQ(mRenderer.mCalls, expected);
    const std::vector<const void*> drawn = {&sprite, &tile, &triangle};
    EXPECT_EQ(mRenderer.mDrawn, drawn);
    // Three slots and three primitives.
    EXPECT_EQ(ticks, 6u);
}

TEST_F(PsxDrawOTagTest, APrimitiveStoredRightAfterTheTableIsDrawn)
{
    // A drawing object may keep its table and its records side by side.
    struct
    {
        PrimHeader* ot[4];
        PrimAny tile;
        PrimAny sprite;
    } frame = {};
    frame.tile = MakePrim(eTile);
    frame.sprite = MakePrim(eSprt);
    PSX_ClearOTag_4F6290(frame.ot, 4);
    OrderingTable_Add_4F8AA0(&frame.ot[2], &frame.sprite.mHeader);
    OrderingTable_Add_4F8AA0(&frame.ot[2], &frame.tile.mHeader);

    DrawOTag_WalkOrderingTable(frame.ot, &mRenderer, 0, 0);

    const std::vector<const void*> drawn = {&frame.tile, &frame.sprite};
    EXPECT_EQ(mRenderer.mDrawn, drawn);
}

TEST_F(PsxDrawOTagTest, StatePrimitivesReachTheRendererAndSetTheScreenOffsets)
{
    PSX_ClearOTag_4F6290(mOt, 2);
    PrimAny page = MakePrim(eSetTPage);
    page.mSetTPage.mTPage = 0x7001A5; // only the low 16 bits are the page word
    PrimAny clipper = MakePrim(ePrimClipper);
    PrimAny offset = MakePrim(eScreenOffset);
    offset.mScreenOffset.mX = 3;
    offset.mScreenOffset.mY = -2;
    PrimAny gas = MakePrim(eLaughingGas);
    OrderingTable_Add_4F8AA0(&mOt[0], &gas.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[0], &offset.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[0], &clipper.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[0], &page.mHeader);

    DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);

    const std::vector<std::string> expected = {"StartFrame 0 0", "SetTPage 421", "SetClip", "SetScreenOffset",
                                               "Prim_GasEffect"};
    EXPECT_EQ(mRenderer.mCalls, expected);
    const std::vector<const void*> handed = {&clipper, &offset, &gas};
    EXPECT_EQ(mRenderer.mDrawn, handed);
    EXPECT_EQ(sScreenXOffSet_BD30E4, 6);
    EXPECT_EQ(sScreenYOffset_BD30A4, -2);
    EXPECT_EQ(sActiveTPage_578318, 0x1A5);

    // The offsets last until the next walk begins.
    PSX_ClearOTag_4F6290(mOt, 2);
    DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);
    EXPECT_EQ(sScreenXOffSet_BD30E4, 0);
    EXPECT_EQ(sScreenYOffset_BD30A4, 0);
}

TEST_F(PsxDrawOTagTest, FirstTexturePageOfAWalkIsAppliedEvenWhenUnchanged)
{
    PrimAny page = MakePrim(eSetTPage);
    page.mSetTPage.mTPage = 0x13;
    for (s32 walk = 0; walk < 2; walk++)
    {
        sTexture_page_x_BD0F0C = -1;
        PSX_ClearOTag_4F6290(mOt, 2);
        OrderingTable_Add_4F8AA0(&mOt[0], &page.mHeader);
        DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);
        EXPECT_EQ(sTexture_page_x_BD0F0C, 3 * 64) << "walk " << walk;
    }
}

TEST_F(PsxDrawOTagTest, WithoutARendererTheWalkStillTicksAndTakesTheOffsets)
{
    PSX_ClearOTag_4F6290(mOt, 3);
    PrimAny page = MakePrim(eSetTPage);
    PrimAny offset = MakePrim(eScreenOffset);
    offset.mScreenOffset.mX = -4;
    offset.mScreenOffset.mY = 5;
    PrimAny quad = MakePrim(ePolyFT4);
    OrderingTable_Add_4F8AA0(&mOt[1], &quad.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[1], &offset.mHeader);
    OrderingTable_Add_4F8AA0(&mOt[1], &page.mHeader);

    const u64 ticks = TicksDuring([&] { DrawOTag_WalkOrderingTable(mOt, nullptr, 0, 0); });

    EXPECT_EQ(ticks, 5u);
    EXPECT_EQ(sScreenXOffSet_BD30E4, -8);
    EXPECT_EQ(sScreenYOffset_BD30A4, 5);
    EXPECT_EQ(sActiveTPage_578318, -1) << "no renderer applies the page";
    EXPECT_EQ(RegistrationsOf(mOt), 0);
}

TEST(DrawOTagHandlePrimRenderingTest, DrawsEachSupportedKindWhateverTheFlagBits)
{
    const struct
    {
        u8 code;
        const char* overload;
    } cases[] = {
        {0x20, "Poly_F3"}, {0x22, "Poly_F3"},   {0x28, "Poly_F4"},   {0x2C, "Poly_FT4"},  {0x2D, "Poly_FT4"},
        {0x2E, "Poly_FT4"}, {0x2F, "Poly_FT4"}, {0x30, "Poly_G3"},   {0x38, "Poly_G4"},   {0x3A, "Poly_G4"},
        {0x40, "Line_F2"}, {0x42, "Line_F2"},   {0x50, "Line_G2"},   {0x5C, "Line_G4"},   {0x60, "Prim_Tile"},
        {0x62, "Prim_Tile"}, {0x64, "Prim_Sprt"}, {0x65, "Prim_Sprt"}, {0x67, "Prim_Sprt"},
    };
    for (const auto& c : cases)
    {
        RecordingRenderer renderer;
        PrimAny prim = MakePrim(c.code);
        DrawOTag_HandlePrimRendering(renderer, prim);
        EXPECT_EQ(renderer.mCalls, std::vector<std::string>{c.overload}) << "code " << static_cast<int>(c.code);
        EXPECT_EQ(renderer.mDrawn, std::vector<const void*>{&prim}) << "code " << static_cast<int>(c.code);
    }
}

TEST(DrawOTagHandlePrimRenderingTest, UnsupportedKindsAreFatalWithTheirMessage)
{
    const struct
    {
        u8 code;
        const char* message;
    } cases[] = {
        {0x24, "Never expected ePolyFT3 to be added to the OT"},
        {0x26, "Never expected ePolyFT3 to be added to the OT"},
        {0x34, "Never expected ePolyGT3 to be added to the OT"},
        {0x3C, "Never expected ePolyGT4 to be added to the OT"},
        {0x48, "Never expected eLineF3 to be added to the OT"},
        {0x4C, "Never expected eLineF4 to be added to the OT"},
        {0x58, "Never expected eLineG3 to be added to the OT"},
        {0x68, "Never expected eTile1 to be added to the OT"},
        {0x70, "Never expected eTile8 to be added to the OT"},
        {0x74, "Never expected eSprt8 to be added to the OT"},
        {0x78, "Never expected eTile16 to be added to the OT"},
        {0x7C, "Never expected eSprt16 to be added to the OT"},
    };
    Fixtures::TempDir dir;
    for (const auto& c : cases)
    {
        const u8 code = c.code;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [code] {
            RecordingRenderer renderer;
            PrimAny prim = MakePrim(code);
            DrawOTag_HandlePrimRendering(renderer, prim);
        });
        EXPECT_TRUE(child.signalled) << "code " << static_cast<int>(code) << "\n" << child.output;
        EXPECT_NE(child.output.find(FatalBoxLine(c.message)), std::string::npos)
            << "code " << static_cast<int>(code) << "\n" << child.output;
    }
}

// Through the walk, so that the walk's own codes are covered too.
TEST_F(PsxDrawOTagTest, MoveImageAndUnknownCodesEndTheWalk)
{
    const struct
    {
        u8 code;
        const char* logLine;
        const char* message;
    } cases[] = {
        {0x83, nullptr, "eMoveImage should never be added to the OT"},
        {0x44, "Unknown prim type 68", "Unknown prim type"},
        // The laughing-gas code with flag bits set is no gas effect.
        {0x86, "Unknown prim type 134", "Unknown prim type"},
    };
    Fixtures::TempDir dir;
    for (const auto& c : cases)
    {
        const u8 code = c.code;
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this, code] {
            PSX_ClearOTag_4F6290(mOt, 2);
            PrimAny prim = MakePrim(code);
            OrderingTable_Add_4F8AA0(&mOt[1], &prim.mHeader);
            DrawOTag_WalkOrderingTable(mOt, &mRenderer, 0, 0);
        });
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_TRUE(child.signalled) << child.output;
        EXPECT_TRUE(HasLineEndingWith(child, FatalBoxLine(c.message))) << child.output;
        if (c.logLine)
        {
            EXPECT_TRUE(HasLineEndingWith(child, std::string("[E] ") + c.logLine)) << child.output;
        }
    }
}

TEST(PsxTPageChangeTest, DecodesTheWord)
{
    const struct
    {
        u16 word;
        s32 x;
        s32 y;
        s32 mode;
        s32 abr;
    } cases[] = {
        {0x0000, 0, 0, 0, 0},     {0x001F, 960, 256, 0, 0}, {0x0085, 320, 0, 1, 0},
        {0x0100, 0, 0, 2, 0},     {0x0180, 0, 0, 2, 0},     {0x0060, 0, 0, 0, 3},
        {0x01B2, 128, 256, 2, 1},
        // Rows from 512 lie outside video memory: they wrap to its top.
        {0x0800, 0, 0, 0, 0},     {0x0811, 64, 256, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        sActiveTPage_578318 = -1;
        tpage_width_57831C = 0;
        PSX_TPage_Change_4F6430(static_cast<s16>(c.word));
        EXPECT_EQ(sActiveTPage_578318, static_cast<s16>(c.word));
        EXPECT_EQ(sTexture_page_x_BD0F0C, c.x);
        EXPECT_EQ(sTexture_page_y_BD0F10, c.y);
        EXPECT_EQ(sTexture_mode_BD0F14, c.mode);
        EXPECT_EQ(sTexture_page_abr_BD0F18, c.abr);
        EXPECT_EQ(tpage_width_57831C, 10);
    }
}

TEST(PsxTPageChangeTest, SamePageTwiceChangesNothing)
{
    sActiveTPage_578318 = -1;
    PSX_TPage_Change_4F6430(0x15);
    sTexture_page_x_BD0F0C = -1;
    PSX_TPage_Change_4F6430(0x15);
    EXPECT_EQ(sTexture_page_x_BD0F0C, -1);
    PSX_TPage_Change_4F6430(0x16);
    EXPECT_EQ(sTexture_page_x_BD0F0C, 6 * 64);
}

TEST(PsxTPageChangeTest, OriginPointerIsInsideLockedVideoMemory)
{
    const Bitmap saved = sPsxVram_C1D160;
    std::vector<u16> pixels(1024 * 512);
    sPsxVram_C1D160.mLockedPixels = pixels.data();
    sPsxVram_C1D160.mWidth = 1024;
    sPsxVram_C1D160.mHeight = 512;
    sPsxVram_C1D160.mPitch = 2048;

    sActiveTPage_578318 = -1;
    PSX_TPage_Change_4F6430(0x1F);
    EXPECT_EQ(sTPage_src_ptr_BD0F1C, pixels.data() + 256 * 1024 + 960);
    PSX_TPage_Change_4F6430(0x81F);
    EXPECT_EQ(sTPage_src_ptr_BD0F1C, pixels.data() + 256 * 1024 + 960);

    sPsxVram_C1D160 = saved;
    sPsxVram_C1D160.mLockedPixels = nullptr;
    PSX_TPage_Change_4F6430(0x1E);
    EXPECT_EQ(sTPage_src_ptr_BD0F1C, nullptr) << "no pointer into video memory that is not locked";
    sPsxVram_C1D160 = saved;
}

namespace {
std::vector<u32> sHookCalls;
s32 sHookAnswer = 0;

s32 RecordingHook(u32 flags)
{
    sHookCalls.push_back(flags);
    return flags == 0 ? sHookAnswer : 0;
}

class PsxDrawOTagEntryTest : public PsxDrawOTagTest
{
protected:
    void SetUp() override
    {
        sHookCalls.clear();
        sHookAnswer = 0;
        mSavedHook = PSX_EMU_GetCallBack(0);
        PSX_EMU_SetCallBack_4F9430(0, &RecordingHook);
        PSX_ClearOTag_4F6290(mOt, 3);
    }
    void TearDown() override
    {
        PSX_EMU_SetCallBack_4F9430(0, mSavedHook);
        turn_off_rendering_BD0F20 = false;
        PsxDrawOTagTest::TearDown();
    }

    PsxEmuCallback mSavedHook = nullptr;
};
} // namespace

TEST_F(PsxDrawOTagEntryTest, HookAnsweringNonZeroEndsTheDrawAtOnce)
{
    sHookAnswer = 1;
    const u64 ticks = TicksDuring([&] { PSX_DrawOTag_4F6540(mOt); });
    EXPECT_EQ(sHookCalls, std::vector<u32>{0});
    EXPECT_EQ(ticks, 0u);
    EXPECT_EQ(RegistrationsOf(mOt), 1);
}

TEST_F(PsxDrawOTagEntryTest, RenderingTurnedOffOrNoVideoMemorySkipsTheWalk)
{
    for (bool turnedOff : {true, false})
    {
        SCOPED_TRACE(turnedOff);
        sHookCalls.clear();
        turn_off_rendering_BD0F20 = turnedOff;
        // No video memory is allocated in this test, so the lock fails.
        ASSERT_EQ(sPsxVram_C1D160.mSurface, nullptr);

        const u64 ticks = TicksDuring([&] { PSX_DrawOTag_4F6540(mOt); });

        EXPECT_EQ(sHookCalls, (std::vector<u32>{0, 1}));
        EXPECT_EQ(ticks, 0u);
        EXPECT_EQ(RegistrationsOf(mOt), 1);
    }
}

TEST_F(PsxDrawOTagEntryTest, DrawLocksVideoMemoryForTheWalkAndUnlocksItAfter)
{
    ASSERT_EQ(PSX_EMU_SetDispType_4F9960(2), 0);
    ASSERT_EQ(PSX_EMU_VideoAlloc_4F9D70(), 0);
    Bitmap* const savedTarget = spBitmap_C2D038;
    spBitmap_C2D038 = nullptr;
    PrimAny page = MakePrim(eSetTPage);
    OrderingTable_Add_4F8AA0(&mOt[1], &page.mHeader);

    const u64 ticks = TicksDuring([&] { PSX_DrawOTag_4F6540(mOt); });

    EXPECT_EQ(spBitmap_C2D038, &sPsxVram_C1D160);
    EXPECT_EQ(sPsxVram_C1D160.mLockedPixels, nullptr) << "unlocked after the walk";
    EXPECT_EQ(sHookCalls, (std::vector<u32>{0, 1}));
    EXPECT_EQ(ticks, 3u);
    EXPECT_EQ(RegistrationsOf(mOt), 0);

    spBitmap_C2D038 = savedTarget;
    PSX_EMU_VideoDeAlloc_4FA010();
}

TEST(PsxOrderingTableSaveRecordTest, LooksUpTheRecordWhoseRangeHoldsTheAddress)
{
    static PrimHeader* table[16];
    PSX_OrderingTable_SaveRecord_4F62C0(table, 10);
    const s32 index = PSX_OT_Idx_From_Ptr_4F6A40(&table[3]);
    ASSERT_GE(index, 0);
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&table[0]), index);
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&table[10]), index) << "one past the last slot is in the range";
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&table[11]), -1);

    // Saving the same table again reuses its record.
    PSX_OrderingTable_SaveRecord_4F62C0(table, 12);
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&table[11]), index);

    // Thirty-two other tables wrap round and overwrite it.
    static PrimHeader* others[kOtStackCount][2];
    for (auto& other : others)
    {
        PSX_OrderingTable_SaveRecord_4F62C0(other, 2);
    }
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&table[3]), -1);
    EXPECT_EQ(PSX_OT_Idx_From_Ptr_4F6A40(&others[kOtStackCount - 1][1]), index);
}

} // namespace PsxDrawOTagTests
