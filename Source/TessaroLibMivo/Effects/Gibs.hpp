#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

// Which pieces a body or machine bursts into.
enum class GibType : s32
{
    eJex_0 = 0,
    eGrox_1 = 1,
    eDurg_2 = 2,
    eTallek_3 = 3,
    eTallekSecondColouring_4 = 4,
    eMetal_5 = 5,
    eBostrelFirst_6 = 6,
    eBostrelSecond_7 = 7,
    eBostrelThird_8 = 8,
    eBostrelFourth_9 = 9,
    eWurmel_10 = 10,
};

// One flying piece besides the head: world position, depth and their velocities per frame.
struct GibPart
{
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mZ;
    FixedPoint mDx;
    FixedPoint mDy;
    FixedPoint mDz;
    Animation mAnimation;
};

// The shift of the gibs' random spread: 13 until the first burst of a run sets it to 12.
extern s16 sGibRandom_550E80;

// Per-level tints of the hero's and the workers' pieces.
extern const TintEntry sJexGibTints[];
extern const TintEntry sTallekGibTints[];

// The pieces left when a creature or machine is blown apart: the head flies as the object's own
// animation, two arms and two body pieces as animations of its own. Each piece has a depth that
// sets its drawn size. It lives 91 frames, or until the level or path changes; it has no save
// record.
class Gibs : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kMaxParts = 7;
    static constexpr s16 kPartsUsed = 4;

    // scale 1.0 (playfield) or 0.5 (background); any other scale builds a burst that is dead at
    // once. A type outside the table builds nothing and logs an error.
    void ctor_40FB40(GibType type, FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity,
                     FixedPoint scale, s16 bMakeSmaller);
    ~Gibs() override { dtor_410170(); }
    void dtor_410170();

    void vUpdate() override { vUpdate_410210(); }
    void vRender(PrimHeader** ppOt) override { vRender_4103A0(ppOt); }
    void vUpdate_410210();
    void vRender_4103A0(PrimHeader** ppOt);

    // One random spread: a byte less 128, shifted by sGibRandom_550E80, times the scale.
    static FixedPoint Random_40FAF0(FixedPoint scale);

    FixedPoint mZ;
    FixedPoint mDz;
    s32 mEndFrame = 0;
    GibPart mParts[kMaxParts] = {};
    s16 mPartCount = 0;
    s16 mMakeSmaller = 0;
};
