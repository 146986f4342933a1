#pragma once

#include "Animation/AnimFormat.hpp"
#include "Animation/AnimationBase.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"
#include "Renderer/DirectQuads.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstddef>
#include <string>

class BaseGameObject;

// The "Anim" layout (FrameTableHeader, FrameInfoHeader, FrameHeader, the palette block) is both
// games' (Animation/AnimFormat.hpp).

// The second game loops a table whose flags are exactly this.
inline constexpr u16 kFrameTableLoops = 2;

// Frame callbacks: (owner, parameter words) -> parameter words consumed. Every command reads at
// most one parameter word (two s16 values); the dispatch hands it a copy of that word.
using TFrameCallBackType = s32 (*)(BaseGameObject*, s16*);

// While one lives, the reader's faults also name what was being set up (for example an animation
// id and its file), for callers whose data the resource id alone does not identify.
class AnimationFaultContext
{
public:
    explicit AnimationFaultContext(std::string what);
    ~AnimationFaultContext();

    AnimationFaultContext(const AnimationFaultContext&) = delete;
    AnimationFaultContext& operator=(const AnimationFaultContext&) = delete;

private:
    std::string mPrevious;
};


// The player of one frame table of an "Anim" resource: video memory for the decoded current frame,
// optionally a palette, and one textured quad per display buffer.
//
// The resource comes from a level archive. When a table becomes current its header, every frame's
// records and the palette that is loaded are checked against the resource's size (and their word
// alignment); a fault is fatal and names the resource and what is wrong. Pixel streams are checked
// while they are decoded or drawn.
class Animation : public AnimationBase
{
public:
    void vDecode() override { vDecode_40AC90(); }
    void vRender(s32 x, s32 y, PrimHeader** ppOt, s16 width, s32 height) override
    {
        vRender_40B820(x, y, ppOt, width, height);
    }
    void vCleanUp() override { vCleanUp_40C630(); }

    // 1 when the animation is set up and in the animation list, 0 otherwise (no resource, no video
    // memory or palette, no room in the list).
    s16 Init_40A030(s32 frameTableOffset, DynamicArray* animList, BaseGameObject* pOwner, u16 maxW, u16 maxH,
                    u8** ppAnimData, u8 bOwnPalette, s32 bAlternateEachFrame, s8 alternateStart);

    // Switches to another frame table (and resource, when one is given) and restarts it at frame 0;
    // 1 when switched, 0 without a resource.
    s16 Set_Animation_Data_409C80(s32 frameTableOffset, u8** ppAnimData);
    // The next step lands on the frame: -1 (or any negative) is frame 0, and a frame past the end
    // is the count, so the step runs into the end of the table.
    void SetFrame_409D50(s16 frame);

    void vDecode_40AC90();
    void vRender_40B820(s32 xpos, s32 ypos, PrimHeader** ppOt, s16 width, s32 height);
    void vCleanUp_40C630();
    // The decode path of a kind of data that does not exist: fatal.
    void vDecode2_40B200();

    // The frame's record; a negative frame is the current one (frame 0 before the first step).
    const FrameInfoHeader* Get_FrameHeader_40B730(s16 frame) const;
    u16 Get_Frame_Count_40AC70() const;
    // The current frame's offset from the owner's position.
    void Get_Frame_Offset_40C480(s16* pBoundingX, s16* pBoundingY) const;
    // The current frame's width and height in pixels.
    void Get_Frame_Width_Height_40C400(s16* pWidth, s16* pHeight) const;
    // Replaces the palette's colours with those of the palette block at the byte offset of the
    // resource (a fault when the block does not hold the animation's colour count).
    void Load_Pal_40A530(u8** ppPalData, s32 palOffset);
    // Corners of the quad last built for the current display buffer: left, top, right, bottom.
    void Get_Frame_Rect_409E10(PSX_RECT* pRect) const;
    void Animation_Pal_Free_40C4C0();
    // Runs the current frame's callbacks; nothing without a callback table. The callback words are
    // outside input: an index past the table ends the frame's callbacks as a null entry does, and
    // words running past the resource stop them; each says so in an error line.
    void Invoke_CallBacks_40B7A0();

    // The owner's class table of frame commands.
    template <std::size_t N>
    void SetFrameCallbacks(const TFrameCallBackType (&table)[N])
    {
        mFnPtrArray = table;
        mFnPtrArrayCount = static_cast<u32>(N);
    }

    void DecodeFrame();
    void DecompressFrame(const FrameHeader* pFrameHeader, const PSX_RECT& uploadRect, s32 rowWidth);
    bool EnsureDecodeBuffer();
    static s32 UploadBitDepth(u32 flags);

    // The FrameHeader of a frame record.
    const FrameHeader* FrameHeaderOf(const FrameInfoHeader* pFrameInfo) const;

    u16 mFrameDelay = 0;
    // -1 before the first step. Beside the table offset and the resource, which every bounding box
    // reads with it: searches over the object lists read one cache line fewer per object.
    s16 mCurrentFrame = 0;
    FixedPoint mSpriteScale;
    u32 mFrameTableOffset = 0;
    const TFrameCallBackType* mFnPtrArray = nullptr;
    // Entries of mFnPtrArray.
    u32 mFnPtrArrayCount = 0;
    // Not owned: the owner holds the reference.
    u8** mAnimRes = nullptr;
    // A "DBuf" resource, allocated at the first frame that needs it; owned.
    u8** mDbuf = nullptr;
    s32 mDbufSize = 0;
    Poly_FT4 mOtData[2] = {};
    PSX_RECT mVramRect = {};
    s16 mPalX = 0;
    s16 mPalY = 0;
    // 0, 16, 64 or 256.
    s16 mPalDepth = 0;
    BaseGameObject* mGameObj = nullptr;

    // What the quad of each display buffer hands the renderer for a frame drawn from its
    // compressed data: where the stream is and how much of the resource follows it.
    DirectQuadData mDirectQuadData[2] = {};

    // Bytes of the resource's data; its records are checked against it.
    u32 ResourceSize() const { return ResourceSizeOf(mAnimRes); }
    // Bytes of the data of a loaded block, its header left out (0 for a header alone). Inline: every
    // bounding box checks its points against it.
    static u32 ResourceSizeOf(u8** handle)
    {
        const u32 size = ResourceManager::Get_Header_49C410(handle)->mSize;
        return size > sizeof(ResourceManager::Header) ? size - static_cast<u32>(sizeof(ResourceManager::Header)) : 0;
    }
    // Fatal: names the resource and the fault.
    [[noreturn]] void ResourceFault(const std::string& fault) const;

    // The largest magnitude of a box coordinate (the x, y pairs of frame points 1 and 2) over every
    // frame of the current table, or -1 where the current frame is outside the table, there is no
    // resource, or a frame's box does not lie inside the resource (where reading the box is fatal).
    // Worked out at the first ask after the resource, its block or the table changed; the frames of
    // a loaded block are never written.
    s32 BoxReachOfCurrentFrame() const
    {
        if (!mAnimRes || !*mAnimRes)
        {
            return -1;
        }
        if (mBoxReachRes != mAnimRes || mBoxReachData != *mAnimRes || mBoxReachTable != mFrameTableOffset)
        {
            FindBoxReach();
        }
        // -1 before the first step is frame 0; any other negative frame is far past the count as an
        // unsigned number.
        const s32 frame = mCurrentFrame == -1 ? 0 : mCurrentFrame;
        return static_cast<u32>(frame) < mBoxReachFrames ? mBoxReach : -1;
    }

private:
    // Steps the frame number; true when a frame is to be decoded.
    bool Advance();
    const FrameTableHeader* CurrentTable() const;
    // Fatal unless the resource holds its header, and the table at the offset and its frames'
    // records lie inside it. A block of the heap has each of its tables walked once in its life.
    void ValidateFrameTable(u32 frameTableOffset) const;
    [[noreturn]] void FrameOutsideTable(s16 frame, u16 count) const;
    void FindBoxReach() const;

    // What BoxReachOfCurrentFrame worked out, and for which handle, block and table.
    mutable u8** mBoxReachRes = nullptr;
    mutable const u8* mBoxReachData = nullptr;
    mutable u32 mBoxReachTable = 0;
    mutable s32 mBoxReach = -1;
    // Frames of the table; 0 where the reach is unknown.
    mutable u32 mBoxReachFrames = 0;
};

// Inline: bounding boxes and renders ask for it once per object and frame, searches over the
// object lists once per object looked at.
inline const FrameTableHeader* Animation::CurrentTable() const
{
    return reinterpret_cast<const FrameTableHeader*>(*mAnimRes + mFrameTableOffset);
}

inline const FrameInfoHeader* Animation::Get_FrameHeader_40B730(s16 frame) const
{
    if (!mAnimRes || !*mAnimRes)
    {
        return nullptr;
    }
    if (frame < 0)
    {
        frame = mCurrentFrame == -1 ? 0 : mCurrentFrame;
    }
    const FrameTableHeader* table = CurrentTable();
    // Callers stay below the count; a frame outside the table would read outside the resource. A
    // negative frame is far above any count as an unsigned number.
    if (static_cast<u32>(static_cast<s32>(frame)) >= table->mNumFrames)
    {
        FrameOutsideTable(frame, table->mNumFrames);
    }
    return reinterpret_cast<const FrameInfoHeader*>(*mAnimRes + table->mFrameInfoOffsets[frame]);
}

// The current frame is the last of its table.
bool Animation_IsLastFrame(const Animation* pAnim);
