#include "Core/SwitchStates.hpp"

void SwitchStates_SetRange_465FA0(u16 /*first*/, u16 /*last*/)
{
}
