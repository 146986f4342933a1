#pragma once

#include "Core/Types.hpp"

// What a path record's factory does with its record: build the object, or only bring in the
// resources the object will need (queued, or queued and waited for).
enum class LoadMode : s16
{
    ConstructObject_0 = 0,
    LoadResourceFromList_1 = 1,
    LoadResource_2 = 2,
};
