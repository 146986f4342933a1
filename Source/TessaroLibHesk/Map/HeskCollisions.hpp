#pragma once

#include "Core/Types.hpp"
#include "Map/HeskPathLine.hpp"
#include "Map/HeskPathTables.hpp"
#include "Math/FixedPoint.hpp"

namespace Hesk {

// The collision lines of the current path, followed by kDynamicSlots slots for lines that moving
// platforms add at run time. A slot whose four coordinates are 0 is free.
class Collisions
{
public:
    static constexpr s32 kDynamicSlots = 20;

    // Makes the set with the game's allocator, stores it in sCollisions_DArray_504C6C and constructs
    // it from the path's lines in its "Path" block of pathResourceSize bytes. The previous set is left
    // to the caller.
    static void Factory_40CEC0(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize);

    // Lines that do not lie inside the block are fatal, naming the path; a link that names no slot is
    // taken as a search by position, with a warning.
    void ctor_40CF30(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize);
    void dtor_40CFB0();

    // Whether a spare slot is free; callers that must not take over a line in use ask first.
    bool HasFreeDynamicSlot() const;
    // Fills the first free spare slot, or the last slot when none is free; both links are -1.
    PathLine* Add_Dynamic_Collision_Line_40C8A0(s16 x1, s16 y1, s16 x2, s16 y2, eLineTypes type);

    // Returns 1 and sets *line, *hitX and *hitY for the nearest line of typeMask that the segment
    // meets (the lower slot on a tie); otherwise 0 with *line null and the hit point untouched.
    s16 RayCast_40C410(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line, FixedPoint* hitX,
                       FixedPoint* hitY, u32 typeMask);

    // The linked line, or else the first slot (of any type, free ones too) whose other end lies
    // within 8 on both axes; null when there is none.
    PathLine* PreviousLine_40C940(PathLine* line);
    PathLine* NextLine_40C9B0(PathLine* line);

    PathLine* mPathLines = nullptr;
    u16 mStaticLineCount = 0;
    s32 mFirstDynamicSlot = 0;
    s32 mSlotCount = 0;
};

// The lines of the current path; null before the first path is entered.
extern Collisions* sCollisions_DArray_504C6C;

} // namespace Hesk
