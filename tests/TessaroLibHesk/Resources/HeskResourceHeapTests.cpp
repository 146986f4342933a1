/*
 * Exercises the resource heap through its public calls and then reads back the list of blocks, in
 * address order, to see what each call did. Blocks lie end to end, each with a 16-byte header in
 * front of its data, and each is tracked by an item from a fixed pool; a handle leads to the data,
 * so compaction can move a block while its handle stays valid. The tests cover allocating and
 * freeing, splitting a loaded file into one block per resource, and compaction. The heap is
 * static, so Init_454DA0 must run before each test, and again in loops that need a fresh layout.
 */
#include "Resources/HeskResourceManager.hpp"

#include "fixtures/Common/LevelArchive.hpp"
#include "fixtures/Common/LogCapture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace HeskResourceHeapTests {

namespace {

using Hesk::ResourceManager;
using Header = ResourceManager::Header;

const u32 kAnim = Fixtures::ResourceType("Anim");
const u32 kPalt = Fixtures::ResourceType("Palt");

class HeskResourceHeapTest : public ::testing::Test
{
protected:
    void SetUp() override { ResourceManager::Init_454DA0(); }

    // A used block of exactly size bytes, header included.
    static u8** Occupy(u32 size, u32 id = 1)
    {
        // The size passed here counts the 16-byte header, so Occupy(64) leaves 48 bytes of data.
        u8** handle = ResourceManager::Allocate_New_Block_454FE0(static_cast<s32>(size), ResourceManager::eFirstFit);
        EXPECT_NE(handle, nullptr);
        Header* header = ResourceManager::Get_Header_455620(handle);
        // With one reference a single FreeResource_455550 frees the block, and with no flags set
        // compaction may move it.
        header->mRefCount = 1;
        header->mFlags = 0;
        header->mResourceType = kAnim;
        header->mResourceId = id;
        return handle;
    }

    static std::vector<ResourceHeapBlock> Blocks() { return Hesk::HeskResourceHeapBlocks(); }
};

TEST_F(HeskResourceHeapTest, StartsAsOneFreeBlockOfTheWholeHeapWithTheRestOfTheItemsPooled)
{
    const std::vector<ResourceHeapBlock> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].mSize, 5'120'000u);
    EXPECT_EQ(blocks[0].mType, ResourceManager::Resource_Free);
    // There are 375 items in all: one tracks the free block and 374 wait in the pool.
    EXPECT_EQ(Hesk::HeskResourceHeapPoolItemCount(), 374);
    EXPECT_EQ(Hesk::spResourceHeapStart_50EE30, Hesk::sResourceHeap_50EE38);
    // The end pointer addresses the heap's last byte, not the one after it.
    EXPECT_EQ(Hesk::spResourceHeapEnd_9F0E3C, Hesk::sResourceHeap_50EE38 + 5'119'999);
}

// A free block of 1000 bytes below a used one; the request decides whether its rest is split off.
TEST_F(HeskResourceHeapTest, ARestOfSixteenBytesIsSplitOffWithFlagsZeroAndOneOfFifteenIsNot)
{
    struct Case
    {
        s32 request;
        u32 blockSize;
        bool restSplit;
    };
    // A rest needs room for its own header. 1000 - 984 = 16 is just enough, while 985 leaves 15
    // and 988 leaves 12, so those requests are given the whole 1000 bytes.
    for (const Case& c : {Case{984, 984, true}, Case{985, 1000, false}, Case{988, 1000, false}})
    {
        SCOPED_TRACE(c.request);
        ResourceManager::Init_454DA0();
        u8** low = Occupy(1000);
        // Keeps the freed block apart from the free space above, which it could otherwise join.
        Occupy(64, 2);
        // Whatever lay under a new free header must not show through as flags.
        std::memset(*low, 0xFF, 1000 - 16);
        ResourceManager::FreeResource_455550(low);

        u8** handle = ResourceManager::Allocate_New_Block_454FE0(c.request, ResourceManager::eFirstFit);
        ASSERT_EQ(handle, low);
        EXPECT_EQ(ResourceManager::Get_Header_455620(handle)->mSize, c.blockSize);
        const std::vector<ResourceHeapBlock> blocks = Blocks();
        // Without a split there are the block, the 64-byte one and the free tail; a split adds the
        // rest as a fourth.
        ASSERT_EQ(blocks.size(), c.restSplit ? 4u : 3u);
        if (c.restSplit)
        {
            EXPECT_EQ(blocks[1].mType, ResourceManager::Resource_Free);
            EXPECT_EQ(blocks[1].mSize, 16u);
            EXPECT_EQ(blocks[1].mFlags, 0u);
        }
    }
}

TEST_F(HeskResourceHeapTest, ThreeAdjacentFreeBlocksJoinToServeSixHundredBytes)
{
    u8** a = Occupy(100);
    u8** b = Occupy(200);
    u8** c = Occupy(300);
    // Stops the join at 100 + 200 + 300 = 600 bytes, an exact fit that needs no split.
    Occupy(64, 9);
    for (u8** handle : {a, b, c})
    {
        ResourceManager::FreeResource_455550(handle);
    }
    // Counted after the three frees: the two items come back only during the allocation, so it is
    // allocating, not freeing, that joins neighbours here.
    const s32 pooled = Hesk::HeskResourceHeapPoolItemCount();

    u8** handle = ResourceManager::Allocate_New_Block_454FE0(600, ResourceManager::eBestFit);
    ASSERT_EQ(handle, a);
    EXPECT_EQ(ResourceManager::Get_Header_455620(handle)->mSize, 600u);
    EXPECT_EQ(Hesk::HeskResourceHeapPoolItemCount(), pooled + 2);
}

TEST_F(HeskResourceHeapTest, OfTwoBlocksWithOneTypeAndIdTheLowerIsFound)
{
    u8** first = ResourceManager::Alloc_New_Resource_454F20(kAnim, 7, 40);
    u8** second = ResourceManager::Alloc_New_Resource_454F20(kAnim, 7, 40);
    ASSERT_NE(second, nullptr);
    // The third argument, 1, asks for a reference to be added, which raises the found block's
    // count from 1 to 2; the higher block's stays at 1.
    EXPECT_EQ(ResourceManager::GetLoadedResource_4554F0(kAnim, 7, 1, 0), first);
    EXPECT_EQ(ResourceManager::Get_Header_455620(first)->mRefCount, 2);
    EXPECT_EQ(ResourceManager::Get_Header_455620(second)->mRefCount, 1);
}

TEST_F(HeskResourceHeapTest, FreeingByTypeFreesHeldBlocksButSparesTheKeptOne)
{
    u8** kept = ResourceManager::Alloc_New_Resource_454F20(kAnim, 1, 40);
    u8** held = ResourceManager::Alloc_New_Resource_454F20(kAnim, 2, 40);
    u8** other = ResourceManager::Alloc_New_Resource_454F20(kPalt, 3, 40);
    ResourceManager::Set_Header_Flags_4557D0(kept, ResourceManager::kHeaderKept);
    // Freeing by type ignores the reference count: this block goes from 5 straight to 0, and only
    // the kept flag spares a block.
    ResourceManager::Get_Header_455620(held)->mRefCount = 5;

    ResourceManager::Free_Resource_Of_Type_455810(kAnim);
    EXPECT_EQ(ResourceManager::Get_Header_455620(kept)->mResourceType, kAnim);
    EXPECT_EQ(ResourceManager::Get_Header_455620(held)->mResourceType, ResourceManager::Resource_Free);
    EXPECT_EQ(ResourceManager::Get_Header_455620(held)->mRefCount, 0);
    EXPECT_EQ(ResourceManager::Get_Header_455620(other)->mResourceType, kPalt);
}

TEST_F(HeskResourceHeapTest, FreeingANullHandleOrAnUnreferencedBlockChangesNothing)
{
    EXPECT_EQ(ResourceManager::FreeResource_455550(nullptr), 1);
    u8** handle = ResourceManager::Alloc_New_Resource_454F20(kAnim, 1, 40);
    // With two references the first free only lowers the count and returns 0, and the second frees
    // the block and returns 1. A null handle or an already free block also returns 1, so 1 means
    // that no reference is left.
    ResourceManager::Get_Header_455620(handle)->mRefCount = 2;
    EXPECT_EQ(ResourceManager::FreeResource_455550(handle), 0);
    EXPECT_EQ(ResourceManager::FreeResource_455550(handle), 1);
    EXPECT_EQ(ResourceManager::Get_Header_455620(handle)->mResourceType, ResourceManager::Resource_Free);
    EXPECT_EQ(ResourceManager::FreeResource_455550(handle), 1);
}

TEST_F(HeskResourceHeapTest, TheHeapHoldsAtMost375BlocksAndRefusesTheNextSplit)
{
    Fixtures::LogCapture log;
    s32 allocated = 0;
    while (u8** handle = ResourceManager::Allocate_New_Block_454FE0(16, ResourceManager::eFirstFit))
    {
        // The caller types the block; until then it reads as free space.
        ResourceManager::Get_Header_455620(handle)->mResourceType = kAnim;
        ++allocated;
    }
    // Each allocation splits the free tail and takes one item from the pool. After 374 the pool is
    // empty, and the tail makes the 375th block. Only 374 * 16 = 5984 bytes are in use by then, so
    // the limit is items and not space.
    EXPECT_EQ(allocated, 374);
    EXPECT_EQ(Blocks().size(), 375u);
    // The failure is remembered in this flag, which the next compaction reads.
    EXPECT_EQ(Hesk::sAllocationFailed_9F0E50, 1);
    EXPECT_TRUE(log.Contains("the heap holds at most 375 blocks"));
}

TEST_F(HeskResourceHeapTest, AHeapThatWasNeverSetUpRefusesEveryBlock)
{
    // Empties the list by hand; the SetUp of the next test builds it again.
    Hesk::sFirstLinkedListItem_50EE2C = nullptr;
    EXPECT_EQ(ResourceManager::Allocate_New_Block_454FE0(64, ResourceManager::eFirstFit), nullptr);
    EXPECT_EQ(ResourceManager::Alloc_New_Resource_454F20(kAnim, 1, 64), nullptr);
}

TEST_F(HeskResourceHeapTest, TopFitTakesTheUpperEndOfTheHighestBlock)
{
    u8** handle = ResourceManager::Allocate_New_Locked_Resource_454F80(kAnim, 1, 84);
    const std::vector<ResourceHeapBlock> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].mHandle, handle);
    // The 84 bytes asked for here are data alone, so the block takes 100 with its header. This
    // differs from Allocate_New_Block_454FE0, whose size includes it.
    EXPECT_EQ(blocks[1].mOffset, 5'120'000u - 100u);
    EXPECT_EQ(blocks[1].mFlags, ResourceManager::kHeaderLocked);
}

// ---- Splitting a loaded file -------------------------------------------------------------

// A block holding the bytes as a file read would leave them.
u8** LoadedBlock(const std::vector<u8>& file)
{
    u8** handle = ResourceManager::Allocate_New_Block_454FE0(static_cast<s32>(file.size()), ResourceManager::eFirstFit);
    // The copy starts at the header, not at the data, because a file begins with its first chunk's
    // header. That overwrites the block's own size with the chunk's, so the header no longer tells
    // how large the block is.
    std::memcpy(ResourceManager::Get_Header_455620(handle), file.data(), file.size());
    return handle;
}

TEST_F(HeskResourceHeapTest, AFileSplitIntoAListAddsAReferenceToEachResource)
{
    // The last value of each entry is the reference count stored in the file. Splitting keeps it,
    // and a list adds one: 1 and 3 become 2 and 4, but stay as they are without a list.
    const std::vector<u8> file = Fixtures::WriteResourceChain(
        {{kAnim, 10, std::vector<u8>(100, 1), 1}, {kPalt, 11, std::vector<u8>(32, 2), 3}});
    for (const bool intoList : {true, false})
    {
        SCOPED_TRACE(intoList);
        ResourceManager::Init_454DA0();
        Hesk::DynamicArrayT<u8*> list;
        // The list is set up and torn down by explicit calls, so each round pairs this with
        // dtor_404440.
        list.ctor_4043E0(4);
        ResourceManager::Move_Resources_To_DArray_455430(LoadedBlock(file), intoList ? &list : nullptr);

        u8** anim = ResourceManager::GetLoadedResource_4554F0(kAnim, 10, 0, 0);
        u8** palt = ResourceManager::GetLoadedResource_4554F0(kPalt, 11, 0, 0);
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(palt, nullptr);
        EXPECT_EQ(ResourceManager::Get_Header_455620(anim)->mRefCount, intoList ? 2 : 1);
        EXPECT_EQ(ResourceManager::Get_Header_455620(palt)->mRefCount, intoList ? 4 : 3);
        EXPECT_EQ(list.Size(), intoList ? 2 : 0);
        // The "End!" and the padding after it are free again.
        EXPECT_EQ(Blocks().at(2).mType, ResourceManager::Resource_Free);
        list.dtor_404440();
    }
}

TEST_F(HeskResourceHeapTest, AFileWhoseFirstChunkIsEndBecomesOneFreeBlock)
{
    const std::vector<u8> file = Fixtures::WriteResourceChain({});
    // Used blocks on both sides keep the freed one from merging, so its size can be compared with
    // the file's.
    Occupy(64, 5);
    u8** handle = LoadedBlock(file);
    Occupy(64, 6);
    ResourceManager::Move_Resources_To_DArray_455430(handle, nullptr);
    const std::vector<ResourceHeapBlock> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[1].mType, ResourceManager::Resource_Free);
    EXPECT_EQ(blocks[1].mSize, file.size());
}

TEST_F(HeskResourceHeapTest, AChunkRunningPastItsBlockEndsTheSplitFreesTheRestAndNamesTheFile)
{
    // The second chunk's size, or (0) its type made "Free", which the heap would hand out again.
    for (const u32 claimed : {5'120'000u, 4096u, 0u})
    {
        SCOPED_TRACE(claimed);
        ResourceManager::Init_454DA0();
        // The first chunk is 16 + 48 = 64 bytes, so the second one's header starts at offset 64,
        // with its size there and its type 8 bytes further on.
        std::vector<u8> file = Fixtures::WriteResourceChain({{kAnim, 1, std::vector<u8>(48, 1)}, {kAnim, 2, {}}});
        if (claimed == 0)
        {
            Fixtures::PutU32(file, 64 + 8, ResourceManager::Resource_Free);
        }
        else
        {
            Fixtures::PutU32(file, 64, claimed);
        }
        Fixtures::LogCapture log;
        u8** handle = LoadedBlock(file);
        ResourceManager::Move_Resources_To_DArray_455430(handle, nullptr, "BROKEN.BAN");

        const std::vector<ResourceHeapBlock> blocks = Blocks();
        ASSERT_GE(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].mSize, 64u);
        EXPECT_EQ(blocks[1].mType, ResourceManager::Resource_Free);
        // The freed rest reaches exactly to the end of the loaded block: a claimed size of 4096 or
        // of the whole heap must not carry it into the space above.
        EXPECT_EQ(blocks[1].mOffset + blocks[1].mSize, file.size());
        EXPECT_TRUE(log.Contains("Resource file BROKEN.BAN: a chunk runs past the end of its block"));
    }
}

// ---- Compaction ----------------------------------------------------------------------------

TEST_F(HeskResourceHeapTest, CompactionMovesBlocksDownNoFurtherThanALockedBlock)
{
    u8** below = Occupy(256, 1);
    u8** locked = Occupy(128, 2);
    u8** gap = Occupy(512, 3);
    u8** moving = Occupy(64, 4);
    // Fills the whole data area, 64 - 16 = 48 bytes, so that byte 47 shows below that the move
    // copied the data to its end.
    std::memset(*moving, 0x5A, 48);
    ResourceManager::Set_Header_Flags_4557D0(locked, ResourceManager::kHeaderLocked);
    ResourceManager::FreeResource_455550(below);
    ResourceManager::FreeResource_455550(gap);

    // The locked block stays at 256 and ends at 256 + 128 = 384, where the last block arrives from
    // 896. The 512 bytes it leaves join the free tail, which makes four blocks. Only *moving
    // changes, so a data pointer taken before the call would be out of date.
    ResourceManager::Reclaim_Memory_455660(0);
    const std::vector<ResourceHeapBlock> blocks = Blocks();
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].mType, ResourceManager::Resource_Free);
    EXPECT_EQ(blocks[0].mSize, 256u) << "free space below the locked block stays below it";
    EXPECT_EQ(blocks[1].mHandle, locked);
    EXPECT_EQ(blocks[1].mOffset, 256u);
    EXPECT_EQ(blocks[2].mHandle, moving);
    EXPECT_EQ(blocks[2].mOffset, 384u);
    EXPECT_EQ((*moving)[47], 0x5A);
    EXPECT_EQ(blocks[3].mType, ResourceManager::Resource_Free);
}

TEST_F(HeskResourceHeapTest, CompactionDoesNothingWhileAReadIsPending)
{
    u8** low = Occupy(256, 1);
    Occupy(64, 2);
    ResourceManager::FreeResource_455550(low);
    const std::vector<ResourceHeapBlock> before = Blocks();

    ResourceManager::Increment_Pending_Count_4557A0();
    EXPECT_EQ(ResourceManager::Is_Resources_Pending_4557C0(), 1);
    // With nothing pending, the 64-byte block could slide down into the freed 256 bytes.
    ResourceManager::Reclaim_Memory_455660(0);
    const std::vector<ResourceHeapBlock> after = Blocks();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(after[i].mOffset, before[i].mOffset);
        EXPECT_EQ(after[i].mType, before[i].mType);
    }
    // The count is shared by the whole process, so the increment above is undone here.
    ResourceManager::Decrement_Pending_Count_4557B0();
}

TEST_F(HeskResourceHeapTest, ALoadingFilesCompactionMovesAtMostTwoHundredThousandBytes)
{
    EXPECT_EQ(ResourceManager::kLoadingFileReclaimBudget, 200'000u);
    u8** low = Occupy(1024, 1);
    u8** first = Occupy(150'000, 2);
    // Moving the first block leaves 200,000 - 150,000 = 50,000 of the budget, 4 bytes too few for
    // this one. Headers count: by data alone, 149,984 + 49,988 would have fitted.
    u8** second = Occupy(50'004, 3);
    Occupy(64, 4);
    ResourceManager::FreeResource_455550(low);

    ResourceManager::Reclaim_Memory_455660(ResourceManager::kLoadingFileReclaimBudget);
    std::vector<ResourceHeapBlock> blocks = Blocks();
    EXPECT_EQ(blocks[0].mHandle, first);
    EXPECT_EQ(blocks[1].mType, ResourceManager::Resource_Free);
    EXPECT_EQ(blocks[2].mHandle, second) << "50,004 more bytes exceed what is left of the budget";

    // A failed allocation lifts the budget to the whole heap.
    Hesk::sAllocationFailed_9F0E50 = 1;
    ResourceManager::Reclaim_Memory_455660(ResourceManager::kLoadingFileReclaimBudget);
    blocks = Blocks();
    EXPECT_EQ(blocks[1].mHandle, second);
    // Compaction clears the flag, so the larger budget applies once per failure.
    EXPECT_EQ(Hesk::sAllocationFailed_9F0E50, 0);
}

TEST(HeskSequenceNameHashTest, FollowsTheNamesFirstCharacters)
{
    struct Case
    {
        const char* name;
        s32 hash;
    };
    // The values fit this rule: all characters but the last, at most eight, each give a decimal
    // digit, and a dot ends the name. A letter gives the last digit of its upper-case code and a
    // leading 0 gives 9. So abc uses A = 65 and B = 66 for 56, 0A.x gives 9 and 5, and a single
    // character leaves nothing to count.
    for (const Case& c : {Case{"abc", 56}, Case{"0A.x", 95}, Case{"", 0}, Case{"x", 0}, Case{"123456789AB", 12345678}})
    {
        EXPECT_EQ(ResourceManager::SEQ_HashName_454EA0(c.name), c.hash) << c.name;
    }
}

} // namespace

} // namespace HeskResourceHeapTests
