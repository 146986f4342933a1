// The web spinner's attacks, its eating and its death.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Logging/Logging.hpp"

// Not built yet: a Spindrel in one of these motions stands as it is.

void Spindrel::M_CloseAttack_16_48DDA0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_RunningAttack_31_48C9E0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Eating_40_48A0F0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Death_41_48D8E0()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Squawk_42_48D900()
{
    NOT_IMPLEMENTED();
}

void Spindrel::M_Attack_43_48DB70()
{
    NOT_IMPLEMENTED();
}
