#pragma once

#include "Core/BaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/Types.hpp"

struct Path_TLV;

// Offsets of the door's path record (kind 5, 68 bytes). The hero reads where it leads; the door
// object reads the rest.
namespace DoorRecord {
inline constexpr s32 kScale = 22; // 1: half size
inline constexpr s32 kDoorId = 24;
inline constexpr s32 kSwitchId = 26;
inline constexpr s32 kDoorType = 30;
inline constexpr s32 kStartClosed = 32;
inline constexpr s32 kHubSwitchIds = 34; // eight u16
inline constexpr s32 kLeafXOffset = 54;
inline constexpr s32 kLeafYOffset = 56;
inline constexpr s32 kCloseOnExit = 64;
inline constexpr s32 kSize = 68;
} // namespace DoorRecord

// The leaf of a doorway the hero walks through to another camera or path. It opens and closes by
// its switch, stays open while the hero walks out of it, and as a hub door sets its own switch
// from eight others. The hero's door motions read where the doorway leads from the record.
class Door : public BaseAnimatedWithPhysicsGameObject
{
public:
    static constexpr s32 kArtResourceId = 2012;
    static constexpr s32 kHubSwitchCount = 8;

    enum States : s16
    {
        eOpen_0 = 0,
        eClosed_1 = 1,
        eOpening_2 = 2,
        eClosing_3 = 3,
    };

    enum DoorTypes : s16
    {
        ePlain_0 = 0,
        eQuietPlain_1 = 1,
        // A hub door that plays its jingle when its eight switches first all read on.
        eHubDoorWithJingle_2 = 2,
        eHubDoor_3 = 3,
    };

    // The door art of the current level and path: its closed picture and its open-and-close
    // animation. Null where the level has none (past the table's last level).
    struct Art
    {
        s32 closed;
        s32 openClose;
    };
    static const Art* ArtOfCurrentLevel();

    // Every field is read before anything is built: a record too short for one is fatal.
    void ctor_41E250(Path_TLV* pTlv, s32 tlvInfo);
    ~Door() override { dtor_41EA00(); }
    void dtor_41EA00();

    void vUpdate() override { vUpdate_41EBE0(); }
    void vScreenChanged() override { vScreenChange_41F080(); }
    void vUpdate_41EBE0();
    // A door dies on every camera change and is built again from its record.
    void vScreenChange_41F080();

    // 1 while open.
    s32 vIsOpen_41EB00() const;
    // Unless already closed: closing, and for good: the record's state byte keeps it closed when
    // it is built again.
    void vClose_41EB50();
    // Unless open: opening, from whatever the animation shows.
    void vOpen_41EB20();
    void vSetOpen_41EBA0();
    void vSetClosed_41EBC0();
    void PlaySound_41EA90();

    s16 mDoorType = ePlain_0;
    // From the record; -1 from the first update in which the hero is not walking through a door.
    s16 mDoorId = 0;
    s16 mState = eOpen_0;
    // 0: the switch on closes the door; 1: the switch on opens it.
    s16 mStartClosed = 0;
    u16 mSwitchId = 0;
    s16 mHubSwitchIds[kHubSwitchCount] = {};

    // Whether the hero is walking into or out of a door; the door id he comes out of then.
    static bool HeroWalksThroughADoor(s16* pTargetDoorId);

private:
    bool SwitchAsksClosed() const;
    bool SwitchAsksOpen() const;
    bool AllHubSwitchesOn() const;
    // Types 2 and 3: the door's switch follows its eight hub switches.
    void FollowHubSwitches();
    void SetOpenCloseAnimation(const Art& art);
    void Show(bool animating);
};
