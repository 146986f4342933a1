/*
 * Checks the kind search of Path, TLV_Get_At_4DB4B0, against a plain walk over the same block of
 * records. One test builds random paths and compares both results for many rectangles. The other
 * uses two small hand-made blocks and checks that results follow the current bytes when the index
 * table is edited, the block is moved, or its handle is reused. A block has to be placed in the
 * resource heap and given to the path through Use before it is searched.
 */
#include "Map/Path.hpp"

#include "Resources/ResourceManager.hpp"

#include "fixtures/Mivo/PathResource.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace PathRecordIndexTests {

namespace {

constexpr s16 kGridWidth = 100;
constexpr s16 kGridHeight = 80;
// Kinds the searches ask for: some listed, the last listed one, and some the index does not list.
constexpr s16 kKinds[] = {0, 2, 5, 15, 32, 45, 127, 128, 200, -1, 0x1234};

// The result is a handle, a pointer to the block's current address. The heap can move blocks, so
// callers should read *handle again after a compaction instead of keeping the address.
u8** PutInHeap(const std::vector<u8>& bytes)
{
    u8** handle =
        ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Path, 1, static_cast<u32>(bytes.size()));
    if (!handle)
    {
        throw std::runtime_error("no room in the resource heap");
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// Offsets come from the layout, and the bounds are whole cells: 2 across gives a right bound of
// 200. Fields not set here, such as left and top, are zero through the empty initializer.
PathData DataFor(const Fixtures::PathResourceLayout& layout, u16 across, u16 down)
{
    PathData data{};
    data.right = static_cast<s16>(across * kGridWidth);
    data.bottom = static_cast<s16>(down * kGridHeight);
    data.gridWidth = kGridWidth;
    data.gridHeight = kGridHeight;
    data.width = kGridWidth;
    data.height = kGridHeight;
    data.objectOffset = layout.objectOffset;
    data.indexTableOffset = layout.indexTableOffset;
    return data;
}

// The plain walks as the path's rules state them, on the block's bytes as they are now.
struct PlainWalk
{
    const Path& path;

    // Takes the sums of opposite edges and divides by twice the grid size, which finds the cell of
    // the midpoint without halving first. For x from 130 to 150 the sum is 280, and 280 / 200 is
    // cell 1.
    Path_TLV* CellFirst(s32 sumX, s32 sumY) const
    {
        // Must be tested before dividing, because integer division rounds towards zero: -50 / 200
        // is 0 and would pass for the first cell.
        if (sumX < 0 || sumY < 0)
        {
            return nullptr;
        }
        const s32 cellX = sumX / (2 * path.currentPathData->gridWidth);
        const s32 cellY = sumY / (2 * path.currentPathData->gridHeight);
        if (cellX >= path.cellsAcross || cellY >= path.cellsDown)
        {
            return nullptr;
        }
        u8* bytes = *path.pathResource;
        s32 entry = 0;
        // Entries are 4 bytes each, row by row: in a path 3 cells across, cell (1, 1) is entry 4
        // at byte 16. The value counts from the start of the records, not of the block, and -1
        // marks a cell without records.
        std::memcpy(&entry, bytes + path.currentPathData->indexTableOffset + (cellY * path.cellsAcross + cellX) * 4,
                    sizeof(entry));
        return entry == -1 ? nullptr
                           : reinterpret_cast<Path_TLV*>(bytes + path.currentPathData->objectOffset + entry);
    }

    // Edges count as part of the rectangle, so touching is enough. The record's corners are used
    // as stored: one with left 50 and right 20 is met only by a query that reaches from 20 or less
    // to 50 or more.
    static bool Meets(const Path_TLV* tlv, s32 x1, s32 y1, s32 x2, s32 y2)
    {
        return tlv->mBottomRight.x >= x1 && x2 >= tlv->mTopLeft.x && y2 >= tlv->mTopLeft.y &&
               tlv->mBottomRight.y >= y1;
    }

    // The query's corners may come in either order and are sorted first. Only the chain of the
    // midpoint's cell is searched, and the first match in chain order wins, so with overlapping
    // records the order decides the answer.
    Path_TLV* OfKindAt(s16 x1, s16 y1, s16 x2, s16 y2, s16 kind) const
    {
        const s32 left = std::min(x1, x2);
        const s32 right = std::max(x1, x2);
        const s32 top = std::min(y1, y2);
        const s32 bottom = std::max(y1, y2);
        for (Path_TLV* tlv = CellFirst(left + right, top + bottom); tlv; tlv = Path::Next_TLV_4DB6A0(tlv))
        {
            // The cast makes negative kinds comparable: -1 is written into a record as 65535 and
            // has to be found again as -1.
            if (static_cast<s16>(tlv->mTlvType) == kind && Meets(tlv, left, top, right, bottom))
            {
                return tlv;
            }
        }
        return nullptr;
    }
};

// bytes starts as a copy of layout.bytes but may have index entries redirected afterwards, so
// bytes is what belongs in the heap.
struct RandomPath
{
    u16 across = 0;
    u16 down = 0;
    Fixtures::PathResourceLayout layout;
    std::vector<u8> bytes;
};

// Up to 12 cells of up to 40 records each, some cells empty and some chains ending in another
// cell's. Rectangles are small or large, now and then with their corners out of order.
RandomPath MakeRandomPath(std::mt19937& rng)
{
    // Each call advances the shared generator. Adding, removing or reordering draws therefore
    // changes this path and those after it, even with the same seed.
    const auto draw = [&rng](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(rng); };
    RandomPath made;
    made.across = static_cast<u16>(draw(1, 4));
    made.down = static_cast<u16>(draw(1, 3));
    const u32 cells = static_cast<u32>(made.across) * made.down;
    Fixtures::PathResourceDesc desc;
    desc.cellsAcross = made.across;
    desc.cellsDown = made.down;
    desc.records.resize(cells);
    for (u32 cell = 0; cell < cells; ++cell)
    {
        // Roughly one cell in four is left empty, which provides candidates for the shared chains
        // made further down.
        const s32 count = draw(0, 3) == 0 ? 0 : draw(1, 40);
        const s32 cellLeft = static_cast<s32>(cell % made.across) * kGridWidth;
        const s32 cellTop = static_cast<s32>(cell / made.across) * kGridHeight;
        for (s32 i = 0; i < count; ++i)
        {
            Fixtures::PathRecordDesc record;
            record.kind = static_cast<u16>(kKinds[draw(0, static_cast<s32>(std::size(kKinds)) - 1)]);
            record.flags = static_cast<u8>(draw(0, 3));
            const s32 width = draw(0, 2) == 0 ? draw(0, 300) : draw(0, 30);
            const s32 height = draw(0, 2) == 0 ? draw(0, 200) : draw(0, 30);
            // Records start up to 60 units before their cell or 20 beyond it, so many cross a
            // border. They remain listed in this cell only, which a search must respect.
            const s32 left = cellLeft + draw(-60, kGridWidth + 20);
            const s32 top = cellTop + draw(-60, kGridHeight + 20);
            record.left = static_cast<s16>(left);
            record.top = static_cast<s16>(top);
            record.right = static_cast<s16>(left + width);
            record.bottom = static_cast<s16>(top + height);
            if (draw(0, 15) == 0)
            {
                std::swap(record.left, record.right);
            }
            if (draw(0, 15) == 0)
            {
                std::swap(record.top, record.bottom);
            }
            // Payload lengths differ, so the next record cannot be found by adding a fixed size.
            record.payload.assign(static_cast<std::size_t>(draw(0, 12)), 0x5A);
            desc.records[cell].push_back(record);
        }
    }
    made.layout = Fixtures::WritePathResource(desc);
    made.bytes = made.layout.bytes;
    // An empty cell may start in the middle of another cell's chain.
    for (u32 cell = 0; cell < cells; ++cell)
    {
        const u32 other = static_cast<u32>(draw(0, static_cast<s32>(cells) - 1));
        const auto& offsets = made.layout.recordOffsets[other];
        // Only an empty cell is redirected, so no cell loses records of its own. If the drawn cell
        // has no offsets, the entry stays as written.
        if (desc.records[cell].empty() && !offsets.empty() && draw(0, 1) == 0)
        {
            const u32 start = offsets[static_cast<std::size_t>(draw(0, static_cast<s32>(offsets.size()) - 1))];
            Fixtures::PutS32(made.bytes, made.layout.indexTableOffset + cell * 4, static_cast<s32>(start));
        }
    }
    return made;
}

// Goes through the cells that own the records, so a chain shared by two cells does not add its
// records twice. The pointers hold as long as the block stays where it is.
std::vector<Path_TLV*> AllRecords(const RandomPath& made, u8* block)
{
    std::vector<Path_TLV*> records;
    for (const auto& cell : made.layout.recordOffsets)
    {
        for (const u32 offset : cell)
        {
            records.push_back(reinterpret_cast<Path_TLV*>(block + made.layout.objectOffset + offset));
        }
    }
    return records;
}

// The heap is set up before the path is constructed. TearDown also runs after a test has already
// called Free_4DB1C0, so that call must accept a path that no longer holds a block.
class PathRecordIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResourceManager::Init_49BCE0();
        mPath.ctor_4DB170();
    }
    void TearDown() override { mPath.Free_4DB1C0(); }

    void Use(u8** handle, const PathData& data) { mPath.Init_4DB200(&data, LevelIds::eMenu_0, 1, 1, handle); }

    // Gives the offset within the block instead of an address, so a failure message can be
    // compared with the layout's offsets and stays the same from run to run.
    std::string Where(const Path_TLV* tlv) const
    {
        return tlv ? "record at " + std::to_string(reinterpret_cast<const u8*>(tlv) - *mPath.pathResource) : "none";
    }

    Path mPath;
};

TEST_F(PathRecordIndexTest, KindSearchesFindWhatThePlainWalkFinds)
{
    // The fixed seed makes a failing round repeat with the same standard library; the
    // distributions may give other values under a different one.
    std::mt19937 rng(20261219);
    const auto draw = [&rng](s32 low, s32 high) { return std::uniform_int_distribution<s32>(low, high)(rng); };
    s32 found = 0;
    for (s32 round = 0; round < 120; ++round)
    {
        SCOPED_TRACE("path " + std::to_string(round));
        const RandomPath made = MakeRandomPath(rng);
        u8** handle = PutInHeap(made.bytes);
        const PathData data = DataFor(made.layout, made.across, made.down);
        Use(handle, data);
        const PlainWalk plain{mPath};
        const std::vector<Path_TLV*> records = AllRecords(made, *handle);

        for (s32 query = 0; query < 400; ++query)
        {
            s16 x1 = 0;
            s16 y1 = 0;
            s16 x2 = 0;
            s16 y2 = 0;
            const s32 shape = draw(0, 3);
            if (shape <= 1 && !records.empty())
            {
                // On or just beside an edge or corner of a record: a point, or a rectangle from there.
                const Path_TLV* at = records[static_cast<std::size_t>(draw(0, static_cast<s32>(records.size()) - 1))];
                // Steps one unit inside, onto or outside an edge, where a wrong comparison such as
                // > for >= would show.
                x1 = static_cast<s16>((draw(0, 1) ? at->mTopLeft.x : at->mBottomRight.x) + draw(-1, 1));
                y1 = static_cast<s16>((draw(0, 1) ? at->mTopLeft.y : at->mBottomRight.y) + draw(-1, 1));
                x2 = shape == 0 ? x1 : static_cast<s16>(x1 + draw(-40, 40));
                y2 = shape == 0 ? y1 : static_cast<s16>(y1 + draw(-40, 40));
            }
            else
            {
                // Anywhere about the grid, outside it too, corners in either order.
                x1 = static_cast<s16>(draw(-150, made.across * kGridWidth + 150));
                y1 = static_cast<s16>(draw(-150, made.down * kGridHeight + 150));
                x2 = static_cast<s16>(x1 + draw(-120, 120));
                y2 = static_cast<s16>(y1 + draw(-120, 120));
            }
            const s16 kind = kKinds[draw(0, static_cast<s32>(std::size(kKinds)) - 1)];
            // The reference is asked with the same unsorted corners. Pointers are compared, so
            // finding a different record of the same kind counts as a failure too.
            Path_TLV* expected = plain.OfKindAt(x1, y1, x2, y2, kind);
            Path_TLV* actual = mPath.TLV_Get_At_4DB4B0(x1, y1, x2, y2, static_cast<TlvTypes>(kind));
            ASSERT_EQ(actual, expected) << "kind " << kind << " at (" << x1 << ", " << y1 << ") to (" << x2 << ", "
                                        << y2 << "): " << Where(actual) << ", the walk finds " << Where(expected);
            found += expected ? 1 : 0;
        }
        // The path gives up its hold on the block first, then the one from the allocation is
        // released, so the next round starts with room in the heap.
        mPath.Free_4DB1C0();
        ResourceManager::FreeResource_49C330(handle);
    }
    // Two searches that both find nothing agree as well. Out of 48000 queries more than 2000 must
    // hit a record, or the comparison would say little.
    EXPECT_GT(found, 2000) << "the queries find records often enough to compare what is found";
}

TEST_F(PathRecordIndexTest, KindSearchesFollowTheBlockUnderTheHandleAndTheIndexTableAsItIsNow)
{
    const auto layoutOf = [](std::vector<Fixtures::PathRecordDesc> cell) {
        Fixtures::PathResourceDesc desc;
        desc.cellsAcross = 2;
        desc.cellsDown = 1;
        // The second cell is empty, so all records hang on entry 0, and the queries below have
        // midpoints under 100 and stay in that cell.
        desc.records = {std::move(cell), {}};
        return Fixtures::WritePathResource(desc);
    };
    const auto record = [](s16 kind, s16 left, s16 right) {
        Fixtures::PathRecordDesc made;
        made.kind = static_cast<u16>(kind);
        made.left = left;
        made.top = 10;
        made.right = right;
        made.bottom = 20;
        return made;
    };
    // A door at 60 behind two hoists; the other block has the door first, at 20.
    const Fixtures::PathResourceLayout first =
        layoutOf({record(2, 0, 10), record(2, 30, 40), record(5, 50, 70), record(5, 80, 90)});
    const Fixtures::PathResourceLayout second =
        layoutOf({record(5, 10, 30), record(2, 30, 40), record(2, 50, 70), record(2, 80, 90)});
    // Both blocks have four records and the same size, and the data made from the first layout is
    // used for the second as well.
    ASSERT_EQ(first.bytes.size(), second.bytes.size());
    const PathData data = DataFor(first, 2, 1);
    const auto door = [this](s16 x) { return mPath.TLV_Get_At_4DB4B0(x, 15, x, 15, TlvTypes::Door_5); };
    const auto at = [](u8** handle, const Fixtures::PathResourceLayout& layout, std::size_t i) {
        return reinterpret_cast<Path_TLV*>(*handle + layout.RecordStart(0, i));
    };

    u8** handle = PutInHeap(first.bytes);
    Use(handle, data);
    // Records span 10 to 20 in height and the query is a point at 15, so x alone decides: 60 lies
    // in 50 to 70, 85 in 80 to 90, and 20 in no door.
    EXPECT_EQ(door(60), at(handle, first, 2));
    EXPECT_EQ(door(85), at(handle, first, 3));
    EXPECT_EQ(door(20), nullptr);

    // Marks written into the records change nothing the searches look at.
    at(handle, first, 2)->mFlags |= Path_TLV::kFlagExists | Path_TLV::kFlagUsedUp;
    at(handle, first, 2)->mTlvState = 9;
    EXPECT_EQ(door(60), at(handle, first, 2));

    // The cell's entry is read as it is now: from the third record, the chain holds both doors.
    std::memcpy(*handle + first.indexTableOffset, &first.recordOffsets[0][3], sizeof(s32));
    EXPECT_EQ(door(60), nullptr) << "the chain now starts at the last door";
    EXPECT_EQ(door(85), at(handle, first, 3));
    // Puts the entry back to the first record, so the following steps start from the unchanged
    // chain.
    std::memcpy(*handle + first.indexTableOffset, &first.recordOffsets[0][0], sizeof(s32));

    // Compaction moves the block: the records are found where it went.
    mPath.Free_4DB1C0();
    ResourceManager::FreeResource_49C330(handle);
    // Allocated before the path's block so that freeing it later leaves a gap for compaction to
    // close.
    u8** below = ResourceManager::Alloc_New_Resource_49BED0(ResourceManager::Resource_Anim, 1, 4096);
    ASSERT_NE(below, nullptr);
    handle = PutInHeap(first.bytes);
    Use(handle, data);
    EXPECT_EQ(door(60), at(handle, first, 2));
    u8* const before = *handle;
    ResourceManager::FreeResource_49C330(below);
    ResourceManager::Reclaim_Memory_49C470(0);
    // Without a real move the next search would prove nothing, so the test stops here if the
    // address is unchanged.
    ASSERT_NE(*handle, before);
    EXPECT_EQ(door(60), at(handle, first, 2));

    // Another block takes the handle over while the path still names it (its reference given back
    // behind its back), before any check of the new block: the old block's index does not describe
    // it, and the search walks the new block's records.
    ResourceManager::FreeResource_49C330(handle);
    // The first release matches the allocation and this one the hold taken by the path. Only then
    // is the handle free to be given out again.
    ResourceManager::FreeResource_49C330(handle);
    u8** replaced = PutInHeap(second.bytes);
    // The case depends on the new block getting the very same handle, which the path still refers
    // to.
    ASSERT_EQ(replaced, handle);
    // An index left from the old block would report a door at 60 and none at 20, the opposite of
    // what the new records say.
    EXPECT_EQ(door(20), at(replaced, second, 0));
    EXPECT_EQ(door(60), nullptr);
    // Once checked, the new block's own index gives the same.
    Use(replaced, data);
    EXPECT_EQ(door(20), at(replaced, second, 0));
    EXPECT_EQ(door(60), nullptr);
}

} // namespace

} // namespace PathRecordIndexTests
