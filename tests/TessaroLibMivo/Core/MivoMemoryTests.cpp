#include "Core/MivoMemory.hpp"

#include "Core/BaseGameObject.hpp"
#include "TessaroLibMivo/Core/LogToStderr.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace MivoMemoryTests {

namespace {

TEST(MivoMemoryDeathTest, ZeroByteAllocationIsFatal)
{
    EXPECT_DEATH(
        {
            SendLogToStderr();
            mivo_malloc_4F4E60(0);
        },
        "0 bytes allocated");
}

TEST(MivoMemoryTest, FreeingNullOnlyLogsAnError)
{
    ::testing::internal::CaptureStdout();
    mivo_free_4F4EA0(nullptr);
    std::fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find(" [E] mem_free: invalid pointer ( 0 )\n")) << out;
}

TEST(MivoMemoryTest, AllocationsAreUsableAndFreed)
{
    struct Case
    {
        void* (*allocate)(std::size_t);
        void (*release)(void*);
        std::size_t size;
    };
    const Case cases[] = {
        {&mivo_malloc_4F4E60, &mivo_free_4F4EA0, 16},
        {&mivo_malloc_non_zero_4954F0, &mivo_non_zero_free_495560, 0}, // taken as 1
        {&mivo_malloc_non_zero_4954F0, &mivo_non_zero_free_495560, 64},
        {&mivo_new_malloc_4954D0, &mivo_delete_free_495540, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        auto* p = static_cast<unsigned char*>(c.allocate(c.size));
        ASSERT_NE(nullptr, p);
        std::memset(p, 0xAB, c.size == 0 ? 1 : c.size);
        c.release(p);
    }

    auto* p = static_cast<unsigned char*>(realloc_4F4E80(nullptr, 8));
    ASSERT_NE(nullptr, p);
    std::memset(p, 1, 8);
    p = static_cast<unsigned char*>(realloc_4F4E80(p, 4096));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(1, p[7]);
    mivo_internal_free_521334(p);
}

// The probed field sits past the bytes the C heap writes into a freed block for its own lists.
struct ZeroFilledProbe
{
    u8 mPad[32];
    s32 mValue;
};

struct NotZeroFilledProbe
{
    NotZeroFilledProbe() {}
    u8 mPad[32];
    s32 mValue;
};

} // namespace

} // namespace MivoMemoryTests

// The trait is specialised in its own namespace.
template <>
struct MivoNewZeroFills<MivoMemoryTests::NotZeroFilledProbe> : std::false_type
{
};

namespace MivoMemoryTests {

namespace {

// Allocates T right after freeing a dirtied block of the same size and reports the probed value;
// false when the heap did not hand the same block back (then nothing can be concluded).
template <class T>
bool ValueAfterReusingDirtyBlock(s32& value)
{
    void* dirty = mivo_new_malloc_4954D0(sizeof(T));
    std::memset(dirty, 0xCD, sizeof(T));
    mivo_delete_free_495540(dirty);

    T* p = mivo_new<T>();
    const bool reused = p == dirty;
    value = p->mValue;
    mivo_delete_free_495540(p);
    return reused;
}

TEST(MivoMemoryTest, MivoNewZeroFillsOnlyWhereTheClassAllowsIt)
{
    s32 zeroed = -1;
    s32 kept = -1;
    if (!ValueAfterReusingDirtyBlock<ZeroFilledProbe>(zeroed) || !ValueAfterReusingDirtyBlock<NotZeroFilledProbe>(kept))
    {
        GTEST_SKIP() << "the heap did not reuse the freed block";
    }
    EXPECT_EQ(0, zeroed);
    EXPECT_EQ(static_cast<s32>(0xCDCDCDCD), kept);
}

class Plain final : public BaseGameObject
{
};

TEST(MivoMemoryTest, GameObjectsAllocateAndFreeThroughTheGameAllocator)
{
    // Default construction only: the object was never registered, so give the clean-up no id.
    Plain* pObj = new Plain();
    pObj->mObjectId = -1;
    delete pObj;

    Plain* pZeroed = mivo_new<Plain>();
    ASSERT_NE(nullptr, pZeroed);
    EXPECT_EQ(0, pZeroed->mFlags.Raw());
    EXPECT_EQ(0, pZeroed->mResources.Size());
    pZeroed->mObjectId = -1;
    delete pZeroed;
}

// Sizes no other test gives back.
constexpr std::size_t kRecycledSize = 4000;

TEST(MivoMemoryTest, BlocksGivenBackWithTheirSizeComeBackForThatSizeOnly)
{
    if (!mivo_recycles_blocks())
    {
        GTEST_SKIP() << "the address checker's build frees every block at once";
    }
    std::vector<void*> blocks;
    for (s32 i = 0; i < 40; ++i)
    {
        blocks.push_back(mivo_new_malloc_4954D0(kRecycledSize));
    }
    for (void* block : blocks)
    {
        mivo_delete_recycled(block, kRecycledSize);
    }
    // A few are kept; the rest went back to the heap.
    ASSERT_EQ(32, mivo_recycled_count(kRecycledSize));
    EXPECT_EQ(0, mivo_recycled_count(kRecycledSize + 8));

    // The last kept comes back first, and only for its own size.
    void* other = mivo_new_recycled(kRecycledSize + 8);
    EXPECT_EQ(blocks[31], mivo_new_recycled(kRecycledSize));
    EXPECT_EQ(31, mivo_recycled_count(kRecycledSize));
    mivo_delete_free_495540(other);
    // Either way of giving a block back suits a block taken from here.
    mivo_delete_free_495540(blocks[31]);

    // Sixteen other sizes given back lately make the least recently used size give its blocks up.
    for (std::size_t size = 1; size <= 16; ++size)
    {
        mivo_delete_recycled(mivo_new_malloc_4954D0(kRecycledSize + 16 * size), kRecycledSize + 16 * size);
    }
    EXPECT_EQ(0, mivo_recycled_count(kRecycledSize));
    EXPECT_EQ(1, mivo_recycled_count(kRecycledSize + 16 * 16));
}

class Recycled final : public BaseGameObject
{
public:
    char mPadding[kRecycledSize] = {};
};

TEST(MivoMemoryTest, DestroyedObjectsLeaveTheirMemoryForTheNextOfTheirSizeAndItIsZeroFilledAgain)
{
    if (!mivo_recycles_blocks())
    {
        GTEST_SKIP() << "the address checker's build frees every block at once";
    }
    Recycled* first = mivo_new<Recycled>();
    ASSERT_NE(nullptr, first);
    first->mObjectId = -1;
    first->mPadding[0] = 'x';
    first->mUpdateDelay = 7;
    delete first;
    ASSERT_EQ(1, mivo_recycled_count(sizeof(Recycled)));

    Recycled* second = mivo_new<Recycled>();
    EXPECT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    EXPECT_EQ(0, second->mPadding[0]);
    EXPECT_EQ(0, second->mUpdateDelay);
    EXPECT_EQ(0, mivo_recycled_count(sizeof(Recycled)));
    second->mObjectId = -1;
    delete second;
}

TEST(MivoMemoryTest, FileHelpersForwardToTheRuntime)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mivo_memory_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "data.bin").string();

    std::FILE* out = mivo_fopen_520C64(path.c_str(), "wb");
    ASSERT_NE(nullptr, out);
    const char text[] = "0123456789";
    ASSERT_EQ(10u, std::fwrite(text, 1, 10, out));
    EXPECT_EQ(0, mivo_fclose_520CBE(out));

    std::FILE* in = mivo_fopen_520C64(path.c_str(), "rb");
    ASSERT_NE(nullptr, in);
    EXPECT_EQ(0, mivo_fseek_521955(in, 4, SEEK_SET));
    char buffer[4] = {};
    EXPECT_EQ(2u, mivo_fread_520B5C(buffer, 2, 2, in));
    EXPECT_EQ(0, std::memcmp(buffer, "4567", 4));
    EXPECT_EQ(0, mivo_fclose_520CBE(in));

    EXPECT_EQ(0, mivo_remove_520B27(path.c_str()));
    EXPECT_EQ(nullptr, mivo_fopen_520C64(path.c_str(), "rb"));
    std::filesystem::remove_all(dir);
}

} // namespace

} // namespace MivoMemoryTests
