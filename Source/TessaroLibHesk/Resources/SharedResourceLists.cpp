#include "TessaroLibHesk/Resources/SharedResourceLists.hpp"

#include "TessaroLibMivo/Resources/SharedResourceLists.hpp"

namespace Hesk {

// The same pairs as the second game's guard lists, in lists of this game's own.
ResourcesToLoadList_N<4> sGroxResources = ResourcesToLoadList_Make<4>(::kGroxResourcePairs);

ResourcesToLoadList_N<3> sGroxExtraResources = ResourcesToLoadList_Make<3>(::kGroxExtraResourcePairs);

} // namespace Hesk
