/*
 * Exercises the resource heap: a fixed arena of kHeapSize bytes, tiled by blocks that each start
 * with a 16-byte header and are reached through handles. All heap state is global, so each fixture
 * resets it through Init_49BCE0 before a test and the tests then allocate, free, compact or split
 * from that known layout. Results are read back as a snapshot from ResourceHeapBlocks, which Chain
 * turns into short labels and ExpectTiled checks for gaps. One randomised test compares searches
 * with a small independent model. Later tests write a file image over a block and split it into
 * resources, and the last ones check the name hash.
 */
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"

#include "fixtures/Common/ChildProcess.hpp"
#include "fixtures/Common/LogCapture.hpp"
#include "fixtures/Common/TempDir.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace ResourceHeapTests {

namespace {

using RM = ResourceManager;

// Puts the first character in the lowest byte, so "Free" becomes 0x65657246. The array parameter
// accepts only literals of four characters plus the terminator, and the casts to u8 keep a
// character above 0x7F from being sign-extended into the higher bytes.
constexpr u32 FourCC(const char (&text)[5])
{
    return static_cast<u32>(static_cast<u8>(text[0])) | (static_cast<u32>(static_cast<u8>(text[1])) << 8) |
           (static_cast<u32>(static_cast<u8>(text[2])) << 16) | (static_cast<u32>(static_cast<u8>(text[3])) << 24);
}

constexpr u32 kTest = FourCC("Test");
// A type of its own for guards, so they stand out from test resources in a chain.
constexpr u32 kGuard = FourCC("Grd_");
// The chain tests compare against literal texts, so the heap's constants must spell the same
// letters in the same byte order.
static_assert(FourCC("Free") == RM::Resource_Free);
static_assert(FourCC("End!") == RM::Resource_End);
static_assert(FourCC("Pend") == RM::Resource_Pend);

// Reverses FourCC, lowest byte first.
std::string TypeText(u32 type)
{
    std::string text(4, ' ');
    for (int i = 0; i < 4; ++i)
    {
        text[i] = static_cast<char>((type >> (8 * i)) & 0xFF);
    }
    return text;
}

// Leaves out the id of a free block, so that expected chains do not depend on what a freed header
// still holds.
std::string Label(const ResourceHeapBlock& block)
{
    if (block.mType == RM::Resource_Free)
    {
        return "Free";
    }
    return TypeText(block.mType) + "#" + std::to_string(block.mId);
}

// The blocks in address order as "Type#id" ("Free" for free space).
std::vector<std::string> Chain()
{
    std::vector<std::string> labels;
    for (const ResourceHeapBlock& block : ResourceHeapBlocks())
    {
        labels.push_back(Label(block));
    }
    return labels;
}

// Checks that the list tiles the arena: each header ends where the next begins, the last at the end.
void ExpectTiled()
{
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    u32 offset = 0;
    for (const ResourceHeapBlock& block : blocks)
    {
        EXPECT_EQ(offset, block.mOffset) << Label(block);
        // A handle points to a slot that holds the data address, which is 16 bytes past the
        // header. This catches a block that moved without its slot being updated.
        EXPECT_EQ(*block.mHandle, sResourceHeap_5D29F4 + block.mOffset + 16) << Label(block);
        offset += block.mSize;
    }
    // Without this total, a list that lost its last blocks would still pass the loop.
    EXPECT_EQ(RM::kHeapSize, offset);
}

// Reports a bad index as a test failure and returns an empty block, since a function that returns
// a value cannot use the ASSERT macros.
ResourceHeapBlock BlockAt(std::size_t index)
{
    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    EXPECT_LT(index, blocks.size());
    return index < blocks.size() ? blocks[index] : ResourceHeapBlock{};
}

// Gives the offset of the header, not of the data, so the first block is at 0. It goes through the
// handle on each call and therefore follows a block that compaction has moved.
u32 OffsetOf(u8** handle)
{
    return static_cast<u32>(reinterpret_cast<u8*>(RM::Get_Header_49C410(handle)) - sResourceHeap_5D29F4);
}

// Comes from the block's size, not from the size requested, so it includes slack. A request for 99
// data bytes gets a block of 116 and so counts 100 here.
u32 DataSize(u8** handle)
{
    return RM::Get_Header_49C410(handle)->mSize - 16;
}

void Fill(u8** handle, u8 value)
{
    std::memset(*handle, value, DataSize(handle));
}

// True when the first count data bytes all hold value.
bool Holds(u8** handle, u8 value, u32 count)
{
    // The caller passes the count because a reused or moved block may hold more bytes than the
    // test wrote.
    for (u32 i = 0; i < count; ++i)
    {
        if ((*handle)[i] != value)
        {
            return false;
        }
    }
    return true;
}

// Base fixture. The heap lives in globals, so resetting it in SetUp is what keeps one test's
// blocks, counters and flags out of the next.
class ResourceHeapTest : public ::testing::Test
{
protected:
    void SetUp() override { RM::Init_49BCE0(); }

    // A resource of type "Test" with the given data size and its id as the fill byte.
    static u8** Make(u32 id, u32 dataSize)
    {
        // The fill byte is the id cut to 8 bits, so ids that differ by 256 give the same contents.
        // A null result is recorded as a failure but still returned, so callers go on.
        u8** ppHandle = RM::Alloc_New_Resource_49BED0(kTest, id, dataSize);
        EXPECT_NE(nullptr, ppHandle);
        if (ppHandle)
        {
            Fill(ppHandle, static_cast<u8>(id));
        }
        return ppHandle;
    }

    // Takes 32 bytes, header included. A guard stays in use between two holes, or between a hole
    // and the free tail, so that a search cannot merge them.
    static u8** Guard(u32 id) { return RM::Alloc_New_Resource_49BED0(kGuard, id, 16); }
};

TEST_F(ResourceHeapTest, InitLeavesOneFreeBlockAndAFullPool)
{
    // Disturb the state first: Init starts over.
    RM::Alloc_New_Resource_49BED0(kTest, 1, 100);
    // Makes the counter and the flag nonzero, so the zeros checked below must come from the second
    // Init.
    RM::Increment_Pending_Count_49C5F0();
    sAllocationFailed_AB4A0C = 1;
    RM::Init_49BCE0();

    const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
    ASSERT_EQ(1u, blocks.size());
    EXPECT_EQ(RM::Resource_Free, blocks[0].mType);
    EXPECT_EQ(5'120'000u, blocks[0].mSize);
    EXPECT_EQ(0u, blocks[0].mOffset);
    EXPECT_EQ(&sResourceLinkedList_5D1E30[0], sFirstLinkedListItem_5D29EC);
    EXPECT_EQ(&sResourceLinkedList_5D1E30[1], sSecondLinkedListItem_5D29E8);
    EXPECT_EQ(sResourceHeap_5D29F4 + 16, sResourceLinkedList_5D1E30[0].mData);
    // There are 375 list items in all, and the single free block uses one.
    EXPECT_EQ(374, ResourceHeapPoolItemCount());
    EXPECT_EQ(sResourceHeap_5D29F4 + RM::kHeapSize, spResourceHeapEnd_AB49F8);
    EXPECT_EQ(0u, sManagedMemoryUsedSize_AB4A04);
    EXPECT_EQ(0, sResources_Pending_Loading_AB49F4);
    EXPECT_EQ(0, sAllocationFailed_AB4A0C);
}

// One request against either the fresh heap or a hole of known size.
struct SplitCase
{
    const char* name;
    u32 holeDataSize; // 0: the fresh heap, else a free block of this data size + 16 at offset 0
    // A whole block size with the header counted in, unlike the data sizes that Make takes.
    s32 request;
    u32 blockSize;     // of the returned block
    bool restIsFree;   // a new free block follows the returned one
};

class ResourceHeapSplitTest : public ResourceHeapTest, public ::testing::WithParamInterface<SplitCase>
{
};

TEST_P(ResourceHeapSplitTest, SplitsOnlyWhenMoreThan15BytesRemain)
{
    const SplitCase& c = GetParam();
    u32 holeSize = RM::kHeapSize;
    if (c.holeDataSize)
    {
        u8** ppHole = Make(1, c.holeDataSize);
        // Keeps the hole from joining the tail once it is freed, which would make every request
        // fit with room to spare.
        Guard(2);
        ASSERT_EQ(1, RM::FreeResource_49C330(ppHole));
        holeSize = c.holeDataSize + 16;
    }
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;

    u8** ppBlock = RM::Allocate_New_Block_49BFB0(c.request, RM::eFirstFit);
    ASSERT_NE(nullptr, ppBlock);
    EXPECT_EQ(0u, OffsetOf(ppBlock));
    EXPECT_EQ(c.blockSize, RM::Get_Header_49C410(ppBlock)->mSize);
    // The counter grows by the request rounded up to 4, not by the size of the block handed out. A
    // request of 28 that receives a whole 40-byte block adds only 28.
    EXPECT_EQ(usedBefore + ((static_cast<u32>(c.request) + 3) & ~3u), sManagedMemoryUsedSize_AB4A04);

    // Index 1 is directly after the returned block: the split-off remainder, or the guard when the
    // hole was taken whole.
    const ResourceHeapBlock next = BlockAt(1);
    if (c.restIsFree)
    {
        EXPECT_EQ(RM::Resource_Free, next.mType);
        EXPECT_EQ(holeSize - c.blockSize, next.mSize);
        EXPECT_EQ(0, next.mRefCount);
        EXPECT_EQ(0u, next.mId);
    }
    else
    {
        EXPECT_EQ(kGuard, next.mType);
    }
    ExpectTiled();
}

// With holeDataSize 24 the hole is 40 bytes. A request of 28 leaves 12, too little for a header,
// so the block keeps all 40; a request of 24 leaves exactly 16, which becomes a free block with no
// data.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceHeapSplitTest,
                         ::testing::Values(SplitCase{"ThirteenTakesSixteen", 0, 13, 16, true},
                                           SplitCase{"TwelveLeftIsNotSplit", 24, 28, 40, false},
                                           SplitCase{"SixteenLeftIsSplit", 24, 24, 24, true},
                                           SplitCase{"PerfectFit", 24, 40, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Locked blocks do not move in compaction, and at the top of the arena they leave the space below
// in one piece. The request is for 99 data bytes: 99 + 16 = 115, rounded up to 116.
TEST_F(ResourceHeapTest, LockedResourceTakesTheTopOfTheArena)
{
    u8** ppLocked = RM::Allocate_New_Locked_Resource_49BF40(kTest, 7, 99);
    ASSERT_NE(nullptr, ppLocked);
    const RM::Header* pHeader = RM::Get_Header_49C410(ppLocked);
    EXPECT_EQ(116u, pHeader->mSize); // 99 + 16, rounded
    EXPECT_EQ(RM::kHeapSize - 116, OffsetOf(ppLocked));
    EXPECT_EQ(kTest, pHeader->mResourceType);
    EXPECT_EQ(7u, pHeader->mResourceId);
    EXPECT_EQ(1, pHeader->mRefCount);
    EXPECT_EQ(RM::kHeaderLocked, pHeader->mFlags);

    EXPECT_EQ((std::vector<std::string>{"Free", "Test#7"}), Chain());
    EXPECT_EQ(RM::kHeapSize - 116, BlockAt(0).mSize);
    ExpectTiled();
}

TEST_F(ResourceHeapTest, HighestFitTakesAFreeBlockWholeWhenLessThan16BytesAreLeft)
{
    u8** ppHole = Make(1, 44); // block of 60
    Guard(2);
    // Leave no larger free block above the hole.
    ASSERT_NE(nullptr, RM::Alloc_New_Resource_49BED0(kGuard, 3, RM::kHeapSize - 60 - 32 - 16));
    // The big guard has used up the tail exactly, so this 60-byte hole is the only free block. A
    // request of 48 leaves 12 bytes, which go to the caller instead of forming a block.
    ASSERT_EQ(1, RM::FreeResource_49C330(ppHole));

    u8** ppBlock = RM::Allocate_New_Block_49BFB0(48, RM::eHighestFit);
    ASSERT_NE(nullptr, ppBlock);
    EXPECT_EQ(0u, OffsetOf(ppBlock));
    EXPECT_EQ(60u, RM::Get_Header_49C410(ppBlock)->mSize);
    ExpectTiled();
}

// Which of the prepared holes a search method must pick for a 40-byte block.
struct FitCase
{
    const char* name;
    RM::BlockAllocMethod method;
    int expectedHole; // index into the holes below; -1 for the top of the tail
    u32 blockSize;
};

class ResourceHeapFitTest : public ResourceHeapTest, public ::testing::WithParamInterface<FitCase>
{
};

TEST_P(ResourceHeapFitTest, ChoosesItsBlock)
{
    // Free blocks of 64, 48, 48 and 80 bytes, each followed by a guard, then the free tail.
    const u32 holeSizes[] = {64, 48, 48, 80};
    u8** holes[4] = {};
    u32 holeOffsets[4] = {};
    // The guards are 32 bytes each, so the holes start at offsets 0, 96, 176 and 256 and the tail
    // at 368.
    for (int i = 0; i < 4; ++i)
    {
        holes[i] = Make(10 + i, holeSizes[i] - 16);
        holeOffsets[i] = OffsetOf(holes[i]);
        Guard(20 + i);
    }
    // Freed only after all four exist; freeing inside the loop would let the next Make land in an
    // earlier hole and spoil the offsets.
    for (u8** ppHole : holes)
    {
        RM::FreeResource_49C330(ppHole);
    }

    const FitCase& c = GetParam();
    u8** ppBlock = RM::Allocate_New_Block_49BFB0(40, c.method);
    ASSERT_NE(nullptr, ppBlock);
    const u32 expectedOffset = c.expectedHole >= 0 ? holeOffsets[c.expectedHole] : RM::kHeapSize - 40;
    EXPECT_EQ(expectedOffset, OffsetOf(ppBlock));
    EXPECT_EQ(c.blockSize, RM::Get_Header_49C410(ppBlock)->mSize);
    ExpectTiled();
}

// First fit cuts 40 from the 64-byte hole, since 24 remain. Best fit finds two holes of 48, takes
// the lower one and keeps all 48 because only 8 would remain. Highest fit cuts its block from the
// top end of the tail.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceHeapFitTest,
                         ::testing::Values(FitCase{"FirstFitTakesTheLowest", RM::eFirstFit, 0, 40},
                                           FitCase{"BestFitTakesTheSmallestLowerOnTies", RM::eBestFit, 1, 48},
                                           FitCase{"HighestFitTakesTheTop", RM::eHighestFit, -1, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// Freeing leaves neighbouring free blocks separate; it is the search that joins them. The request
// needs 56 + 16 = 72 bytes, more than either 40-byte block but within their joint 80.
TEST_F(ResourceHeapTest, AllocationMergesFreeNeighboursOnItsWalk)
{
    u8** ppA = Make(1, 24); // 40
    u8** ppB = Make(2, 24); // 40
    Guard(3);
    RM::FreeResource_49C330(ppA);
    RM::FreeResource_49C330(ppB);
    const s32 poolBefore = ResourceHeapPoolItemCount();

    // Fits only the two free blocks together; 8 bytes left is not worth a split.
    u8** ppBlock = RM::Alloc_New_Resource_49BED0(kTest, 9, 56);
    ASSERT_NE(nullptr, ppBlock);
    EXPECT_EQ(0u, OffsetOf(ppBlock));
    EXPECT_EQ(80u, RM::Get_Header_49C410(ppBlock)->mSize);
    EXPECT_EQ((std::vector<std::string>{"Test#9", "Grd_#3", "Free"}), Chain());
    // Two blocks became one, so one list item went back to the pool, and no split took it out
    // again.
    EXPECT_EQ(poolBefore + 1, ResourceHeapPoolItemCount());
    ExpectTiled();
}

// What a search for a block of wanted bytes leaves, worked out from the blocks alone: every free
// block it steps on takes in the free blocks after it, and the search stops at the first fit or
// goes on to the end for the smallest (the lowest of equals) or the highest. The found block is
// split as the heap splits it; null when none fits.
struct ModelBlock
{
    u32 offset;
    u32 size;
    bool free;
};

// Changes blocks in place, so afterwards they show the expected heap, merges included, even when
// nothing fits. The returned index refers to the changed list. The caller must pass wanted already
// rounded up to 4.
std::optional<std::size_t> ModelSearch(std::vector<ModelBlock>& blocks, u32 wanted, RM::BlockAllocMethod method)
{
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        if (!blocks[i].free)
        {
            continue;
        }
        // Merging comes before the size test, because a block may fit only together with those
        // after it. Looking forward is enough: the walk goes upward, so a free block below would
        // already have swallowed this one.
        while (i + 1 < blocks.size() && blocks[i + 1].free)
        {
            blocks[i].size += blocks[i + 1].size;
            blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i + 1));
        }
        if (blocks[i].size < wanted)
        {
            continue;
        }
        if (method == RM::eFirstFit)
        {
            // Stopping here matters for the merges too: free runs above a first fit must stay
            // unmerged.
            found = i;
            break;
        }
        // Highest fit overwrites the result at each fit and so ends with the last one. For best
        // fit the strict comparison keeps the lower of two equal blocks.
        if (method == RM::eHighestFit || !found || blocks[i].size < blocks[*found].size)
        {
            found = i;
        }
    }
    if (!found)
    {
        return std::nullopt;
    }
    ModelBlock& block = blocks[*found];
    const u32 rest = block.size - wanted;
    // Highest fit keeps the free part below and returns the upper part. For a free block at offset
    // 100 with 64 bytes and a request of 40, 24 bytes stay free at 100 and the used block starts
    // at 124, one index further on.
    if (method == RM::eHighestFit)
    {
        if (rest >= 16)
        {
            block.size = rest;
            blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(*found + 1), {block.offset + rest, wanted, false});
            return *found + 1;
        }
    }
    else if (rest > 15)
    {
        // Must be set before the insert, which may move the vector's storage and leave the block
        // reference dangling.
        block.size = wanted;
        blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(*found + 1), {block.offset + wanted, rest, true});
    }
    // Indexes the vector again instead of using the reference, for the same reason.
    blocks[*found].free = false;
    return *found;
}

TEST_F(ResourceHeapTest, SearchesTakeTheBlockAndMergeAsAWalkOverTheBlocksDoes)
{
    // Random requests of each kind among random frees, with blocks freed behind the heap's back as
    // the loader does: each search must take the block, and merge the free blocks, that the model
    // works out from the blocks as they stood.
    const RM::BlockAllocMethod methods[] = {RM::eFirstFit, RM::eBestFit, RM::eHighestFit};
    for (u32 seed = 1; seed <= 6; ++seed)
    {
        RM::Init_49BCE0();
        // This generator's output for a given seed is fixed by the C++ standard, so the seed and
        // step printed on failure are enough to replay the case.
        std::mt19937 random(seed);
        const auto below = [&](u32 n) { return static_cast<u32>(random() % n); };
        std::vector<u8**> live;
        for (s32 step = 0; step < 1500; ++step)
        {
            const u32 what = below(10);
            // About four steps in ten free a block; the others allocate.
            if (what < 4 && !live.empty())
            {
                const std::size_t victim = below(static_cast<u32>(live.size()));
                // One free in four only rewrites the type in the header and leaves the reference
                // count at 1. The search must therefore recognise free space by its type alone.
                if (below(4) == 0)
                {
                    // Freed behind the heap's back.
                    RM::Get_Header_49C410(live[victim])->mResourceType = RM::Resource_Free;
                }
                else
                {
                    RM::FreeResource_49C330(live[victim]);
                }
                // The handle has to be forgotten at once, since a later merge may return its list
                // item to the pool for another block.
                live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
                continue;
            }
            // Caps the blocks in use; from here on only the freeing steps do anything until the
            // number drops.
            if (live.size() >= 150)
            {
                continue;
            }
            // Taken before the allocation, because the search itself merges blocks.
            std::vector<ModelBlock> model;
            for (const ResourceHeapBlock& block : ResourceHeapBlocks())
            {
                model.push_back({block.mOffset, block.mSize, block.mType == RM::Resource_Free});
            }
            const RM::BlockAllocMethod method = methods[below(3)];
            // Mostly small, now and then one of a good part of the heap.
            const s32 size = static_cast<s32>(16 + (below(20) == 0 ? below(RM::kHeapSize / 4) : below(400)));
            // The heap rounds the request itself, while the model expects it rounded: 17 becomes
            // 20.
            const std::optional<std::size_t> expected = ModelSearch(model, (static_cast<u32>(size) + 3) & ~3u, method);

            // Calls the plain search, since Alloc_New_Resource_49BED0 also compacts and retries on
            // failure, which the model does not describe.
            u8** ppBlock = RM::Allocate_New_Block_49BFB0(size, method);
            ASSERT_EQ(expected.has_value(), ppBlock != nullptr) << "seed " << seed << " step " << step;
            if (ppBlock)
            {
                // The type marks the block as used for later searches, and the count of 1 lets a
                // single FreeResource_49C330 release it.
                RM::Get_Header_49C410(ppBlock)->mResourceType = kTest;
                RM::Get_Header_49C410(ppBlock)->mRefCount = 1;
                live.push_back(ppBlock);
                ASSERT_EQ(model[*expected].offset, OffsetOf(ppBlock)) << "seed " << seed << " step " << step;
            }
            const std::vector<ResourceHeapBlock> blocks = ResourceHeapBlocks();
            // Compared after failed searches as well, as those still merge the free blocks they
            // pass.
            ASSERT_EQ(model.size(), blocks.size()) << "seed " << seed << " step " << step;
            for (std::size_t i = 0; i < blocks.size(); ++i)
            {
                ASSERT_EQ(model[i].offset, blocks[i].mOffset) << "seed " << seed << " step " << step << " block " << i;
                ASSERT_EQ(model[i].size, blocks[i].mSize) << "seed " << seed << " step " << step << " block " << i;
                ASSERT_EQ(model[i].free, blocks[i].mType == RM::Resource_Free)
                    << "seed " << seed << " step " << step << " block " << i;
            }
            // Each block holds one list item, so the pool must have exactly the others; a merge or
            // split that loses an item shows up here.
            ASSERT_EQ(RM::kHeapItemCount - static_cast<s32>(blocks.size()), ResourceHeapPoolItemCount());
        }
    }
}

TEST_F(ResourceHeapTest, ReferenceCountsDecideWhenABlockIsFreed)
{
    u8** ppAnim = RM::Alloc_New_Resource_49BED0(RM::Resource_Anim, 5, 100);
    ASSERT_NE(nullptr, ppAnim);
    EXPECT_EQ(116u, sManagedMemoryUsedSize_AB4A04);
    EXPECT_EQ(116u, sPeakedManagedMemUsage_AB4A08);

    // The third argument adds a reference and the fourth would lock the block, so the count rises
    // to 2 and the flags stay 0.
    EXPECT_EQ(ppAnim, RM::GetLoadedResource_49C2A0(RM::Resource_Anim, 5, 1, 0));
    EXPECT_EQ(2, RM::Get_Header_49C410(ppAnim)->mRefCount);
    EXPECT_EQ(0, RM::Get_Header_49C410(ppAnim)->mFlags);

    // Returns 0 while references remain and 1 once the block is free, so the first call only drops
    // the count from 2 to 1.
    EXPECT_EQ(0, RM::FreeResource_49C330(ppAnim));
    EXPECT_EQ(RM::Resource_Anim, RM::Get_Header_49C410(ppAnim)->mResourceType);
    EXPECT_EQ(1, RM::FreeResource_49C330(ppAnim));
    EXPECT_EQ(RM::Resource_Free, RM::Get_Header_49C410(ppAnim)->mResourceType);
    EXPECT_EQ(0u, sManagedMemoryUsedSize_AB4A04);
    // The peak is not lowered when memory is freed.
    EXPECT_EQ(116u, sPeakedManagedMemUsage_AB4A08);

    // Already at 0: nothing changes.
    EXPECT_EQ(1, RM::FreeResource_49C330(ppAnim));
    EXPECT_EQ(0, RM::Get_Header_49C410(ppAnim)->mRefCount);
    EXPECT_EQ(nullptr, RM::GetLoadedResource_49C2A0(RM::Resource_Anim, 5, 0, 0));
    // A null handle counts as already freed.
    EXPECT_EQ(1, RM::FreeResource_49C330(nullptr));
    EXPECT_EQ(1, RM::FreeResource_Impl_49C360(nullptr));
}

TEST_F(ResourceHeapTest, LookupMatchesTypeAndIdAndCanLock)
{
    u8** ppPalt1 = RM::Alloc_New_Resource_49BED0(RM::Resource_Palt, 1, 32);
    u8** ppAnim1 = RM::Alloc_New_Resource_49BED0(RM::Resource_Anim, 1, 32);
    u8** ppPalt2 = RM::Alloc_New_Resource_49BED0(RM::Resource_Palt, 2, 32);

    EXPECT_EQ(ppAnim1, RM::GetLoadedResource_49C2A0(RM::Resource_Anim, 1, 0, 0));
    // Locks without taking a reference, so the count checked below is still 1.
    EXPECT_EQ(ppPalt2, RM::GetLoadedResource_49C2A0(RM::Resource_Palt, 2, 0, 1));
    EXPECT_EQ(RM::kHeaderLocked, RM::Get_Header_49C410(ppPalt2)->mFlags);
    EXPECT_EQ(1, RM::Get_Header_49C410(ppPalt2)->mRefCount);
    // Id 2 exists, but as another type: both parts of the key must match.
    EXPECT_EQ(nullptr, RM::GetLoadedResource_49C2A0(RM::Resource_Anim, 2, 0, 0));

    RM::Inc_Ref_Count_49C310(ppPalt1);
    EXPECT_EQ(2, RM::Get_Header_49C410(ppPalt1)->mRefCount);
    RM::Set_Header_Flags_49C650(ppPalt1, RM::kHeaderKept);
    // Setting a flag adds to those already there, so both must be present afterwards.
    RM::Set_Header_Flags_49C650(ppPalt1, RM::kHeaderMoveHeaderOnly);
    EXPECT_EQ(RM::kHeaderKept | RM::kHeaderMoveHeaderOnly, RM::Get_Header_49C410(ppPalt1)->mFlags);
}

TEST_F(ResourceHeapTest, UsedBytesStopAtZero)
{
    u8** ppHole = Make(1, 24); // 40
    u8** ppGuard = Guard(2);   // 32
    EXPECT_EQ(72u, sManagedMemoryUsedSize_AB4A04);
    RM::FreeResource_49C330(ppHole);
    EXPECT_EQ(32u, sManagedMemoryUsedSize_AB4A04);

    // 28 bytes counted, but the block keeps all 40 and frees 40.
    u8** ppSmall = RM::Alloc_New_Resource_49BED0(kTest, 3, 12);
    ASSERT_NE(nullptr, ppSmall);
    EXPECT_EQ(40u, RM::Get_Header_49C410(ppSmall)->mSize);
    EXPECT_EQ(60u, sManagedMemoryUsedSize_AB4A04);
    RM::FreeResource_49C330(ppGuard);
    EXPECT_EQ(28u, sManagedMemoryUsedSize_AB4A04);
    // The counter stands at 28 but the block is 40 bytes. An unsigned subtraction would wrap to a
    // huge number, so the counter has to stop at 0.
    RM::FreeResource_49C330(ppSmall);
    EXPECT_EQ(0u, sManagedMemoryUsedSize_AB4A04);
    // The peak dates from the first two blocks, 40 + 32; the later high of 60 stays below it.
    EXPECT_EQ(72u, sPeakedManagedMemUsage_AB4A08);
}

// With headers the blocks take 80, 112, 64, 48, 96 and 48 bytes, so the locked one sits at offset
// 256. B sinks over the hole F, and C over the hole G, but the space from F stays trapped below
// the locked block.
TEST_F(ResourceHeapTest, CompactionSinksMovableBlocksAndStopsAtLocked)
{
    u8** ppA = Make(1, 64);
    u8** ppF = Make(2, 96);
    u8** ppB = Make(3, 48);
    u8** ppL = Make(4, 32);
    u8** ppG = Make(5, 80);
    u8** ppC = Make(6, 32);
    RM::Set_Header_Flags_49C650(ppL, RM::kHeaderLocked);
    RM::FreeResource_49C330(ppF);
    RM::FreeResource_49C330(ppG);
    // Keeps the plain address, not the handle, to prove that the locked data did not move.
    u8* const pLockedData = *ppL;
    const s32 poolBefore = ResourceHeapPoolItemCount();

    RM::Reclaim_Memory_49C470(0);

    EXPECT_EQ((std::vector<std::string>{"Test#1", "Test#3", "Free", "Test#4", "Test#6", "Free"}), Chain());
    ExpectTiled();
    EXPECT_EQ(0u, OffsetOf(ppA));
    EXPECT_EQ(80u, OffsetOf(ppB));
    // F's handle still belongs to the free block, which rose from 80 to 144 as B's 64 bytes passed
    // below it.
    EXPECT_EQ(144u, OffsetOf(ppF));
    EXPECT_EQ(112u, RM::Get_Header_49C410(ppF)->mSize);
    EXPECT_EQ(pLockedData, *ppL);
    EXPECT_EQ(304u, OffsetOf(ppC));
    EXPECT_EQ(RM::kHeapSize - 352, BlockAt(5).mSize); // G merged with the tail
    // Only G and the tail were joined, which returns a single list item.
    EXPECT_EQ(poolBefore + 1, ResourceHeapPoolItemCount());

    // Every handle still reaches its own data.
    EXPECT_TRUE(Holds(ppA, 1, 64));
    EXPECT_TRUE(Holds(ppB, 3, 48));
    EXPECT_TRUE(Holds(ppL, 4, 32));
    EXPECT_TRUE(Holds(ppC, 6, 32));
    EXPECT_EQ(3u, RM::Get_Header_49C410(ppB)->mResourceId);
}

// A compaction run with its byte budget, the two globals that influence it and the chain expected
// afterwards.
struct BudgetCase
{
    const char* name;
    u32 budget;
    bool allocationFailed;
    s16 pending;
    std::vector<std::string> chain;
};

class ResourceHeapBudgetTest : public ResourceHeapTest, public ::testing::WithParamInterface<BudgetCase>
{
};

TEST_P(ResourceHeapBudgetTest, MovesWhatTheBudgetAllows)
{
    // Used A, free F, then B (200 bytes) and C (300 bytes).
    Make(1, 16);
    u8** ppF = Make(2, 64);
    u8** ppB = Make(3, 184);
    u8** ppC = Make(4, 284);
    // Freed last, so that B and C are placed above the hole and have somewhere to sink.
    RM::FreeResource_49C330(ppF);

    const BudgetCase& c = GetParam();
    // Set directly, so that each case controls the flag and the counter without a real failure or
    // load.
    sAllocationFailed_AB4A0C = c.allocationFailed ? 1 : 0;
    sResources_Pending_Loading_AB49F4 = c.pending;

    RM::Reclaim_Memory_49C470(c.budget);

    EXPECT_EQ(c.chain, Chain());
    ExpectTiled();
    EXPECT_TRUE(Holds(ppB, 3, 184));
    EXPECT_TRUE(Holds(ppC, 4, 284));
    // A compaction that ran has cleared the flag; a blocked one leaves it.
    EXPECT_EQ(c.allocationFailed && c.pending > 0 ? 1 : 0, sAllocationFailed_AB4A0C);
}

// F's hole still separates the used blocks. In the other chain it has risen past both and joined
// the tail, which leaves one free block.
const std::vector<std::string> kNothingMoved{"Test#1", "Free", "Test#3", "Test#4", "Free"};
const std::vector<std::string> kBothMoved{"Test#1", "Test#3", "Test#4", "Free"};

// Moving B costs 200 bytes and C costs 300. A budget of 499 pays for B and leaves 299, one too few
// for C, while 500 covers both and 199 covers neither. After a failed allocation even a budget of
// 1 moves everything, but a pending load stops the move in every case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceHeapBudgetTest,
    ::testing::Values(BudgetCase{"ZeroMeansTheWholeHeap", 0, false, 0, kBothMoved},
                      BudgetCase{"FirstBlockOnly", 499, false, 0, {"Test#1", "Test#3", "Free", "Test#4", "Free"}},
                      BudgetCase{"BothBlocks", 500, false, 0, kBothMoved},
                      BudgetCase{"TooSmallForAny", 199, false, 0, kNothingMoved},
                      BudgetCase{"FailedAllocationWidensTheBudget", 1, true, 0, kBothMoved},
                      BudgetCase{"PendingFileBlocksCompaction", 0, false, 1, kNothingMoved},
                      BudgetCase{"PendingFileBlocksEvenAfterFailure", 0, true, 1, kNothingMoved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceHeapTest, PendingCountGoesUpAndDown)
{
    RM::Increment_Pending_Count_49C5F0();
    RM::Increment_Pending_Count_49C5F0();
    EXPECT_EQ(2, sResources_Pending_Loading_AB49F4);
    RM::Decrement_Pending_Count_49C610();
    EXPECT_EQ(1, sResources_Pending_Loading_AB49F4);
    RM::NoEffect_49C700();
    EXPECT_EQ(1, sResources_Pending_Loading_AB49F4);
}

// The header moves and the data bytes stay behind, so only the 16 header bytes are charged to the
// budget. B goes from offset 248 down to 32, where F's fill byte still lies in memory.
TEST_F(ResourceHeapTest, FlagTwoMovesOnlyTheHeader)
{
    Make(1, 16);
    u8** ppF = Make(2, 200);
    u8** ppB = Make(3, 100);
    RM::Set_Header_Flags_49C650(ppB, RM::kHeaderMoveHeaderOnly);
    RM::FreeResource_49C330(ppF);

    // A header is 16 bytes, so a budget of 16 is enough for a 116-byte block.
    RM::Reclaim_Memory_49C470(16);

    EXPECT_EQ((std::vector<std::string>{"Test#1", "Test#3", "Free"}), Chain());
    ExpectTiled();
    const RM::Header* pB = RM::Get_Header_49C410(ppB);
    EXPECT_EQ(32u, OffsetOf(ppB));
    EXPECT_EQ(116u, pB->mSize);
    EXPECT_EQ(1, pB->mRefCount);
    EXPECT_EQ(RM::kHeaderMoveHeaderOnly, pB->mFlags);
    // Its contents are what lay in the free block before.
    EXPECT_TRUE(Holds(ppB, 2, 100));
}

TEST_F(ResourceHeapTest, FreeResourceOfTypeKeepsFlagFour)
{
    u8** ppIcon = RM::Alloc_New_Resource_49BED0(RM::Resource_Anim, 1, 64);
    u8** ppAnim = RM::Alloc_New_Resource_49BED0(RM::Resource_Anim, 2, 64);
    u8** ppPalt = RM::Alloc_New_Resource_49BED0(RM::Resource_Palt, 3, 64);
    RM::Set_Header_Flags_49C650(ppIcon, RM::kHeaderKept);
    RM::Set_Header_Flags_49C650(ppAnim, RM::kHeaderLocked);
    // Raises the count to 3, to show that freeing by type ignores both remaining references and
    // the lock.
    RM::Inc_Ref_Count_49C310(ppAnim);
    RM::Inc_Ref_Count_49C310(ppAnim);
    const u32 usedBefore = sManagedMemoryUsedSize_AB4A04;

    RM::Free_Resource_Of_Type_49C6B0(RM::Resource_Anim);

    EXPECT_EQ((std::vector<std::string>{"Anim#1", "Free", "Palt#3", "Free"}), Chain());
    EXPECT_EQ(RM::kHeaderKept, RM::Get_Header_49C410(ppIcon)->mFlags);
    EXPECT_EQ(0, RM::Get_Header_49C410(ppAnim)->mRefCount);
    EXPECT_EQ(0, RM::Get_Header_49C410(ppAnim)->mFlags);
    EXPECT_EQ(1, RM::Get_Header_49C410(ppPalt)->mRefCount);
    // Just the one freed block of 64 + 16 bytes is taken off the counter, not three times for its
    // three references.
    EXPECT_EQ(usedBefore - 80, sManagedMemoryUsedSize_AB4A04);
}

// The first search fails because neither free block holds 1,800,016 bytes. Compaction lowers X3 to
// 1,500,000, which joins the free space into 2,120,000 bytes from offset 3,000,000, and the retry
// succeeds there.
TEST_F(ResourceHeapTest, AllocationCompactsOnceAndRetries)
{
    u8** ppX1 = Make(1, 1'500'000 - 16);
    u8** ppX2 = Make(2, 1'500'000 - 16);
    u8** ppX3 = Make(3, 1'500'000 - 16);
    RM::FreeResource_49C330(ppX2);

    // 1.5 MB free in the middle and 620,000 bytes at the top: only together do they fit.
    u8** ppBig = RM::Alloc_New_Resource_49BED0(kTest, 4, 1'800'000);
    ASSERT_NE(nullptr, ppBig);
    EXPECT_EQ(3'000'000u, OffsetOf(ppBig));
    EXPECT_EQ(1'500'000u, OffsetOf(ppX3));
    EXPECT_TRUE(Holds(ppX1, 1, 1'500'000 - 16));
    EXPECT_TRUE(Holds(ppX3, 3, 1'500'000 - 16));
    // The failed first search does not leave its mark, since the compaction that ran clears the
    // flag.
    EXPECT_EQ(0, sAllocationFailed_AB4A0C);
    ExpectTiled();
}

TEST_F(ResourceHeapTest, AllocationThatCannotFitReturnsNullAndSetsTheFlag)
{
    Make(1, 1000);
    // With its header the request is 32 bytes larger than the free space left after the first
    // block's 1016.
    EXPECT_EQ(nullptr, RM::Alloc_New_Resource_49BED0(kTest, 2, RM::kHeapSize - 1000));
    EXPECT_EQ(1, sAllocationFailed_AB4A0C);
    // Adding the 16-byte header to this size wraps to 15 in 32 bits, so it must be refused and not
    // served as a tiny block.
    EXPECT_EQ(nullptr, RM::Allocate_New_Locked_Resource_49BF40(kTest, 3, 0xFFFFFFFFu));
    EXPECT_EQ(1, sAllocationFailed_AB4A0C);
    EXPECT_EQ((std::vector<std::string>{"Test#1", "Free"}), Chain());
    // Neither refused request may be counted as used.
    EXPECT_EQ(1016u, sManagedMemoryUsedSize_AB4A04);
}

// A block must at least hold its header. Such a request is refused as invalid, not as a lack of
// space, so the failure flag stays 0. The smallest accepted request is 13, which rounds up to 16.
TEST_F(ResourceHeapTest, TooSmallRequestsAreRefused)
{
    for (const s32 size : {0, -4, 12})
    {
        Fixtures::LogCapture log;
        EXPECT_EQ(nullptr, RM::Allocate_New_Block_49BFB0(size, RM::eFirstFit)) << size;
        EXPECT_EQ(0, sAllocationFailed_AB4A0C) << size;
        EXPECT_TRUE(log.Contains("Refused a block of " + std::to_string(size) + " bytes")) << size;
    }
    EXPECT_EQ(1u, ResourceHeapBlocks().size());
    EXPECT_EQ(0u, sManagedMemoryUsedSize_AB4A04);
}

TEST_F(ResourceHeapTest, EmptyPoolRefusesSplitsButServesPerfectFits)
{
    std::vector<u8**> blocks;
    while (ResourceHeapPoolItemCount() > 0)
    {
        // Each call cuts 32 bytes from the tail and so uses one list item. The ids run past 255,
        // where the fill bytes repeat, which does no harm as contents are not compared here.
        blocks.push_back(Make(static_cast<u32>(blocks.size() + 1), 16));
    }
    EXPECT_EQ(374u, blocks.size());

    {
        Fixtures::LogCapture log;
        // The tail has plenty of room, but cutting a piece from it needs a list item for the
        // remainder.
        EXPECT_EQ(nullptr, RM::Allocate_New_Block_49BFB0(32, RM::eFirstFit));
        EXPECT_EQ(1, sAllocationFailed_AB4A0C);
        EXPECT_TRUE(log.Contains("No list item left to split")) << testing::PrintToString(log.Lines());
        EXPECT_EQ(nullptr, RM::Allocate_New_Locked_Resource_49BF40(kTest, 999, 16));
    }
    EXPECT_EQ(375u, ResourceHeapBlocks().size());
    ExpectTiled();

    // The freed block is 32 bytes, the very size requested next, so it is reused whole under the
    // same handle and needs no list item.
    RM::FreeResource_49C330(blocks[10]);
    u8** ppReused = RM::Alloc_New_Resource_49BED0(kTest, 1000, 16);
    EXPECT_EQ(blocks[10], ppReused);
    EXPECT_EQ(1000u, RM::Get_Header_49C410(ppReused)->mResourceId);
}

// A resource file image: headers and data as stored.
class FileImage
{
public:
    // A header followed by its data, filled with the id's low byte.
    FileImage& Resource(u32 type, u32 id, u32 dataSize, s16 refCount = 1, u16 flags = 0)
    {
        Header(16 + dataSize, type, id, refCount, flags);
        mBytes.resize(mBytes.size() + dataSize, static_cast<u8>(id));
        return *this;
    }

    // A header alone, whatever size it claims.
    FileImage& Header(u32 size, u32 type, u32 id, s16 refCount = 1, u16 flags = 0)
    {
        // The members are given in the header's own order, so the stored bytes match what the heap
        // reads.
        const RM::Header header{size, refCount, flags, type, id};
        const std::size_t at = mBytes.size();
        mBytes.resize(at + sizeof(header));
        // Copied as bytes, because the position in the vector need not be aligned for a header.
        std::memcpy(mBytes.data() + at, &header, sizeof(header));
        return *this;
    }

    FileImage& End() { return Header(16, RM::Resource_End, 0); }

    const std::vector<u8>& Bytes() const { return mBytes; }

private:
    std::vector<u8> mBytes;
};

// Adds a block that looks freshly loaded and an array to collect the handles split from it.
class ResourceHeapFileSplitTest : public ResourceHeapTest
{
protected:
    // A block as the loader makes it, with the file read over it from its first byte.
    u8** LoadInto(const FileImage& file, s32 blockSize)
    {
        u8** ppBlock = RM::Allocate_New_Block_49BFB0(blockSize, RM::eFirstFit);
        EXPECT_NE(nullptr, ppBlock);
        RM::Header* pHeader = RM::Get_Header_49C410(ppBlock);
        pHeader->mResourceType = RM::Resource_Pend;
        EXPECT_LE(file.Bytes().size(), static_cast<std::size_t>(blockSize));
        // The copy starts at the header, not at the data, so the first resource's header replaces
        // the block's own, including its size and the Pend type. The file must therefore be no
        // longer than blockSize.
        std::memcpy(pHeader, file.Bytes().data(), file.Bytes().size());
        return ppBlock;
    }

    void TearDown() override { mParts.dtor_40CAD0(); }

    // Copies the handles into a vector, which the test macros can compare and print.
    std::vector<u8**> Parts() const
    {
        std::vector<u8**> parts;
        for (s32 i = 0; i < mParts.Size(); ++i)
        {
            parts.push_back(mParts.ItemAt(i));
        }
        return parts;
    }

    // Tests that pass this array call ctor_40CA60 on it first; TearDown releases it.
    DynamicArrayT<u8*> mParts;
};

TEST_F(ResourceHeapFileSplitTest, SplitsTheFileAndFreesTheRestFromEnd)
{
    mParts.ctor_40CA60(0);
    FileImage file;
    // Counts of 2 and 0 and a flag differ from the defaults, so the checks below show that the
    // stored header values survive the split.
    file.Resource(RM::Resource_Anim, 1, 100, 2, RM::kHeaderKept).Resource(RM::Resource_Palt, 2, 48, 0).End();
    const s32 blockSize = 116 + 64 + 600;
    u8** ppBlock = LoadInto(file, blockSize);

    EXPECT_EQ(1, RM::Move_Resources_To_DArray_49C1C0(ppBlock, &mParts));

    // The two free blocks stay separate because the split does not merge; that is left to the next
    // search.
    EXPECT_EQ((std::vector<std::string>{"Anim#1", "Palt#2", "Free", "Free"}), Chain());
    ExpectTiled();
    const ResourceHeapBlock rest = BlockAt(2);
    EXPECT_EQ(180u, rest.mOffset);
    // The End header itself belongs to the freed rest: it starts at 116 + 64 = 180 and 600 bytes
    // remain.
    EXPECT_EQ(600u, rest.mSize);

    u8** ppPalt = RM::GetLoadedResource_49C2A0(RM::Resource_Palt, 2, 0, 0);
    // The first resource keeps the handle of the loaded block, and each further one gets a new
    // handle, in file order.
    EXPECT_EQ((std::vector<u8**>{ppBlock, ppPalt}), Parts());
    EXPECT_EQ(ppBlock, RM::GetLoadedResource_49C2A0(RM::Resource_Anim, 1, 0, 0));
    EXPECT_EQ(2, RM::Get_Header_49C410(ppBlock)->mRefCount);
    EXPECT_EQ(RM::kHeaderKept, RM::Get_Header_49C410(ppBlock)->mFlags);
    EXPECT_EQ(0, RM::Get_Header_49C410(ppPalt)->mRefCount);
    EXPECT_TRUE(Holds(ppBlock, 1, 100));
    EXPECT_TRUE(Holds(ppPalt, 2, 48));
    // The counter drops by the freed rest, from 780 to 180.
    EXPECT_EQ(static_cast<u32>(blockSize - 600), sManagedMemoryUsedSize_AB4A04);
}

TEST_F(ResourceHeapFileSplitTest, PartsArrayMayBeNull)
{
    FileImage file;
    file.Resource(RM::Resource_Anim, 1, 16).End();
    u8** ppBlock = LoadInto(file, 64);
    EXPECT_EQ(1, RM::Move_Resources_To_DArray_49C1C0(ppBlock, nullptr));
    EXPECT_EQ((std::vector<std::string>{"Anim#1", "Free", "Free"}), Chain());
    ExpectTiled();
}

// A second header that cannot be a valid next resource, or a first header of size 0.
struct BrokenChainCase
{
    const char* name;
    u32 secondSize; // 0 with secondType 0: the first header is broken (size 0)
    u32 secondType;
};

class ResourceHeapBrokenChainTest : public ResourceHeapFileSplitTest,
                                    public ::testing::WithParamInterface<BrokenChainCase>
{
};

TEST_P(ResourceHeapBrokenChainTest, EndsTheSplitWhereTheChainBreaks)
{
    mParts.ctor_40CA60(0);
    const BrokenChainCase& c = GetParam();
    const s32 blockSize = 1024;
    FileImage file;
    if (c.secondType == 0)
    {
        file.Header(0, RM::Resource_Anim, 1);
    }
    else
    {
        // Only the second header is written, without data, as its claimed size may exceed the
        // block or the whole arena.
        file.Resource(RM::Resource_Anim, 1, 100).Header(c.secondSize, c.secondType, 2);
    }
    u8** ppBlock = LoadInto(file, blockSize);
    const s32 poolBefore = ResourceHeapPoolItemCount();

    EXPECT_EQ(1, RM::Move_Resources_To_DArray_49C1C0(ppBlock, &mParts));

    ExpectTiled();
    if (c.secondType == 0)
    {
        EXPECT_EQ((std::vector<std::string>{"Free", "Free"}), Chain());
        // All 1024 bytes come back although the block's own header now says 0, so its extent has
        // to be found in some other way than from that header.
        EXPECT_EQ(1024u, BlockAt(0).mSize);
        EXPECT_TRUE(Parts().empty());
        // The loaded block itself turns free, so no list item is taken.
        EXPECT_EQ(poolBefore, ResourceHeapPoolItemCount());
        EXPECT_EQ(0u, sManagedMemoryUsedSize_AB4A04);
        return;
    }
    EXPECT_EQ((std::vector<std::string>{"Anim#1", "Free", "Free"}), Chain());
    EXPECT_EQ(116u, BlockAt(1).mOffset);
    // The broken header and everything after it become one free block, so no bytes of the loaded
    // block are lost.
    EXPECT_EQ(1024u - 116, BlockAt(1).mSize);
    EXPECT_EQ((std::vector<u8**>{ppBlock}), Parts());
    EXPECT_EQ(116u, sManagedMemoryUsedSize_AB4A04);
}

// After the first resource 908 bytes remain. A claim of 912 overruns the block by 4, and a claim
// of 900 fits but leaves 8 bytes, too few for the header of a block of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceHeapBrokenChainTest,
    ::testing::Values(BrokenChainCase{"FirstHeaderSizeZero", 0, 0},
                      BrokenChainCase{"SizeZero", 0, RM::Resource_Path},
                      BrokenChainCase{"SizeNotMultipleOfFour", 50, RM::Resource_Path},
                      BrokenChainCase{"PendHeader", 64, RM::Resource_Pend},
                      BrokenChainCase{"SizePastTheBlock", 1024 - 116 + 4, RM::Resource_Path},
                      BrokenChainCase{"SizePastTheArena", RM::kHeapSize - 4, RM::Resource_Path},
                      BrokenChainCase{"LeavesLessThanAHeader", 1024 - 116 - 8, RM::Resource_Path}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceHeapFileSplitTest, HugeNextHeaderEndsTheChainWithTheRestFree)
{
    // Stopping at such a header would leave the rest inside the last resource's block, lost.
    for (const u32 type : {u32{RM::Resource_End}, u32{RM::Resource_Path}})
    {
        // Names the type in any failure message, since both passes run the same checks.
        SCOPED_TRACE(type);
        // The second pass needs a fresh heap, as SetUp runs only once per test.
        RM::Init_49BCE0();
        mParts.ctor_40CA60(0);
        FileImage file;
        file.Resource(RM::Resource_Anim, 1, 100).Header(RM::kHeapSize, type, 2);
        u8** ppBlock = LoadInto(file, 1024);
        const s32 poolBefore = ResourceHeapPoolItemCount();

        EXPECT_EQ(1, RM::Move_Resources_To_DArray_49C1C0(ppBlock, &mParts));

        EXPECT_EQ((std::vector<std::string>{"Anim#1", "Free", "Free"}), Chain());
        ExpectTiled();
        EXPECT_EQ(116u, BlockAt(0).mSize);
        EXPECT_EQ(1024u - 116, BlockAt(1).mSize);
        EXPECT_EQ((std::vector<u8**>{ppBlock}), Parts());
        // The freed rest is a new block and takes one list item.
        EXPECT_EQ(poolBefore - 1, ResourceHeapPoolItemCount());
        EXPECT_EQ(116u, sManagedMemoryUsedSize_AB4A04);
        mParts.dtor_40CAD0();
    }
}

// The resources add up to 116 + 64 = 180 bytes, the whole block, and there is no End header.
// Reading on would take the heap's next header for part of the file.
TEST_F(ResourceHeapFileSplitTest, ChainThatFillsTheBlockStopsAtItsEnd)
{
    mParts.ctor_40CA60(0);
    FileImage file;
    file.Resource(RM::Resource_Anim, 1, 100).Resource(RM::Resource_Palt, 2, 48);
    u8** ppBlock = LoadInto(file, 180);

    EXPECT_EQ(1, RM::Move_Resources_To_DArray_49C1C0(ppBlock, &mParts));

    // The next block's header is not read as part of the file.
    EXPECT_EQ((std::vector<std::string>{"Anim#1", "Palt#2", "Free"}), Chain());
    ExpectTiled();
    EXPECT_EQ(2u, Parts().size());
    EXPECT_EQ(RM::kHeapSize - 180, BlockAt(2).mSize);
}

// Unlike an allocation, which returns null when the pool is empty, the split aborts. It runs in a
// child process so that the abort does not end the test run.
TEST_F(ResourceHeapFileSplitTest, RunningOutOfListItemsIsFatal)
{
    Fixtures::TempDir dir;
    const Fixtures::ChildResult child = Fixtures::RunInChild(dir.path(), [this] {
        FileImage file;
        file.Resource(RM::Resource_Anim, 1, 16).Resource(RM::Resource_Anim, 2, 16).End();
        u8** ppBlock = LoadInto(file, 256);
        // Stops when the pool is empty, not when the arena is full: the blocks made so far cover
        // only about 12,000 bytes.
        while (RM::Alloc_New_Resource_49BED0(kTest, 1, 16))
        {
        }
        // The file's second resource needs a list item, and none is left.
        RM::Move_Resources_To_DArray_49C1C0(ppBlock, nullptr);
    });
    // Checked first, because the signal number means nothing unless a signal ended the child.
    ASSERT_TRUE(child.signalled) << child.output;
    EXPECT_EQ(SIGABRT, child.signal);
    EXPECT_NE(std::string::npos,
              child.output.find("Message box \"TESSARO Hook fatal error.\": Resource heap: more than 375 blocks"))
        << child.output;
}

// A name and the number it must hash to.
struct HashCase
{
    const char* name;
    s32 expected;
};

class SeqHashNameTest : public ::testing::TestWithParam<HashCase>
{
};

TEST_P(SeqHashNameTest, Hashes)
{
    EXPECT_EQ(GetParam().expected, RM::SEQ_HashName_49BE30(GetParam().name)) << GetParam().name;
}

// The values fit a decimal number built one digit per character: a letter gives its upper-case
// code modulo 10, so A (65) gives 5, and a digit gives itself, except that a leading 0 gives 9.
// Without a dot the last character drops out, so "ABC" gives 56, and the long name stops at eight
// digits. The byte 0xC8 is read as signed, -56, whose remainder is -6.
INSTANTIATE_TEST_SUITE_P(Names, SeqHashNameTest,
                         ::testing::Values(HashCase{"ABC.SEQ", 567}, HashCase{"abc.seq", 567},
                                           HashCase{"0AB.SEQ", 956}, HashCase{"A0B.SEQ", 506},
                                           HashCase{"12.SEQ", 12}, HashCase{"ABCDEFGHIJ", 56789012},
                                           HashCase{"ABC", 56}, HashCase{"A", 0}, HashCase{"", 0},
                                           HashCase{"\xC8X", -6}));

} // namespace

} // namespace ResourceHeapTests
