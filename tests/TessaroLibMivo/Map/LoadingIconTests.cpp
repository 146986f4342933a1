#include "Map/LoadingIcon.hpp"

#include "Animation/AnimResources.hpp"
#include "Effects/Particle.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace LoadingIconTests {

namespace {

// The icon's frame is 50 x 38 with its centre at the point it is drawn at: (320, 220) on the
// 368-wide game screen is x 556 on the screen, so its corners are (532, 202) and (581, 239).
constexpr s32 kIconLeft = 532;
constexpr s32 kIconTop = 202;

// The display area as the icon finds it, with no end-of-frame or present hooks.
class LoadingIconTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        mSavedDrawEnv = sPSX_EMU_DrawEnvState_C3D080;
        for (s32 i = 0; i < 2; ++i)
        {
            mSavedCallbacks[i] = PSX_EMU_GetCallBack(i);
            PSX_EMU_SetCallBack_4F9430(i, nullptr);
        }
        bHideLoadingIcon_5C1BAA = 0;
        // Something on screen that the icon is drawn over.
        FillVram(kScreen, 0x1234);
    }

    void TearDown() override
    {
        for (s32 i = 0; i < 2; ++i)
        {
            PSX_EMU_SetCallBack_4F9430(i, mSavedCallbacks[i]);
        }
        PSX_PutDrawEnv_4F5980(&mSavedDrawEnv);
        bHideLoadingIcon_5C1BAA = 0;
        AnimationTest::TearDown();
    }

    static u8** LoadIcon()
    {
        const FlatAnimRecord record = AnimRec_Mivo(AnimId::Loading_Icon_694);
        return PutInHeap(Fixtures::WriteAnimResource(Fixtures::LoadingIconAnimation()).bytes,
                         static_cast<u32>(record.mResourceId));
    }

    static constexpr PSX_RECT kScreen{0, 0, 640, 240};

private:
    PSX_DRAWENV mSavedDrawEnv{};
    PsxEmuCallback mSavedCallbacks[2] = {};
};

TEST_F(LoadingIconTest, BeforeTheAnimationIsLoadedNothingChanges)
{
    Fixtures::ScopedObjectList objects;
    const std::vector<u16> before = ReadVram(kScreen);
    Game_ShowLoadingIcon_482D80();
    EXPECT_EQ(bHideLoadingIcon_5C1BAA, 0);
    EXPECT_EQ(objects.list()->Size(), 0);
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
    EXPECT_EQ(ReadVram(kScreen), before);
}

TEST_F(LoadingIconTest, TheLoadedIconIsDrawnAtItsPlaceAndItsParticleEnds)
{
    Fixtures::ScopedObjectList objects;
    u8** icon = LoadIcon();
    const std::vector<u16> before = ReadVram(kScreen);

    Game_ShowLoadingIcon_482D80();
    EXPECT_EQ(bHideLoadingIcon_5C1BAA, 1);

    ASSERT_EQ(objects.list()->Size(), 1);
    auto* particle = static_cast<Particle*>(objects.list()->ItemAt(0));
    objects.Adopt(particle);
    EXPECT_EQ(particle->Type(), MivoTypes::eParticle_134);
    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kDead));
    EXPECT_EQ(particle->mAnimation.mRenderLayer, 0);
    EXPECT_EQ(ResourceManager::Get_Header_49C410(icon)->mRefCount, 2) << "the particle holds the icon";

    // Frame 0, raw texture: every pixel of the ring is its texel's palette entry; everything else
    // on screen is as it was.
    const Fixtures::AnimFrame frame = Fixtures::LoadingIconAnimation().frames[0];
    const Animation& anim = particle->mAnimation;
    std::vector<u16> expected = before;
    for (s32 y = 0; y + 1 < frame.height; ++y)
    {
        for (s32 x = 0; x + 1 < frame.width; ++x)
        {
            const u8 texel = frame.texels[static_cast<std::size_t>(y) * frame.width + x];
            if (texel != 0)
            {
                expected[static_cast<std::size_t>(kIconTop + y) * 640 + kIconLeft + x] =
                    Pixel(anim.mPalX + texel, anim.mPalY);
            }
        }
    }
    EXPECT_EQ(ReadVram(kScreen), expected);
    EXPECT_NE(ReadVram(kScreen), before);
}

TEST_F(LoadingIconTest, TheDeadParticleGivesItsReferenceBack)
{
    u8** icon = LoadIcon();
    {
        Fixtures::ScopedObjectList objects;
        Game_ShowLoadingIcon_482D80();
        ASSERT_EQ(objects.list()->Size(), 1);
        objects.Adopt(objects.list()->ItemAt(0));
    }
    EXPECT_EQ(ResourceManager::Get_Header_49C410(icon)->mRefCount, 1);
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
}

} // namespace

} // namespace LoadingIconTests
