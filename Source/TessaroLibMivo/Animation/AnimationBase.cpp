/*
 * The fallbacks for decoding and drawing end the program, so a derived class must override
 * whichever it uses, while the list-wide step goes through the shared AnimateAllOf.
 */
#include "Animation/AnimationBase.hpp"

#include "Animation/AnimateAll.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"

void AnimationBase::vDecode()
{
    Sys_FatalError("Should never be called");
}

void AnimationBase::vRender(s32 /*x*/, s32 /*y*/, PrimHeader** /*ppOt*/, s16 /*width*/, s32 /*height*/)
{
    Sys_FatalError("Should never be called");
}

s8 AnimationBase::Animation_v_40BEE0(s16 /*a*/, s16 /*b*/, s32 /*c*/, s16 /*d*/, s16 /*e*/)
{
    NOT_IMPLEMENTED();
    LOG_INFO("Animation_v_40BEE0");
    return 0;
}

void AnimationBase::AnimateAll_40AC20(DynamicArrayT<AnimationBase>* animations)
{
    // A counter of 0 marks a stopped animation, hence the non-zero rule.
    AnimateAllOf(animations, &AnimationBase::mAnimFlags, eBit2_Animate, &AnimationBase::vDecode,
                 FrameCounterRule::eNonZero);
}
