#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the door blocker's path record (kind 109, 20 bytes).
namespace DoorBlockerRecord {
inline constexpr s32 kScale = 16; // 1 half, any other value full
inline constexpr s32 kSwitchId = 18;
inline constexpr s32 kSize = 20;
} // namespace DoorBlockerRecord

// A lock bar across a passage that thrown objects bounce off. It stays until its switch turns on,
// then plays its opening with a sound and goes; built while its switch is already on, it goes at
// once, so it is never seen again while the switch stays on.
class DoorBlocker : public BaseZaduzGameObject
{
public:
    static constexpr s32 kAnimResourceId = 374;

    enum BlockerFlags : u16
    {
        kOpening = 0x1,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_41F0A0(Path_TLV* pTlv, s32 tlvInfo);
    ~DoorBlocker() override { dtor_41F310(); }
    void dtor_41F310();

    void vUpdate() override { vUpdate_41F250(); }
    void vUpdate_41F250();

    u16 mBlockerFlags = 0;
    u16 mSwitchId = 0;
};
