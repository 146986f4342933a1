#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the door flame's record (kind 51).
namespace DoorFlameRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kScale = 18; // 0 full size, any other half size
} // namespace DoorFlameRecord

// A flame lit while its switch is on, with a glow behind it and sparks flying from it, both found by
// id. The first burning flame owns the fire sound. It goes with any change of camera, taking the
// glow and the sparks with it, and its record is given back so that it comes again with its camera.
class DoorFlame : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 727;

    // The record is read whole first: one too short is fatal.
    void ctor_45E460(Path_TLV* pTlv, s32 tlvInfo);
    ~DoorFlame() override { dtor_45E6C0(); }
    void dtor_45E6C0();

    void vUpdate() override { vUpdate_45E830(); }
    void vScreenChanged() override { vScreenChanged_45EA90(); }
    void vStopAudio() override { vStopAudio_45E7E0(); }

    void vUpdate_45E830();
    void vScreenChanged_45EA90();
    void vStopAudio_45E7E0();

    // No record until construction has read its own.
    s32 mRecordId = -1;
    s16 mSwitchId = 0;
    s16 mFrameCount = 0;
    // 0 off, 1 burning.
    s16 mState = 0;
    s16 mGlowCountdown = 0;
    s32 mSoundChannels = 0;
    s32 mGlowId = -1;
    s32 mSparksId = -1;

private:
    // Marks the glow and the sparks dead, when they still exist, and forgets them.
    void KillGlowAndSparks();
};

// The flame whose fire sound is playing, or null.
extern DoorFlame* pFlameControllingTheSound_5C2C6C;
