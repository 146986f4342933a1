#pragma once

#include "Core/Types.hpp"

// The per-frame step both games run over their animation list: walk it by index, stop at the
// first null entry, and for every animation whose animate bit is set and whose counter may still
// run, count the counter down and decode when it reaches 0. The games differ only in which
// counters run: the second game's any non-zero one, the first game's only a positive one.
enum class FrameCounterRule
{
    eNonZero,
    ePositive,
};

template <class TAnimation, class TList>
void AnimateAllOf(TList* animations, u32 TAnimation::*flags, u32 animateBit, void (TAnimation::*decode)(),
                  FrameCounterRule rule)
{
    if (!animations)
    {
        return;
    }
    for (s32 i = 0; i < animations->Size(); i++)
    {
        TAnimation* anim = animations->ItemAt(i);
        if (!anim)
        {
            break;
        }
        const s16 counter = anim->mFrameChangeCounter;
        const bool runs = rule == FrameCounterRule::ePositive ? counter > 0 : counter != 0;
        if ((anim->*flags & animateBit) && runs)
        {
            if (--anim->mFrameChangeCounter == 0)
            {
                (anim->*decode)();
            }
        }
    }
}
