#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Changes to another level, path and camera when its switch turns on. Not built yet: it dies at
// once.
class LevelLoader : public BaseGameObject
{
public:
    void ctor_4DD330(Path_TLV* pTlv, s32 tlvInfo);
};
