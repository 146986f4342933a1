/*
 * Builds particles over a small three-frame animation resource and checks what they take, how they
 * run and what they give back. A construction touches four shared things: the object list, the
 * drawable list, the animation list and the resource's reference count, with video memory behind
 * the animation. The tests drive one step by hand, animations first and then the particle's
 * update. The failure tests make one of these unavailable and check that the particle is marked
 * dead and what is still registered.
 */
#include "Effects/Particle.hpp"

#include "Core/GameLists.hpp"
#include "TessaroLibMivo/Animation/AnimationFixture.hpp"
#include "fixtures/Mivo/ObjectList.hpp"

#include <gtest/gtest.h>

namespace ParticleTests {

namespace {

// Used both when the resource is written and when the particle is constructed; the two must agree
// for the particle to find its frame table.
constexpr u32 kTableOffset = 16;
constexpr u8 kSize = 8;

bool Contains(const DynamicArray* list, const void* item)
{
    for (s32 i = 0; i < list->mCount; ++i)
    {
        if (list->mItems[i] == item)
        {
            return true;
        }
    }
    return false;
}

// A particle over an animation of three 16-bit raw frames, one game frame each, not looping.
class ParticleTest : public AnimationTest
{
protected:
    void SetUp() override
    {
        AnimationTest::SetUp();
        Fixtures::AnimResourceDesc desc;
        Fixtures::AnimFrameTable table;
        table.offset = kTableOffset;
        for (u32 i = 0; i < 3; ++i)
        {
            Fixtures::AnimFrame frame;
            frame.depth = 16;
            frame.compression = 0;
            frame.width = kSize;
            frame.height = kSize;
            // 0x421 has bits 0, 5 and 10 set, so the frames are filled with 0x421, 0x842 and
            // 0xC63: a different colour for each.
            frame.colours.assign(kSize * kSize, static_cast<u16>(0x421 * (i + 1)));
            desc.frames.push_back(frame);
            table.frames.push_back(i);
        }
        desc.tables.push_back(table);
        mHandle = PutInHeap(Fixtures::WriteAnimResource(desc).bytes);
    }

    // The particle lives no longer than the given list's scope, so a test that looks at what is
    // left afterwards closes that scope first.
    Particle* Make(Fixtures::ScopedObjectList& objects)
    {
        Particle* particle = objects.Adopt(mivo_new<Particle>());
        particle->ctor_4CC4C0(FP_FromInteger(100), FP_FromInteger(50), kTableOffset, kSize, kSize, mHandle);
        return particle;
    }

    s16 RefCount() const { return ResourceManager::Get_Header_49C410(mHandle)->mRefCount; }

    u8** mHandle = nullptr;
};

TEST_F(ParticleTest, ConstructionTakesAReferenceAndEntersTheLists)
{
    Fixtures::ScopedObjectList objects;
    Particle* particle = Make(objects);

    EXPECT_EQ(particle->Type(), MivoTypes::eParticle_134);
    // One reference is the fixture's own from placing the resource in the heap, the other is the
    // particle's.
    EXPECT_EQ(RefCount(), 2);
    EXPECT_FALSE(particle->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kDrawable));
    EXPECT_TRUE(Contains(objects.list(), particle));
    EXPECT_TRUE(Contains(gObjList_drawables_5C1124, particle));
    EXPECT_TRUE(InAnimationList(&particle->mAnimation));
    EXPECT_EQ(particle->mPosX.fpValue, FP_FromInteger(100).fpValue);
    EXPECT_EQ(particle->mPosY.fpValue, FP_FromInteger(50).fpValue);
    EXPECT_EQ(particle->mRed, 128);
    EXPECT_EQ(particle->mGreen, 128);
    EXPECT_EQ(particle->mBlue, 128);
    EXPECT_EQ(particle->mScaleStep.fpValue, 0);

    // The animated base's defaults: full-size layer, semi-transparent, not raw.
    const Animation& anim = particle->mAnimation;
    EXPECT_EQ(anim.mRenderLayer, 27);
    EXPECT_EQ(anim.mBlendMode, 0);
    EXPECT_NE(anim.mAnimFlags & AnimationBase::eBit15_SemiTrans, 0u);
    EXPECT_EQ(anim.mAnimFlags & AnimationBase::eBit16_Blending, 0u);
    EXPECT_EQ(anim.mGameObj, particle);
}

TEST_F(ParticleTest, UpdateDriftsAndEndsOnTheLastFrame)
{
    Fixtures::ScopedObjectList objects;
    Particle* particle = Make(objects);
    // Three updates add up to the values checked below: x 100 + 3 * 2 = 106, y 50 - 3 = 47, and
    // the scale grows from 0x10000 to 0x13000.
    particle->mVelocityX = FP_FromInteger(2);
    particle->mVelocityY = FP_FromInteger(-1);
    particle->mScaleStep = FP_FromRaw(0x1000);

    // A frame of the main loop: animations step, then objects update.
    s32 frames = 0;
    // The limit of 10 keeps a particle that never dies from hanging the test; the count check then
    // fails instead.
    while (!particle->mFlags.Get(BaseGameObject::kDead) && frames < 10)
    {
        AnimationBase::AnimateAll_40AC20(gObjList_animations_5C1A24);
        particle->vUpdate();
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "frames 0, 1 and 2 are shown; the update that sees frame 2 ends it";
    EXPECT_EQ(particle->mAnimation.mCurrentFrame, 2);
    // The update that ends the particle still moves it.
    EXPECT_EQ(particle->mPosX.fpValue, FP_FromInteger(106).fpValue);
    EXPECT_EQ(particle->mPosY.fpValue, FP_FromInteger(47).fpValue);
    EXPECT_EQ(particle->mSpriteScale.fpValue, 0x10000 + 3 * 0x1000);
}

TEST_F(ParticleTest, DestructionGivesEverythingBack)
{
    // A trial allocation of the particle's size, freed at once, shows where the next one lands.
    // The particle should get that place, and after its destruction the same request should get it
    // again.
    PSX_RECT first{};
    ASSERT_EQ(Vram_alloc_4956C0(kSize, kSize, 16, first), 1);
    Vram_free_495A60(PSX_Point{first.x, first.y}, PSX_Point{first.w, first.h});

    Particle* particle = nullptr;
    {
        Fixtures::ScopedObjectList objects;
        particle = Make(objects);
        EXPECT_EQ(particle->mAnimation.mVramRect.x, first.x);
    }
    EXPECT_EQ(RefCount(), 1);
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
    PSX_RECT again{};
    ASSERT_EQ(Vram_alloc_4956C0(kSize, kSize, 16, again), 1);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

TEST_F(ParticleTest, WithoutRoomInTheObjectListItIsDeadAtOnce)
{
    Fixtures::ScopedObjectList objects;
    // With no object list the constructor cannot register the particle. It is made without Make,
    // since adopting it would put it under the scoped list's care.
    gBaseGameObject_list_BB47C4 = nullptr;
    Particle* particle = mivo_new<Particle>();
    particle->ctor_4CC4C0(FixedPoint{}, FixedPoint{}, kTableOffset, kSize, kSize, mHandle);
    gBaseGameObject_list_BB47C4 = objects.list();

    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kDead));
    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kListAddFailed));
    // Such an object is in no object list, so nothing would delete it; the test does.
    particle->mAnimation.vCleanUp_40C630();
    // Taken out before the delete, or the drawable list would keep a pointer to freed memory.
    gObjList_drawables_5C1124->Remove_Item_40CB60(particle);
    delete particle;
    EXPECT_EQ(RefCount(), 1);
}

TEST_F(ParticleTest, AFailedAnimationLeavesNothingInTheLists)
{
    // No video memory left: the animation cannot be set up.
    Vram_alloc_explicit_4955F0(0, 0, 1023, 511);
    Fixtures::ScopedObjectList objects;
    Particle* particle = Make(objects);
    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kDead));
    // The flag is not only for a full or absent list: a failed animation sets it too.
    EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kListAddFailed));
    EXPECT_EQ(gObjList_drawables_5C1124->Size(), 0);
    EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
}

TEST_F(ParticleTest, NoRoomInTheDrawableListTakesTheAnimationOutAgain)
{
    DynamicArrayT<BaseGameObject>* drawables = gObjList_drawables_5C1124;
    gObjList_drawables_5C1124 = nullptr;
    {
        Fixtures::ScopedObjectList objects;
        Particle* particle = Make(objects);
        EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kDead));
        EXPECT_TRUE(particle->mFlags.Get(BaseGameObject::kListAddFailed));
        EXPECT_EQ(gObjList_animations_5C1A24->Size(), 0);
    }
    // Restored only after the inner scope has closed, so the particle's destruction also runs
    // without a drawable list.
    gObjList_drawables_5C1124 = drawables;
    EXPECT_EQ(RefCount(), 1);
}

} // namespace

} // namespace ParticleTests
