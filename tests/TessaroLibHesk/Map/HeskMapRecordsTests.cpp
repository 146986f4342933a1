/*
 * Loads hand-written path blocks and checks how the map finds, resets and locates things by them.
 * Load writes one chain of records for each cell, keeps the entry offsets and places the map on a
 * cell, and At then turns a cell and an index into the record's address to compare with. Later
 * tests use the same fixture for the view rectangle, the neighbouring cameras and the map's size.
 * The map, the event tables and the resource heap are global, so SetUp renews them before each
 * test.
 */
#include "Map/HeskMap.hpp"

#include "Core/HeskBaseAnimatedWithPhysicsGameObject.hpp"
#include "Core/HeskEvents.hpp"
#include "Map/HeskCamera.hpp"
#include "Map/HeskPathTables.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "fixtures/Hesk/HeskPathBlock.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace HeskMapRecordsTests {

namespace {

using namespace Hesk;
using Fixtures::HeskPathBlockDesc;
using Fixtures::HeskPathRecord;

// Level 1's path 20: 3 x 3 cameras of 1024 x 480. Its path 19 (3 x 1) is a second loaded path.
constexpr s16 kLevel = 1;
constexpr s16 kPath = 20;
constexpr s16 kOtherPath = 19;
constexpr u8 kLast = Path_TLV::kFlagLastInCell;

// Each extra byte of fields lengthens the record beyond its head of 24 bytes, which moves the
// records behind it in the chain.
HeskPathRecord Rec(s16 type, s16 x1, s16 y1, s16 x2, s16 y2, std::size_t fieldBytes = 0)
{
    HeskPathRecord record;
    record.type = type;
    record.x1 = x1;
    record.y1 = y1;
    record.x2 = x2;
    record.y2 = y2;
    record.fields.assign(fieldBytes, 0);
    return record;
}

FixedPoint FP(s32 n)
{
    return FP_FromInteger(n);
}

TlvTypes Type(s16 type)
{
    return static_cast<TlvTypes>(type);
}

// Exists to have an object of this base type to raise an event from.
class Raiser final : public BaseAnimatedWithPhysicsGameObject
{
};

class HeskMapRecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResourceManager::Init_454DA0();
        // Clearing the map also drops its camera pointers, which otherwise would still point into
        // the fixture of the test before. The events are cleared so that a raised death does not
        // carry over.
        gMap_507BA8 = Map{};
        sEventPtrs_4FF9A8 = {};
        sEventsToUse_4FFA48 = 0;
    }

    // The path loaded with one chain per cell (cells x + y * 3) and the map on the cell.
    void Load(std::vector<std::vector<HeskPathRecord>> chains, s16 column = 0, s16 row = 0)
    {
        HeskPathBlockDesc desc = Fixtures::HeskPathBlockOfRow(kLevel, kPath);
        desc.chains = std::move(chains);
        // The offsets come from the same description that is written to the block, so they stay
        // right whatever the chains' sizes. Chains not given count as empty.
        mEntries = Fixtures::HeskPathIndexEntries(desc);
        mHandle = Fixtures::LoadHeskPathBlock(kLevel, kPath, desc);
        // Leaves out the resource header, so that Bytes copies the path block itself and stops at
        // its end.
        mSize = ResourceManager::Get_Header_455620(mHandle)->mSize - sizeof(ResourceManager::Header);
        Fixtures::PutHeskMapOnCell(kLevel, kPath, column, row);
    }

    // The i-th record of the cell's chain as written.
    Path_TLV* At(u32 cell, u32 i)
    {
        // A record's address is the block, plus the path's object offset, plus the cell's entry.
        // From there each step adds the length stored in the record.
        u8* at = *mHandle + Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kPath)->mPathData->mObjectOffset +
                 mEntries.at(cell);
        // Trusts the stored lengths, so it cannot reach past a record given a false one; the
        // length test works out those addresses by hand.
        for (u32 n = 0; n < i; ++n)
        {
            at += reinterpret_cast<Path_TLV*>(at)->mLength;
        }
        return reinterpret_cast<Path_TLV*>(at);
    }

    std::vector<u8> Bytes() const { return std::vector<u8>(*mHandle, *mHandle + mSize); }

    // Every record at the point or rectangle, visited the way callers do.
    std::vector<Path_TLV*> AllAt(FixedPoint x, FixedPoint y, FixedPoint x2, FixedPoint y2)
    {
        std::vector<Path_TLV*> found;
        // Null starts at the head of the cell's chain, and passing the last result goes on behind
        // it. The coordinates have to stay the same throughout.
        for (Path_TLV* tlv = gMap_507BA8.TLV_Get_At_446060(nullptr, x, y, x2, y2); tlv;
             tlv = gMap_507BA8.TLV_Get_At_446060(tlv, x, y, x2, y2))
        {
            found.push_back(tlv);
        }
        return found;
    }

    void RaiseDeathLastFrame()
    {
        mRaiser.ctor_487E10(0);
        // The broadcast comes before the reset, which makes the event one of the frame just ended.
        Event_Broadcast_417220(kEventDeathReset, &mRaiser);
        Events_Reset_Active_417320();
    }

    // The current cell (1, 1) and its four neighbours, each with its own cell.
    void PutCameras()
    {
        // Listed in the order of the camera positions: current, top, bottom, left, right. Slot 3
        // is therefore the left neighbour, cell (0, 1).
        const s16 cells[Map::kCameraSlots][2] = {{1, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 1}};
        for (s32 i = 0; i < Map::kCameraSlots; ++i)
        {
            mCameras[i].mCamera_X_Idx = cells[i][0];
            mCameras[i].mCamera_Y_Idx = cells[i][1];
            gMap_507BA8.mCameras[i] = &mCameras[i];
        }
    }

    u8** mHandle = nullptr;
    u32 mSize = 0;
    std::vector<s32> mEntries;
    Raiser mRaiser;
    Camera mCameras[Map::kCameraSlots];
};

TEST_F(HeskMapRecordsTest, ALengthBelowTwentyFourOrAboveFourEightyEndsTheChainInEveryWalkThatReachesIt)
{
    struct Case
    {
        u16 length;
        bool ends;
    };
    for (const Case c : {Case{20, true}, Case{500, true}, Case{24, false}, Case{480, false}})
    {
        SCOPED_TRACE("length " + std::to_string(c.length));
        // For a false length the record is still written with its plain 24 bytes, so that the
        // third one really follows it and a walk that ignored the rule would find it. For 480 it
        // gets 456 bytes of fields, which makes the length true.
        HeskPathRecord second = Rec(11, 0, 0, 100, 100, c.ends ? 0 : c.length - 24u);
        if (c.ends)
        {
            second.length = c.length;
        }
        Load({{Rec(10, 0, 0, 100, 100), second, Rec(12, 0, 0, 100, 100)}});
        Path_TLV* first = At(0, 0);
        Path_TLV* middle = reinterpret_cast<Path_TLV*>(reinterpret_cast<u8*>(first) + 24);
        Path_TLV* third = reinterpret_cast<Path_TLV*>(reinterpret_cast<u8*>(middle) + 24 + second.fields.size());
        // The expected answer for something behind the middle record: out of reach when its length
        // ends the chain.
        Path_TLV* afterMiddle = c.ends ? nullptr : third;

        // The block check has marked the record already; each walk must apply the rule itself.
        const auto walk = [&](const char* what, const std::function<void()>& check) {
            SCOPED_TRACE(what);
            middle->mFlags = 0;
            check();
            EXPECT_EQ(middle->mFlags, c.ends ? kLast : 0);
        };
        walk("next of type", [&] { EXPECT_EQ(Path_TLV::TLV_Next_Of_Type_446500(first, Type(12)), afterMiddle); });
        walk("first of type in camera", [&] { EXPECT_EQ(gMap_507BA8.TLV_First_Of_Type_In_Camera_4464A0(Type(12), 0), afterMiddle); });
        walk("rectangle query", [&] { EXPECT_EQ(gMap_507BA8.TLV_Get_At_446260(50, 50, 50, 50, Type(12)), afterMiddle); });
        // The bad length closes the chain behind the record, not before it, so the record itself
        // can still match.
        walk("the ending record is still found", [&] {
            EXPECT_EQ(gMap_507BA8.TLV_Get_At_446260(50, 50, 50, 50, Type(11)), middle);
        });
        walk("continuing query", [&] {
            const std::vector<Path_TLV*> expected = c.ends ? std::vector<Path_TLV*>{first, middle}
                                                           : std::vector<Path_TLV*>{first, middle, third};
            EXPECT_EQ(AllAt(FP(50), FP(50), FP(-1), FP(-1)), expected);
        });
        // The third record starts out with its created flag set. It loses the flag only if the
        // reset gets that far.
        walk("path reset", [&] {
            third->mFlags = kLast | Path_TLV::kFlagCreated;
            gMap_507BA8.sub_447430(kPath);
            EXPECT_EQ(third->mFlags, c.ends ? kLast | Path_TLV::kFlagCreated : kLast);
        });
        // The offset of the third record is 48 when the middle one is 24 long and 504 when it is
        // 480. Although the address is right, the reset must do nothing unless the chain leads
        // there.
        walk("record reset of a record no chain reaches", [&] {
            third->mFlags = kLast;
            gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(static_cast<u16>(24 + 24 + second.fields.size()),
                                                                kLevel, kPath)
                                             .all,
                                         -1, 1, 1);
            EXPECT_EQ(third->mFlags, c.ends ? kLast : kLast | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
        });
    }
}

TEST_F(HeskMapRecordsTest, TheRectangleQueryLooksOnlyInTheCellOfTheTopLeftCorner)
{
    std::vector<std::vector<HeskPathRecord>> chains(9);
    // The record in cell 1 begins at x 1000, left of its cell's edge at 1024, and the one in cell
    // 3 begins at y 470, above 480. Both reach into a cell whose chain does not list them.
    chains[0] = {Rec(5, 900, 100, 1000, 200)};
    chains[1] = {Rec(5, 1000, 100, 1100, 200), Rec(6, 1030, 100, 1040, 200)};
    chains[3] = {Rec(5, 100, 470, 200, 500)};
    Load(chains);
    Path_TLV* inCell0 = At(0, 0);
    Path_TLV* inCell1 = At(1, 0);
    Path_TLV* otherType = At(1, 1);
    Path_TLV* inCell3 = At(3, 0);
    struct Case
    {
        const char* what;
        s16 x1, y1, x2, y2;
        s16 type;
        Path_TLV* expected;
    };
    // Cells are 1024 by 480. A corner at x 1010 falls in column 0, so the record of cell 1 is not
    // found although it covers that point, and swapping the corners changes nothing because the
    // smaller ones choose the cell. Likewise y 479 searches row 0 and y 480 row 1. Record edges
    // are inclusive: x 1100 still touches and 1101 does not. Columns and rows from 3 on lie
    // outside the path and give null.
    const std::vector<Case> cases = {
        {"a point on a record", 950, 150, 950, 150, 5, inCell0},
        {"corner in cell 0, record of cell 1 overlapping", 1010, 150, 1050, 160, 5, nullptr},
        {"the same with the corners swapped", 1050, 160, 1010, 150, 5, nullptr},
        {"cell 1's left edge", 1024, 150, 1024, 150, 5, inCell1},
        {"touching the record's bottom-right corner", 1100, 200, 1200, 300, 5, inCell1},
        {"one past it", 1101, 150, 1200, 150, 5, nullptr},
        {"a later record of the type", 1035, 150, 1035, 150, 6, otherType},
        {"a type the cell does not hold", 1035, 150, 1035, 150, 7, nullptr},
        {"the row above a record that reaches into it", 150, 479, 150, 479, 5, nullptr},
        {"that record's own cell", 150, 480, 150, 490, 5, inCell3},
        {"a corner left of the path", -1100, 150, 950, 150, 5, nullptr},
        {"right of the path", 3072, 150, 3072, 150, 5, nullptr},
        {"below the path", 150, 1440, 150, 1440, 5, nullptr},
        {"an empty cell", 2100, 150, 2100, 150, 5, nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gMap_507BA8.TLV_Get_At_446260(c.x1, c.y1, c.x2, c.y2, Type(c.type)), c.expected) << c.what;
    }
}

TEST_F(HeskMapRecordsTest, TheContinuingQueryTakesANegativeFarCornerAsAPointAndANegativeNearOneAsEverything)
{
    std::vector<std::vector<HeskPathRecord>> chains(9);
    chains[3] = {Rec(1, 100, 500, 200, 600), Rec(2, 300, 500, 400, 600), Rec(3, 150, 550, 350, 560)};
    Load(chains);
    Path_TLV* a = At(3, 0);
    Path_TLV* b = At(3, 1);
    Path_TLV* c = At(3, 2);
    struct Case
    {
        const char* what;
        s32 x, y, x2, y2;
        std::vector<Path_TLV*> expected;
    };
    // The rows use y 555, which is in row 1, so cell 3 is searched. Once y2 is negative x2 is
    // ignored too, which is why record b at x 300 is missed with x2 at 400 but found by the real
    // rectangle. A near x of -1 still belongs to column 0, as -1 / 1024 is 0 in integer division,
    // and it matches the whole chain; -1500 gives column -1 and finds nothing.
    const std::vector<Case> cases = {
        {"x2 = y2 = -1: a point", 160, 555, -1, -1, {a, c}},
        {"the same point as a rectangle", 160, 555, 160, 555, {a, c}},
        {"y2 alone negative: a point", 160, 555, 400, -1, {a, c}},
        {"a rectangle", 160, 555, 400, 600, {a, b, c}},
        {"a point on one record", 250, 555, -1, -1, {c}},
        {"a point on none", 250, 700, -1, -1, {}},
        {"a negative x: every record of the cell", -1, 555, -1, -1, {a, b, c}},
        {"left of the path", -1500, 555, -1, -1, {}},
        {"a cell without records", 1500, 555, -1, -1, {}},
    };
    for (const Case& q : cases)
    {
        EXPECT_EQ(AllAt(FP(q.x), FP(q.y), FP(q.x2), FP(q.y2)), q.expected) << q.what;
    }
    // Going on from a record that does not match.
    EXPECT_EQ(gMap_507BA8.TLV_Get_At_446060(b, FP(160), FP(555), FP(-1), FP(-1)), c);
    EXPECT_EQ(gMap_507BA8.TLV_Get_At_446060(c, FP(160), FP(555), FP(-1), FP(-1)), nullptr);
}

TEST_F(HeskMapRecordsTest, TheFirstRecordOfACellIsFoundRelativeToTheCurrentCell)
{
    // With 3 cells to a row and the map on (1, 1), cell 4 is the current one, 5 its right
    // neighbour, 1 the one above and 7 the one below.
    std::vector<std::vector<HeskPathRecord>> chains(9);
    chains[1] = {Rec(4, 0, 0, 0, 0)};
    chains[4] = {Rec(1, 0, 0, 0, 0), Rec(2, 0, 0, 0, 0)};
    chains[5] = {Rec(3, 0, 0, 0, 0)};
    chains[7] = {Rec(9, 0, 0, 0, 0)};
    Load(chains, 1, 1);
    // Cell 7's entry of 0x100000 or more means no records.
    const s32 farEntry = 0x100000;
    // Entries are 4 bytes each, so cell 7's is 28 bytes into the index table. Its chain has a real
    // record, so an answer of null for (0, 1) can come only from the entry.
    std::memcpy(*mHandle + Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kPath)->mPathData->mIndexTableOffset + 7 * 4,
                &farEntry, 4);
    struct Case
    {
        s16 dx, dy;
        Path_TLV* expected;
    };
    // Offsets of two lead to column or row 3 or -1, outside the path, and give null just as the
    // empty cell 3 does.
    for (const Case c : {Case{0, 0, At(4, 0)}, Case{1, 0, At(5, 0)}, Case{0, -1, At(1, 0)}, Case{-1, 0, nullptr},
                         Case{2, 0, nullptr}, Case{-2, 0, nullptr}, Case{0, 2, nullptr}, Case{0, -2, nullptr},
                         Case{0, 1, nullptr}})
    {
        EXPECT_EQ(gMap_507BA8.Get_First_TLV_For_Offsetted_Camera_4463B0(c.dx, c.dy), c.expected) << c.dx << ", " << c.dy;
    }
    struct OfType
    {
        s16 type;
        s32 dx;
        Path_TLV* expected;
    };
    // Only the chosen cell's chain is searched: type 2 is absent from cell 5, and type 3 is found
    // there but not in cell 4.
    for (const OfType c : {OfType{1, 0, At(4, 0)}, OfType{2, 0, At(4, 1)}, OfType{3, 1, At(5, 0)}, OfType{2, 1, nullptr},
                           OfType{3, 0, nullptr}, OfType{3, 2, nullptr}})
    {
        EXPECT_EQ(gMap_507BA8.TLV_First_Of_Type_In_Camera_4464A0(Type(c.type), c.dx), c.expected) << c.type << ", " << c.dx;
    }
}

TEST_F(HeskMapRecordsTest, ARecordResetSetsItsFlagsFromBitZeroAndItsStateUnlessMinusOne)
{
    struct Case
    {
        s16 state;
        // Just bit 0 of these counts, so 2 and -2 clear the flag like 0 does, while 3 sets it like
        // 1.
        s8 created;
        s8 consumed;
        u8 flags;
        u8 stateAfter;
    };
    // The record starts with both flags set, as the loader leaves it, and a bit no one reads.
    const std::vector<Case> cases = {
        {-1, 0, 0, 0x80 | kLast, 7},
        {5, 1, 0, 0x80 | kLast | Path_TLV::kFlagCreated, 5},
        {0x1FF, 0, 3, 0x80 | kLast | Path_TLV::kFlagUsedUp, 0xFF},
        {-1, 2, -2, 0x80 | kLast, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", created " + std::to_string(c.created) + ", consumed " +
                     std::to_string(c.consumed));
        Load({{Rec(1, 0, 0, 10, 10), Rec(2, 0, 0, 10, 10)}});
        Path_TLV* first = At(0, 0);
        Path_TLV* second = At(0, 1);
        // The record in front has the same flags set, so a reset that started from the wrong
        // offset would show.
        first->mFlags = Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;
        second->mFlags = 0x80 | kLast | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;
        second->mTlvState = 7;
        // Offset 24 names the second record, because the first is a bare head of 24 bytes.
        gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(24, kLevel, kPath).all, c.state, c.created, c.consumed);
        EXPECT_EQ(second->mFlags, c.flags);
        EXPECT_EQ(second->mTlvState, c.stateAfter);
        EXPECT_EQ(first->mFlags, Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
    }

    // With both flags clear the loader makes the record's object again; a record of another
    // loaded path of the level is found through its own path's block.
    HeskPathBlockDesc other = Fixtures::HeskPathBlockOfRow(kLevel, kOtherPath);
    other.chains = {{Rec(3, 0, 0, 10, 10)}};
    u8** otherHandle = Fixtures::LoadHeskPathBlock(kLevel, kOtherPath, other);
    Path_TLV* otherRecord = reinterpret_cast<Path_TLV*>(
        *otherHandle + Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kOtherPath)->mPathData->mObjectOffset);
    otherRecord->mFlags = kLast | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;
    // The path number in the item's id chooses the block, not the map's current path, which is
    // still kPath here. Offset 0 is the first record of the other block.
    gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(0, kLevel, kOtherPath).all, -1, 0, 0);
    EXPECT_EQ(otherRecord->mFlags, kLast);
}

TEST_F(HeskMapRecordsTest, ARecordResetOfAnotherLevelOrOfAnOffsetWhereNoRecordStartsDoesNothing)
{
    std::vector<std::vector<HeskPathRecord>> chains(9);
    // The first record is 24 + 8 = 32 bytes long, so the starts are 0, 32 and, for cell 4, 56, and
    // the records end at 80.
    chains[0] = {Rec(1, 0, 0, 10, 10, 8), Rec(2, 0, 0, 10, 10)};
    chains[4] = {Rec(3, 0, 0, 10, 10)};
    Load(chains);
    // The whole block is compared, so a stray write anywhere in it is caught and not just one to a
    // record's flags.
    const std::vector<u8> before = Bytes();
    struct Case
    {
        const char* what;
        u16 offset;
        u8 level;
        u8 path;
    };
    // The state is 9 and both flags are asked for, so any of these that got through would change
    // bytes. Offsets 2 and 24 lie within the first record: being inside the records is not enough,
    // a chain has to reach that very offset. The level, the path number and the path's block must
    // also fit.
    const std::vector<Case> cases = {
        {"another level", 0, 2, kPath},
        {"inside the first record", 2, kLevel, kPath},
        {"at the first record's fields", 24, kLevel, kPath},
        {"past the last chain", 88, kLevel, kPath},
        {"far past the records", 0x7FFF, kLevel, kPath},
        {"the top of the offset range", 0xFFFF, kLevel, kPath},
        {"a named path not loaded", 0, kLevel, 18},
        {"path 0", 0, kLevel, 0},
        {"a path number past the table", 0, kLevel, 200},
    };
    for (const Case& c : cases)
    {
        gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(c.offset, c.level, c.path).all, 9, 1, 1);
        EXPECT_EQ(Bytes(), before) << c.what;
    }
    // The starts themselves are honoured: the second record and the one of cell 4.
    gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(32, kLevel, kPath).all, 9, 1, 0);
    gMap_507BA8.TLV_Reset_446870(TlvItemInfoUnion::Make(56, kLevel, kPath).all, 9, 0, 1);
    EXPECT_EQ(At(0, 1)->mFlags, kLast | Path_TLV::kFlagCreated);
    EXPECT_EQ(At(4, 0)->mFlags, kLast | Path_TLV::kFlagUsedUp);
}

TEST_F(HeskMapRecordsTest, APathResetClearsBothFlagsOfEveryRecordOfThatPathAlone)
{
    std::vector<std::vector<HeskPathRecord>> chains(9);
    chains[0] = {Rec(1, 0, 0, 10, 10), Rec(2, 0, 0, 10, 10)};
    chains[8] = {Rec(3, 0, 0, 10, 10)};
    Load(chains);
    HeskPathBlockDesc other = Fixtures::HeskPathBlockOfRow(kLevel, kOtherPath);
    other.chains = {{Rec(4, 0, 0, 10, 10)}};
    u8** otherHandle = Fixtures::LoadHeskPathBlock(kLevel, kOtherPath, other);
    Path_TLV* otherRecord = reinterpret_cast<Path_TLV*>(
        *otherHandle + Path_Get_Bly_Record_434650(static_cast<LevelIds>(kLevel), kOtherPath)->mPathData->mObjectOffset);

    // The state and the bit 0x80 are set as well, to show that a path reset takes away the two
    // flags and nothing more.
    At(0, 0)->mFlags = 0x80 | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;
    At(0, 0)->mTlvState = 3;
    At(0, 1)->mFlags = kLast | Path_TLV::kFlagCreated;
    // Cell 8 is the last cell and the ones between are empty, so the reset has to carry on past
    // cells without records.
    At(8, 0)->mFlags = kLast | Path_TLV::kFlagUsedUp;
    // The other path's record has both flags set and must keep them, though it is loaded in the
    // same level.
    otherRecord->mFlags = kLast | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp;
    gMap_507BA8.sub_447430(kPath);
    EXPECT_EQ(At(0, 0)->mFlags, 0x80);
    EXPECT_EQ(At(0, 0)->mTlvState, 3);
    EXPECT_EQ(At(0, 1)->mFlags, kLast);
    EXPECT_EQ(At(8, 0)->mFlags, kLast);
    EXPECT_EQ(otherRecord->mFlags, kLast | Path_TLV::kFlagCreated | Path_TLV::kFlagUsedUp);
}

TEST_F(HeskMapRecordsTest, ARectangleLiesRightDownLeftOrUpOfTheViewByItsHalfSizes)
{
    Load({});
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 1, 1);
    // A view's centre lies 440 right of and 240 below its cell's corner, so cell (1, 1) gives
    // (1464, 720).
    const s16 cx = 1024 + 440;
    const s16 cy = 480 + 240;
    struct Case
    {
        const char* what;
        s16 x1, y1, x2, y2;
        // Nonzero widens the half sizes from 184 by 120 to 234 by 150.
        s16 wide;
        CameraPos expected;
    };
    const auto at = [](s32 v) { return static_cast<s16>(v); };
    // Right and down are judged by the rectangle's near sides, x1 and y1, and left and up by x2
    // and y2, so a rectangle that spans the view counts as current. The edges belong to the view:
    // 1464 + 184 = 1648 is inside and 1649 is right of it. When two sides apply, the order is
    // right, down, left, up.
    const std::vector<Case> cases = {
        {"the centre", cx, cy, cx, cy, 0, CameraPos::eCamCurrent_0},
        {"right edge", at(cx + 184), cy, at(cx + 184), cy, 0, CameraPos::eCamCurrent_0},
        {"past it", at(cx + 185), cy, at(cx + 185), cy, 0, CameraPos::eCamRight_4},
        {"bottom edge", cx, at(cy + 120), cx, at(cy + 120), 0, CameraPos::eCamCurrent_0},
        {"past it", cx, at(cy + 121), cx, at(cy + 121), 0, CameraPos::eCamBottom_2},
        {"left edge", at(cx - 300), cy, at(cx - 184), cy, 0, CameraPos::eCamCurrent_0},
        {"past it", at(cx - 300), cy, at(cx - 185), cy, 0, CameraPos::eCamLeft_3},
        {"top edge", cx, at(cy - 200), cx, at(cy - 120), 0, CameraPos::eCamCurrent_0},
        {"past it", cx, at(cy - 200), cx, at(cy - 121), 0, CameraPos::eCamTop_1},
        {"wide right edge", at(cx + 234), cy, at(cx + 234), cy, 1, CameraPos::eCamCurrent_0},
        {"past it", at(cx + 235), cy, at(cx + 235), cy, 1, CameraPos::eCamRight_4},
        {"wide bottom edge", cx, at(cy + 150), cx, at(cy + 150), 1, CameraPos::eCamCurrent_0},
        {"past it", cx, at(cy + 151), cx, at(cy + 151), 1, CameraPos::eCamBottom_2},
        {"wide left edge", at(cx - 300), cy, at(cx - 234), cy, 1, CameraPos::eCamCurrent_0},
        {"past it", at(cx - 300), cy, at(cx - 235), cy, 1, CameraPos::eCamLeft_3},
        {"wide top edge", cx, at(cy - 200), cx, at(cy - 150), 1, CameraPos::eCamCurrent_0},
        {"past it", cx, at(cy - 200), cx, at(cy - 151), 1, CameraPos::eCamTop_1},
        {"right wins over down", at(cx + 185), at(cy + 121), at(cx + 185), at(cy + 121), 0, CameraPos::eCamRight_4},
        {"down wins over left", at(cx - 300), at(cy + 121), at(cx - 185), at(cy + 121), 0, CameraPos::eCamBottom_2},
        {"left wins over up", at(cx - 300), at(cy - 200), at(cx - 185), at(cy - 121), 0, CameraPos::eCamLeft_3},
        {"larger than the view", 0, 0, 3000, 1400, 0, CameraPos::eCamCurrent_0},
    };
    for (const Case& c : cases)
    {
        // The last two members hold the second corner, not a width and a height.
        const PSX_RECT rect{c.x1, c.y1, c.x2, c.y2};
        EXPECT_EQ(gMap_507BA8.Rect_Location_Relative_To_Active_Camera_4448C0(&rect, c.wide), c.expected)
            << c.what << (c.wide ? " (wide)" : "");
    }

    struct Point
    {
        s32 level, path, x;
        s16 wide;
        s16 expected;
    };
    // The answer is 1 only on the map's own level and path. A point 200 right of the centre is
    // past the normal 184 but within the wide 234.
    for (const Point p : {Point{kLevel, kPath, cx, 0, 1}, Point{2, kPath, cx, 0, 0}, Point{kLevel, kOtherPath, cx, 0, 0},
                          Point{kLevel, kPath, cx + 200, 0, 0}, Point{kLevel, kPath, cx + 200, 1, 1}})
    {
        EXPECT_EQ(gMap_507BA8.Is_Point_In_Current_Camera_4449C0(p.level, p.path, FP(p.x), FP(cy), p.wide), p.expected)
            << p.level << "/" << p.path << " x " << p.x << (p.wide ? " (wide)" : "");
    }

    // While the hero's death resets the world, nothing is anywhere.
    PutCameras();
    RaiseDeathLastFrame();
    for (const Case& c : cases)
    {
        const PSX_RECT rect{c.x1, c.y1, c.x2, c.y2};
        EXPECT_EQ(gMap_507BA8.Rect_Location_Relative_To_Active_Camera_4448C0(&rect, c.wide), CameraPos::eCamNone_5)
            << c.what;
    }
    EXPECT_EQ(gMap_507BA8.Is_Point_In_Current_Camera_4449C0(kLevel, kPath, FP(cx), FP(cy), 0), 0);
    EXPECT_EQ(gMap_507BA8.GetDirection_444A40(kLevel, kPath, FP(cx), FP(cy)), CameraPos::eCamInvalid_m1);
}

TEST_F(HeskMapRecordsTest, ACamerasWorldRectangleIsItsCellFrom120And120To760And360)
{
    Load({});
    // The map itself stands on cell (0, 0) here, while the cameras carry cells of their own. The
    // rectangles must follow the cameras' indices.
    PutCameras();
    struct Case
    {
        CameraPos position;
        PSX_RECT rect;
    };
    // For cell (1, 1) the corner is (1024, 480), so the rectangle runs from 1024 + 120 = 1144 and
    // 480 + 120 = 600 to 1024 + 760 = 1784 and 480 + 360 = 840.
    for (const Case& c : {Case{CameraPos::eCamCurrent_0, {1144, 600, 1784, 840}}, Case{CameraPos::eCamTop_1, {1144, 120, 1784, 360}},
                          Case{CameraPos::eCamBottom_2, {1144, 1080, 1784, 1320}}, Case{CameraPos::eCamLeft_3, {120, 600, 760, 840}},
                          Case{CameraPos::eCamRight_4, {2168, 600, 2808, 840}}})
    {
        PSX_RECT rect{};
        EXPECT_EQ(gMap_507BA8.Get_Camera_World_Rect_444C30(c.position, &rect), 1);
        EXPECT_EQ((std::vector<s16>{rect.x, rect.y, rect.w, rect.h}), (std::vector<s16>{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
            << static_cast<s32>(c.position);
    }
    // A null rectangle is allowed and asks just whether the camera is there.
    EXPECT_EQ(gMap_507BA8.Get_Camera_World_Rect_444C30(CameraPos::eCamCurrent_0, nullptr), 1);
    gMap_507BA8.mCameras[3] = nullptr;
    // An empty slot and positions that are no slot, -1, 5 and 6, give 0 and leave the caller's
    // rectangle as it was.
    for (const CameraPos none : {CameraPos::eCamLeft_3, CameraPos::eCamInvalid_m1, CameraPos::eCamNone_5, static_cast<CameraPos>(6)})
    {
        PSX_RECT rect{1, 2, 3, 4};
        EXPECT_EQ(gMap_507BA8.Get_Camera_World_Rect_444C30(none, &rect), 0) << static_cast<s32>(none);
        EXPECT_EQ(rect.x, 1);
    }
}

TEST_F(HeskMapRecordsTest, TheDirectionOfAPointIsTheLoadedCameraThatHoldsIt)
{
    Load({});
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 1, 1);
    PutCameras();
    struct Case
    {
        const char* what;
        s32 x, y;
        CameraPos expected;
    };
    // The view around (1464, 720) reaches 184 and 120 each way; the neighbours' world rectangles
    // are those of the test above.
    const std::vector<Case> cases = {
        {"in view", 1464, 720, CameraPos::eCamCurrent_0},
        {"right of the view, before the right camera", 1649, 720, CameraPos::eCamCurrent_0},
        {"in the right camera", 2200, 720, CameraPos::eCamRight_4},
        {"past the right camera", 2900, 720, CameraPos::eCamInvalid_m1},
        {"right, above its rectangle", 2200, 599, CameraPos::eCamInvalid_m1},
        {"right, below it", 2200, 841, CameraPos::eCamInvalid_m1},
        {"left of the view, past the left camera's right side", 1279, 720, CameraPos::eCamCurrent_0},
        {"in the left camera", 700, 720, CameraPos::eCamLeft_3},
        {"past the left camera", 100, 720, CameraPos::eCamInvalid_m1},
        {"above the view, below the upper camera", 1464, 599, CameraPos::eCamCurrent_0},
        {"in the upper camera", 1464, 300, CameraPos::eCamTop_1},
        {"above it", 1464, 100, CameraPos::eCamInvalid_m1},
        {"below the view, above the lower camera", 1464, 841, CameraPos::eCamCurrent_0},
        {"in the lower camera", 1464, 1100, CameraPos::eCamBottom_2},
        {"below it", 1464, 1400, CameraPos::eCamInvalid_m1},
        // The neighbours' sides are theirs.
        {"the right camera's left side", 2168, 720, CameraPos::eCamRight_4},
        {"one before it", 2167, 720, CameraPos::eCamCurrent_0},
        {"the right camera's right side", 2808, 720, CameraPos::eCamRight_4},
        {"one past it", 2809, 720, CameraPos::eCamInvalid_m1},
        {"the right camera's top side", 2200, 600, CameraPos::eCamRight_4},
        {"its bottom side", 2200, 840, CameraPos::eCamRight_4},
        {"the upper camera's bottom side", 1464, 360, CameraPos::eCamTop_1},
        {"one below it", 1464, 361, CameraPos::eCamCurrent_0},
        {"the upper camera's top side", 1464, 120, CameraPos::eCamTop_1},
        {"one above it", 1464, 119, CameraPos::eCamInvalid_m1},
        {"the left camera's right side", 760, 720, CameraPos::eCamLeft_3},
        {"the lower camera's top side", 1464, 1080, CameraPos::eCamBottom_2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(gMap_507BA8.GetDirection_444A40(kLevel, kPath, FP(c.x), FP(c.y)), c.expected) << c.what;
    }
    // The second form of the call has to give the same answer as the first.
    EXPECT_EQ(gMap_507BA8.GetDirection(kLevel, kPath, FP(2200), FP(720)), CameraPos::eCamRight_4);
    EXPECT_EQ(gMap_507BA8.GetDirection_444A40(2, kPath, FP(1464), FP(720)), CameraPos::eCamInvalid_m1);
    EXPECT_EQ(gMap_507BA8.GetDirection_444A40(kLevel, kOtherPath, FP(1464), FP(720)), CameraPos::eCamInvalid_m1);
    // (700, 720) was in the left camera a moment ago. With its slot empty the point has no
    // direction, and it does not fall back to the current camera.
    gMap_507BA8.mCameras[static_cast<s32>(CameraPos::eCamLeft_3)] = nullptr;
    EXPECT_EQ(gMap_507BA8.GetDirection_444A40(kLevel, kPath, FP(700), FP(720)), CameraPos::eCamInvalid_m1);
}

TEST_F(HeskMapRecordsTest, TheCurrentCellsCornerAndTheMapSizeComeFromThePathsCells)
{
    Load({});
    // Column 2 and row 1 differ, so mixing up the axes would show: the corner is 2 * 1024 = 2048
    // and 1 * 480 = 480.
    Fixtures::PutHeskMapOnCell(kLevel, kPath, 2, 1);
    PSX_Point corner{};
    gMap_507BA8.GetCurrentCamCoords_444890(&corner);
    EXPECT_EQ(corner.x, 2048);
    EXPECT_EQ(corner.y, 480);
    PSX_Point size{};
    gMap_507BA8.Get_map_size_444870(&size);
    // Three columns of 1024 and three rows of 480, whatever cell the map is on.
    EXPECT_EQ(size.x, 3072);
    EXPECT_EQ(size.y, 1440);
    EXPECT_EQ(gMap_507BA8.GetPathResource(kPath), mHandle);
    // Zero and numbers outside the table on either side give null and must not index the
    // resources.
    EXPECT_EQ(gMap_507BA8.GetPathResource(0), nullptr);
    EXPECT_EQ(gMap_507BA8.GetPathResource(99), nullptr);
    EXPECT_EQ(gMap_507BA8.GetPathResource(-1), nullptr);
}

} // namespace

} // namespace HeskMapRecordsTests
