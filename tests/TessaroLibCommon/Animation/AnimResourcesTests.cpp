/*
 * Checks the animation, background animation and palette tables through their lookups, then the
 * diagnostic logged for a frame-table offset that no row holds. A lookup meant to stop the program
 * runs in a child process, and its message is searched for in the child's output. The diagnostic
 * is tested by capturing the log around a call and keeping the matching lines. The table scan
 * behind it is also called directly, on small tables built here, and then supplies the expected
 * answers for the randomised test at the end. In the messages, "second game" means isMivo is true.
 */
#include "Animation/AnimResources.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace AnimResourcesTests {

namespace {

// Ids inside 0 to 915 that have no row, which leaves 916 - 4 = 912 rows. The row count test and
// the fatal lookup test both loop over this list, so giving one of these ids a row means removing
// it here.
constexpr s32 kAbsentAnimIds[] = {278, 301, 347, 582};
// Also sizes the per-id counters, and the id one above it serves as the lookup past the end of the
// table.
constexpr s32 kHighestAnimId = 915;

std::string NameOf(const char* name)
{
    // A null name becomes readable text because building a std::string from a null pointer is
    // undefined. Comparing the results also compares the characters and not the pointers.
    return name ? name : "(none)";
}

// Runs a lookup that must stop the program and returns the child's output lines.
std::vector<std::string> FatalLines(const std::function<void()>& body)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), body);
    // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. If the
    // child ends normally the test fails here, but the caller still gets the output to search.
    EXPECT_TRUE(child.signalled) << child.output;
    return child.Lines();
}

// Lines of the frame-table diagnostic written while call runs.
std::vector<std::string> FrameTableLogs(const std::function<void()>& call)
{
    // Must be in place before call runs, or the lines it writes would be missed.
    Fixtures::LogCapture capture;
    call();
    std::vector<std::string> found;
    for (const std::string& line : capture.Lines())
    {
        // Other lines logged during the call are ignored, and the text may start anywhere in the
        // line, so whatever precedes it doesn't matter.
        if (line.find("couldn't find AnimId for framtableoffset: ") != std::string::npos)
        {
            found.push_back(line);
        }
    }
    return found;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length test has to come first: with a shorter text the unsigned subtraction would wrap
    // to a huge position and compare would throw std::out_of_range.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// ---- Animation table ---------------------------------------------------------------------------

struct AnimCase
{
    s32 id;
    bool isMivo;
    // Null where the game's entry in the row is empty; the offset, sizes and ids are then expected
    // to be zero.
    const char* file;
    s32 offset;
    u16 maxW;
    u16 maxH;
    s32 resourceId;
    s32 paletteId;
};

TEST(AnimRecordsTest, LookupsReturnTheGamesEntry)
{
    // Ids mostly come in pairs, one line per game, to show that one row holds two independent
    // entries. Row 4, for example, has a second-game entry at offset 7732 and an empty first-game
    // one.
    const AnimCase cases[] = {
        {0, true, nullptr, 0, 0, 0, 0, 0},
        {0, false, nullptr, 0, 0, 0, 0, 0},
        {1, true, "JEXBLOW.BAN", 7732, 50, 25, 25, 0},
        {1, false, "JEXBLOW.BAN", 7208, 50, 25, 25, 0},
        {4, true, "JEXBLOW.BAN", 7732, 50, 25, 25, 1},
        {4, false, nullptr, 0, 0, 0, 0, 0},
        {692, true, "DUST.BAN", 4488, 61, 44, 303, 0},
        {692, false, nullptr, 0, 0, 0, 0, 0},
        {694, true, "LOADING.BAN", 900, 50, 38, 8010, 0},
        {694, false, "LOADING.BAN", 652, 50, 38, 8010, 0},
        {695, true, "VAPOR.BAN", 5264, 61, 44, 305, 0},
        {695, false, nullptr, 0, 0, 0, 0, 0},
        {758, true, "SMEXP.BAN", 14108, 99, 46, 372, 0},
        {758, false, nullptr, 0, 0, 0, 0, 0},
        // The first game's hero's entries lie over rows whose second-game entries stay as they are.
        {271, true, "JEXBSIC1.BAN", 58888, 135, 80, 55, 0},
        {271, false, "JEXBSIC1.BAN", 55888, 135, 80, 55, 0},
        {375, true, "JEXBSIC1.BAN", 43760, 135, 80, 55, 0},
        {375, false, "JEXBSIC1.BAN", 1808, 135, 80, 55, 0},
        {58, true, "JEXKNFD.BAN", 17240, 135, 80, 27, 0},
        {58, false, "JEXKNFD.BAN", 16, 135, 80, 27, 0},
        {339, true, nullptr, 0, 0, 0, 0, 0},
        {339, false, "JXIDLE.BND", 16, 135, 80, 32, 0},
    };
    for (const AnimCase& c : cases)
    {
        SCOPED_TRACE("id " + std::to_string(c.id) + (c.isMivo ? " second game" : " first game"));
        const FlatAnimRecord record = AnimRec(c.isMivo, c.id);
        // The id comes back even when the game's entry is empty. That is how a caller tells an
        // empty entry from an absent id, which stops the program.
        EXPECT_EQ(record.mId, c.id);
        EXPECT_EQ(NameOf(record.mBanName), NameOf(c.file));
        EXPECT_EQ(record.mFrameTableOffset, c.offset);
        EXPECT_EQ(record.mMaxW, c.maxW);
        EXPECT_EQ(record.mMaxH, c.maxH);
        EXPECT_EQ(record.mResourceId, c.resourceId);
        EXPECT_EQ(record.mPaletteId, c.paletteId);
    }
    // The per-game forms name the same entries.
    EXPECT_EQ(AnimRec_Mivo(694).mFrameTableOffset, 900);
    EXPECT_EQ(AnimRec_Hesk(694).mFrameTableOffset, 652);
    EXPECT_EQ(AnimRec_Mivo(AnimId::Dust_Particle_692).mResourceId, 303);
}

TEST(AnimRecordsTest, EveryIdUpToTheHighestButFourIsInTheTableOnce)
{
    const std::span<const AnimRecord> table = AnimRecordTable();
    // ASSERT, because front() on an empty span is undefined.
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().mId, 0);
    EXPECT_EQ(table.front().mMivo.mBanName, nullptr);
    EXPECT_EQ(table.front().mHesk.mBanName, nullptr);

    std::vector<int> rowsWithId(kHighestAnimId + 1, 0);
    for (const AnimRecord& record : table)
    {
        // These bounds are ASSERTs because the id indexes the counters just below; one outside 0
        // to 915 would write outside the vector.
        ASSERT_GE(record.mId, 0);
        ASSERT_LE(record.mId, kHighestAnimId);
        ++rowsWithId[record.mId];
    }
    for (s32 id = 0; id <= kHighestAnimId; ++id)
    {
        const bool absent = std::find(std::begin(kAbsentAnimIds), std::end(kAbsentAnimIds), id) !=
                            std::end(kAbsentAnimIds);
        // Comparing the count with exactly 1 catches a duplicated id as well as a gap.
        EXPECT_EQ(rowsWithId[id], absent ? 0 : 1) << "id " << id;
        // Absent ids are skipped because looking one up here would end the whole test process.
        if (!absent)
        {
            EXPECT_EQ(AnimRec_Mivo(id).mId, id);
            EXPECT_EQ(AnimRec_Hesk(id).mId, id);
        }
    }
}

TEST(AnimRecordsTest, OnlyRowsFourToSixUseTheReplacementPalette)
{
    for (const AnimRecord& record : AnimRecordTable())
    {
        // Ids 4, 5 and 6, and for the second game alone: the first-game palette id stays 0 in
        // these rows too.
        const bool replaced = record.mId >= 4 && record.mId <= 6;
        EXPECT_EQ(record.mMivo.mPaletteId, replaced ? 1 : 0) << "id " << record.mId;
        EXPECT_EQ(record.mHesk.mPaletteId, 0) << "id " << record.mId;
    }
    // The palette they name exists.
    EXPECT_EQ(PalRec_Mivo(AnimRec_Mivo(5).mPaletteId).mResourceId, 533);
}

TEST(AnimRecordsTest, AnAbsentIdIsFatal)
{
    for (const s32 id : kAbsentAnimIds)
    {
        for (const bool isMivo : {true, false})
        {
            SCOPED_TRACE("id " + std::to_string(id) + (isMivo ? " second game" : " first game"));
            // Each id and game needs its own child, since the first fatal lookup ends the process
            // it runs in.
            EXPECT_GE(Fixtures::FindLine(FatalLines([=] { AnimRec(isMivo, id); }), "Missing animation entry"), 0);
        }
    }
    EXPECT_GE(Fixtures::FindLine(FatalLines([] { AnimRec_Mivo(kHighestAnimId + 1); }), "Missing animation entry"), 0);
}

// ---- Background animation and palette tables ---------------------------------------------------

TEST(AnimRecordsTest, BackgroundLookupsReturnTheGamesEntry)
{
    const FlatBgAnimRecord small = BgAnimRec_Mivo(BgAnimId::Menu_Decoration_1201);
    EXPECT_EQ(small.mId, 1201);
    EXPECT_EQ(NameOf(small.mFileName), "VBP01C04.CAM");
    EXPECT_EQ(small.mFrameTableOffset, 16);
    EXPECT_EQ(small.mMaxW, 32);
    EXPECT_EQ(small.mMaxH, 24);

    // Shares its file and offset 16 with row 1201, so only the sizes, 40x30 against 32x24, tell
    // the two apart.
    const FlatBgAnimRecord large = BgAnimRec(true, 1202);
    EXPECT_EQ(NameOf(large.mFileName), "VBP01C04.CAM");
    EXPECT_EQ(large.mFrameTableOffset, 16);
    EXPECT_EQ(large.mMaxW, 40);
    EXPECT_EQ(large.mMaxH, 30);

    // Rows whose entry for the game is empty are found, not fatal.
    for (const s32 id : {0, 1204, 1206, 1207})
    {
        EXPECT_EQ(BgAnimRec_Mivo(id).mId, id);
        EXPECT_EQ(BgAnimRec_Mivo(id).mFileName, nullptr) << id;
    }
    for (const s32 id : {0, 1201, 1202, 1204, 1206, 1207})
    {
        // The first game's entry is empty in each of these rows, including 1201 and 1202, which
        // the second game fills.
        const FlatBgAnimRecord none = BgAnimRec_Hesk(id);
        EXPECT_EQ(none.mId, id);
        EXPECT_EQ(none.mFileName, nullptr) << id;
        EXPECT_EQ(none.mFrameTableOffset, 0) << id;
    }
}

TEST(AnimRecordsTest, AMissingBackgroundIdIsLoggedThenFatal)
{
    for (const bool isMivo : {true, false})
    {
        const std::vector<std::string> lines = FatalLines([=] { BgAnimRec(isMivo, 1203); });
        const int logged = Fixtures::FindLine(lines, " [E] couldn't find bg anim id 1203");
        EXPECT_GE(logged, 0);
        // The search for the fatal message starts from the line of the logged one, and the strict
        // comparison requires it to come later, which proves the order.
        EXPECT_GT(Fixtures::FindLine(lines, "missing background animation entry for anim id", logged), logged);
    }
}

TEST(AnimRecordsTest, PaletteLookups)
{
    const FlatPalRecord mivo = PalRec_Mivo(1);
    EXPECT_EQ(mivo.mId, 1);
    EXPECT_EQ(NameOf(mivo.mFileName), "QELPAL.BND");
    EXPECT_EQ(mivo.mResourceId, 533);

    const FlatPalRecord hesk = PalRec_Hesk(1);
    EXPECT_EQ(hesk.mId, 1);
    EXPECT_EQ(hesk.mFileName, nullptr);
    EXPECT_EQ(hesk.mResourceId, 0);

    EXPECT_GE(Fixtures::FindLine(FatalLines([] { PalRec_Mivo(2); }), "Missing pal entry"), 0);
    // Palette id 0 has no row, although it is what most animation entries carry. Code that follows
    // a palette id has to deal with 0 before calling the lookup.
    EXPECT_GE(Fixtures::FindLine(FatalLines([] { PalRec(false, 0); }), "Missing pal entry"), 0);
}

// ---- Frame-table diagnostics -------------------------------------------------------------------

struct SizedCase
{
    s32 offset;
    s32 maxW;
    s32 maxH;
};

TEST(AnimRecordsTest, TheSecondGamesSizedCheckNeverLogs)
{
    // Includes an offset in no row, offsets taken from first-game entries, and row 758's entry
    // with its height off by one. They stay silent because the second game's scan ends with a hit
    // at row 758, whatever was asked.
    const SizedCase cases[] = {
        {12345, 10, 10}, {7208, 50, 25}, {652, 50, 38}, {-1, 65535, 65535}, {14108, 99, 47},
    };
    for (const SizedCase& c : cases)
    {
        EXPECT_TRUE(FrameTableLogs([&] { FrameTableOffsetExists(c.offset, true, c.maxW, c.maxH); }).empty())
            << c.offset;
    }
}

TEST(AnimRecordsTest, TheFirstGamesSizedCheckLogsWhatNoRowOfItsOwnHolds)
{
    // Found in a first-game entry: silent.
    for (const SizedCase& c : {SizedCase{7208, 50, 25}, SizedCase{652, 50, 38}, SizedCase{0, 0, 0}})
    {
        // The case of offset 0 with sizes 0x0 counts as found because empty entries, such as those
        // of row 0, hold exactly these zeros.
        EXPECT_TRUE(FrameTableLogs([&] { FrameTableOffsetExists(c.offset, false, c.maxW, c.maxH); }).empty())
            << c.offset;
    }
    // Offsets and sizes that only second-game entries hold, a size off by one, and nothing at all.
    const SizedCase missing[] = {
        {4488, 61, 44}, {7732, 50, 25}, {16, 32, 24}, {7208, 50, 26}, {7208, 51, 25}, {12345, 10, 10},
    };
    for (const SizedCase& c : missing)
    {
        const std::vector<std::string> lines =
            FrameTableLogs([&] { FrameTableOffsetExists(c.offset, false, c.maxW, c.maxH); });
        // ASSERT, since lines[0] is read below.
        ASSERT_EQ(lines.size(), 1u) << c.offset;
        const std::string expected = " [I] couldn't find AnimId for framtableoffset: " + std::to_string(c.offset) +
                                     " maxW " + std::to_string(c.maxW) + " maxH " + std::to_string(c.maxH);
        EXPECT_TRUE(EndsWith(lines[0], expected)) << lines[0];
    }
}

TEST(AnimRecordsTest, TheSizedCheckScansTheBackgroundTableFirst)
{
    constexpr AnimRecordEntry kNoEntry = {nullptr, 0, 0, 0, 0, 0};
    constexpr BgAnimRecordEntry kNoBgEntry = {nullptr, 0, 0, 0};
    // An animation table without the row that ends the second game's scan, so that a miss shows.
    const AnimRecord anims[] = {{0, kNoEntry, kNoEntry}, {1, {"A.BAN", 100, 8, 8, 1, 0}, {"A.BAN", 200, 8, 8, 1, 0}}};
    // Only the first-game entry is filled, so the same question asked for the second game must
    // miss.
    const BgAnimRecord bgs[] = {{1, kNoBgEntry, {"B.CAM", 300, 20, 10}}};

    // The real background rows of the second game's menu camera end the check.
    EXPECT_TRUE(FrameTableWithSizesKnown(BgAnimRecordTable(), anims, 16, true, 32, 24));
    EXPECT_TRUE(FrameTableWithSizesKnown(BgAnimRecordTable(), anims, 16, true, 40, 30));
    // The same question as above without the background rows: the miss shows that the earlier hit
    // came from them.
    EXPECT_FALSE(FrameTableWithSizesKnown({}, anims, 16, true, 32, 24));
    // Width 32 belongs to row 1201 and height 30 to row 1202. Both sizes must match within a
    // single row.
    EXPECT_FALSE(FrameTableWithSizesKnown(BgAnimRecordTable(), anims, 16, true, 32, 30));

    // A background row counts only with the game's own entry and both sizes.
    EXPECT_TRUE(FrameTableWithSizesKnown(bgs, anims, 300, false, 20, 10));
    EXPECT_FALSE(FrameTableWithSizesKnown(bgs, anims, 300, true, 20, 10));
    EXPECT_FALSE(FrameTableWithSizesKnown(bgs, anims, 300, false, 20, 11));

    // Then the animation rows.
    EXPECT_TRUE(FrameTableWithSizesKnown(bgs, anims, 100, true, 8, 8));
    EXPECT_TRUE(FrameTableWithSizesKnown(bgs, anims, 200, false, 8, 8));
    EXPECT_FALSE(FrameTableWithSizesKnown(bgs, anims, 200, true, 8, 8));
}

TEST(AnimRecordsTest, TheSecondGamesSizedCheckEndsAtRow758)
{
    constexpr AnimRecordEntry kNoEntry = {nullptr, 0, 0, 0, 0, 0};
    // Row 2 stands after row 758 on purpose, out of id order, so that a scan ending at 758 can be
    // told from one that goes on. Offset 100 is reached by the first game, while 12345 matches no
    // entry and is still accepted for the second.
    const AnimRecord anims[] = {{0, kNoEntry, kNoEntry},
                                {758, {"SMEXP.BAN", 14108, 99, 46, 372, 0}, kNoEntry},
                                {2, {"A.BAN", 100, 8, 8, 1, 0}, {"A.BAN", 100, 8, 8, 1, 0}}};
    // Whatever follows it, and whatever the row holds.
    EXPECT_TRUE(FrameTableWithSizesKnown({}, anims, 12345, true, 10, 10));
    EXPECT_FALSE(FrameTableWithSizesKnown({}, anims, 12345, false, 10, 10));
    // The first game scans past it.
    EXPECT_TRUE(FrameTableWithSizesKnown({}, anims, 100, false, 8, 8));
    // Without the row the second game misses too.
    EXPECT_FALSE(FrameTableWithSizesKnown({}, std::span<const AnimRecord>(anims, 1), 12345, true, 10, 10));
}

TEST(AnimRecordsTest, TheUnsizedCheckComparesOnlyTheOffset)
{
    struct Case
    {
        s32 offset;
        bool isMivo;
        bool logs;
    };
    // Each listed offset is asked for both games and the answer flips: 900 is a second-game offset
    // and 652 a first-game one. 12345 logs for both, so row 758 doesn't silence this form as it
    // does the sized one.
    const Case cases[] = {
        {900, true, false},  {652, false, false}, {4488, true, false}, {7208, false, false},
        {900, false, true},  {652, true, true},   {4488, false, true}, {12345, true, true},
        {12345, false, true},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::string> lines = FrameTableLogs([&] { FrameTableOffsetExists(c.offset, c.isMivo); });
        ASSERT_EQ(lines.size(), c.logs ? 1u : 0u) << c.offset << (c.isMivo ? " second game" : " first game");
        if (c.logs)
        {
            // As the line must end with the offset, this also checks that no sizes follow it.
            const std::string expected = " [I] couldn't find AnimId for framtableoffset: " + std::to_string(c.offset);
            EXPECT_TRUE(EndsWith(lines[0], expected)) << lines[0];
        }
    }
}

// Checks asked in random order, repeats and near misses back to back (the same offset with a size
// off by one, the other game's entry): each logs exactly when the tables hold no such row, however
// often and after whatever it was asked before.
TEST(AnimRecordsTest, RepeatedChecksAnswerAsTheTablesDo)
{
    struct Key
    {
        s32 offset;
        bool isMivo;
        bool sized;
        s32 maxW;
        s32 maxH;
    };
    std::vector<Key> pool;
    const std::span<const AnimRecord> rows = AnimRecordTable();
    // Takes every 37th row, so 912 rows give 25 samples, from index 0 to 888. With two games and
    // five keys each, the pool holds 250 keys.
    for (std::size_t i = 0; i < rows.size(); i += 37)
    {
        for (const bool isMivo : {false, true})
        {
            const AnimRecordEntry& e = isMivo ? rows[i].mMivo : rows[i].mHesk;
            pool.push_back({e.mFrameTableOffset, isMivo, true, e.mMaxW, e.mMaxH});
            pool.push_back({e.mFrameTableOffset, isMivo, true, e.mMaxW, e.mMaxH + 1});
            // Asks the other game for this entry's offset with the width off by one. None of the
            // near misses is assumed to miss, because another row may happen to hold it; the
            // expected answer is worked out later for each key.
            pool.push_back({e.mFrameTableOffset, !isMivo, true, e.mMaxW + 1, e.mMaxH});
            pool.push_back({e.mFrameTableOffset, isMivo, false, 0, 0});
            pool.push_back({e.mFrameTableOffset + 4, isMivo, false, 0, 0});
        }
    }
    // Expected answer for the unsized check, worked out here from the animation rows alone,
    // without the background table.
    const auto offsetListed = [&](s32 offset, bool isMivo) {
        return std::any_of(rows.begin(), rows.end(), [&](const AnimRecord& r) {
            return (isMivo ? r.mMivo : r.mHesk).mFrameTableOffset == offset;
        });
    };

    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distributions may draw differently in another one.
    std::mt19937 pick(20261219);
    // Both ends are inclusive, hence the - 1. The pool must not be empty, or the upper bound would
    // wrap around.
    std::uniform_int_distribution<std::size_t> index(0, pool.size() - 1);
    std::uniform_int_distribution<int> repeats(1, 3);
    s32 logged = 0;
    s32 silent = 0;
    for (s32 step = 0; step < 300; ++step)
    {
        const Key k = pool[index(pick)];
        // The direct scan writes no expected text but gives the truth for the logging form, read
        // from the same two tables.
        const bool known = k.sized ? FrameTableWithSizesKnown(BgAnimRecordTable(), rows, k.offset, k.isMivo, k.maxW, k.maxH)
                                   : offsetListed(k.offset, k.isMivo);
        // The repeat count is drawn once per step, and the same question is then asked one to
        // three times in a row. A remembered answer that suppressed or added a line on a later ask
        // would fail the count below.
        for (int n = repeats(pick); n > 0; --n)
        {
            const std::vector<std::string> lines = FrameTableLogs([&] {
                if (k.sized)
                {
                    FrameTableOffsetExists(k.offset, k.isMivo, k.maxW, k.maxH);
                }
                else
                {
                    FrameTableOffsetExists(k.offset, k.isMivo);
                }
            });
            ASSERT_EQ(lines.size(), known ? 0u : 1u)
                << "step " << step << " offset " << k.offset << " sizes " << k.maxW << "x" << k.maxH
                << (k.isMivo ? " second game" : " first game") << (k.sized ? " sized" : " unsized");
            (known ? silent : logged) += 1;
        }
    }
    // Both answers were asked for.
    EXPECT_GT(logged, 0);
    // Without these two checks, a pool whose keys were all known or all unknown would pass while
    // testing just one outcome.
    EXPECT_GT(silent, 0);
}

} // namespace

} // namespace AnimResourcesTests
