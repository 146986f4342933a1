#include "Animation/AnimationBase.hpp"

#include "Errors/Errors.hpp"

void AnimationBase::vDecode()
{
    Sys_FatalError("Should never be called");
}

void AnimationBase::AnimateAll_40AC20(DynamicArrayT<AnimationBase>* animations)
{
    if (!animations)
    {
        return;
    }
    for (s32 i = 0; i < animations->Size(); i++)
    {
        AnimationBase* anim = animations->ItemAt(i);
        if (!anim)
        {
            break;
        }
        if ((anim->mAnimFlags & eBit2_Animate) && anim->mFrameChangeCounter != 0)
        {
            if (--anim->mFrameChangeCounter == 0)
            {
                anim->vDecode();
            }
        }
    }
}
