/*
 * Holds a path's collision lines in one table and answers what a ray hits first, which line
 * adjoins another and where a move along a chain ends. Lines read from the path block come first,
 * then spare slots for lines added during play; a slot whose rectangle is all zeros is free.
 * Factory_40CEC0 publishes the table in sCollisions_DArray_504C6C, where MoveOnLine_40CA20 finds
 * neighbours, so it has to run before lines are walked across joints. In a line's mRect, w and h
 * hold the second end point, not a size.
 */
#include "Map/HeskCollisions.hpp"

#include "Core/ByteReader.hpp"
#include "Core/HeskMath.hpp"
#include "Core/HeskMemory.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/LineRay.hpp"
#include "Map/LineWalk.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Hesk {

Collisions* sCollisions_DArray_504C6C = nullptr;

namespace {

constexpr s32 kNeighbourReach = 8;

// Searches the level table for the record that holds this very pointer; used just for the text of
// faults and warnings.
std::string PathNameOf(const CollisionInfo* info)
{
    for (s16 level = 0; level < kLevelRecordCount; ++level)
    {
        for (s16 path = 0; path < kPathsPerLevel; ++path)
        {
            const PathBlyRec* slot = Path_Get_Bly_Record_434650(static_cast<LevelIds>(level), static_cast<u16>(path));
            if (slot && slot->mCollisionInfo == info)
            {
                return "level " + std::to_string(level) + " path " + std::to_string(path) + " (" +
                       (slot->mBlyName ? slot->mBlyName : "") + ")";
            }
        }
    }
    return "a path outside the level table";
}

[[noreturn]] void CollisionFault(const CollisionInfo* info, const std::string& fault)
{
    const std::string text = "Path block of " + PathNameOf(info) + ": " + fault;
    Sys_FatalError(text.c_str());
}

// The reads follow the stored field order and advance the reader, so reordering them would shift
// the later fields.
PathLine ReadLine(ByteReader& reader)
{
    PathLine line{};
    line.mRect.x = reader.S16();
    line.mRect.y = reader.S16();
    line.mRect.w = reader.S16();
    line.mRect.h = reader.S16();
    line.mLineType = reader.U8();
    for (u8& unused : line.mUnused)
    {
        unused = reader.U8();
    }
    line.mPrevious = reader.S32();
    line.mNext = reader.S32();
    return line;
}

bool IsFree(const PathLine& line)
{
    return line.mRect.x == 0 && line.mRect.y == 0 && line.mRect.w == 0 && line.mRect.h == 0;
}

// Each axis is judged alone: (100, 50) and (108, 42) are near, (100, 50) and (109, 50) are not.
bool Near(s32 ax, s32 ay, s32 bx, s32 by)
{
    return std::abs(ax - bx) <= kNeighbourReach && std::abs(ay - by) <= kNeighbourReach;
}

} // namespace

void Collisions::Factory_40CEC0(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize)
{
    Collisions* collisions = hesk_new<Collisions>();
    if (!collisions)
    {
        Sys_FatalError("No memory for the collision lines");
    }
    sCollisions_DArray_504C6C = collisions;
    collisions->ctor_40CF30(info, pathResource, pathResourceSize);
}

void Collisions::ctor_40CF30(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize)
{
    if (!info)
    {
        Sys_FatalError("Collision lines without collision information");
    }
    const u32 lineCount = info->mNumCollisionItems;
    // Added to the lines' byte count in 64 bits below; in 32 bits a large offset could wrap round
    // and pass the fit check.
    const u32 offset = info->mCollisionOffset;
    // With no block the size is 0, so the fit check below rejects any path that has lines.
    const u32 size = pathResource ? pathResourceSize : 0;
    // The count is kept in 16 bits.
    if (lineCount > 0xFFFF)
    {
        CollisionFault(info, "the collision line count " + std::to_string(lineCount) + " is above 65535");
    }
    // Nothing is read for a path without lines, wherever its offset points.
    if (lineCount > 0 && static_cast<u64>(offset) + static_cast<u64>(lineCount) * sizeof(PathLine) > size)
    {
        CollisionFault(info, "the " + std::to_string(lineCount) + " collision lines at " + std::to_string(offset) +
                                 " do not fit (block size " + std::to_string(size) + ")");
    }

    // With 100 stored lines, slots 0 to 99 are static and the dynamic ones start at 100.
    const s32 slotCount = static_cast<s32>(lineCount) + kDynamicSlots;
    mPathLines = static_cast<PathLine*>(alloc_450740(static_cast<u64>(slotCount) * sizeof(PathLine)));
    if (!mPathLines)
    {
        CollisionFault(info, "no memory for " + std::to_string(slotCount) + " collision lines");
    }
    std::memset(mPathLines, 0, static_cast<std::size_t>(slotCount) * sizeof(PathLine));
    mStaticLineCount = static_cast<u16>(lineCount);
    mFirstDynamicSlot = static_cast<s32>(lineCount);
    mSlotCount = slotCount;

    ByteReader reader(pathResource, size);
    reader.Seek(offset);
    for (u32 i = 0; i < lineCount; ++i)
    {
        PathLine& line = mPathLines[i];
        line = ReadLine(reader);
        for (s32* link : {&line.mPrevious, &line.mNext})
        {
            // PreviousLine_40C940 and NextLine_40C9B0 index the table with a stored link
            // unchecked, so a bad one is caught here. The limit is the whole table, so a link into
            // the dynamic slots passes.
            if (*link != PathLine::kFindByPosition && (*link < 0 || *link >= mSlotCount))
            {
                LOG_WARNING("Collision line " << i << " of " << PathNameOf(info) << " links to line " << *link
                                              << ", which does not exist: it is found by position");
                *link = PathLine::kFindByPosition;
            }
        }
    }
}

void Collisions::dtor_40CFB0()
{
    hesk_delete_free_450770(mPathLines);
    mPathLines = nullptr;
    mStaticLineCount = 0;
    mFirstDynamicSlot = 0;
    mSlotCount = 0;
}

bool Collisions::HasFreeDynamicSlot() const
{
    for (s32 i = mFirstDynamicSlot; i < mSlotCount; ++i)
    {
        if (IsFree(mPathLines[i]))
        {
            return true;
        }
    }
    return false;
}

PathLine* Collisions::Add_Dynamic_Collision_Line_40C8A0(s16 x1, s16 y1, s16 x2, s16 y2, eLineTypes type)
{
    // The last slot is the fallback: when none is free its line is overwritten, so a caller that
    // must not lose one asks HasFreeDynamicSlot first.
    PathLine* slot = &mPathLines[mSlotCount - 1];
    for (s32 i = mFirstDynamicSlot; i < mSlotCount; ++i)
    {
        if (IsFree(mPathLines[i]))
        {
            slot = &mPathLines[i];
            break;
        }
    }
    slot->mRect.x = x1;
    slot->mRect.y = y1;
    slot->mRect.w = x2;
    slot->mRect.h = y2;
    slot->mLineType = type;
    // Dropping any links left in a reused slot makes its neighbours be looked up from the new end
    // points.
    slot->mPrevious = PathLine::kFindByPosition;
    slot->mNext = PathLine::kFindByPosition;
    return slot;
}

// The hit with the smallest parameter along the ray wins; on a tie the strict comparison keeps the
// lower slot. On a miss the line is set to null and hitX and hitY are not written.
s16 Collisions::RayCast_40C410(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                               FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    const LineRay::Ray ray = LineRay::RayOf(x1, y1, x2, y2);
    s32 best = LineRay::kNoHit;
    PathLine* bestLine = nullptr;
    for (s32 i = 0; i < mSlotCount; ++i)
    {
        PathLine& candidate = mPathLines[i];
        // Types wrap at 32: type 33 answers to mask bit 1, the same as type 1.
        if (!(typeMask & (1u << (candidate.mLineType % 32))))
        {
            continue;
        }
        const PSX_RECT& r = candidate.mRect;
        if (LineRay::BoxMisses(ray, r.x, r.y, r.w, r.h))
        {
            continue;
        }
        const s32 t = LineRay::LineParameter(ray, r.x, r.y, r.w, r.h);
        if (t < best)
        {
            best = t;
            bestLine = &candidate;
        }
    }
    if (best < LineRay::kNoHit)
    {
        LineRay::HitPoint(ray, best, hitX, hitY);
        *line = bestLine;
        return 1;
    }
    *line = nullptr;
    return 0;
}

// A stored link wins over position. Otherwise the first slot whose end lies near this line's start
// is taken, so slot order decides between several candidates.
PathLine* Collisions::PreviousLine_40C940(PathLine* line)
{
    if (line->mPrevious != PathLine::kFindByPosition)
    {
        return &mPathLines[line->mPrevious];
    }
    for (s32 i = 0; i < mSlotCount; ++i)
    {
        PathLine& other = mPathLines[i];
        if (Near(line->mRect.x, line->mRect.y, other.mRect.w, other.mRect.h))
        {
            return &other;
        }
    }
    return nullptr;
}

// The mirror of PreviousLine_40C940: this line's end is compared with the other lines' starts.
PathLine* Collisions::NextLine_40C9B0(PathLine* line)
{
    if (line->mNext != PathLine::kFindByPosition)
    {
        return &mPathLines[line->mNext];
    }
    for (s32 i = 0; i < mSlotCount; ++i)
    {
        PathLine& other = mPathLines[i];
        if (Near(line->mRect.w, line->mRect.h, other.mRect.x, other.mRect.y))
        {
            return &other;
        }
    }
    return nullptr;
}

PathLine* PathLine::MoveOnLine_40CA20(FixedPoint* x, FixedPoint* y, FixedPoint distance)
{
    // Lines of no length, or a chain that turns back on itself, could hand the walk around for
    // ever: it visits at most as many lines as there are slots.
    Collisions* collisions = sCollisions_DArray_504C6C;
    // Ten slots allow nine changes, ten lines counting the first. With no table no change is
    // allowed, and the walk has no neighbour to go to.
    const s32 maxChanges = collisions ? collisions->mSlotCount - 1 : 0;

    const auto endsOf = [](const PathLine& line) {
        return LineWalk::Ends{line.mRect.x, line.mRect.y, line.mRect.w, line.mRect.h};
    };
    const auto neighbour = [collisions](PathLine* line, bool forward) -> PathLine* {
        if (!collisions)
        {
            return nullptr;
        }
        return forward ? collisions->NextLine_40C9B0(line) : collisions->PreviousLine_40C940(line);
    };
    const LineWalk::Walked<PathLine> walked =
        LineWalk::Walk(this, x, y, distance, maxChanges, endsOf, neighbour, &Math_SquareRoot_FP_451210);
    if (walked.outcome == LineWalk::Outcome::eTooManyChanges)
    {
        LOG_ERROR("Stopped after visiting " << maxChanges + 1 << " lines with distance left");
        return nullptr;
    }
    return walked.line;
}

// Applied to a line's rectangle, this frees its slot, since IsFree looks at nothing else.
PSX_RECT* Rect_Clear_40C920(PSX_RECT* rect)
{
    rect->x = 0;
    rect->y = 0;
    rect->w = 0;
    rect->h = 0;
    return rect;
}

} // namespace Hesk
