/*
 * Plays sprite animations whose frame tables, palettes and pixels sit in a heap resource that can
 * move. Init_40A030 checks the table, takes video memory and a palette and puts the animation on
 * the global list; after that vDecode_40AC90 steps a frame, runs its callbacks and uploads its
 * pixels, and vRender_40B820 links a textured quad into the ordering table. Frames of compression
 * 3 or 6 can skip the upload and be drawn from their compressed bytes, depending on
 * eBit25_FrameInVram. A width of 0 in mVramRect and a depth of 0 in mPalDepth mean that nothing is
 * held, and the freeing code relies on both.
 */
#include "Animation/Animation.hpp"

#include "Animation/AnimResources.hpp"
#include "Animation/FrameDecompression.hpp"
#include "Core/BaseGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Errors/Errors.hpp"
#include "Logging/Logging.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Psx/VramAllocator.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceHeapView.hpp"
#include "Resources/ResourceManager.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

namespace {

// "DBuf" as the heap compares types.
constexpr u32 kResourceDecodeBuffer = 0x66754244;

// The u32 at byte 8 of the resource; anything but 0 marks a kind of data that does not exist.
constexpr u32 kDeadModeWordOffset = 8;
// The dead mode word covers bytes 8 to 11, so a resource needs at least 12 bytes before that word
// can be read.
constexpr u32 kResourceHeaderBytes = 12;
constexpr u32 kWordAlignment = 4;
// Compression 2 keeps its stream 4 bytes after the frame's pixel data begins.
constexpr u32 kType2StreamOffset = 12;

// These are 16.16 fixed point values: 0x10000 is 1.0. The two values next to a half are used by
// vRender_40B820 to round positions and to find the last pixel of a quad.
constexpr s32 kFpHalf = 0x8000;
constexpr s32 kFpOne = 0x10000;
constexpr s32 kFpAlmostHalf = 0x7FBE; // 0.499
constexpr s32 kFpJustOverHalf = 0x8041; // 0.501

u32 ResourceDataSize(u8** handle)
{
    return Animation::ResourceSizeOf(handle);
}

// Copying the bytes lets the offset be unaligned, which a cast to a wider pointer would not allow.
u16 ReadU16(const u8* p)
{
    u16 value = 0;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

u32 ReadU32(const u8* p)
{
    u32 value = 0;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// The subtraction happens only after offset is known to be within size, so nothing wraps even for
// huge values. With size 16, offset 12 and 4 bytes fit, while offset 13 and 4 bytes do not.
bool Fits(u64 offset, u64 bytes, u64 size)
{
    return offset <= size && bytes <= size - offset;
}

// Units of video memory (16-bit) a row of the frame takes at the animation's depth; always even.
s32 RowWidthInVramUnits(u32 flags, s32 width)
{
    // The 8-bit flag is tested first, and an animation with neither flag counts as 4 bits per
    // pixel.
    const s32 bitsPerPixel = (flags & AnimationBase::eBit13_Is8Bit) ? 8 : (flags & AnimationBase::eBit14_Is16Bit) ? 16 : 4;
    return FrameRowVramUnits(bitsPerPixel, width);
}

s32 Int(FixedPoint value)
{
    return FP_GetExponent(value);
}


// Text put in front of resource fault messages, shared by all animations. It is empty while no
// AnimationFaultContext exists.
std::string sFaultContext;

} // namespace

// The previous text is moved into the object before the new one replaces it, so contexts can be
// nested. They must end in the reverse order of their creation, or a stale text comes back.
AnimationFaultContext::AnimationFaultContext(std::string what)
    : mPrevious(std::move(sFaultContext))
{
    sFaultContext = std::move(what);
}

AnimationFaultContext::~AnimationFaultContext()
{
    sFaultContext = std::move(mPrevious);
}

// Builds one message from the context, the resource id, its size and the fault, then ends the
// program. Callers depend on it not returning: the code after their checks reads the data that was
// just tested.
[[noreturn]] static void FaultOf(u8** handle, const std::string& fault)
{
    const ResourceManager::Header* header = ResourceManager::Get_Header_49C410(handle);
    const std::string context = sFaultContext.empty() ? std::string() : sFaultContext + ": ";
    Sys_FatalError((context + "Animation resource " + std::to_string(header->mResourceId) + " (" +
                    std::to_string(ResourceDataSize(handle)) + " bytes): " + fault)
                       .c_str());
}

void Animation::ResourceFault(const std::string& fault) const
{
    FaultOf(mAnimRes, fault);
}

// Must succeed before CurrentTable or a frame record is read at this offset. The offset is a
// parameter, so that Set_Animation_Data_409C80 can check a new table before making it current.
void Animation::ValidateFrameTable(u32 frameTableOffset) const
{
    const u32 size = ResourceSize();
    if (size < kResourceHeaderBytes)
    {
        ResourceFault("shorter than its " + std::to_string(kResourceHeaderBytes) + "-byte header");
    }
    // The lambda supplies the loop test, the same comparison that Init_40A030 and
    // Set_Animation_Data_409C80 use to set eBit8_Loop.
    const std::string fault =
        FrameTableFaultOnce(mAnimRes, ResourceHeapBlockSerial(mAnimRes), size, frameTableOffset,
                            [](u16 flags) { return flags == kFrameTableLoops; });
    if (!fault.empty())
    {
        ResourceFault(fault);
    }
}

// Finds the largest distance from the origin that a bounding box coordinate has in any frame of
// the current table, and stores it in mutable fields. A box of -20, -35, 18, 0 gives 35. A result
// of -1 means that the table or one of its records does not fit the resource.
void Animation::FindBoxReach() const
{
    constexpr u64 kBoxOffset = offsetof(FrameInfoHeader, mBoundingBox);
    // Handle, data address and table offset are stored before the checks, so a failed walk is also
    // tied to the table it was made for.
    mBoxReachRes = mAnimRes;
    mBoxReachData = *mAnimRes;
    mBoxReachTable = mFrameTableOffset;
    mBoxReach = -1;
    mBoxReachFrames = 0;

    // Checked here as well: a table can be made current without the walk of a set-up.
    const u32 size = ResourceSize();
    const u8* data = *mAnimRes;
    if (!Fits(mFrameTableOffset, offsetof(FrameTableHeader, mFrameInfoOffsets), size))
    {
        return;
    }
    const u32 count = ReadU16(data + mFrameTableOffset + offsetof(FrameTableHeader, mNumFrames));
    const u64 offsetsAt = u64{mFrameTableOffset} + offsetof(FrameTableHeader, mFrameInfoOffsets);
    if (!Fits(offsetsAt, u64{count} * sizeof(u32), size))
    {
        return;
    }
    s32 reach = 0;
    for (u32 i = 0; i < count; ++i)
    {
        const u32 infoOffset = ReadU32(data + offsetsAt + u64{i} * sizeof(u32));
        s16 box[4] = {};
        if (!Fits(u64{infoOffset} + kBoxOffset, sizeof(box), size))
        {
            return;
        }
        std::memcpy(box, data + infoOffset + kBoxOffset, sizeof(box));
        for (const s16 value : box)
        {
            // The value is widened before abs because -32768 has no positive counterpart in 16
            // bits.
            reach = std::max(reach, std::abs(static_cast<s32>(value)));
        }
    }
    mBoxReach = reach;
    mBoxReachFrames = count;
}

void Animation::FrameOutsideTable(s16 frame, u16 count) const
{
    ResourceFault("frame " + std::to_string(frame) + " of a table of " + std::to_string(count) + " frames");
}

// The result points into the resource block, so it must not be kept across a call that may
// allocate and move the block.
const FrameHeader* Animation::FrameHeaderOf(const FrameInfoHeader* pFrameInfo) const
{
    return reinterpret_cast<const FrameHeader*>(*mAnimRes + pFrameInfo->mFrameHeaderOffset);
}

// Without a loaded resource the count is 0 rather than a fault, so callers may ask at any time.
u16 Animation::Get_Frame_Count_40AC70() const
{
    if (!mAnimRes || !*mAnimRes)
    {
        return 0;
    }
    return CurrentTable()->mNumFrames;
}

// Returns 1 when the animation is ready and on the global list, and 0 when data, video memory,
// palette or list space is lacking. On the later failures it gives back what it took itself.
// Malformed data does not return 0 but ends the program.
s16 Animation::Init_40A030(s32 frameTableOffset, DynamicArray* /*animList*/, BaseGameObject* pOwner, u16 maxW,
                           u16 maxH, u8** ppAnimData, u8 bOwnPalette, s32 bAlternateEachFrame, s8 alternateStart)
{
    FrameTableOffsetExists(frameTableOffset, true, maxW, maxH);

    // The flags are assigned, not merged, so nothing of an earlier use survives. The pointers
    // below are overwritten without being freed; an animation already in use needs vCleanUp_40C630
    // first, or its decode buffer is lost.
    mAnimFlags = eBit21_Initialised;
    mFrameTableOffset = static_cast<u32>(frameTableOffset);
    mAnimRes = ppAnimData;
    mFnPtrArray = nullptr;
    mFnPtrArrayCount = 0;
    mDbuf = nullptr;
    if (!ppAnimData || !*ppAnimData)
    {
        return 0;
    }

    mGameObj = pOwner;
    mAnimFlags &= ~(eBit1 | eBit5_FlipX | eBit6_FlipY | eBit7_SwapXY);
    mAnimFlags |= eBit2_Animate | eBit3_Render;
    if (alternateStart)
    {
        mAnimFlags |= eBit10_Alternate;
    }
    if (bAlternateEachFrame)
    {
        mAnimFlags |= eBit11_AlternateEachFrame;
    }
    mAnimFlags &= ~(eBit13_Is8Bit | eBit14_Is16Bit);
    // From here on a width and a depth of 0 tell Animation_Pal_Free_40C4C0 that there is nothing
    // to give back, until the allocations below succeed.
    mVramRect.w = 0;
    mPalDepth = 0;
    if (bOwnPalette)
    {
        mAnimFlags |= eBit17_OwnPalette;
    }
    mAnimFlags &= ~(eBit23 | eBit24_SharedPalette | eBit22_DeadMode);

    if (ResourceSize() < kResourceHeaderBytes)
    {
        ResourceFault("shorter than its " + std::to_string(kResourceHeaderBytes) + "-byte header");
    }
    if (ReadU32(*mAnimRes + kDeadModeWordOffset) != 0)
    {
        mAnimFlags |= eBit22_DeadMode;
        Sys_FatalError("This can't happen");
    }
    ValidateFrameTable(mFrameTableOffset);
    if (CurrentTable()->mFlags == kFrameTableLoops)
    {
        mAnimFlags |= eBit8_Loop;
    }

    mAnimFlags &= ~eBit15_SemiTrans;
    mAnimFlags |= eBit16_Blending;
    mFrameDelay = CurrentTable()->mFrameDelay;
    mFrameChangeCounter = 1;
    // One before the first frame, because Advance adds 1 before it decodes.
    mCurrentFrame = -1;
    mRed = 0;
    mGreen = 0;
    mBlue = 0;
    mBlendMode = 0;
    mSpriteScale = FP_FromRaw(kFpOne);

    // Frame 0 is asked for by number since no frame is current yet. Its colour depth and palette
    // stand for the whole animation.
    const u32 frameHeaderOffset = Get_FrameHeader_40B730(0)->mFrameHeaderOffset;
    const u8 depth = FrameHeaderOf(Get_FrameHeader_40B730(0))->mColourDepth;
    if (!Vram_alloc_4956C0(maxW, static_cast<s16>(maxH), depth, mVramRect))
    {
        mVramRect.w = 0;
        return 0;
    }

    const u32 paletteOffset = FrameHeaderOf(Get_FrameHeader_40B730(0))->mPaletteOffset;
    // Built only for a fault: effects set up animations many times a frame.
    const auto paletteText = [frameHeaderOffset, paletteOffset] {
        return "palette of frame header " + std::to_string(frameHeaderOffset) + " at " + std::to_string(paletteOffset);
    };
    s32 bytesPerRow = 0;
    switch (depth)
    {
        case 4:
            // Two pixels share a byte and an odd width rounds up: 33 pixels take 17 bytes.
            bytesPerRow = (maxW + 1) / 2;
            mPalDepth = 16;
            break;
        case 8:
            bytesPerRow = maxW;
            mAnimFlags |= eBit13_Is8Bit;
            // The colour count is a word in front of the colours, so that part of the palette must
            // be aligned and inside the resource before it is read.
            if (paletteOffset % kWordAlignment != 0 || !Fits(paletteOffset, kPaletteColoursOffset, ResourceSize()))
            {
                ResourceFault(paletteText() + " is unaligned or outside");
            }
            if (ReadU32(*mAnimRes + paletteOffset) == 64)
            {
                mPalDepth = 64;
            }
            else
            {
                // Any count other than 64 is treated as 256 colours. Such frames are marked as
                // living in video memory, so DecompressFrame unpacks and uploads them even for
                // compression 3 and 6, and vRender_40B820 keeps their rectangle.
                mPalDepth = 256;
                mAnimFlags |= eBit25_FrameInVram;
            }
            break;
        case 16:
            bytesPerRow = maxW * 2;
            mAnimFlags |= eBit14_Is16Bit;
            mPalDepth = 0;
            mAnimFlags |= eBit25_FrameInVram;
            break;
        default:
            bytesPerRow = 0;
            mPalDepth = 0;
            mAnimFlags |= eBit25_FrameInVram;
            break;
    }

    // Direct-colour frames have no palette to hold.
    if ((mAnimFlags & eBit17_OwnPalette) && !(mAnimFlags & eBit24_SharedPalette) && mPalDepth > 0)
    {
        // The size depends on the depth chosen above: 64 colours need 128 bytes after the count.
        // The test comes before the allocation because PalSetData gets only a pointer into the
        // resource.
        if (!Fits(paletteOffset, kPaletteColoursOffset + u64(mPalDepth) * sizeof(u16), ResourceSize()) ||
            paletteOffset % kWordAlignment != 0)
        {
            ResourceFault(paletteText() + " with " + std::to_string(mPalDepth) + " colours is unaligned or outside");
        }
        IRenderer* renderer = IRenderer::GetRenderer();
        PalAllocRecord record{0, 0, mPalDepth};
        if (!renderer || !renderer->PalAlloc(record))
        {
            // Only the video memory was taken.
            mPalDepth = 0;
            Animation_Pal_Free_40C4C0();
            return 0;
        }
        // Position and depth are taken from the record after the call, and the same three values
        // are later used to load colours and to free the palette.
        mPalX = record.x;
        mPalY = record.y;
        mPalDepth = record.depth;
        renderer->PalSetData(record, *mAnimRes + paletteOffset + kPaletteColoursOffset);
    }

    // Only the size is settled here; EnsureDecodeBuffer allocates at the first frame that needs
    // unpacking. An 8-bit animation of at most 32 by 20 pixels gets 20 * (32 + 3) + 8 = 708 bytes.
    mDbufSize = maxH * (bytesPerRow + 3) + 8;

    if (!gObjList_animations_5C1A24 || !gObjList_animations_5C1A24->Push_Back(this))
    {
        // Nothing would give the rectangles back otherwise: the owner skips the clean-up.
        Animation_Pal_Free_40C4C0();
        return 0;
    }

    // Decodes frame 0 at once, so there are pixels to draw before the first update. The callback
    // table is still null, so no callbacks run here.
    vDecode_40AC90();
    // Steps back to before the first frame, so the next decode shows frame 0 again, this time with
    // its callbacks if the owner has set a table by then.
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    return 1;
}

// Switches to another frame table, in the same resource when ppAnimData is null. The video memory,
// colour depth and palette from Init_40A030 stay in use, so the new frames must suit them; frames
// larger than the rectangle are clipped on upload.
s16 Animation::Set_Animation_Data_409C80(s32 frameTableOffset, u8** ppAnimData)
{
    FrameTableOffsetExists(frameTableOffset, true);

    if (ppAnimData)
    {
        if ((mAnimFlags & eBit22_DeadMode) && ppAnimData != mAnimRes)
        {
            return 0;
        }
        mAnimRes = ppAnimData;
    }
    if (!mAnimRes || !*mAnimRes)
    {
        return 0;
    }

    ValidateFrameTable(static_cast<u32>(frameTableOffset));
    mFrameTableOffset = static_cast<u32>(frameTableOffset);
    const FrameTableHeader* table = CurrentTable();
    mFrameDelay = table->mFrameDelay;
    // Forgets how the old table ended and its loop setting. Clearing eBit19_LoopBackwards also
    // means that the new table starts out playing forwards.
    mAnimFlags &= ~(eBit12_EndReached | eBit18_IsLastFrame | eBit19_LoopBackwards | eBit8_Loop);
    if (table->mFlags == kFrameTableLoops)
    {
        mAnimFlags |= eBit8_Loop;
    }

    // The frame is set before the decode so that it shows frame 0, and again after it so that the
    // next update starts from frame 0 too.
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    vDecode_40AC90();
    mFrameChangeCounter = 1;
    mCurrentFrame = -1;
    return 1;
}

// Makes the given frame the one that the next forward step lands on: for 3 it stores 2, and
// Advance moves to 3. Nothing is decoded here, so the picture stays as it is until then.
void Animation::SetFrame_409D50(s16 frame)
{
    if (!mAnimRes || !*mAnimRes)
    {
        return;
    }
    // Any negative frame restarts: a frame below -1 would make the step land outside the table.
    if (frame < 0)
    {
        frame = 0;
    }
    const u16 count = Get_Frame_Count_40AC70();
    // With 8 frames, a request for 12 becomes 8 and stores 7. The next forward step is then past
    // the end, and Advance either loops or holds the last frame.
    if (frame > count)
    {
        frame = static_cast<s16>(count);
    }
    mFrameChangeCounter = 1;
    mCurrentFrame = static_cast<s16>(frame - 1);
}

// Compares frame numbers instead of reading eBit18_IsLastFrame, which Advance sets at frame 0 when
// playing backwards. Without a resource the count is 0, so a frame of -1 counts as the last.
bool Animation_IsLastFrame(const Animation* pAnim)
{
    return pAnim->mCurrentFrame == pAnim->Get_Frame_Count_40AC70() - 1;
}

// Gives 0 for both offsets when there is no frame record, so callers need no test of their own.
void Animation::Get_Frame_Offset_40C480(s16* pBoundingX, s16* pBoundingY) const
{
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_40B730(-1);
    *pBoundingX = pFrameInfo ? pFrameInfo->mXOffset : 0;
    *pBoundingY = pFrameInfo ? pFrameInfo->mYOffset : 0;
}

void Animation::Get_Frame_Width_Height_40C400(s16* pWidth, s16* pHeight) const
{
    if (mAnimFlags & eBit22_DeadMode)
    {
        Sys_FatalError("Mode should never be used");
    }
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_40B730(-1);
    if (!pFrameInfo)
    {
        *pWidth = 0;
        *pHeight = 0;
        return;
    }
    const FrameHeader* pFrameHeader = FrameHeaderOf(pFrameInfo);
    *pWidth = pFrameHeader->mWidth;
    *pHeight = pFrameHeader->mHeight;
}

// Puts colours from another resource into the palette that the animation already holds. The number
// of colours follows mPalDepth from Init_40A030; an animation that holds no palette has depth 0
// and ends in the fatal error below.
void Animation::Load_Pal_40A530(u8** ppPalData, s32 palOffset)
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
    // The block has to hold its count word and all colours: 16 colours take 32 bytes after
    // kPaletteColoursOffset.
    const u64 colourBytes = kPaletteColoursOffset + u64(mPalDepth) * sizeof(u16);
    if (palOffset < 0 || !Fits(static_cast<u64>(palOffset), colourBytes, ResourceDataSize(ppPalData)))
    {
        FaultOf(ppPalData, "palette block at " + std::to_string(palOffset) + " with " + std::to_string(mPalDepth) +
                               " colours runs past the end");
    }
    if (IRenderer* renderer = IRenderer::GetRenderer())
    {
        renderer->PalSetData(PalAllocRecord{mPalX, mPalY, mPalDepth},
                             *ppPalData + palOffset + kPaletteColoursOffset);
    }
}

// One step of the animation. When Advance returns false, neither callbacks nor an upload take
// place.
void Animation::vDecode_40AC90()
{
    if (mAnimFlags & eBit22_DeadMode)
    {
        vDecode2_40B200();
        return;
    }
    if (Advance())
    {
        DecodeFrame();
    }
}

void Animation::vDecode2_40B200()
{
    Sys_FatalError("Impossible - this kind of anim data don't exist");
}

// Moves mCurrentFrame by one and updates the counter and the end flags. It returns true even when
// the last frame is merely held, so that frame is decoded again; false means that there is nothing
// to decode.
bool Animation::Advance()
{
    if (!mAnimRes || !*mAnimRes)
    {
        return false;
    }
    const FrameTableHeader* table = CurrentTable();
    const s32 count = table->mNumFrames;
    // The start frame is read as a signed number, so a negative value is compared as negative in
    // the backward branch.
    const s32 loopStart = static_cast<s16>(table->mLoopStartFrame);

    // A table with one frame is decoded until the step past its end sets eBit12_EndReached. After
    // that the picture cannot change, and further decoding is skipped.
    if (count == 1 && (mAnimFlags & eBit12_EndReached))
    {
        return false;
    }

    if (mAnimFlags & eBit19_LoopBackwards)
    {
        s32 next = mCurrentFrame - 1;
        mFrameChangeCounter = static_cast<s16>(mFrameDelay);
        // Backwards, the turning point is the loop start and not frame 0. With 6 frames and a loop
        // start of 2, the step from frame 2 goes to 5 when looping; otherwise it stays at 2 with a
        // counter of 0.
        if (next < loopStart)
        {
            if (mAnimFlags & eBit8_Loop)
            {
                next = count - 1;
            }
            else
            {
                next = mCurrentFrame;
                mFrameChangeCounter = 0;
            }
        }
        mCurrentFrame = static_cast<s16>(next);
        if (mCurrentFrame == 0)
        {
            mAnimFlags |= eBit18_IsLastFrame;
        }
        else
        {
            mAnimFlags &= ~eBit18_IsLastFrame;
        }
    }
    else
    {
        s32 next = mCurrentFrame + 1;
        mFrameChangeCounter = static_cast<s16>(mFrameDelay);
        // With 6 frames, the step from frame 5 goes to the loop start or stays at 5 with a counter
        // of 0. eBit12_EndReached is set in both cases, so for a looping animation it means that
        // one pass is complete.
        if (next >= count)
        {
            if (mAnimFlags & eBit8_Loop)
            {
                next = loopStart;
            }
            else
            {
                next = mCurrentFrame;
                mFrameChangeCounter = 0;
            }
            mAnimFlags |= eBit12_EndReached;
        }
        mCurrentFrame = static_cast<s16>(next);
        if (mCurrentFrame == count - 1)
        {
            mAnimFlags |= eBit18_IsLastFrame;
        }
        else
        {
            mAnimFlags &= ~eBit18_IsLastFrame;
        }
    }
    return true;
}

// Handles the frame that Advance chose: first its callbacks, then its pixels. An animation without
// a rectangle still runs its callbacks.
void Animation::DecodeFrame()
{
    if (mAnimFlags & eBit11_AlternateEachFrame)
    {
        mAnimFlags ^= eBit10_Alternate;
    }

    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_40B730(-1);
    if (!pFrameInfo)
    {
        return;
    }
    if (pFrameInfo->mCallbackCount > 0)
    {
        Invoke_CallBacks_40B7A0();
        // Fetched again because a callback may have moved the resource, which would leave the
        // earlier pointer dangling.
        pFrameInfo = Get_FrameHeader_40B730(-1);
    }

    if (mVramRect.w > 0)
    {
        const FrameHeader* pFrameHeader = FrameHeaderOf(pFrameInfo);
        // The rectangle is clipped to the reserved video memory, but rowWidth stays the full width
        // of the frame, since the output size for compression 2 is worked out from it.
        const s32 rowWidth = RowWidthInVramUnits(mAnimFlags, pFrameHeader->mWidth);
        const PSX_RECT uploadRect{mVramRect.x, mVramRect.y, static_cast<s16>(std::min<s32>(rowWidth, mVramRect.w)),
                                  static_cast<s16>(std::min<s32>(pFrameHeader->mHeight, mVramRect.h))};
        DecompressFrame(pFrameHeader, uploadRect, rowWidth);
    }
}

// These numbers run against TPageMode, where 4-bit is 0 and 16-bit is 2, so the two must not be
// exchanged.
s32 Animation::UploadBitDepth(u32 flags)
{
    if (flags & eBit14_Is16Bit)
    {
        return 0;
    }
    if (flags & eBit13_Is8Bit)
    {
        return 1;
    }
    return 2;
}

// Allocates on first use, so animations drawn from compressed data never take a buffer. A false
// result makes the caller skip the upload, and the next decode tries again. vCleanUp_40C630 frees
// the buffer.
bool Animation::EnsureDecodeBuffer()
{
    if (!mDbuf)
    {
        mDbuf = ResourceManager::Alloc_New_Resource_49BED0(kResourceDecodeBuffer, 0, static_cast<u32>(mDbufSize));
    }
    return mDbuf != nullptr;
}

// Brings one frame's pixels into video memory, straight from the resource for compression 0 and
// through the decode buffer for the others. It also sets eBit25_FrameInVram for compression 0 and
// 2, which keeps vRender_40B820 from giving the rectangle away.
void Animation::DecompressFrame(const FrameHeader* pFrameHeader, const PSX_RECT& uploadRect, s32 rowWidth)
{
    const u8 compression = pFrameHeader->mCompressionType;
    // Frames drawn from their compressed data, as most effects' are, have nothing to upload.
    if ((compression == 3 || compression == 6) && !(mAnimFlags & eBit25_FrameInVram))
    {
        return;
    }
    // Allocating the decode buffer may compact the heap and move the resource: only the offset
    // of the frame is kept across it.
    const u32 headerOffset = static_cast<u32>(reinterpret_cast<const u8*>(pFrameHeader) - *mAnimRes);
    const u32 frameHeight = pFrameHeader->mHeight;
    // Built only for a fault: decoding a frame is the hot path of every animation.
    const auto frameText = [headerOffset] { return "frame header at " + std::to_string(headerOffset); };
    // Units of video memory are 2 bytes wide: 16 units by 20 rows make 640 bytes. A rectangle
    // without area counts as 0, so a negative side cannot turn into a huge unsigned number.
    const u64 uploadBytes = uploadRect.w > 0 && uploadRect.h > 0 ? u64(uploadRect.w) * u64(uploadRect.h) * 2 : 0;

    IRenderer* renderer = IRenderer::GetRenderer();
    const auto upload = [&](const u8* pixels) {
        if (renderer)
        {
            renderer->Upload(static_cast<IRenderer::BitDepth>(UploadBitDepth(mAnimFlags)), uploadRect, pixels);
        }
    };
    // Decodes the frame's stream (from the given byte of the frame) into the decode buffer and
    // uploads the buffer.
    const auto decodeAndUpload = [&](u32 streamStart, auto decode) {
        // This has to come before any pointer into the resource is formed, because the allocation
        // may move it. Everything below starts again from *mAnimRes.
        if (!EnsureDecodeBuffer())
        {
            return;
        }
        const u32 size = ResourceSize();
        const u64 start = u64{headerOffset} + streamStart;
        if (start > size)
        {
            ResourceFault(frameText() + ": the pixel stream starts outside");
        }
        // The decoder may read up to the end of the resource and write up to the real size of the
        // buffer; both bounds travel with the spans.
        const std::span<const u8> input(*mAnimRes + start, static_cast<std::size_t>(size - start));
        const std::span<u8> output(*mDbuf, ResourceDataSize(mDbuf));
        const DecompressResult result = decode(input, output);
        if (result != DecompressResult::eOk)
        {
            ResourceFault(frameText() + " (compression " + std::to_string(compression) +
                          "): " + DecompressResultText(result));
        }
        // The upload reads uploadBytes from the buffer however much the decoder wrote, so the
        // buffer itself must be that large.
        if (uploadBytes > output.size())
        {
            ResourceFault(frameText() + ": a frame of " + std::to_string(uploadBytes) +
                          " bytes does not fit the decode buffer");
        }
        upload(*mDbuf);
    };

    switch (compression)
    {
        case 0:
        {
            mAnimFlags |= eBit25_FrameInVram;
            // Raw pixels follow the frame header directly and are uploaded without a copy, so the
            // whole picture has to lie inside the resource.
            if (!Fits(u64{headerOffset} + sizeof(FrameHeader), uploadBytes, ResourceSize()))
            {
                ResourceFault(frameText() + ": " + std::to_string(uploadBytes) + " bytes of raw pixels run past the end");
            }
            upload(*mAnimRes + headerOffset + sizeof(FrameHeader));
            break;
        }
        case 1:
            // There is no break here because Sys_FatalError does not return.
            Sys_FatalError("Compression type 1 never expected to be used.");
        case 2:
            mAnimFlags |= eBit25_FrameInVram;
            // This decoder is also told how many bytes to produce: 16 units by 20 rows give 16 *
            // 20 * 2 = 640.
            decodeAndUpload(kType2StreamOffset, [&](std::span<const u8> in, std::span<u8> out) {
                return CompressionType2_Decompress_40AA50(in, out, static_cast<u32>(rowWidth) * frameHeight * 2);
            });
            break;
        case 3:
            if (mAnimFlags & eBit25_FrameInVram)
            {
                decodeAndUpload(sizeof(FrameHeader), CompressionType_3Mivo_Decompress_40A6A0);
            }
            break;
        case 4:
        case 5:
            // Animations drawn from their compressed frames give their video memory back at the
            // first render, and the rectangle is left at (0, 0): an upload would land in the
            // display area.
            if (!(mAnimFlags & eBit25_FrameInVram) && mVramRect.x == 0 && mVramRect.y == 0)
            {
                // Shared by all animations, so the warning appears once per run and not for each
                // frame.
                static bool sLogged = false;
                if (!sLogged)
                {
                    sLogged = true;
                    LOG_WARNING("A compression " << static_cast<s32>(compression)
                                                 << " frame of an animation without video memory is not uploaded");
                }
                break;
            }
            decodeAndUpload(sizeof(FrameHeader), CompressionType_4Or5_Decompress_4ABAB0);
            break;
        case 6:
            if (mAnimFlags & eBit25_FrameInVram)
            {
                decodeAndUpload(sizeof(FrameHeader), CompressionType6Mivo_Decompress_40A8A0);
            }
            break;
        case 7:
        case 8:
            Sys_FatalError("Decompression 7 and 8 never expected to be used");
        default:
            break;
    }
}

// Runs the commands stored behind the current frame's record. Each one is an index word into
// mFnPtrArray followed by parameter words, and the callback returns how many parameter words it
// used. The list has no lengths of its own, so after an entry that cannot be run the position of
// the next one is unknown and the rest is dropped.
void Animation::Invoke_CallBacks_40B7A0()
{
    if (!mAnimRes || !*mAnimRes || !mFnPtrArray)
    {
        return;
    }
    // A command may allocate (a particle's animation), which can compact the heap and move the
    // resource: only offsets are kept across a call, and the handle stays the one read from.
    u8** const handle = mAnimRes;
    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_40B730(-1);
    const s32 count = pFrameInfo->mCallbackCount;
    const u32 recordOffset = static_cast<u32>(reinterpret_cast<const u8*>(pFrameInfo) - *handle);
    u64 wordOffset = u64{recordOffset} + sizeof(FrameInfoHeader);
    const auto where = [&] {
        return "frame " + std::to_string(mCurrentFrame) + " (record at " + std::to_string(recordOffset) +
               ") of animation resource " + std::to_string(ResourceManager::Get_Header_49C410(handle)->mResourceId);
    };

    for (s32 i = 0; i < count; ++i)
    {
        const u32 size = ResourceDataSize(handle);
        if (!Fits(wordOffset, sizeof(u32), size))
        {
            LOG_ERROR("Frame callback " << i << " of " << count << " runs past the end of " << where());
            return;
        }
        const u32 index = ReadU32(*handle + wordOffset);
        wordOffset += sizeof(u32);
        if (index >= mFnPtrArrayCount)
        {
            LOG_ERROR("Frame callback index " << index << " is past the table of " << mFnPtrArrayCount << " in "
                                              << where());
            return;
        }
        const TFrameCallBackType callback = mFnPtrArray[index];
        // An empty slot ends the list quietly, since nothing can tell how many parameter words to
        // skip.
        if (!callback)
        {
            return;
        }
        if (!Fits(wordOffset, sizeof(u32), size))
        {
            LOG_ERROR("The parameter word of frame callback index " << index << " runs past the end of " << where());
            return;
        }
        // The callback gets a copy of one parameter word as two 16-bit values, so it holds no
        // pointer into a block that its own work may move.
        s16 parameters[2] = {};
        std::memcpy(parameters, *handle + wordOffset, sizeof(parameters));
        const s32 used = callback(mGameObj, parameters);
        // The size is read again because the callback may have changed the heap. Negative counts
        // are refused before the conversion to unsigned.
        if (used < 0 || !Fits(wordOffset, u64(used) * sizeof(u32), ResourceDataSize(handle)))
        {
            LOG_ERROR("Frame callback index " << index << " skips " << used << " parameter words past the end of "
                                              << where());
            return;
        }
        // If the callback used 1 word, the next index lies 8 bytes after this one; if it used 0,
        // it lies 4 bytes after.
        wordOffset += u64(used) * sizeof(u32);
    }
}

// Builds the quad for the current frame and links it into the ordering table. A width of 0 draws
// the frame at its own size; any other width takes both width and height from the caller.
void Animation::vRender_40B820(s32 xpos, s32 ypos, PrimHeader** ppOt, s16 width, s32 height)
{
    // Frames drawn from their compressed data need no video memory.
    if ((mVramRect.x || mVramRect.y) && !(mAnimFlags & eBit25_FrameInVram))
    {
        // Done before the render flag is tested, so a hidden animation gives its memory back too.
        // Position (0, 0) marks the rectangle as returned, which stops Animation_Pal_Free_40C4C0
        // from freeing it twice. The width is kept, so DecodeFrame still reaches DecompressFrame.
        Vram_free_495A60(PSX_Point{mVramRect.x, mVramRect.y}, PSX_Point{mVramRect.w, mVramRect.h});
        mVramRect.x = 0;
        mVramRect.y = 0;
    }

    // Horizontal values are converted to PC screen units; ypos and height are used as they come.
    const s32 screenX = ScaleX_PsxToPc(xpos, 0);
    const s16 screenWidth = ScaleX_PsxToPc16(width, 0);

    if (mAnimFlags & eBit22_DeadMode)
    {
        Sys_FatalError("Unexpected flag 0x200000 / eBit22_DeadMode");
    }
    if (!(mAnimFlags & eBit3_Render) || !mAnimRes || !*mAnimRes)
    {
        return;
    }

    const FrameInfoHeader* pFrameInfo = Get_FrameHeader_40B730(-1);
    const FrameHeader* pFrameHeader = FrameHeaderOf(pFrameInfo);
    const u8 frameW = pFrameHeader->mWidth;
    const u8 frameH = pFrameHeader->mHeight;

    FixedPoint quadW = FP_FromInteger(screenWidth ? screenWidth : frameW);
    FixedPoint quadH = FP_FromInteger(screenWidth ? height : frameH);

    FixedPoint xOffset{};
    FixedPoint yOffset{};
    if (!(mAnimFlags & eBit20_NoFrameOffsets))
    {
        xOffset = FP_FromInteger(pFrameInfo->mXOffset);
        yOffset = FP_FromInteger(pFrameInfo->mYOffset);
    }

    TPageMode textureMode = TPageMode::e4Bit_0;
    // Pixels per 16-bit unit of video memory. It converts the rectangle's x position, counted in
    // units, into a texture coordinate.
    u8 texelsPerUnit = 4;
    if (mAnimFlags & eBit13_Is8Bit)
    {
        textureMode = TPageMode::e8Bit_1;
        texelsPerUnit = 2;
    }
    else if (mAnimFlags & eBit14_Is16Bit)
    {
        textureMode = TPageMode::e16Bit_2;
        texelsPerUnit = 1;
    }

    // There is one polygon for each of the two display buffers, so building this frame does not
    // overwrite the polygon linked for the other buffer.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    Poly_FT4* pPoly = &mOtData[buffer];
    PolyFT4_Init(pPoly);
    Poly_Set_SemiTrans_4F8A60(&pPoly->mBase, (mAnimFlags & eBit15_SemiTrans) ? 1 : 0);
    Poly_Set_Blending_4F8A20(&pPoly->mBase, (mAnimFlags & eBit16_Blending) ? 1 : 0);
    Prim_SetRGB0(pPoly, mRed, mGreen, mBlue);
    Prim_SetTexturePage(pPoly, static_cast<u16>(PSX_getTPage_4F60E0(textureMode, static_cast<TPageAbr>(mBlendMode),
                                                                    mVramRect.x, mVramRect.y)));
    Prim_SetClut(pPoly, static_cast<u16>(PSX_getClut_4F6350(mPalX, mPalY)));

    // A texture page starts at each multiple of 64 units, so only the remainder counts. At x = 80
    // a 4-bit frame starts at (80 & 63) * 4 = 64, and with a width of 32 its right edge is 95.
    const u8 uL = static_cast<u8>((mVramRect.x & 63) * texelsPerUnit);
    const u8 vT = static_cast<u8>(mVramRect.y);
    const u8 uR = static_cast<u8>(uL + frameW - 1);
    const u8 vB = static_cast<u8>(vT + frameH - 1);

    if (mSpriteScale.fpValue != kFpOne)
    {
        quadW = FP_Multiply(quadW, mSpriteScale);
        quadH = FP_Multiply(quadH, mSpriteScale);
        // At exactly half size the quad is made one pixel larger. A 32 pixel frame becomes 16 + 1
        // = 17, which ends up as a distance of 16 between the corners instead of 15.
        if (mSpriteScale.fpValue == kFpHalf)
        {
            quadW = FP_Add(quadW, FP_FromRaw(kFpOne));
            quadH = FP_Add(quadH, FP_FromRaw(kFpOne));
        }
        xOffset = FP_Multiply(xOffset, mSpriteScale);
        // Scaled sprites sit one pixel higher than their scaled offset; at full size this branch
        // is skipped.
        yOffset = FP_Subtract(FP_Multiply(yOffset, mSpriteScale), FP_FromRaw(kFpOne));
    }

    // Adding slightly less than a half rounds to the nearest pixel with exact halves going down:
    // 10.5 becomes 10 and 10.6 becomes 11.
    const FixedPoint almostHalf = FP_FromRaw(kFpAlmostHalf);
    const s32 roundedX = Int(FP_Add(xOffset, almostHalf));
    const s32 roundedY = Int(FP_Add(yOffset, almostHalf));
    const bool flipX = (mAnimFlags & eBit5_FlipX) != 0;
    const bool flipY = (mAnimFlags & eBit6_FlipY) != 0;

    // A flip mirrors the offset around the anchor and then steps back by the quad's width. At
    // screenX 100 with offset 5 and width 32, the left edge is 105 unflipped and 100 - 5 - 32 = 63
    // flipped.
    const s32 x0 = flipX ? screenX - roundedX - Int(FP_Add(quadW, almostHalf)) : screenX + roundedX;
    const s32 y0 = flipY ? ypos - roundedY - Int(FP_Add(quadH, almostHalf)) : ypos + roundedY;
    // The picture is mirrored by swapping texture coordinates; corner 0 stays the upper left one
    // on the screen.
    const u8 uLeft = flipX ? uR : uL;
    const u8 uRight = flipX ? uL : uR;
    const u8 vTop = flipY ? vB : vT;
    const u8 vBottom = flipY ? vT : vB;
    Prim_SetUV0(pPoly, uLeft, vTop);
    Prim_SetUV1(pPoly, uRight, vTop);
    Prim_SetUV2(pPoly, uLeft, vBottom);
    Prim_SetUV3(pPoly, uRight, vBottom);

    const FixedPoint justOverHalf = FP_FromRaw(kFpJustOverHalf);
    // The distance from the first to the last pixel, one less than the size: 32 - 0.501 gives 31.
    const s32 dx = Int(FP_Subtract(quadW, justOverHalf));
    const s32 dy = Int(FP_Subtract(quadH, justOverHalf));
    Prim_SetXY0(pPoly, static_cast<s16>(x0), static_cast<s16>(y0));
    Prim_SetXY1(pPoly, static_cast<s16>(x0 + dx), static_cast<s16>(y0));
    Prim_SetXY2(pPoly, static_cast<s16>(x0), static_cast<s16>(y0 + dy));
    Prim_SetXY3(pPoly, static_cast<s16>(x0 + dx), static_cast<s16>(y0 + dy));

    const u8 compression = pFrameHeader->mCompressionType;
    if (compression == 3 || compression == 6)
    {
        // The renderer is told how much of the resource follows the stream, so it cannot read
        // past the block.
        const u8* stream = reinterpret_cast<const u8*>(pFrameHeader) + sizeof(FrameHeader);
        // Stored in a member for each buffer, not in a local variable, because the primitive
        // receives the address and is drawn after this method has returned.
        mDirectQuadData[buffer].mData = stream;
        mDirectQuadData[buffer].mSize = static_cast<u32>(*mAnimRes + ResourceSize() - stream);
        SetPrimExtraPointer(&pPoly->mBase, &mDirectQuadData[buffer]);
    }
    else
    {
        SetPrimExtraPointer(&pPoly->mBase, nullptr);
    }

    OrderingTable_Add_4F8AA0(OrderingTable_Layer(ppOt, mRenderLayer), &pPoly->mBase);
}

// Reads the corners from the polygon of the current display buffer, so the result is that of the
// last vRender_40B820 for this buffer.
void Animation::Get_Frame_Rect_409E10(PSX_RECT* pRect) const
{
    const Poly_FT4* pPoly = &mOtData[gPsxDisplay_5C1130.mBufferIndex & 1];
    if (!(mAnimFlags & eBit20_NoFrameOffsets))
    {
        Poly_FT4_Get_Rect_409DA0(pRect, pPoly);
        return;
    }
    const s16 xs[4] = {Prim_GetX0(pPoly), Prim_GetX1(pPoly), Prim_GetX2(pPoly), Prim_GetX3(pPoly)};
    const s16 ys[4] = {Prim_GetY0(pPoly), Prim_GetY1(pPoly), Prim_GetY2(pPoly), Prim_GetY3(pPoly)};
    pRect->x = *std::min_element(xs, xs + 4);
    // Here w and h receive the right and bottom edges, not sizes: corners at 63 and 94 give x = 63
    // and w = 94.
    pRect->w = *std::max_element(xs, xs + 4);
    pRect->y = *std::min_element(ys, ys + 4);
    pRect->h = *std::max_element(ys, ys + 4);
}

// Gives back the video memory and the palette. Each is marked as returned afterwards, so a second
// call does nothing; Init_40A030 uses this on its failure paths as well as vCleanUp_40C630 at the
// end.
void Animation::Animation_Pal_Free_40C4C0()
{
    if (mAnimFlags & eBit22_DeadMode)
    {
        Sys_FatalError("Impossible case - data of this type dosen't exist");
    }
    // A rectangle at (0, 0) normally has been returned by vRender_40B820 already. Only
    // eBit9_VramAtOrigin says that the animation really owns memory there.
    if (mVramRect.w > 0 && (mVramRect.x || mVramRect.y || (mAnimFlags & eBit9_VramAtOrigin)))
    {
        Vram_free_495A60(PSX_Point{mVramRect.x, mVramRect.y}, PSX_Point{mVramRect.w, mVramRect.h});
        // Given back once: the same rectangle may be handed to another animation next.
        mVramRect.w = 0;
    }
    // A palette that the animation does not own is left untouched, and its depth stays as it is.
    if (mPalDepth > 0 && (mAnimFlags & eBit17_OwnPalette))
    {
        if (IRenderer* renderer = IRenderer::GetRenderer())
        {
            renderer->PalFree(PalAllocRecord{mPalX, mPalY, mPalDepth});
        }
        mPalDepth = 0;
    }
}

// Takes the animation off the global list first, then releases what it holds. The animation
// resource itself is not freed here. It also copes with an animation that has no decode buffer or
// has already returned its memory.
void Animation::vCleanUp_40C630()
{
    if (gObjList_animations_5C1A24)
    {
        gObjList_animations_5C1A24->Remove_Item_40CB60(this);
    }
    Animation_Pal_Free_40C4C0();
    if (mDbuf)
    {
        ResourceManager::FreeResource_49C330(mDbuf);
        mDbuf = nullptr;
    }
}
