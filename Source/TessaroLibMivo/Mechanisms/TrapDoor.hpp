#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Mechanisms/PlatformBase.hpp"
#include "Psx/Primitives.hpp"

#include <cstddef>

class Map;
struct Path_TLV;
struct PrimHeader;

// Offsets of the trap door's path record (kind 30, 32 bytes).
namespace TrapDoorRecord {
inline constexpr s32 kSwitchId = 16;
inline constexpr s32 kOpenValue = 18;
inline constexpr s32 kSelfClosing = 20;
inline constexpr s32 kScale = 22; // 1: half size
inline constexpr s32 kDirection = 26; // 1: drawn mirrored
inline constexpr s32 kDrawXOffset = 28;
inline constexpr s32 kStayOpenTime = 30;
inline constexpr s32 kSize = 32;
} // namespace TrapDoorRecord

// Offsets of the save record (12 bytes).
namespace TrapDoorSave {
inline constexpr s32 kType = 0;
inline constexpr s32 kState = 2;
inline constexpr s32 kTimer = 4;
inline constexpr s32 kTlvInfo = 8;
} // namespace TrapDoorSave

// A floor hatch driven by one switch. Closed, it is a platform whose line carries whoever stands on
// it; when the switch takes the open value it drops its line, tells its riders, and swings open;
// it closes when the switch leaves that value or, self closing, when its time is up, and then
// lays its line again and writes the closed value back into the switch.
class TrapDoor : public PlatformBase
{
public:
    static constexpr s32 kSaveStateSize = 12;
    static constexpr s32 kAnimResourceId = 1004;

    enum States : s16
    {
        eClosed_0 = 0,
        eOpening_1 = 1,
        eOpen_2 = 2,
        eClosing_3 = 3,
    };

    void ctor_4DD570(Path_TLV* pTlv, Map* pMap, s32 tlvInfo);
    ~TrapDoor() override { dtor_4DD8D0(); }
    void dtor_4DD8D0();

    // A door rebuilt from its save record (bytesLeft: what remains of the save image from it);
    // always 12. A short record, a state outside 0..3 or a reference to a record of another kind
    // is fatal.
    static s32 CreateFromSaveState_4DDED0(const u8* pBuffer, std::size_t bytesLeft);

    void vUpdate() override { vUpdate_4DDA90(); }
    void vRender(PrimHeader** ppOt) override { vRender_4DDDD0(ppOt); }
    void vScreenChanged() override { vScreenChanged_4DDE40(); }
    s32 vGetSaveState(u8* pBuffer) override { return vGetSaveState_4DE050(pBuffer); }
    PSX_RECT* vGetBoundingRect(PSX_RECT* pRect, s32 pointIdx) override { return vGetBoundingRect_4DD870(pRect, pointIdx); }
    void vAddCount(BaseZaduzGameObject* pRider) override { vAdd_4DDD90(pRider); }
    void vRemoveCount(BaseZaduzGameObject* pRider) override { vRemove_4DDDB0(pRider); }

    void vUpdate_4DDA90();
    void vRender_4DDDD0(PrimHeader** ppOt);
    void vScreenChanged_4DDE40();
    // Writes the record; bytes it does not write keep what the buffer held.
    s32 vGetSaveState_4DE050(u8* pBuffer);
    // The record's rectangle, whatever point is asked for.
    PSX_RECT* vGetBoundingRect_4DD870(PSX_RECT* pRect, s32 pointIdx);
    void vAdd_4DDD90(BaseZaduzGameObject* pRider) { vAddCount_4975B0(pRider); }
    void vRemove_4DDDB0(BaseZaduzGameObject* pRider) { vRemoveCount_4975E0(pRider); }

    // Takes the floor away: every living object riding the door is told and loses the door's line.
    void Open_4DD960();
    // Lays the floor again along the record's top edge.
    void Add_To_Collisions_Array_4DDA20();

    s32 mTimer = 0;
    u16 mSwitchId = 0;
    s16 mState = eClosed_0;
    s16 mOpenValue = 0;
    s16 mDrawXOffset = 0;
    s16 mStayOpenTime = 0;
    s16 mSelfClosing = 0;
    // The record's top-left corner: where the door sounds from.
    FixedPoint mSoundX;
    FixedPoint mSoundY;
    s16 mX1 = 0;
    s16 mY1 = 0;
    s16 mX2 = 0;
    s16 mY2 = 0;

private:
    // The value closing writes into the switch.
    s8 ClosedValue() const;
    void SetAnimation(s32 animId);
};
