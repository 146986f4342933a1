#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A lock that the hero breaks with a punch. Not built yet: it dies at once.
class SlapLock : public BaseZaduzGameObject
{
public:
    void ctor_43DC80(Path_TLV* pTlv, s32 tlvInfo);
};
