/*
 * Checks how a palette is tinted by a figure's colour, and the render call that uploads the tinted
 * palette to video memory. The fixture puts a figure in the living world, holds the buffer,
 * rectangle and last colour that the render call carries from one frame to the next, and reads the
 * palette back with Pal_Copy_483560. To show that nothing was uploaded, a test first fills the
 * palette's place with a sentinel and looks for it afterwards.
 */
#include "Creatures/ShadowZoneTintedPalette.hpp"

#include "Psx/VramAllocator.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"
#include "fixtures/Common/FatalErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace ShadowZoneTintedPaletteTests {

namespace {

// Palette entries the render call is told to leave untinted. Entry 61 of Palette() is 0xC05D,
// which a tint of 64 would change, so a tint applied to it shows.
constexpr s16 kKeep[] = {61, 62};
constexpr u16 kSentinel = 0x1234;

// Entry i: red i & 31, green 31 - (i & 31), blue 16, entries from 32 semi-transparent; entry 5 is a
// colour that a dark tint would turn black.
std::vector<u16> Palette(std::size_t count)
{
    std::vector<u16> colours(count);
    for (std::size_t i = 0; i < count; i++)
    {
        colours[i] = static_cast<u16>((i & 31) | ((31 - (i & 31)) << 5) | (16 << 10) | (i >= 32 ? 0x8000 : 0));
    }
    // Red 1 at a tint of 64 gives 1 * 64 >> 7 = 0, the case in which the tint must give 1 instead
    // of 0.
    colours[5] = 0x0001;
    return colours;
}

Fixtures::AnimResourceDesc Figure(u8 depth, std::size_t paletteColours)
{
    Fixtures::AnimFrame frame = Fixtures::CentredFrame(LivingWorld::kFrameW, LivingWorld::kFrameH, depth, 0);
    frame.texels.assign(static_cast<std::size_t>(LivingWorld::kFrameW) * LivingWorld::kFrameH, 1);
    Fixtures::AnimFrameTable table;
    table.offset = LivingWorld::kTableOffset;
    table.frames = {0};
    Fixtures::AnimResourceDesc desc;
    desc.frames = {frame};
    desc.tables = {table};
    desc.palette = Palette(paletteColours);
    return desc;
}

// Each five-bit component becomes component * tint >> 7, held to at most 31, and the top bit
// passes through. The zero rule looks at the whole 16-bit value, so it does not apply once the top
// bit is set.
TEST(TintPaletteColour, ScalesEachComponentByItsTintOver128)
{
    const struct
    {
        u16 colour;
        s16 r, g, b;
        u16 expected;
    } cases[] = {
        {0x7FFF, 128, 128, 128, 0x7FFF}, // identity
        {0x5294, 64, 64, 64, 0x294A},    // 20 -> 10 in each
        {0x0010, 255, 0, 0, 0x001F},     // 16 * 255 >> 7 = 31
        {0x001F, 255, 128, 128, 0x001F}, // 61 clamped to 31
        {0x03E0, 0, 102, 0, 0x0300},     // green 31 -> 24 alone
        {0x0001, 64, 64, 64, 0x0001},    // a colour never turns into 0 ...
        {0x0000, 64, 64, 64, 0x0000},    // ... but 0 stays 0
        {0x8000, 0, 0, 0, 0x8000},       // semi-transparency kept
        {0x8421, 0, 0, 0, 0x8000},       // with it the colour is not 0, so no 1
        {0x7C00, 102, 127, 118, 0x7000}, // blue 31 -> 28 in the guards' tint
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TintPaletteColour(c.colour, c.r, c.g, c.b), c.expected) << std::hex << c.colour;
    }
}

class TintedRenderTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        LivingWorldTest::SetUp();
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = gMap_5C3030.CameraWorldPosition();
        mScreen->mCurrentLayer = 1;
        // The global is saved before it is replaced, and TearDown puts it back before the base
        // class takes its world down.
        mSavedScreen = pScreenManager_5BB5F4;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        pScreenManager_5BB5F4 = mSavedScreen;
        LivingWorldTest::TearDown();
    }

    LivingWorld::Living* MakeFigure(u8 depth, std::size_t paletteColours)
    {
        mFigure = Fixtures::WriteAnimResource(Figure(depth, paletteColours));
        // 4343 is the resource id that the message for a bad palette offset has to name.
        mResource = PutInHeap(mFigure.bytes, 4343);
        auto* obj = mivo_new<LivingWorld::Living>();
        obj->Make(mResource, FP(500), FP(100), FP(1), MivoTypes::eNone_0);
        obj->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        // 64 is half of 128, so this colour halves each component, rounding down.
        obj->mRed = 64;
        obj->mGreen = 64;
        obj->mBlue = 64;
        return obj;
    }

    std::vector<u16> VramPalette(const LivingWorld::Living& obj, s16 count)
    {
        std::vector<u16> colours(static_cast<std::size_t>(count));
        Pal_Copy_483560(PSX_Point{obj.mAnimation.mPalX, obj.mAnimation.mPalY}, count, colours.data(), nullptr);
        return colours;
    }

    void FillVramPalette(const LivingWorld::Living& obj, s16 count)
    {
        const std::vector<u16> colours(static_cast<std::size_t>(count), kSentinel);
        Pal_Set_483510(PSX_Point{obj.mAnimation.mPalX, obj.mAnimation.mPalY}, count,
                       reinterpret_cast<const u8*>(colours.data()), nullptr);
    }

    // Every slot of the ordering table starts as the end mark, so a slot that differs afterwards
    // means a primitive was linked in. The result tells whether something was drawn, not whether a
    // palette was uploaded.
    bool Render(LivingWorld::Living* obj)
    {
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        ShadowZone_Render_TintedPalette(mOt, obj, mBuffer.data(), 64, &mRect, &mLastR, &mLastG, &mLastB, kKeep, 2);
        return std::any_of(std::begin(mOt), std::end(mOt), [](PrimHeader* p) { return p != kOrderingTableEnd; });
    }

    ScreenManager* mScreen = nullptr;
    ScreenManager* mSavedScreen = nullptr;
    Fixtures::AnimResourceLayout mFigure;
    u8** mResource = nullptr;
    PrimHeader* mOt[43] = {};
    std::array<u16, 64> mBuffer{};
    PSX_RECT mRect{};
    // The last colour starts at 0, so a figure coloured 64 counts as changed on its first Render.
    s16 mLastR = 0;
    s16 mLastG = 0;
    s16 mLastB = 0;
};

TEST_F(TintedRenderTest, UploadsOncePerColourKeepingTheListedEntries)
{
    LivingWorld::Living* obj = MakeFigure(8, 256);
    const std::vector<u16> original = Palette(256);

    ASSERT_TRUE(Render(obj));
    EXPECT_EQ(mLastR, 64);
    EXPECT_EQ(mLastG, 64);
    EXPECT_EQ(mLastB, 64);
    EXPECT_EQ(mRect.x, obj->mAnimation.mPalX);
    EXPECT_EQ(mRect.y, obj->mAnimation.mPalY);
    EXPECT_EQ(mRect.w, 64);
    EXPECT_EQ(mRect.h, 1);
    // The tint now sits in the palette, so the animation's own colour is set to 127 and not to the
    // figure's 64, which would darken it a second time.
    EXPECT_EQ(obj->mAnimation.mRed, 127);
    EXPECT_EQ(obj->mAnimation.mGreen, 127);
    EXPECT_EQ(obj->mAnimation.mBlue, 127);

    const std::vector<u16> uploaded = VramPalette(*obj, 256);
    for (s32 i = 0; i < 256; i++)
    {
        // Only the first 64 entries, as many as the buffer holds, are tinted; entries 64 to 255
        // must still be those loaded with the animation.
        const u16 expected = (i == 61 || i == 62 || i >= 64) ? original[i] : TintPaletteColour(original[i], 64, 64, 64);
        ASSERT_EQ(uploaded[i], expected) << i;
        if (i < 64)
        {
            ASSERT_EQ(mBuffer[i], expected) << i;
        }
    }
    EXPECT_EQ(uploaded[5], 0x0001);

    // Standing still in the same colour: nothing is uploaded again.
    FillVramPalette(*obj, 64);
    // A value other than 127 shows that the animation's colour is written on each drawn frame,
    // even one without an upload.
    obj->mAnimation.mRed = 9;
    ASSERT_TRUE(Render(obj));
    EXPECT_EQ(VramPalette(*obj, 64), std::vector<u16>(64, kSentinel));
    EXPECT_EQ(obj->mAnimation.mRed, 127);

    // Another colour: one more rebuild from frame 0's palette.
    obj->mRed = 128;
    ASSERT_TRUE(Render(obj));
    const std::vector<u16> again = VramPalette(*obj, 64);
    // Entry 0 has green 31, so a tint of 64 from the original gives 15. Tinting the palette
    // already in video memory again would give 7.
    EXPECT_EQ(again[0], TintPaletteColour(original[0], 128, 64, 64));
    EXPECT_EQ(again[61], original[61]);
    EXPECT_EQ(mLastR, 128);
}

TEST_F(TintedRenderTest, ElectrocutedKeepsItsPaletteAndItsColour)
{
    LivingWorld::Living* obj = MakeFigure(8, 256);
    obj->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
    FillVramPalette(*obj, 64);
    // Three different values, so that a component overwritten or swapped would show.
    obj->mAnimation.mRed = 50;
    obj->mAnimation.mGreen = 51;
    obj->mAnimation.mBlue = 52;

    EXPECT_TRUE(Render(obj));
    EXPECT_EQ(VramPalette(*obj, 64), std::vector<u16>(64, kSentinel));
    EXPECT_EQ(obj->mAnimation.mRed, 50);
    EXPECT_EQ(obj->mAnimation.mGreen, 51);
    EXPECT_EQ(obj->mAnimation.mBlue, 52);
    EXPECT_EQ(mLastR, 0);
}

TEST_F(TintedRenderTest, NothingIsDrawnOrUploadedOutsideTheCameraOrWithoutTheRenderBit)
{
    LivingWorld::Living* obj = MakeFigure(8, 256);
    FillVramPalette(*obj, 64);
    // The figure at x 500 is seen from camera column 1, not 0. Each obstacle is removed before the
    // next is set up, so every refusal has a single cause.
    SetCamera(0, 0);
    EXPECT_FALSE(Render(obj));
    SetCamera(1, 0);
    obj->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    EXPECT_FALSE(Render(obj));
    obj->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
    obj->mPathId = 2;
    EXPECT_FALSE(Render(obj));
    EXPECT_EQ(VramPalette(*obj, 64), std::vector<u16>(64, kSentinel));
    EXPECT_EQ(mLastR, 0);
}

TEST_F(TintedRenderTest, ASixteenColourAnimationReadsAndUploadsOnlyItsSixteen)
{
    // The palette block is the last thing before the frame: 64 entries from it would run into and
    // past the frame's own bytes.
    LivingWorld::Living* obj = MakeFigure(4, 16);
    // The render call is still given 64 as the buffer's size; slots 16 and up keeping this mark
    // prove that the animation's own 16 colours set the limit.
    mBuffer.fill(0xBEEF);
    FillVramPalette(*obj, 16);

    ASSERT_TRUE(Render(obj));
    EXPECT_EQ(mRect.w, 16);
    const std::vector<u16> original = Palette(16);
    const std::vector<u16> uploaded = VramPalette(*obj, 16);
    for (s32 i = 0; i < 16; i++)
    {
        EXPECT_EQ(uploaded[i], TintPaletteColour(original[i], 64, 64, 64)) << i;
    }
    EXPECT_EQ(mBuffer[16], 0xBEEF);
    EXPECT_EQ(mBuffer[63], 0xBEEF);
}

TEST_F(TintedRenderTest, APaletteOffsetPastTheResourceIsAFaultOfTheFile)
{
    LivingWorld::Living* obj = MakeFigure(8, 256);
    // The frame header as it lies in the heap, pointed past the end after the animation was set up.
    const u32 pastEnd = static_cast<u32>(mFigure.bytes.size()) - 8;
    // The palette offset is the first word of the frame header. It is written through *mResource,
    // where the block lies in the heap, so the bad offset is met by Render and not while the
    // figure is made.
    std::memcpy(*mResource + mFigure.frameHeaderOffsets[0], &pastEnd, sizeof(pastEnd));
    const std::string message = Fixtures::FatalOf([&] { Render(obj); });
    EXPECT_NE(message.find("Animation resource 4343"), std::string::npos) << message;
    EXPECT_NE(message.find("palette of frame 0"), std::string::npos) << message;
}

} // namespace

} // namespace ShadowZoneTintedPaletteTests
