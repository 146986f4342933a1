#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

// One glowing orb of a whirlwind: not a game object, its whirlwind owns, updates and draws it. It
// circles its spawn point on a flattened orbit; sent spinning it rises, flies along a curve to its
// target (or a point) and spirals into it; stopped, it slows down, widens its orbit and vanishes.
class OrbWhirlWindParticle
{
public:
    static constexpr s32 kAnimId = 697;

    enum State : s16
    {
        eCircling_0 = 0,
        eRising_1 = 1,
        eFlying_2 = 2,
        eSpiralling_3 = 3,
        eStopping_4 = 4,
    };

    // Made with mivo_new, so given back to the game's allocator.
    static void operator delete(void* ptr);

    OrbWhirlWindParticle() = default;
    OrbWhirlWindParticle(const OrbWhirlWindParticle&) = delete;
    OrbWhirlWindParticle& operator=(const OrbWhirlWindParticle&) = delete;
    virtual ~OrbWhirlWindParticle() { vdtor_4E42D0(); }

    // Gives back the animation and its resource.
    void vdtor_4E42D0();
    virtual void VUpdate() { VUpdate_4E4510(); }
    virtual void VRender(PrimHeader** ppOt) { VRender_4E4B10(ppOt); }

    // Kind 1 makes a green orb, any other a grey one.
    void ctor_4E40C0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind);
    void VUpdate_4E4510();
    void VRender_4E4B10(PrimHeader** ppOt);
    // Sends the orb to the middle of the target, or to the point when there is none.
    void Spin_4E4A10(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget);
    void ToStop_4E4AD0();
    // Non-zero once the orb has finished.
    s16 IsActive_4E4370() const;
    void SetActive_4E4340(u8 finished);
    // Non-zero speeds the orbit up, zero slows it down and widens it.
    void CalculateRenderProperties_4E4390(s16 speedUp);

    u16 mFlags = 0;
    Animation mAnimation;
    // Whether mAnimation was set up; an orb without its art moves but draws nothing.
    bool mAnimationReady = false;
    FixedPoint mRenderX;
    FixedPoint mRenderY;
    FixedPoint mRenderScale;
    FixedPoint mSpiralStep;
    FixedPoint mRiseSpeed;
    s16 mState = eCircling_0;
    s16 mKind = 0;
    s32 mAngle = 0;
    s16 mAngleSpeed = 0;
    s16 mMaxAngleSpeed = 0;
    FixedPoint mScale;
    FixedPoint mSizeFactor;
    FixedPoint mScaleStep;
    FixedPoint mCentreX;
    FixedPoint mCentreY;
    FixedPoint mRadiusX;
    FixedPoint mRadiusY;
    s32 mTimer = 0;
    FixedPoint mRiseLimit;
    // Looked up every update, so that a target deleted meanwhile is only gone, never used: -1 none.
    s32 mTargetId = -1;
    FixedPoint mTargetX;
    FixedPoint mTargetY;
    FixedPoint mTargetScale;
    FixedPoint mStartX;
    FixedPoint mStartY;
    FixedPoint mFlightX;
    FixedPoint mFlightY;
    FixedPoint mSpiralHeight;
    u8** mResource = nullptr;

private:
    // The target, or null when it has none; dead is set when it had one that is dead or gone.
    BaseGameObject* Target(bool& dead) const;
};

// The swarm of orbs around a chanting hero, a bird portal that gives the destroyer power, or a
// slap lock's spirit. Orbs are added one every 4 updates, 16 in all; once told to spin or stop it
// dies on the first update that finds no unfinished orb.
class OrbWhirlWind : public BaseGameObject
{
public:
    static constexpr s32 kMaxOrbs = 16;

    enum State : s16
    {
        eSpawning_0 = 0,
        eAllSpawned_1 = 1,
        eSpinningOrStopping_2 = 2,
    };

    ~OrbWhirlWind() override;

    // Kind 1 makes green orbs, any other grey ones.
    void ctor_4E3C90(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, s16 kind);

    void vUpdate() override { vUpdate_4E3E20(); }
    void vRender(PrimHeader** ppOt) override { vRender_4E3F80(ppOt); }
    void vUpdate_4E3E20();
    void vRender_4E3F80(PrimHeader** ppOt);

    // Stops every unfinished orb.
    void ToStop_4E4050();
    // Sends every unfinished orb to the target, or to the point when the target is null.
    void ToSpin_4E3FD0(FixedPoint xpos, FixedPoint ypos, FixedPoint scale, BaseGameObject* pTarget);

    s32 mFrameCounter = 0;
    s16 mState = eSpawning_0;
    s16 mKind = 0;
    s16 mOrbCount = 0;
    // Owned; an entry whose allocation failed is null.
    OrbWhirlWindParticle* mOrbs[kMaxOrbs] = {};
    FixedPoint mXPos;
    FixedPoint mYPos;
    FixedPoint mScale;
    // What the last spin was given: the point, the scale and the target's id (-1 none).
    FixedPoint mSpinX;
    FixedPoint mSpinY;
    FixedPoint mSpinScale;
    s32 mSpinTargetId = -1;
};
