#include "Screen/HeskPsxDisplay.hpp"

#include "AutoPlayer/BaseGameAutoPlayer.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/DisplayType.hpp"
#include "Renderer/IRenderer.hpp"
#include "Sound/PsxSpuApiVars.hpp"
#include "Sys/SysTicks.hpp"

#include "TessaroLibCommon/Psx/PsxVramFixture.hpp"
#include "fixtures/Common/VramQueries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace HeskPsxDisplayTests {

namespace {

// A millisecond clock that moves one millisecond on every read, so that a frame's wait ends,
// and wherever a test puts it.
u64 sNow = 0;

u64 SteppingClock()
{
    return sNow++;
}

// The phases the end-of-frame callback is called with, around each present.
std::vector<u32> sPresentPhases;

s32 RecordPresentPhase(u32 phase)
{
    sPresentPhases.push_back(phase);
    return 0;
}

class HeskPsxDisplayTest : public PsxVramTest
{
protected:
    void SetUp() override
    {
        PsxVramTest::SetUp();
        mSavedAutoPlayer = GetGameAutoPlayer();
        SetGameAutoPlayer(nullptr);
        IRenderer::CreateRenderer(IRenderer::Renderers::Software);
        PSX_ResetDisplayTiming();
        sNow = 100000;
        Sys_SetTicksSource(&SteppingClock);
        // The sequencer's tick reads the clock too; held still, the clock moves only for the wait.
        mSavedDisableSeqs = GetSpuApiVars().sbDisableSeqs();
        GetSpuApiVars().sbDisableSeqs() = 1;
        mSavedPresentHook = PSX_EMU_GetCallBack(1);
        PSX_EMU_SetCallBack_4F9430(1, &RecordPresentPhase);
        sPresentPhases.clear();
    }

    void TearDown() override
    {
        PSX_EMU_SetCallBack_4F9430(1, mSavedPresentHook);
        GetSpuApiVars().sbDisableSeqs() = mSavedDisableSeqs;
        Sys_SetTicksSource(nullptr);
        PSX_ResetDisplayTiming();
        IRenderer::FreeRenderer();
        Pal_Area_Init_483080(0, 0, 0, 0);
        Vram_init_495660();
        SetGameAutoPlayer(mSavedAutoPlayer);
        PsxVramTest::TearDown();
    }

    static void FillVram(u16 value)
    {
        Bitmap* vram = GetPsxVram();
        u8* pixels = static_cast<u8*>(BMP_Lock_4F1FF0(vram));
        ASSERT_NE(pixels, nullptr);
        for (s32 y = 0; y < kPsxVramHeight; ++y)
        {
            u16* row = reinterpret_cast<u16*>(pixels + y * vram->mPitch);
            std::fill(row, row + kPsxVramWidth, value);
        }
        BMP_unlock_4F2100(vram);
    }

    static s32 PixelsOtherThan(u16 value)
    {
        Bitmap* vram = GetPsxVram();
        const u8* pixels = static_cast<const u8*>(BMP_Lock_4F1FF0(vram));
        s32 count = 0;
        for (s32 y = 0; y < kPsxVramHeight; ++y)
        {
            const u16* row = reinterpret_cast<const u16*>(pixels + y * vram->mPitch);
            count += static_cast<s32>(std::count_if(row, row + kPsxVramWidth, [value](u16 p) { return p != value; }));
        }
        BMP_unlock_4F2100(vram);
        return count;
    }

    BaseGameAutoPlayer* mSavedAutoPlayer = nullptr;
    s8 mSavedDisableSeqs = 0;
    PsxEmuCallback mSavedPresentHook = nullptr;
};

bool IsClearedTo(PrimHeader** ot, s32 count)
{
    for (s32 i = 0; i < count - 1; ++i)
    {
        if (ot[i] != reinterpret_cast<PrimHeader*>(&ot[i + 1]))
        {
            return false;
        }
    }
    return ot[count - 1] == kOrderingTableEnd;
}

u16 Black()
{
    return static_cast<u16>(1u << sSemiTransShift_C215C0);
}

} // namespace

TEST_F(HeskPsxDisplayTest, ConstructionBlacksVideoMemoryReservesTheDisplayAndSetsUpBufferZero)
{
    FillVram(0x1234);
    // The allocator is reset: what was reserved before is forgotten.
    Vram_alloc_explicit_4955F0(0, 300, 1023, 300);
    Hesk::PsxDisplay& display = Hesk::gPsxDisplay_504C78;
    std::memset(static_cast<void*>(display.mBuffers), 0xCD, sizeof(display.mBuffers));
    display.mBufferIndex = 1;

    display.ctor_40DAB0(&Hesk::gPsxDisplayParams_4BB830);

    EXPECT_EQ(PixelsOtherThan(Black()), 0);

    EXPECT_EQ(display.mWidth, 640);
    EXPECT_EQ(display.mHeight, 240);
    EXPECT_EQ(display.mBitsPerPixel, 16);
    EXPECT_EQ(display.mBufferCount, 1);
    EXPECT_EQ(display.mOtSize, 42);
    EXPECT_EQ(display.mBufferIndex, 0);
    EXPECT_EQ(display.OrderingTable(), display.mBuffers[0].mOrderingTable);
    for (PsxDisplayBuffer& buffer : display.mBuffers)
    {
        EXPECT_TRUE(IsClearedTo(buffer.mOrderingTable, 42));
    }

    // The corners (0, 0) and (640, 272) are both reserved, so the area is 641 x 273 units.
    const struct
    {
        s16 x;
        s16 y;
        bool free;
    } units[] = {{0, 0, false},   {640, 0, false},   {0, 272, false}, {640, 272, false},
                 {641, 273, true}, {641, 0, true}, {0, 273, true},  {0, 300, true}};
    for (const auto& unit : units)
    {
        EXPECT_EQ(Fixtures::IsVramUnitFree(unit.x, unit.y), unit.free) << unit.x << ", " << unit.y;
    }
    // The palette band starts at the top-left of the rows under the display.
    PSX_RECT palette{};
    ASSERT_EQ(Pal_Allocate_483110(palette, 256), 1);
    EXPECT_EQ(palette.x, 0);
    EXPECT_EQ(palette.y, 240);

    const PsxDisplayBuffer& first = display.mBuffers[0];
    EXPECT_EQ(first.mDrawEnv.mClipRect.w, 640);
    EXPECT_EQ(first.mDrawEnv.mClipRect.h, 240);
    EXPECT_EQ(first.mDrawEnv.mFlags[kDrawEnvDitherFlag], 1);
    EXPECT_EQ(first.mDisplayEnv.mDisplayArea.w, 640);
    EXPECT_EQ(first.mDisplayEnv.mDisplayArea.h, 240);
    EXPECT_EQ(std::memcmp(&sPSX_EMU_DrawEnvState_C3D080, &first.mDrawEnv, sizeof(first.mDrawEnv)), 0);
    // Buffer 1 gets no defaults and no dither; only its interlace flag and screen offsets are set.
    const PsxDisplayBuffer& second = display.mBuffers[1];
    EXPECT_EQ(second.mDrawEnv.mFlags[kDrawEnvDitherFlag], 0xCD);
    EXPECT_EQ(static_cast<u16>(second.mDisplayEnv.mDisplayArea.w), 0xCDCD);
    for (const PsxDisplayBuffer& buffer : display.mBuffers)
    {
        EXPECT_EQ(buffer.mDisplayEnv.mInterlace, 0);
        EXPECT_EQ(buffer.mDisplayEnv.mScreenArea.x, 0);
        EXPECT_EQ(buffer.mDisplayEnv.mScreenArea.y, 0);
    }
    // Buffer 0's display environment is presented once.
    EXPECT_EQ(sPresentPhases, (std::vector<u32>{0, 1}));
}

TEST_F(HeskPsxDisplayTest, SlowFrameDoesNotWaitAndTheNextWaitsAFullPeriod)
{
    Hesk::PsxDisplay& display = Hesk::gPsxDisplay_504C78;
    display.ctor_40DAB0(&Hesk::gPsxDisplayParams_4BB830);

    // The frame's work took 50 ms since the construction's mark.
    sNow += 50;
    const u64 slowStart = sNow;
    display.PSX_Display_Render_OT_40DD20();
    const u64 slowEnd = sNow;
    EXPECT_LT(slowEnd - slowStart, 33u) << "a slow frame does not wait";

    // The mark moved to the slow frame's end, so a frame that takes no time waits 33 ms from it.
    display.PSX_Display_Render_OT_40DD20();
    EXPECT_GE(sNow, slowStart + 33);
    EXPECT_LT(sNow, slowEnd + 33 + 5) << "no more than one period";

    const u64 quickStart = sNow;
    display.PSX_Display_Render_OT_40DD20();
    EXPECT_GE(sNow, quickStart + 33 - 5);
    EXPECT_LT(sNow, quickStart + 33 + 5);
    EXPECT_EQ(sPresentPhases, (std::vector<u32>{0, 1, 0, 1, 0, 1, 0, 1}));
}

TEST_F(HeskPsxDisplayTest, EverySlotIsDrawnInOrderAndEveryFrameIsShown)
{
    Hesk::PsxDisplay& display = Hesk::gPsxDisplay_504C78;
    display.ctor_40DAB0(&Hesk::gPsxDisplayParams_4BB830);

    // Slot i's tile is 8 pixels wide at x 4i, so its right half lies under slot i + 1's left
    // half: each 4-pixel column shows its own slot only when the slots are drawn from 0 upwards.
    // Slot 42 is past the table.
    constexpr s32 kSlots = 43;
    const auto colourOf = [](s32 slot) {
        return std::make_pair(static_cast<u8>((slot % 16) * 16 + 8), static_cast<u8>((slot / 16) * 64 + 8));
    };
    const auto pixelOf = [&colourOf](s32 slot) {
        const auto [r, g] = colourOf(slot);
        return static_cast<u16>((r >> 3) << sRedShift_C215C4 | (g >> 3) << sGreenShift_C1D180);
    };
    const u16 maskBit = Black();

    // Frames a second apart each: none is skipped.
    for (s32 frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        FillVram(0);
        Prim_Tile tiles[kSlots] = {};
        for (s32 slot = 0; slot < kSlots; ++slot)
        {
            Prim_Tile& tile = tiles[slot];
            Tile_Init(&tile);
            const auto [r, g] = colourOf(slot);
            Prim_SetRGB0(&tile, r, g, 0);
            Prim_SetXY0(&tile, static_cast<s16>(slot * 4), 10);
            tile.mW = 8;
            tile.mH = 4;
            OrderingTable_Add_4F8AA0(OrderingTable_Layer(display.OrderingTable(), static_cast<s16>(slot)),
                                     &tile.mBase);
        }
        sNow += 1000;
        sPresentPhases.clear();

        display.PSX_Display_Render_OT_40DD20();

        for (s32 slot = 0; slot < kSlots - 1; ++slot)
        {
            for (s32 x = slot * 4; x < slot * 4 + 4; ++x)
            {
                EXPECT_EQ(Pixel(x, 11) & ~maskBit, pixelOf(slot)) << "slot " << slot << " at x " << x;
            }
        }
        // Slot 41's right half shows it; slot 42 is not drawn.
        EXPECT_EQ(Pixel(41 * 4 + 6, 11) & ~maskBit, pixelOf(41));
        EXPECT_EQ(Pixel(42 * 4 + 6, 11), 0);
        EXPECT_EQ(sPresentPhases, (std::vector<u32>{0, 1}));
        EXPECT_TRUE(IsClearedTo(display.mBuffers[0].mOrderingTable, 42));
        EXPECT_EQ(display.mBufferIndex, 0);
    }
}

} // namespace HeskPsxDisplayTests
