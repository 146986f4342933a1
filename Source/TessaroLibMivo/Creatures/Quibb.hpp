#pragma once

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"

#include <cstddef>

struct PathLine;
struct Path_TLV;

// Offsets of the critter's path record (kind 84).
namespace QuibbRecord {
inline constexpr s32 kMoveTimeBase = 16;  // frames of the first move; later ones up to 20 longer
inline constexpr s32 kStartDirection = 18; // 1 moves left, others right
inline constexpr s32 kScale = 20;          // 0 full size, 1 half, others change nothing
inline constexpr s32 kSwitchId = 22;       // counted up by a burst when above 1
inline constexpr s32 kSize = 24;
} // namespace QuibbRecord

enum class QuibbState : s16
{
    eMoving_0 = 0,
    ePausing_1 = 1,
    eBursting_2 = 2,
};

// The small critter: crawls one unit every second frame along its floor, pauses now and then,
// turns at walls, line ends and the beasts' bounds, and bursts on a footstep point inside its
// rectangle (points of the previous frame) or under the web spinner's attack.
class Quibb : public BaseZaduzGameObject
{
public:
    static constexpr s32 kSaveStateSize = 44;
    static constexpr s32 kAnimBursting = 605;
    static constexpr s32 kAnimMoving = 606;
    static constexpr s32 kAnimPausing = 607;
    static constexpr s32 kResourceId = 306;

    enum QuibbFlags : u16
    {
        eMovingLeft = 0x1,
        // Set on the frames the critter moves.
        eStepToggle = 0x2,
    };

    // Every field of the record is read first: a record too short for one is fatal.
    void ctor_4C84E0(Path_TLV* pTlv, s32 tlvInfo);
    ~Quibb() override { dtor_4C8A40(); }
    void dtor_4C8A40();

    void vUpdate() override { vUpdate_4C8790(); }
    s32 vGetSaveState(u8* pBuffer) override { return vSaveState_4C8FC0(pBuffer); }
    s16 vTakeDamage(BaseGameObject* pFrom) override { return vTakeDamage_4C8BF0(pFrom); }
    void vOn_TLV_Collision(Path_TLV* pTlv) override { vOn_TLV_Collision_4C8C20(pTlv); }

    void vUpdate_4C8790();
    // 44, or 0 for an electrocuted critter.
    s32 vSaveState_4C8FC0(u8* pBuffer);
    // 1 when the attacker burst the critter (the web spinner only), else 0.
    s16 vTakeDamage_4C8BF0(BaseGameObject* pFrom);
    void vOn_TLV_Collision_4C8C20(Path_TLV* pTlv);

    void Burst_4C8AE0();
    void TurnRight();
    void TurnLeft();

    // Refuses a record cut short, a state outside 0 to 2, a frame below -1, a key naming another
    // kind of record and a path record too short for the critter before anything changes; a frame
    // past the moving animation's table before the critter is built (after loading its file when
    // that was not loaded, since only the file holds the table). A key naming no record of the
    // current path builds nothing.
    static s32 CreateFromSaveState_4C8DF0(const u8* pBuffer, std::size_t bytesLeft);

    // Called by the main loop at the start of every frame.
    static void Clear_Quibb_Step_Watch_Points_449A90();

    u16 mQuibbFlags = 0;
    s16 mSwitchId = 0;
    QuibbState mQuibbState = QuibbState::eMoving_0;
    s16 mMoveTimer = 0;
    s16 mMoveTimeBase = 0;
    PathLine* mQuibbLine = nullptr;
    // The line the last look for a line end ahead met: tried first by the next look, which it
    // usually settles without a search. Only a hint; it changes nothing the critter does.
    PathLine* mFloorAhead = nullptr;
    // Its own record at first, then the record under it after each move.
    Path_TLV* mQuibbTlv = nullptr;
    s32 mQuibbTlvInfo = -1;
    FixedPoint mQuibbScale;
};
