/*
 * Defines the shared counter of carried throwables, null at start, and its removal call.
 */
#include "Hazards/HeskThrowableArray.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

ThrowableArray* gpThrowableArray_50E26C = nullptr;

void ThrowableArray::Remove_4540D0(s16 /*count*/)
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
