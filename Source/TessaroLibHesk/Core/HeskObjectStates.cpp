/*
 * Turns the game's object list into plain state records through a replaceable source function.
 * ObjectsForStates calls the current source, drops the loading-file entries and keeps the order of
 * the rest. CountObjectsForStates counts that same filtered result, so both agree as long as the
 * list and the source stay unchanged.
 */
#include "Core/HeskObjectStates.hpp"

#include "Core/HeskBaseGameObject.hpp"
#include "Core/HeskBaseZaduzGameObject.hpp"
#include "Core/HeskGameLists.hpp"

namespace Hesk {

namespace {

// What the recording holds of each listed object; the living fields come with the living objects.
std::vector<ObjectState> ObjectListStates()
{
    std::vector<ObjectState> states;
    if (!gBaseGameObject_list_9F2DF0)
    {
        return states;
    }
    states.reserve(static_cast<std::size_t>(gBaseGameObject_list_9F2DF0->Size()));
    for (s32 i = 0; i < gBaseGameObject_list_9F2DF0->Size(); i++)
    {
        const BaseGameObject* obj = gBaseGameObject_list_9F2DF0->ItemAt(i);
        // A null entry ends the walk, so nothing after it is reported.
        if (!obj)
        {
            break;
        }
        ObjectState state;
        state.mTypeId = static_cast<u16>(obj->mTypeId);
        state.mLiving = obj->mFlags.Get(BaseGameObject::kIsZaduzObject);
        // The downcast is valid only with this flag; other objects keep the zero defaults in their
        // living fields.
        if (state.mLiving)
        {
            // Only the living base's constructor sets the flag.
            const auto* living = static_cast<const BaseZaduzGameObject*>(obj);
            state.mPosX = living->mPosX.fpValue;
            state.mPosY = living->mPosY.fpValue;
            state.mLastLineY = living->mLastLineY.fpValue;
            state.mCurrentMotion = static_cast<u16>(living->mCurrentMotion);
            state.mNextMotion = static_cast<u16>(living->mNextMotion);
            state.mQueuedMotion = static_cast<u16>(living->mQueuedMotion);
            state.mHealth = living->mHealth.fpValue;
        }
        states.push_back(state);
    }
    return states;
}

ObjectStateSource sSource = &ObjectListStates;

} // namespace

ObjectStateSource SetObjectStateSource(ObjectStateSource source)
{
    const ObjectStateSource previous = sSource;
    // Null selects the list walk again, so sSource is never null and ObjectsForStates can call it
    // unchecked.
    sSource = source ? source : &ObjectListStates;
    return previous;
}

std::vector<ObjectState> ObjectsForStates()
{
    std::vector<ObjectState> states;
    for (const ObjectState& state : sSource())
    {
        if (state.mTypeId != kLoadingFileTypeId)
        {
            states.push_back(state);
        }
    }
    return states;
}

s32 CountObjectsForStates()
{
    // Filters before counting: five listed objects, one of them with type 39, count as 4.
    return static_cast<s32>(ObjectsForStates().size());
}

} // namespace Hesk
