#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

// The hero's stock of throwables. Not built yet: none ever exists.
class ThrowableArray : public BaseGameObject
{
public:
    // Removes that many; the stock dies when none are left.
    void Remove_49AA00(s16 count);
};

extern ThrowableArray* gpThrowableArray_5D1E2C;
