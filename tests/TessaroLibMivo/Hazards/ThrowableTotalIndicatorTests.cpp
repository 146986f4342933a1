// The count drawn over the hero: the glyph a count shows, the strokes of each glyph on the screen,
// the rising indicator's fade in, rise, fade out and end, the hovering one's circle and pulse, and
// what stops both.
#include "Hazards/ThrowableTotalIndicator.hpp"

#include "Game/GameLoop.hpp"
#include "Screen/ScreenManager.hpp"
#include "TessaroLibMivo/Core/LivingWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace ThrowableTotalIndicatorTests {

namespace {

using Indicator = ThrowableTotalIndicator;

// The layer handed to each indicator and the slot of the ordering table that Drawn reads back, so
// it must stay below kOtLayers, the table's length.
constexpr s16 kLayer = 30;
constexpr s32 kOtLayers = 43;
// 12 units of the hovering circle: 12 x sin, where the sine table's largest value is 65535.
constexpr s32 kRadiusRaw = 12 * 65535;

// Gives each test a living world with no rising indicator counted, no camera swap under way and a
// screen manager whose camera position the test owns. The globals it replaces are saved first and
// put back at the end, so no test leaves its screen or counts to the next.
class IndicatorTest : public LivingWorldTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the values saved below are those the world starts with,
        // and the screen made below replaces whatever it put in the global.
        LivingWorldTest::SetUp();
        mSavedExists = bThrowableIndicatorExists_5C112C;
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedScreen = pScreenManager_5BB5F4;
        // The tests compare this count with exactly 0 or 1, which holds only when it starts from
        // zero.
        bThrowableIndicatorExists_5C112C = 0;
        sNum_CamSwappers_5C1B66 = 0;

        // Only the base object's constructor is run on the new screen manager, so the fields that
        // drawing relies on are set by hand below. The camera offset is a pointer into the
        // fixture, not a copy.
        mScreen = mivo_new<ScreenManager>();
        mScreen->BaseGameObject_ctor_4DBFA0(1, 0);
        mScreen->mCameraOffset = &mCamera;
        mScreen->mCurrentLayer = 1;
        pScreenManager_5BB5F4 = mScreen;
    }

    void TearDown() override
    {
        // The base tear-down runs while the fixture's screen is still the global one. Restoring
        // comes last, so that nothing done to these globals during the tear-down outlasts the
        // test.
        LivingWorldTest::TearDown();
        bThrowableIndicatorExists_5C112C = mSavedExists;
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        pScreenManager_5BB5F4 = mSavedScreen;
    }

    // A nonzero rising makes the kind that climbs and fades, zero the kind that hovers. The tests
    // that make several pass each to Destroy before the next, as a live rising one would still be
    // counted.
    static Indicator* Make(FixedPoint x, FixedPoint y, s16 count, s16 rising)
    {
        auto* indicator = mivo_new<Indicator>();
        indicator->ctor_431CB0(x, y, static_cast<Layer>(kLayer), FP(1), count, rising);
        return indicator;
    }

    // The layer's primitives in the order they were added.
    std::vector<PrimHeader*> Drawn(Indicator* indicator)
    {
        // Every slot is emptied before the render, so the chain read below holds what this one
        // call added and nothing from an earlier one. The primitives lie inside the indicator
        // itself, so the pointers returned are good only while it lives.
        std::fill(std::begin(mOt), std::end(mOt), kOrderingTableEnd);
        indicator->vRender(mOt);
        std::vector<PrimHeader*> prims;
        // A primitive is linked in at the head of its slot, so the walk meets the last one first
        // and the result is reversed: a one comes off as texture page, line and is returned as
        // line, texture page. The limit of 100 ends the walk should the links form a loop.
        for (PrimHeader* p = mOt[kLayer]; p && p != kOrderingTableEnd && prims.size() < 100; p = p->mNext)
        {
            prims.push_back(p);
        }
        std::reverse(prims.begin(), prims.end());
        return prims;
    }

    static bool Drawable(const BaseGameObject* obj)
    {
        for (s32 i = 0; i < gObjList_drawables_5C1124->Size(); ++i)
        {
            if (gObjList_drawables_5C1124->ItemAt(i) == obj)
            {
                return true;
            }
        }
        return false;
    }

    // Asks about the same dirty-bit set, 1, that SetUp makes the current layer and the stroke test
    // clears before drawing.
    bool DirtyAt(s32 x, s32 y) const { return mScreen->IsDirty_40EBC0(1, x, y) != 0; }

    // The camera's top-left corner; the indicator draws from its whole part.
    FP_Point mCamera{FP_FromDouble(375.75), FP_FromDouble(20.25)};
    ScreenManager* mScreen = nullptr;
    PrimHeader* mOt[kOtLayers] = {};

private:
    s16 mSavedExists = 0;
    s16 mSavedSwappers = 0;
    ScreenManager* mSavedScreen = nullptr;
};

TEST_F(IndicatorTest, ACountShowsItsDigitOrInfinityAndOnlyRisingOnesAreCounted)
{
    struct Case
    {
        s16 count;
        s16 glyph;
    };
    // 9 is the last count with a digit of its own. From 10 up, and for every negative count, the
    // glyph is number 10, the infinity sign.
    const Case cases[] = {{0, 0}, {1, 1}, {7, 7}, {9, 9}, {10, 10}, {99, 10}, {-1, 10}, {-300, 10}};
    for (const Case& c : cases)
    {
        for (const s16 rising : {0, 1})
        {
            SCOPED_TRACE(std::to_string(c.count) + (rising ? " rising" : " hovering"));
            Indicator* indicator = Make(FP(400), FP(100), c.count, rising);
            EXPECT_EQ(indicator->Type(), MivoTypes::eThrowableTotalIndicator_53);
            EXPECT_EQ(indicator->mGlyph, c.glyph);
            EXPECT_EQ(indicator->mState, rising ? Indicator::eRisingFadingIn_1 : Indicator::eHovering_0);
            // -45875 / 65536 is about -0.7 units an update, and negative y is up the screen.
            EXPECT_EQ(indicator->mYSpeed, rising ? FP_FromRaw(-45875) : FP(0));
            EXPECT_EQ(indicator->mXSpeed, FP(0));
            EXPECT_EQ(bThrowableIndicatorExists_5C112C, rising);
            EXPECT_TRUE(Drawable(indicator));
            Destroy(indicator);
            EXPECT_EQ(bThrowableIndicatorExists_5C112C, 0);
            EXPECT_FALSE(Drawable(indicator));
        }
    }
}

TEST_F(IndicatorTest, EachGlyphIsDrawnWithItsStrokesAroundItsScreenPosition)
{
    using Strokes = std::vector<std::array<s16, 4>>;
    // Indexed by glyph, each stroke being x0, y0, x1, y1 in pixels from the centre with y growing
    // downwards. Strokes that meet start one pixel on: the zero's top ends at (3, -4) and its
    // right side starts at (3, -3). The lines are semi-transparent, so a shared pixel would be
    // blended twice.
    const Strokes glyphs[] = {
        {{-3, -4, 3, -4}, {3, -3, 3, 3}, {3, 4, -3, 4}, {-3, 3, -3, -3}},
        {{2, -4, 2, 4}},
        {{-5, -4, 5, -4}, {5, -3, 5, -1}, {5, 0, -5, 0}, {-5, 1, -5, 3}, {-5, 4, 5, 4}},
        {{-5, -4, 5, -4}, {5, -3, 5, 3}, {5, 4, -5, 4}, {-4, 0, 4, 0}},
        {{-5, -4, -5, -1}, {-5, 0, 4, 0}, {5, -4, 5, 4}},
        {{5, -4, -5, -4}, {-5, -3, -5, -1}, {-5, 0, 5, 0}, {5, 1, 5, 3}, {5, 4, -5, 4}},
        {{5, -4, -5, -4}, {-5, -3, -5, 3}, {-5, 4, 5, 4}, {5, 3, 5, 1}, {5, 0, -4, 0}},
        {{-5, -4, 5, -4}, {5, -3, 0, 4}},
        {{-5, -4, 5, -4}, {5, -3, 5, 3}, {5, 4, -5, 4}, {-5, 3, -5, -3}, {-4, 0, 4, 0}},
        {{5, 4, 5, -3}, {5, -4, -5, -4}, {-5, -3, -5, -1}, {-5, 0, 4, 0}},
        {{-3, -2, -5, 0}, {-5, 1, -3, 3}, {-2, 3, 2, -2}, {3, -2, 5, 0}, {5, 1, 3, 3}, {2, 3, -2, -2}},
    };
    // 100.5 right of the camera's whole x: (100.5 x 40 + 11) / 23 = 175.26; 100.2 below its whole y.
    constexpr s16 kSx = 175;
    // y is not scaled as x is. The camera's fractions matter to both: keeping them would give
    // 120.2 - 20.25 = 99.95 and so 99 here, and 99.75 across and so 173 instead of 175.
    constexpr s16 kSy = 100;
    const s32 tpage = PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0);
    for (s16 count = 0; count <= 10; ++count)
    {
        SCOPED_TRACE(count);
        Indicator* indicator = Make(FP_FromDouble(475.5), FP_FromDouble(120.2), count, 1);
        // Three different values, so that a mix-up of the colour channels shows in the lines.
        indicator->mRed = 70;
        indicator->mGreen = 90;
        indicator->mBlue = 20;
        // Without this, marks left by the previous glyph could satisfy the dirty checks below even
        // if this render marked nothing.
        mScreen->UnsetDirtyBits_40EDE0(1);

        const std::vector<PrimHeader*> prims = Drawn(indicator);
        const Strokes& strokes = glyphs[count];
        ASSERT_EQ(prims.size(), strokes.size() + 1);
        for (std::size_t i = 0; i < strokes.size(); ++i)
        {
            SCOPED_TRACE(i);
            const auto* line = reinterpret_cast<const Line_G2*>(prims[i]);
            EXPECT_EQ(line, &indicator->mLines[0][i]);
            EXPECT_EQ(line->mBase.mCode, eLineG2 | 0x2) << "semi-transparent";
            EXPECT_EQ(line->mX0, kSx + strokes[i][0]);
            EXPECT_EQ(line->mY0, kSy + strokes[i][1]);
            EXPECT_EQ(line->mVerts[0].mX, kSx + strokes[i][2]);
            EXPECT_EQ(line->mVerts[0].mY, kSy + strokes[i][3]);
            EXPECT_EQ((std::array<u8, 6>{line->mBase.mR0, line->mBase.mG0, line->mBase.mB0, line->mVerts[0].mR,
                                         line->mVerts[0].mG, line->mVerts[0].mB}),
                      (std::array<u8, 6>{70, 90, 20, 70, 90, 20}));
        }
        const auto* page = reinterpret_cast<const Prim_SetTPage*>(prims.back());
        EXPECT_EQ(page, &indicator->mTPages[0]) << "after the lines";
        EXPECT_EQ(page->mBase.mCode, eSetTPage);
        EXPECT_EQ(page->mTPage, tpage);
        // The marked area has to cover every stroke, which reach 5 across and 4 down at most, yet
        // stay local: 48 pixels to the right is still unmarked.
        EXPECT_TRUE(DirtyAt(kSx - 8, kSy - 8));
        EXPECT_TRUE(DirtyAt(kSx + 8, kSy + 8));
        EXPECT_FALSE(DirtyAt(kSx + 48, kSy));
        Destroy(indicator);
    }
}

TEST_F(IndicatorTest, TheOtherDisplayBufferDrawsWithItsOwnPrimitives)
{
    Indicator* indicator = Make(FP(475), FP(120), 1, 0);
    gPsxDisplay_5C1130.mBufferIndex = 1;
    const std::vector<PrimHeader*> prims = Drawn(indicator);
    // Put back before the assertion, which leaves the test at once on failure and would otherwise
    // keep the second buffer selected.
    gPsxDisplay_5C1130.mBufferIndex = 0;
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0], &indicator->mLines[1][0].mBase);
    EXPECT_EQ(prims[1], &indicator->mTPages[1].mBase);
}

TEST_F(IndicatorTest, ARisingIndicatorFadesInAsItRisesThenFadesOutAndEnds)
{
    const FixedPoint x = FP(400);
    const FixedPoint y = FP(100);
    Indicator* indicator = Make(x, y, 3, 1);
    using Colour = std::array<s16, 3>;
    auto colour = [&] { return Colour{indicator->mRed, indicator->mGreen, indicator->mBlue}; };

    // 29 updates rise 29 x 45875 = 1330375 raw, about 20.3 units, while 28 make only 19.6. The
    // limit of 20 is thus first passed on the 29th, and the 30th update finds it passed and
    // changes the state. Full colour comes long before, on the fifth.
    for (s32 update = 1; update <= 29; ++update)
    {
        SCOPED_TRACE(update);
        Frame(indicator);
        const s16 step = static_cast<s16>(std::min(update, 5));
        EXPECT_EQ(colour(), (Colour{static_cast<s16>(14 * step), static_cast<s16>(18 * step),
                                    static_cast<s16>(4 * step)}));
        EXPECT_EQ(indicator->mYPos, FP_FromRaw(y.fpValue - 45875 * update));
        EXPECT_EQ(indicator->mXPos, x);
        EXPECT_EQ(indicator->mState, Indicator::eRisingFadingIn_1);
    }
    // More than 20 above its origin: only the state changes this time.
    const FixedPoint top = indicator->mYPos;
    Frame(indicator);
    EXPECT_EQ(indicator->mState, Indicator::eFadingOut_2);
    EXPECT_EQ(indicator->mYPos, top);
    EXPECT_EQ(colour(), (Colour{70, 90, 20}));

    // Each update takes off a tenth of the full colour, so the tenth reaches black with the
    // indicator still alive, and one more is needed to mark it dead.
    for (s16 update = 1; update <= 10; ++update)
    {
        SCOPED_TRACE(update);
        Frame(indicator);
        EXPECT_EQ(colour(), (Colour{static_cast<s16>(70 - 7 * update), static_cast<s16>(90 - 9 * update),
                                    static_cast<s16>(20 - 2 * update)}));
        EXPECT_EQ(indicator->mYPos, FP_FromRaw(top.fpValue - 45875 * update)) << "still rising";
        EXPECT_FALSE(indicator->mFlags.Get(BaseGameObject::kDead));
    }
    Frame(indicator);
    EXPECT_TRUE(indicator->mFlags.Get(BaseGameObject::kDead)) << "the eleventh fading update";
    EXPECT_EQ(bThrowableIndicatorExists_5C112C, 1) << "until it is destroyed";
    Destroy(indicator);
    EXPECT_EQ(bThrowableIndicatorExists_5C112C, 0);
}

TEST_F(IndicatorTest, AHoveringIndicatorCirclesItsOriginAndPulsesBetween33And127)
{
    const FixedPoint x = FP(400);
    const FixedPoint y = FP(100);
    Indicator* indicator = Make(x, y, 5, 0);
    struct Case
    {
        u32 frame;
        s32 dxRaw;
        s32 dyRaw;
        s16 brightness;
    };
    // One turn takes 128 frames: left at 0, top at 32, right at 64, bottom at 96. Frame 200 is 72
    // frames into its second turn, a little past the right-hand point and going down. Brightness
    // keeps another rhythm, 127 at frame 0 but 33 at 128 in the same place. The last case has the
    // top bit set and must match frame 64, so a huge frame number may not be taken as negative.
    const Case cases[] = {
        {0, -kRadiusRaw, 0, 127},      {32, 0, -kRadiusRaw, 46},  {64, kRadiusRaw, 0, 80},
        {96, 0, kRadiusRaw, 113},      {128, -kRadiusRaw, 0, 33}, {200, 724656, 305472, 53},
        {0x80000040u, kRadiusRaw, 0, 80},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frame);
        // The cases jump between frames and still expect exact offsets, so place and brightness
        // must come from the frame number alone and not build up from update to update.
        sGnFrame_5C1B84 = c.frame;
        Frame(indicator);
        EXPECT_EQ(indicator->mXPos, FP_FromRaw(x.fpValue + c.dxRaw));
        EXPECT_EQ(indicator->mYPos, FP_FromRaw(y.fpValue + c.dyRaw));
        EXPECT_EQ(indicator->mRed, c.brightness);
        EXPECT_EQ(indicator->mGreen, c.brightness);
        EXPECT_EQ(indicator->mBlue, c.brightness);
        EXPECT_EQ(indicator->mState, Indicator::eHovering_0);
    }

    // The two start at opposite ends so the first frame replaces both. Red stands for all three
    // channels, shown equal above.
    s16 darkest = 255;
    s16 brightest = 0;
    for (u32 f = 0; f < 256; ++f)
    {
        sGnFrame_5C1B84 = f;
        Frame(indicator);
        darkest = std::min(darkest, indicator->mRed);
        brightest = std::max(brightest, indicator->mRed);
    }
    EXPECT_EQ(darkest, 33);
    EXPECT_EQ(brightest, 127);
    EXPECT_FALSE(indicator->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(IndicatorTest, DuringACameraSwapNeitherKindMovesOrFadesButADeathResetOrScreenChangeEndsIt)
{
    for (const s16 rising : {0, 1})
    {
        SCOPED_TRACE(rising ? "rising" : "hovering");
        Indicator* indicator = Make(FP(400), FP(100), 2, rising);
        sNum_CamSwappers_5C1B66 = 1;
        // At frame 32 a free hovering indicator would sit 12 units higher with brightness 46, so
        // staying put and black proves that the swap holds it.
        sGnFrame_5C1B84 = 32;
        for (s32 i = 0; i < 3; ++i)
        {
            Frame(indicator);
        }
        EXPECT_EQ(indicator->mXPos, FP(400));
        EXPECT_EQ(indicator->mYPos, FP(100));
        EXPECT_EQ(indicator->mRed + indicator->mGreen + indicator->mBlue, 0);
        EXPECT_FALSE(indicator->mFlags.Get(BaseGameObject::kDead));

        // The swap count is still 1 here, so the reset has to be acted on even in an update that
        // otherwise changes nothing.
        RaisedLastFrame(kEventDeathReset, indicator);
        indicator->vUpdate();
        EXPECT_TRUE(indicator->mFlags.Get(BaseGameObject::kDead)) << "also during a swap";
        sNum_CamSwappers_5C1B66 = 0;
        Destroy(indicator);

        // Even a camera of the same path.
        indicator = Make(FP(400), FP(100), 2, rising);
        // With the next level and path equal to the current ones, the change is a mere camera
        // change, and it still ends the indicator.
        gMap_5C3030.nextLevel = gMap_5C3030.currentLevel;
        gMap_5C3030.nextPath = gMap_5C3030.currentPath;
        indicator->vScreenChanged();
        EXPECT_TRUE(indicator->mFlags.Get(BaseGameObject::kDead));
        Destroy(indicator);
    }
}

} // namespace

} // namespace ThrowableTotalIndicatorTests
