/*
 * Scrolls text through a window by raising an offset and dropping characters from the front, then
 * draws the rest between two clip rectangles. The constructor takes a share in font 2 and a
 * palette, loads the first message and measures its first character; each update moves the scroll,
 * and loads the next message once the terminator has passed. Rendering reads the scroll state
 * without changing it. mLeadingWidth belongs to the character mLeading points to, so LoadMessage
 * and each step of mLeading must be followed by MeasureLeading before the next comparison.
 */
#include "Mechanisms/LCDScreen.hpp"

#include "Animation/Animation.hpp"
#include "Core/StringUtils.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Mechanisms/LCDMessages.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/IRenderer.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/HudText.hpp"
#include "Screen/LCDStatusBoard.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <utility>

namespace {

constexpr s16 kPaletteColours = 16;
constexpr s16 kFlicker = 40;
constexpr u8 kGrey = 127;
// Each character's width is taken with this much room after it.
constexpr s32 kCharacterRoom = 2;
// The text sits this far above the window's vertical middle; the window clip reaches 12 above it
// and is 48 high.
constexpr s32 kTextAboveMiddle = 7;
constexpr s32 kWindowAboveText = 12;
constexpr s16 kWindowHeight = 48;
constexpr s32 kDirtyHeight = 24;
constexpr PSX_RECT kWholeScreen = {0, 0, 640, 240};

// The colours in the byte order the renderer reads, whatever the host's.
std::array<u8, 32> PaletteBytes(const std::array<u16, 16>& colours)
{
    std::array<u8, 32> bytes{};
    for (std::size_t i = 0; i < colours.size(); ++i)
    {
        // Low byte first: 0x8C65 becomes 0x65, 0x8C.
        bytes[2 * i] = static_cast<u8>(colours[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<u8>(colours[i] >> 8);
    }
    return bytes;
}

const u8* TextPaletteBytes()
{
    // Built on the first call and kept for the whole run, so the pointer handed to the font does
    // not go stale.
    static const std::array<u8, 32> bytes = PaletteBytes(LCDScreen::kTextPalette);
    return bytes.data();
}

const u8* ScreenPaletteBytes()
{
    static const std::array<u8, 32> bytes = PaletteBytes(LCDScreen::kScreenPalette);
    return bytes.data();
}

} // namespace

void LCDScreen::ctor_460680(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 messageId = ReadRecordField<u16>(pTlv, LCDScreenRecord::kMessageId);
    const u16 randomMin = ReadRecordField<u16>(pTlv, LCDScreenRecord::kRandomMinId);
    const u16 randomMax = ReadRecordField<u16>(pTlv, LCDScreenRecord::kRandomMaxId);
    const u16 alternativeId = ReadRecordField<u16>(pTlv, LCDScreenRecord::kAlternativeMessageId);
    const u16 switchId = ReadRecordField<u16>(pTlv, LCDScreenRecord::kSwitchId);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mTlvInfo = tlvInfo;
    mHoldsRecord = true;
    std::memcpy(&mRecordHead, pTlv, sizeof(mRecordHead));
    mMessageId = messageId;
    mAlternativeMessageId = alternativeId;
    mSwitchId = switchId;

    // The first user loads the font and each user adds one to the count; the destructor takes one
    // off and releases the font at zero. mHoldsFont ties one decrement to one increment.
    if (sFontType2LoadCount_5BC5E8 == 0)
    {
        sFont2Context_5BC5D8.LoadFontType_433400(kFontResourceId2);
    }
    ++sFontType2LoadCount_5BC5E8;
    mHoldsFont = true;
    mFont.ctor_433590(kFontChars, TextPaletteBytes(), &sFont2Context_5BC5D8);

    PalAllocRecord record = {0, 0, kPaletteColours};
    IRenderer* renderer = IRenderer::GetRenderer();
    if (renderer && renderer->PalAlloc(record))
    {
        // The final 1 marks the slot as allocated; the destructor frees it and the update swaps it
        // only while that mark is set.
        mPalette = {record.x, record.y, record.depth, 1};
        renderer->PalSetData(record, ScreenPaletteBytes());
    }
    else
    {
        // A failed allocation leaves the record at (0, 0), where the colours would overwrite the
        // picture. Nothing is uploaded or freed, and both kinds of message keep the text drawer's
        // palette.
        LOG_ERROR("PalAlloc failed");
        mPalette = {};
    }

    // Must come after the font is built and before MeasureLeading, which measures the character
    // that LoadMessage makes mLeading point to.
    LoadMessage(SwitchStates_Get_466020(mSwitchId) ? mAlternativeMessageId : mMessageId);
    mLastSlice = nullptr;
    mScrollOffset = 0;
    MeasureLeading();

    // The main or alternative message has just been loaded, so a random one is due next.
    mNextIsRandom = 1;
    mRandomMinId = randomMin;
    mRandomMaxId = randomMax;
    HudJoinDrawables(this);
    mTickToggle = 0;
}

void LCDScreen::dtor_460920()
{
    if (mPalette.inUse)
    {
        if (IRenderer* renderer = IRenderer::GetRenderer())
        {
            // After an odd number of messages has been finished, this is the position the font
            // started with, because the update exchanges the two.
            renderer->PalFree({mPalette.x, mPalette.y, mPalette.colours});
        }
        mPalette.inUse = 0;
    }
    HudLeaveDrawablesAndRecord(this, mHoldsRecord, mTlvInfo);
    if (mHoldsFont)
    {
        mHoldsFont = false;
        --sFontType2LoadCount_5BC5E8;
        if (sFontType2LoadCount_5BC5E8 == 0)
        {
            sFont2Context_5BC5D8.dtor_433510();
        }
    }
    mFont.dtor_433540();
}

void LCDScreen::vSetDead_460F10()
{
    mFlags.Set(kDead);
}

void LCDScreen::LoadMessage(u32 messageId)
{
    const char* text =
        LCDMessages::GetMessageA(gMap_5C3030.currentLevel, static_cast<u32>(gMap_5C3030.currentPath), messageId);
    // The text is formatted into the screen's own buffer, limited to its 512 bytes, so scrolling
    // does not depend on where the message came from.
    String_FormatString_4969D0(text, mMessage, kMessageBufferSize, 1);
    mLeading = mMessage;
}

void LCDScreen::MeasureLeading()
{
    // The flag is a global that the font code shares, so it is set just around the call and put
    // back to false, here as in the update and the rendering.
    sFontDrawScreenSpace_5CA4B4 = true;
    mLeadingWidth = static_cast<u16>(mFont.MeasureWidth_433630(*mLeading) + kCharacterRoom);
    sFontDrawScreenSpace_5CA4B4 = false;
}

s32 LCDScreen::WindowLeft() const
{
    return mRecordHead.mTopLeft.x - HudCameraPosition().x;
}

s32 LCDScreen::WindowRight() const
{
    return mRecordHead.mBottomRight.x - HudCameraPosition().x;
}

void LCDScreen::Update_460A00()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    mScrollOffset = static_cast<s16>(mScrollOffset + kScrollPerFrame);
    if (mLeadingWidth < mScrollOffset)
    {
        // The excess is carried over to keep the speed even. With a width of 10 the offsets run 3,
        // 6, 9, 12; 12 is past 10, so the character is dropped and the next one starts at 2.
        mScrollOffset = static_cast<s16>(mScrollOffset - mLeadingWidth);
        const char dropped = *mLeading;
        ++mLeading;
        // The terminator is scrolled off like any other character, and mLeading now points one
        // past it. LoadMessage has to set it back to the buffer's start before it is read again.
        if (dropped == '\0')
        {
            u32 nextId = 0;
            if (mNextIsRandom == 1)
            {
                mNextIsRandom = 0;
                // The casts keep large ids whole: 40000 goes in as -25536 and comes back as 40000
                // through u16, where a direct widening would give a huge id.
                nextId = static_cast<u16>(
                    Math_RandomRange_496AB0(static_cast<s16>(mRandomMinId), static_cast<s16>(mRandomMaxId)));
            }
            else
            {
                mNextIsRandom = 1;
                // The switch is read only at this moment, so turning it while a message scrolls
                // changes nothing until the next message that is not random.
                nextId = SwitchStates_Get_466020(mSwitchId) ? mAlternativeMessageId : mMessageId;
            }
            LoadMessage(nextId);
            // Consecutive messages alternate between the two palettes.
            if (mPalette.inUse && mFont.mPalRect.w != 0)
            {
                // Only the positions change hands, so each slot still has exactly one holder. Both
                // must exist, or one side would end up with a slot that was never allocated.
                std::swap(mPalette.x, mFont.mPalRect.x);
                std::swap(mPalette.y, mFont.mPalRect.y);
            }
        }
        MeasureLeading();
    }

    sFontDrawScreenSpace_5CA4B4 = true;
    const char* firstShown =
        mFont.SliceText_433BD0(mLeading, ScaleX_PcToPsx(WindowLeft(), 0) - mScrollOffset, FP_FromInteger(1), WindowRight());
    sFontDrawScreenSpace_5CA4B4 = false;
    // A different pointer means the front of the visible text has moved to another character. The
    // toggle flips for each one, spaces included, but only a flip to 1 on a character other than a
    // space makes a sound. mLastSlice starts null, so the first update counts as a change.
    if (firstShown != mLastSlice)
    {
        mTickToggle = mTickToggle ? 0 : 1;
        mLastSlice = firstShown;
        if (*firstShown != ' ' && mTickToggle == 1)
        {
            SFX_Play_46FA90(static_cast<SoundEffect>(kTickSound), 0, FP_FromInteger(1));
        }
    }
}

void LCDScreen::Render_460CB0(PrimHeader** ppOt)
{
    // Nothing is drawn while a camera swap is under way.
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }
    const s32 left = WindowLeft();
    const s32 right = WindowRight();
    const s32 screenX = ScaleX_PsxToPc(left, 0);
    // For a record from y 100 to 120 with the camera at 0, the text is at 110 - 7 = 103 and the
    // window clip runs from 91 to 139.
    const s32 screenY = (mRecordHead.mTopLeft.y + mRecordHead.mBottomRight.y) / 2 - HudCameraPosition().y -
                        kTextAboveMiddle;
    // Each display buffer has its own pair of clippers, so filling one frame's primitives leaves
    // the other frame's alone.
    const s32 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** layer = OrderingTable_Layer(ppOt, kLayer);

    // Each addition goes in front of the layer's list: the window clip is applied first, then the
    // text, then the whole-screen clip puts the clipping back.
    Init_PrimClipper_4F5B80(&mScreenClippers[buffer], &kWholeScreen);
    OrderingTable_Add_4F8AA0(layer, &mScreenClippers[buffer].mBase);

    sFontDrawScreenSpace_5CA4B4 = true;
    // The string starts left of the window by the scroll offset; the window clip cuts off the part
    // of the leading character that has already gone by.
    mFont.DrawString_4337D0(ppOt, mLeading, screenX - mScrollOffset, static_cast<s16>(screenY), TPageAbr::eBlend_1, 1,
                            0, static_cast<Layer>(kLayer), kGrey, kGrey, kGrey, 0, FP_FromInteger(1), right,
                            sDisableFontFlicker_5C9304 ? 0 : kFlicker);
    sFontDrawScreenSpace_5CA4B4 = false;

    const s32 windowWidth = ScaleX_PsxToPc(right - left, 0);
    const PSX_RECT window = {static_cast<s16>(screenX), static_cast<s16>(screenY - kWindowAboveText),
                             static_cast<s16>(windowWidth), kWindowHeight};
    Init_PrimClipper_4F5B80(&mWindowClippers[buffer], &window);
    OrderingTable_Add_4F8AA0(layer, &mWindowClippers[buffer].mBase);

    if (pScreenManager_5BB5F4)
    {
        // Marks the strip under the text as changed, in the screen manager's current layer;
        // without a screen manager this is left out.
        pScreenManager_5BB5F4->InvalidateRect_40EC90(screenX, screenY, windowWidth, kDirtyHeight,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}
