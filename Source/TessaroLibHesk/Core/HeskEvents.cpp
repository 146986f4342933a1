/*
 * Holds the table of event raisers and the index of its half in use, and passes both to the shared
 * EventHalves operations. Objects raise events by broadcasting, others look the raiser up, and the
 * range test adds scale and distance checks to that lookup.
 */
#include "Core/HeskEvents.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskBaseGameObject.hpp"

namespace Hesk {

Events::Table sEventPtrs_4FF9A8 = {};
s16 sEventsToUse_4FFA48 = 0;

namespace {

// The display the range test measures by.
constexpr s32 kDisplayWidth = 640;
constexpr s32 kDisplayHeight = 240;

} // namespace

void Event_Broadcast_417220(s32 event, BaseGameObject* object)
{
    Events::Broadcast(sEventPtrs_4FF9A8, sEventsToUse_4FFA48, event, object, "Hesk::Event_Broadcast_417220");
}

BaseGameObject* Event_Get_417250(s16 event)
{
    return Events::Get(sEventPtrs_4FF9A8, sEventsToUse_4FFA48, event, "Hesk::Event_Get_417250");
}

void Events_Reset_Active_417320()
{
    Events::ResetActive(sEventPtrs_4FF9A8, sEventsToUse_4FFA48);
}

void Event_Cancel_For_Obj_417350(BaseGameObject* object)
{
    // No half index is passed, since the object may be named both in the half being read and in
    // the one being raised into.
    Events::Cancel(sEventPtrs_4FF9A8, object);
}

BaseAnimatedWithPhysicsGameObject* Event_Is_Event_In_Range_417270(s16 event, FixedPoint x, FixedPoint y, FixedPoint scale)
{
    BaseGameObject* raiser = Event_Get_417250(event);
    // The cast below is unchecked, so the animated flag must be tested first.
    if (!raiser || !raiser->mFlags.Get(BaseGameObject::kIsAnimatedObject) || !raiser->mFlags.Get(BaseGameObject::kDrawable))
    {
        return nullptr;
    }
    auto* animated = static_cast<BaseAnimatedWithPhysicsGameObject*>(raiser);
    if (FP_NotEqual(animated->mSpriteScale, scale))
    {
        return nullptr;
    }
    // Both limits are exclusive: with x at 100, a raiser at 739 is in range and one at 740 is not.
    if (!FP_Less(FP_Abs(FP_Subtract(x, animated->mPosX)), FP_FromInteger(kDisplayWidth))
        || !FP_Less(FP_Abs(FP_Subtract(y, animated->mPosY)), FP_FromInteger(kDisplayHeight)))
    {
        return nullptr;
    }
    return animated;
}

} // namespace Hesk
