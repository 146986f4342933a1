#pragma once

#include "Core/Types.hpp"

#include <vector>

namespace Hesk {

// What the record-and-playback object sees of one object of the first game's object list, in
// list order. The position, line and health values are raw 16.16 numbers.
struct ObjectState
{
    u16 mTypeId = 0;
    // kIsZaduzObject: the fields below are written and compared only for living objects.
    bool mLiving = false;
    s32 mPosX = 0;
    s32 mPosY = 0;
    s32 mLastLineY = 0;
    u16 mCurrentMotion = 0;
    u16 mNextMotion = 0;
    u16 mQueuedMotion = 0;
    s32 mHealth = 0;
};

// The loading-file object is left out of the states: it exists only while files load.
inline constexpr u16 kLoadingFileTypeId = 39;

// The first game's object list does not exist yet, so by default there are no objects. The object
// list installs the function that walks it.
using ObjectStateSource = std::vector<ObjectState> (*)();
// Returns the source it replaces, so that a caller can put it back.
ObjectStateSource SetObjectStateSource(ObjectStateSource source);

// The live objects, in list order, without the loading-file objects.
std::vector<ObjectState> ObjectsForStates();
s32 CountObjectsForStates();

} // namespace Hesk
