#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A land mine that explodes when stepped on. Not built yet: it dies at once.
class Mine : public BaseZaduzGameObject
{
public:
    void ctor_46B120(Path_TLV* pTlv, s32 tlvInfo);
};
