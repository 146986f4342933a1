#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// An express or local well, a hole the hero jumps into and is thrown out of. Not built yet: it
// dies at once.
class Well : public BaseGameObject
{
public:
    void ctor_4E2BE0(Path_TLV* pTlv, FixedPoint x, FixedPoint y, s32 tlvInfo);
};
