#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathTlv.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/HeskPlatformBase.hpp"

namespace Hesk {

class Map;

// Offsets of the trap door's path record (type 55); its rectangle's top edge is the floor.
namespace TrapDoorRecord {
inline constexpr s32 kSwitchId = 24;
inline constexpr s32 kOpenValue = 26;   // open while the switch holds it
inline constexpr s32 kSelfClosing = 28; // 1: closes 20 frames after it is fully open
inline constexpr s32 kScale = 30;       // 1: half size
inline constexpr s32 kDirection = 34;   // 1: drawn mirrored
inline constexpr s32 kDrawXOffset = 36; // drawing only
inline constexpr s32 kLength = 38;
} // namespace TrapDoorRecord

// The four pictures of a level's trap door, all in resource 1004.
struct TrapDoorAnims
{
    s32 open;
    s32 closed;
    s32 opening;
    s32 closing;
};

// A floor flap driven by one switch. Closed, it is a platform whose line carries whoever stands on
// it; when the switch takes the open value it tells its riders, drops its line and leaves the
// platform list, and swings open. It closes when the switch leaves that value or, self-closing, 20
// frames after it is fully open; then it lays its line again and writes the closed value back into
// the switch.
class TrapDoor : public PlatformBase
{
public:
    static constexpr s32 kAnimResourceId = 1004;
    static constexpr s32 kOpenFrames = 20;

    enum States : s16
    {
        eClosed_0 = 0,
        eOpening_1 = 1,
        eOpen_2 = 2,
        eClosing_3 = 3,
    };

    // The pictures of the level's doors; a level outside the table gets those of most levels.
    static const TrapDoorAnims& LevelAnims(s16 level);

    // A record shorter than its fields is fatal, naming it, before anything is made.
    TrapDoor* ctor_488010(Path_TLV* tlv, Map* map, s32 tlvInfo);
    ~TrapDoor() override { dtor_4882A0(); }
    // Frees the record, so that the door is made again when its camera is next loaded.
    void dtor_4882A0();
    BaseGameObject* Vdtor_4887D0(s32 flags) { return Vdtor(flags); }

    void VUpdate() override { VUpdate_4883E0(); }
    void VRender(PrimHeader** ot) override { VRender_4886F0(ot); }
    void VScreenChanged() override { VScreenChanged_488740(); }
    PSX_RECT* VGetBoundingRect(PSX_RECT* out, s32 pointIndex) override
    {
        return VGetBoundingRect_4887B0(out, pointIndex);
    }
    void VAdd(BaseZaduzGameObject* rider) override { VAdd_4886D0(rider); }
    void VRemove(BaseZaduzGameObject* rider) override { VRemove_4886E0(rider); }

    void VUpdate_4883E0();
    void VRender_4886F0(PrimHeader** ot);
    void VScreenChanged_488740();
    // The record's rectangle, whatever point is asked for.
    PSX_RECT* VGetBoundingRect_4887B0(PSX_RECT* out, s32 pointIndex);
    void VAdd_4886D0(BaseZaduzGameObject* rider) { VAdd_4515D0(rider); }
    void VRemove_4886E0(BaseZaduzGameObject* rider) { VRemove_451680(rider); }

    // Takes the floor away: every living object riding the door is told, and loses the door's line
    // if it stood on it; then the line's slot is freed and the door leaves the platform list.
    void DropFloor();

    s32 mOpenTimer = 0;
    s16 mSwitchId = 0;
    s16 mState = eClosed_0;
    s16 mOpenValue = 0;
    s16 mDrawXOffset = 0;
    s16 mSelfClosing = 0;
    // The record's top-left corner: where the door sounds from.
    FixedPoint mRecordX1;
    FixedPoint mRecordY1;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;

private:
    // What closing writes into the switch.
    s8 ClosedValue() const;
    void SetAnimation(s32 animId);
    // Lays the floor again along the record's top edge, without taking over a slot in use.
    void LayFloor();
};

} // namespace Hesk
