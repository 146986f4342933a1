/*
 * Receives the chunks of a foreground stream and sends each to its destination: partial ones fill
 * the FG1's preallocated block array, full ones only mark a rectangle on the screen manager.
 */
#include "Screen/FG1Reader.hpp"

#include "Resources/ResourceManager.hpp"
#include "Screen/FG1.hpp"
#include "Screen/ScreenManager.hpp"

#include <string>

namespace {

constexpr u32 kResourcePBuf = 0x66754250; // "PBuf"

} // namespace

void FG1Reader::OnPartialChunk(const Fg1Chunk& chunk, std::span<const u8> payload)
{
    // The blocks were sized from the header's count.
    if (mConvertedCount >= mFG1->mRenderBlockCount)
    {
        Fault("more partial chunks than its count of " + std::to_string(mFG1->mRenderBlockCount));
    }
    mFG1->Convert_Chunk_To_Render_Block_49A210(&chunk, payload, &mFG1->mRenderBlocks[mConvertedCount]);
    // Serves as the next free index and, after the pass, lets the FG1 lower its block count to
    // those really written.
    ++mConvertedCount;
}

void FG1Reader::OnFullChunk(const Fg1Chunk& chunk)
{
    if (pScreenManager_5BB5F4)
    {
        // The right and bottom edges are inclusive: x 32 with width 16 ends at 47.
        pScreenManager_5BB5F4->InvalidateRect_40EC50(chunk.mX, chunk.mY, chunk.mX + chunk.mWidth - 1,
                                                     chunk.mY + chunk.mHeight - 1, chunk.mLayer);
    }
}

u8** FG1Reader::Allocate(u32 size)
{
    return ResourceManager::Allocate_New_Locked_Resource_49BF40(kResourcePBuf, 0, size);
}

void FG1Reader::Deallocate(u8** buffer)
{
    ResourceManager::FreeResource_49C330(buffer);
}
