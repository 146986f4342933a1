#include "Creatures/Quibb.hpp"

void Quibb::Clear_Quibb_Step_Watch_Points_449A90()
{
}
