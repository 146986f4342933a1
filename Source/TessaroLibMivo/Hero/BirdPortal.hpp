#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The ring of circling doves that the hero chants open and goes through. Not built yet: it dies at once.
class BirdPortal : public BaseGameObject
{
public:
    void ctor_497E00(Path_TLV* pTlv, s32 tlvInfo);
};
