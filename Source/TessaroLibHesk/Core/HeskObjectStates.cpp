#include "Core/HeskObjectStates.hpp"

#include "Core/HeskBaseGameObject.hpp"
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
        if (!obj)
        {
            break;
        }
        ObjectState state;
        state.mTypeId = static_cast<u16>(obj->mTypeId);
        state.mLiving = obj->mFlags.Get(BaseGameObject::kIsZaduzObject);
        states.push_back(state);
    }
    return states;
}

ObjectStateSource sSource = &ObjectListStates;

} // namespace

ObjectStateSource SetObjectStateSource(ObjectStateSource source)
{
    const ObjectStateSource previous = sSource;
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
    return static_cast<s32>(ObjectsForStates().size());
}

} // namespace Hesk
