#pragma once

#include "Animation/Animation.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

struct Path_TLV;

// The hoist record's fields this effect reads (kind 2, 24 bytes).
namespace HoistRocksRecord {
inline constexpr s32 kScale = 22; // s16: 1 half size, anything else full
inline constexpr s32 kSize = 24;
} // namespace HoistRocksRecord

// One pebble: free, falling, or bounced off the floor and falling through it.
struct HoistRock
{
    enum State : s16
    {
        kFree = 0,
        kFalling = 1,
        kBounced = 2,
    };

    s16 mState = kFree;
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mDy;
    Animation mAnimation;
    // False when its animation could not be set up (no resource): it never starts.
    bool mReady = false;
};

// Pebbles that drop now and then from a ledge the hero can hoist up to: up to four at a time, each
// bouncing once on the floor of its plane and falling away out of the camera.
class HoistRocksEffect : public BaseGameObject
{
public:
    static constexpr s32 kRockCount = 4;
    static constexpr s32 kAnimResourceId = 357;

    void ctor_45D270(Path_TLV* pTlv, s32 tlvInfo);
    ~HoistRocksEffect() override { dtor_45D6D0(); }
    void dtor_45D6D0();

    void vUpdate() override { Update_45D460(); }
    void vRender(PrimHeader** ppOt) override { Render_45D7B0(ppOt); }
    void vScreenChanged() override { vScreenChanged_45D790(); }
    void Update_45D460();
    void Render_45D7B0(PrimHeader** ppOt);
    void vScreenChanged_45D790();

    s16 mHoistX = 0;
    s16 mHoistY = 0;
    s32 mNextFrame = 0;
    FixedPoint mSpriteScale;
    HoistRock mRocks[kRockCount];
};
