#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A rock or bone that falls from above, once or again and again. Not built yet: it dies at once.
class FallingItem : public BaseZaduzGameObject
{
public:
    void ctor_4272C0(Path_TLV* pTlv, s32 tlvInfo);
};
