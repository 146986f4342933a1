#pragma once

#include "Core/Types.hpp"
#include "Resources/ResourceLists.hpp"

namespace Hesk {

// The object factory's fixed-size resource lists, in the layout both games' managers read.
template <s32 N>
using ResourcesToLoadListN = ::ResourcesToLoadList_N<N>;

} // namespace Hesk
