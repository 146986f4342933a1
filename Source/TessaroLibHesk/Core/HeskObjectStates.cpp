#include "Core/HeskObjectStates.hpp"

namespace Hesk {

namespace {
ObjectStateSource sSource = nullptr;
}

ObjectStateSource SetObjectStateSource(ObjectStateSource source)
{
    const ObjectStateSource previous = sSource;
    sSource = source;
    return previous;
}

std::vector<ObjectState> ObjectsForStates()
{
    std::vector<ObjectState> states;
    if (!sSource)
    {
        return states;
    }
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
