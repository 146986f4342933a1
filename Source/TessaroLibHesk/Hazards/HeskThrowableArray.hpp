#pragma once

#include "Core/HeskBaseGameObject.hpp"
#include "Core/Types.hpp"

namespace Hesk {

// The count of the throwables the hero carries, which keeps the level's throwable resources
// loaded while it is above 0. Not built yet: nothing makes the counter, so it stays null.
class ThrowableArray : public BaseGameObject
{
public:
    // Takes count throwables off. Not built yet: says "Not implemented" once.
    void Remove_4540D0(s16 count);
};

extern ThrowableArray* gpThrowableArray_50E26C;

} // namespace Hesk
