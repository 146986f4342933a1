/*
 * Builds one particle from an animation resource placed in the heap and checks its starting state,
 * its motion and its death. SetUp replaces the global object and drawable lists before it
 * constructs the particle, since construction enters the drawable list and a test counts that
 * entry. No game loop runs here: the second test plays its part by calling VUpdate on the particle
 * and VDecode on its animation in turn.
 */
#include "Effects/HeskParticle.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskMemory.hpp"
#include "Core/HeskTypes.hpp"
#include "TessaroLibHesk/Animation/HeskAnimationFixture.hpp"
#include "fixtures/Hesk/HeskSampleGame.hpp"

#include <gtest/gtest.h>

namespace HeskParticleTests {

namespace {

using Hesk::BaseGameObject;
using Hesk::Particle;

// A particle of the loading icon's four looping frames, in fresh object and drawable lists.
class HeskParticleTest : public HeskAnimationTest
{
protected:
    void SetUp() override
    {
        HeskAnimationTest::SetUp();
        Hesk::gBaseGameObject_list_9F2DF0 = Hesk::NewObjectList<BaseGameObject>(10);
        Hesk::gObjList_drawables_504618 = Hesk::NewObjectList<BaseGameObject>(10);
        const FlatAnimRecord record = AnimRec_Hesk(static_cast<s32>(AnimId::Loading_Icon_694));
        // The resource is stored under the record's own id, and the particle takes its frame table
        // offset and maximum sizes from the same record, so resource and record have to describe
        // the same animation.
        u8** resource = PutInHeap(
            Fixtures::WriteAnimResource(Fixtures::HeskLoadingIconAnimation(), Fixtures::EncodeSharedFramePixels).bytes,
            static_cast<u32>(record.mResourceId));
        mParticle = Hesk::hesk_new<Particle>();
        mParticle->ctor_478880(FP_FromInteger(100), FP_FromInteger(200), record.mFrameTableOffset, record.mMaxW,
                               record.mMaxH, resource);
    }

    void TearDown() override
    {
        // The particle leaves the object list before Vdtor, so the list holds no pointer to a
        // destroyed object.
        Hesk::gBaseGameObject_list_9F2DF0->Remove_Item(mParticle);
        mParticle->Vdtor(1);
        Hesk::DeleteObjectList(Hesk::gBaseGameObject_list_9F2DF0);
        Hesk::DeleteObjectList(Hesk::gObjList_drawables_504618);
        HeskAnimationTest::TearDown();
    }

    Particle* mParticle = nullptr;
};

TEST_F(HeskParticleTest, IsAGreyDrawableParticleAtItsPlace)
{
    EXPECT_EQ(mParticle->mTypeId, Hesk::Types::eParticle_93);
    EXPECT_FALSE(mParticle->IsDead());
    EXPECT_EQ(mParticle->mPosX.fpValue, FP_FromInteger(100).fpValue);
    EXPECT_EQ(mParticle->mPosY.fpValue, FP_FromInteger(200).fpValue);
    EXPECT_EQ(mParticle->mTintRed, 128);
    EXPECT_EQ(mParticle->mTintGreen, 128);
    EXPECT_EQ(mParticle->mTintBlue, 128);
    EXPECT_EQ(mParticle->mScaleChange.fpValue, 0);
    EXPECT_EQ(Hesk::gObjList_drawables_504618->Size(), 1);
    EXPECT_EQ(Hesk::gObjList_animations_505564->Size(), 1);
}

TEST_F(HeskParticleTest, DriftsAndGrowsEachUpdateAndDiesOnItsAnimationsLastFrame)
{
    mParticle->mSpeedX = FP_FromInteger(2);
    mParticle->mSpeedY = FP_FromInteger(-1);
    // Four updates give x 100 + 4 * 2 = 108, y 200 - 4 * 1 = 196 and, from a scale of 0x10000,
    // 0x10000 + 4 * 0x1000 = 0x14000.
    mParticle->mScaleChange = FP_FromRaw(0x1000);

    // The set-up leaves the animation before its first frame: alive until a step reaches frame 3.
    for (s32 frame = 0; frame < Fixtures::kHeskLoadingIconFrames; ++frame)
    {
        // Updating before decoding matters: the fourth pass still updates at frame 2, its decode
        // reaches frame 3, and the update after the loop is the first to see it.
        mParticle->VUpdate();
        EXPECT_FALSE(mParticle->IsDead()) << "frame " << frame;
        mParticle->mAnimation.VDecode();
    }
    EXPECT_EQ(mParticle->mPosX.fpValue, FP_FromInteger(108).fpValue);
    EXPECT_EQ(mParticle->mPosY.fpValue, FP_FromInteger(196).fpValue);
    EXPECT_EQ(mParticle->mSpriteScale.fpValue, 0x14000);

    mParticle->VUpdate();
    EXPECT_TRUE(mParticle->IsDead());
}

} // namespace

} // namespace HeskParticleTests
