#pragma once

#include "Core/Types.hpp"

namespace Hesk {

class BaseGameObject;

// The events objects raise for each other, read one frame after they are raised. The event table
// itself is not built yet: nothing is ever raised, so there is nothing to reset or cancel.
void Events_Reset_Active_417320();
void Event_Cancel_For_Obj_417350(BaseGameObject* object);

} // namespace Hesk
