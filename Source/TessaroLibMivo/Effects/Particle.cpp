#include "Effects/Particle.hpp"

#include "Core/MivoTypes.hpp"
#include "Resources/ResourceManager.hpp"

namespace {

constexpr s16 kParticleTint = 128;

} // namespace

void Particle::ctor_4CC4C0(FixedPoint xpos, FixedPoint ypos, s32 frameTableOffset, s32 maxW, s32 maxH,
                           u8** ppAnimData)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eParticle_134);

    ResourceManager::Inc_Ref_Count_49C310(ppAnimData);
    mResources.Push_Back(ppAnimData);

    mRed = kParticleTint;
    mGreen = kParticleTint;
    mBlue = kParticleTint;

    Animation_Init_424E10(frameTableOffset, maxW, static_cast<u16>(maxH), ppAnimData, 1, 1);

    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
    }

    mPosX = xpos;
    mPosY = ypos;
    mScaleStep = FixedPoint{};
}

void Particle::vUpdate_4CC620()
{
    FP_AddAssign(mPosX, mVelocityX);
    FP_AddAssign(mPosY, mVelocityY);
    FP_AddAssign(mSpriteScale, mScaleStep);

    if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
    {
        mFlags.Set(kDead);
    }
}

Particle* New_DestroyOrCreateObject_Particle_426F40(FixedPoint /*xpos*/, FixedPoint /*ypos*/, FixedPoint /*scale*/)
{
    return nullptr;
}
