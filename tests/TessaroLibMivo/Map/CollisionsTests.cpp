/*
 * Exercises collision line sets: building them from path resource bytes, casting rays, adding and
 * clearing dynamic lines, finding neighbours and moving along them. Most tests describe lines as
 * PathLineDesc values and let LineSet turn them into a Collisions that is current for the object's
 * lifetime, then compare results by slot index. Three random ray tests run a plain slot-by-slot
 * search beside the production one and demand the same answer. Builds that must fail run in a
 * child process, since they abort. Tests that touch process-wide state, such as the current set,
 * the grid checks or the raycast display, reset it at their end.
 */
#include "Map/Collisions.hpp"

#include "Core/MivoMemory.hpp"
#include "Map/CollisionsSelfCheck.hpp"
#include "Map/PathTables.hpp"
#include "Menus/DebugConsoleCommands.hpp"
#include "Menus/DebugDraw.hpp"
#include "Psx/Primitives.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"
#include "fixtures/Mivo/PathResource.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace CollisionsTests {

namespace {

using Fixtures::PathLineDesc;

// Slot index that stands for a null line, both in At and IndexOf and in the expected columns of
// the case tables.
constexpr s32 kNone = -1;

// The second end lands in the w and h fields of the stored rectangle: a line is two end points,
// not an origin and a size. A link of -1 means that no neighbour is stored.
PathLineDesc Line(s16 x1, s16 y1, s16 x2, s16 y2, u8 type = 0, s16 previous = -1, s16 next = -1)
{
    PathLineDesc line;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.type = type;
    line.previous = previous;
    line.next = next;
    return line;
}

// Uses the default description apart from the lines; LineSet depends on them starting at byte 0,
// which is what its zeroed collisionOffset says.
std::vector<u8> LineBytes(const std::vector<PathLineDesc>& lines)
{
    Fixtures::PathResourceDesc desc;
    desc.lines = lines;
    return Fixtures::WritePathResource(desc).bytes;
}

// A set built from lines stored at offset 0 of a resource, current while it exists.
class LineSet
{
public:
    // mBytes is declared first and so is filled before this body runs; its size is passed on as
    // the resource size that the lines have to fit in.
    explicit LineSet(const std::vector<PathLineDesc>& lines)
        : mBytes(LineBytes(lines))
    {
        mInfo.lineCount = static_cast<u32>(lines.size());
        mCollisions.ctor_418930(&mInfo, mBytes.data(), static_cast<u32>(mBytes.size()));
        // Sets may nest: each remembers the one that was current before it and puts it back. They
        // must therefore be destroyed in reverse order of creation, as scoped locals are.
        mSaved = sCollisions_DArray_5C1128;
        sCollisions_DArray_5C1128 = &mCollisions;
    }

    ~LineSet()
    {
        sCollisions_DArray_5C1128 = mSaved;
        mCollisions.dtor_4189F0();
    }

    // A copy would share mPathLines, so dtor_4189F0 would run twice on the same array and the
    // current-set pointer would be restored twice.
    LineSet(const LineSet&) = delete;
    LineSet& operator=(const LineSet&) = delete;

    Collisions& Set() { return mCollisions; }
    // Only kNone is checked. Other indices may name dynamic slots too, so At(0) of a set without
    // lines is its first free slot.
    PathLine* At(s32 index) { return index == kNone ? nullptr : &mCollisions.mPathLines[index]; }
    // A pointer difference, so it has a meaning only for null or for a line of this very set.
    s32 IndexOf(const PathLine* line) const
    {
        return line ? static_cast<s32>(line - mCollisions.mPathLines) : kNone;
    }

private:
    std::vector<u8> mBytes;
    CollisionInfo mInfo{};
    Collisions mCollisions;
    Collisions* mSaved = nullptr;
};

// Table values are whole numbers or multiples of 1/65536, which 16.16 holds exactly, so results
// can be compared for equality: 199.99609375 is raw 0xC7FF00.
FixedPoint FP(double v)
{
    return FP_FromDouble(v);
}

// ---- Start-up check and building ---------------------------------------------------------------

TEST(CollisionsSelfCheckTest, PassesWithThrowOnFailure)
{
    // While this flag is set a failed GoogleTest assertion throws, and the catch-all below turns
    // that into a plain bool. The flag is restored before the final expectation, so that a failure
    // of this test is reported in the usual way.
    const bool saved = GTEST_FLAG_GET(throw_on_failure);
    GTEST_FLAG_SET(throw_on_failure, true);
    bool threw = false;
    try
    {
        MivoTest::CollisionsSelfCheck();
    }
    catch (...)
    {
        threw = true;
    }
    GTEST_FLAG_SET(throw_on_failure, saved);
    EXPECT_FALSE(threw);
}

// The compiled menu path names the builder, which copies its 5 lines from offset 240 and appends
// 40 all-zero slots; it leaves any previous set to the caller.
TEST(CollisionsBuildTest, MenuPathFactoryCopiesLinesAndClearsDynamicSlots)
{
    CollisionInfo* info = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->collisionInfo;
    // The rest of the test rests on these three values: the description lays the lines out by this
    // record, and the comparisons below read from byte 240 and expect 5 lines.
    ASSERT_EQ(info->collisionFactory, &Collisions::Factory_4188A0);
    ASSERT_EQ(info->collisionOffset, 240u);
    ASSERT_EQ(info->lineCount, 5u);

    const PathBlyRec* menu = Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1);
    Fixtures::PathResourceDesc desc = Fixtures::PathResourceDescFor(*menu->pathData, *info);
    desc.lines = {Line(0, 400, 1875, 400, 0), Line(10, 20, 30, 40, 7, 3, 2), Line(-5, -6, -7, -8, 255, -1, 0),
                  Line(700, 460, 1625, 460, 32), Line(890, 400, 1050, 400, 0)};
    desc.lines[3].previous2 = 11;
    desc.lines[3].next2 = 12;
    desc.lines[3].length = 925;
    const Fixtures::PathResourceLayout layout = Fixtures::WritePathResource(desc);

    Collisions* const saved = sCollisions_DArray_5C1128;
    info->collisionFactory(info, layout.bytes.data(), static_cast<u32>(layout.bytes.size()));
    Collisions* first = sCollisions_DArray_5C1128;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, saved);
    // Static lines come first and the dynamic slots follow directly: 5 + 40 = 45 slots, with slot
    // 5 the first dynamic one.
    EXPECT_EQ(first->mStaticLineCount, 5);
    EXPECT_EQ(first->mFirstDynamicSlot, 5);
    EXPECT_EQ(first->mSlotCount, 45);
    EXPECT_EQ(std::memcmp(first->mPathLines, layout.bytes.data() + 240, 5 * sizeof(PathLine)), 0);
    EXPECT_EQ(first->mPathLines[1].mPrevious, 3);
    EXPECT_EQ(first->mPathLines[3].mLineLength, 925);
    const std::vector<u8> zeros(40 * sizeof(PathLine), 0);
    EXPECT_EQ(std::memcmp(first->mPathLines + 5, zeros.data(), zeros.size()), 0);

    const PathLine* firstLines = first->mPathLines;
    Collisions::Factory_4188A0(info, layout.bytes.data(), static_cast<u32>(layout.bytes.size()));
    // The second build replaces the global pointer only. The first set must keep its own array,
    // and since the factory released neither, both are released below.
    Collisions* second = sCollisions_DArray_5C1128;
    EXPECT_NE(second, first);
    EXPECT_EQ(first->mPathLines, firstLines);

    for (Collisions* set : {first, second})
    {
        // Two separate steps in this order: dtor_4189F0 gives up the lines and nulls the pointer,
        // then the memory of the object itself is freed.
        set->dtor_4189F0();
        EXPECT_EQ(set->mPathLines, nullptr);
        mivo_delete_free_495540(set);
    }
    // Until this line the global still points at the second set, which has just been freed.
    sCollisions_DArray_5C1128 = saved;
}

TEST(CollisionsBuildTest, LinesEndingAtTheResourceEndAreAccepted)
{
    // The filler moves the lines to offset 12, so a build that ignored collisionOffset would read
    // the second line from the wrong bytes.
    std::vector<u8> bytes(12, 0xEE);
    const std::vector<u8> lines = LineBytes({Line(1, 2, 3, 4), Line(5, 6, 7, 8)});
    bytes.insert(bytes.end(), lines.begin(), lines.end());
    CollisionInfo info{};
    info.collisionOffset = 12;
    info.lineCount = 2;
    Collisions collisions;
    collisions.ctor_418930(&info, bytes.data(), static_cast<u32>(bytes.size()));
    EXPECT_EQ(collisions.mPathLines[1].mRect.h, 8);
    collisions.dtor_4189F0();

    // No lines need no data.
    info.lineCount = 0;
    // The same object is built again after its destructor. With no lines, null data is accepted
    // and only the 40 dynamic slots are left.
    collisions.ctor_418930(&info, nullptr, 0);
    EXPECT_EQ(collisions.mSlotCount, Collisions::kDynamicSlots);
    collisions.dtor_4189F0();
}

// One build that must not succeed, with the text to find in the child's output. The name only
// labels the trace.
struct BuildFault
{
    const char* name;
    bool compiledMenuInfo; // else a record outside the tables
    u32 collisionOffset;
    u32 lineCount;
    u32 resourceSize;
    std::string fault;
};

TEST(CollisionsBuildTest, LinesOutsideTheResourceAreFatal)
{
    // A line takes 20 bytes. One byte short: 240 + 4 x 20 = 320 against 319. Two cases would look
    // small in 32-bit sums: 0xFFFFFFF0 + 20 wraps to 4, and so does 0x0CCCCCCD x 20. The count
    // limit follows from 16-bit links: 32728 lines and 40 dynamic slots make 32768 slots, whose
    // last index is 32767, the largest s16.
    const BuildFault cases[] = {
        {"one byte short", true, 240, 4, 319,
         "Path resource of level 0 path 1 (VAPATH.BND): the 4 collision lines at 240 do not fit (resource size 319)"},
        {"offset past the end", false, 400, 1, 300,
         "Path resource of a path outside the level tables: the 1 collision lines at 400 do not fit (resource size "
         "300)"},
        {"offset and lines wrap 32 bits", false, 0xFFFFFFF0u, 1, 300,
         "the 1 collision lines at 4294967280 do not fit (resource size 300)"},
        {"count wraps 32 bits", false, 0, 0x0CCCCCCDu, 300, "the collision line count 214748365 is above 32728"},
        {"count beyond 16-bit links", false, 0, 32729, 32729 * 20, "the collision line count 32729 is above 32728"},
    };
    Fixtures::TempDir dir;
    for (const BuildFault& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The build aborts the process it runs in. The child also keeps the edits to the compiled
        // menu record from reaching later tests.
        const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [&c] {
            CollisionInfo own{};
            // Only the compiled record can be traced back to a level and path, so its message
            // names them; the local one is reported as outside the level tables.
            CollisionInfo* info = c.compiledMenuInfo ? Path_Get_Bly_Record_460F30(LevelIds::eMenu_0, 1)->collisionInfo
                                                     : &own;
            info->collisionOffset = c.collisionOffset;
            info->lineCount = c.lineCount;
            // The buffer is only as long as the size says: a read past it would be caught.
            std::vector<u8> bytes(c.resourceSize, 0);
            Collisions collisions;
            collisions.ctor_418930(info, bytes.data(), c.resourceSize);
        });
        // A child that exits normally means the bad build was accepted, and its output is shown to
        // tell why.
        ASSERT_TRUE(child.signalled) << child.output;
        EXPECT_EQ(child.signal, SIGABRT);
        EXPECT_GE(Fixtures::FindLine(child.Lines(), "Message box \"TESSARO Hook fatal error.\": "), 0) << child.output;
        EXPECT_GE(Fixtures::FindLine(child.Lines(), c.fault), 0) << child.output;
    }
}

TEST(CollisionsBuildTest, StoredLinksToMissingLinesAreReportedAtLoad)
{
    // The capture must exist before the set, since the links are reported while the set is being
    // built.
    Fixtures::LogCapture log;
    // Two lines and 40 dynamic slots make 0 to 41 the valid links. So 42 and -2 are reported,
    // while 41, a free slot, and -1, the mark for no link, are not.
    LineSet set({Line(0, 0, 10, 0, 1, -1, 42), Line(10, 0, 20, 0, 1, -2, 41)});
    EXPECT_TRUE(log.Contains("Collision line 0 of a path outside the level tables links to line 42"));
    EXPECT_TRUE(log.Contains("Collision line 1 of a path outside the level tables links to line -2"));
    EXPECT_FALSE(log.Contains("links to line 41"));
    EXPECT_FALSE(log.Contains("links to line -1"));
}

// ---- Ray casts ---------------------------------------------------------------------------------

struct RayCase
{
    const char* name;
    std::vector<PathLineDesc> lines;
    double x1, y1, x2, y2;
    // Bit n admits the lines whose type is n modulo 32.
    u32 mask;
    s32 expectedLine; // kNone: no hit
    double hitX, hitY;
};

TEST(CollisionsRaycastTest, FindsTheNearestLineOfTheMask)
{
    const PathLineDesc floor = Line(100, 200, 300, 200, 0);
    // The shared floor is type 0, so mask 1 selects it. In the nearly parallel case the ray drops
    // by a single 1/256 of a pixel: in 24.8 the line's width is 51200 and the ray's height 1, and
    // 51200 x 1 >> 8 = 200 is below the 256 that counts as 1.0, so the floor is skipped although
    // the ray ends on it.
    const std::vector<RayCase> cases = {
        {"down onto a floor", {floor}, 150, 100, 150, 300, 1, 0, 150, 200},
        {"ending exactly on the line", {floor}, 150, 100, 150, 200, 1, 0, 150, 200},
        {"starting exactly on the line", {floor}, 150, 200, 150, 300, 1, 0, 150, 200},
        {"through the line's first end", {floor}, 100, 100, 100, 300, 1, 0, 100, 200},
        {"through the line's second end", {floor}, 300, 300, 300, 100, 1, 0, 300, 200},
        {"past the line's end", {floor}, 301, 100, 301, 300, 1, kNone, 0, 0},
        {"stopping short", {floor}, 150, 100, 150, 199.5, 1, kNone, 0, 0},
        {"along the line", {floor}, 50, 200, 350, 200, 1, kNone, 0, 0},
        // Crosses the floor, but with a denominator below 1.0 in 24.8 it counts as parallel.
        {"at a nearly parallel angle", {floor}, 150, 199.99609375, 250, 200, 1, kNone, 0, 0},
        // The line numerator is just below 0 when products round toward minus infinity (just above
        // when they are truncated): the ray passes the line's start.
        {"grazing the line's start", {floor}, 100.0390625, 180.90625, 99.95703125, 220.90625, 1, kNone, 0, 0},
        {"across a slope, from the right", {Line(0, 0, 200, 200)}, 0, 100, 200, 100, 1, 0, 100, 100},
        {"across a slope, from the left", {Line(0, 0, 200, 200)}, 200, 100, 0, 100, 1, 0, 100, 100},
        {"equal distances: lower index", {floor, Line(120, 200, 200, 200)}, 150, 100, 150, 300, 1, 0, 150, 200},
        {"equal distances, swapped", {Line(120, 200, 200, 200), floor}, 150, 100, 150, 300, 1, 0, 150, 200},
        {"nearer line later", {Line(100, 250, 300, 250), floor}, 150, 100, 150, 300, 1, 1, 150, 200},
        {"type outside the mask", {Line(100, 200, 300, 200, 3)}, 150, 100, 150, 300, 0xFFFFFFF7u, kNone, 0, 0},
        {"type inside the mask", {Line(100, 200, 300, 200, 3)}, 150, 100, 150, 300, 1u << 3, 0, 150, 200},
        {"type taken modulo 32", {Line(100, 200, 300, 200, 35)}, 150, 100, 150, 300, 1u << 3, 0, 150, 200},
        {"masked line skipped for a farther one", {Line(100, 150, 300, 150, 4), floor}, 150, 100, 150, 300, 1, 1, 150,
         200},
    };
    for (const RayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineSet set(c.lines);
        // The outputs start with recognisable values. A miss must set the line to null but leave
        // both coordinates as they were.
        PathLine* hit = set.At(0);
        FixedPoint hitX = FP_FromRaw(0x12345);
        FixedPoint hitY = FP_FromRaw(0x6789A);
        const s32 result =
            set.Set().Raycast_417A60(FP(c.x1), FP(c.y1), FP(c.x2), FP(c.y2), &hit, &hitX, &hitY, c.mask);
        EXPECT_EQ(set.IndexOf(hit), c.expectedLine);
        if (c.expectedLine == kNone)
        {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(hitX.fpValue, 0x12345);
            EXPECT_EQ(hitY.fpValue, 0x6789A);
        }
        else
        {
            EXPECT_EQ(result, 1);
            // Exact equality works because these rays cross at whole 256ths of their length: 100
            // of 200 pixels is step 128, which gives the pixel back without rounding.
            EXPECT_EQ(hitX, FP(c.hitX));
            EXPECT_EQ(hitY, FP(c.hitY));
        }
    }
}

TEST(CollisionsRaycastTest, HitPointHasTheRaysPrecision)
{
    LineSet set({Line(700, 460, 1625, 460, 0)});
    PathLine* hit = nullptr;
    FixedPoint hitX{};
    FixedPoint hitY{};
    ASSERT_EQ(1, set.Set().Raycast_417A60(FP_FromRaw(0x3D99A00), FP_FromRaw(0x14B028F), FP_FromRaw(0x3D99A00),
                                          FP_FromRaw(0x23B028F), &hit, &hitX, &hitY, 15));
    EXPECT_EQ(hit, set.At(0));
    EXPECT_EQ(hitX.fpValue, 0x3D99A00);
    // A hit lies a whole number of 256ths along the ray, here 240 pixels long. The quotient
    // 30545350 / (56832000 / 256) truncates to 137, so y = 331.0078125 + 240 x 137 / 256 =
    // 459.4453125.
    EXPECT_EQ(hitY.fpValue, 0x1CB7200); // 459.4453125, not 460
}

// The line search as first written: every slot in order, the type and box tests, then the exact
// intersection. The faster search must give the same answer for every ray.
namespace ReferenceRay {

// The product is formed in 64 bits and shifted, which rounds toward minus infinity. In the grazing
// case of the table -21 x 4888 = -102648 becomes -401, where a division would give -400. That
// single unit makes v = -401 + 400 = -1, and the ray misses.
s32 Multiply(s32 a, s32 b)
{
    return static_cast<s32>((static_cast<s64>(a) * b) >> 8);
}

// Wraps modulo 2^32, where a plain signed subtraction could overflow and be undefined; extreme
// lines and rays do reach such values.
s32 Subtract(s32 a, s32 b)
{
    return static_cast<s32>(static_cast<u32>(a) - static_cast<u32>(b));
}

// Whole pixels to 24.8, shifted as unsigned so that negative input is well defined: -5 becomes
// -1280.
s32 FromInteger(s32 n)
{
    return static_cast<s32>(static_cast<u32>(n) << 8);
}

// Solves the crossing with cross products in 24.8. u is that of the line's and the ray's
// directions; w / u tells how far along the ray the crossing lies and v / u how far along the
// line. The lowest distance along the ray, counted in 256ths, wins.
s32 Cast(const Collisions& c, FixedPoint x1, FixedPoint y1, FixedPoint x2, FixedPoint y2, PathLine** line,
         FixedPoint* hitX, FixedPoint* hitY, u32 typeMask)
{
    // Division drops the low 8 bits toward zero, while a shift would round down: raw -1 becomes 0
    // here, not -1.
    const s32 rx1 = x1.fpValue / 256;
    const s32 ry1 = y1.fpValue / 256;
    const s32 rx2 = x2.fpValue / 256;
    const s32 ry2 = y2.fpValue / 256;
    // The ray's box in whole pixels, inclusive at both ends and again truncated toward zero. A ray
    // that ends at y 199.5 has a box down to 199, which already rules out a floor at 200.
    const s32 minX = std::min(rx1, rx2) / 256;
    const s32 maxX = std::max(rx1, rx2) / 256;
    const s32 minY = std::min(ry1, ry2) / 256;
    const s32 maxY = std::max(ry1, ry2) / 256;
    const s32 rdx = Subtract(rx2, rx1);
    const s32 rdy = Subtract(ry2, ry1);
    // Means no hit yet, and lies above every t that can be accepted. Because the divisor u / 256
    // is truncated, t can exceed 256: u = w = 511 gives 511 / 1 = 511, the largest case.
    s32 best = 512;
    PathLine* bestLine = nullptr;
    for (s32 i = 0; i < c.mSlotCount; ++i)
    {
        PathLine& l = c.mPathLines[i];
        // Taking the type modulo 32 keeps the shift defined and lets type 35 answer to bit 3.
        if (!(typeMask & (1u << (l.mLineType & 31))))
        {
            continue;
        }
        const s32 lx1 = l.mRect.x;
        const s32 ly1 = l.mRect.y;
        const s32 lx2 = l.mRect.w;
        const s32 ly2 = l.mRect.h;
        // Boxes that merely touch are kept. Floors and walls have boxes without height or width,
        // so a strict comparison would lose them.
        if (maxX < std::min(lx1, lx2) || std::max(lx1, lx2) < minX || maxY < std::min(ly1, ly2) ||
            std::max(ly1, ly2) < minY)
        {
            continue;
        }
        const s32 ldx = FromInteger(lx2 - lx1);
        const s32 ldy = FromInteger(ly2 - ly1);
        const s32 u = Subtract(Multiply(ldx, rdy), Multiply(rdx, ldy));
        // The smallest s32 has no positive counterpart and stays negative here, so the next test
        // drops such a line as if it were parallel.
        const s32 absU = u < 0 ? static_cast<s32>(0u - static_cast<u32>(u)) : u;
        if (absU < 256)
        {
            continue;
        }
        const s32 ox = Subtract(FromInteger(lx1), rx1);
        const s32 oy = Subtract(FromInteger(ly1), ry1);
        const s32 w = Subtract(Multiply(ldx, oy), Multiply(ldy, ox));
        const s32 v = Subtract(Multiply(rdx, oy), Multiply(rdy, ox));
        // Both fractions must lie between 0 and 1, ends included, and this tests it without
        // dividing; with a negative u the bounds change sides. A ray that ends exactly on a line
        // has w equal to u and still hits.
        if (u > 0 ? (w < 0 || w > u || v < 0 || v > u) : (w < u || w > 0 || v < u || v > 0))
        {
            continue;
        }
        // u / 256 cannot be 0 here, since values of u below 256 in size were skipped above.
        const s32 t = w / (u / 256);
        // Strictly less, so on equal t the lower slot stays. As t is a whole number, lines less
        // than one 256th of the ray apart can tie as well.
        if (t < best)
        {
            best = t;
            bestLine = &l;
        }
    }
    if (best < 512)
    {
        // The product is formed unsigned so that it may wrap for very long rays, then divided as a
        // signed value, which truncates toward zero.
        const s32 stepX = static_cast<s32>(static_cast<u32>(rdx) * static_cast<u32>(best)) / 256;
        const s32 stepY = static_cast<s32>(static_cast<u32>(rdy) * static_cast<u32>(best)) / 256;
        const s32 hx = static_cast<s32>(static_cast<u32>(stepX) + static_cast<u32>(rx1));
        const s32 hy = static_cast<s32>(static_cast<u32>(stepY) + static_cast<u32>(ry1));
        *hitX = FP_FromRaw(static_cast<s32>(static_cast<u32>(hx) << 8));
        *hitY = FP_FromRaw(static_cast<s32>(static_cast<u32>(hy) << 8));
        *line = bestLine;
        return 1;
    }
    *line = nullptr;
    // The coordinates are left as passed in. Callers that preload both searches with the same
    // values can therefore compare them after a miss too.
    return 0;
}

} // namespace ReferenceRay

// Random sets over a small area, so that boxes overlap, lines repeat (equal distances) and rays
// run through ends; with vertical, horizontal, point-sized and extreme lines, free and half-free
// dynamic slots, any type and mask, and lines rewritten between rays as moving platforms do.
TEST(CollisionsRaycastTest, MatchesTheSlotBySlotSearchOnRandomLinesAndRays)
{
    // The fixed seed repeats a run only with the same compiler and library, as the order in which
    // arguments are evaluated and the numbers a distribution yields are theirs to choose.
    std::mt19937 random(20261216);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    // Feeds only the type masks of the regions; drawing those from the first engine would shift
    // every later line and ray.
    std::mt19937 regionRandom(20261219);
    const auto regionPick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(regionRandom); };
    // One coordinate in ten is at an end of the s16 range and one in ten is anywhere in it; the
    // rest stay in a small area where lines and rays often meet.
    const auto coordinate = [&]() -> s16 {
        switch (pick(0, 9))
        {
            case 0:
                return static_cast<s16>(pick(0, 1) ? 32767 : -32768);
            case 1:
                return static_cast<s16>(pick(-32768, 32767));
            default:
                return static_cast<s16>(pick(-20, 60));
        }
    };
    // Half of the cases reshape the line and the other half keep the random slanted one. The list
    // passed in supplies the lines to repeat; while it is empty, the repeat case keeps the random
    // line.
    const auto randomLine = [&](std::vector<PathLineDesc>& lines) {
        PathLineDesc line = Line(coordinate(), coordinate(), coordinate(), coordinate(), static_cast<u8>(pick(0, 255)));
        switch (pick(0, 7))
        {
            case 0:
                line.x2 = line.x1; // vertical
                break;
            case 1:
                line.y2 = line.y1; // horizontal
                break;
            case 2:
                line.x2 = line.x1; // a point
                line.y2 = line.y1;
                break;
            case 3:
                if (!lines.empty())
                {
                    // The same line again, maybe reversed or of another type: equally near.
                    const s32 last = static_cast<s32>(lines.size()) - 1;
                    const PathLineDesc& earlier = lines[static_cast<std::size_t>(pick(0, last))];
                    line.x1 = earlier.x1;
                    line.y1 = earlier.y1;
                    line.x2 = earlier.x2;
                    line.y2 = earlier.y2;
                    if (pick(0, 1))
                    {
                        std::swap(line.x1, line.x2);
                        std::swap(line.y1, line.y2);
                    }
                }
                break;
            default:
                break;
        }
        return line;
    };
    // Whole, half and fine 16.16 positions, and the far ends of the 16.16 range.
    const auto position = [&]() -> FixedPoint {
        switch (pick(0, 9))
        {
            case 0:
                return FP_FromRaw(pick(0, 1) ? 0x7FFFFFFF : static_cast<s32>(0x80000000u));
            case 1:
                return FP_FromRaw(pick(std::numeric_limits<s32>::min(), std::numeric_limits<s32>::max()));
            case 2:
            case 3:
                return FP_FromInteger(pick(-20, 60));
            case 4:
                // Half pixels over the same area: -40 x 0x8000 is -20.0 and 120 x 0x8000 is 60.0.
                return FP_FromRaw(pick(-40, 120) * 0x8000);
            default:
                return FP_FromRaw(pick(-20 * 0x10000, 60 * 0x10000));
        }
    };
    // A mask of 0 admits no line, so those casts must miss, and a single bit leaves most of the
    // types out.
    const auto mask = [&]() -> u32 {
        switch (pick(0, 3))
        {
            case 0:
                return 0xFFFFFFFFu;
            case 1:
                return 1u << pick(0, 31);
            case 2:
                return 0;
            default:
                return static_cast<u32>(pick(std::numeric_limits<s32>::min(), std::numeric_limits<s32>::max()));
        }
    };

    // Both box filters: sixteen lines at a time where the processor has it, and eight.
    struct NarrowOnly
    {
        explicit NarrowOnly(bool narrow) { Collisions::sNarrowRayFilterOnly = narrow; }
        // Runs on the early returns below as well, so that a failure in the narrow pass does not
        // leave the switch on for other tests. It resets to false, not to an earlier value.
        ~NarrowOnly() { Collisions::sNarrowRayFilterOnly = false; }
    };
    s32 hits = 0;
    s32 rays = 0;
    for (const bool narrow : {false, true})
    {
        const NarrowOnly filter(narrow);
        for (s32 round = 0; round < 60; ++round)
        {
            std::vector<PathLineDesc> lines;
            // Half of the sets stay below 20 lines, possibly with none at all, and half hold 20 to
            // 300.
            const s32 count = pick(0, 1) ? pick(0, 19) : pick(20, 300);
            for (s32 i = 0; i < count; ++i)
            {
                lines.push_back(randomLine(lines));
            }
            LineSet set(lines);
            Collisions& c = set.Set();
            for (s32 i = 0, added = pick(0, Collisions::kDynamicSlots); i < added; ++i)
            {
                const PathLineDesc d = randomLine(lines);
                // The type travels as s8 and is stored as the same byte: 200 is passed as -56 and
                // read back as 200.
                c.Add_Dynamic_Collision_Line_417FA0(d.x1, d.y1, d.x2, d.y2, static_cast<s8>(d.type));
            }

            for (s32 ray = 0; ray < 400; ++ray)
            {
                // A moving platform rewrites or frees its line; a static line may be rewritten too.
                if (pick(0, 3) == 0)
                {
                    // Draws from all slots, free dynamic ones included. Even a set without lines
                    // has 40, so the range is not empty.
                    PathLine& moved = c.mPathLines[pick(0, c.mSlotCount - 1)];
                    const PathLineDesc d = randomLine(lines);
                    if (pick(0, 2) == 0)
                    {
                        // A cleared line is not announced, whichever slot it is in; a rewritten
                        // one is, once its ends and its type are both in place.
                        Rect_Clear_418040(&moved.mRect);
                    }
                    else
                    {
                        moved.mRect = {d.x1, d.y1, d.x2, d.y2};
                        moved.mLineType = d.type;
                        c.LineChanged(&moved);
                    }
                }

                FixedPoint x1 = position();
                FixedPoint y1 = position();
                FixedPoint x2 = position();
                FixedPoint y2 = position();
                switch (pick(0, 5))
                {
                    case 0:
                        x2 = x1;
                        break;
                    case 1:
                        y2 = y1;
                        break;
                    case 2:
                        // A ray without length has a u of 0 against every line, so both searches
                        // must report a miss.
                        x2 = x1;
                        y2 = y1;
                        break;
                    case 3:
                    {
                        // Through or onto a line's end.
                        const PathLine& target = c.mPathLines[pick(0, c.mSlotCount - 1)];
                        // x and y pick their ends separately, so for a slanted line the target may
                        // be a corner of its box that the line does not touch.
                        x2 = FP_FromInteger(pick(0, 1) ? target.mRect.x : target.mRect.w);
                        y2 = FP_FromInteger(pick(0, 1) ? target.mRect.y : target.mRect.h);
                        break;
                    }
                    default:
                        break;
                }
                const u32 typeMask = mask();

                // Both searches start from the same values, so an output that one of them writes
                // and the other leaves alone shows up as a difference.
                PathLine* expectedLine = set.At(0);
                FixedPoint expectedX = FP_FromRaw(0x1234567);
                FixedPoint expectedY = FP_FromRaw(-0x7654321);
                PathLine* gotLine = expectedLine;
                FixedPoint gotX = expectedX;
                FixedPoint gotY = expectedY;
                const s32 expected =
                    ReferenceRay::Cast(c, x1, y1, x2, y2, &expectedLine, &expectedX, &expectedY, typeMask);
                const s32 got = c.Raycast_417A60(x1, y1, x2, y2, &gotLine, &gotX, &gotY, typeMask);
                ++rays;

                // The same cast among the lines of a region around it: one that holds the segment
                // (or does not quite, or names more lines than it keeps), gathered just before, of
                // every type, of the cast's types and some more, or of types that leave some of the
                // cast's out. Drawn apart, so that the rays stay those of the search above.
                Collisions::RayRegion region;
                switch (regionPick(0, 3))
                {
                    case 0:
                        break;
                    case 1:
                        region.typeMask = typeMask;
                        break;
                    case 2:
                        region.typeMask = typeMask | static_cast<u32>(regionPick(0, 0x7FFFFFFF));
                        break;
                    default:
                        region.typeMask = static_cast<u32>(regionPick(0, 0x7FFFFFFF)) << regionPick(0, 1);
                        break;
                }
                // A margin of -1 gives the region that does not quite hold the ray: a ray from x
                // 10 to 30 gets 11 to 29.
                const s32 margin = pick(0, 3) == 0 ? -1 : pick(0, 20);
                // Truncates toward zero as the search does for its own box, so both place a
                // slightly negative position in pixel 0.
                const s32 rx1 = x1.fpValue / 65536;
                const s32 rx2 = x2.fpValue / 65536;
                const s32 ry1 = y1.fpValue / 65536;
                const s32 ry2 = y2.fpValue / 65536;
                // Now and then one side reaches 40000 pixels further out, which brings in far more
                // lines than the margin would.
                region.minX = std::min(rx1, rx2) - (pick(0, 4) == 0 ? 40000 : margin);
                region.maxX = std::max(rx1, rx2) + margin;
                region.minY = std::min(ry1, ry2) - margin;
                region.maxY = std::max(ry1, ry2) + (pick(0, 4) == 0 ? 40000 : margin);
                c.CollectLinesMeeting(region);
                PathLine* regionLine = expectedLine;
                FixedPoint regionX = expectedX;
                FixedPoint regionY = expectedY;
                const s32 inRegion =
                    c.RaycastInRegion(region, x1, y1, x2, y2, &regionLine, &regionX, &regionY, typeMask);
                // Compared with the production search; the check below ties that one to the
                // reference, so in the end all three must agree.
                if (inRegion != got || regionLine != gotLine || regionX != gotX || regionY != gotY)
                {
                    ADD_FAILURE() << "in a region, round " << round << " ray " << ray << ": line "
                                  << set.IndexOf(regionLine) << " returning " << inRegion << " instead of line "
                                  << set.IndexOf(gotLine) << " returning " << got;
                    return;
                }
                hits += expected;
                if (expected != got || expectedLine != gotLine || expectedX != gotX || expectedY != gotY)
                {
                    ADD_FAILURE() << (narrow ? "narrow filter, " : "") << "round " << round << " ray " << ray
                                  << ": (" << x1.fpValue << ", " << y1.fpValue << ") to (" << x2.fpValue << ", " << y2.fpValue << ") mask " << std::hex << typeMask
                                  << std::dec << ": line " << set.IndexOf(expectedLine) << " at (" << expectedX.fpValue
                                  << ", " << expectedY.fpValue << ") returning " << expected << ", got line "
                                  << set.IndexOf(gotLine) << " at (" << gotX.fpValue << ", " << gotY.fpValue
                                  << ") returning " << got;
                    return;
                }
            }
        }
    }
    // The sets are dense enough that a good share of rays hit something, and most do not.
    EXPECT_GT(hits, rays / 10);
    EXPECT_LT(hits, rays * 9 / 10);
}

// With the raycast display on, every ray a search answers is queued once for the frame's debug
// lines, as it was cast and with where it hit; a cast among a region's lines that falls back to
// the whole search is not queued twice. With it off nothing is queued.
TEST(CollisionsRaycastTest, TheRaycastDisplayQueuesEachAnsweredRayOnce)
{
    LineSet set({Line(0, 100, 200, 100)});
    Collisions::RayRegion region;
    region.minX = 0;
    region.maxX = 200;
    region.minY = 0;
    region.maxY = 200;
    set.Set().CollectLinesMeeting(region);
    std::vector<PrimHeader*> ot(43, kOrderingTableEnd);
    // Turns the display off and draws the queue into a throwaway ordering table. Drawing empties
    // the queue, so each check starts from nothing.
    const auto forget = [&ot] {
        sDebugConsole_RaycastDisplay = 0;
        DebugDraw_QueuedLines(ot.data());
    };

    const struct
    {
        const char* what;
        bool inRegion;
        s32 x;
        // The ray runs straight down from (x, 50) to (x, y2). The only line lies at y 100, so a y2
        // of 90 falls short of it, and a y2 of 300 leaves the region, which ends at 200.
        s32 y2;
        s32 hit;
    } cases[] = {
        {"a hit", false, 50, 150, 1},
        {"a miss", false, 50, 90, 0},
        {"a hit among the region's lines", true, 60, 150, 1},
        {"a hit past the region, searched among all lines", true, 150, 300, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const u8 display : {0, 1})
        {
            // Has to come before the display is set, as it switches the display off.
            forget();
            sDebugConsole_RaycastDisplay = display;
            PathLine* line = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            const FixedPoint x = FP_FromInteger(c.x);
            const FixedPoint y1 = FP_FromInteger(50);
            const FixedPoint y2 = FP_FromInteger(c.y2);
            const s32 hit = c.inRegion ? set.Set().RaycastInRegion(region, x, y1, x, y2, &line, &hitX, &hitY, 1)
                                       : set.Set().Raycast_417A60(x, y1, x, y2, &line, &hitX, &hitY, 1);
            ASSERT_EQ(hit, c.hit);
            const std::vector<DebugLineRecord>& queued = DebugDraw_QueuedLineRecords();
            ASSERT_EQ(queued.size(), display ? 1u : 0u);
            if (!display)
            {
                continue;
            }
            EXPECT_EQ(queued[0].mStart.x, x);
            EXPECT_EQ(queued[0].mStart.y, y1);
            EXPECT_EQ(queued[0].mEnd.x, x);
            EXPECT_EQ(queued[0].mEnd.y, y2);
            EXPECT_EQ(queued[0].mHit, c.hit);
            // A missed ray is recorded with a zero hit point, since the search leaves the caller's
            // hitX and hitY unwritten.
            EXPECT_EQ(queued[0].mHitPoint.x, c.hit ? hitX : FixedPoint{});
            EXPECT_EQ(queued[0].mHitPoint.y, c.hit ? hitY : FixedPoint{});
        }
    }

    // A frame queues no more rays than the line pool could draw.
    sDebugConsole_RaycastDisplay = 1;
    // The last case above left one ray queued, so the limit is reached one cast early; the surplus
    // must be dropped rather than appended.
    for (std::size_t i = 0; i < kDebugDrawQueuedLineLimit + 5; ++i)
    {
        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        set.Set().Raycast_417A60(FP_FromInteger(50), FP_FromInteger(50), FP_FromInteger(50), FP_FromInteger(150), &line,
                                 &hitX, &hitY, 1);
    }
    EXPECT_EQ(DebugDraw_QueuedLineCount(), kDebugDrawQueuedLineLimit);
    forget();
}

// One line tried alone answers for the whole search only when it is met: the search hits exactly
// when some slot is met alone, the line it returns is, and a pointer that names no slot of the set
// (null, past the end, inside a slot, a line of another set) is never taken for one.
TEST(CollisionsRaycastTest, ASlotMetAloneMeansTheSearchHits)
{
    std::mt19937 random(20261219);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    const auto coordinate = [&]() { return static_cast<s16>(pick(-10, 40)); };
    const auto position = [&]() { return FP_FromRaw(pick(-12 * 0x10000, 42 * 0x10000)); };
    // These two lines run right through the area the rays are drawn from, so a check by geometry
    // alone would often accept them. The set outlives the ones made in the loop, which put it back
    // as the current set.
    LineSet other({Line(-100, 20, 100, 20), Line(20, -100, 20, 100)});
    s32 hits = 0;
    for (s32 round = 0; round < 40; ++round)
    {
        std::vector<PathLineDesc> lines;
        for (s32 i = 0, count = pick(0, 40); i < count; ++i)
        {
            PathLineDesc line = Line(coordinate(), coordinate(), coordinate(), coordinate(), static_cast<u8>(pick(0, 7)));
            if (pick(0, 2) == 0)
            {
                line.y2 = line.y1;
            }
            lines.push_back(line);
        }
        LineSet set(lines);
        Collisions& c = set.Set();
        for (s32 i = 0, added = pick(0, 5); i < added; ++i)
        {
            c.Add_Dynamic_Collision_Line_417FA0(coordinate(), coordinate(), coordinate(), coordinate(),
                                                static_cast<s8>(pick(0, 7)));
        }
        for (s32 ray = 0; ray < 200; ++ray)
        {
            const FixedPoint x1 = position();
            const FixedPoint y1 = position();
            // Half of the rays are vertical, and about a third of the lines were made level above,
            // which is the usual floor test.
            const FixedPoint x2 = pick(0, 1) ? x1 : position();
            const FixedPoint y2 = position();
            const u32 typeMask = pick(0, 1) ? 0xFFFFFFFFu : static_cast<u32>(pick(0, 255));
            PathLine* hit = nullptr;
            FixedPoint hitX;
            FixedPoint hitY;
            const s32 got = c.Raycast_417A60(x1, y1, x2, y2, &hit, &hitX, &hitY, typeMask);
            bool anyMet = false;
            for (s32 k = 0; k < c.mSlotCount; ++k)
            {
                // The call stands before the ||, so every slot is asked, even after one has been
                // met.
                anyMet = c.RayMeetsSlot(&c.mPathLines[k], x1, y1, x2, y2, typeMask) || anyMet;
            }
            ASSERT_EQ(anyMet, got == 1) << "round " << round << " ray " << ray;
            if (got)
            {
                ++hits;
                EXPECT_TRUE(c.RayMeetsSlot(hit, x1, y1, x2, y2, typeMask));
            }
            // Goes through integers because pointer arithmetic to a place before the array or into
            // the middle of an element is undefined. The address 2 bytes in lies within the array,
            // so a range check alone would not reject it: a slot has to start on a multiple of the
            // line size.
            const auto first = reinterpret_cast<std::uintptr_t>(c.mPathLines);
            const auto* inside = reinterpret_cast<const PathLine*>(first + 2);
            const auto* before = reinterpret_cast<const PathLine*>(first - sizeof(PathLine));
            const PathLine* const foreigners[] = {nullptr, c.mPathLines + c.mSlotCount, before, inside,
                                                  &other.Set().mPathLines[0], &other.Set().mPathLines[1]};
            for (const PathLine* foreign : foreigners)
            {
                EXPECT_FALSE(c.RayMeetsSlot(foreign, x1, y1, x2, y2, 0xFFFFFFFFu));
            }
        }
    }
    EXPECT_GT(hits, 400);
}

// The lines whose boxes meet a box, by a walk of every slot.
std::vector<s32> SlotsMeeting(const Collisions& c, s32 minX, s32 maxX, s32 minY, s32 maxY, u32 types = ~0u)
{
    std::vector<s32> slots;
    for (s32 i = 0; i < c.mSlotCount; ++i)
    {
        const PSX_RECT& r = c.mPathLines[i].mRect;
        // Touching counts as meeting, as in ReferenceRay::Cast. Free slots take part as points at
        // the origin, and the result is in ascending slot order.
        if ((types & (1u << (c.mPathLines[i].mLineType & 31))) && std::min(r.x, r.w) <= maxX &&
            std::max(r.x, r.w) >= minX && std::min(r.y, r.h) <= maxY && std::max(r.y, r.h) >= minY)
        {
            slots.push_back(i);
        }
    }
    return slots;
}

// Paths spread over a few cameras, so that searches meet one cell, several or enough to walk every
// line: short and long floors, walls and slopes, lines repeated, far-off lines that make the grid
// coarse, path lines moved (and announced) or cleared after the grid was built, and dynamic lines
// rewritten behind its back.
TEST(CollisionsRaycastTest, GridFindsWhatAWalkOfEverySlotFinds)
{
    std::mt19937 random(0x6B1D);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    bool farLines = false;
    const auto randomLine = [&](const std::vector<PathLineDesc>& lines) {
        const s16 x = static_cast<s16>(pick(-300, 3000));
        const s16 y = static_cast<s16>(pick(-100, 900));
        // Starts as a point, and the cases below pull one end or both away from it; where no case
        // applies it stays a point.
        PathLineDesc line = Line(x, y, x, y, static_cast<u8>(pick(0, 255)));
        switch (pick(0, 9))
        {
            case 0:
            case 1:
            case 2:
                line.x2 = static_cast<s16>(x + pick(-40, 40)); // a floor or ceiling piece
                break;
            case 3:
                line.x2 = static_cast<s16>(x + pick(-2000, 2000)); // a long floor
                break;
            case 4:
            case 5:
                line.y2 = static_cast<s16>(y + pick(-120, 120)); // a wall
                break;
            case 6:
                line.x2 = static_cast<s16>(x + pick(-300, 300)); // a slope
                line.y2 = static_cast<s16>(y + pick(-300, 300));
                break;
            case 7:
                if (!lines.empty())
                {
                    const PathLineDesc& earlier =
                        lines[static_cast<std::size_t>(pick(0, static_cast<s32>(lines.size()) - 1))];
                    // The same box with its ends swapped. Rays reach both lines at about the same
                    // distance, and on a tie the lower slot must be returned.
                    line.x1 = earlier.x2;
                    line.y1 = earlier.y2;
                    line.x2 = earlier.x1;
                    line.y2 = earlier.y1;
                }
                break;
            case 8:
                if (farLines && pick(0, 3) == 0)
                {
                    line.x1 = static_cast<s16>(pick(-32768, 32767));
                    line.y2 = static_cast<s16>(pick(-32768, 32767));
                }
                break;
            default:
                break; // a point
        }
        return line;
    };
    const auto whole = [&](s32 lo, s32 hi) { return FP_FromInteger(pick(lo, hi)); };
    const auto fine = [&](s32 lo, s32 hi) { return FP_FromRaw(pick(lo * 0x10000, hi * 0x10000)); };

    s32 hits = 0;
    s32 rays = 0;
    for (s32 round = 0; round < 80; ++round)
    {
        // Holds for rounds 7, 15 and so on up to 79, 10 of the 80. randomLine captures the flag by
        // reference, so it must be set before the lines are drawn.
        farLines = round % 8 == 7;
        std::vector<PathLineDesc> lines;
        // One set in ten is nearly empty, with at most 3 lines; the others hold 20 to 600.
        const s32 count = pick(0, 9) == 0 ? pick(0, 3) : pick(20, 600);
        for (s32 i = 0; i < count; ++i)
        {
            lines.push_back(randomLine(lines));
        }
        LineSet set(lines);
        Collisions& c = set.Set();
        for (s32 i = 0, added = pick(0, Collisions::kDynamicSlots); i < added; ++i)
        {
            const PathLineDesc d = randomLine(lines);
            c.Add_Dynamic_Collision_Line_417FA0(d.x1, d.y1, d.x2, d.y2, static_cast<s8>(d.type));
        }

        for (s32 ray = 0; ray < 300; ++ray)
        {
            if (pick(0, 4) == 0)
            {
                PathLine& changed = c.mPathLines[pick(0, c.mSlotCount - 1)];
                const PathLineDesc d = randomLine(lines);
                if (pick(0, 3) == 0)
                {
                    Rect_Clear_418040(&changed.mRect);
                }
                else
                {
                    // A platform moves its own line unannounced; a path line, or a free slot
                    // filled other than by adding a line, is announced.
                    const bool wasFree = changed.mRect.x == 0 && changed.mRect.y == 0 && changed.mRect.w == 0 &&
                                         changed.mRect.h == 0;
                    // wasFree has to be read before this overwrites the rectangle. The type stays
                    // as it was, so only the position changes.
                    changed.mRect = {d.x1, d.y1, d.x2, d.y2};
                    if (set.IndexOf(&changed) < c.mFirstDynamicSlot || wasFree)
                    {
                        c.LineChanged(&changed);
                    }
                }
            }

            // Short rays (a floor or wall test), longer ones and some across the whole path.
            const s32 reach = std::array<s32, 4>{8, 60, 400, 4000}[static_cast<std::size_t>(pick(0, 3))];
            const FixedPoint x1 = pick(0, 1) ? whole(-400, 3100) : fine(-400, 3100);
            const FixedPoint y1 = pick(0, 1) ? whole(-200, 1000) : fine(-200, 1000);
            // At most 3100 + 4000 = 7100 pixels, well inside 16.16, so the sum does not wrap; the
            // extreme positions are covered by the other random test.
            FixedPoint x2 = x1 + fine(-reach, reach);
            FixedPoint y2 = y1 + fine(-reach, reach);
            switch (pick(0, 3))
            {
                case 0:
                    x2 = x1;
                    break;
                case 1:
                    y2 = y1;
                    break;
                default:
                    break;
            }
            // Doubling and adding 1 sets bit 0 in each random mask, so type 0, which unused
            // dynamic slots have, takes part in every cast.
            const u32 typeMask = pick(0, 2) ? 0xFFFFFFFFu : static_cast<u32>(pick(0, 0x7FFFFFFF)) * 2u + 1u;

            PathLine* expectedLine = nullptr;
            FixedPoint expectedX = FP_FromRaw(0x1234567);
            FixedPoint expectedY = FP_FromRaw(-0x7654321);
            PathLine* gotLine = set.At(0);
            FixedPoint gotX = expectedX;
            FixedPoint gotY = expectedY;
            const s32 expected = ReferenceRay::Cast(c, x1, y1, x2, y2, &expectedLine, &expectedX, &expectedY, typeMask);
            const s32 got = c.Raycast_417A60(x1, y1, x2, y2, &gotLine, &gotX, &gotY, typeMask);
            ++rays;
            hits += expected;
            ASSERT_TRUE(expected == got && expectedLine == gotLine && expectedX == gotX && expectedY == gotY)
                << "round " << round << " ray " << ray << ": (" << x1.fpValue << ", " << y1.fpValue << ") to ("
                << x2.fpValue << ", " << y2.fpValue << "): line " << set.IndexOf(expectedLine) << " at ("
                << expectedX.fpValue << ", " << expectedY.fpValue << ") returning " << expected << ", got line "
                << set.IndexOf(gotLine) << " at (" << gotX.fpValue << ", " << gotY.fpValue << ") returning " << got;

            // A region around the ray lists the lines a walk of every slot finds, in slot order; in
            // every third, only those of the ray's types.
            Collisions::RayRegion region;
            region.minX = FP_GetExponent(std::min(x1, x2)) - pick(0, 200);
            region.maxX = FP_GetExponent(std::max(x1, x2)) + pick(0, 200);
            region.minY = FP_GetExponent(std::min(y1, y2)) - pick(0, 200);
            region.maxY = FP_GetExponent(std::max(y1, y2)) + pick(0, 200);
            region.typeMask = ray % 3 == 0 ? typeMask : ~0u;
            const std::vector<s32> meeting =
                SlotsMeeting(c, region.minX, region.maxX, region.minY, region.maxY, region.typeMask);
            c.CollectLinesMeeting(region);
            // A full region keeps the lowest kMaxLines slots and sets overflowed. count gives what
            // was kept, not how many lines met the box.
            const std::size_t listed = std::min<std::size_t>(meeting.size(), Collisions::RayRegion::kMaxLines);
            ASSERT_EQ(region.overflowed, meeting.size() > listed) << "round " << round << " ray " << ray;
            ASSERT_EQ(static_cast<std::size_t>(region.count), listed) << "round " << round << " ray " << ray;
            const auto listedEnd = meeting.begin() + static_cast<std::ptrdiff_t>(listed);
            ASSERT_TRUE(std::equal(meeting.begin(), listedEnd, region.slots)) << "round " << round << " ray " << ray;
        }
    }
    // The changes above follow the announcing rules, so the checks must not have counted any. The
    // counter is shared by the whole process, which is why the tests that provoke a count set it
    // back to 0.
    EXPECT_EQ(Collisions::sUnannouncedLineChanges, 0);
    EXPECT_GT(hits, rays / 20);
    EXPECT_LT(hits, rays * 9 / 10);
}

// A level's long floor in many short pieces, walls standing on it and hanging above it, lines
// repeated (equal distances): long level rays just above, on and just below the floor, and slightly
// sloped ones, pass along whole rows of cells whose lines mostly lie above or below them.
TEST(CollisionsRaycastTest, LongLevelRaysFindWhatAWalkOfEverySlotFinds)
{
    std::mt19937 random(0x10A6);
    const auto pick = [&](s32 lo, s32 hi) { return std::uniform_int_distribution<s32>(lo, hi)(random); };
    for (s32 round = 0; round < 12; ++round)
    {
        const s16 floorY = static_cast<s16>(pick(100, 400));
        std::vector<PathLineDesc> lines;
        // The pieces join end to end from x 0. At most 300 pieces of 12 pixels reach x 3600, which
        // fits in s16.
        for (s32 i = 0, x = 0, pieces = pick(100, 300); i < pieces; ++i)
        {
            const s32 width = pick(1, 12);
            lines.push_back(Line(static_cast<s16>(x), floorY, static_cast<s16>(x + width), floorY, 0));
            x += width;
        }
        for (s32 i = 0, walls = pick(10, 120); i < walls; ++i)
        {
            const s16 x = static_cast<s16>(pick(0, 2000));
            // Half of the walls begin 1 to 120 pixels above the floor and may cross it. The others
            // begin 100 to 400 above and are at most 100 tall, so they reach down to the floor at
            // the lowest.
            const s16 top = static_cast<s16>(pick(0, 1) ? floorY - pick(1, 120) : floorY - 400 + pick(0, 300));
            lines.push_back(Line(x, top, x, static_cast<s16>(top + pick(0, 100)), static_cast<u8>(pick(0, 3))));
            if (pick(0, 4) == 0)
            {
                lines.push_back(lines.back());
            }
        }
        LineSet set(lines);
        Collisions& c = set.Set();
        for (s32 ray = 0; ray < 400; ++ray)
        {
            const FixedPoint x1 = FP_FromRaw(pick(-100, 2100) * 0x10000 + pick(0, 0xFFFF));
            const FixedPoint x2 = FP_FromRaw(pick(-100, 2100) * 0x10000 + pick(0, 0xFFFF));
            // y grows downward, so negative heights pass above the floor. A height of -1 with a
            // fraction added still truncates to the pixel row above it, and the box test then
            // rules out the floor pieces.
            const s32 height = std::array<s32, 6>{-40, -2, -1, 0, 1, 3}[static_cast<std::size_t>(pick(0, 5))];
            const FixedPoint y1 = FP_FromRaw((floorY + height) * 0x10000 + (pick(0, 1) ? 0 : pick(0, 0xFFFF)));
            // Two rays in three are exactly level; the others rise or fall by up to 4 pixels over
            // their whole length.
            const FixedPoint y2 = pick(0, 2) ? y1 : y1 + FP_FromRaw(pick(-4 * 0x10000, 4 * 0x10000));
            // 0x5 admits types 0 and 2: the floor and about half of the walls.
            const u32 typeMask = pick(0, 1) ? 0xFFFFFFFFu : 0x5u;

            PathLine* expectedLine = nullptr;
            FixedPoint expectedX{};
            FixedPoint expectedY{};
            PathLine* gotLine = set.At(0);
            FixedPoint gotX = FP_FromRaw(1);
            FixedPoint gotY = FP_FromRaw(1);
            const s32 expected = ReferenceRay::Cast(c, x1, y1, x2, y2, &expectedLine, &expectedX, &expectedY, typeMask);
            const s32 got = c.Raycast_417A60(x1, y1, x2, y2, &gotLine, &gotX, &gotY, typeMask);
            // The coordinates are compared only after a hit. The two searches start from different
            // values here, 0 and raw 1, and a miss leaves them as they are.
            ASSERT_TRUE(expected == got && expectedLine == gotLine && (!expected || (expectedX == gotX && expectedY == gotY)))
                << "round " << round << " ray " << ray << ": line " << set.IndexOf(expectedLine) << " returning "
                << expected << ", got line " << set.IndexOf(gotLine) << " returning " << got;

            Collisions::RayRegion region;
            region.minX = FP_GetExponent(std::min(x1, x2));
            region.maxX = FP_GetExponent(std::max(x1, x2));
            region.minY = FP_GetExponent(std::min(y1, y2)) - pick(0, 1);
            region.maxY = FP_GetExponent(std::max(y1, y2)) + pick(0, 1);
            // The region is as flat as the ray, at most a pixel more each way, yet can take in a
            // whole row of floor pieces; the list is cut at kMaxLines before it is compared.
            const std::vector<s32> meeting = SlotsMeeting(c, region.minX, region.maxX, region.minY, region.maxY);
            c.CollectLinesMeeting(region);
            const std::size_t listed = std::min<std::size_t>(meeting.size(), Collisions::RayRegion::kMaxLines);
            ASSERT_EQ(static_cast<std::size_t>(region.count), listed) << "round " << round << " ray " << ray;
            ASSERT_TRUE(std::equal(meeting.begin(), meeting.begin() + static_cast<std::ptrdiff_t>(listed), region.slots))
                << "round " << round << " ray " << ray;
        }
    }
}

TEST(CollisionsRaycastTest, APathLineMovedIsFoundWhereItNowLies)
{
    // Far apart, so that the grid has cells between them.
    LineSet set({Line(0, 100, 40, 100), Line(2000, 100, 2040, 100)});
    Collisions& c = set.Set();
    PathLine* line = nullptr;
    FixedPoint hx{};
    FixedPoint hy{};
    const auto castAt = [&](s32 x) {
        return c.Raycast_417A60(FP(x), FP(0), FP(x), FP(200), &line, &hx, &hy, 0xFFFFFFFFu);
    };
    // The first line ends at x 40 and the second starts at 2000, so nothing lies at 1000. Casting
    // before the move also means that the lines have been searched at their old place.
    ASSERT_EQ(0, castAt(1000));

    // Announced, with the checks of every search off: only the announcement can tell the grid.
    const bool checking = Collisions::sCheckLineGrid;
    Collisions::sCheckLineGrid = false;
    PathLine& moved = c.mPathLines[0];
    moved.mRect = PSX_RECT{990, 150, 1010, 150};
    c.LineChanged(&moved);
    EXPECT_EQ(1, castAt(1000));
    EXPECT_EQ(line, &moved);
    EXPECT_EQ(hy, FP(150));
    Collisions::sCheckLineGrid = checking;

    // Unannounced, the checks find it, count it and search the lines as they are.
    Collisions::sCheckLineGrid = true;
    moved.mRect = PSX_RECT{1490, 120, 1510, 120};
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(1, castAt(1500));
        EXPECT_EQ(line, &moved);
        EXPECT_TRUE(log.Contains("Collision line 0 changed without being announced"));
    }
    // Counted once for the one change, then set back to 0 for the tests that expect none.
    EXPECT_EQ(Collisions::sUnannouncedLineChanges, 1);
    Collisions::sUnannouncedLineChanges = 0;
    Collisions::sCheckLineGrid = checking;

    // A platform's clear of a path line needs no announcement: the line is gone from its cells too.
    Collisions::sCheckLineGrid = false;
    Rect_Clear_418040(&c.mPathLines[1].mRect);
    Collisions::RayRegion region;
    region.minX = -5;
    region.maxX = 5;
    region.minY = -5;
    region.maxY = 5;
    c.CollectLinesMeeting(region);
    EXPECT_EQ(region.count, 1 + Collisions::kDynamicSlots);
    EXPECT_EQ(region.slots[0], 1);
    Collisions::sCheckLineGrid = checking;
}

// ---- Dynamic lines -----------------------------------------------------------------------------

// A free platform slot written by hand is searched once announced; unannounced, the checks of
// every search find it, count it and search it too.
TEST(CollisionsDynamicTest, AFreeSlotFilledByHandIsSearchedOnceAnnounced)
{
    LineSet set({Line(0, 300, 40, 300)});
    Collisions& c = set.Set();
    PathLine* line = nullptr;
    FixedPoint hx{};
    FixedPoint hy{};
    const auto castAt = [&](s32 x) { return c.Raycast_417A60(FP(x), FP(0), FP(x), FP(200), &line, &hx, &hy, ~0u); };
    const bool checking = Collisions::sCheckLineGrid;

    Collisions::sCheckLineGrid = false;
    // Three slots into the dynamic range, with the ones before it still free, so the search may
    // not stop at the first free slot.
    PathLine& slot = c.mPathLines[c.mFirstDynamicSlot + 3];
    slot.mRect = PSX_RECT{90, 150, 110, 150};
    c.LineChanged(&slot);
    EXPECT_EQ(1, castAt(100));
    EXPECT_EQ(line, &slot);
    Rect_Clear_418040(&slot.mRect);
    // The clear was not announced, yet the line must no longer be found.
    EXPECT_EQ(0, castAt(100));

    Collisions::sCheckLineGrid = true;
    // Announced once and cleared since, the slot counts as free again, so filling it calls for a
    // new announcement.
    slot.mRect = PSX_RECT{190, 120, 210, 120};
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(1, castAt(200));
        EXPECT_EQ(line, &slot);
        EXPECT_TRUE(log.Contains("Collision line " + std::to_string(c.mFirstDynamicSlot + 3) +
                                 " was filled without being announced"));
    }
    EXPECT_EQ(Collisions::sUnannouncedLineChanges, 1);
    Collisions::sUnannouncedLineChanges = 0;
    Collisions::sCheckLineGrid = checking;
}

TEST(CollisionsDynamicTest, SlotsFillInOrderFreeWithRectClearAndOverflowIntoTheLast)
{
    LineSet set({Line(0, 0, 10, 0), Line(10, 0, 20, 0)});
    Collisions& c = set.Set();

    // With two static lines the dynamic slots run from 2 to 41, and the lowest free one is taken
    // first.
    PathLine* a = c.Add_Dynamic_Collision_Line_417FA0(100, 50, 200, 50, 5);
    PathLine* b = c.Add_Dynamic_Collision_Line_417FA0(300, 60, 400, 70, -1);
    EXPECT_EQ(set.IndexOf(a), 2);
    EXPECT_EQ(set.IndexOf(b), 3);
    EXPECT_EQ(a->mRect.x, 100);
    EXPECT_EQ(a->mRect.y, 50);
    EXPECT_EQ(a->mRect.w, 200);
    EXPECT_EQ(a->mRect.h, 50);
    EXPECT_EQ(a->mLineType, 5);
    EXPECT_EQ(b->mLineType, 255);
    EXPECT_EQ(a->mPrevious, -1);
    EXPECT_EQ(a->mNext, -1);

    // Ray casts see dynamic lines.
    PathLine* hit = nullptr;
    FixedPoint hx{};
    FixedPoint hy{};
    EXPECT_EQ(1, c.Raycast_417A60(FP(150), FP(0), FP(150), FP(100), &hit, &hx, &hy, 1u << 5));
    EXPECT_EQ(hit, a);

    // Clearing the ends frees the slot for the next line; the other fields stay.
    EXPECT_EQ(Rect_Clear_418040(&a->mRect), &a->mRect);
    EXPECT_EQ(a->mRect.x, 0);
    EXPECT_EQ(a->mRect.h, 0);
    EXPECT_EQ(a->mLineType, 5);
    // Slot 2 is reused although slot 3 behind it is still taken: each new line takes the lowest
    // free slot, not the one after the last added.
    EXPECT_EQ(c.Add_Dynamic_Collision_Line_417FA0(1, 1, 2, 2, 1), a);
    EXPECT_EQ(Rect_Clear_418040(nullptr), nullptr);

    // A line with a zero end is not a free slot.
    PathLine* partly = c.Add_Dynamic_Collision_Line_417FA0(0, 0, 0, 9, 1);
    EXPECT_EQ(set.IndexOf(partly), 4);

    // Starting at 5 also proves that slot 4 counts as taken, although three of its four values are
    // 0. Each line carries its slot index in x, which the last check of this test reads back.
    for (s32 i = 5; i < c.mSlotCount; ++i)
    {
        ASSERT_EQ(set.IndexOf(c.Add_Dynamic_Collision_Line_417FA0(static_cast<s16>(i), 1, 2, 3, 1)), i);
    }
    // All 40 dynamic slots are taken, so this line overwrites the last one, slot 41. Slot 40
    // before it must keep its x of 40.
    PathLine* overflow = c.Add_Dynamic_Collision_Line_417FA0(7, 7, 8, 8, 2);
    EXPECT_EQ(set.IndexOf(overflow), c.mSlotCount - 1);
    EXPECT_EQ(overflow->mRect.x, 7);
    EXPECT_EQ(overflow->mLineType, 2);
    EXPECT_EQ(c.mPathLines[c.mSlotCount - 2].mRect.x, c.mSlotCount - 2);
}

// ---- Neighbours --------------------------------------------------------------------------------

TEST(CollisionsNeighbourTest, LineAtIndexNamesOnlyExistingSlots)
{
    LineSet set({Line(0, 0, 10, 0), Line(10, 0, 20, 0)});
    Collisions& c = set.Set();
    // Two lines and 40 dynamic slots make 42: slot 41 is free but exists, and 42 is one past the
    // end.
    EXPECT_EQ(c.Get_Line_At_Idx_418070(-1), nullptr);
    EXPECT_EQ(c.Get_Line_At_Idx_418070(0), set.At(0));
    EXPECT_EQ(c.Get_Line_At_Idx_418070(41), set.At(41));
    EXPECT_EQ(c.Get_Line_At_Idx_418070(42), nullptr);
    EXPECT_EQ(c.Get_Line_At_Idx_418070(-2), nullptr);
    EXPECT_EQ(c.Get_Line_At_Idx_418070(32767), nullptr);
}

struct NeighbourCase
{
    const char* name;
    std::vector<PathLineDesc> lines; // the line asked about is line 0
    // Slot indices, with the dynamic slots counted after the described lines: with two lines the
    // first free slot is 2.
    s32 expectedPrevious;
    s32 expectedNext;
};

// A usable stored link wins whatever the type and distance of the line it names. Otherwise the
// slots are searched in order for a line of the same type, modulo 32, that starts near this line's
// second end, or for the previous one ends near its first.
TEST(CollisionsNeighbourTest, FindsLinkedOrNearbyLinesOfTheSameType)
{
    const std::vector<NeighbourCase> cases = {
        {"8 pixels off both ways",
         {Line(100, 200, 200, 200, 1), Line(208, 192, 300, 192, 1), Line(0, 208, 92, 208, 1)},
         2,
         1},
        {"9 pixels off", {Line(100, 200, 200, 200, 1), Line(209, 200, 300, 200, 1), Line(0, 200, 91, 200, 1)}, kNone, kNone},
        {"other type", {Line(100, 200, 200, 200, 1), Line(200, 200, 300, 200, 2), Line(0, 200, 100, 200, 2)}, kNone, kNone},
        {"type modulo 32", {Line(100, 200, 200, 200, 1), Line(200, 200, 300, 200, 33), Line(0, 200, 100, 200, 65)}, 2, 1},
        {"first match in slot order",
         {Line(100, 200, 200, 200, 1), Line(0, 200, 100, 200, 1), Line(200, 200, 300, 200, 1),
          Line(201, 201, 300, 200, 1), Line(0, 200, 99, 201, 1)},
         1,
         2},
        {"stored links win over position",
         {Line(100, 200, 200, 200, 1, 3, 2), Line(200, 200, 300, 200, 1), Line(900, 900, 950, 900, 4),
          Line(-900, 0, -800, 0, 4)},
         3,
         2},
        {"stored links to missing lines are searched by position",
         {Line(100, 200, 200, 200, 1, -5, 44), Line(200, 200, 300, 200, 1), Line(0, 200, 100, 200, 1)},
         2,
         1},
        {"a line can be its own neighbour", {Line(100, 200, 104, 203, 1)}, 0, 0},
        // A free dynamic slot is a type-0 line at (0, 0).
        {"free slots match type-0 lines near the origin", {Line(5, -5, 500, 0, 0), Line(-500, 0, -3, 8, 0)}, 2, kNone},
    };
    for (const NeighbourCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineSet set(c.lines);
        EXPECT_EQ(set.IndexOf(set.Set().PreviousLine_4180A0(set.At(0))), c.expectedPrevious);
        EXPECT_EQ(set.IndexOf(set.Set().NextLine_418180(set.At(0))), c.expectedNext);
    }
}

// ---- Moving along lines ------------------------------------------------------------------------

struct MoveCase
{
    const char* name;
    std::vector<PathLineDesc> lines;
    s32 startLine;
    // The distance is signed: positive runs from the line's first end toward its second, whichever
    // way that points on the map, and negative runs back.
    FixedPoint x, y, distance;
    s32 expectedLine; // kNone: ran off
    // After a run-off, this is the position the call leaves behind, not the point where the line
    // ends.
    FixedPoint expectedX, expectedY;
};

TEST(CollisionsMoveTest, MovesAlongLinesAndAcrossTheirNeighbours)
{
    const PathLineDesc left = Line(100, 200, 200, 200);
    // Starts 5 right of and 3 below the end of the left floor, so the two are neighbours without
    // touching. The gap uses up no distance: from x 195 a move of 10 spends 5 up to 200 and the
    // other 5 from 205, which ends at 210. Going back from 207 by 10 spends 2 to reach 205 and 8
    // from 200, which ends at 192.
    const PathLineDesc right = Line(205, 203, 305, 203);
    const PathLineDesc down = Line(50, 100, 50, 200);
    const PathLineDesc up = Line(50, 200, 50, 100);
    // In the short slope 1 / 50 is cut to raw 1310, so x gets 5 x 30 x 1310 = 196500 and y 5 x 40
    // x 1310 = 262000, about 2.998 and 3.998 instead of 3 and 4. The long slope gives the same
    // numbers, as 1 / 500 is cut to 131 and 300 x 131 equals 30 x 1310. Going up a down wall
    // enters the floor at its second end, so the 5 pixels left lead from x 50 back to 45.
    const std::vector<MoveCase> cases = {
        {"within a floor", {left}, 0, FP(150), FP(200), FP(20), 0, FP(170), FP(200)},
        {"backward within a floor", {left}, 0, FP(150), FP(200), FP(-20), 0, FP(130), FP(200)},
        {"onto the next floor", {left, right}, 0, FP(195), FP(200), FP(10), 1, FP(210), FP(203)},
        {"onto the previous floor", {left, right}, 1, FP(207), FP(203), FP(-10), 0, FP(192), FP(200)},
        {"to the end exactly", {left}, 0, FP(195), FP(200), FP(5), 0, FP(200), FP(200)},
        {"off the end", {left}, 0, FP(195), FP(200), FP(10), kNone, FP(195), FP(200)},
        {"off the start", {left}, 0, FP(105), FP(200), FP(-10), kNone, FP(105), FP(200)},
        {"right to left", {Line(200, 100, 100, 100)}, 0, FP(150), FP(100), FP(10), 0, FP(140), FP(100)},
        {"right to left off its end", {Line(200, 100, 100, 100)}, 0, FP(105), FP(100), FP(10), kNone, FP(105),
         FP(100)},
        {"down a wall", {down}, 0, FP(50), FP(150), FP(10), 0, FP(50), FP(160)},
        {"back up a down wall", {down}, 0, FP(50), FP(150), FP(-10), 0, FP(50), FP(140)},
        {"up a wall", {up}, 0, FP(50), FP(150), FP(10), 0, FP(50), FP(140)},
        {"down onto the next wall", {down, Line(50, 205, 50, 300)}, 0, FP(50), FP(195), FP(10), 1, FP(50), FP(210)},
        {"up onto the next wall", {up, Line(50, 98, 50, 0)}, 0, FP(50), FP(105), FP(10), 1, FP(50), FP(93)},
        {"up a down wall onto a floor", {down, Line(0, 100, 50, 100)}, 0, FP(50), FP(105), FP(-10), 1, FP(45), FP(100)},
        {"down an up wall onto its previous", {up, Line(50, 300, 50, 200)}, 0, FP(50), FP(195), FP(-10), 1, FP(50),
         FP(205)},
        {"off a wall's end", {down}, 0, FP(50), FP(195), FP(10), kNone, FP(50), FP(195)},
        {"off a wall's start", {up}, 0, FP(50), FP(195), FP(-10), kNone, FP(50), FP(195)},
        // 1/50 is 1310 raw: the step is d x (dx x (1 / length)), not d x dx / length.
        {"down a short slope", {Line(0, 0, 30, 40)}, 0, FP(0), FP(0), FP(5), 0, FP_FromRaw(196500), FP_FromRaw(262000)},
        // 300 + 400 is beyond the 16.16 squares: the length comes from the integer root.
        {"down a long slope", {Line(0, 0, 300, 400)}, 0, FP(0), FP(0), FP(5), 0, FP_FromRaw(196500),
         FP_FromRaw(262000)},
        {"across a chain", {Line(0, 0, 10, 0), Line(10, 0, 20, 0), Line(20, 0, 30, 0)}, 0, FP(5), FP(0), FP(20), 2,
         FP(25), FP(0)},
        // Failing on the second line leaves the position where that line was entered.
        {"off the end of the next line", {left, right}, 0, FP(195), FP(200), FP(200), kNone, FP(205), FP(203)},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LineSet set(c.lines);
        FixedPoint x = c.x;
        FixedPoint y = c.y;
        // Neighbours are looked up through sCollisions_DArray_5C1128, which the LineSet above has
        // made current.
        PathLine* result = set.At(c.startLine)->MoveOnLine_418260(&x, &y, c.distance);
        EXPECT_EQ(set.IndexOf(result), c.expectedLine);
        EXPECT_EQ(x.fpValue, c.expectedX.fpValue);
        EXPECT_EQ(y.fpValue, c.expectedY.fpValue);
    }
}

TEST(CollisionsMoveTest, WithoutACurrentSetThereAreNoNeighbours)
{
    const std::vector<u8> bytes = LineBytes({Line(100, 200, 200, 200), Line(200, 200, 300, 200)});
    PathLine lines[2];
    // These lines belong to no set. They would be neighbours by position, as the first ends at
    // (200, 200), where the second starts.
    std::memcpy(lines, bytes.data(), sizeof(lines));
    Collisions* const saved = sCollisions_DArray_5C1128;
    sCollisions_DArray_5C1128 = nullptr;
    FixedPoint x = FP(195);
    FixedPoint y = FP(200);
    // 10 pixels are asked for and 5 are left, so a next line is needed and cannot be looked up.
    // The move fails and x stays at 195. The move by 1 below stays within the line, needs no
    // neighbour and works from that same 195.
    EXPECT_EQ(lines[0].MoveOnLine_418260(&x, &y, FP(10)), nullptr);
    EXPECT_EQ(x, FP(195));
    EXPECT_EQ(lines[0].MoveOnLine_418260(&x, &y, FP(1)), &lines[0]);
    EXPECT_EQ(x, FP(196));
    sCollisions_DArray_5C1128 = saved;
}

// A point line is its own next line and a stop at it uses up no distance: the move hands itself
// on a bounded number of times and ends on the line it reached.
TEST(CollisionsMoveTest, LinesWithoutLengthDoNotLoopForEver)
{
    // Declared outside the inner scope, so the message can be read after the set is gone.
    Fixtures::LogCapture log;
    {
        LineSet set({Line(100, 100, 100, 100, 3)});
        FixedPoint x = FP(100);
        FixedPoint y = FP(100);
        EXPECT_EQ(set.At(0)->MoveOnLine_418260(&x, &y, FP(0)), set.At(0));
        EXPECT_EQ(x, FP(100));
        EXPECT_EQ(y, FP(100));
    }
    // The one line and its 40 dynamic slots make 41, and the move gives up at 42 changes, one more
    // than there are slots.
    EXPECT_TRUE(log.Contains("Stopped after 42 line changes with distance left"));

    // Two points linked to each other.
    LineSet pair({Line(100, 100, 100, 100, 3, 1, 1), Line(100, 100, 100, 100, 3, 0, 0)});
    FixedPoint x = FP(100);
    FixedPoint y = FP(100);
    const PathLine* reached = pair.At(0)->MoveOnLine_418260(&x, &y, FP(0));
    // Which of the two it stops on depends on whether the number of changes is odd or even, so
    // either will do. The position must not have drifted.
    EXPECT_TRUE(reached == pair.At(0) || reached == pair.At(1));
    EXPECT_EQ(x, FP(100));
    EXPECT_EQ(y, FP(100));
}

} // namespace

} // namespace CollisionsTests
