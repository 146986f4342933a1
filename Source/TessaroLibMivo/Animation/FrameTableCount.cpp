/*
 * Reads the frame count stored at a table offset inside a loaded block, giving nothing when the
 * read would leave the block's data.
 */
#include "Animation/FrameTableCount.hpp"

#include "Animation/Animation.hpp"
#include "Core/ByteReader.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstddef>

std::optional<u16> FrameTableFrameCount(u8** block, s32 frameTableOffset)
{
    if (!block || !*block || frameTableOffset < 0)
    {
        return std::nullopt;
    }
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(block);
    // The header's size includes the header, so it is taken off; a smaller size becomes 0 instead
    // of wrapping round.
    const std::size_t size =
        header->mSize > sizeof(ResourceManager::Header) ? header->mSize - sizeof(ResourceManager::Header) : 0;
    ByteReader table(*block, size);
    table.Seek(static_cast<std::size_t>(frameTableOffset) + offsetof(FrameTableHeader, mNumFrames));
    const u16 frames = table.U16();
    if (!table.Ok())
    {
        return std::nullopt;
    }
    return frames;
}
