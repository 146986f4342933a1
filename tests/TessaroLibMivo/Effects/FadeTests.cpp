/*
 * Checks the full-screen effects: flashes, death fades and circular spotlight fades. The pattern
 * they share is that vUpdate moves the fade level and vRender draws it and notices that the end is
 * reached, so a fade at its last level is not done until it has been rendered. The first fixture
 * looks only at which layers of an ordering table were filled; the second adds a screen manager,
 * the spotlight's file and real pixels. Circular fades also hold a global camera-swapper count
 * while they run, which the tests follow up and down.
 */
#include "Effects/CircularFade.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Effects/Flash.hpp"

#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameMain.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "Psx/PsxDrawOTag.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/Bitmap.hpp"
#include "Renderer/SoftwareRenderer.hpp"
#include "Renderer/Tiles.hpp"
#include "TessaroLibMivo/Core/AnimatedObjectFixture.hpp"
#include "fixtures/Mivo/JexFiles.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace FadeTests {

namespace {

constexpr auto kLayer40 = static_cast<Layer>(40);

class FadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedDrawables = gObjList_drawables_5C1124;
        // The effects get a drawables list of the test's own, and TearDown deletes it before the
        // saved one goes back. The globals start at 0 so that a change to them can be put down to
        // the fade under test.
        gObjList_drawables_5C1124 = Fixtures::NewList<BaseGameObject>(4);
        sIsFadingOut_5BC204 = 0;
        sNum_CamSwappers_5C1B66 = 0;
    }
    void TearDown() override
    {
        Fixtures::DeleteList(gObjList_drawables_5C1124);
        gObjList_drawables_5C1124 = mSavedDrawables;
        sNum_CamSwappers_5C1B66 = 0;
    }

    // The layers of a fresh table that the object drew into.
    static std::vector<s32> LayersDrawn(BaseGameObject* obj)
    {
        // One empty entry for each of the 43 layers. An entry that is no longer null after the
        // render had a primitive linked into it.
        std::array<PrimHeader*, 43> ot{};
        obj->vRender(ot.data());
        std::vector<s32> layers;
        for (s32 i = 0; i < 43; ++i)
        {
            if (ot[static_cast<std::size_t>(i)])
            {
                layers.push_back(i);
            }
        }
        return layers;
    }

    Fixtures::ScopedObjectList mObjects;
    DynamicArrayT<BaseGameObject>* mSavedDrawables = nullptr;
};

TEST_F(FadeTest, AnEffectDrawsOnItsLayerUnlessItIsBlack)
{
    auto* flash = mObjects.Adopt(mivo_new<Flash>());
    flash->ctor_428570(static_cast<Layer>(39), 255, 255, 255, 0, TPageAbr::eBlend_3, 1);
    EXPECT_EQ(flash->Type(), MivoTypes::eFlash_117);
    EXPECT_EQ(LayersDrawn(flash), std::vector<s32>{39});

    // With all three colours at 0 there is nothing to add or subtract, and the render leaves the
    // table empty.
    flash->mRed = flash->mGreen = flash->mBlue = 0;
    EXPECT_TRUE(LayersDrawn(flash).empty());

    // A colour's high byte never reaches the tile.
    flash->mRed = 0x100;
    EXPECT_TRUE(LayersDrawn(flash).empty());
}

TEST_F(FadeTest, ADeathFadeRampsToItsEndAndIsDoneAtTheRenderThatSeesIt)
{
    auto* fade = mObjects.Adopt(mivo_new<DeathFadeOut>());
    fade->ctor_427030(kLayer40, 1, 0, 8, TPageAbr::eBlend_2);
    EXPECT_EQ(fade->Type(), MivoTypes::eDeathFadeOut_116);
    EXPECT_EQ(fade->mFadeLevel, 0);
    // Steps of 8 reach 31 * 8 = 248. The next step would give 256 and is held at 255, so the level
    // stays within a byte.
    for (s32 i = 1; i <= 31; ++i)
    {
        fade->vUpdate();
        ASSERT_EQ(fade->mFadeLevel, 8 * i);
    }
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 255);
    // Reaching 255 is not yet the end: the flag changes in the render below, after this level has
    // been drawn.
    EXPECT_EQ(fade->mDone, 0);
    EXPECT_EQ(LayersDrawn(fade), std::vector<s32>{40});
    EXPECT_EQ(fade->mDone, 1);
    EXPECT_EQ(sIsFadingOut_5BC204, 0);

    // Not made to destroy itself: it stays at its end level.
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead));

    // Sent the other way it goes on from where it stands.
    fade->mFadeLevel = 128;
    // Arguments after the layer are direction, destroy flag and speed. Direction 0 counts down,
    // and the level is kept: 128 - 8 = 120, not 255 - 8. The fade had finished before, and this
    // sets it moving again.
    fade->Init_427140(kLayer40, 0, 1, 8);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 120);
}

TEST_F(FadeTest, ADestroyingFadeDiesOnTheRenderAfterTheOneThatFoundItDone)
{
    auto* fade = mObjects.Adopt(mivo_new<DeathFadeOut>());
    fade->ctor_427030(kLayer40, 0, 1, 300, TPageAbr::eBlend_2);
    // A step of 300 is wider than the whole range, so one update takes the level to 0 instead of
    // below it.
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 0);
    std::array<PrimHeader*, 43> ot{};
    fade->vRender(ot.data());
    EXPECT_EQ(fade->mDone, 1);
    EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead));
    // The first render only marks the fade done; the destroy flag takes effect on this second one.
    // A caller that waits for kDead waits one render longer than one that watches mDone.
    fade->vRender(ot.data());
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(FadeTest, AFrozenFadeNeverMovesNorFinishes)
{
    // A negative speed is treated like 0 and does not run the fade backwards. The destroy flag is
    // set here, so a fade that wrongly finished would show up as dead.
    for (s16 speed : {s16{0}, s16{-4}})
    {
        auto* fade = mObjects.Adopt(mivo_new<DeathFadeOut>());
        fade->ctor_427030(kLayer40, 1, 1, speed, TPageAbr::eBlend_2);
        for (s32 i = 0; i < 40; ++i)
        {
            fade->vUpdate();
            // The temporary table lives until the end of the full expression, so the pointer is
            // valid throughout the call.
            fade->vRender(std::array<PrimHeader*, 43>{}.data());
        }
        EXPECT_EQ(fade->mFadeLevel, 0) << speed;
        EXPECT_EQ(fade->mDone, 0) << speed;
        EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead)) << speed;
    }
}

// Effects drawn with a screen manager and the spotlight's file in the resource heap.
class DrawnFadeTest : public AnimatedObjectTest
{
protected:
    static constexpr u32 kSpotlightResource = 316;

    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        mSavedSwappers = sNum_CamSwappers_5C1B66;
        mSavedFast = dword_5CA4D4;
        sNum_CamSwappers_5C1B66 = 0;
        PutInHeap(Fixtures::WriteAnimResource(Fixtures::JexAnimResource(kSpotlightResource)).bytes,
                  kSpotlightResource);
    }
    void TearDown() override
    {
        // Objects go first, while the swapper count is still the test's: destroying an unfinished
        // circular fade lowers it, and after the restore that would spoil the saved value.
        DestroyMadeObjects();
        sNum_CamSwappers_5C1B66 = mSavedSwappers;
        dword_5CA4D4 = mSavedFast;
        AnimatedObjectTest::TearDown();
    }

    // A fade around the point of the screen (camera units).
    CircularFade* MakeFade(s32 screenX, s32 screenY, s16 direction, s8 destroyWhenDone)
    {
        // The camera position is added so that callers can think in screen points. The final 0
        // leaves kKeepOnDestroyAll clear.
        CircularFade* fade = Make_Circular_Fade_4CE8C0(FP_FromInteger(kCameraX + screenX),
                                                       FP_FromInteger(kCameraY + screenY), FP_FromInteger(1),
                                                       direction, destroyWhenDone, 0);
        EXPECT_NE(fade, nullptr);
        EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kListAddFailed)) << "the spotlight did not load";
        return fade;
    }

    // A word of mData holds the tiles of one column as bits, so a single non-zero word means that
    // part of the layer will be repainted.
    bool CurrentLayerDirty() const
    {
        const DirtyBits& bits = mScreenManager->field_64_20x16_dirty_bits[kCurrentLayer];
        for (u16 column : bits.mData)
        {
            if (column)
            {
                return true;
            }
        }
        return false;
    }

    // Call it right before a render, so that the marks found afterwards come from that render.
    void ClearCurrentLayer() { mScreenManager->UnsetDirtyBits_40EDE0(kCurrentLayer); }

    struct Band
    {
        s16 x, y, w, h;
        bool operator==(const Band&) const = default;
    };
    // The index runs top, left, right, bottom. Width and height here are sizes, unlike those of
    // the frame rectangle the tests compare with.
    static Band BandOf(const CircularFade* fade, s32 i)
    {
        const Prim_Tile& t = fade->mBands[i][0];
        return {t.mX, t.mY, t.mW, t.mH};
    }

    s16 mSavedSwappers = 0;
    s32 mSavedFast = 0;
};

TEST_F(DrawnFadeTest, CheapSemiTransparencySkipsTheRepaintUnderTheAddingModesOnly)
{
    struct Case
    {
        TPageAbr mode;
        bool fast;
        bool repainted;
    };
    const Case cases[] = {
        {TPageAbr::eBlend_0, false, true}, {TPageAbr::eBlend_1, false, true}, {TPageAbr::eBlend_2, false, true},
        {TPageAbr::eBlend_3, false, true}, {TPageAbr::eBlend_0, true, true},  {TPageAbr::eBlend_1, true, false},
        {TPageAbr::eBlend_2, true, true},  {TPageAbr::eBlend_3, true, false},
    };
    for (const Case& c : cases)
    {
        // With the flag set, modes 1 and 3 skip the repaint while modes 0 and 2 still ask for it;
        // with it clear all four do.
        dword_5CA4D4 = c.fast ? 1 : 0;
        auto* flash = mivo_new<Flash>();
        flash->ctor_428570(static_cast<Layer>(39), 255, 255, 255, 0, c.mode, 1);
        ClearCurrentLayer();
        PrimHeader* ot[43] = {};
        flash->vRender(ot);
        // The tile is drawn in all eight cases; what differs is whether the area is marked dirty.
        EXPECT_NE(ot[39], nullptr);
        EXPECT_EQ(CurrentLayerDirty(), c.repainted) << static_cast<s32>(c.mode) << " fast " << c.fast;
    }
}

TEST_F(DrawnFadeTest, ADeathFadeSentBackMidwayGoesOnFromWhereItStands)
{
    auto* fade = mivo_new<DeathFadeOut>();
    fade->ctor_427030(kLayer40, 1, 0, 8, TPageAbr::eBlend_2);
    for (s32 i = 0; i < 16; ++i)
    {
        fade->vUpdate();
    }
    ASSERT_EQ(fade->mFadeLevel, 128);
    // Turning round keeps the level: 16 * 8 = 128, one step down gives 120, and turning again
    // brings it back to 128. A jump to 0 or 255 here would show as a flicker.
    fade->Init_427140(kLayer40, 0, 0, 8);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 120);
    fade->Init_427140(kLayer40, 1, 0, 8);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 128);
}

TEST_F(DrawnFadeTest, ACircularFadeIsTheSpotlightOnItsLayerInTheSubtractiveMode)
{
    CircularFade* fade = MakeFade(160, 120, 1, 0);
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(fade->Type(), MivoTypes::eNone_0);
    EXPECT_EQ(fade->mAnimation.mFrameTableOffset, 1536u);
    EXPECT_EQ(fade->mAnimation.mRenderLayer, 40);
    EXPECT_EQ(fade->mAnimation.mBlendMode, 2);
    EXPECT_EQ(fade->mAnimation.mAnimFlags & AnimationBase::eBit16_Blending, 0u);
    // The factory was given scale 1 and the sprite gets twice that, on the object and on its
    // animation alike.
    EXPECT_EQ(fade->mSpriteScale, FP_FromInteger(2));
    EXPECT_EQ(fade->mAnimation.mSpriteScale, FP_FromInteger(2));
    // The page word: 16-bit mode and the subtractive mode.
    EXPECT_EQ(fade->mTPages[0].mTPage & 0x1E0, (2 << 7) | (2 << 5));

    // The circular fade moves by 12 an update, so 11 updates give 132.
    for (s32 i = 0; i < 11; ++i)
    {
        fade->vUpdate();
    }
    ASSERT_EQ(fade->mFadeLevel, 132);
    ClearCurrentLayer();
    PrimHeader* ot[43] = {};
    fade->vRender(ot);
    for (s32 layer = 0; layer < 43; ++layer)
    {
        EXPECT_EQ(ot[layer] != nullptr, layer == 40) << layer;
    }
    // The sprite darkens by 60 % of the bands' level.
    EXPECT_EQ(fade->mAnimation.mRed, 132 * 60 / 100);
    // In whole numbers 132 * 60 / 100 is 79. The object and its animation carry the same value,
    // while the four bands keep the full 132.
    EXPECT_EQ(fade->mRed, 132 * 60 / 100);
    for (s32 i = 0; i < CircularFade::kBandCount; ++i)
    {
        const Prim_Tile& t = fade->mBands[i][0];
        EXPECT_EQ(t.mBase.mR0, 132) << i;
        EXPECT_EQ(t.mBase.mB0, 132) << i;
        EXPECT_TRUE(t.mBase.mCode & 2) << "semi-transparent " << i;
    }

    // The bands close in on the sprite's corners, right and bottom taken one pixel in.
    PSX_RECT frame{};
    fade->mAnimation.Get_Frame_Rect_409E10(&frame);
    // The sprite must lie inside the 640 by 240 screen, or clamping would come into the sums
    // below.
    ASSERT_GT(frame.x, 0);
    ASSERT_GT(frame.y, 0);
    ASSERT_LT(frame.w, 640);
    ASSERT_LT(frame.h, 240);
    // In this rectangle w and h hold the right and bottom edges, not sizes, hence the subtraction
    // of one pixel rather than an addition to x and y.
    const s16 right = static_cast<s16>(frame.w - 1);
    const s16 bottom = static_cast<s16>(frame.h - 1);
    EXPECT_EQ(BandOf(fade, 0), (Band{0, 0, 640, frame.y}));
    // The side bands run from the sprite's top to its bottom edge, between the top and bottom
    // bands. The four therefore meet without overlapping; an overlap would be subtracted twice.
    EXPECT_EQ(BandOf(fade, 1), (Band{0, frame.y, frame.x, static_cast<s16>(bottom - frame.y)}));
    EXPECT_EQ(BandOf(fade, 2), (Band{right, frame.y, static_cast<s16>(640 - right), static_cast<s16>(bottom - frame.y)}));
    EXPECT_EQ(BandOf(fade, 3), (Band{0, bottom, 640, static_cast<s16>(240 - bottom)}));
    EXPECT_TRUE(CurrentLayerDirty());

    // Flipped, the left band reaches one pixel further.
    fade->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    fade->mAnimation.Get_Frame_Rect_409E10(&frame);
    // The rectangle was read again after the flipped render, because the band is compared with the
    // position of that draw.
    EXPECT_EQ(BandOf(fade, 1).w, frame.x + 1);
}

TEST_F(DrawnFadeTest, TheBandsStayOnTheScreenWhenTheSpotlightLeavesIt)
{
    // Low and to the left: the frame passes the left and bottom edges.
    CircularFade* fade = MakeFade(0, 235, 1, 0);
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    PSX_RECT frame{};
    fade->mAnimation.Get_Frame_Rect_409E10(&frame);
    // Proves that the frame really leaves the screen; otherwise the clamped values below would say
    // nothing.
    ASSERT_LT(frame.x, 0);
    ASSERT_GT(frame.h - 1, 239);
    // The left edge is held at 0, so the left band has no width instead of a negative one. The
    // bottom edge is held at 240, which leaves the bottom band 240 - 240 = 0 high.
    EXPECT_EQ(BandOf(fade, 1).w, 0);
    EXPECT_EQ(BandOf(fade, 1).x, 0);
    EXPECT_EQ(BandOf(fade, 3), (Band{0, 240, 640, 0}));

    // High and to the right: the frame passes the top and right edges.
    CircularFade* high = MakeFade(366, 2, 1, 0);
    high->vRender(std::array<PrimHeader*, 43>{}.data());
    high->mAnimation.Get_Frame_Rect_409E10(&frame);
    ASSERT_LT(frame.y, 0);
    ASSERT_GT(frame.w - 1, 639);
    EXPECT_EQ(BandOf(high, 0).h, 0);
    // The right edge is held at 639, so this band keeps one column: 640 - 639 = 1.
    EXPECT_EQ(BandOf(high, 2), (Band{639, 0, 1, static_cast<s16>(frame.h - 1)}));
}

TEST_F(DrawnFadeTest, ACircularFadeHoldsTheWorldUntilItsEnd)
{
    // Starting from 3 shows that the fade adds one to the count and later takes one off, leaving
    // the holds of others alone.
    sNum_CamSwappers_5C1B66 = 3;
    CircularFade* fade = Make_Circular_Fade_4CE8C0(FP_FromInteger(160), FP_FromInteger(120), FP_FromInteger(1), 1, 0, 1);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    for (s32 i = 0; i < 21; ++i)
    {
        fade->vUpdate();
    }
    // 21 * 12 = 252; a further step would give 264 and is held at 255.
    EXPECT_EQ(fade->mFadeLevel, 252);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 255);
    // The world stays held at the full level until the render below, which both marks the fade
    // done and gives the count back.
    EXPECT_FALSE(fade->vDone_4CE0B0());
    ClearCurrentLayer();
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_TRUE(fade->vDone_4CE0B0());
    EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);
    // At the full level only the spotlight's own rectangle is repainted.
    EXPECT_FALSE(mScreenManager->field_64_20x16_dirty_bits[kCurrentLayer].GetTile(0, 0));
    EXPECT_TRUE(CurrentLayerDirty());
    // Done, it stays done and counts no further.
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);

    // Opened again from where it stands; 255 - 21 * 12 = 3, then 0.
    fade->vFadeIn_4CE300(0, 1);
    // Starting again takes a new hold, so the finished fade has to release once more at its next
    // end.
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    for (s32 i = 0; i < 21; ++i)
    {
        fade->vUpdate();
    }
    EXPECT_EQ(fade->mFadeLevel, 3);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 0);
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    // With the destroy flag set, a circular fade dies in the very render that finds the end,
    // whereas a death fade needs one more.
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);

    // Destroyed unfinished, a fade releases the world once; finished, not again.
    CircularFade* early = MakeFade(10, 10, 1, 0);
    EXPECT_FALSE(early->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    // Taken off the object list before the delete, so the list keeps no pointer to freed memory.
    // The unfinished fade then lowers the count from 4 to 3 in its destructor.
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(early);
    delete early;
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);
    gBaseGameObject_list_BB47C4->Remove_Item_40CB60(fade);
    delete fade;
    // This fade had already released its hold at the end of its run. A second release here would
    // give 2 and let the world go while another holder still needs it.
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);
}

// What the fade does to the picture under it, through the rasteriser.
TEST_F(DrawnFadeTest, AtLevelZeroTheFadeSubtractsNothing)
{
    const PSX_RECT screen{0, 0, 640, 240};
    // Drawing is directed to the display area first, because the pixels are read back from there.
    DrawIntoTheDisplayArea();
    const auto pixelAt = [](s32 x, s32 y) { return DisplayPixelAt(x, y); };
    // The lambda puts fresh grey under the fade before it renders, so a second draw does not
    // darken the result of the first.
    const auto draw = [](CircularFade* fade) { DrawOverGrey(128, [fade](PrimHeader** ot) { fade->vRender(ot); }); };

    PSX_ClearImage_4F5BD0(&screen, 128, 128, 128);
    // Read back rather than computed, as the picture holds 16-bit pixels and 128 per channel is
    // converted on the way in.
    const u16 grey = pixelAt(2, 2);
    CircularFade* opened = MakeFade(160, 120, 0, 0);
    // Set by hand so that the first draw is at level 0 without running the fade down.
    opened->mFadeLevel = 0;
    draw(opened);
    PSX_RECT frame{};
    opened->mAnimation.Get_Frame_Rect_409E10(&frame);
    // The mean of the two edges, since w and h are the right and bottom edges here.
    const s32 middleX = (frame.x + frame.w) / 2;
    const s32 middleY = (frame.y + frame.h) / 2;
    // Top, left, right and bottom bands, and the spotlight's clear middle.
    const s32 points[][2] = {{2, 2}, {2, middleY}, {637, middleY}, {637, 237}, {middleX, middleY}};
    for (const auto& p : points)
    {
        EXPECT_EQ(pixelAt(p[0], p[1]), grey) << p[0] << ", " << p[1];
    }

    // Half closed, the bands darken the screen around the spotlight; its clear middle stays.
    opened->mFadeLevel = 128;
    draw(opened);
    // The first four points lie in the bands and the fifth in the spotlight, so the loop stops at
    // 4 and the middle is checked on its own.
    for (s32 i = 0; i < 4; ++i)
    {
        EXPECT_NE(pixelAt(points[i][0], points[i][1]), grey) << i;
    }
    EXPECT_EQ(pixelAt(middleX, middleY), grey);
}

} // namespace

} // namespace FadeTests
