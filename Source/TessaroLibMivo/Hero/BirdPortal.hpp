#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// The ring of circling doves that the hero chants open and goes through. Not built yet: it dies at
// once. Creatures already look for it in the object list: they read where it stands and which way
// it is entered, and ask it for its clippers.
class BirdPortal : public BaseGameObject
{
public:
    // mState: the portal is open and can be entered.
    static constexpr s16 kStateOpen = 6;

    void ctor_497E00(Path_TLV* pTlv, s32 tlvInfo);

    // Slot 6: with bOnlyWhenOpen, only an open portal agrees. An agreeing portal shows the clippers
    // that hide what goes into it and answers 1.
    virtual s16 vPortalClipper(s16 bOnlyWhenOpen) { return vPortalClipper_499430(bOnlyWhenOpen); }
    // The portal's states and clippers are not built, so it never agrees.
    s16 vPortalClipper_499430(s16 bOnlyWhenOpen);

    // 1: creatures enter it moving right (from its left); 0: moving left (from its right).
    s16 mEnterSide = 0;
    s16 mState = 0;
    // Centre x.
    FixedPoint mXPos;
    // Centre y, 55 × scale above the floor.
    FixedPoint mYPos;
    // Where the ray down through the record met the floor.
    FixedPoint mHitY;
};
