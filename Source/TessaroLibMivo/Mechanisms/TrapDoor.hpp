#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

class Map;
struct Path_TLV;

// A floor hatch that opens under whoever stands on it when its switch changes. Not built yet (nor
// is the platform base it will derive from): it dies at once.
class TrapDoor : public BaseZaduzGameObject
{
public:
    void ctor_4DD570(Path_TLV* pTlv, Map* pMap, s32 tlvInfo);
};
