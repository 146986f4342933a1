#include "Creatures/Grox/Grox.hpp"

#include "Logging/Logging.hpp"

// Least forms of two queries that the locomotion work builds; this file goes when it lands.

void Grox::ShouldStillBeZaduz_4BBC00()
{
    NOT_IMPLEMENTED();
}

bool Grox::IsJexEnteringDoor_4BB990(BaseGameObject* /*pObj*/)
{
    NOT_IMPLEMENTED();
    return false;
}
