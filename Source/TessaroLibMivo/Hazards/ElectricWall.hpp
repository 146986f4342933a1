#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the electric wall's path record (kind 38).
namespace ElectricWallRecord {
inline constexpr s32 kScale = 16; // 1 half size, any other value full
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kOffValue = 20;
inline constexpr s32 kSize = 22;
} // namespace ElectricWallRecord

// A crackling vertical barrier, on while its switch holds anything but its off value. It hums now
// and then, crackles when a living thing comes near, and strikes every living thing that touches
// its centre strip, once each: an electrocution, the wall's damage, a bang and a white flash. It
// is not saved.
class ElectricWall : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kAnimId = 755;
    // The frames a wall shown again may start at.
    static constexpr s16 kStartFrames[5] = {0, 6, 10, 18, 22};

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_421DA0(Path_TLV* pTlv, s32 tlvInfo);
    // Gives the record back, to be made again with its camera.
    ~ElectricWall() override;

    void vUpdate() override { vUpdate_422030(); }
    void vScreenChanged() override { vScreenChanged_422530(); }

    void vUpdate_422030();
    void vScreenChanged_422530();

    s16 mSwitchId = 0;
    // The wall is off while its switch holds this.
    s16 mOffValue = 0;
    s32 mNextHumFrame = 0;

private:
    void ShowAtRandomFrame();
};
