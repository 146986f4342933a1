/*
 * Builds a burst of one head and up to four further pieces, lets them fly under gravity and draws
 * each at a size taken from its depth. The constructor chooses the animations by type, throws each
 * piece with the given velocity plus a random spread, and copies the head's colour, layer and
 * start position to the parts. The update moves head and parts by the same rule. mPartCount bounds
 * the later loops over the parts, so it must match what was initialised. The shift of the random
 * spread is a global shared by all bursts.
 */
#include "Effects/Gibs.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"

#include <iterator>

s16 sGibRandom_550E80 = 13;

const TintEntry sJexGibTints[] = {
    {1, 102, 102, 102},  {2, 102, 102, 80},   {3, 120, 90, 120},  {4, 102, 70, 90},   {5, 120, 102, 82},
    {6, 102, 102, 102},  {7, 102, 70, 90},    {8, 102, 102, 102}, {9, 102, 102, 102}, {10, 102, 102, 102},
    {11, 120, 90, 120},  {12, 120, 102, 82},  {13, 102, 102, 102}, {14, 120, 90, 80}, {-1, 102, 102, 102},
};

const TintEntry sTallekGibTints[] = {
    {1, 87, 103, 67},  {2, 87, 103, 67},  {3, 87, 103, 67},  {4, 87, 103, 67},  {5, 87, 103, 67},
    {6, 87, 103, 67},  {7, 87, 103, 67},  {8, 87, 103, 67},  {9, 87, 103, 67},  {10, 87, 103, 67},
    {11, 87, 103, 67}, {12, 87, 103, 67}, {13, 87, 103, 67}, {14, 87, 103, 67}, {-1, 87, 103, 67},
};

namespace {

// The head's, the arms' (parts 0 and 1) and the body pieces' (parts 2 and 3) animations of a type;
// all three come from the head's resource.
struct GibAnims
{
    s32 mHead;
    s32 mArms;
    s32 mBody;
};

// Indexed by GibType, so the rows must keep the enum's order. Rows 0 and 3 are equal: those two
// types differ only in tint. The row count is taken from the table, and the constructor's range
// check follows it.
constexpr GibAnims kGibAnims[] = {
    {1, 2, 3},    {27, 28, 29}, {30, 31, 31}, {1, 2, 3},    {4, 5, 6},    {25, 25, 25},
    {7, 8, 9},    {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20, 20},
};
constexpr s32 kGibTypeCount = static_cast<s32>(std::size(kGibAnims));

constexpr s32 kLifeFrames = 91;
constexpr s32 kHeadDrop = 2;
constexpr s16 kFarShift = 12;
constexpr s16 kLayerNear = 37;
constexpr s16 kLayerFar = 17;
constexpr s16 kSecondColouring = 63;
// Depth 0 is the playfield; 100 draws at half size.
constexpr s32 kDepthBase = 100;
constexpr s32 kFloorDepth = 15;
constexpr FixedPoint kGravity = FP_FromRaw(0x4000);
constexpr s32 kWindowWidth = 640;
constexpr s32 kWindowHeight = 240;

FixedPoint Half(FixedPoint v)
{
    return FP_Divide(v, FP(2));
}

FixedPoint Quarter(FixedPoint v)
{
    return FP_Divide(v, FP(4));
}

FixedPoint DepthScale(FixedPoint z, s16 makeSmaller)
{
    // Depth 0 gives 1, depth 25 gives 100 / 125 = 0.8 and depth 100 gives 0.5; makeSmaller halves
    // the result.
    const FixedPoint scale = FP_Divide(FP(kDepthBase), z + FP(kDepthBase));
    return makeSmaller ? Half(scale) : scale;
}

// Below the floor of the depth the piece bounces back.
void Fly(FixedPoint& x, FixedPoint& y, FixedPoint& z, FixedPoint dx, FixedPoint& dy, FixedPoint& dz)
{
    // The position moves before gravity is added, so a piece thrown at -3 rises by 3, then 2.75,
    // then 2.5.
    x += dx;
    y += dy;
    z += dz;
    dy += kGravity;
    if (z + FP(kDepthBase) < FP(kFloorDepth))
    {
        dz = -dz;
        z += dz;
    }
}

} // namespace

FixedPoint Gibs::Random_40FAF0(FixedPoint scale)
{
    // The byte becomes -128 to 127. With a shift of 12 and scale 1 the result runs from -8 to just
    // under 8; a shift of 13 doubles that and a scale of 0.5 halves it.
    const s32 spread = static_cast<s32>(Math_NextRandom()) - 128;
    return FP_Multiply(FP_FromRaw(spread * (1 << sGibRandom_550E80)), scale);
}

void Gibs::ctor_40FB40(GibType type, FixedPoint xpos, FixedPoint ypos, FixedPoint xVelocity, FixedPoint yVelocity,
                       FixedPoint scale, s16 bMakeSmaller)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    // Set before any return, because the destructor loops over this count.
    mPartCount = 0;

    const s32 typeIndex = static_cast<s32>(type);
    if (typeIndex < 0 || typeIndex >= kGibTypeCount)
    {
        // No caller passes one; nothing past the table is read and no piece is made.
        LOG_ERROR("Gibs of type " << typeIndex << " outside 0 to " << (kGibTypeCount - 1) << ": none made");
        mFlags.Set(kDead);
        mFlags.Set(kListAddFailed);
        return;
    }

    const GibAnims& anims = kGibAnims[typeIndex];
    const FlatAnimRecord head = AnimRec_Mivo(anims.mHead);
    const FlatAnimRecord arms = AnimRec_Mivo(anims.mArms);
    const FlatAnimRecord body = AnimRec_Mivo(anims.mBody);

    u8** ppAnim = Add_Resource_4DC130(ResourceManager::Resource_Anim, head.mResourceId);
    u8** ppPal = nullptr;
    // With a palette id of 0 no palette resource is requested, and the parts then skip
    // Load_Pal_40A530.
    if (head.mPaletteId)
    {
        ppPal = Add_Resource_4DC130(ResourceManager::Resource_Palt, PalRec_Mivo(head.mPaletteId).mResourceId);
    }

    Animation_Init_424E10(head.mFrameTableOffset, head.mMaxW, head.mMaxH, ppAnim, 1, 1);
    if (mFlags.Get(kListAddFailed))
    {
        return;
    }

    mSpriteScale = scale;
    mPosX = xpos;
    mPosY = ypos + FP(kHeadDrop);
    mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeFrames;

    // Both comparisons are exact. For the background, a depth of 100 makes DepthScale return the
    // same 0.5.
    if (scale == FP(1))
    {
        mZ = FixedPoint{};
        mAnimation.mRenderLayer = kLayerNear;
        mScale = 1;
    }
    else if (scale == FP_FromDouble(0.5))
    {
        mZ = FP(kDepthBase);
        mAnimation.mRenderLayer = kLayerFar;
        mScale = 0;
    }
    else
    {
        // Construction carries on, so the parts are still built and counted for the destructor.
        mFlags.Set(kDead);
    }

    mMakeSmaller = bMakeSmaller;

    const FixedPoint spreadX = Random_40FAF0(scale);
    mVelocityX = xVelocity + spreadX;
    if (!mMakeSmaller)
    {
        // Replaced below; the draws still count.
        const FixedPoint spreadY = Random_40FAF0(scale);
        mVelocityY = yVelocity + spreadY;
        const FixedPoint spreadZ = Random_40FAF0(scale);
        mDz = FP_Abs(Half(spreadZ));
    }
    // In the first burst the draws above used a shift of 13; from here on the spread is half as
    // wide, for the rest of this burst and for later ones.
    sGibRandom_550E80 = kFarShift;
    const FixedPoint spreadY = Random_40FAF0(scale);
    mVelocityY = Half(yVelocity + spreadY);
    const FixedPoint spreadZ = Random_40FAF0(scale);
    // The absolute value makes the depth grow, so the piece shrinks as it flies. At scale 1 a
    // spread of -8 gives 2 per frame, and a head starting at depth 0 is down to half its size
    // after 50 updates.
    mDz = FP_Abs(Quarter(spreadZ));

    // The colour must be settled before the parts are made, as each copies mRed, mGreen and mBlue.
    switch (type)
    {
        case GibType::eJex_0:
            SetTint_425600(sJexGibTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
            break;
        case GibType::eTallek_3:
            SetTint_425600(sTallekGibTints, static_cast<LevelIds>(gMap_5C3030.currentLevel));
            break;
        case GibType::eTallekSecondColouring_4:
            SetRGB(kSecondColouring, kSecondColouring, kSecondColouring);
            break;
        default:
            break;
    }

    mPartCount = kPartsUsed;
    for (s16 i = 0; i < kPartsUsed; i++)
    {
        GibPart& part = mParts[i];
        const FlatAnimRecord& rec = i < 2 ? arms : body;
        if (!part.mAnimation.Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this, rec.mMaxW,
                                         rec.mMaxH, ppAnim, 1, 0, 0))
        {
            // It may hold video memory or a palette already, and the destructor only cleans up the
            // parts counted.
            part.mAnimation.vCleanUp_40C630();
            mPartCount = i;
            mFlags.Set(kDead);
            return;
        }

        part.mAnimation.mRenderLayer = mAnimation.mRenderLayer;
        part.mAnimation.mSpriteScale = scale;
        part.mAnimation.mAnimFlags &= ~(AnimationBase::eBit16_Blending | AnimationBase::eBit15_SemiTrans);
        part.mAnimation.mRed = static_cast<u8>(mRed);
        part.mAnimation.mGreen = static_cast<u8>(mGreen);
        part.mAnimation.mBlue = static_cast<u8>(mBlue);

        part.mX = mPosX;
        part.mY = mPosY;
        part.mZ = mZ;

        const FixedPoint spreadDx = Random_40FAF0(scale);
        part.mDx = xVelocity + spreadDx;
        // Both draws are made ahead of the branch, so either branch uses up the same number of
        // random values.
        const FixedPoint spreadDy = Random_40FAF0(scale);
        const FixedPoint spreadDz = Random_40FAF0(scale);
        if (mMakeSmaller)
        {
            part.mDy = Half(yVelocity + spreadDy);
            part.mDz = FP_Abs(Quarter(spreadDz));
        }
        else
        {
            part.mDy = yVelocity + spreadDy;
            part.mDz = FP_Abs(Half(spreadDz));
        }

        if (ppPal)
        {
            part.mAnimation.Load_Pal_40A530(ppPal, 0);
        }
    }
}

void Gibs::dtor_410170()
{
    // After a failed Init_40A030 the count is the failing part's index, so just the parts before
    // it are cleaned up here.
    for (s16 i = 0; i < mPartCount; i++)
    {
        mParts[i].mAnimation.vCleanUp_40C630();
    }
}

void Gibs::vUpdate_410210()
{
    Fly(mPosX, mPosY, mZ, mVelocityX, mVelocityY, mDz);
    for (s16 i = 0; i < mPartCount; i++)
    {
        GibPart& part = mParts[i];
        Fly(part.mX, part.mY, part.mZ, part.mDx, part.mDy, part.mDz);
    }
    // The test is strict: a burst made at frame 1000 has an end frame of 1091 and is marked dead
    // at 1092.
    if (static_cast<s32>(sGnFrame_5C1B84) > mEndFrame)
    {
        mFlags.Set(kDead);
    }
}

void Gibs::vRender_4103A0(PrimHeader** ppOt)
{
    if (sNum_CamSwappers_5C1B66 > 0)
    {
        return;
    }

    // Computed afresh at each render, replacing the scale given to the constructor.
    mSpriteScale = DepthScale(mZ, mMakeSmaller);
    Render_424B90(ppOt);

    if (!pScreenManager_5BB5F4 || !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    const FixedPoint cx = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cy = pScreenManager_5BB5F4->mCameraOffset->y;
    for (s16 i = 0; i < mPartCount; i++)
    {
        GibPart& part = mParts[i];
        // The window is 640 wide in world units, not the camera's 368.
        if (part.mX < cx || part.mX > cx + FP(kWindowWidth) || part.mY < cy || part.mY > cy + FP(kWindowHeight))
        {
            continue;
        }
        Animation& anim = part.mAnimation;
        anim.mSpriteScale = DepthScale(part.mZ, mMakeSmaller);
        // The layer follows the drawn size: a part that started on the playfield goes to the rear
        // layer once its depth has grown, as at depth 25, where the scale is 0.8.
        anim.mRenderLayer = anim.mSpriteScale < FP(1) ? kLayerFar : kLayerNear;
        if (anim.mSpriteScale <= FP(1))
        {
            anim.vRender_40B820(FP_GetExponent(part.mX - cx), FP_GetExponent(part.mY - cy), ppOt, 0, 0);
            PSX_RECT rect{};
            anim.Get_Frame_Rect_409E10(&rect);
            pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                         static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
        }
    }
}
