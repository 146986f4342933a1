/*
 * Holds the throw, the count and the factory of throwables; the factory returns null, so its
 * callers must check the result.
 */
#include "Hazards/HeskBaseThrowable.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

void BaseThrowable::VThrow(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

s16 BaseThrowable::VGetCount()
{
    NOT_IMPLEMENTED();
    return 0;
}

BaseThrowable* Make_Throwable_454560(FixedPoint /*x*/, FixedPoint /*y*/, s16 /*count*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}

} // namespace Hesk
