#pragma once

#include "Core/BaseGameObject.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <array>

struct Path_TLV;

// Offsets of the explosion set's path record (kind 95, 34 bytes). The head's x1, y1 and x2 are the
// area's left, top and right.
namespace ExplosionSetRecord {
inline constexpr s32 kStartEnabled = 16; // taken only while no set is enabled
inline constexpr s32 kSwitchId = 18; // ids above 0 enable the set
inline constexpr s32 kDropItems = 20; // 1: items fall; anything else: the screen only trembles
inline constexpr s32 kStartDelay = 22;
inline constexpr s32 kFromTheRight = 24; // 1: the drops sweep from the right edge
inline constexpr s32 kDropInterval = 26;
inline constexpr s32 kEdgeGap = 28; // grid blocks
inline constexpr s32 kDropSpacing = 30; // grid blocks
inline constexpr s32 kBackground = 32; // non-zero: the half-size plane
inline constexpr s32 kSize = 34;
} // namespace ExplosionSetRecord

// The one controller of a bombardment: while it is enabled the whole frame trembles and, once a
// record of the camera has set it up, items fall one after another across the record's area,
// sweeping from one edge, with random blasts among them on the first level. A switch, its record or
// the mines alarm enables it. A camera change within the path suspends the drops until a record of
// the new camera sets it up again; a death reset or another path or level ends it. Not saved.
class ExplosionSet : public BaseGameObject
{
public:
    enum SetFlags : u16
    {
        kDropsItems = 0x1,
        kFromTheRightEdge = 0x2,
        kSetUpByRecord = 0x4,
    };

    // Pixel offsets of the trembling frame, by shake index.
    static constexpr std::array<PSX_Pos16, 8> kShakeOffsets = {{
        {0, -2}, {-2, 0}, {2, -2}, {-2, 2}, {0, -3}, {-3, 0}, {3, -3}, {-3, 3},
    }};

    ~ExplosionSet() override { dtor_414DB0(); }
    void dtor_414DB0();

    // Becomes the one set; a set made while there is one is dead at once and changes nothing.
    void ctor_414CA0();
    // Every field of the record is read first: a record too short for one is fatal.
    void Init_4151D0(Path_TLV* pTlv);
    // The mines alarm's way in.
    void Start_415300();

    void vUpdate() override { vUpdate_414E30(); }
    void vRender(PrimHeader** ppOt) override { vRender_4150D0(ppOt); }
    void vScreenChanged() override { vScreenChanged_415190(); }

    void vUpdate_414E30();
    void vRender_4150D0(PrimHeader** ppOt);
    void vScreenChanged_415190();

    // One per display buffer.
    Prim_ScreenOffset mScreenOffset[2] = {};
    // 0 to 7, running up and down.
    s16 mShakeIndex = 0;
    s16 mShakeStep = 0;
    // Updates left before the next drop.
    s16 mCountdown = 0;
    // Drops since the sweep last started at its edge.
    s16 mDropIndex = 0;
    s16 mAreaLeft = 0;
    // The items start here.
    s16 mAreaTop = 0;
    s16 mAreaWidth = 0;
    FixedPoint mSpriteScale;
    s16 mSwitchId = 0;
    s16 mDropInterval = 0;
    // Pixels.
    s16 mEdgeGap = 0;
    s16 mDropSpacing = 0;
    u16 mSetFlags = 0;

private:
    void DropItem();
};

// The one explosion set, or null.
extern ExplosionSet* pExplosionSet_5BBF68;

// Non-zero while a bombardment runs: the frame trembles of its own, so a blast's shake raises no
// shake event. It outlives the set: the next set clears it.
extern s16 bEnabled_5C1BB6;
