#pragma once

#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

struct CollisionInfo;

// One collision line, 20 bytes as stored in a "Path" resource. The line runs from (x1, y1) to
// (x2, y2), which is its forward direction. The four coordinates are kept as a rectangle record so
// that a platform can free its dynamic line with Rect_Clear_418040: mRect.x, mRect.y are (x1, y1)
// and mRect.w, mRect.h are (x2, y2), not a width and height.
struct PathLine
{
    static constexpr s16 kFindByPosition = -1;

    PSX_RECT mRect;
    u8 mLineType; // ray masks and linking use it modulo 32
    u8 mUnused;
    s16 mPrevious; // index of the previous line, kFindByPosition to search for it
    s16 mNext;     // index of the next line, kFindByPosition to search for it
    s16 mPrevious2;
    s16 mNext2;
    s16 mLineLength; // in pixels

    // Moves (x, y) by distance along this line and on across its neighbours. Returns the line the
    // position ends on, or null when it runs off an end that has no neighbour; the position is then
    // left where it was on the line it ran off.
    PathLine* MoveOnLine_418260(FixedPoint* x, FixedPoint* y, FixedPoint distance);
};
static_assert(sizeof(PathLine) == 20);

// Where a path's own lines lie: a grid of square cells over their boxes, each listing (in slot
// order) the lines whose boxes meet it, so that a search looks only at the lines near its box.
// Built when the lines are loaded; the dynamic slots are not in it and are always searched.
struct LineGrid
{
    s32 minX = 0;
    s32 minY = 0;
    s32 maxX = 0;
    s32 maxY = 0;
    s32 shift = 0; // a cell is 1 << shift pixels wide and high
    s32 columns = 0;
    s32 rows = 0;
    s32 lineCount = 0;
    u32* cellStarts = nullptr; // columns * rows + 1 offsets into cellLines
    u16* cellLines = nullptr;
    // The box of all the lines a cell lists (inverted when it lists none): a search box that misses
    // it meets none of them.
    struct CellBox
    {
        s16 minX;
        s16 maxX;
        s16 minY;
        s16 maxY;
    };
    CellBox* cellBoxes = nullptr;
    u64* marks = nullptr;      // one bit a line, all clear between searches
    // The lines' coordinates and types when it was built, for the checks of sCheckLineGrid.
    struct Seen
    {
        PSX_RECT rect;
        u8 type;
    };
    Seen* builtFrom = nullptr;
    bool stale = false;
};

// The collision lines of one path, followed by kDynamicSlots slots for lines that moving platforms
// add at run time. A dynamic slot is free when its four coordinates are 0. The searches look only at
// the dynamic slots that may be in use: those filled by Add_Dynamic_Collision_Line_417FA0 (or
// written and announced with LineChanged) and not freed by Rect_Clear_418040 since. A platform may
// move or retype its own line freely; a free slot filled any other way must be announced.
//
// The path's own lines stay as they were loaded: the searches find them through a grid built then,
// and answers kept from earlier searches are trusted while LinesGeneration stays the same. Code
// that moves one anyway or changes its type (Rect_Clear_418040 on the current set's lines does it
// itself) must call LineChanged.
class Collisions
{
public:
    static constexpr s32 kDynamicSlots = 40;
    // Link indices are 16-bit, so every slot must be reachable by one.
    static constexpr u32 kMaxStaticLines = 0x8000 - kDynamicSlots;

    // Copies the lines of the path out of its "Path" resource data of pathResourceSize bytes. Lines
    // that do not fit the data are fatal.
    void ctor_418930(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize);
    void dtor_4189F0();

    // Allocates a zero-filled set, stores it in sCollisions_DArray_5C1128 and constructs it. The
    // previous set is left to the caller.
    static void Factory_4188A0(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize);

    // Returns 1 and sets *line, *hitX and *hitY for the nearest line of typeMask that the segment
    // hits; otherwise returns 0, sets *line to null and leaves the hit point alone.
    s32 Raycast_417A60(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                       FixedPoint* hitX, FixedPoint* hitY, u32 typeMask);

    // The lines whose boxes meet a region (whole pixels, bounds inclusive), gathered once for
    // several casts inside it; past kMaxLines of them the casts search every line.
    struct RayRegion
    {
        static constexpr s32 kMaxLines = 128;
        s32 minX = 0;
        s32 maxX = 0;
        s32 minY = 0;
        s32 maxY = 0;
        // Only lines of these types are gathered (bit t for type t modulo 32, as a ray's mask names
        // them): the casts that look for other types too search every line.
        u32 typeMask = ~0u;
        s32 count = 0;
        bool overflowed = false;
        // Copies of the lines, side by side for the box test, and their slots.
        PathLine lines[kMaxLines];
        s32 slots[kMaxLines];
    };
    // Lists the region's lines of its types in slot order.
    void CollectLinesMeeting(RayRegion& region);
    // What Raycast_417A60 gives, found among the region's lines when the segment's box lies inside
    // the region and typeMask names none but the region's types, and among all lines otherwise. The
    // lines must not have changed since they were collected.
    s32 RaycastInRegion(const RayRegion& region, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2,
                        PathLine** line, FixedPoint* hitX, FixedPoint* hitY, u32 typeMask);

    // Whether Raycast_417A60 with these arguments would hit candidate, found by testing that line
    // alone: true only when candidate is one of this set's slots and the segment meets it as the
    // search tests each line, so the whole search would hit something too. A pointer to anything
    // else (a line of a set since freed, null) gives false and is not read.
    bool RayMeetsSlot(const PathLine* candidate, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2,
                      u32 typeMask) const;

    // Fills the first free dynamic slot (the last slot when none is free) with unlinked ends.
    PathLine* Add_Dynamic_Collision_Line_417FA0(s16 x1, s16 y1, s16 x2, s16 y2, s8 type);

    // Null for kFindByPosition and for an index that names no slot. Inline: chains are walked a
    // line at a time.
    PathLine* Get_Line_At_Idx_418070(s16 index)
    {
        if (index >= 0 && index < mSlotCount)
        {
            return &mPathLines[index];
        }
        return NoLineAt(index);
    }

    // The line linked to the start (previous) or end (next) of line, or else the first line of the
    // same type whose other end lies within 8 pixels; null when there is none. A stored link that
    // names no slot is searched for by position.
    PathLine* PreviousLine_4180A0(PathLine* line);
    PathLine* NextLine_418180(PathLine* line);

    // After a line's coordinates or type were written other than by Add_Dynamic_Collision_Line_417FA0:
    // when the line is one of the path's own, the grid is built again before the next search; a
    // dynamic slot so filled is searched from then on.
    void LineChanged(const PathLine* line);

    // Changes whenever a search of these lines might give another answer than before: after every
    // change of a dynamic slot (seen by comparing them with a copy) and of the path's own lines
    // (announced), and no two sets ever share one, so a kept answer is good while it holds.
    u32 LinesGeneration();

    // Ray casts test line boxes 16 at a time where the processor allows; tests set this to cover
    // the 8-at-a-time test on such processors too.
    static inline bool sNarrowRayFilterOnly = false;
    // Tests set this: every search first compares the path's own lines with what the grid was built
    // from and looks at the dynamic slots it would skip, and a difference (a line moved, or a free
    // slot filled, without LineChanged) is counted here and logged; the grid or the list of slots in
    // use is then mended, so the answer stays right.
    static inline bool sCheckLineGrid = false;
    static inline s32 sUnannouncedLineChanges = 0;

    PathLine* mPathLines = nullptr;
    s16 mStaticLineCount = 0;
    s32 mFirstDynamicSlot = 0;
    s32 mSlotCount = 0;

private:
    // Hands fn the slots of the lines whose boxes meet the box, in slot order.
    template <class Fn>
    void ForEachLineMeeting(s32 minX, s32 maxX, s32 minY, s32 maxY, Fn&& fn);
    void BuildLineGrid();
    void FreeLineGrid();
    // The checks of sCheckLineGrid, before a search.
    void CheckLineGrid();
    void NewGeneration();
    // The dynamic slot a pointer names, or -1.
    s32 DynamicSlotOf(const void* at) const;
    // Called by Rect_Clear_418040 after it zeroed rect.
    void RectCleared(const PSX_RECT* rect);
    friend PSX_RECT* Rect_Clear_418040(PSX_RECT* rect);

    s32 Raycast_Search(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                       FixedPoint* hitX, FixedPoint* hitY, u32 typeMask);
    // The slot a stored link names, or null when it names none.
    PathLine* LinkedLine(s16 index);
    // Get_Line_At_Idx_418070's answer for an index outside the slots: null, with a warning unless it
    // asks for a search by position.
    PathLine* NoLineAt(s16 index) const;

    LineGrid mGrid;
    // Bit k: dynamic slot k may hold a line. A slot without its bit is free.
    u64 mDynamicInUse = 0;
    static_assert(kDynamicSlots <= 64);
    // The dynamic slots in use and their lines as LinesGeneration last saw them.
    u64 mDynamicSeenInUse = 0;
    PathLine* mDynamicSeen = nullptr;
    u32 mGeneration = 0;
    static inline u32 sLastGeneration = 0;
};

// Zeroes the rectangle's four fields; null is left alone. Returns rect. A line of the current set
// is announced to it as changed.
PSX_RECT* Rect_Clear_418040(PSX_RECT* rect);

// The lines of the current path; null before the first path is entered.
extern Collisions* sCollisions_DArray_5C1128;

// A ray through the current path's lines; before the first path is entered nothing is hit (the
// line is set to none and 0 comes back).
s32 RaycastCurrentPath(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line, FixedPoint* hitX,
                       FixedPoint* hitY, u32 mask);
