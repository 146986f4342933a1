#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A worker held in a torture rig until one switch frees it or another kills it. Not built yet: it
// dies at once.
class TorturedTallek : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_47BC60(Path_TLV* pTlv, s32 tlvInfo);
};
