#include "Screen/FG1.hpp"

#include "Core/ByteReader.hpp"
#include "Core/GameLists.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/FG1Reader.hpp"
#include "Screen/Fg1MaskedBlock.hpp"
#include "Screen/ScreenManager.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr u16 kFG1TypeId = 101;
constexpr u8 kMagic[4] = {'F', 'G', '1', ' '};
constexpr u32 kCountBytes = 4;
// The smallest block a partial chunk can be, so the count cannot ask for more render blocks than
// the stream can hold.
constexpr u32 kSmallestPartialChunk = sizeof(Fg1Chunk);
constexpr u32 kMaxRenderBlocks = 0x7FFF;

} // namespace

void FG1::ctor_499FC0(u8** fg1Resource)
{
    // Kept sane first: a fatal verdict on the resource may leave the object to its destructor.
    mRenderBlocksHandle = nullptr;
    mRenderBlocks = nullptr;
    mRenderBlockCount = 0;

    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kDrawable);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kUpdateDuringCameraSwap);
    mTypeId = kFG1TypeId;
    mUnused = 0;
    mLevelId = gMap_5C3030.currentLevel;
    mPathId = gMap_5C3030.currentPath;
    if (gFG1List_5D1E28)
    {
        gFG1List_5D1E28->Push_Back(this);
    }

    if (!fg1Resource || !*fg1Resource)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "a foreground layer without its resource");
    }
    const u32 size = BaseFG1Reader::ResourceDataSize(fg1Resource);
    u32 offset = 0;
    if (size >= sizeof(kMagic) && std::memcmp(*fg1Resource, kMagic, sizeof(kMagic)) == 0)
    {
        offset = sizeof(kMagic);
    }
    if (size - offset < kCountBytes)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "shorter than its count of partial chunks");
    }
    ByteReader countReader(*fg1Resource + offset, kCountBytes);
    const u32 count = countReader.U32();
    offset += kCountBytes;
    if (count > kMaxRenderBlocks || u64{count} * kSmallestPartialChunk > size - offset)
    {
        BaseFG1Reader::ResourceFault(fg1Resource, "its count of " + std::to_string(count) +
                                                      " partial chunks cannot be in its " +
                                                      std::to_string(size - offset) + "-byte block stream");
    }
    mRenderBlockCount = static_cast<s16>(count);

    // No partial chunks, no render blocks: full chunks alone need nothing per frame.
    if (count > 0)
    {
        // Heap blocks are only 4-byte aligned; the render blocks hold pointers.
        const std::size_t blockBytes = std::size_t{count} * sizeof(Fg1Block);
        const u32 allocBytes = static_cast<u32>(blockBytes + alignof(Fg1Block));
        mRenderBlocksHandle = ResourceManager::Allocate_New_Locked_Resource_49BF40(kResourceChnk, 0, allocBytes);
        if (!mRenderBlocksHandle)
        {
            BaseFG1Reader::ResourceFault(fg1Resource, "no room for its " + std::to_string(count) + " render blocks");
        }
        void* blocks = *mRenderBlocksHandle;
        std::size_t space = allocBytes;
        mRenderBlocks = static_cast<Fg1Block*>(std::align(alignof(Fg1Block), blockBytes, blocks, space));
    }

    // The allocation may have moved the resource: the reader goes through the handle.
    FG1Reader reader(this);
    reader.Iterate(fg1Resource, offset);
    if (reader.mConvertedCount < mRenderBlockCount)
    {
        // The blocks never written are not drawn.
        LOG_WARNING("Foreground resource has " << reader.mConvertedCount << " partial chunks, its count says "
                                               << mRenderBlockCount);
        mRenderBlockCount = static_cast<s16>(reader.mConvertedCount);
    }
}

void FG1::dtor_49A540()
{
    if (gFG1List_5D1E28)
    {
        gFG1List_5D1E28->Remove_Item_40CB60(this);
    }
    if (mRenderBlocksHandle)
    {
        ResourceManager::FreeResource_49C330(mRenderBlocksHandle);
        mRenderBlocksHandle = nullptr;
        mRenderBlocks = nullptr;
    }
}

s16 FG1::Convert_Chunk_To_Render_Block_49A210(const Fg1Chunk* chunk, std::span<const u8> masks, Fg1Block* block)
{
    *block = Fg1Block{};
    Fg1_SetUpMaskedBlock(*chunk, masks, block->mPolys, block->mMasks, block->mMaskData, block->mOtLayer);
    return 1;
}

void FG1::vRender_49A3C0(PrimHeader** ot)
{
    ScreenManager* screen = pScreenManager_5BB5F4;
    if (!screen || !mRenderBlocks)
    {
        return;
    }
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex ? 1 : 0;
    const s16 currentLayer = static_cast<s16>(screen->mCurrentLayer);
    for (s32 i = 0; i < mRenderBlockCount; ++i)
    {
        Fg1Block& block = mRenderBlocks[i];
        Poly_FT4* poly = &block.mPolys[buffer];
        const s16 x0 = Prim_GetX0(poly);
        const s16 y0 = Prim_GetY0(poly);
        // Only where something was drawn under the block this frame, or a repaint was asked for.
        if (screen->IsDirty_40EBC0(currentLayer, x0, y0) ||
            screen->IsDirty_40EBC0(ScreenManager::kOneShotLayer, x0, y0))
        {
            OrderingTable_Add_4F8AA0(OrderingTable_Layer(ot, block.mOtLayer), &poly->mBase);
            screen->InvalidateRect_40EC10(x0, y0, Prim_GetX3(poly), Prim_GetY3(poly));
        }
    }
}

void FG1::vScreenChanged_49A520()
{
    mFlags.Set(kDead);
}
