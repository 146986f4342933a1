#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// An unseen area that operates a switch when the controlled character enters it. Not built yet: it
// dies at once.
class InvisibleSwitch : public BaseGameObject
{
public:
    void ctor_45FA70(Path_TLV* pTlv, s32 tlvInfo);
};
