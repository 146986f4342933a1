#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

struct PathLine;
struct Path_TLV;

// Offsets of the slam door's path record (kind 85, 26 bytes).
namespace SlamDoorRecord {
inline constexpr s32 kStartClosed = 16; // nonzero: closed while the switch reads 0
inline constexpr s32 kScale = 18;       // 1: half size, behind
inline constexpr s32 kSwitchId = 20;
inline constexpr s32 kUpsideDown = 22;  // 1: hangs from the ceiling
inline constexpr s32 kVanishOnceOpened = 24;
inline constexpr s32 kSize = 26;
} // namespace SlamDoorRecord

// Offsets of the save record (8 bytes; bytes 2 and 3 are never written).
namespace SlamDoorSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kTlvInfo = 4;
} // namespace SlamDoorSave

// A door that slams shut or slides open when its switch changes. Closed it stands as two walls and
// shoves whatever is caught inside it out to the nearer side, hurting the hero and workers; open it
// is not drawn. One built to vanish is gone for good once it has opened.
class SlamDoor : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 8;
    static constexpr s32 kAnimResourceId = 2020;

    enum DoorFlags : u16
    {
        kClosed = 0x1,
        kClosedWhileSwitchOn = 0x2,
        kStateSoundPlayed = 0x4,
        kUpsideDown = 0x8,
        kVanishOnceOpened = 0x10,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4AF700(Path_TLV* pTlv, s32 tlvInfo);
    ~SlamDoor() override { vdtor_4AFD20(); }
    void vdtor_4AFD20();

    void vUpdate() override { vUpdate_4AFD50(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4C09D0(pBuffer); }
    void vOnThrowableHit(BaseGameObject* /*pFrom*/) override {}

    void vUpdate_4AFD50();
    // Writes the record; bytes 2 and 3 keep what the buffer held.
    s32 vGetSaveState_4C09D0(u8* pBuffer);

    // A door rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 8. Its state comes from its switch. A short record, or one whose door id names no
    // slam-door record of the current path, is fatal.
    static s32 CreateFromSaveState_4C08B0(const u8* pBuffer, std::size_t bytesLeft);

    // Moves the creature half a grid block out towards the nearer of the two edges (the right one
    // from the exact middle), hurting the hero and workers and bouncing a bone back.
    void ClearInsideSlamDoor_4B0530(BaseZaduzGameObject* pObj, s16 left, s16 right);

    void ClearDoorFlags(u16 mask) { mDoorFlags = static_cast<u16>(mDoorFlags & ~mask); }
    bool DoorFlag(u16 mask) const { return (mDoorFlags & mask) != 0; }
    void SetDoorFlags(u16 mask) { mDoorFlags = static_cast<u16>(mDoorFlags | mask); }
    void ToggleDoorFlags(u16 mask) { mDoorFlags = static_cast<u16>(mDoorFlags ^ mask); }

    u16 mDoorFlags = 0;
    PathLine* mWallA = nullptr;
    PathLine* mWallB = nullptr;
    s16 mWallX = 0;
    s16 mWallBottom = 0;
    s16 mSwitchId = 0;
    s32 mDoorTlvInfo = 0;

private:
    bool WantsClosed() const;
    // Both walls; built with the door they face one way, shut in play the other.
    void AddWalls(bool closedInPlay);
    void RemoveWalls();
    // The door's box, raised for a door hanging from the ceiling, its bottom then moved by
    // extraBottom more.
    PSX_RECT DoorRect(s16 extraBottom);
    void PlaySlam();
};
