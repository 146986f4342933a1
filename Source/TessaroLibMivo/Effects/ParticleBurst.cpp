/*
 * Runs a spray of pieces from one point through a simple perspective view. The constructor
 * allocates one block for the pieces, picks the animation from a table by burst type and gives
 * each piece a random velocity, which depends on the speed shift and scale being stored first.
 * Each update moves the pieces, bounces those that come too near the viewer and checks whether the
 * burst has ended. Rendering turns depth into sprite size and draws the first visible piece with
 * the burst's own animation, the rest with their own sprites.
 */
#include "Effects/ParticleBurst.hpp"

#include "Animation/AnimResources.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Logging/Logging.hpp"
#include "Map/Map.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <cstddef>
#include <limits>
#include <memory>
#include <new>

namespace {

constexpr u32 kHalvedAbove = 5;
constexpr s16 kFullScaleLayer = 39;
constexpr s16 kHalfScaleLayer = 20;
// 0.95: the pieces drawn as sprites start a little smaller than the burst.
constexpr s32 kSpriteScaleRaw = 0xF333;
constexpr s32 kGravityRaw = 0x4000;
constexpr s32 kShimmerMaskFullScale = 4;
constexpr s32 kShimmerMaskOtherScale = 2;

// Depth: the viewer's distance from the burst's plane, and how near the screen plane a piece bounces.
constexpr s32 kViewerDistance = 300;
// Compared with mZ + 300, so a piece turns back once its depth drops below -285.
constexpr s32 kScreenPlane = 15;
constexpr s32 kPerspective = 100;

constexpr s16 kClatterVolume = 25;
constexpr s16 kClatterVolumeSpread = 10;
constexpr u8 kClatterLeftBelow = 43;
constexpr u8 kClatterCentreBelow = 85;

constexpr s32 kWindowWidth = 640;
constexpr s32 kWindowHeight = 240;
constexpr u8 kShimmerDarkening = 6;

// When setsBlendMode or setsColour is false, the value left by the animation setup stays. The
// semiTransparent and blending flags are written either way, so false clears the bit.
struct BurstLook
{
    s32 animId;
    bool setsBlendMode;
    bool semiTransparent;
    bool blending;
    bool setsColour;
    u8 r;
    u8 g;
    u8 b;
};

// Indexed by BurstType; kind 4 loads no animation.
constexpr BurstLook kLooks[] = {
    {kBurstRocksAnimId, false, false, true, false, 0, 0, 0},
    {kBurstSticksAnimId, false, false, true, false, 0, 0, 0},
    {kBurstSparksAnimId, true, true, true, false, 0, 0, 0},
    {kBurstSparksAnimId, true, true, false, true, 254, 148, 18},
    {0, false, false, false, false, 0, 0, 0},
    {kBurstSparksAnimId, true, true, false, true, 0, 255, 32},
    {kBurstSparksAnimId, true, true, false, true, 127, 127, 127},
};
// Its empty row in kLooks stays in place so that types 5 and 6 still index their own rows.
constexpr s16 kNoAnimationType = 4;
constexpr u8 kSparkBlendMode = 1;

u8 Darkened(u8 channel)
{
    // The test stops the unsigned channel from wrapping: 4 becomes 0 rather than 254.
    return channel > kShimmerDarkening ? static_cast<u8>(channel - kShimmerDarkening) : 0;
}

void Darken(AnimationBase& anim)
{
    anim.mRed = Darkened(anim.mRed);
    anim.mGreen = Darkened(anim.mGreen);
    anim.mBlue = Darkened(anim.mBlue);
}

void SetFlag(u32& flags, u32 mask, bool on)
{
    flags = on ? (flags | mask) : (flags & ~mask);
}

} // namespace

void ParticleBurst::ctor_41CF50(FixedPoint xpos, FixedPoint ypos, u32 particleCount, FixedPoint scale, BurstType type,
                                s16 speedShift)
{
    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eParticleBurst_29);
    mType = type;

    // Counts up to 5 are kept as given, so the result is not monotonic: 5 makes five pieces but 6
    // makes three.
    if (particleCount > kHalvedAbove)
    {
        particleCount /= 2;
    }

    // Kept within 1 to 13 because the value is later used as a shift count, and as a fraction of
    // 13 that sets the drawn size.
    if (speedShift > kMaxSpeedShift)
    {
        mSpeedShift = kMaxSpeedShift;
    }
    else if (speedShift <= 0)
    {
        mSpeedShift = kMinSpeedShift;
    }
    else
    {
        mSpeedShift = speedShift;
    }
    mSpriteScale = scale;

    // The size is worked out in 64 bits: a count too large for the piece count is refused before
    // it could wrap into a small block.
    if (particleCount > static_cast<u32>(std::numeric_limits<s16>::max()))
    {
        LOG_ERROR("A burst of " << particleCount << " pieces is more than a burst holds");
        mFlags.Set(kDead);
        return;
    }
    // Heap blocks are only 4-byte aligned; the pieces hold pointers.
    const std::size_t pieceBytes = std::size_t{particleCount} * sizeof(BurstPiece);
    // The extra alignof(BurstPiece) bytes leave room for std::align to move the start forward and
    // still fit every piece.
    const std::size_t blockBytes = pieceBytes + alignof(BurstPiece);
    mPiecesResource = ResourceManager::Allocate_New_Locked_Resource_49BF40(kPiecesResourceType, 0,
                                                                          static_cast<u32>(blockBytes));
    if (!mPiecesResource)
    {
        mFlags.Set(kDead);
        return;
    }
    void* pieces = *mPiecesResource;
    std::size_t space = blockBytes;
    mPieces = static_cast<BurstPiece*>(std::align(alignof(BurstPiece), pieceBytes, pieces, space));
    // The block is raw memory, so each piece is constructed in place before use. mParticleCount is
    // set only afterwards, and the destructor relies on it to know how many pieces to destroy.
    for (u32 i = 0; i < particleCount; ++i)
    {
        new (&mPieces[i]) BurstPiece{};
    }
    mParticleCount = static_cast<s16>(particleCount);

    const s16 kind = static_cast<s16>(type);
    // Type 4 and values outside the table skip the animation. The burst still moves and can
    // clatter, but the render leaves early because there is no animation resource.
    if (kind >= 0 && kind < static_cast<s16>(std::size(kLooks)) && kind != kNoAnimationType)
    {
        const BurstLook& look = kLooks[kind];
        const FlatAnimRecord record = AnimRec_Mivo(look.animId);
        u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, record.mResourceId);
        Animation_Init_424E10(record.mFrameTableOffset, record.mMaxW, record.mMaxH, ppRes, 1, 1);
        if (look.setsBlendMode)
        {
            mAnimation.mBlendMode = kSparkBlendMode;
        }
        SetFlag(mAnimation.mAnimFlags, AnimationBase::eBit15_SemiTrans, look.semiTransparent);
        SetFlag(mAnimation.mAnimFlags, AnimationBase::eBit16_Blending, look.blending);
        if (look.setsColour)
        {
            mAnimation.mRed = look.r;
            mAnimation.mGreen = look.g;
            mAnimation.mBlue = look.b;
        }
    }

    // Returning here leaves the sprites without a parent and the pieces without speed. The pieces
    // are already constructed and counted, so the destructor can still clean them up.
    if (mFlags.Get(kListAddFailed))
    {
        mFlags.Set(kDead);
        return;
    }

    if (FP_Equal(scale, FP_FromInteger(1)))
    {
        mScale = 1;
        mAnimation.mRenderLayer = kFullScaleLayer;
    }
    else
    {
        mScale = 0;
        mAnimation.mRenderLayer = kHalfScaleLayer;
    }

    // A burst made on frame 1000 ends at 1091. The update compares with "less than", so the one on
    // frame 1092 flags it dead.
    mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + kLifeFrames;
    mPosX = xpos;
    mPosY = ypos;

    constexpr u32 kCopiedFlags = AnimationBase::eBit15_SemiTrans | AnimationBase::eBit16_Blending;
    for (s32 i = 0; i < mParticleCount; ++i)
    {
        BurstPiece& piece = mPieces[i];
        AnimationUnknown& sprite = piece.mSprite;
        // Flags, colour and layer are copied from the burst's animation, so this loop has to come
        // after the look and layer have been applied.
        sprite.mParent = &mAnimation;
        sprite.mRenderLayer = mAnimation.mRenderLayer;
        sprite.mSpriteScale = FP_Multiply(FP_FromRaw(kSpriteScaleRaw), mSpriteScale);
        sprite.mAnimFlags |= AnimationBase::eBit3_Render | AnimationBase::eBit25_FrameInVram;
        // Clears just the two transparency bits in the sprite and takes them from the parent; its
        // other flags, including the two set above, are kept.
        sprite.mAnimFlags = (sprite.mAnimFlags & ~kCopiedFlags) | (mAnimation.mAnimFlags & kCopiedFlags);
        sprite.mRed = mAnimation.mRed;
        sprite.mGreen = mAnimation.mGreen;
        sprite.mBlue = mAnimation.mBlue;

        piece.mX = mPosX;
        piece.mY = mPosY;
        piece.mZ = FixedPoint{};
        Random_Speed_41CEE0(&piece.mDx);
        Random_Speed_41CEE0(&piece.mDy);
        FixedPoint dz;
        Random_Speed_41CEE0(&dz);
        // The depth speed is made zero or negative, so no piece starts out moving away from the
        // viewer.
        piece.mDz = FP_Negate(FP_Abs(dz));
    }
}

ParticleBurst::~ParticleBurst()
{
    if (mPiecesResource)
    {
        if (mPieces)
        {
            // The pieces have to be destroyed before their block is freed. The block is freed
            // through its handle, since mPieces may point past its start.
            std::destroy_n(mPieces, mParticleCount);
        }
        ResourceManager::FreeResource_49C330(mPiecesResource);
        mPiecesResource = nullptr;
        mPieces = nullptr;
    }
}

FixedPoint* ParticleBurst::Random_Speed_41CEE0(FixedPoint* random)
{
    const s32 b = Math_NextRandom();
    // The byte is centred to -128..127. With shift 13 and scale 1.0 the speed runs from -16.0 to
    // 15.875 per update; with shift 9 it runs from -1.0 to about 0.99. Multiplying by a power of
    // two avoids left-shifting a negative number.
    const FixedPoint speed = FP_FromRaw((b - 128) * (1 << mSpeedShift));
    *random = FP_Multiply(speed, mSpriteScale);
    return random;
}

void ParticleBurst::vUpdate_41D590()
{
    const s32 mask = FP_Equal(mSpriteScale, FP_FromInteger(1)) ? kShimmerMaskFullScale : kShimmerMaskOtherScale;
    for (s32 i = 0; i < mParticleCount; ++i)
    {
        BurstPiece& piece = mPieces[i];
        FP_AddAssign(piece.mX, piece.mDx);
        FP_AddAssign(piece.mY, piece.mDy);
        FP_AddAssign(piece.mZ, piece.mDz);
        // Gravity of 0.25 is added after the move, so it first affects the position on the next
        // update.
        FP_AddAssign(piece.mDy, FP_FromRaw(kGravityRaw));
        if (mSpeedShift == kShimmerSpeedShift)
        {
            // With mask 4 a piece steps right for four frames and left for four; with mask 2 it
            // changes every two frames. Adding the index staggers neighbouring pieces.
            if (((static_cast<s32>(sGnFrame_5C1B84) + i) & mask) == 0)
            {
                FP_AddAssign(piece.mX, FP_FromInteger(1));
            }
            else
            {
                FP_SubtractAssign(piece.mX, FP_FromInteger(1));
            }
        }

        if (FP_Less(FP_Add(piece.mZ, FP_FromInteger(kViewerDistance)), FP_FromInteger(kScreenPlane)))
        {
            piece.mDz = FP_Negate(piece.mDz);
            // This undoes the depth step just taken: a piece going from -281 to -286 at speed -5
            // returns to -281 with speed 5. It is then outside the bounce range and moving away,
            // so it does not clatter again on the next update.
            FP_AddAssign(piece.mZ, piece.mDz);

            const s16 spread = Math_RandomRange_496AB0(-kClatterVolumeSpread, kClatterVolumeSpread);
            // Louder while the burst is young; past its end frame (its last update) nothing is added.
            const u32 now = sGnFrame_5C1B84;
            const u32 end = static_cast<u32>(mEndFrame);
            const u32 framesLeft = end >= now ? end - now : 0;
            const s16 volume = static_cast<s16>(kClatterVolume + spread + framesLeft / kLifeFrames);
            const u8 side = Math_NextRandom();
            CameraPos direction = CameraPos::eCamRight_4;
            // Bytes 0 to 42 play on the left, 43 to 84 in the centre and the remaining values on
            // the right.
            if (side < kClatterLeftBelow)
            {
                direction = CameraPos::eCamLeft_3;
            }
            else if (side < kClatterCentreBelow)
            {
                direction = CameraPos::eCamCurrent_0;
            }
            SFX_Play_46FC20(static_cast<SoundEffect>(kClatterEffect), volume, direction, FP_FromInteger(1));
        }
    }

    if (mEndFrame < static_cast<s32>(sGnFrame_5C1B84))
    {
        mFlags.Set(kDead);
    }
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
}

void ParticleBurst::vRender_41D7B0(PrimHeader** ppOt)
{
    // A burst that loaded no animation has nothing to show its pieces with.
    if (sNum_CamSwappers_5C1B66 || !mAnimation.mAnimRes || !pScreenManager_5BB5F4 ||
        !pScreenManager_5BB5F4->mCameraOffset)
    {
        return;
    }
    mAnimation.mSpriteScale = mSpriteScale;
    const FixedPoint cx = pScreenManager_5BB5F4->mCameraOffset->x;
    const FixedPoint cy = pScreenManager_5BB5F4->mCameraOffset->y;
    const FixedPoint right = FP_Add(cx, FP_FromInteger(kWindowWidth));
    const FixedPoint bottom = FP_Add(cy, FP_FromInteger(kWindowHeight));
    // A lower speed shift also shrinks the pieces: 13 gives a factor of 1.0, and 9 gives about
    // 0.69.
    const FixedPoint shiftFactor = FP_Divide(FP_FromInteger(mSpeedShift), FP_FromInteger(kMaxSpeedShift));

    bool drawnOwn = false;
    for (s32 i = 0; i < mParticleCount; ++i)
    {
        BurstPiece& piece = mPieces[i];
        if (FP_Less(piece.mX, cx) || FP_Greater(piece.mX, right) || FP_Less(piece.mY, cy) ||
            FP_Greater(piece.mY, bottom))
        {
            continue;
        }

        // At scale 1.0 and shift 13, a piece in the burst's plane is drawn at 100/300, about 0.33.
        // It reaches 1.0 at depth -200, and nearer than that it is skipped until it moves back.
        FixedPoint s = FP_Divide(FP_FromInteger(kPerspective), FP_Add(piece.mZ, FP_FromInteger(kViewerDistance)));
        s = FP_Multiply(s, mSpriteScale);
        s = FP_Multiply(s, shiftFactor);
        // Too close to the viewer.
        if (FP_Greater(s, FP_FromInteger(1)))
        {
            continue;
        }

        const s32 screenX = FP_GetExponent(FP_Subtract(piece.mX, cx));
        const s32 screenY = FP_GetExponent(FP_Subtract(piece.mY, cy));
        PSX_RECT rect{};
        // Set only after the window and size tests, so if piece 0 is not visible the next visible
        // one uses the burst's animation. That draw comes first because the other sprites show the
        // frame it decoded.
        if (!drawnOwn)
        {
            drawnOwn = true;
            mAnimation.mSpriteScale = s;
            mAnimation.vRender_40B820(screenX, screenY, ppOt, 0, 0);
            if (mSpeedShift == kShimmerSpeedShift)
            {
                // Colours fade per draw, not per update. Starting from 254, 148, 18, blue is gone
                // after 3 draws, green after 25 and red after 43, so orange turns to red on the
                // way out.
                Darken(mAnimation);
            }
            mAnimation.Get_Frame_Rect_409E10(&rect);
        }
        else
        {
            piece.mSprite.mSpriteScale = s;
            piece.mSprite.vRender_40C690(screenX, screenY, ppOt, 0, 0);
            if (mSpeedShift == kShimmerSpeedShift)
            {
                Darken(piece.mSprite);
            }
            piece.mSprite.GetRenderedSize_40C980(&rect);
        }
        pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}
