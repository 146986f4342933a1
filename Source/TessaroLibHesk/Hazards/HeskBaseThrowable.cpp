#include "Hazards/HeskBaseThrowable.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

void BaseThrowable::VThrow(FixedPoint /*xVelocity*/, FixedPoint /*yVelocity*/)
{
    NOT_IMPLEMENTED();
}

} // namespace Hesk
