/*
 * Receives the chunks that the base reader finds in a foreground stream and passes them to the FG1
 * or the screen manager. Both readers share the helpers for taking the next block, marking full
 * chunks and handling stretch buffers; they differ only in how a partial chunk fills its block.
 * The FG1 must have its blocks and their count set before a reader runs.
 */
#include "Screen/HeskFG1Reader.hpp"

#include "Logging/Logging.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/Fg1MaskedBlock.hpp"
#include "Screen/HeskFG1.hpp"
#include "Screen/HeskScreenManager.hpp"

namespace Hesk {

namespace {

constexpr u32 kResourcePBuf = 0x66754250; // "PBuf"

// The next render block to fill, or null when the count the blocks were sized for is used up (the
// chunk is then left out, so that nothing is written past the blocks).
Fg1Block* NextBlock(FG1* fg1, s32& filled)
{
    if (filled >= fg1->mRenderBlockCount)
    {
        LOG_ERROR("Foreground layer: a partial chunk past its count of " << fg1->mRenderBlockCount
                                                                         << " is left out");
        return nullptr;
    }
    // The slot is used up even if the chunk is then refused, so blocks match partial chunks by
    // position: the third chunk goes to index 2 whatever became of the first two.
    return &fg1->mRenderBlocks[filled++];
}

// Only the screen manager's two foreground dirty layers exist.
void MarkFullChunk(const Fg1Chunk& chunk)
{
    if (chunk.mLayer < 0 || chunk.mLayer > 1)
    {
        LOG_ERROR("Foreground layer: a full chunk of layer " << chunk.mLayer << " is left out (there are 0 and 1)");
        return;
    }
    if (pScreenManager_4FF7C8)
    {
        // The rectangle's far corner is inclusive: a chunk at x 32 that is 32 wide marks 32 to 63.
        pScreenManager_4FF7C8->InvalidateRect_406D80(chunk.mX, chunk.mY, chunk.mX + chunk.mWidth - 1,
                                                     chunk.mY + chunk.mHeight - 1, chunk.mLayer);
    }
}

u8** AllocateStretch(u32 size)
{
    // Locked, so the buffer's address holds while other allocations compact the heap. The handle
    // is null when there is no room.
    return ResourceManager::Allocate_New_Locked_Resource_454F80(kResourcePBuf, 0, size);
}

void FreeStretch(u8** buffer)
{
    ResourceManager::FreeResource_455550(buffer);
}

} // namespace

void FG1Reader::OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload)
{
    if (Fg1Block* block = NextBlock(mFg1, mFilledCount))
    {
        // The result can be ignored, because a refused chunk leaves its block reset and drawing
        // passes over it.
        mFg1->Convert_Chunk_To_Render_Block_453BA0(chunk, payload, block);
    }
}

void FG1Reader::OnFullChunk(const Fg1Chunk& chunk)
{
    MarkFullChunk(chunk);
}

u8** FG1Reader::Allocate(u32 size)
{
    return AllocateStretch(size);
}

void FG1Reader::Deallocate(u8** buffer)
{
    FreeStretch(buffer);
}

void FG1ReaderMivo::OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload)
{
    if (Fg1Block* block = NextBlock(mFg1, mFilledCount))
    {
        *block = Fg1Block{};
        // The quads' extra pointers name mask data inside the same block, so a filled block must
        // not be copied or moved. The video-memory area is not passed on and stays empty.
        Fg1_SetUpMaskedBlock(chunk, payload, block->mPolys, block->mMasks, block->mMaskData, block->mOtLayer);
    }
}

void FG1ReaderMivo::OnFullChunk(const Fg1Chunk& chunk)
{
    MarkFullChunk(chunk);
}

u8** FG1ReaderMivo::Allocate(u32 size)
{
    return AllocateStretch(size);
}

void FG1ReaderMivo::Deallocate(u8** buffer)
{
    FreeStretch(buffer);
}

} // namespace Hesk
