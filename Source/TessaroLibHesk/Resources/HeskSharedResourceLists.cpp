#include "Resources/HeskSharedResourceLists.hpp"

namespace Hesk {

// The same pairs as the second game's guard lists, in lists of this game's own.
ResourcePairList<4> sGroxResources = ResourcePairList_Make<4>(::kGroxResourcePairs);

ResourcePairList<3> sGroxExtraResources = ResourcePairList_Make<3>(::kGroxExtraResourcePairs);

} // namespace Hesk
