#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The button a crawling guard presses. Not built yet: it dies at once.
class CrawlingGroxButton : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4148F0(Path_TLV* pTlv, s32 tlvInfo);
};
