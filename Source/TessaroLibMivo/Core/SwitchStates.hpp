#pragma once

#include "Core/Types.hpp"

// The switch-state table. Not built yet: there is no table, so clearing a range does nothing.
void SwitchStates_SetRange_465FA0(u16 first, u16 last);
