/*
 * Copies one message, measures it in font 1 and draws it centred until its frame count runs out.
 * Construction puts the object in the drawables list and gives the font room for each copy of the
 * text; each render then draws the copies and counts down. The render that reaches zero marks the
 * object dead, and destruction takes it off the list before releasing the font.
 */
#include "Screen/Text.hpp"

#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/DynamicArray.hpp"

#include <algorithm>
#include <cstring>

const u16 pal_554474[16] = {0x0000, 0x8421, 0x8842, 0x8C63, 0x9084, 0x14A5, 0x1CE7, 0x2108,
                            0x2529, 0x294A, 0x2D6B, 0x318C, 0x35AD, 0x3DEF, 0x4210, 0x4E73};

namespace {
// The middle of the 368-unit screen, and where the line sits.
constexpr s32 kCentreX = 184;
constexpr s32 kBaseY = 100;
constexpr s16 kTextLayer = 42;
constexpr s32 kMaxWidth = 640;
constexpr u8 kRed = 210;
constexpr u8 kGreen = 150;
constexpr u8 kBlue = 80;
// The shadowed form draws the text three times.
constexpr s32 kShadowCopies = 3;
} // namespace

Text::~Text()
{
    dtor_46AF80();
}

void Text::ctor_46ADA0(const char* message, s32 frames, s32 shadow)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kKeepOnDestroyAll);
    mFlags.Set(kDrawable);
    SetType(MivoTypes::eText_87);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }

    const char* source = message ? message : "";
    // The cut at 63 characters leaves the last of the 64 bytes of mText for the terminator.
    const std::size_t length = std::min<std::size_t>(std::strlen(source), kMaxLength);
    std::memcpy(mText, source, length);
    mText[length] = '\0';

    // The font's room is counted in characters drawn, not characters stored: a 10-character
    // message with a shadow asks for 30.
    const s32 copies = shadow ? kShadowCopies : 1;
    mFont.ctor_433590(static_cast<s32>(length) * copies, reinterpret_cast<const u8*>(pal_554474), &sFont1Context_5BC5C8);
    mTextWidth = static_cast<s16>(mFont.MeasureWidth_433700(mText));
    mYOffset = 0;
    mShadow = static_cast<s16>(shadow);
    mFramesLeft = frames;
}

void Text::dtor_46AF80()
{
    // The flag also records that the object is still listed, so a second call does not try to
    // remove it again.
    if (mFlags.Get(kDrawable))
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mFlags.Clear(kDrawable);
    }
    mFont.dtor_433540();
}

void Text::SetYPos_46AFB0(s32 /*unused*/, s16 y)
{
    mYOffset = y;
}

void Text::Render_46AFD0(PrimHeader** ppOt)
{
    // A text 100 units wide starts at 184 - 50 = 134. Nothing holds x at zero, so a text wider
    // than 368 starts left of the screen.
    const s32 x = kCentreX - mTextWidth / 2;
    const s16 y = static_cast<s16>(mYOffset + kBaseY);
    const Layer layer = static_cast<Layer>(kTextLayer);
    const FixedPoint one = FP_FromInteger(1);

    s32 slot = mFont.DrawString_4337D0(ppOt, mText, x, y, TPageAbr::eBlend_0, 1, 0, layer, kRed, kGreen, kBlue, 0, one,
                                       kMaxWidth, 0);
    // Each draw starts at the slot the previous one returned, so the three copies use separate
    // parts of the font's room.
    if (mShadow)
    {
        slot = mFont.DrawString_4337D0(ppOt, mText, x + 2, static_cast<s16>(y + 2), TPageAbr::eBlend_0, 1, 0, layer, 0,
                                       0, 0, slot, one, kMaxWidth, 0);
        mFont.DrawString_4337D0(ppOt, mText, x - 1, static_cast<s16>(y - 1), TPageAbr::eBlend_0, 1, 0, layer, 0, 0, 0,
                                slot, one, kMaxWidth, 0);
    }

    // A count of 1 is drawn once and dies in that same render. Testing for 1 or more keeps a zero
    // or negative count from ever reaching the kDead branch.
    if (mFramesLeft >= 1)
    {
        --mFramesLeft;
        if (mFramesLeft == 0)
        {
            mFlags.Set(kDead);
        }
    }
}
