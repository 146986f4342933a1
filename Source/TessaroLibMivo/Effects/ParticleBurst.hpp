#pragma once

#include "Animation/AnimationUnknown.hpp"
#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

enum class BurstType : s16
{
    eRocks_0 = 0,
    eSticks_1 = 1,
    eSparks_2 = 2,
    eOrangeSparks_3 = 3,
    eNone_4 = 4,
    eGreenSparks_5 = 5,
    eGreySparks_6 = 6,
};

// One piece of a burst: a point in x, y and depth (0 the burst's plane, negative towards the viewer)
// with its velocity, and the sprite that shows the burst's current frame there.
struct BurstPiece
{
    FixedPoint mX;
    FixedPoint mY;
    FixedPoint mZ;
    FixedPoint mDx;
    FixedPoint mDy;
    FixedPoint mDz;
    AnimationUnknown mSprite;
};

// A pseudo-3-D spray of pieces out of a point: each flies, grows as it comes towards the viewer,
// bounces back off the screen plane with a clatter and falls. The first visible piece is drawn with
// the burst's own animation, the others as sprites of the same decoded frame.
class ParticleBurst : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr u32 kPiecesResourceType = 0x65444433;
    // Frames after creation; the burst dies at the first update past them.
    static constexpr s32 kLifeFrames = 91;
    static constexpr s16 kMinSpeedShift = 1;
    static constexpr s16 kMaxSpeedShift = 13;
    // The spark kinds' speed shift, which also shimmers and darkens them.
    static constexpr s16 kShimmerSpeedShift = 9;
    static constexpr s32 kClatterEffect = 27;

    ~ParticleBurst() override;

    // A count above 5 is halved; a count that neither fits the piece count nor the heap leaves the
    // burst dead, as a failed allocation does. The speed shift is held to 1..13.
    void ctor_41CF50(FixedPoint xpos, FixedPoint ypos, u32 particleCount, FixedPoint scale, BurstType type,
                     s16 speedShift);

    void vUpdate() override { vUpdate_41D590(); }
    void vRender(PrimHeader** ppOt) override { vRender_41D7B0(ppOt); }
    void vUpdate_41D590();
    void vRender_41D7B0(PrimHeader** ppOt);

    // One random byte, centred, shifted by the speed shift and scaled.
    FixedPoint* Random_Speed_41CEE0(FixedPoint* random);

    // Locked, owned; null when the allocation failed.
    u8** mPiecesResource = nullptr;
    // Inside mPiecesResource.
    BurstPiece* mPieces = nullptr;
    s16 mParticleCount = 0;
    s32 mEndFrame = 0;
    BurstType mType = BurstType::eRocks_0;
    s16 mSpeedShift = 0;
};

// The rows of the burst kinds' animations.
inline constexpr s32 kBurstRocksAnimId = 699;
inline constexpr s32 kBurstSticksAnimId = 700;
inline constexpr s32 kBurstSparksAnimId = 682;
