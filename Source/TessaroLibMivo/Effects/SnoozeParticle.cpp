/*
 * Runs a snooze letter through two phases held in mState and draws the shape that belongs to each.
 * The constructor picks a random rise speed and wobble start; updates then carry the letter up
 * until it has climbed far enough or BurstAll switches it over, after which it fades, pops and
 * marks itself dead. Rendering reads what the last update left and links primitives stored inside
 * the object into the ordering table. Ending a letter only sets the dead flag, and the destructor
 * takes it off the drawables list.
 */
#include "Effects/SnoozeParticle.hpp"

#include "Animation/Animation.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoTypes.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Math/Math.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The sideways step of each frame, in whole units.
constexpr s16 kWobble[SnoozeParticle::kWobbleCount] = {1,  0,  0,  1,  0,  0,  1,  0,  1,  0,  1, 1, 1,
                                                       0,  1,  0,  1,  0,  0,  1,  0,  0,  0,  -1, 0, -1,
                                                       0,  -1, -1, -1, -1, -1, -1, 0,  -1, 0,  0};

struct Point
{
    s16 x;
    s16 y;
};

// The Z, joined in this order.
constexpr Point kLetter[4] = {{-4, -4}, {4, -4}, {-4, 4}, {4, 4}};

struct Ray
{
    Point inner;
    Point outer;
};
// The rays form three opposite pairs, each the other with both signs flipped. The inner ends lie
// at about the letter's own extent of 4 units, so the burst opens from where the Z was.
constexpr Ray kRays[SnoozeParticle::kRayCount] = {
    {{-3, -4}, {-6, -7}}, {{3, -4}, {6, -7}}, {{4, -1}, {7, -1}},
    {{-4, 1}, {-7, 1}},   {{-3, 4}, {-6, 7}}, {{3, 4}, {6, 7}},
};

// Five steps to full colour.
constexpr s16 kFullRed = 70;
constexpr s16 kFullGreen = 70;
constexpr s16 kFullBlue = 20;
constexpr s16 kRedStep = 14;
constexpr s16 kGreenStep = 14;
constexpr s16 kBlueStep = 4;

constexpr SoundEffect kSfxPop = static_cast<SoundEffect>(4);
constexpr s32 kBurstHalfSize = 8;
constexpr s32 kRoundUp = 11;

s32 Int(FixedPoint v)
{
    return FP_GetExponent(v);
}

// The product is cut to whole units, so small letters change shape in steps: a corner at 4 lands
// on 1 at size 0.4 and on 2 at size 0.7.
s32 Scaled(s16 v, FixedPoint size)
{
    return Int(FP_FromInteger(v) * size);
}

u8 Channel(s32 v)
{
    return static_cast<u8>(v);
}

} // namespace

// Only the state changes here; each letter fades and plays its own pop in its later updates. A
// letter that is already bursting is unaffected, since its countdown is not reset.
void SnoozeParticle::BurstAll()
{
    for (s32 i = 0; gBaseGameObject_list_BB47C4 && i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eSnoozeParticle_124)
        {
            static_cast<SnoozeParticle*>(obj)->mState = kBursting;
        }
    }
}

void SnoozeParticle::ctor_4B06F0(FixedPoint xpos, FixedPoint ypos, Layer layer, FixedPoint scale)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    mFlags.Set(kDrawable);
    SetType(MivoTypes::eSnoozeParticle_124);
    if (gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Push_Back(this);
    }

    mStartX = xpos;
    mStartY = ypos;
    mX = xpos;
    mY = ypos;

    const u8 riseDraw = Math_NextRandom();
    // Up is negative. The draw is 0 to 255, so the speed runs from 0.35 to just under 0.5 units a
    // frame and can't be zero, which the division for mGrowth relies on.
    mDy = -(FP_FromDouble(0.35) + FP_FromDouble(0.15) * FP_FromInteger(riseDraw) / FP_FromInteger(256));

    mLayer = static_cast<s16>(layer);
    mSize = scale * FP_FromDouble(0.4);
    // Spreads a growth of 0.3 over the frames the rise will take, whatever the speed. At 0.35 a
    // frame, 20 units take about 57 frames, so each adds about 0.005.
    mGrowth = FP_FromDouble(0.3) / (FP_FromInteger(kRise) / -mDy);

    mRed = 0;
    mGreen = 0;
    mBlue = 0;
    mState = kRising;
    mPopCountdown = 1;

    const u8 wobbleDraw = Math_NextRandom();
    // The start is 0 to 35, so the increment below leaves at most 36, the last entry of the table.
    mWobbleIndex = static_cast<s16>(wobbleDraw % 36);
    mDx = FP_FromInteger(kWobble[mWobbleIndex]);
    ++mWobbleIndex;
}

void SnoozeParticle::dtor_4B0900()
{
    if (mFlags.Get(kDrawable) && gObjList_drawables_5C1124)
    {
        gObjList_drawables_5C1124->Remove_Item_40CB60(this);
    }
}

void SnoozeParticle::Update_4B0980()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    // While a camera swap is under way the letter freezes in place, but the death check above has
    // already run and can still end it.
    if (sNum_CamSwappers_5C1B66 != 0)
    {
        return;
    }

    if (mState == kRising)
    {
        if (mY >= mStartY - FP_FromInteger(kRise))
        {
            // All three channels reach their limits on the same fifth step (14 * 5 = 70, 4 * 5 =
            // 20). If one got there sooner, this joint test would stop the others short.
            if (mRed < kFullRed && mGreen < kFullGreen && mBlue < kFullBlue)
            {
                mRed = static_cast<s16>(mRed + kRedStep);
                mGreen = static_cast<s16>(mGreen + kGreenStep);
                mBlue = static_cast<s16>(mBlue + kBlueStep);
            }
            mSize += mGrowth;
            if (mWobbleIndex > kWobbleCount - 1)
            {
                mWobbleIndex = 0;
            }
            mDx = FP_FromInteger(kWobble[mWobbleIndex]);
            mX += mDx;
            mY += mDy;
            ++mWobbleIndex;
        }
        else
        {
            // This update neither moves nor fades the letter, so the first burst picture has the
            // colours the letter ended with.
            mState = kBursting;
        }
        return;
    }

    mRed = static_cast<s16>(mRed / 2);
    mGreen = static_cast<s16>(mGreen / 2);
    mBlue = static_cast<s16>(mBlue / 2);
    mX += mDx;
    mY += mDy;
    // The countdown starts at 1, so the first bursting update only lowers it and the second plays
    // the pop. A full red of 70 goes to 35 and then 17.
    if (mPopCountdown <= 0)
    {
        SFX_Play_46FA90(kSfxPop, 0, mSize);
        mFlags.Set(kDead);
    }
    else
    {
        --mPopCountdown;
    }
}

void SnoozeParticle::Render_4B0AF0(PrimHeader** ppOt)
{
    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** ppSlot = OrderingTable_Layer(ppOt, mLayer);

    s32 left = 0;
    s32 top = 0;
    s32 right = 0;
    s32 bottom = 0;
    if (mState == kRising)
    {
        const s32 sx = Int(mX - FP_FromInteger(Int(camera.x)));
        const s32 sy = Int(mY - FP_FromInteger(Int(camera.y)));
        s16 xs[4] = {};
        s16 ys[4] = {};
        for (s32 i = 0; i < 4; ++i)
        {
            xs[i] = static_cast<s16>(ScaleX_PsxToPc(sx + Scaled(kLetter[i].x, mSize), kRoundUp));
            ys[i] = static_cast<s16>(sy + Scaled(kLetter[i].y, mSize));
        }
        Line_G4* pLine = &mLetter[buffer];
        LineG4_Init(pLine);
        Prim_SetXY0(pLine, xs[0], ys[0]);
        Prim_SetXY1(pLine, xs[1], ys[1]);
        Prim_SetXY2(pLine, xs[2], ys[2]);
        Prim_SetXY3(pLine, xs[3], ys[3]);
        // The corners get 80, 100, 70 and 50 percent of the colour, so a full red of 70 shades
        // from 56 to 70, 49 and 35 along the stroke.
        Prim_SetRGB0(pLine, Channel(mRed * 8 / 10), Channel(mGreen * 8 / 10), Channel(mBlue * 8 / 10));
        Prim_SetRGB1(pLine, Channel(mRed), Channel(mGreen), Channel(mBlue));
        Prim_SetRGB2(pLine, Channel(mRed * 7 / 10), Channel(mGreen * 7 / 10), Channel(mBlue * 7 / 10));
        Prim_SetRGB3(pLine, Channel(mRed / 2), Channel(mGreen / 2), Channel(mBlue / 2));
        Poly_Set_SemiTrans_4F8A60(&pLine->mBase, 1);
        OrderingTable_Add_4F8AA0(ppSlot, &pLine->mBase);
        // Points 0 and 3 are the Z's top left and bottom right, so they alone bound all four.
        // Reordering kLetter would break this box.
        left = xs[0];
        top = ys[0];
        right = xs[3];
        bottom = ys[3];
    }
    else
    {
        const s32 sx = Int(mX - camera.x);
        const s32 sy = Int(mY - camera.y);
        for (s32 i = 0; i < kRayCount; ++i)
        {
            Line_G2* pLine = &mRays[buffer][i];
            LineG2_Init(pLine);
            const Ray& ray = kRays[i];
            Prim_SetXY0(pLine, static_cast<s16>(ScaleX_PsxToPc(sx + Scaled(ray.inner.x, mSize), kRoundUp)),
                        static_cast<s16>(sy + Scaled(ray.inner.y, mSize)));
            Prim_SetXY1(pLine, static_cast<s16>(ScaleX_PsxToPc(sx + Scaled(ray.outer.x, mSize), kRoundUp)),
                        static_cast<s16>(sy + Scaled(ray.outer.y, mSize)));
            Prim_SetRGB0(pLine, Channel(mRed / 2), Channel(mGreen / 2), Channel(mBlue / 2));
            Prim_SetRGB1(pLine, Channel(mRed), Channel(mGreen), Channel(mBlue));
            Poly_Set_SemiTrans_4F8A60(&pLine->mBase, 1);
            OrderingTable_Add_4F8AA0(ppSlot, &pLine->mBase);
        }
        // The box has a fixed size, unlike the rays, whose ends reach 7 units times mSize. It has
        // room for them only while mSize stays near 1 or below.
        left = ScaleX_PsxToPc(sx - kBurstHalfSize, 0);
        top = sy - kBurstHalfSize;
        right = ScaleX_PsxToPc(sx + kBurstHalfSize, 0);
        bottom = sy + kBurstHalfSize;
    }

    // Added after the lines, so it is processed before them.
    Prim_SetTPage* pTPage = &mTPages[buffer];
    Init_SetTPage_4F5B60(pTPage, 1, 0, PSX_getTPage_4F60E0(TPageMode::e4Bit_0, TPageAbr::eBlend_1, 0, 0));
    OrderingTable_Add_4F8AA0(ppSlot, &pTPage->mBase);

    pScreenManager_5BB5F4->InvalidateRect_40EC90(left, top, right, bottom,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

void SnoozeParticle::vScreenChanged_4B1300()
{
    mFlags.Set(kDead);
}
