#pragma once

#include "Animation/Animation.hpp"
#include "Core/MivoTypes.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>

namespace MivoTest {

// A one-frame "Anim" resource made by hand for the start-up self-checks, laid out as the resource
// heap lays out a block: the header, then the data the handle (mDataPtr) points at. The frame table
// is at kTableOffset, its one frame record at kFrameInfoOffset, and the frame (20 × 30, 8 bits) at
// the offset the caller gives; DataSize leaves room for what the caller puts between them.
template <u32 DataSize>
struct SelfCheckAnimResource
{
    static constexpr u32 kTableOffset = 16;
    static constexpr u32 kFrameInfoOffset = 28;

    ResourceManager::Header mHeader{};
    alignas(4) u8 mData[DataSize] = {};
    u8* mDataPtr = mData;

    SelfCheckAnimResource(FrameInfoHeader info, u32 frameHeaderOffset)
    {
        static_assert(DataSize >= kFrameInfoOffset + sizeof(FrameInfoHeader));
        mHeader.mSize = sizeof(ResourceManager::Header) + DataSize;
        mHeader.mRefCount = 1;
        mHeader.mResourceType = ResourceManager::Resource_Anim;

        FrameTableHeader table{};
        table.mFrameDelay = 1;
        table.mNumFrames = 1;
        table.mFrameInfoOffsets[0] = kFrameInfoOffset;
        std::memcpy(mData + kTableOffset, &table, sizeof(table));

        info.mFrameHeaderOffset = frameHeaderOffset;
        std::memcpy(mData + kFrameInfoOffset, &info, sizeof(info));

        // Says 8 bits, but only the animation's flags choose the texture mode.
        const FrameHeader frame{0, 20, 30, 8, 0};
        std::memcpy(mData + frameHeaderOffset, &frame, sizeof(frame));
    }
};

} // namespace MivoTest
