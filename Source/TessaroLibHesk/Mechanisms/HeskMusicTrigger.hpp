#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// A music change made by code. Not built yet: it asks for no music and leaves the list at once.
class MusicTrigger : public BaseGameObject
{
public:
    // Says "Not implemented" once and marks the object dead.
    MusicTrigger* ctor_443A60(s16 musicType, s16 triggeredBy, u16 switchId, s16 time);
};

} // namespace Hesk
