/*
 * Builds small path blocks, loads their lines into the global collision set and checks the slot
 * layout, ray casts, neighbour search and walks along lines. A Loaded object owns the set for one
 * scope: its constructor runs the factory and its destructor frees the set and nulls the global.
 * Results are compared as slot numbers, with -1 for null, so the tables of cases can name lines by
 * index. Slots 0 to 3 hold the path's lines and slots 4 to 23 are spare ones.
 */
#include "Map/HeskCollisions.hpp"

#include "fixtures/Common/FatalErrors.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace HeskCollisionsTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathLine;

// A built-in path with room for four lines at offset 72.
constexpr s16 kLevel = 13;
constexpr s16 kPath = 19;
constexpr s32 kPathLines = 4;
constexpr s32 kFirstSpare = kPathLines;
// Makes 24 slots, numbered 0 to 23, so 24 is the first link value that is out of range.
constexpr s32 kSlots = kPathLines + 20;

const CollisionInfo* InfoOfRow()
{
    return Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kPath)->mCollisionInfo;
}

std::vector<u8> BlockWith(const std::vector<HeskPathLine>& lines)
{
    Fixtures::HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
    desc.lines = lines;
    return Fixtures::WriteHeskPathBlock(desc);
}

// Far from every other line used here and from (0, 0), so that it is nobody's neighbour.
HeskPathLine Away(s16 n)
{
    // Neighbours are sought within 8 units. Away(1) ends at x -3050 and Away(0) starts at -3000,
    // so even two of these lines are 50 apart.
    return HeskPathLine{static_cast<s16>(-3000 - 100 * n), -3000, static_cast<s16>(-2950 - 100 * n), -3000, 0, -1, -1};
}

// The path's lines loaded into the current set, padded with lines far away.
class Loaded
{
public:
    // Takes the lines by value because it appends the padding. A case may give at most four, which
    // is the room the built-in path has.
    explicit Loaded(std::vector<HeskPathLine> lines)
    {
        // Padding starts at the number of lines given, so the case's own lines keep slots 0, 1 and
        // so on, and links between them can be written as those numbers.
        for (s16 n = static_cast<s16>(lines.size()); n < kPathLines; ++n)
        {
            lines.push_back(Away(n));
        }
        mBlock = BlockWith(lines);
        Collisions::Factory_40CEC0(InfoOfRow(), mBlock.data(), static_cast<u32>(mBlock.size()));
    }
    // The set is reached through a global, so two Loaded objects must not be alive at once.
    // Nulling the pointer leaves the next case to start without a set.
    ~Loaded()
    {
        sCollisions_DArray_504C6C->dtor_40CFB0();
        hesk_delete(sCollisions_DArray_504C6C);
        sCollisions_DArray_504C6C = nullptr;
    }
    Collisions& Set() { return *sCollisions_DArray_504C6C; }
    PathLine* Slot(s32 i) { return &Set().mPathLines[i]; }
    // Pointer subtraction gives the index, which is meaningful only for a line inside this set's
    // array.
    s32 SlotOf(const PathLine* line) { return line ? static_cast<s32>(line - Set().mPathLines) : -1; }

private:
    std::vector<u8> mBlock;
};

FixedPoint FP(s32 n)
{
    return FP_FromInteger(n);
}

TEST(HeskCollisionsTest, TheSetHoldsThePathsLinesThenTwentyFreeSpareSlots)
{
    // The fields are x1, y1, x2, y2, type, previous and next. The rectangle keeps the second end
    // point in w and h, not a size: the second line ends at (-7, 8), so its h is 8.
    Loaded loaded({{10, 20, 30, 40, 37, -1, 2}, {-5, 6, -7, 8, 200, 3, -1}});
    Collisions& set = loaded.Set();
    EXPECT_EQ(set.mStaticLineCount, kPathLines);
    EXPECT_EQ(set.mFirstDynamicSlot, kFirstSpare);
    EXPECT_EQ(set.mSlotCount, kSlots);
    const PathLine& second = *loaded.Slot(1);
    EXPECT_EQ(second.mRect.x, -5);
    EXPECT_EQ(second.mRect.h, 8);
    EXPECT_EQ(second.mLineType, 200);
    EXPECT_EQ(second.mPrevious, 3);
    EXPECT_EQ(loaded.Slot(0)->mNext, 2);
    // A spare slot starts with zeros throughout, links included. Other tests below rely on such a
    // slot looking like a line from (0, 0) to (0, 0).
    for (s32 i = kFirstSpare; i < kSlots; ++i)
    {
        const PathLine& spare = *loaded.Slot(i);
        EXPECT_TRUE(spare.mRect.x == 0 && spare.mRect.y == 0 && spare.mRect.w == 0 && spare.mRect.h == 0 &&
                    spare.mLineType == 0 && spare.mPrevious == 0 && spare.mNext == 0)
            << "slot " << i;
    }
}

TEST(HeskCollisionsTest, LinesOutsideTheBlockEndTheProgramNamingThePath)
{
    const std::vector<u8> block = BlockWith({});
    // The four lines end at byte 152; the block stops one byte short of that.
    const std::string fatal = Fixtures::FatalOf([&] { Collisions::Factory_40CEC0(InfoOfRow(), block.data(), 151); });
    EXPECT_NE(fatal.find("level 13 path 19"), std::string::npos) << fatal;
    EXPECT_NE(fatal.find("do not fit"), std::string::npos) << fatal;
    // The factory may have stored a set before it met the fatal error, so it is released here and
    // not left to the next test.
    if (sCollisions_DArray_504C6C)
    {
        hesk_delete(sCollisions_DArray_504C6C);
        sCollisions_DArray_504C6C = nullptr;
    }
}

TEST(HeskCollisionsTest, ALinkOutsideTheSlotsIsFoundByPositionWithAWarning)
{
    Fixtures::LogCapture log;
    // In the first line previous is 24, one past the last slot, and next is -2. In the second,
    // previous is 23, a spare slot, which is a valid link and stays as it is.
    Loaded loaded({{0, 100, 100, 100, 0, kSlots, -2}, {100, 100, 200, 100, 0, kSlots - 1, -1}});
    EXPECT_EQ(loaded.Slot(0)->mNext, PathLine::kFindByPosition);
    EXPECT_EQ(loaded.Slot(0)->mPrevious, PathLine::kFindByPosition);
    EXPECT_EQ(loaded.Slot(1)->mPrevious, kSlots - 1);
    EXPECT_TRUE(log.Contains("links to line 24, which does not exist"));
    EXPECT_TRUE(log.Contains("links to line -2, which does not exist"));
    // Found by position now: the line starting at its end.
    EXPECT_EQ(loaded.SlotOf(loaded.Set().NextLine_40C9B0(loaded.Slot(0))), 1);
}

TEST(HeskCollisionsTest, TheTwentyFirstSpareLineOverwritesTheLastSlotAndAClearedSlotIsTakenAgain)
{
    Loaded loaded({});
    Collisions& set = loaded.Set();
    // Fills slots 4 to 23 in order. Each line has a rectangle that is not zero, so its slot no
    // longer counts as free.
    for (s32 i = 0; i < 20; ++i)
    {
        PathLine* line = set.Add_Dynamic_Collision_Line_40C8A0(static_cast<s16>(500 + i), 10, 600, 10, eLineTypes{3});
        ASSERT_EQ(loaded.SlotOf(line), kFirstSpare + i);
        EXPECT_EQ(line->mPrevious, -1);
        EXPECT_EQ(line->mNext, -1);
        EXPECT_EQ(line->mLineType, 3);
    }
    // With no free slot left, the new line goes into slot 23 and replaces what was there; the
    // caller gets no null.
    PathLine* last = set.Add_Dynamic_Collision_Line_40C8A0(1, 2, 3, 4, eLineTypes{9});
    EXPECT_EQ(loaded.SlotOf(last), kSlots - 1);
    EXPECT_EQ(last->mRect.x, 1);
    EXPECT_EQ(last->mRect.h, 4);
    EXPECT_EQ(last->mLineType, 9);

    // A zeroed rectangle is what makes a slot free again. Slot 9 is cleared, and the next line
    // added lands in it although later slots exist.
    PSX_RECT* cleared = Rect_Clear_40C920(&loaded.Slot(kFirstSpare + 5)->mRect);
    EXPECT_EQ(cleared, &loaded.Slot(kFirstSpare + 5)->mRect);
    EXPECT_EQ(loaded.SlotOf(set.Add_Dynamic_Collision_Line_40C8A0(7, 7, 9, 9, eLineTypes{0})), kFirstSpare + 5);
}

struct RayCase
{
    const char* name;
    std::vector<HeskPathLine> lines;
    FixedPoint x1, y1, x2, y2;
    // One bit for each line type modulo 32, so type 33 is selected by bit 1, mask value 2.
    u32 mask;
    s32 slot; // -1: no hit
    FixedPoint hitX, hitY;
};

TEST(HeskCollisionsTest, RayCasts)
{
    const HeskPathLine floor{0, 100, 200, 100, 0, -1, -1};
    // Over 200 units this ray rises 1/256, so its cross product with the floor is 200 / 256, about
    // 0.78, and counts as parallel. Over 256 units it is exactly 1.0 and a hit is reported.
    const FixedPoint justAbove = FP_FromRaw(FP(100).fpValue - 256); // 1/256 above the floor
    // Rays 256 long hit at whole units: the parameter is kept in 8.8.
    const std::vector<RayCase> cases = {
        {"a ray ending on the line hits it at its end", {floor}, FP(50), FP(0), FP(50), FP(100), 1, 0, FP(50), FP(100)},
        {"a ray starting on the line hits it there", {floor}, FP(50), FP(100), FP(50), FP(356), 1, 0, FP(50), FP(100)},
        {"the line's own end point counts", {floor}, FP(200), FP(0), FP(200), FP(256), 1, 0, FP(200), FP(100)},
        {"a line beyond the ray's end is missed", {floor}, FP(50), FP(0), FP(50), FP(99), 1, -1, {}, {}},
        {"a ray running along the line never hits it", {floor}, FP(0), FP(100), FP(200), FP(100), 1, -1, {}, {}},
        {"a cross product under 1.0 counts as parallel", {floor}, FP(0), justAbove, FP(200), FP(100), 1, -1, {}, {}},
        {"a cross product of exactly 1.0 does not", {{0, 100, 256, 100, 0, -1, -1}}, FP(0), justAbove, FP(256), FP(100),
         1, 0, FP(256), FP(100)},
        {"equal parameters go to the lower slot", {{0, 100, 100, 100, 0, -1, -1}, {40, 100, 200, 100, 0, -1, -1}},
         FP(50), FP(0), FP(50), FP(256), 1, 0, FP(50), FP(100)},
        {"a nearer line in a higher slot wins", {floor, {0, 60, 200, 60, 0, -1, -1}}, FP(50), FP(0), FP(50), FP(256), 1,
         1, FP(50), FP(60)},
        {"type 32 answers to mask bit 0", {{0, 100, 200, 100, 32, -1, -1}}, FP(50), FP(0), FP(50), FP(256), 1, 0, FP(50),
         FP(100)},
        {"type 33 answers to mask bit 1", {{0, 100, 200, 100, 33, -1, -1}}, FP(50), FP(0), FP(50), FP(256), 2, 0, FP(50),
         FP(100)},
        {"a type outside the mask is passed over", {{0, 100, 200, 100, 1, -1, -1}, {0, 120, 200, 120, 0, -1, -1}}, FP(50),
         FP(0), FP(50), FP(256), 1, 1, FP(50), FP(120)},
        {"a sloped line is hit between its whole units", {{0, 0, 100, 100, 0, -1, -1}}, FP(0), FP(50), FP(100), FP(50), 1,
         0, FP(50), FP(50)},
        {"a hit point keeps the ray's 8.8 fraction", {{0, 0, 100, 0, 0, -1, -1}}, FP_FromRaw(FP(10).fpValue + 0x8000),
         FP(-20), FP_FromRaw(FP(10).fpValue + 0x8000), FP(20), 1, 0, FP_FromRaw(FP(10).fpValue + 0x8000), FP(0)},
    };
    for (const RayCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.lines);
        // The outputs start with values no case expects. On a miss the line must become null,
        // whereas the hit position must still hold -77.
        PathLine* line = loaded.Slot(3);
        FixedPoint hitX = FP(-77);
        FixedPoint hitY = FP(-77);
        const s16 hit = loaded.Set().RayCast_40C410(c.x1, c.y1, c.x2, c.y2, &line, &hitX, &hitY, c.mask);
        EXPECT_EQ(hit, c.slot >= 0 ? 1 : 0);
        EXPECT_EQ(loaded.SlotOf(line), c.slot);
        if (c.slot >= 0)
        {
            EXPECT_EQ(hitX.fpValue, c.hitX.fpValue);
            EXPECT_EQ(hitY.fpValue, c.hitY.fpValue);
        }
        else
        {
            EXPECT_EQ(hitX.fpValue, FP(-77).fpValue);
        }
    }
}

TEST(HeskCollisionsTest, NeighboursAreLinksOrTheFirstSlotOfAnyTypeWithin8)
{
    struct Case
    {
        const char* name;
        std::vector<HeskPathLine> lines;
        // True asks for the line that starts near this one's end, false for the line that ends
        // near this one's start.
        bool next;
        s32 expected;
    };
    // The distance is judged on each axis: from (400, 300) a start at (408, 292) is 8 away both
    // ways and is taken, one at x 409 is not. Nearness does not rank the candidates, as slot 2 one
    // unit away wins over slot 3 at the very point. Zeroed spare slots take part too, so a line
    // near the origin finds slot 4.
    const std::vector<Case> cases = {
        {"a link is taken wherever it points", {{0, 0, 10, 10, 0, -1, 2}, Away(1), Away(2)}, true, 2},
        {"a line of another type starting within 8", {{300, 300, 400, 300, 0, -1, -1}, {408, 292, 500, 300, 5, -1, -1}},
         true, 1},
        {"9 away is too far", {{300, 300, 400, 300, 0, -1, -1}, {409, 300, 500, 300, 0, -1, -1}}, true, -1},
        {"the first slot in index order of two", {{300, 300, 400, 300, 0, -1, -1}, Away(1), {401, 300, 500, 300, 0, -1, -1},
                                                  {400, 300, 500, 310, 0, -1, -1}}, true, 2},
        {"a previous line ending within 8", {Away(0), {300, 300, 400, 300, 9, -1, -1}, {208, 208, 292, 308, 0, -1, -1}},
         false, 2},
        {"a free spare slot near (0, 0) is a neighbour", {{8, -8, 100, 50, 0, -1, -1}}, false, kFirstSpare},
        {"a free spare slot is a next line too", {{-100, 40, -4, 5, 0, -1, -1}}, true, kFirstSpare},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Loaded loaded(c.lines);
        // Compares pointers, which works because c refers to the element of this same vector. The
        // case at index 4 asks from slot 1, so inserting a case before it means changing the
        // index.
        const s32 from = c.name == cases[4].name ? 1 : 0;
        Collisions& set = loaded.Set();
        PathLine* found = c.next ? set.NextLine_40C9B0(loaded.Slot(from)) : set.PreviousLine_40C940(loaded.Slot(from));
        EXPECT_EQ(loaded.SlotOf(found), c.expected);
    }
}

struct WalkCase
{
    const char* name;
    std::vector<HeskPathLine> lines;
    s32 x, y, distance; // whole units
    s32 slot;           // -1: null
    FixedPoint endX, endY;
};

TEST(HeskCollisionsTest, WalksAlongLines)
{
    // Walking 10 from x 95 on a line ending at 100 uses 5 to reach the end and spends the other 5
    // on the next line, giving 105. On the vertical line the same split turns y 95 into the corner
    // at (300, 100) and then x 305. Without a neighbour the walk returns null and x remains 95,
    // not 100.
    const std::vector<WalkCase> cases = {
        {"within a line", {{0, 100, 100, 100, 0, -1, -1}}, 40, 100, 10, 0, FP(50), FP(100)},
        {"a negative-direction line moves towards x2", {{200, 100, 100, 100, 0, -1, -1}}, 150, 100, 10, 0, FP(140),
         FP(100)},
        {"a negative distance moves towards x1", {{0, 100, 100, 100, 0, -1, -1}}, 40, 100, -10, 0, FP(30), FP(100)},
        {"onto the next line with the distance left", {{0, 100, 100, 100, 0, 1, -1}, {100, 100, 200, 100, 0, -1, -1}}, 95,
         100, 10, 1, FP(105), FP(100)},
        {"back onto the previous line", {{0, 100, 100, 100, 0, -1, -1}, {100, 100, 200, 100, 0, 0, -1}}, 105, 100, -10, 0,
         FP(95), FP(100)},
        {"down a vertical line onto a floor", {{300, 0, 300, 100, 0, -1, 1}, {300, 100, 400, 100, 0, -1, -1}}, 300, 95, 10,
         1, FP(305), FP(100)},
        {"off the end of a chain: null, the position unchanged", {{0, 100, 100, 100, 0, -1, -1}}, 95, 100, 10, -1, FP(95),
         FP(100)},
        {"off the start of a chain", {{0, 100, 100, 100, 0, -1, -1}}, 5, 100, -10, -1, FP(5), FP(100)},
        {"a line of no length linked to itself stops", {{50, 50, 50, 50, 0, -1, 0}}, 50, 50, 0, -1, FP(50), FP(50)},
        {"two lines of no length linked to each other stop", {{50, 50, 50, 50, 0, -1, 1}, {50, 50, 50, 50, 0, -1, 0}}, 50,
         50, 0, -1, FP(50), FP(50)},
    };
    for (const WalkCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Fixtures::LogCapture log;
        Loaded loaded(c.lines);
        FixedPoint x = FP(c.x);
        FixedPoint y = FP(c.y);
        // Slot 1 is the start only for a backward walk whose second line links back to slot 0; the
        // other cases start on slot 0.
        PathLine* const start = loaded.Slot(c.distance < 0 && c.lines.size() > 1 && c.lines[1].previous == 0 ? 1 : 0);
        PathLine* ended = start->MoveOnLine_40CA20(&x, &y, FP(c.distance));
        EXPECT_EQ(loaded.SlotOf(ended), c.slot);
        // The square roots of the walk onto a neighbour round.
        EXPECT_NEAR(x.fpValue, c.endX.fpValue, 2);
        EXPECT_NEAR(y.fpValue, c.endY.fpValue, 2);
        // The limit equals the number of slots, so a chain without a loop is never cut short,
        // while lines of no length linked in a circle still come to an end.
        const bool stopped = log.Contains("Stopped after visiting 24 lines");
        // The expectation is read from the case's name: a new looping case needs the words "no
        // length" in it.
        EXPECT_EQ(stopped, std::string(c.name).find("no length") != std::string::npos);
    }
}

} // namespace

} // namespace HeskCollisionsTests
