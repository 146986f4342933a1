#include "Events/Events.hpp"

// Events are not stored yet: no table, so nothing to reset.
void Events_Reset_Active_422DA0()
{
}

// Events are not stored yet: no slot can hold the object.
void Event_Cancel_For_Obj_422DF0(BaseGameObject* /*pObj*/)
{
}
