#pragma once

#include "Core/Types.hpp"

// Animation ids and what each game needs to play one: the file holding it, the frame table's offset
// inside its "Anim" resource, the largest frame (the video memory to reserve) and the resource id.
// The table is shared by both games; rows are added as the objects that use them are built.

enum class AnimId : s32
{
    None = 0,
    Jex_Blow_1 = 1,
    Jex_Blow_Pal_4 = 4,
    Dust_Particle_692 = 692,
    Loading_Icon_694 = 694,
    Vapor_695 = 695,
    Small_Explosion_758 = 758,
};

// One game's entry of a row; a null file name means the animation does not exist in that game.
struct AnimRecordEntry
{
    const char* mBanName;
    s32 mFrameTableOffset;
    u16 mMaxW;
    u16 mMaxH;
    s32 mResourceId;
    // 0: the animation's own palette; otherwise a palette record's id.
    s32 mPaletteId;
};

struct AnimRecord
{
    s32 mId;
    AnimRecordEntry mMivo;
    AnimRecordEntry mHesk;
};

// What a lookup returns: the row's id with one game's entry.
struct FlatAnimRecord
{
    s32 mId;
    const char* mBanName;
    s32 mFrameTableOffset;
    u16 mMaxW;
    u16 mMaxH;
    s32 mResourceId;
    s32 mPaletteId;
};

// The first row with the id, also when that game's entry is empty; no row is fatal
// ("Missing animation entry").
FlatAnimRecord AnimRec(bool isMivo, s32 id);
FlatAnimRecord AnimRec_Mivo(s32 id);
FlatAnimRecord AnimRec_Hesk(s32 id);
inline FlatAnimRecord AnimRec_Mivo(AnimId id)
{
    return AnimRec_Mivo(static_cast<s32>(id));
}

// Diagnostics only: log when no row of the game has this frame table (with these sizes).
void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH);
void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo);
