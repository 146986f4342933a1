#include "Core/HeskSwitchStates.hpp"

#include <cstring>

namespace Hesk {

s8 sSwitchStates_505568[256] = {};

void SwitchStates_ClearAll()
{
    std::memset(sSwitchStates_505568, 0, sizeof(sSwitchStates_505568));
}

} // namespace Hesk
