#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The boss. Not built yet: it dies at once.
class Bostrel : public BaseZaduzGameObject
{
public:
    void ctor_43F030(Path_TLV* pTlv, s32 tlvInfo);
};
