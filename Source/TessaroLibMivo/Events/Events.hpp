#pragma once

class BaseGameObject;

// Per-frame events between objects.
// Events are not stored yet, so there is nothing to reset or cancel.

void Events_Reset_Active_422DA0();
void Event_Cancel_For_Obj_422DF0(BaseGameObject* pObj);
