#include "Hero/HeskJex.hpp"

#include "Core/HeskGameLists.hpp"
#include "Logging/Logging.hpp"
#include "Mechanisms/HeskPullRingRope.hpp"

namespace Hesk {

namespace {

constexpr s32 kRingRopeReach = 80;

} // namespace

PullRingRope* Jex::GetPullRope_422580()
{
    DynamicArrayT<BaseGameObject>* objects = gBaseGameObject_list_9F2DF0;
    for (s32 i = 0; objects && i < objects->Size(); ++i)
    {
        BaseGameObject* object = objects->ItemAt(i);
        if (!object)
        {
            break;
        }
        if (object->mTypeId != Types::ePullRingRope_68)
        {
            continue;
        }
        auto* rope = static_cast<PullRingRope*>(object);
        PSX_RECT box = {};
        rope->VGetBoundingRect(&box, 1);
        const s32 x = FP_GetExponent(mPosX);
        if (mPosY <= rope->mPosY + Scaled(mSpriteScale, kRingRopeReach) && x > box.x && x < box.w)
        {
            return rope;
        }
    }
    return nullptr;
}

void Jex::IntoPortalStates_4262A0()
{
    // Not built yet: the portal is let go of, and the hop or jump goes on without it.
    NOT_IMPLEMENTED();
    mBirdPortal = nullptr;
}

} // namespace Hesk
