#include "Animation/HeskAnimationBase.hpp"

namespace Hesk {

void AnimationBase::AnimateAll_4034F0(DynamicArrayT<AnimationBase>* /*animations*/)
{
}

} // namespace Hesk
