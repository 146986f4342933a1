#include "Map/Collisions.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/LineRay.hpp"
#include "Map/LineWalk.hpp"
#include "Map/PathTables.hpp"
#include "Math/Math.hpp"
#include "Menus/DebugDraw.hpp"
#include "Renderer/PixelGroups.hpp"

#include <emmintrin.h>
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

Collisions* sCollisions_DArray_5C1128 = nullptr;

s32 RaycastCurrentPath(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line, FixedPoint* hitX,
                       FixedPoint* hitY, u32 mask)
{
    if (!sCollisions_DArray_5C1128)
    {
        *line = nullptr;
        return 0;
    }
    return sCollisions_DArray_5C1128->Raycast_417A60(x1, y1, x2, y2, line, hitX, hitY, mask);
}

static_assert(std::is_same_v<CollisionFactoryFn, decltype(&Collisions::Factory_4188A0)>);

namespace {

constexpr s32 kNeighbourReach = 8;

std::string PathNameOf(const CollisionInfo* info)
{
    for (s16 level = 0; level < kLevelCount; ++level)
    {
        const PathBlyRec* records = sLevelRecords[level].blyRecords;
        if (!records)
        {
            continue;
        }
        for (s16 path = 0; path < kPathsPerLevel; ++path)
        {
            if (records[path].collisionInfo == info)
            {
                return "level " + std::to_string(level) + " path " + std::to_string(path) + " (" +
                       Path_Get_PathBnd_Name(static_cast<LevelIds>(level)) + ")";
            }
        }
    }
    return "a path outside the level tables";
}

[[noreturn]] void CollisionFault(const CollisionInfo* info, const std::string& fault)
{
    const std::string text = "Path resource of " + PathNameOf(info) + ": " + fault;
    Sys_FatalError(text.c_str());
}

PathLine ReadLine(ByteReader& reader)
{
    PathLine line{};
    line.mRect.x = reader.S16();
    line.mRect.y = reader.S16();
    line.mRect.w = reader.S16();
    line.mRect.h = reader.S16();
    line.mLineType = reader.U8();
    line.mUnused = reader.U8();
    line.mPrevious = reader.S16();
    line.mNext = reader.S16();
    line.mPrevious2 = reader.S16();
    line.mNext2 = reader.S16();
    line.mLineLength = reader.S16();
    return line;
}

bool IsFree(const PathLine& line)
{
    return line.mRect.x == 0 && line.mRect.y == 0 && line.mRect.w == 0 && line.mRect.h == 0;
}

bool SameType(const PathLine& a, const PathLine& b)
{
    return (a.mLineType & 31) == (b.mLineType & 31);
}

bool Near(s32 ax, s32 ay, s32 bx, s32 by)
{
    return std::abs(ax - bx) <= kNeighbourReach && std::abs(ay - by) <= kNeighbourReach;
}

} // namespace

// ---- Building ----------------------------------------------------------------------------------

void Collisions::ctor_418930(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize)
{
    if (!info)
    {
        Sys_FatalError("Collision lines without collision information");
    }
    const u32 lineCount = info->lineCount;
    const u32 offset = info->collisionOffset;
    const u32 size = pathResource ? pathResourceSize : 0;
    if (lineCount > kMaxStaticLines)
    {
        CollisionFault(info, "the collision line count " + std::to_string(lineCount) + " is above " +
                                 std::to_string(kMaxStaticLines));
    }
    // Nothing is read for a path without lines, wherever its offset points.
    if (lineCount > 0 && static_cast<u64>(offset) + static_cast<u64>(lineCount) * sizeof(PathLine) > size)
    {
        CollisionFault(info, "the " + std::to_string(lineCount) + " collision lines at " + std::to_string(offset) +
                                 " do not fit (resource size " + std::to_string(size) + ")");
    }

    const s32 slotCount = static_cast<s32>(lineCount) + kDynamicSlots;
    mPathLines = static_cast<PathLine*>(mivo_new_malloc_4954D0(static_cast<std::size_t>(slotCount) * sizeof(PathLine)));
    if (!mPathLines)
    {
        CollisionFault(info, "no memory for " + std::to_string(slotCount) + " collision lines");
    }
    mStaticLineCount = static_cast<s16>(lineCount);
    mFirstDynamicSlot = static_cast<s32>(lineCount);
    mSlotCount = slotCount;

    ByteReader reader(pathResource, size);
    reader.Seek(offset);
    for (u32 i = 0; i < lineCount; ++i)
    {
        mPathLines[i] = ReadLine(reader);
    }
    // Free dynamic slots are all zero, links included.
    std::memset(&mPathLines[mFirstDynamicSlot], 0, kDynamicSlots * sizeof(PathLine));
    mDynamicInUse = 0;
    mDynamicSeenInUse = 0;
    BuildLineGrid();
    mivo_delete_free_495540(mDynamicSeen);
    mDynamicSeen = static_cast<PathLine*>(mivo_new_malloc_4954D0(kDynamicSlots * sizeof(PathLine)));
    if (!mDynamicSeen)
    {
        CollisionFault(info, "no memory for a copy of the dynamic collision lines");
    }
    std::memset(mDynamicSeen, 0, kDynamicSlots * sizeof(PathLine));
    NewGeneration();

    for (s32 i = 0; i < mFirstDynamicSlot; ++i)
    {
        for (const s16 link : {mPathLines[i].mPrevious, mPathLines[i].mNext})
        {
            if (link != PathLine::kFindByPosition && !LinkedLine(link))
            {
                LOG_WARNING("Collision line " << i << " of " << PathNameOf(info) << " links to line " << link
                                              << ", which does not exist: it is found by position");
            }
        }
    }
}

void Collisions::dtor_4189F0()
{
    FreeLineGrid();
    mivo_delete_free_495540(mDynamicSeen);
    mDynamicSeen = nullptr;
    mDynamicInUse = 0;
    mDynamicSeenInUse = 0;
    mivo_delete_free_495540(mPathLines);
    mPathLines = nullptr;
    mStaticLineCount = 0;
    mFirstDynamicSlot = 0;
    mSlotCount = 0;
}

void Collisions::Factory_4188A0(const CollisionInfo* info, const u8* pathResource, u32 pathResourceSize)
{
    Collisions* collisions = mivo_new<Collisions>();
    if (!collisions)
    {
        Sys_FatalError("No memory for the collision lines");
    }
    sCollisions_DArray_5C1128 = collisions;
    collisions->ctor_418930(info, pathResource, pathResourceSize);
}

// ---- Ray casts ---------------------------------------------------------------------------------

namespace {

// The raycast display shows each ray the search answered.
s32 Shown(s32 hit, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, const FixedPoint* hitX,
          const FixedPoint* hitY)
{
    DebugDraw_QueueRay(x1, y1, x2, y2, hit, hit ? *hitX : FixedPoint{}, hit ? *hitY : FixedPoint{});
    return hit;
}

} // namespace

s32 Collisions::Raycast_417A60(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                               FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    return Shown(Raycast_Search(x1, y1, x2, y2, line, hitX, hitY, typeMask), x1, y1, x2, y2, hitX, hitY);
}

namespace {

// The segment's integer bounds, in the form the box test below compares against. A segment's
// bounds always fit 16 bits: a 16.16 value's integer part does.
struct RayBounds
{
    s32 minX;
    s32 maxX;
    s32 minY;
    s32 maxY;
};

// Box test of lines two at a time, on the four 16-bit coordinates of each. A line's box misses
// the segment's when min(lx1, lx2) > maxX, or max(lx1, lx2) < minX (the same for y). With the
// second ends' bits inverted (~a > ~b exactly when a < b, without the overflow of negation), both
// become one signed compare of [min x, min y, ~max x, ~max y] against [maxX, maxY, ~minX, ~minY],
// and the min of a line with its ends swapped gives that vector.
class BoxFilter
{
public:
    explicit BoxFilter(const RayBounds& b)
        : mLimit(_mm_setr_epi16(static_cast<s16>(b.maxX), static_cast<s16>(b.maxY), static_cast<s16>(~b.minX),
                                static_cast<s16>(~b.minY), static_cast<s16>(b.maxX), static_cast<s16>(b.maxY),
                                static_cast<s16>(~b.minX), static_cast<s16>(~b.minY)))
        , mSecondEnds(_mm_setr_epi16(0, 0, -1, -1, 0, 0, -1, -1))
        , mAllBits(_mm_set1_epi16(-1))
    {
    }

    // Bit k is set when line k of the eight from lines on meets the segment's box.
    u32 Meets8(const PathLine* lines) const
    {
        // Each line's four 16-bit results are 0 when its box meets the segment's; pack them into
        // one 32-bit lane per line, four lines to a register.
        const __m128i first = _mm_packs_epi16(Misses2(lines), Misses2(lines + 2));
        const __m128i second = _mm_packs_epi16(Misses2(lines + 4), Misses2(lines + 6));
        const __m128i zero = _mm_setzero_si128();
        const u32 low = static_cast<u32>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(first, zero))));
        const u32 high = static_cast<u32>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(second, zero))));
        return low | high << 4;
    }

private:
    // Per 16-bit lane of two lines: all ones where that side of the box misses.
    __m128i Misses2(const PathLine* lines) const
    {
        // The 64-bit loads may alias anything and need no alignment.
        const __m128i ends = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&lines[0].mRect)),
                                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&lines[1].mRect)));
        // [x1, y1, ~x2, ~y2] against [x2, y2, ~x1, ~y1].
        const __m128i ordered = _mm_xor_si128(ends, mSecondEnds);
        const __m128i swapped = _mm_xor_si128(_mm_shuffle_epi32(ordered, _MM_SHUFFLE(2, 3, 0, 1)), mAllBits);
        return _mm_cmpgt_epi16(_mm_min_epi16(ordered, swapped), mLimit);
    }

    __m128i mLimit;
    __m128i mSecondEnds;
    __m128i mAllBits;
};

// The same box test on four lines to a 256-bit register, for processors that have it; a line's
// four 16-bit results are then one 64-bit lane, which is zero when its box meets the segment's.
#define WIDE_RAY_FILTER [[gnu::target("avx2")]]

WIDE_RAY_FILTER inline u32 Meets4Wide(const PathLine* lines, __m256i limit, __m256i secondEnds)
{
    const auto end = [&](s32 k) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&lines[k].mRect)); };
    const __m256i ends = _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_unpacklo_epi64(end(0), end(1))),
                                                 _mm_unpacklo_epi64(end(2), end(3)), 1);
    const __m256i ordered = _mm256_xor_si256(ends, secondEnds);
    const __m256i swapped =
        _mm256_xor_si256(_mm256_shuffle_epi32(ordered, _MM_SHUFFLE(2, 3, 0, 1)), _mm256_set1_epi16(-1));
    const __m256i misses = _mm256_cmpgt_epi16(_mm256_min_epi16(ordered, swapped), limit);
    const __m256i meets = _mm256_cmpeq_epi64(misses, _mm256_setzero_si256());
    return static_cast<u32>(_mm256_movemask_pd(_mm256_castsi256_pd(meets)));
}

// For each run of sixteen lines from lines, a mask of those whose boxes meet the box b. Nothing is
// called from here: code without 256-bit vectors run while their upper halves are in use is slow.
WIDE_RAY_FILTER void MeetMasksWide(const PathLine* lines, s32 runs, const RayBounds& b, u16* masks)
{
    const __m128i limit = _mm_setr_epi16(static_cast<s16>(b.maxX), static_cast<s16>(b.maxY), static_cast<s16>(~b.minX),
                                         static_cast<s16>(~b.minY), static_cast<s16>(b.maxX), static_cast<s16>(b.maxY),
                                         static_cast<s16>(~b.minX), static_cast<s16>(~b.minY));
    const __m256i wideLimit = _mm256_broadcastsi128_si256(limit);
    const __m256i secondEnds = _mm256_set_epi16(-1, -1, 0, 0, -1, -1, 0, 0, -1, -1, 0, 0, -1, -1, 0, 0);
    for (s32 run = 0; run < runs; ++run)
    {
        const PathLine* from = &lines[16 * run];
        masks[run] = static_cast<u16>(Meets4Wide(from, wideLimit, secondEnds) |
                                      Meets4Wide(from + 4, wideLimit, secondEnds) << 4 |
                                      Meets4Wide(from + 8, wideLimit, secondEnds) << 8 |
                                      Meets4Wide(from + 12, wideLimit, secondEnds) << 12);
    }
}

[[gnu::always_inline]] inline bool BoxMisses(const PathLine& line, const RayBounds& b)
{
    const s32 lx1 = line.mRect.x;
    const s32 ly1 = line.mRect.y;
    const s32 lx2 = line.mRect.w;
    const s32 ly2 = line.mRect.h;
    return b.maxX < std::min(lx1, lx2) || std::max(lx1, lx2) < b.minX || b.maxY < std::min(ly1, ly2) ||
           std::max(ly1, ly2) < b.minY;
}

} // namespace

namespace {

// One segment's search for the nearest line: lines are offered in slot order and only a strictly
// nearer one replaces the best, so the lowest slot wins among equally near lines.
class RaySearch
{
public:
    RaySearch(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, u32 typeMask)
        : mRay(LineRay::RayOf(x1, y1, x2, y2)),
          mTypeMask(typeMask)
    {
        bounds = RayBounds{mRay.minX, mRay.maxX, mRay.minY, mRay.maxY};
    }

    // A line whose box meets the segment's.
    void Offer(PathLine& candidate)
    {
        if (!(mTypeMask & (1u << (candidate.mLineType & 31))))
        {
            return;
        }
        const s32 t = LineRay::LineParameter(mRay, candidate.mRect.x, candidate.mRect.y, candidate.mRect.w,
                                             candidate.mRect.h);
        if (t < mBest)
        {
            mBest = t;
            mBestLine = &candidate;
        }
    }

    // The cast's answer, as Raycast_417A60 gives it.
    s32 Finish(PathLine** line, FixedPoint* hitX, FixedPoint* hitY) const
    {
        if (mBest < kNoHit)
        {
            LineRay::HitPoint(mRay, mBest, hitX, hitY);
            *line = mBestLine;
            return 1;
        }
        *line = nullptr;
        return 0;
    }

    RayBounds bounds;

private:
    static constexpr s32 kNoHit = LineRay::kNoHit;

    LineRay::Ray mRay;
    u32 mTypeMask;
    s32 mBest = kNoHit;
    PathLine* mBestLine = nullptr;
};

// Hands fn the slots of the first count lines whose boxes meet the box b, in slot order. Most lines
// miss it: that test runs on sixteen or eight lines at a time.
template <class Fn>
void ForEachOfLinesMeeting(const PathLine* lines, s32 count, const RayBounds& b, Fn&& fn)
{
    s32 i = 0;
    if (PixelGroups::ProcessorHasAvx2() && !Collisions::sNarrowRayFilterOnly)
    {
        // A block of runs' masks at a time, then their lines in slot order.
        constexpr s32 kRunsPerBlock = 32;
        u16 masks[kRunsPerBlock];
        while (i + 16 <= count)
        {
            const s32 runs = std::min(kRunsPerBlock, (count - i) / 16);
            MeetMasksWide(&lines[i], runs, b, masks);
            for (s32 run = 0; run < runs; ++run, i += 16)
            {
                for (u32 left = masks[run]; left; left &= left - 1)
                {
                    fn(i + std::countr_zero(left));
                }
            }
        }
        // The last lines as the end of a run of sixteen that overlaps the runs done, without the
        // lines those offered.
        if (i < count && count >= 16)
        {
            MeetMasksWide(&lines[count - 16], 1, b, masks);
            const s32 done = 16 - (count - i);
            for (u32 left = u32{masks[0]} >> done; left; left &= left - 1)
            {
                fn(i + std::countr_zero(left));
            }
            return;
        }
    }
    const BoxFilter filter(b);
    for (; i + 8 <= count; i += 8)
    {
        u32 left = filter.Meets8(&lines[i]);
        while (left)
        {
            fn(i + std::countr_zero(left));
            left &= left - 1;
        }
    }
    for (; i < count; ++i)
    {
        if (!BoxMisses(lines[i], b))
        {
            fn(i);
        }
    }
}

} // namespace

// ---- The grid of the path's own lines ------------------------------------------------------------

namespace {

// A finer grid looks at fewer lines but visits more cells and lists long lines in more of them.
constexpr s32 kFinestCellShift = 5;
constexpr s32 kMaxGridSide = 1024;
constexpr s64 kMaxGridCells = 65536;
// A search walks all the path's lines instead of its cells' lists when it would visit more than a
// quarter as many cells as there are lines, or look at more than a third as many entries: a cell
// costs about what four lines of the walk cost, an entry about what three do.
constexpr s32 kLinesPerCellVisited = 4;
constexpr s32 kLinesPerEntry = 3;
// A cell listing fewer lines than this has them marked without its box being tested first.
constexpr u32 kEntriesWorthTheCellBox = 4;
constexpr s32 kColumnsWorthTheCellBoxes = 2;
// So few lines are walked as fast as the cells are looked at.
constexpr s32 kFewestLinesForTheGrid = 96;

template <class T>
T* NewArray(s64 count)
{
    return static_cast<T*>(mivo_new_malloc_4954D0(static_cast<std::size_t>(count) * sizeof(T)));
}

struct CellSpan
{
    s32 column0;
    s32 column1;
    s32 row0;
    s32 row1;
};

// The cells a box within the grid's bounds meets.
CellSpan CellsOf(const LineGrid& grid, s32 minX, s32 maxX, s32 minY, s32 maxY)
{
    const auto column = [&](s32 x) { return (std::clamp(x, grid.minX, grid.maxX) - grid.minX) >> grid.shift; };
    const auto row = [&](s32 y) { return (std::clamp(y, grid.minY, grid.maxY) - grid.minY) >> grid.shift; };
    return CellSpan{column(minX), column(maxX), row(minY), row(maxY)};
}

CellSpan CellsOfLine(const LineGrid& grid, const PSX_RECT& r)
{
    return CellsOf(grid, std::min<s32>(r.x, r.w), std::max<s32>(r.x, r.w), std::min<s32>(r.y, r.h),
                   std::max<s32>(r.y, r.h));
}

bool SameCoordinates(const PSX_RECT& a, const PSX_RECT& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

void Collisions::FreeLineGrid()
{
    mivo_delete_free_495540(mGrid.cellStarts);
    mivo_delete_free_495540(mGrid.cellLines);
    mivo_delete_free_495540(mGrid.cellBoxes);
    mivo_delete_free_495540(mGrid.marks);
    mivo_delete_free_495540(mGrid.builtFrom);
    mGrid = LineGrid{};
}

void Collisions::NewGeneration()
{
    mGeneration = ++sLastGeneration;
}

u32 Collisions::LinesGeneration()
{
    if (sCheckLineGrid)
    {
        CheckLineGrid();
    }
    if (!mDynamicSeen)
    {
        return mGeneration;
    }
    // The slots out of use are free and stay so: only those in use can have changed.
    const PathLine* const dynamic = &mPathLines[mFirstDynamicSlot];
    bool changed = mDynamicInUse != mDynamicSeenInUse;
    for (u64 left = mDynamicInUse; left && !changed; left &= left - 1)
    {
        const s32 k = std::countr_zero(left);
        changed = std::memcmp(&mDynamicSeen[k], &dynamic[k], sizeof(PathLine)) != 0;
    }
    if (changed)
    {
        std::memcpy(mDynamicSeen, dynamic, static_cast<std::size_t>(mSlotCount - mFirstDynamicSlot) * sizeof(PathLine));
        mDynamicSeenInUse = mDynamicInUse;
        NewGeneration();
    }
    return mGeneration;
}

void Collisions::CheckLineGrid()
{
    for (s32 k = 0; k < mSlotCount - mFirstDynamicSlot; ++k)
    {
        if (!(mDynamicInUse & u64{1} << k) && !IsFree(mPathLines[mFirstDynamicSlot + k]))
        {
            ++sUnannouncedLineChanges;
            LOG_ERROR("Collision line " << mFirstDynamicSlot + k << " was filled without being announced");
            mDynamicInUse |= u64{1} << k;
        }
    }
    if (!mGrid.builtFrom || mGrid.stale)
    {
        return;
    }
    for (s32 i = 0; i < mGrid.lineCount; ++i)
    {
        const LineGrid::Seen& seen = mGrid.builtFrom[i];
        if (!SameCoordinates(seen.rect, mPathLines[i].mRect) || seen.type != mPathLines[i].mLineType)
        {
            ++sUnannouncedLineChanges;
            LOG_ERROR("Collision line " << i << " changed without being announced");
            LineChanged(&mPathLines[i]);
            return;
        }
    }
}

void Collisions::BuildLineGrid()
{
    FreeLineGrid();
    const s32 count = mFirstDynamicSlot;
    if (count <= 0 || !mPathLines)
    {
        return;
    }

    LineGrid grid;
    grid.lineCount = count;
    grid.minX = grid.minY = std::numeric_limits<s32>::max();
    grid.maxX = grid.maxY = std::numeric_limits<s32>::min();
    for (s32 i = 0; i < count; ++i)
    {
        const PSX_RECT& r = mPathLines[i].mRect;
        grid.minX = std::min({grid.minX, s32{r.x}, s32{r.w}});
        grid.maxX = std::max({grid.maxX, s32{r.x}, s32{r.w}});
        grid.minY = std::min({grid.minY, s32{r.y}, s32{r.h}});
        grid.maxY = std::max({grid.maxY, s32{r.y}, s32{r.h}});
    }

    // The finest cells whose grid stays small and lists each line about as many times as a
    // search would test it anyway; coordinates are 16-bit, so a cell of 1 << 16 always does.
    s64 entries = 0;
    for (grid.shift = kFinestCellShift;; ++grid.shift)
    {
        grid.columns = ((grid.maxX - grid.minX) >> grid.shift) + 1;
        grid.rows = ((grid.maxY - grid.minY) >> grid.shift) + 1;
        if (grid.shift < 16 && (grid.columns > kMaxGridSide || grid.rows > kMaxGridSide ||
                                s64{grid.columns} * grid.rows > kMaxGridCells))
        {
            continue;
        }
        entries = 0;
        for (s32 i = 0; i < count; ++i)
        {
            const CellSpan span = CellsOfLine(grid, mPathLines[i].mRect);
            entries += s64{span.column1 - span.column0 + 1} * (span.row1 - span.row0 + 1);
        }
        if (grid.shift >= 16 || entries <= 8 * s64{count} + 4096)
        {
            break;
        }
    }

    const s64 cells = s64{grid.columns} * grid.rows;
    const s64 markWords = (count + 63) / 64;
    grid.cellStarts = NewArray<u32>(cells + 1);
    grid.cellLines = NewArray<u16>(std::max<s64>(entries, 1));
    grid.cellBoxes = NewArray<LineGrid::CellBox>(cells);
    grid.marks = NewArray<u64>(markWords);
    grid.builtFrom = NewArray<LineGrid::Seen>(count);
    if (!grid.cellStarts || !grid.cellLines || !grid.cellBoxes || !grid.marks || !grid.builtFrom)
    {
        Sys_FatalError("No memory for the grid of the collision lines");
    }
    std::memset(grid.cellStarts, 0, static_cast<std::size_t>(cells + 1) * sizeof(u32));
    std::memset(grid.marks, 0, static_cast<std::size_t>(markWords) * sizeof(u64));
    std::fill(grid.cellBoxes, grid.cellBoxes + cells,
              LineGrid::CellBox{std::numeric_limits<s16>::max(), std::numeric_limits<s16>::min(),
                                std::numeric_limits<s16>::max(), std::numeric_limits<s16>::min()});

    // Counted, then placed: each cell's lines end up in slot order.
    const auto eachCell = [&](s32 i, auto&& fn) {
        const CellSpan span = CellsOfLine(grid, mPathLines[i].mRect);
        for (s32 row = span.row0; row <= span.row1; ++row)
        {
            for (s32 column = span.column0; column <= span.column1; ++column)
            {
                fn(row * grid.columns + column);
            }
        }
    };
    for (s32 i = 0; i < count; ++i)
    {
        grid.builtFrom[i] = LineGrid::Seen{mPathLines[i].mRect, mPathLines[i].mLineType};
        const PSX_RECT& r = mPathLines[i].mRect;
        eachCell(i, [&](s32 cell) {
            ++grid.cellStarts[cell + 1];
            LineGrid::CellBox& box = grid.cellBoxes[cell];
            box.minX = std::min({box.minX, r.x, r.w});
            box.maxX = std::max({box.maxX, r.x, r.w});
            box.minY = std::min({box.minY, r.y, r.h});
            box.maxY = std::max({box.maxY, r.y, r.h});
        });
    }
    for (s64 cell = 0; cell < cells; ++cell)
    {
        grid.cellStarts[cell + 1] += grid.cellStarts[cell];
    }
    std::vector<u32> next(grid.cellStarts, grid.cellStarts + cells);
    for (s32 i = 0; i < count; ++i)
    {
        eachCell(i, [&](s32 cell) { grid.cellLines[next[static_cast<std::size_t>(cell)]++] = static_cast<u16>(i); });
    }
    mGrid = grid;
}

void Collisions::LineChanged(const PathLine* line)
{
    const auto at = reinterpret_cast<std::uintptr_t>(line);
    const auto first = reinterpret_cast<std::uintptr_t>(mPathLines);
    if (mPathLines && at >= first && at < first + static_cast<std::uintptr_t>(mFirstDynamicSlot) * sizeof(PathLine))
    {
        mGrid.stale = true;
        NewGeneration();
    }
    else if (const s32 k = DynamicSlotOf(line); k >= 0)
    {
        mDynamicInUse |= u64{1} << k;
    }
}

s32 Collisions::DynamicSlotOf(const void* at) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(at);
    const auto first = reinterpret_cast<std::uintptr_t>(mPathLines + mFirstDynamicSlot);
    if (!mPathLines || address < first ||
        address - first >= static_cast<std::uintptr_t>(mSlotCount - mFirstDynamicSlot) * sizeof(PathLine) ||
        (address - first) % sizeof(PathLine) != 0)
    {
        return -1;
    }
    return static_cast<s32>((address - first) / sizeof(PathLine));
}

void Collisions::RectCleared(const PSX_RECT* rect)
{
    // mRect is a line's first member.
    if (const s32 k = DynamicSlotOf(rect); k >= 0)
    {
        mDynamicInUse &= ~(u64{1} << k);
    }
}

template <class Fn>
void Collisions::ForEachLineMeeting(s32 minX, s32 maxX, s32 minY, s32 maxY, Fn&& fn)
{
    const RayBounds b{minX, maxX, minY, maxY};
    PathLine* const lines = mPathLines;
    if (sCheckLineGrid)
    {
        CheckLineGrid();
    }
    if (mGrid.stale)
    {
        BuildLineGrid();
    }

    // The path's own lines, from the cells the box meets.
    const LineGrid& grid = mGrid;
    const s32 first = mFirstDynamicSlot;
    if (grid.lineCount > 0 && grid.lineCount < kFewestLinesForTheGrid)
    {
        ForEachOfLinesMeeting(lines, first, b, fn);
    }
    else if (grid.lineCount > 0 && minX <= grid.maxX && maxX >= grid.minX && minY <= grid.maxY && maxY >= grid.minY)
    {
        const CellSpan span = CellsOf(grid, minX, maxX, minY, maxY);
        const s32 columns = span.column1 - span.column0 + 1;
        const s32 cells = columns * (span.row1 - span.row0 + 1);
        s64 entries = 0;
        if (cells * kLinesPerCellVisited <= grid.lineCount)
        {
            for (s32 row = span.row0; row <= span.row1; ++row)
            {
                const s32 rowStart = row * grid.columns;
                entries += grid.cellStarts[rowStart + span.column1 + 1] - grid.cellStarts[rowStart + span.column0];
            }
        }
        // A long level ray's row holds many lines above or below it: the cells whose lines' box the
        // search box misses are passed over, and counted out when there seem too many entries.
        const auto cellMeets = [&](s32 cell) {
            const LineGrid::CellBox& box = grid.cellBoxes[cell];
            return !(b.maxX < box.minX || box.maxX < b.minX || b.maxY < box.minY || box.maxY < b.minY);
        };
        // Short rays meet few cells, and mostly lines in each: only a search across several
        // columns tests the boxes of the cells it marks.
        const bool testCellBoxes = columns > kColumnsWorthTheCellBoxes;
        const bool byCellBoxes = cells * kLinesPerCellVisited <= grid.lineCount &&
                                     entries * kLinesPerEntry > grid.lineCount;
        if (byCellBoxes)
        {
            entries = 0;
            for (s32 row = span.row0; row <= span.row1; ++row)
            {
                const s32 rowStart = row * grid.columns;
                for (s32 cell = rowStart + span.column0; cell <= rowStart + span.column1; ++cell)
                {
                    if (cellMeets(cell))
                    {
                        entries += grid.cellStarts[cell + 1] - grid.cellStarts[cell];
                    }
                }
            }
        }
        if (cells * kLinesPerCellVisited > grid.lineCount || entries * kLinesPerEntry > grid.lineCount)
        {
            ForEachOfLinesMeeting(lines, first, b, fn);
        }
        else if (cells == 1)
        {
            const s32 cell = span.row0 * grid.columns + span.column0;
            for (u32 k = grid.cellStarts[cell]; k < grid.cellStarts[cell + 1]; ++k)
            {
                const s32 i = grid.cellLines[k];
                if (!BoxMisses(lines[i], b))
                {
                    fn(i);
                }
            }
        }
        else if (entries > 0)
        {
            // A line listed in several of the cells is marked once; the marks give slot order.
            s32 firstWord = std::numeric_limits<s32>::max();
            s32 lastWord = -1;
            const auto mark = [&](u32 from, u32 to) {
                for (u32 k = from; k < to; ++k)
                {
                    const s32 word = grid.cellLines[k] >> 6;
                    grid.marks[word] |= u64{1} << (grid.cellLines[k] & 63);
                    firstWord = std::min(firstWord, word);
                    lastWord = std::max(lastWord, word);
                }
            };
            for (s32 row = span.row0; row <= span.row1; ++row)
            {
                const s32 rowStart = row * grid.columns;
                if (!testCellBoxes)
                {
                    mark(grid.cellStarts[rowStart + span.column0], grid.cellStarts[rowStart + span.column1 + 1]);
                    continue;
                }
                for (s32 cell = rowStart + span.column0; cell <= rowStart + span.column1; ++cell)
                {
                    // A cell of few lines is marked at once: its box test would cost about as much.
                    const u32 from = grid.cellStarts[cell];
                    const u32 to = grid.cellStarts[cell + 1];
                    if (to - from < kEntriesWorthTheCellBox || cellMeets(cell))
                    {
                        mark(from, to);
                    }
                }
            }
            for (s32 word = firstWord; word <= lastWord; ++word)
            {
                const u64 marked = grid.marks[word];
                grid.marks[word] = 0;
                for (u64 left = marked; left; left &= left - 1)
                {
                    const s32 i = word * 64 + std::countr_zero(left);
                    if (!BoxMisses(lines[i], b))
                    {
                        fn(i);
                    }
                }
            }
        }
    }

    // The dynamic slots. A free one lies at (0, 0): when the box holds that point, every slot meets
    // it; otherwise only those in use can.
    if (minX <= 0 && maxX >= 0 && minY <= 0 && maxY >= 0)
    {
        ForEachOfLinesMeeting(lines + first, mSlotCount - first, b, [&](s32 k) { fn(first + k); });
        return;
    }
    for (u64 left = mDynamicInUse; left; left &= left - 1)
    {
        const s32 i = first + std::countr_zero(left);
        if (!BoxMisses(lines[i], b))
        {
            fn(i);
        }
    }
}

s32 Collisions::Raycast_Search(FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
                               FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    RaySearch search(x1, y1, x2, y2, typeMask);
    PathLine* const lines = mPathLines;
    const RayBounds& b = search.bounds;
    ForEachLineMeeting(b.minX, b.maxX, b.minY, b.maxY, [&](s32 i) { search.Offer(lines[i]); });
    return search.Finish(line, hitX, hitY);
}

void Collisions::CollectLinesMeeting(RayRegion& region)
{
    region.count = 0;
    region.overflowed = false;
    // The box test compares 16-bit values, which hold every line's coordinates.
    const auto held = [](s32& v) {
        v = std::clamp<s32>(v, std::numeric_limits<s16>::min(), std::numeric_limits<s16>::max());
    };
    held(region.minX);
    held(region.maxX);
    held(region.minY);
    held(region.maxY);
    const u32 types = region.typeMask;
    ForEachLineMeeting(region.minX, region.maxX, region.minY, region.maxY, [&](s32 i) {
        // A cast never offers a line of a type outside its mask to the exact test: the other
        // types' lines cannot change its answer.
        if (!(types & (1u << (mPathLines[i].mLineType & 31))))
        {
            return;
        }
        if (region.count < RayRegion::kMaxLines)
        {
            region.lines[region.count] = mPathLines[i];
            region.slots[region.count++] = i;
        }
        else
        {
            region.overflowed = true;
        }
    });
}

s32 Collisions::RaycastInRegion(const RayRegion& region, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2,
                                PathLine** line, FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    RaySearch search(x1, y1, x2, y2, typeMask);
    const RayBounds& b = search.bounds;
    // Every line that meets a box inside the region meets the region, and only lines of the cast's
    // types can be hit: the region holds them all when it gathered those types.
    if (region.overflowed || (typeMask & ~region.typeMask) != 0 || b.minX < region.minX || b.maxX > region.maxX ||
        b.minY < region.minY || b.maxY > region.maxY)
    {
        return Raycast_417A60(x1, y1, x2, y2, line, hitX, hitY, typeMask);
    }
    // The copies are tested, the lines themselves offered: they are the same until they change.
    ForEachOfLinesMeeting(region.lines, region.count, b, [&](s32 k) { search.Offer(mPathLines[region.slots[k]]); });
    return Shown(search.Finish(line, hitX, hitY), x1, y1, x2, y2, hitX, hitY);
}

bool Collisions::RayMeetsSlot(const PathLine* candidate, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2,
                              u32 typeMask) const
{
    // Compared as addresses before anything is read: the pointer may outlive the set it named.
    const auto first = reinterpret_cast<std::uintptr_t>(mPathLines);
    const auto at = reinterpret_cast<std::uintptr_t>(candidate);
    if (!mPathLines || at < first || at - first >= static_cast<std::uintptr_t>(mSlotCount) * sizeof(PathLine) ||
        (at - first) % sizeof(PathLine) != 0)
    {
        return false;
    }
    PathLine& line = mPathLines[(at - first) / sizeof(PathLine)];
    RaySearch search(x1, y1, x2, y2, typeMask);
    if (BoxMisses(line, search.bounds))
    {
        return false;
    }
    search.Offer(line);
    PathLine* hit = nullptr;
    FixedPoint hitX;
    FixedPoint hitY;
    return search.Finish(&hit, &hitX, &hitY) == 1;
}

// ---- Dynamic lines -----------------------------------------------------------------------------

PathLine* Collisions::Add_Dynamic_Collision_Line_417FA0(s16 x1, s16 y1, s16 x2, s16 y2, s8 type)
{
    if (mSlotCount <= mFirstDynamicSlot)
    {
        return nullptr;
    }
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
    slot->mLineType = static_cast<u8>(type);
    slot->mPrevious = PathLine::kFindByPosition;
    slot->mNext = PathLine::kFindByPosition;
    mDynamicInUse |= u64{1} << (slot - &mPathLines[mFirstDynamicSlot]);
    return slot;
}

PSX_RECT* Rect_Clear_418040(PSX_RECT* rect)
{
    if (rect)
    {
        if (sCollisions_DArray_5C1128)
        {
            // The line the rectangle belongs to, if any: mRect is its first member.
            sCollisions_DArray_5C1128->LineChanged(reinterpret_cast<const PathLine*>(rect));
        }
        rect->x = 0;
        rect->y = 0;
        rect->w = 0;
        rect->h = 0;
        if (sCollisions_DArray_5C1128)
        {
            sCollisions_DArray_5C1128->RectCleared(rect);
        }
    }
    return rect;
}

// ---- Neighbours --------------------------------------------------------------------------------

PathLine* Collisions::LinkedLine(s16 index)
{
    return index >= 0 && index < mSlotCount ? &mPathLines[index] : nullptr;
}

PathLine* Collisions::NoLineAt(s16 index) const
{
    if (index != PathLine::kFindByPosition)
    {
        // Named after the lookup whose answer this is, as the warning was before the lookup went
        // inline.
        static const std::string name = "Collisions::Get_Line_At_Idx_418070";
        ::Logging::Line(::Logging::Level::Warning, name, " [W] ").Stream()
            << "Collision line " << index << " does not exist (" << mSlotCount << " lines)";
    }
    return nullptr;
}

PathLine* Collisions::PreviousLine_4180A0(PathLine* line)
{
    if (PathLine* linked = LinkedLine(line->mPrevious))
    {
        return linked;
    }
    for (s32 i = 0; i < mSlotCount; ++i)
    {
        PathLine& other = mPathLines[i];
        if (Near(line->mRect.x, line->mRect.y, other.mRect.w, other.mRect.h) && SameType(*line, other))
        {
            return &other;
        }
    }
    return nullptr;
}

PathLine* Collisions::NextLine_418180(PathLine* line)
{
    if (PathLine* linked = LinkedLine(line->mNext))
    {
        return linked;
    }
    for (s32 i = 0; i < mSlotCount; ++i)
    {
        PathLine& other = mPathLines[i];
        if (Near(line->mRect.w, line->mRect.h, other.mRect.x, other.mRect.y) && SameType(*line, other))
        {
            return &other;
        }
    }
    return nullptr;
}

// ---- Moving along lines ------------------------------------------------------------------------

PathLine* PathLine::MoveOnLine_418260(FixedPoint* x, FixedPoint* y, FixedPoint distance)
{
    // Each change onto a neighbour uses up distance, except across lines of no length, which could
    // hand the move around for ever: a move changes lines at most once per slot and once more.
    Collisions* collisions = sCollisions_DArray_5C1128;
    const s32 maxChanges = collisions ? collisions->mSlotCount + 1 : 0;

    const auto endsOf = [](const PathLine& line) {
        return LineWalk::Ends{line.mRect.x, line.mRect.y, line.mRect.w, line.mRect.h};
    };
    const auto neighbour = [collisions](PathLine* line, bool forward) -> PathLine* {
        if (!collisions)
        {
            return nullptr;
        }
        return forward ? collisions->NextLine_418180(line) : collisions->PreviousLine_4180A0(line);
    };
    const LineWalk::Walked<PathLine> walked =
        LineWalk::Walk(this, x, y, distance, maxChanges, endsOf, neighbour, &Math_SquareRoot_FP_496E90);
    if (walked.outcome == LineWalk::Outcome::eTooManyChanges)
    {
        LOG_WARNING("Stopped after " << maxChanges << " line changes with distance left");
    }
    return walked.line;
}
