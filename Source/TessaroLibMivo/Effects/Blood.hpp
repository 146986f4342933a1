#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

// One drop of a spray: camera-relative, in camera units, with a sprite per display buffer.
struct BloodDrop
{
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mVelX;
    FixedPoint mVelY;
    Prim_Sprt mSprts[2];
};

// A spray of drops flying out from a point around a direction, falling and thinning out after a
// few frames. Its animation only lends the drop picture: it is never drawn itself. The drops are
// camera-relative, so any screen change ends the spray.
class Blood : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kDropAnimId = 516;
    static constexpr u32 kDropsResourceType = 0x64756C42; // "Blud"

    ~Blood() override { dtor_40F5D0(); }

    // xOff and yOff: the spray's mean direction and speed. A count of 0 or less, or drops that find
    // no room, leave it dead.
    void ctor_40F0B0(FixedPoint xpos, FixedPoint ypos, FixedPoint xOff, FixedPoint yOff, FixedPoint scale,
                     s16 count);
    void dtor_40F5D0();

    void vUpdate() override { vUpdate_40F650(); }
    void vRender(PrimHeader** ppOt) override { vRender_40F780(ppOt); }
    void vScreenChanged() override { vScreenChanged_40FAD0(); }

    void vUpdate_40F650();
    void vRender_40F780(PrimHeader** ppOt);
    void vScreenChanged_40FAD0();

    // Locked, owned; null when there is none.
    u8** mDropsRes = nullptr;
    // Inside mDropsRes.
    BloodDrop* mDrops = nullptr;
    Prim_SetTPage mTPages[2] = {};
    TPageMode mTextureMode = TPageMode::e4Bit_0;
    s16 mOriginX = 0;
    s16 mOriginY = 0;
    s16 mDropCount = 0;
    // Its own index into the shared random table, so the shared stream is not drawn from.
    u8 mRandomIndex = 0;
    s16 mTotalCount = 0;
    s32 mUpdateCounter = 0;
    s16 mLayer = 0;

private:
    void SetSpriteFrame(Prim_Sprt& sprt) const;
};
