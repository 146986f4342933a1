#pragma once

#include "Core/HeskDynamicArray.hpp"

namespace Hesk {

// The base of every animation the frame loop advances. Animations are not built yet: the list
// holds none, so the step advances nothing.
class AnimationBase
{
public:
    virtual ~AnimationBase() = default;

    static void AnimateAll_4034F0(DynamicArrayT<AnimationBase>* animations);
};

} // namespace Hesk
