#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// A floor lever that a creature pulls to operate a switch. Not built yet: it dies at once.
class Lever : public BaseAnimatedWithPhysicsGameObject
{
public:
    void ctor_4D5860(Path_TLV* pTlv, s32 tlvInfo);

    // Non-zero when the pull started; bLeftDirection: pulled from the left. A lever that is not
    // built never moves.
    virtual s16 vPull_4D6050(s16 bLeftDirection);
};
