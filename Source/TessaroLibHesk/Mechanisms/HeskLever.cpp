/*
 * Supplies the fixed zero result behind the lever's virtual VPull.
 */
#include "Mechanisms/HeskLever.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

s16 Lever::vPull_481640(s16 /*pulledFromLeft*/)
{
    NOT_IMPLEMENTED();
    return 0;
}

} // namespace Hesk
