#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

class Path;
struct Path_TLV;

// An area of a level that adds a colour to every object drawn inside it. Not built yet: it dies at
// once without joining the zone list, so nothing is tinted.
class ShadowZone : public BaseGameObject
{
public:
    void ctor_463900(Path_TLV* pTlv, Path* pPath, s32 tlvInfo);
};
