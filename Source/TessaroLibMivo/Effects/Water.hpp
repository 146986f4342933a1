#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

struct Path_TLV;

// Offsets of the water record (kind 77).
namespace WaterRecord {
inline constexpr s32 kDropCount = 16;
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kSmallSplashTime = 20;
inline constexpr s32 kSpeed = 22;
inline constexpr s32 kDuration = 26;
} // namespace WaterRecord

// One slot of the stream's drop block. x and y are relative to the camera the stream was made in;
// z lowers the drawn drop by half its value.
struct WaterDrop
{
    enum Kind : s16
    {
        kFalling = 0,
        kSmallSplash = 1,
        kBigSplash = 2,
    };

    FixedPoint x;
    FixedPoint y;
    FixedPoint z;
    FixedPoint dx;
    FixedPoint dy;
    FixedPoint dz;
    s16 enabled;
    s16 timer;
    s16 kind;
    Poly_FT4 quads[2];
};

// A stream of drops falling from the top of its record's rectangle while its switch is on, splashing
// on its bottom edge. It starts up, flows, runs down when its switch goes off or its time runs out,
// and keeps its state in the record: a stream whose time ran out is not made again.
class Water : public BaseAnimatedWithPhysicsGameObject
{
public:
    enum State : s16
    {
        kStart = 0,
        kStartingUp = 1,
        kFlowing = 2,
        kRunningDown = 3,
        kOff = 4,
    };
    static constexpr s16 kMaxDrops = 128;
    static constexpr s32 kOutsideFramesBeforeFreeze = 90;
    static constexpr u32 kDropBlockType = 0x72746157; // "Watr"

    // The record is read whole first: one too short, or with a state byte above 4, is fatal.
    void ctor_4E02C0(Path_TLV* pTlv, s32 tlvInfo);
    ~Water() override { dtor_4E0880(); }
    void dtor_4E0880();

    void vUpdate() override { vUpdate_4E0B50(); }
    void vRender(PrimHeader** ppOt) override { vRender_4E1440(ppOt); }
    void vScreenChanged() override { vScreenChanged_4E1780(); }
    void vStopAudio() override { vStopAudio_4E1800(); }

    void vUpdate_4E0B50();
    void vRender_4E1440(PrimHeader** ppOt);
    void vScreenChanged_4E1780();
    void vStopAudio_4E1800();

    void Add_Water_Particle_4E09A0();
    void Disable_Water_Particle_4E0B10(s16 idx);

    // The stream's drops, or none before the block is had.
    WaterDrop* Drops() const { return mDrops; }

    u8** mDropBlock = nullptr;
    WaterDrop* mDrops = nullptr;
    s16 mState = kStart;
    u8 mTextureMode = 0;
    s16 mAreaX1 = 0;
    s16 mAreaY1 = 0;
    s16 mAreaX2 = 0;
    s16 mAreaY2 = 0;
    s16 mLiveDrops = 0;
    s16 mSearchIndex = 0;
    s16 mEmitCount = 0;
    s32 mFramesOutside = 0;
    // No record until construction has read its own.
    s32 mRecordId = -1;
    FixedPoint mHalfWidth;
    FixedPoint mCentreX;
    s16 mFrameWidth = 0;
    s16 mFrameHeight = 0;
    s16 mDropCount = 0;
    s16 mSwitchId = 0;
    s16 mSmallSplashTime = 0;
    s16 mSpeed = 0;
    s16 mUnused = 0;
    s16 mDuration = 0;
    FixedPoint mSplashDrift;
    FixedPoint mDropDrift;
    s16 mSplashCounter = 0;
    s32 mEndFrame = 0;
    s32 mSoundChannels = 0;
    enum WaterFlags : s16
    {
        kDone = 0x1,
    };
    s16 mWaterFlags = 0;

private:
    void AddDrops(s16 count);
    void UpdateDrop(WaterDrop& drop, s16 idx);
    // A falling drop past the splash line splashes there.
    void Splash(WaterDrop& drop);
    void StopHeldChannels();
    s32 mBlockBytes = 0;
    // The splash sprite's row, looked up once.
    s32 mSplashFrameTable = 0;
    s32 mSplashMaxW = 0;
    s32 mSplashMaxH = 0;
};
