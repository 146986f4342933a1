#include "Effects/HeskAbilityRing.hpp"

#include "Logging/Logging.hpp"

namespace Hesk {

AbilityRing* AbilityRing::Factory_447590(FixedPoint /*x*/, FixedPoint /*y*/, RingTypes /*type*/)
{
    NOT_IMPLEMENTED();
    return nullptr;
}

} // namespace Hesk
