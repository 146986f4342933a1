#pragma once

#include "Animation/AnimFormat.hpp"
#include "Animation/HeskAnimationBase.hpp"
#include "Core/Types.hpp"
#include "Math/FixedPoint.hpp"
#include "Psx/Primitives.hpp"

#include <string>

namespace Hesk {

class BaseGameObject;

// A frame callback: the owner and the entry's data words; returns the position just after the
// words it consumed.
using TFrameCallBackType = const u32* (*)(BaseGameObject* owner, const u32* data);

// The most data words any frame callback reads (the swinging ball's rectangle). A callback is
// handed a copy of that many words, zero past the resource's end; it is called only when its first
// word lies in the resource.
inline constexpr u32 kFrameCallbackDataWords = 2;

// The player of one frame table of an "Anim" resource: a rectangle of video memory holding the
// current frame, a palette area for paletted frames, a "DBuf" block to decompress into, and one
// textured quad per display buffer.
//
// The resource is outside input. When a table becomes current it is checked against the
// resource's size (fatal, naming the resource, when it does not fit); the palette, the raw pixels
// and the compressed streams are checked where they are read.
class Animation final : public AnimationBase
{
public:
    void VDecode() override { VDecode_403550(); }
    void VRender(s32 x, s32 y, PrimHeader** ppOt, s16 width, s16 height) override
    {
        VRender_403AE0(x, y, ppOt, width, height);
    }
    void VCleanUp() override { VCleanUp_403F40(); }

    // 1 when set up, decoded once and in the animation list; 0 otherwise (no resource, a depth
    // other than 4, 8 or 16, no video memory, palette or "DBuf", no room in the list). What was
    // allocated before a failure is given back by VCleanUp_403F40. The list argument is not used.
    s16 Init_402D20(s32 frameTableOffset, DynamicArray* animList, BaseGameObject* pOwner, u16 maxW, u16 maxH,
                    u8** ppAnimData, u8 bAllocateVram, s32 alternatePages, s8 lowerPage);

    // Advances one frame, runs its callbacks and uploads it.
    void VDecode_403550();
    // Adds the quad of the last uploaded frame at (x, y) in game units; a width of 0 draws the
    // frame's own size.
    void VRender_403AE0(s32 x, s32 y, PrimHeader** ppOt, s16 width, s16 height);
    void VCleanUp_403F40();

    // Another table (and resource, when given), restarted at frame 0; 0 without any resource.
    s16 Set_Animation_Data_402A40(s32 frameTableOffset, u8** ppAnimData);
    // The next step decodes the frame; a negative frame is 0, one past the count the count.
    void SetFrame_402AC0(s16 frame);

    s16 Get_Frame_Count_403540() const;
    // A negative frame is the current one (0 before the first step); null without a resource. A
    // frame past the table is fatal.
    const FrameInfoHeader* Get_FrameHeader_403A00(s32 frame) const;
    void Get_Frame_Rect_402B50(PSX_RECT* pRect) const;
    void Get_Frame_Width_Height_403E80(s16* pWidth, s16* pHeight) const;
    void Get_Frame_Offset_403EE0(s16* pX, s16* pY) const;
    // The palette block at the offset of the resource replaces the palette's colours.
    void LoadPal_403090(u8** ppPalData, s32 palOffset);
    // Decompresses (as the frame says) and uploads one frame into the target rectangle; vramWidth
    // is the frame's unclipped row width in video-memory units.
    void UploadTexture(const FrameHeader* pFrameHeader, const PSX_RECT& target, s16 vramWidth);

    // The owner's entry of the frame-callback table and the entries from it on; an index of a frame
    // past them ends that frame's callbacks with an error line.
    void SetFrameCallbacks(const TFrameCallBackType* first, u32 count)
    {
        mFnPtrArray = first;
        mFnPtrArrayCount = count;
    }

    const FrameHeader* FrameHeaderOf(const FrameInfoHeader* pFrameInfo) const;

    u32 mFrameDelay = 0;
    FixedPoint mSpriteScale;
    s32 mFrameTableOffset = 0;
    const TFrameCallBackType* mFnPtrArray = nullptr;
    u32 mFnPtrArrayCount = 0;
    u8** mAnimRes = nullptr;
    u8** mDbuf = nullptr;
    s32 mDbufSize = 0;
    Poly_FT4 mOtData[2] = {};
    PSX_RECT mVramRect = {};
    s16 mPalX = 0;
    s16 mPalY = 0;
    // 0 (no palette), 16, 64 or 256.
    s16 mPalDepth = 0;
    s16 mCurrentFrame = 0;
    BaseGameObject* mGameObj = nullptr;

    // Bytes of the resource's data; its records are checked against it.
    u32 ResourceSize() const;
    // Fatal: names the resource and the fault.
    [[noreturn]] void ResourceFault(const std::string& fault) const;

private:
    bool HasResource() const { return mAnimRes && *mAnimRes; }
    const FrameTableHeader* CurrentTable() const;
    // Fatal unless the table at the offset fits the resource.
    void CheckFrameTable(u32 frameTableOffset) const;
    // Steps the frame number; false when nothing is to be decoded.
    bool Advance();
    void InvokeCallbacks();
};

} // namespace Hesk
