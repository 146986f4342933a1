/*
 * Steps a list of animations by giving the shared walk this class's flag word, animate bit, decode
 * method and counter rule.
 */
#include "Animation/HeskAnimationBase.hpp"

#include "Animation/AnimateAll.hpp"

namespace Hesk {

void AnimationBase::AnimateAll_4034F0(DynamicArrayT<AnimationBase>* animations)
{
    AnimateAllOf(animations, &AnimationBase::mFlags, eBit2_Animate, &AnimationBase::VDecode,
                 FrameCounterRule::ePositive);
}

} // namespace Hesk
