#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Drives a lift up and down while its switch is on. Not built yet: it dies at once.
class LiftMover : public BaseGameObject
{
public:
    void ctor_40CCD0(Path_TLV* pTlv, s32 tlvInfo);
};
