#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// The guard dog. Not built yet: it dies at once. The fields its bite reads are declared here; the
// dog's own code sets and clears them.
class Durg : public BaseZaduzGameObject
{
public:
    // While set, the dog does not bite.
    static constexpr u16 kNoBite = 0x40;

    void ctor_4C42E0(Path_TLV* pTlv, s32 tlvInfo);
    // A dog made by a spawner at a point, at that sprite scale. Not built yet: it dies at once, and
    // as a spawned object it has its own id for its identity.
    void ctor_4C4540(FixedPoint x, FixedPoint y, FixedPoint scale, s16 listenToGuards, s16 chaseDelay);

    s32 mTargetId = -1;
    u16 mDurgFlags = 0;
    // Set by the bite, so that one attack bites once.
    s16 mBitten = 0;
};

// The dogs in existence and not yet killed by a bullet. The dogs that count themselves are not built
// yet, so it stays 0.
extern s16 sDurgCount_BAF7F2;

// The dog's bite: blood and a sound when its target, overlapping it on the full-size plane, takes
// the damage.
s32 Animation_OnFrame_DurgBite(BaseGameObject* pObj, s16* pData);

extern const TFrameCallBackType kDurg_Anim_Frame_Fns[2];
