#include "Resources/HeskResourceManager.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskTypes.hpp"
#include "Effects/HeskParticle.hpp"
#include "Psx/PsxDisplayEnv.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace HeskLoadingIconTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::ResourceManager;

constexpr s32 kDisplayHeight = 240;
// The icon's 50 x 38 frame is centred on where it is drawn: its offset (-25, -19) rounds to
// (-24, -18), so game x 296 is screen x 514 of the 640-wide display and its top is row 202.
constexpr s32 kIconLeft = 514;
constexpr s32 kIconTop = 202;
constexpr PSX_RECT kScreen{0, 0, 640, kDisplayHeight};
// A display height lower, under the palette band: where the second draw aims, outside the drawing
// environment's clip of (0, 0, 640, 240).
constexpr PSX_RECT kSecondScreen{0, 272, 640, 208};

// Video memory as the icon finds it, with no end-of-frame or present hooks, and fresh object,
// drawable and animation lists.
class HeskLoadingIconTest : public HeskAnimationTest
{
protected:
    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        for (s32 i = 0; i < 2; ++i)
        {
            PSX_EMU_SetCallBack_4F9430(i, nullptr);
        }
        Hesk::gPsxDisplay_504C78.mHeight = kDisplayHeight;
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(10);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(10);
        Hesk::bHideLoadingIcon_5076A0 = 0;
        // Something the icon is drawn over, on both screens.
        FillVram(kScreen, 0x1234);
        FillVram(kSecondScreen, 0x1234);
    }

    void TearDown() override
    {
        DestroyObjects();
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        HeskAnimationTest::TearDown();
    }

    // What the delete pass does with the dead particle.
    static void DestroyObjects()
    {
        while (Hesk::gBaseGameObject_list_9F2DF0->Size() > 0)
        {
            BaseGameObject* object = Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0);
            Hesk::gBaseGameObject_list_9F2DF0->RemoveAt_SwapLast(0);
            object->Vdtor(1);
        }
    }

    static u8** LoadIcon()
    {
        const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
        return PutInHeap(
            Fixtures::WriteAnimResource(Fixtures::HeskLoadingIconAnimation(), Fixtures::EncodeSharedFramePixels).bytes,
            static_cast<u32>(record.mResourceId));
    }
};

TEST_F(HeskLoadingIconTest, WithoutItsAnimationNothingIsDrawnOrMade)
{
    const std::vector<u16> before = ReadVram(kScreen);
    Hesk::Game_ShowLoadingIcon_445EB0();
    EXPECT_EQ(Hesk::bHideLoadingIcon_5076A0, 0);
    EXPECT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 0);
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 0);
    EXPECT_EQ(ReadVram(kScreen), before);
}

TEST_F(HeskLoadingIconTest, ItsFrameLandsOnTheDisplayAndTheDeadParticleGivesTheReferenceBack)
{
    u8** icon = LoadIcon();
    const std::vector<u16> before = ReadVram(kScreen);
    const std::vector<u16> secondBefore = ReadVram(kSecondScreen);

    Hesk::Game_ShowLoadingIcon_445EB0();
    EXPECT_EQ(Hesk::bHideLoadingIcon_5076A0, 1);

    ASSERT_EQ(Hesk::gBaseGameObject_list_9F2DF0->Size(), 1);
    auto* particle = static_cast<Hesk::Particle*>(Hesk::gBaseGameObject_list_9F2DF0->ItemAt(0));
    EXPECT_EQ(particle->mTypeId, Hesk::Types::eParticle_93);
    EXPECT_TRUE(particle->IsDead());
    EXPECT_EQ(particle->mAnimation.mRenderLayer, 0);
    EXPECT_EQ(particle->mAnimation.mFlags & Hesk::AnimationBase::eBit15_SemiTrans, 0u);
    EXPECT_NE(particle->mAnimation.mFlags & Hesk::AnimationBase::eBit16_Blending, 0u);
    EXPECT_EQ(ResourceManager::Get_Header_455620(icon)->mRefCount, 2) << "the particle holds the icon";

    // Frame 0, raw 4-bit: every texel of the ring is its palette entry; everything else on the
    // display is as it was. The second draw is clipped away.
    const Fixtures::AnimFrame frame = Fixtures::HeskLoadingIconAnimation().frames[0];
    const Hesk::Animation& anim = particle->mAnimation;
    std::vector<u16> expected = before;
    for (s32 y = 0; y + 1 < frame.height; ++y)
    {
        for (s32 x = 0; x + 1 < frame.width; ++x)
        {
            const u8 texel = frame.texels[static_cast<std::size_t>(y) * frame.width + x];
            if (texel != 0)
            {
                expected[static_cast<std::size_t>(kIconTop + y) * kScreen.w + kIconLeft + x] =
                    Pixel(anim.mPalX + texel, anim.mPalY);
            }
        }
    }
    EXPECT_EQ(ReadVram(kScreen), expected);
    EXPECT_NE(ReadVram(kScreen), before);
    EXPECT_EQ(ReadVram(kSecondScreen), secondBefore);

    DestroyObjects();
    EXPECT_EQ(ResourceManager::Get_Header_455620(icon)->mRefCount, 1);
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 0);
    EXPECT_EQ(Hesk::gObjList_drawables_504618->Size(), 0);
}

} // namespace

} // namespace HeskLoadingIconTests
