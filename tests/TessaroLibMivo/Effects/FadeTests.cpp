#include "Effects/CircularFade.hpp"
#include "Effects/DeathFadeOut.hpp"
#include "Effects/Flash.hpp"

#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Psx/Primitives.hpp"
#include "fixtures/ObjectList.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

constexpr auto kLayer40 = static_cast<Layer>(40);

class FadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSavedDrawables = gObjList_drawables_5C1124;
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
    for (s32 i = 1; i <= 31; ++i)
    {
        fade->vUpdate();
        ASSERT_EQ(fade->mFadeLevel, 8 * i);
    }
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 255);
    EXPECT_EQ(fade->mDone, 0);
    EXPECT_EQ(LayersDrawn(fade), std::vector<s32>{40});
    EXPECT_EQ(fade->mDone, 1);
    EXPECT_EQ(sIsFadingOut_5BC204, 0);

    // Not made to destroy itself: it stays at its end level.
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead));

    // Sent the other way it goes on from where it stands.
    fade->mFadeLevel = 128;
    fade->Init_427140(kLayer40, 0, 1, 8);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 120);
}

TEST_F(FadeTest, ADestroyingFadeDiesOnTheRenderAfterTheOneThatFoundItDone)
{
    auto* fade = mObjects.Adopt(mivo_new<DeathFadeOut>());
    fade->ctor_427030(kLayer40, 0, 1, 300, TPageAbr::eBlend_2);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 0);
    std::array<PrimHeader*, 43> ot{};
    fade->vRender(ot.data());
    EXPECT_EQ(fade->mDone, 1);
    EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead));
    fade->vRender(ot.data());
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kDead));
}

TEST_F(FadeTest, AFrozenFadeNeverMovesNorFinishes)
{
    for (s16 speed : {s16{0}, s16{-4}})
    {
        auto* fade = mObjects.Adopt(mivo_new<DeathFadeOut>());
        fade->ctor_427030(kLayer40, 1, 1, speed, TPageAbr::eBlend_2);
        for (s32 i = 0; i < 40; ++i)
        {
            fade->vUpdate();
            fade->vRender(std::array<PrimHeader*, 43>{}.data());
        }
        EXPECT_EQ(fade->mFadeLevel, 0) << speed;
        EXPECT_EQ(fade->mDone, 0) << speed;
        EXPECT_FALSE(fade->mFlags.Get(BaseGameObject::kDead)) << speed;
    }
}

TEST_F(FadeTest, ACircularFadeHoldsTheWorldUntilItsEnd)
{
    sNum_CamSwappers_5C1B66 = 3;
    CircularFade* fade = Make_Circular_Fade_4CE8C0(FP_FromInteger(100), FP_FromInteger(50), FP_FromInteger(1), 1, 0, 1);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kUpdateDuringCameraSwap));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    for (s32 i = 0; i < 21; ++i)
    {
        fade->vUpdate();
    }
    EXPECT_EQ(fade->mFadeLevel, 252);
    fade->vUpdate();
    EXPECT_EQ(fade->mFadeLevel, 255);
    EXPECT_FALSE(fade->vDone_4CE0B0());
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_TRUE(fade->vDone_4CE0B0());
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);

    // Opened again from where it stands; 255 - 21 * 12 = 3, then 0.
    fade->vFadeIn_4CE300(0, 1);
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    for (s32 i = 0; i < 22; ++i)
    {
        fade->vUpdate();
    }
    EXPECT_EQ(fade->mFadeLevel, 0);
    fade->vRender(std::array<PrimHeader*, 43>{}.data());
    EXPECT_TRUE(fade->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);

    // Destroyed unfinished, a fade releases the world once; finished, not again.
    CircularFade* early = Make_Circular_Fade_4CE8C0(FP_FromInteger(0), FP_FromInteger(0), FP_FromInteger(1), 1, 0, 0);
    EXPECT_FALSE(early->mFlags.Get(BaseGameObject::kKeepOnDestroyAll));
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 4);
    mObjects.list()->Remove_Item_40CB60(early);
    delete early;
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);
    mObjects.list()->Remove_Item_40CB60(fade);
    delete fade;
    EXPECT_EQ(sNum_CamSwappers_5C1B66, 3);
}

} // namespace
