#include "Core/HeskEvents.hpp"

namespace Hesk {

void Events_Reset_Active_417320()
{
}

void Event_Cancel_For_Obj_417350(BaseGameObject* /*object*/)
{
}

} // namespace Hesk
