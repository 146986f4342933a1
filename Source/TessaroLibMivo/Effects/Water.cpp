/*
 * Runs a stream of falling drops from a map record: construction copies the record's settings,
 * allocates one block of drop slots and prepares two textured quads per slot. Each update then
 * moves a small state machine that decides how many drops to add, and afterwards steps the live
 * ones, which fall, splash once and free their slot. Rendering only reads the slots and fills the
 * quad of the current display buffer. The live count, the search index and the slots' enabled
 * marks must agree, because the search for a free slot relies on them. Destruction writes the
 * state back to the record.
 */
#include "Effects/Water.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoTypes.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Particle.hpp"
#include "Errors/Errors.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Psx/Psx.hpp"
#include "Psx/PsxDisplay.hpp"
#include "Renderer/ScreenScale.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <sstream>

namespace {

constexpr s32 kDropAnimId = 707;
constexpr s32 kSplashAnimId = 704;
constexpr s32 kSplashResourceId = 369;

constexpr SoundEffect kSfxStart = static_cast<SoundEffect>(94);
constexpr SoundEffect kSfxStream = static_cast<SoundEffect>(95);
constexpr SoundEffect kSfxStop = static_cast<SoundEffect>(96);
constexpr s16 kVolume = 40;

constexpr s16 kDropLayer = 39;
constexpr s16 kBigSplashTime = 15;
// 0.5 in 16.16 fixed point, added to the fall speed after the move: a drop starting at rest has
// fallen 0, 0.5 and 1.5 after its first three updates.
constexpr s32 kGravityRaw = 0x8000;
constexpr s16 kDirtyMargin = 6;
constexpr FixedPoint kQuarter = FP_FromRaw(0x4000);
constexpr FixedPoint kHalf = FP_FromRaw(0x8000);

[[noreturn]] void BadState(const Path_TLV* pTlv)
{
    std::ostringstream text;
    // The state is widened to s32 so that the stream prints a number and not a character.
    text << "Water record at (" << pTlv->mTopLeft.x << ", " << pTlv->mTopLeft.y << ") of level "
         << gMap_5C3030.currentLevel << " path " << gMap_5C3030.currentPath << " holds state "
         << static_cast<s32>(pTlv->mTlvState) << ", above the last state 4";
    Sys_FatalError(text.str().c_str());
}

// With no screen manager or no camera offset the result is (0, 0), which leaves map and screen
// coordinates equal for the callers.
FP_Point CameraPosition()
{
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        return *pScreenManager_5BB5F4->mCameraOffset;
    }
    return FP_Point{};
}

// Uses the stream's own position, the top left corner of its record, so its sounds come from one
// place wherever the drops are.
CameraPos DirectionOf(const Water& water)
{
    return gMap_5C3030.GetDirection_4811A0(water.mLevelId, water.mPathId, water.mPosX, water.mPosY);
}

// FP_FromInteger(whole) * v, for a whole number of 0 to 255: with no fraction on one side the
// general product's other terms are 0, leaving one multiply of the magnitudes, rounded the same.
FixedPoint WholeTimes(s16 whole, FixedPoint v)
{
    // Negating as unsigned keeps the lowest s32 value defined. Example: 12 times 1.5 is 12 *
    // 0x18000 = 0x120000, which is 18.
    const u32 magnitude = v.fpValue < 0 ? 0u - static_cast<u32>(v.fpValue) : static_cast<u32>(v.fpValue);
    const u32 product = magnitude * static_cast<u32>(whole);
    return FP_FromRaw(static_cast<s32>(v.fpValue < 0 ? 0u - product : product));
}

// v * 0.75 as the general product rounds it, toward zero: 0.75 has no whole part, leaving two of
// its terms.
FixedPoint ThreeQuartersOf(FixedPoint v)
{
    constexpr u32 kThreeQuartersRaw = 0xC000;
    const u32 magnitude = v.fpValue < 0 ? 0u - static_cast<u32>(v.fpValue) : static_cast<u32>(v.fpValue);
    // The whole part and the fraction are multiplied apart so that each product fits 32 bits. For
    // 2.5 (0x28000) the terms are 0x18000 and 0x6000, together 0x1E000, or 1.875.
    const u32 product = kThreeQuartersRaw * (magnitude >> 16) + (((magnitude & 0xFFFF) * kThreeQuartersRaw) >> 16);
    return FP_FromRaw(static_cast<s32>(v.fpValue < 0 ? 0u - product : product));
}

// A random byte times 512 as a raw value: 0 to just under 2.
FixedPoint SplashSpread()
{
    const u8 r = Math_NextRandom();
    // Taking off 1 centres the range: a byte of 0 gives -1, 128 gives 0 and 255 gives 0xFE00 raw,
    // about 0.992.
    return FP_FromRaw(static_cast<s32>(r) * 512) - FP(1);
}

} // namespace

void Water::ctor_4E02C0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 dropCount = ReadRecordField<s16>(pTlv, WaterRecord::kDropCount);
    const s16 switchId = ReadRecordField<s16>(pTlv, WaterRecord::kSwitchId);
    const s16 smallSplashTime = ReadRecordField<s16>(pTlv, WaterRecord::kSmallSplashTime);
    const s16 speed = ReadRecordField<s16>(pTlv, WaterRecord::kSpeed);
    const s16 unused = ReadRecordField<s16>(pTlv, WaterRecord::kSpeed + 2);
    const s16 duration = ReadRecordField<s16>(pTlv, WaterRecord::kDuration);
    if (pTlv->mTlvState > kOff)
    {
        BadState(pTlv);
    }

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eNone_0);
    // Known before anything can fail, so that the record gets its own state back.
    mRecordId = tlvInfo;
    mTlvInfo = tlvInfo;
    // The destructor stores only kStart, kFlowing or kOff for a stream it saves, so a stream made
    // again either flows at once or waits for its switch.
    mState = pTlv->mTlvState;

    const FlatAnimRecord drop = AnimRec_Mivo(kDropAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, drop.mResourceId);
    // mDropCount is still 0 and mDrops null here, so the destructor has no slots to destroy and
    // just hands the record its state back.
    if (!ppRes)
    {
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }
    Animation_Init_424E10(drop.mFrameTableOffset, drop.mMaxW, drop.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit25_FrameInVram;
    mAnimation.mAnimFlags &= ~AnimationBase::eBit15_SemiTrans;
    // Splash looks for this resource at index 1 of mResources, so it is added after the drop's
    // own.
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kSplashResourceId);
    const FlatAnimRecord splash = AnimRec_Mivo(kSplashAnimId);
    mSplashFrameTable = splash.mFrameTableOffset;
    mSplashMaxW = splash.mMaxW;
    mSplashMaxH = splash.mMaxH;

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);

    const FP_Point camera = CameraPosition();
    const s32 camX = FP_GetExponent(camera.x);
    const s32 camY = FP_GetExponent(camera.y);
    // The area is kept relative to the camera, the space the drops live in, while mPosX and mPosY
    // stay in map coordinates for the camera tests. A record edge at 1000 with the camera at 900
    // gives 100.
    mAreaX1 = static_cast<s16>(pTlv->mTopLeft.x - camX);
    mAreaY1 = static_cast<s16>(pTlv->mTopLeft.y - camY);
    mAreaX2 = static_cast<s16>(pTlv->mBottomRight.x - camX);
    mAreaY2 = static_cast<s16>(pTlv->mBottomRight.y - camY);

    // Only the upper end is limited. A count of zero or less passes through and is caught by the
    // test before the allocation and by the loops.
    mDropCount = std::min(dropCount, kMaxDrops);
    mSwitchId = switchId;
    mSmallSplashTime = smallSplashTime;
    mSpeed = speed;
    mUnused = unused;
    mDuration = duration;
    // The record's speed counts in 1/256 of a unit per update: 128 becomes 0x8000 raw, a drift of
    // 0.5.
    mSplashDrift = FP_FromRaw(static_cast<s32>(speed) * 256);
    mDropDrift = mSplashDrift;

    mHalfWidth = FP_FromInteger((mAreaX2 - mAreaX1) / 2);
    mCentreX = FP_FromInteger(mAreaX1) + mHalfWidth;
    mSplashCounter = 0;

    // A stream of no drops has no block and simply waits.
    if (mDropCount > 0)
    {
        // Heap blocks are only 4-byte aligned; the quads hold pointers.
        const std::size_t dropBytes = static_cast<std::size_t>(mDropCount) * sizeof(WaterDrop);
        // The extra alignof(WaterDrop) bytes leave room for std::align to move the start forward
        // and still fit every slot.
        mBlockBytes = static_cast<s32>(dropBytes + alignof(WaterDrop));
        mDropBlock = ResourceManager::Allocate_New_Locked_Resource_49BF40(kDropBlockType, 0,
                                                                         static_cast<u32>(mBlockBytes));
        // From here on mDropCount can be positive while mDrops is null, which is why later code
        // tests mDrops as well as the count.
        if (!mDropBlock)
        {
            mFlags.Set(kDead);
            return;
        }
        void* first = *mDropBlock;
        std::size_t space = static_cast<std::size_t>(mBlockBytes);
        mDrops = static_cast<WaterDrop*>(std::align(alignof(WaterDrop), dropBytes, first, space));
    }

    if (mState == kFlowing)
    {
        // The other states set the end frame when they enter kFlowing; a stream restored as
        // flowing skips that step, and its full duration starts again here.
        mEndFrame = static_cast<s32>(sGnFrame_5C1B84) + mDuration;
    }
    mWaterFlags &= ~kDone;
    mLiveDrops = 0;
    mSearchIndex = 0;

    const u32 flags = mAnimation.mAnimFlags;
    // 0, 1 and 2 stand for 4-, 8- and 16-bit texels, the values cast to TPageMode below.
    mTextureMode = (flags & AnimationBase::eBit13_Is8Bit) ? 1 : ((flags & AnimationBase::eBit14_Is16Bit) ? 2 : 0);
    const PSX_RECT& vram = mAnimation.mVramRect;
    // Video memory x counts 16-bit units and a texture page starts every 64 of them, while the
    // quads need texels. For x = 650 the offset is 10, which becomes 20 for 8-bit frames and 40
    // for 4-bit ones.
    s32 left = vram.x & 63;
    if (mTextureMode == 1)
    {
        left *= 2;
    }
    else if (mTextureMode == 0)
    {
        left *= 4;
    }
    const s32 top = vram.y & 255;
    mAnimation.Get_Frame_Width_Height_40C400(&mFrameWidth, &mFrameHeight);
    const u8 uLeft = static_cast<u8>(left);
    const u8 vTop = static_cast<u8>(top);
    // The right and bottom coordinates name the last texel of the frame, hence the -1: a frame 8
    // wide at 20 spans 20 to 27.
    const u8 uRight = static_cast<u8>(left + mFrameWidth - 1);
    const u8 vBottom = static_cast<u8>(top + mFrameHeight - 1);
    const u16 tpage = static_cast<u16>(
        PSX_getTPage_4F60E0(static_cast<TPageMode>(mTextureMode), TPageAbr::eBlend_3, vram.x, vram.y));
    const u16 clut = static_cast<u16>(PSX_getClut_4F6350(mAnimation.mPalX, mAnimation.mPalY));

    for (s32 i = 0; i < mDropCount; ++i)
    {
        // The block is raw memory, so each slot is constructed in place before use. Texture,
        // palette and blending are set once here; rendering changes only the corners.
        WaterDrop* slot = new (&mDrops[i]) WaterDrop{};
        slot->enabled = 0;
        // Both display buffers draw from their own quad, so both are set up.
        for (Poly_FT4& quad : slot->quads)
        {
            PolyFT4_Init(&quad);
            Poly_Set_SemiTrans_4F8A60(&quad.mBase, 1);
            Poly_Set_Blending_4F8A20(&quad.mBase, 1);
            Prim_SetClut(&quad, clut);
            Prim_SetTexturePage(&quad, tpage);
            Prim_SetUV0(&quad, uLeft, vTop);
            Prim_SetUV1(&quad, uRight, vTop);
            Prim_SetUV2(&quad, uLeft, vBottom);
            Prim_SetUV3(&quad, uRight, vBottom);
        }
    }

    // The palette's second colour is made transparent black.
    const PSX_RECT pixel{static_cast<s16>(mAnimation.mPalX + 1), mAnimation.mPalY, 1, 1};
    // The 1 by 1 rectangle covers a single 16-bit colour, so two bytes are read.
    const u8 black[2] = {0, 0};
    PSX_LoadImage_4F5FB0(&pixel, black);
    mSoundChannels = 0;
}

// Also runs after construction gave up early, so each step allows for a missing block or missing
// slots. The slots are destroyed before the block that holds them is freed.
void Water::dtor_4E0880()
{
    if (mDropBlock)
    {
        if (mDrops)
        {
            std::destroy_n(mDrops, std::max<s16>(mDropCount, 0));
        }
        ResourceManager::FreeResource_49C330(mDropBlock);
        mDropBlock = nullptr;
        mDrops = nullptr;
    }
    StopHeldChannels();
    // The two passing states are saved as the state they lead to, since the emit count they depend
    // on is not kept in the record.
    s16 saved = mState;
    if (saved == kStartingUp)
    {
        saved = kFlowing;
    }
    else if (saved == kRunningDown)
    {
        saved = kOff;
    }
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mRecordId), saved, 0, (mWaterFlags & kDone) ? 1 : 0);
}

// Clearing the mask makes a second call harmless; otherwise it could cut off channels that have
// since been given to another sound. It also lets the update start the stream sound again, since
// that happens only while the mask is 0.
void Water::StopHeldChannels()
{
    if (mSoundChannels)
    {
        SND_Stop_Channels_Mask_4CA810(static_cast<u32>(mSoundChannels));
        mSoundChannels = 0;
    }
}

void Water::vStopAudio_4E1800()
{
    StopHeldChannels();
}

// A camera change within the same path only silences the stream. A change of level or path also
// ends it.
void Water::vScreenChanged_4E1780()
{
    StopHeldChannels();
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel || gMap_5C3030.currentPath != gMap_5C3030.nextPath)
    {
        mFlags.Set(kDead);
    }
}

// Puts one drop into a free slot at the top of the area, or does nothing when the slots are full
// or were never allocated.
void Water::Add_Water_Particle_4E09A0()
{
    if (mLiveDrops >= mDropCount || !mDrops)
    {
        return;
    }
    s16 idx = mSearchIndex;
    // The loop ends only because the test above guarantees a free slot. It walks downwards and
    // wraps from 0 to the last slot; after a drop has died the search starts on its slot and stops
    // there at once if it is still free.
    while (mDrops[idx].enabled)
    {
        idx = static_cast<s16>(idx - 1);
        if (idx < 0)
        {
            idx = static_cast<s16>(mDropCount - 1);
        }
    }
    WaterDrop& drop = mDrops[idx];

    const u8 angle = Math_NextRandom();
    const u8 radiusByte = Math_NextRandom();
    const FixedPoint r = FP_FromRaw(static_cast<s32>(radiusByte) * 256);
    const FixedPoint spread = r * mHalfWidth;
    // Angle and radius place the drop on a disc as wide as the area: the sine part spreads it
    // sideways around the centre, the cosine part gives its depth. The radius byte over 256 stays
    // just under 1, so spread stays below the half width.
    drop.x = Math_Sine_496DD0(angle) * (spread + FP(1)) + mCentreX;
    drop.z = Math_Cosine_496CD0(angle) * spread;
    drop.y = FP_FromInteger(mAreaY1);
    drop.dx = mDropDrift;
    drop.dy = FixedPoint{};
    drop.dz = FixedPoint{};
    drop.enabled = 1;
    drop.kind = WaterDrop::kFalling;
    mLiveDrops = static_cast<s16>(mLiveDrops + 1);
}

// Call this only for an enabled slot, once per drop: a second call would lower mLiveDrops below
// the true count, and Add_Water_Particle_4E09A0 could then search a full block without end.
void Water::Disable_Water_Particle_4E0B10(s16 idx)
{
    mDrops[idx].enabled = 0;
    mLiveDrops = static_cast<s16>(mLiveDrops - 1);
    mSearchIndex = idx;
}

void Water::AddDrops(s16 count)
{
    for (s16 i = 0; i < count && mLiveDrops < mDropCount; ++i)
    {
        Add_Water_Particle_4E09A0();
    }
}

// Inline into the update's loop: every live drop takes it every update; a splash is rare.
inline void Water::UpdateDrop(WaterDrop& drop, s16 idx)
{
    // The move uses the speeds from before this update's gravity and drag.
    drop.x += drop.dx;
    drop.y += drop.dy;
    drop.z += drop.dz;
    drop.dy += FP_FromRaw(kGravityRaw);
    // The timer also runs down while a drop falls, but only splashes look at it, and Splash sets
    // it afresh.
    drop.timer = static_cast<s16>(drop.timer - 1);

    if (drop.kind == WaterDrop::kFalling)
    {
        // Drag takes an eighth of the sideways speed per update: 0x8000 raw becomes 0x7000.
        drop.dx -= FP_FromRaw(drop.dx.fpValue >> 3);
        if (FP_GetExponent(drop.y) > mAreaY2)
        {
            Splash(drop);
        }
        return;
    }

    drop.dz -= FP_FromRaw(drop.dz.fpValue >> 3);
    drop.dx -= FP_FromRaw(drop.dx.fpValue >> 3);
    // Splash sets the timer after this update's decrement, so a big splash with time 15 is removed
    // in the 15th update after it.
    if (drop.timer == 0)
    {
        Disable_Water_Particle_4E0B10(idx);
    }
}

// Order matters here: the death event is tested before the freeze so that a frozen stream can
// still be ended, and the state step runs before the drops move, so a new drop takes its first
// step in the update that adds it.
void Water::vUpdate_4E0B50()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    if (gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        mFramesOutside = 0;
    }
    else
    {
        mFramesOutside++;
    }
    // The first 90 updates in a row outside the camera still run in full; from the 91st on states,
    // timers and drops stand still until the camera returns and the counter goes back to 0.
    if (mFramesOutside > kOutsideFramesBeforeFreeze)
    {
        return;
    }

    const CameraPos direction = DirectionOf(*this);
    const bool switchOn = SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) != 0;
    const s32 frame = static_cast<s32>(sGnFrame_5C1B84);
    // One step of emission per 32 drops: 128 drops give 4, and fewer than 32 give 0, which skips
    // the gradual start and the run-down.
    const s16 runDownStart = static_cast<s16>(mDropCount >> 5);
    switch (mState)
    {
    case kStart:
        // A new stream whose switch is already on begins at full flow with its sound, without the
        // start-up phase.
        mSplashCounter = 0;
        if (switchOn)
        {
            mState = kFlowing;
            mEndFrame = frame + mDuration;
            mSoundChannels = SFX_Play_46FC20(kSfxStream, kVolume, direction, FP(1));
        }
        else
        {
            mState = kOff;
        }
        break;

    case kStartingUp:
        // The count grows on every fourth frame, so a stream of 128 adds 1, 2 and then 3 drops an
        // update, and turns to flowing when the count reaches 4.
        if ((frame % 4) == 0)
        {
            mEmitCount = static_cast<s16>(mEmitCount + 1);
        }
        if (mEmitCount > 3 && !mSoundChannels)
        {
            mSoundChannels = SFX_Play_46FC20(kSfxStream, kVolume, direction, FP(1));
        }
        if (mEmitCount < runDownStart)
        {
            AddDrops(mEmitCount);
        }
        else
        {
            mState = kFlowing;
            mEndFrame = frame + mDuration;
        }
        break;

    case kFlowing:
    {
        // Fewer than 16 drops would divide by zero; such a stream flows with no new drops.
        const s32 divisor = std::max(mDropCount / 16, 1);
        // The number of new drops varies per update: with 128 slots the divisor is 8 and 0 to 7
        // drops are asked for. AddDrops stops early once the slots are full.
        const u8 r = Math_NextRandom();
        mEmitCount = static_cast<s16>(r % divisor);
        // Restarts the sound after a screen change or an audio stop has cleared the mask.
        if (mEmitCount > 3 && !mSoundChannels)
        {
            mSoundChannels = SFX_Play_46FC20(kSfxStream, kVolume, direction, FP(1));
        }
        AddDrops(mEmitCount);
        if (!switchOn)
        {
            mState = kRunningDown;
            mEmitCount = runDownStart;
        }
        // A duration of 0 means no time limit. The switch going off leads to the same run-down but
        // without kDone, so only a timed-out stream is closed for good.
        if (mDuration && frame >= mEndFrame)
        {
            mWaterFlags |= kDone;
            mEmitCount = runDownStart;
            mState = kRunningDown;
        }
        break;
    }

    case kRunningDown:
        // The switch is not read while running down; turning it on again takes effect once the
        // state is kOff.
        if ((frame % 4) == 0)
        {
            mEmitCount = static_cast<s16>(mEmitCount - 1);
        }
        if (mEmitCount < 1)
        {
            StopHeldChannels();
            SFX_Play_46FC20(kSfxStop, kVolume, direction, FP(1));
            mState = kOff;
        }
        else
        {
            AddDrops(mEmitCount);
        }
        break;

    case kOff:
        // A finished stream stays until its last splash has gone, then dies, and the destructor
        // passes the finished mark to the record.
        if (mWaterFlags & kDone)
        {
            bool anyEnabled = false;
            for (s32 i = 0; i < mDropCount && mDrops; ++i)
            {
                anyEnabled = anyEnabled || mDrops[i].enabled;
            }
            if (!anyEnabled)
            {
                mFlags.Set(kDead);
            }
        }
        else if (switchOn)
        {
            // The count must start from 0, as it still holds whatever the last run left in it.
            mEmitCount = 0;
            mState = kStartingUp;
            SFX_Play_46FC20(kSfxStart, kVolume, direction, FP(1));
        }
        break;

    default:
        break;
    }

    // This runs in every state, so drops already in the air land and splash after the stream has
    // stopped adding new ones.
    WaterDrop* const drops = mDrops;
    const s16 dropCount = drops ? mDropCount : 0;
    for (s16 i = 0; i < dropCount; ++i)
    {
        if (drops[i].enabled)
        {
            UpdateDrop(drops[i], i);
        }
    }
}

void Water::Splash(WaterDrop& drop)
{
    const u8 kind = Math_NextRandom();
    // 8 of the 256 byte values are multiples of 32, so on average one splash in 32 is a big one.
    if ((kind % 32) != 0)
    {
        const FixedPoint rx = SplashSpread();
        drop.dx = rx * FP(2) + mSplashDrift;
        // The drop bounces: its downward speed is reversed and cut to a quarter, or to half for a
        // big splash. A fall speed of 8 becomes -2 or -4.
        drop.dy = FP_FromRaw(-drop.dy.fpValue) * kQuarter;
        const FixedPoint rz = SplashSpread();
        drop.dz = rz * FP(2);
        drop.kind = WaterDrop::kSmallSplash;
        drop.timer = mSmallSplashTime;
    }
    else
    {
        const FixedPoint rx = SplashSpread();
        drop.dx = rx * FP(4) + mSplashDrift;
        drop.dy = FP_FromRaw(-drop.dy.fpValue) * kHalf;
        const FixedPoint rz = SplashSpread();
        drop.dz = rz * FP(4);
        drop.kind = WaterDrop::kBigSplash;
        drop.timer = kBigSplashTime;
    }
    // The drop may have passed the line by several units in its last step, so it is put back on it
    // before it bounces.
    drop.y = FP_FromInteger(mAreaY2);

    const s16 before = mSplashCounter;
    mSplashCounter = static_cast<s16>(mSplashCounter + 1);
    // Splashes 0, 4, 8 and so on get a sprite as well, and only while the stream is on screen and
    // its splash resource was found.
    if ((before % 4) == 0 && mFramesOutside == 0 && mResources.Size() > 1 && mResources.ItemAt(1))
    {
        const FP_Point camera = CameraPosition();
        const u8 jitter = Math_NextRandom();
        // Drops are relative to the camera and the particle takes map coordinates, so the offset
        // is added back. The jitter moves it by -2 to 1 vertically.
        const FixedPoint px = FP_Floor(drop.x) + camera.x;
        const FixedPoint py = FP_Floor(drop.y) + camera.y + FP_FromInteger((jitter % 4) - 2);
        if (Particle* particle = mivo_new<Particle>())
        {
            particle->ctor_4CC4C0(px, py, mSplashFrameTable, mSplashMaxW, mSplashMaxH, mResources.ItemAt(1));
        }
    }
}

void Water::vRender_4E1440(PrimHeader** ppOt)
{
    if (!mDrops || !gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0))
    {
        return;
    }
    // Each display buffer has its own quad per drop, so filling this one leaves the other buffer's
    // quad as it was.
    const u16 buffer = gPsxDisplay_5C1130.mBufferIndex & 1;
    PrimHeader** layer = OrderingTable_Layer(ppOt, kDropLayer);
    // Kept in locals: the loop's stores and calls would have them read again for every drop.
    WaterDrop* const drops = mDrops;
    const s32 dropCount = mDropCount;
    const s16 frameHeight = mFrameHeight;
    const s16 splashLine = mAreaY2;
    const s16 width = static_cast<s16>(mFrameWidth - 1);
    // Start values beyond the expected coordinates let the first live drop replace them; the any
    // flag keeps them from being used when no drop is live.
    s16 minX = 32767;
    s16 minY = 32767;
    s16 maxX = -32767;
    s16 bottom = -32767;
    bool any = false;
    for (s32 i = 0; i < dropCount; ++i)
    {
        WaterDrop& drop = drops[i];
        if (!drop.enabled)
        {
            continue;
        }
        const s16 x = ScaleX_PsxToPc16(static_cast<s16>(FP_GetExponent(drop.x)), 0);
        // Half the depth is added to the height, so drops further forward are drawn lower and the
        // stream looks round.
        const s16 y = static_cast<s16>(FP_GetExponent(drop.y + FP_FromRaw(drop.z.fpValue / 2)));
        s16 height = frameHeight;
        if (drop.kind != WaterDrop::kBigSplash)
        {
            // Fast drops are drawn as streaks, never shorter than the frame: a frame 8 high at
            // speed 4 gives 8 * 4 * 0.75 - 1 = 23, and at speed 1 it stays 8.
            const FixedPoint stretched = ThreeQuartersOf(WholeTimes(frameHeight, FP_Abs(drop.dy)));
            height = static_cast<s16>(std::max(FP_GetExponent(stretched) - 1, static_cast<s32>(frameHeight)));
            // A falling streak is cut at the splash line: from 200 with height 23 and the line at
            // 210, 10 remain.
            if (drop.kind == WaterDrop::kFalling && y + height > splashLine)
            {
                height = static_cast<s16>(splashLine - y);
            }
        }

        Poly_FT4* quad = &drop.quads[buffer];
        quad->mVerts[1].mWord = 0;
        quad->mVerts[2].mWord = 0;
        Prim_SetXY0(quad, x, y);
        Prim_SetXY1(quad, static_cast<s16>(x + width), y);
        Prim_SetXY2(quad, x, static_cast<s16>(y + height));
        Prim_SetXY3(quad, static_cast<s16>(x + width), static_cast<s16>(y + height));
        OrderingTable_Add_4F8AA0(layer, &quad->mBase);

        any = true;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        if (y > bottom)
        {
            bottom = static_cast<s16>(y + height);
        }
    }
    if (any && pScreenManager_5BB5F4)
    {
        pScreenManager_5BB5F4->InvalidateRect_40EC90(minX - kDirtyMargin, minY - kDirtyMargin, maxX + kDirtyMargin,
                                                     bottom + kDirtyMargin,
                                                     static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
    }
}
