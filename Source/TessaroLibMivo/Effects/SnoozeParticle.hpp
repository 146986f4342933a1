#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// One rising snooze letter: a Z drawn as a four-point line that fades in, wobbles sideways and
// grows while it drifts up, then bursts into six short rays with a small pop.
class SnoozeParticle : public BaseGameObject
{
public:
    enum State : s16
    {
        kRising = 0,
        kBursting = 2,
    };

    static constexpr s32 kWobbleCount = 37;
    static constexpr s32 kRayCount = 6;
    // How far it rises before it bursts.
    static constexpr s32 kRise = 20;

    void ctor_4B06F0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint scale);
    // A sleeper waking pops every letter in the object list, other sleepers' too.
    static void BurstAll();
    ~SnoozeParticle() override { dtor_4B0900(); }
    void dtor_4B0900();

    void vUpdate() override { Update_4B0980(); }
    void vRender(PrimHeader** ppOt) override { Render_4B0AF0(ppOt); }
    void vScreenChanged() override { vScreenChanged_4B1300(); }
    void Update_4B0980();
    void Render_4B0AF0(PrimHeader** ppOt);
    void vScreenChanged_4B1300();

    FixedPoint mStartX;
    FixedPoint mStartY;
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mDx;
    FixedPoint mDy;
    FixedPoint mSize;
    FixedPoint mGrowth;
    s16 mLayer = 0;
    s16 mRed = 0;
    s16 mGreen = 0;
    s16 mBlue = 0;
    s16 mWobbleIndex = 0;
    s16 mPopCountdown = 0;
    // One per display buffer.
    Line_G4 mLetter[2] = {};
    Line_G2 mRays[2][kRayCount] = {};
    Prim_SetTPage mTPages[2] = {};
    s16 mState = kRising;
};
