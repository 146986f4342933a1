/*
 * Plays one frame table of an animation resource: a step picks the next frame, runs its callbacks,
 * decodes its pixels and uploads them to video memory, and a render builds a textured quad that
 * samples them. Init_402D20 comes first, since it sets the depth flags, the video memory
 * rectangle, the palette and the decode buffer size that the other methods rely on. The resource
 * is reached through a handle and may move when the heap compacts, so offsets are kept across
 * allocations and callbacks, and pointers are formed again from mAnimRes. VCleanUp_403F40 gives
 * back what was taken.
 */
#include "Animation/HeskAnimation.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/HeskFrameDecompression.hpp"
#include "Core/HeskGameLists.hpp"
#include "Core/HeskPrimitives.hpp"
#include "Core/HeskPsx.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Renderer/IRenderer.hpp"
#include "Resources/HeskResourceManager.hpp"
#include "Screen/HeskPsxDisplay.hpp"

#include <algorithm>
#include <cstring>
#include <span>

namespace Hesk {

namespace {

// "DBuf" as the heap compares types.
constexpr u32 kResourceDecodeBuffer = 0x66754244;
// The first game loops a table whose flags have this bit.
constexpr u16 kFrameTableLoopBit = 0x2;
// Compressions 1 to 3 keep a word at 8 and their stream from 12.
constexpr u32 kStreamWordOffset = 8;
constexpr u32 kStreamAfterWordOffset = 12;

// Fixed-point values carry 16 fraction bits, so 0x10000 is 1.0.
constexpr s32 kFpOne = 0x10000;
constexpr s32 kFpAlmostHalf = 0x7FBE;   // 0.499
constexpr s32 kFpJustOverHalf = 0x8041; // 0.501

// Game units to the 640-wide screen: x × 40 / 23.
constexpr s32 kScreenNumerator = 40;
// 23 game units cover 40 screen pixels, so 368 units span all 640.
constexpr s32 kGameDenominator = 23;

bool TableLoops(u16 flags)
{
    return (flags & kFrameTableLoopBit) != 0;
}

// Subtracts instead of adding offset and bytes, so a huge offset cannot wrap round and pass. With
// size 100, offset 90 and 20 bytes, 20 <= 10 fails; offset 100 with 0 bytes passes.
bool Fits(u64 offset, u64 bytes, u64 size)
{
    return offset <= size && bytes <= size - offset;
}

// Copies the bytes, because the address inside a resource need not be aligned for a u32.
u32 ReadU32(const u8* p)
{
    u32 value = 0;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// The header's mSize counts the header itself. A size no larger than the header gives 0 instead of
// wrapping to a huge unsigned value, so later range checks reject any read.
u32 DataSizeOf(u8** handle)
{
    const u32 size = ResourceManager::Get_Header_455620(handle)->mSize;
    return size > sizeof(ResourceManager::Header) ? size - static_cast<u32>(sizeof(ResourceManager::Header)) : 0;
}

// Reads the resource's header for the message, so the handle must be valid. Does not return, which
// lets callers use the checked data directly after the call.
[[noreturn]] void FaultOf(u8** handle, const std::string& fault)
{
    Sys_FatalError(("Animation resource " + std::to_string(ResourceManager::Get_Header_455620(handle)->mResourceId) +
                    " (" + std::to_string(DataSizeOf(handle)) + " bytes): " + fault)
                       .c_str());
}

s32 Int(FixedPoint value)
{
    return FP_GetExponent(value);
}

// Init_402D20 sets at most one of the two depth flags; with neither set the frame has 4 bits per
// pixel.
s32 BitsPerPixelOf(u32 flags)
{
    if (flags & AnimationBase::eBit13_Is8Bit)
    {
        return 8;
    }
    return (flags & AnimationBase::eBit14_Is16Bit) ? 16 : 4;
}

} // namespace

u32 Animation::ResourceSize() const
{
    return DataSizeOf(mAnimRes);
}

void Animation::ResourceFault(const std::string& fault) const
{
    FaultOf(mAnimRes, fault);
}

// Has to pass before CurrentTable is used with a new offset, since the table's fields are read
// without further checks. Needs a loaded resource; an empty string means that no fault was found.
void Animation::CheckFrameTable(u32 frameTableOffset) const
{
    const std::string fault = FrameTableFaultOnce(mAnimRes, HeskResourceHeapBlockSerial(mAnimRes), ResourceSize(),
                                                  frameTableOffset, TableLoops);
    if (!fault.empty())
    {
        ResourceFault(fault);
    }
}

// The pointer is good only until the heap moves the resource. Call again after an allocation or a
// callback instead of keeping it.
const FrameTableHeader* Animation::CurrentTable() const
{
    return reinterpret_cast<const FrameTableHeader*>(*mAnimRes + mFrameTableOffset);
}

// The offset counts from the start of the resource's data, not from the frame record. pFrameInfo
// must not be null.
const FrameHeader* Animation::FrameHeaderOf(const FrameInfoHeader* pFrameInfo) const
{
    return reinterpret_cast<const FrameHeader*>(*mAnimRes + pFrameInfo->mFrameHeaderOffset);
}

s16 Animation::Get_Frame_Count_403540() const
{
    return HasResource() ? static_cast<s16>(CurrentTable()->mNumFrames) : 0;
}

const FrameInfoHeader* Animation::Get_FrameHeader_403A00(s32 frame) const
{
    if (!HasResource())
    {
        return nullptr;
    }
    // The current frame is -1 after a restart and before the first step; reading it as 0 lets a
    // render in that state use frame 0, the one already uploaded.
    if (frame < 0)
    {
        frame = mCurrentFrame == -1 ? 0 : mCurrentFrame;
    }
    const FrameTableHeader* table = CurrentTable();
    if (static_cast<u32>(frame) >= table->mNumFrames)
    {
        ResourceFault("frame " + std::to_string(frame) + " of a table of " + std::to_string(table->mNumFrames) +
                      " frames");
    }
    return reinterpret_cast<const FrameInfoHeader*>(*mAnimRes + table->mFrameInfoOffsets[frame]);
}

// Works in a fixed order: check the table, set the flags, take the depth from frame 0, then
// allocate video memory, palette and decode buffer, join the animation list and decode once. Each
// failure returns 0 at once and leaves the members telling VCleanUp_403F40 what was really
// allocated.
s16 Animation::Init_402D20(s32 frameTableOffset, DynamicArray* /*animList*/, BaseGameObject* pOwner, u16 maxW,
                           u16 maxH, u8** ppAnimData, u8 bAllocateVram, s32 alternatePages, s8 lowerPage)
{
    FrameTableOffsetExists(frameTableOffset, false, maxW, maxH);

    // Cleared before the resource check, so that after a missing resource the clean-up finds
    // eBit17_FreeResource unset and no decode buffer.
    mFlags = 0;
    mFrameTableOffset = frameTableOffset;
    mAnimRes = ppAnimData;
    mFnPtrArray = nullptr;
    mFnPtrArrayCount = 0;
    mDbuf = nullptr;
    if (!HasResource())
    {
        LOG_WARNING("Animation init failed because the resource wasn't loaded!");
        return 0;
    }
    CheckFrameTable(static_cast<u32>(frameTableOffset));

    mGameObj = pOwner;
    mFrameDelay = CurrentTable()->mFrameDelay;
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    mRenderMode = 0;
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
    mSpriteScale = FP_FromRaw(kFpOne);

    // Frame 0 alone decides depth, palette and whether a decode buffer is allocated now. The
    // values are copied out, so nothing below depends on this pointer staying valid.
    const FrameHeader* frame0 = FrameHeaderOf(Get_FrameHeader_403A00(0));
    const u32 paletteOffset = frame0->mPaletteOffset;
    const u8 depth = frame0->mColourDepth;
    const bool compressed = frame0->mCompressionType != 0;

    mFlags &= ~(eBit1 | eBit5_FlipX | eBit6_FlipY | eBit7_SwapXY);
    mFlags |= eBit2_Animate | eBit3_Render;
    if (TableLoops(CurrentTable()->mFlags))
    {
        mFlags |= eBit8_Loop;
    }
    if (lowerPage & 1)
    {
        mFlags |= eBit10_LowerTPage;
    }
    if (alternatePages & 1)
    {
        mFlags |= eBit11_AlternateTPage;
    }
    mFlags &= ~(eBit14_Is16Bit | eBit13_Is8Bit | eBit15_SemiTrans);
    mFlags |= eBit16_Blending | eBit17_FreeResource;

    // Width 0 marks that no video memory is held, so a return before the allocation leaves nothing
    // to free. Without bAllocateVram the rectangle keeps the values it already had.
    if (bAllocateVram)
    {
        mVramRect.w = 0;
    }
    mPalDepth = 0;

    const auto paletteText = [paletteOffset] { return "palette block at " + std::to_string(paletteOffset); };
    s32 rowBytes = 0;
    switch (depth)
    {
        case 4:
            // Two pixels share a byte, and an odd width rounds up: 51 pixels take 26 bytes.
            rowBytes = (maxW + 1) / 2;
            mPalDepth = 16;
            break;
        case 8:
            rowBytes = maxW;
            // The colour count at the start of the block is about to be read, so that part is
            // checked here; the colours are checked once their number is known.
            if (paletteOffset % kAnimWordAlignment != 0 || !Fits(paletteOffset, kPaletteColoursOffset, ResourceSize()))
            {
                ResourceFault(paletteText() + " is unaligned or outside");
            }
            // Only a stored count of 64 selects the small palette; any other value is taken as
            // 256.
            mPalDepth = ReadU32(*mAnimRes + paletteOffset) == 64 ? 64 : 256;
            mFlags |= eBit13_Is8Bit;
            break;
        case 16:
            rowBytes = maxW * 2;
            mFlags |= eBit14_Is16Bit;
            break;
        default:
            return 0;
    }

    bool vramAllocated = true;
    if (bAllocateVram)
    {
        vramAllocated = vram_alloc_450B20(maxW, static_cast<s16>(maxH), depth, mVramRect) != 0;
        if (!vramAllocated)
        {
            // Nothing to give back at the clean-up.
            mVramRect.w = 0;
        }
    }

    bool palAllocated = true;
    // Skipped for 16-bit frames, whose depth stays 0, and after a failed video memory allocation,
    // so that no palette is taken for an animation that cannot be set up.
    if (mPalDepth > 0 && vramAllocated)
    {
        if (!Fits(paletteOffset, kPaletteColoursOffset + u64(mPalDepth) * sizeof(u16), ResourceSize()))
        {
            ResourceFault(paletteText() + " with " + std::to_string(mPalDepth) + " colours runs past the end");
        }
        IRenderer* renderer = IRenderer::GetRenderer();
        PalAllocRecord record{0, 0, mPalDepth};
        palAllocated = renderer && renderer->PalAlloc(record);
        mPalX = record.x;
        mPalY = record.y;
        // A palette that was not allocated is not freed at the clean-up.
        mPalDepth = palAllocated ? record.depth : 0;
        if (palAllocated)
        {
            renderer->PalSetData(record, *mAnimRes + paletteOffset + kPaletteColoursOffset);
        }
    }
    if (!vramAllocated || !palAllocated)
    {
        LOG_WARNING("Animation init failed because the vram or pal alloc failed!");
        return 0;
    }

    // Three extra bytes per row leave room for rows rounded up to whole video memory units. A
    // 4-bit animation of 50 by 20 pixels gets 20 * (25 + 3) = 560 bytes. UploadTexture refuses
    // compressed frames that need more.
    mDbufSize = maxH * (rowBytes + 3);

    // Raw frames are uploaded straight from the resource. If a later frame turns out to be
    // compressed, UploadTexture allocates the buffer then.
    if (compressed)
    {
        mDbuf = ResourceManager::Alloc_New_Resource_454F20(
            kResourceDecodeBuffer, ResourceManager::Get_Header_455620(mAnimRes)->mResourceId, static_cast<u32>(mDbufSize));
        if (!mDbuf)
        {
            LOG_WARNING("Animation init failed because it couldn't alloc a new resource!");
            return 0;
        }
    }

    if (!gObjList_animations_505564 || !gObjList_animations_505564->Push_Back(this))
    {
        LOG_ERROR("gObjList_animations_505564->Push_Back(this) returned 0 but shouldn't");
        return 0;
    }

    // Puts frame 0 into video memory so that a render before the first step has pixels to draw. No
    // callbacks run, since mFnPtrArray is still null. Going back to -1 makes the first real step
    // decode frame 0 again, this time with its callbacks if they have been set.
    VDecode_403550();
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    return 1;
}

// Chooses the next frame and reloads the change counter from the frame delay. With 4 frames and
// loop start 1, a looping forward run goes 0, 1, 2, 3, 1; without the loop flag it stays on 3 and
// the counter becomes 0. Backwards, the step below 1 goes to 3 when looping and otherwise stays on
// 1 with the counter at 0.
bool Animation::Advance()
{
    const FrameTableHeader* table = CurrentTable();
    const s32 count = table->mNumFrames;
    const s32 loopStart = static_cast<s16>(table->mLoopStartFrame);
    // A single-frame table that has already run past its end has nothing new to show, so the
    // decode and upload are skipped.
    if (count == 1 && (mFlags & eBit12_ForwardLoopCompleted))
    {
        return false;
    }

    s32 next = 0;
    mFrameChangeCounter = static_cast<s16>(mFrameDelay);
    if (mFlags & eBit19_LoopBackwards)
    {
        next = mCurrentFrame - 1;
        if (next < loopStart)
        {
            if (mFlags & eBit8_Loop)
            {
                next = count - 1;
            }
            else
            {
                next = next + 1;
                mFrameChangeCounter = 0;
            }
        }
        mCurrentFrame = static_cast<s16>(next);
        mFlags = mCurrentFrame == 0 ? (mFlags | eBit18_IsLastFrame) : (mFlags & ~eBit18_IsLastFrame);
    }
    else
    {
        next = mCurrentFrame + 1;
        if (next >= count)
        {
            next = (mFlags & eBit8_Loop) ? loopStart : count - 1;
            if (!(mFlags & eBit8_Loop))
            {
                mFrameChangeCounter = 0;
            }
            // Set when the run passes the last frame, whether it then loops or stops.
            // eBit18_IsLastFrame below is set one step earlier, on arriving at the last frame.
            mFlags |= eBit12_ForwardLoopCompleted;
        }
        mCurrentFrame = static_cast<s16>(next);
        mFlags = mCurrentFrame == count - 1 ? (mFlags | eBit18_IsLastFrame) : (mFlags & ~eBit18_IsLastFrame);
    }
    return true;
}

void Animation::VDecode_403550()
{
    if (!HasResource() || !Advance())
    {
        return;
    }
    // Flips on every decoded step; VRender_403AE0 turns the flag into the texture page's y of 256
    // or 0.
    if (mFlags & eBit11_AlternateTPage)
    {
        mFlags ^= eBit10_LowerTPage;
    }

    if (Get_FrameHeader_403A00(-1)->mCallbackCount > 0 && mFnPtrArray)
    {
        InvokeCallbacks();
    }

    // A callback may have switched tables, or compacted the heap: read the frame again.
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_403A00(-1);
    // Without a video memory rectangle the frame number still advances and callbacks still run;
    // only the upload is left out.
    if (!pFrameInfo || mVramRect.w <= 0)
    {
        return;
    }
    const FrameHeader* pFrameHeader = FrameHeaderOf(pFrameInfo);
    const s32 vramWidth = FrameRowVramUnits(BitsPerPixelOf(mFlags), pFrameHeader->mWidth);
    // Clipped to the allocated rectangle, so a frame larger than the sizes given to Init_402D20
    // does not overwrite its neighbours in video memory. The unclipped width is passed on
    // separately because the decoder writes whole rows.
    const PSX_RECT target{mVramRect.x, mVramRect.y, static_cast<s16>(std::min<s32>(vramWidth, mVramRect.w)),
                          static_cast<s16>(std::min<s32>(pFrameHeader->mHeight, mVramRect.h))};
    UploadTexture(pFrameHeader, target, static_cast<s16>(vramWidth));
}

// Walks the entries stored behind the frame record: an index word, then as many data words as the
// callback consumes. An entry whose callback uses two words moves wordOffset by 4 + 8 = 12 bytes.
// The length of an entry is known only from its callback, so after a bad index or a null callback
// the next entry cannot be found and the walk ends.
void Animation::InvokeCallbacks()
{
    // A callback may allocate, which can compact the heap and move the resource: only offsets are
    // kept across a call, and the handle stays the one read from.
    u8** const handle = mAnimRes;
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_403A00(-1);
    const s32 count = pFrameInfo->mCallbackCount;
    const u32 recordOffset = static_cast<u32>(reinterpret_cast<const u8*>(pFrameInfo) - *handle);
    u64 wordOffset = u64{recordOffset} + sizeof(FrameInfoHeader);
    const auto where = [&] {
        return "frame " + std::to_string(mCurrentFrame) + " (record at " + std::to_string(recordOffset) +
               ") of animation resource " + std::to_string(ResourceManager::Get_Header_455620(handle)->mResourceId);
    };

    for (s32 i = 0; i < count; ++i)
    {
        const u32 size = DataSizeOf(handle);
        if (!Fits(wordOffset, sizeof(u32), size))
        {
            LOG_ERROR("Frame callback " << i << " of " << count << " runs past the end of " << where());
            return;
        }
        // Goes through the handle each time, because the previous callback may have moved the
        // data.
        const u32 index = ReadU32(*handle + wordOffset);
        wordOffset += sizeof(u32);
        if (index >= mFnPtrArrayCount)
        {
            LOG_ERROR("Frame callback index " << index << " is past the table of " << mFnPtrArrayCount << " in "
                                              << where());
            return;
        }
        const TFrameCallBackType callback = mFnPtrArray[index];
        if (!callback)
        {
            return;
        }
        // Every callback reads at least one word.
        if (!Fits(wordOffset, sizeof(u32), size))
        {
            LOG_ERROR("The data word of frame callback index " << index << " runs past the end of " << where());
            return;
        }
        // The callback gets a zero-filled local copy, so its pointer stays valid if it makes the
        // heap move, and a second word past the resource's end reads as 0.
        u32 data[kFrameCallbackDataWords] = {};
        const u64 available = (size - wordOffset) / sizeof(u32);
        std::memcpy(data, *handle + wordOffset, static_cast<std::size_t>(std::min<u64>(available, kFrameCallbackDataWords)) * sizeof(u32));
        const u32* after = callback(mGameObj, data);
        // The returned pointer must lie within the copy, from 0 to 2 words in. The size is fetched
        // again, and a callback that consumed a padded word is stopped here: with one word left, a
        // use of 2 does not fit.
        const std::ptrdiff_t used = after - data;
        if (used < 0 || used > static_cast<std::ptrdiff_t>(kFrameCallbackDataWords) ||
            !Fits(wordOffset, u64(used) * sizeof(u32), DataSizeOf(handle)))
        {
            LOG_ERROR("Frame callback index " << index << " leaves its data at word " << used << ", outside "
                                              << where());
            return;
        }
        wordOffset += u64(used) * sizeof(u32);
    }
}

// Raw pixels go to the renderer straight from the resource; compressed ones pass through mDbuf.
// The order matters: the buffer is allocated before any pointer into the resource is formed.
void Animation::UploadTexture(const FrameHeader* pFrameHeader, const PSX_RECT& target, s16 vramWidth)
{
    const IRenderer::BitDepth depthCode = (mFlags & eBit14_Is16Bit)  ? IRenderer::BitDepth::e16Bit
                                          : (mFlags & eBit13_Is8Bit) ? IRenderer::BitDepth::e8Bit
                                                                     : IRenderer::BitDepth::e4Bit;
    const u8 compression = pFrameHeader->mCompressionType;
    // Allocating the decode buffer may compact the heap and move the resource: only the offset of
    // the frame is kept across it.
    const u32 headerOffset = static_cast<u32>(reinterpret_cast<const u8*>(pFrameHeader) - *mAnimRes);
    const u32 frameHeight = pFrameHeader->mHeight;
    const auto frameText = [headerOffset] { return "frame header at " + std::to_string(headerOffset); };
    // An empty or negative rectangle counts as 0 bytes, so a negative side is never converted to a
    // huge unsigned size. 14 units by 20 rows need 560 bytes.
    const u64 targetBytes = target.w > 0 && target.h > 0 ? u64(target.w) * u64(target.h) * 2 : 0;
    IRenderer* renderer = IRenderer::GetRenderer();
    const auto upload = [&](const u8* pixels) {
        if (renderer)
        {
            renderer->Upload(depthCode, target, pixels);
        }
    };

    if (compression == 0)
    {
        if (!Fits(u64{headerOffset} + sizeof(FrameHeader), targetBytes, ResourceSize()))
        {
            ResourceFault(frameText() + ": " + std::to_string(targetBytes) + " bytes of raw pixels run past the end");
        }
        upload(*mAnimRes + headerOffset + sizeof(FrameHeader));
        return;
    }
    if (compression > 5)
    {
        LOG_ERROR("Unknown compression type " << static_cast<s32>(compression));
        Sys_FatalError("Unknown compression type");
    }

    // Reached when frame 0 was raw at set-up but this frame is compressed. The size still comes
    // from Init_402D20. If the allocation fails, video memory keeps its earlier content.
    if (!mDbuf)
    {
        mDbuf = ResourceManager::Alloc_New_Resource_454F20(kResourceDecodeBuffer, 0, static_cast<u32>(mDbufSize));
        if (!mDbuf)
        {
            return;
        }
    }
    // A video memory unit is 2 bytes, so 20 rows of 14 units need 560.
    const s32 outputSize = static_cast<s32>(frameHeight) * 2 * vramWidth;
    if (outputSize > mDbufSize)
    {
        LOG_ERROR("A frame of " << outputSize << " bytes (" << frameText() << " of animation resource "
                                << ResourceManager::Get_Header_455620(mAnimRes)->mResourceId
                                << ") does not fit its decode buffer of " << mDbufSize << " bytes: not uploaded");
        return;
    }

    const u32 size = ResourceSize();
    // Types 1 to 3 have an extra word between the header and the stream; types 4 and 5 start right
    // behind the header.
    const u32 streamStart = compression <= 3 ? kStreamAfterWordOffset : static_cast<u32>(sizeof(FrameHeader));
    if (u64{headerOffset} + streamStart > size)
    {
        ResourceFault(frameText() + ": the pixel stream starts outside");
    }
    // Formed only now, after the possible allocation above, and valid until the next one.
    const u8* frame = *mAnimRes + headerOffset;
    const std::span<const u8> input(frame + streamStart, size - headerOffset - streamStart);
    const std::span<u8> output(*mDbuf, DataSizeOf(mDbuf));
    DecompressResult result = DecompressResult::eOk;
    switch (compression)
    {
        case 1:
            Decompress_Type_1_403150(input, output, ReadU32(frame + kStreamWordOffset), static_cast<u32>(outputSize));
        case 2:
            result = Decompress_Type_2_403390(input, output, outputSize);
            break;
        case 3:
            result = Decompress_Type_3_4031E0(input, output, static_cast<s32>(ReadU32(frame + kStreamWordOffset)),
                                              outputSize);
            break;
        default:
            result = Decompress_Type_4_5_461770(input, output);
            break;
    }
    if (result != DecompressResult::eOk)
    {
        ResourceFault(frameText() + " (compression " + std::to_string(compression) +
                      "): " + DecompressResultText(result));
    }
    upload(*mDbuf);
}

// Builds the quad in steps: size and offset in game units, texture coordinates from the video
// memory rectangle, then scale, flip and rounding, and last the conversion of x to screen pixels.
// Only x and width are converted; y and height are used as they are.
void Animation::VRender_403AE0(s32 x, s32 y, PrimHeader** ppOt, s16 width, s16 height)
{
    if (!(mFlags & eBit3_Render) || !HasResource())
    {
        return;
    }

    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_403A00(-1);
    const FrameHeader* pFrameHeader = FrameHeaderOf(pFrameInfo);
    const u8 frameW = pFrameHeader->mWidth;
    const u8 frameH = pFrameHeader->mHeight;

    FixedPoint quadW{};
    FixedPoint quadH{};
    // A non-zero width makes the caller's height count too; a width of 0 ignores both arguments.
    if (width != 0)
    {
        quadW = FP_FromInteger(width);
        quadH = FP_FromInteger(height);
    }
    else
    {
        // The frame's pixels in game units.
        quadW = FP_FromInteger(static_cast<u8>((frameW * kGameDenominator + 20) / kScreenNumerator));
        quadH = FP_FromInteger(frameH);
    }

    FixedPoint xOffset{};
    FixedPoint yOffset{};
    if (!(mFlags & eBit20_NoFrameOffset))
    {
        xOffset = FP_FromInteger(pFrameInfo->mXOffset);
        yOffset = FP_FromInteger(pFrameInfo->mYOffset);
    }

    TPageMode textureMode = TPageMode::e4Bit_0;
    s32 texelsPerUnit = 4;
    if (mFlags & eBit13_Is8Bit)
    {
        textureMode = TPageMode::e8Bit_1;
        texelsPerUnit = 2;
    }
    else if (mFlags & eBit14_Is16Bit)
    {
        textureMode = TPageMode::e16Bit_2;
        texelsPerUnit = 1;
    }
    // A texture page starts at y 0 or 256. A rectangle in the lower half always needs the second,
    // whatever the flag says.
    const s16 tpageY = ((mFlags & eBit10_LowerTPage) || mVramRect.y >= 256) ? 256 : 0;

    // One quad per display buffer, so building this one leaves the other buffer's quad intact.
    Poly_FT4* pPoly = &mOtData[gPsxDisplay_504C78.mBufferIndex & 1];
    PolyFT4_Init(pPoly);
    Poly_Set_SemiTrans_498A40(&pPoly->mBase, (mFlags & eBit15_SemiTrans) ? 1 : 0);
    Poly_Set_Blending_498A00(&pPoly->mBase, (mFlags & eBit16_Blending) ? 1 : 0);
    Prim_SetRGB0(pPoly, mRed, mGreen, mBlue);
    Prim_SetTexturePage(
        pPoly, static_cast<u16>(PSX_getTPage(textureMode, static_cast<TPageAbr>(mRenderMode), mVramRect.x, tpageY)));
    Prim_SetClut(pPoly, static_cast<u16>(PSX_getClut_496840(mPalX, mPalY)));

    // A page starts every 64 units, and u counts texels within it: x = 80 is 16 units in, which is
    // texel 64 at 4 bits per pixel. The cast of y does the same for rows, turning 300 into 44.
    const u8 uL = static_cast<u8>((mVramRect.x & 63) * texelsPerUnit);
    const u8 vT = static_cast<u8>(mVramRect.y);
    // The last texel is inclusive, hence the minus one.
    const u8 uR = static_cast<u8>(uL + frameW - 1);
    const u8 vB = static_cast<u8>(vT + frameH - 1);

    if (mSpriteScale.fpValue != kFpOne)
    {
        quadH = FP_Multiply(quadH, mSpriteScale);
        quadW = FP_Multiply(quadW, mSpriteScale);
        xOffset = FP_Multiply(xOffset, mSpriteScale);
        // Besides being scaled, the offset is raised by one unit: -20 at scale 0.5 becomes -11.
        yOffset = FP_Subtract(FP_Multiply(yOffset, mSpriteScale), FP_FromRaw(kFpOne));
    }

    // Adding 0.499 before taking the whole part rounds to the nearest unit, while an exact half
    // such as 1.5 goes down to 1.
    const FixedPoint almostHalf = FP_FromRaw(kFpAlmostHalf);
    s32 x0 = 0;
    if (mFlags & eBit5_FlipX)
    {
        Prim_SetUV0(pPoly, uR, vT);
        Prim_SetUV1(pPoly, uL, vT);
        Prim_SetUV2(pPoly, uR, vB);
        Prim_SetUV3(pPoly, uL, vB);
        // Mirrors the quad about x. With offset -10 and width 23 it normally starts at x - 10 and
        // ends near x + 13; flipped, it starts at x - 13. Swapping uL and uR mirrors the picture
        // to match.
        x0 = x - Int(FP_Add(FP_Add(xOffset, quadW), almostHalf));
    }
    else
    {
        Prim_SetUV0(pPoly, uL, vT);
        Prim_SetUV1(pPoly, uR, vT);
        Prim_SetUV2(pPoly, uL, vB);
        Prim_SetUV3(pPoly, uR, vB);
        x0 = x + Int(FP_Add(xOffset, almostHalf));
    }
    const s32 y0 = y + Int(FP_Add(yOffset, almostHalf));

    const s32 screenX0 = x0 * kScreenNumerator / kGameDenominator;
    // Widened to 64 bits, since a fixed-point width times 40 can overflow 32.
    const FixedPoint screenW =
        FP_FromRaw(static_cast<s32>(static_cast<s64>(quadW.fpValue) * kScreenNumerator / kGameDenominator));
    const FixedPoint justOverHalf = FP_FromRaw(kFpJustOverHalf);
    // Subtracting 0.501 gives the last covered pixel instead of the one after it: a width of 23
    // units is 40 pixels, 39.499 after the subtraction, so the right edge is screenX0 + 39. The
    // height is treated the same way.
    const s32 screenX1 = screenX0 + Int(FP_Subtract(screenW, justOverHalf));
    const s32 y1 = y0 + Int(FP_Subtract(quadH, justOverHalf));

    Prim_SetXY0(pPoly, static_cast<s16>(screenX0), static_cast<s16>(y0));
    Prim_SetXY1(pPoly, static_cast<s16>(screenX1), static_cast<s16>(y0));
    Prim_SetXY2(pPoly, static_cast<s16>(screenX0), static_cast<s16>(y1));
    Prim_SetXY3(pPoly, static_cast<s16>(screenX1), static_cast<s16>(y1));
    SetPrimExtraPointer(&pPoly->mBase, nullptr);
    OrderingTable_Add_498A80(OrderingTable_LayerSlot(ppOt, mRenderLayer), &pPoly->mBase);
}

// Switches tables without new allocations: the depth flags, palette, video memory and decode
// buffer size stay as Init_402D20 set them, so the new frames are decoded and drawn with those.
s16 Animation::Set_Animation_Data_402A40(s32 frameTableOffset, u8** ppAnimData)
{
    FrameTableOffsetExists(frameTableOffset, false);
    if (ppAnimData)
    {
        mAnimRes = ppAnimData;
    }
    if (!HasResource())
    {
        return 0;
    }
    CheckFrameTable(static_cast<u32>(frameTableOffset));

    mFrameTableOffset = frameTableOffset;
    const FrameTableHeader* table = CurrentTable();
    mFrameDelay = table->mFrameDelay;
    // Run state of the old table must not leak into the new one; a leftover backwards flag would
    // keep the decode below from landing on frame 0.
    mFlags &= ~(eBit12_ForwardLoopCompleted | eBit18_IsLastFrame | eBit19_LoopBackwards | eBit8_Loop);
    if (TableLoops(table->mFlags))
    {
        mFlags |= eBit8_Loop;
    }

    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    // Uploads frame 0 at once, so the next render does not sample the old table's pixels. The
    // reset afterwards makes the following step decode frame 0 again.
    VDecode_403550();
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    return 1;
}

void Animation::SetFrame_402AC0(s16 frame)
{
    if (!HasResource())
    {
        return;
    }
    // Any negative frame restarts: below -1 the step would land before the table.
    if (frame < 0)
    {
        frame = 0;
    }
    const s16 count = Get_Frame_Count_403540();
    if (frame > count)
    {
        frame = count;
    }
    mFrameChangeCounter = 1;
    // A forward step adds one first, so 3 is stored as 2. A frame equal to the count makes that
    // step run past the end: it goes to the loop start, or stays on the last frame when not
    // looping.
    mCurrentFrame = static_cast<s16>(frame - 1);
}

// Reads the corners of the current display buffer's quad, so the result is where VRender_403AE0
// last placed it in this buffer, not where the current frame would go. All corners are 0 before
// the first render.
void Animation::Get_Frame_Rect_402B50(PSX_RECT* pRect) const
{
    const Poly_FT4* pPoly = &mOtData[gPsxDisplay_504C78.mBufferIndex & 1];
    if (!(mFlags & eBit20_NoFrameOffset))
    {
        Poly_FT4_Get_Rect_409DA0(pRect, pPoly);
        return;
    }
    const s16 xs[4] = {Prim_GetX0(pPoly), Prim_GetX1(pPoly), Prim_GetX2(pPoly), Prim_GetX3(pPoly)};
    const s16 ys[4] = {Prim_GetY0(pPoly), Prim_GetY1(pPoly), Prim_GetY2(pPoly), Prim_GetY3(pPoly)};
    pRect->x = *std::min_element(xs, xs + 4);
    pRect->y = *std::min_element(ys, ys + 4);
    pRect->w = *std::max_element(xs, xs + 4);
    pRect->h = *std::max_element(ys, ys + 4);
}

void Animation::Get_Frame_Width_Height_403E80(s16* pWidth, s16* pHeight) const
{
    if (mFlags & eBit22_DeadMode)
    {
        Sys_FatalError("Mode should never be used");
    }
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_403A00(-1);
    *pWidth = pFrameInfo ? FrameHeaderOf(pFrameInfo)->mWidth : 0;
    *pHeight = pFrameInfo ? FrameHeaderOf(pFrameInfo)->mHeight : 0;
}

void Animation::Get_Frame_Offset_403EE0(s16* pX, s16* pY) const
{
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_403A00(-1);
    *pX = pFrameInfo ? pFrameInfo->mXOffset : 0;
    *pY = pFrameInfo ? pFrameInfo->mYOffset : 0;
}

// The number of colours comes from mPalDepth, set up by Init_402D20, and not from the block's own
// count. An animation without a palette has depth 0 and ends fatally here.
void Animation::LoadPal_403090(u8** ppPalData, s32 palOffset)
{
    if (!ppPalData || !*ppPalData)
    {
        return;
    }
    if (mPalDepth != 16 && mPalDepth != 64 && mPalDepth != 256)
    {
        LOG_ERROR("Bad pal depth " << mPalDepth);
        Sys_FatalError("Bad pal depth");
    }
    const u64 blockBytes = kPaletteColoursOffset + u64(mPalDepth) * sizeof(u16);
    if (palOffset < 0 || !Fits(static_cast<u64>(palOffset), blockBytes, DataSizeOf(ppPalData)))
    {
        FaultOf(ppPalData, "palette block at " + std::to_string(palOffset) + " with " + std::to_string(mPalDepth) +
                               " colours runs past the end");
    }
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        renderer->PalSetData(PalAllocRecord{mPalX, mPalY, mPalDepth}, *ppPalData + palOffset + kPaletteColoursOffset);
    }
}

// Each release depends on its own mark: the free flag, a positive width, a positive palette depth
// or a non-null buffer. That is why it also works after an Init_402D20 that stopped halfway.
void Animation::VCleanUp_403F40()
{
    if ((mFlags & eBit17_FreeResource) && mAnimRes)
    {
        ResourceManager::FreeResource_455550(mAnimRes);
    }
    if (gObjList_animations_505564)
    {
        gObjList_animations_505564->Remove_Item(this);
    }
    if (mVramRect.w > 0)
    {
        Vram_free_450CE0(PSX_Point{mVramRect.x, mVramRect.y}, PSX_Point{mVramRect.w, mVramRect.h});
        mVramRect.w = 0;
    }
    if (mPalDepth > 0)
    {
        if (IRenderer* renderer = IRenderer::GetRenderer())
        {
            renderer->PalFree(PalAllocRecord{mPalX, mPalY, mPalDepth});
        }
        mPalDepth = 0;
    }
    if (mDbuf)
    {
        ResourceManager::FreeResource_455550(mDbuf);
        mDbuf = nullptr;
    }
}

} // namespace Hesk
