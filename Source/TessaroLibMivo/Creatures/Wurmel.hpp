#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The crawler that grabs its prey with its tongue. Not built yet: it dies at once.
class Wurmel : public BaseZaduzGameObject
{
public:
    void ctor_429DC0(Path_TLV* pTlv, s32 tlvInfo);
};
