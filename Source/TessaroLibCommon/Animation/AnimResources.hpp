#pragma once

#include "Core/Types.hpp"

#include <span>

// Animation ids and what each game needs to play one: the file holding it, the frame table's offset
// inside its "Anim" resource, the largest frame (the video memory to reserve) and the resource id.
// Two smaller tables do the same for the background animations kept in camera files and for the
// replacement palettes. The tables are shared by both games.

enum class AnimId : s32
{
    None = 0,
    Jex_Blow_1 = 1,
    Jex_Blow_Pal_4 = 4,
    Dust_Particle_692 = 692,
    Loading_Icon_694 = 694,
    Vortaal_Transform_518 = 518,
    Vortaal_Form_519 = 519,
    Vortaal_TransformBack_520 = 520,
    BirdPortal_TerminatorGrow_657 = 657,
    BirdPortal_Sparkle_658 = 658,
    BirdPortal_Flash_659 = 659,
    Vapor_695 = 695,
    BirdPortal_TerminatorShrink_705 = 705,
    BirdPortal_TerminatorIdle_706 = 706,
    Dove_Flying_754 = 754,
    Small_Explosion_758 = 758,
    EvilFart_767 = 767,
};

// Background animations that the sample menu level's start camera carries as "Anim" resources whose
// resource id is the background id.
enum class BgAnimId : s32
{
    None = 0,
    Menu_Decoration_1201 = 1201,
    Menu_Decoration_1202 = 1202,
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

// A null file name means the background animation does not exist in that game.
struct BgAnimRecordEntry
{
    const char* mFileName;
    s32 mFrameTableOffset;
    u16 mMaxW;
    u16 mMaxH;
};

struct BgAnimRecord
{
    s32 mId;
    BgAnimRecordEntry mMivo;
    BgAnimRecordEntry mHesk;
};

struct FlatBgAnimRecord
{
    s32 mId;
    const char* mFileName;
    s32 mFrameTableOffset;
    u16 mMaxW;
    u16 mMaxH;
};

// A null file name means the game has no such palette.
struct PalRecordEntry
{
    const char* mFileName;
    s32 mResourceId;
};

struct PalRecord
{
    s32 mId;
    PalRecordEntry mMivo;
    PalRecordEntry mHesk;
};

struct FlatPalRecord
{
    s32 mId;
    const char* mFileName;
    s32 mResourceId;
};

// The tables in program order: lookups scan from the first row, so the order is part of the data.
std::span<const AnimRecord> AnimRecordTable();
std::span<const BgAnimRecord> BgAnimRecordTable();
std::span<const PalRecord> PalRecordTable();

// The first row with the id, also when that game's entry is empty; no row is fatal
// ("Missing animation entry").
FlatAnimRecord AnimRec(bool isMivo, s32 id);
FlatAnimRecord AnimRec_Mivo(s32 id);
FlatAnimRecord AnimRec_Hesk(s32 id);
inline FlatAnimRecord AnimRec_Mivo(AnimId id)
{
    return AnimRec_Mivo(static_cast<s32>(id));
}

// No row is logged, then fatal.
FlatBgAnimRecord BgAnimRec(bool isMivo, s32 id);
FlatBgAnimRecord BgAnimRec_Mivo(s32 id);
FlatBgAnimRecord BgAnimRec_Hesk(s32 id);
inline FlatBgAnimRecord BgAnimRec_Mivo(BgAnimId id)
{
    return BgAnimRec_Mivo(static_cast<s32>(id));
}

// No row is fatal ("Missing pal entry").
FlatPalRecord PalRec(bool isMivo, s32 id);
FlatPalRecord PalRec_Mivo(s32 id);
FlatPalRecord PalRec_Hesk(s32 id);

// Diagnostics only: log when no row of the game has this frame table (with these sizes).
void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH);
void FrameTableOffsetExists(s32 frameTableOffset, bool isMivo);

// The sized check over the given tables: true when a background row or an animation row of the game
// holds the offset and both sizes, or when the second game's scan reaches the row that ends it.
bool FrameTableWithSizesKnown(std::span<const BgAnimRecord> bgRecords, std::span<const AnimRecord> animRecords,
                              s32 frameTableOffset, bool isMivo, s32 maxW, s32 maxH);
