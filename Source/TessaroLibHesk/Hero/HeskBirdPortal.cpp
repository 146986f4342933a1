/*
 * Answers the portal's clipper query: flag 1 gives 1 in state 6 and 0 in state 5.
 */
#include "Hero/HeskBirdPortal.hpp"

namespace Hesk {

s16 BirdPortal::VPortalClipper_4533E0(s16 flag)
{
    return flag == 0 || mState == kStateOpen ? 1 : 0;
}

} // namespace Hesk
