#pragma once

#include "Core/MivoTypes.hpp"
#include "Core/Types.hpp"

class BaseGameObject;

// Construction of an object whose family is not built yet. The object joins the object list under
// its type id and record reference and is marked dead at once, so the main loop removes it at the
// end of the frame: the factory's work (which constructor ran, for which record) stays visible,
// and nothing half-built lives on. The caller logs "Not implemented" once per constructor.
void ConstructUnbuiltObject(BaseGameObject& object, MivoTypes type, s32 tlvInfo);
