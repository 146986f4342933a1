/*
 * Runs a captive worker made of three animations: its own body and two companions, one for the
 * tears and one for the zap, drawn at the same spot. The body is built first because the
 * companions copy its layer and scale, and a ready flag for each companion decides whether it is
 * later shown, drawn and cleaned up. Each update reads the body's current frame to time the zap,
 * the flashes and the voice, while a separate frame timer sets the tint of the flashes. The two
 * switches lead out of the tortured state, and the destructor's handling of the path record
 * depends on the state reached.
 */
#include "Mechanisms/TorturedTallek.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Flash.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hero/JexSounds.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <utility>

namespace {

constexpr s32 kAnimTortured = 855;
constexpr s32 kAnimFreed = 856;
constexpr s32 kAnimKilled = 857;
constexpr s32 kAnimTears = 858;
constexpr s32 kAnimZap = 755;

constexpr u8 kCompanionColour = 128;

// Four steps of 100 frames make one whole tint cycle 400 frames long.
constexpr s32 kCycleStepFrames = 100;
constexpr s16 kCycleSteps = 4;

constexpr s16 kVoicePitchLowest = 800;
constexpr s16 kVoicePitchHighest = 1000;
constexpr s16 kVoicePitchSpread = 100;

// The frame on which the rig zaps, and from which on the room flickers.
constexpr s16 kZapFrame = 6;
constexpr s16 kFlickerFrom = 7;

constexpr s16 kFlashLayer = 39;
constexpr s32 kFlashFrames = 1;

constexpr s16 kSobVoice = 22;
constexpr s16 kSobVolume = 100;
constexpr s16 kSobChanceTop = 8; // one draw in nine
constexpr s16 kZapVoiceA = 9;
constexpr s16 kZapVoiceB = 16;
constexpr s16 kZapVoiceVolume = 127;
constexpr SoundEffect kSfxZap = static_cast<SoundEffect>(39);
constexpr s16 kZapVolume = 70;
constexpr s16 kFlickerChanceTop = 10; // one draw in eleven

s32 Now()
{
    return static_cast<s32>(sGnFrame_5C1B84);
}

void MakeFlash(u8 r, u8 g, u8 b)
{
    if (Flash* flash = mivo_new<Flash>())
    {
        flash->ctor_428570(static_cast<Layer>(kFlashLayer), r, g, b, 1, TPageAbr::eBlend_1, kFlashFrames);
    }
}

void InvalidateFrame(const Animation& anim)
{
    PSX_RECT rect{};
    anim.Get_Frame_Rect_409E10(&rect);
    pScreenManager_5BB5F4->InvalidateRect_40EC90(rect.x, rect.y, rect.w, rect.h,
                                                 static_cast<s16>(pScreenManager_5BB5F4->mCurrentLayer));
}

} // namespace

void TorturedTallek::ctor_47BC60(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 killSwitchId = ReadRecordField<u16>(pTlv, TorturedTallekRecord::kKillSwitchId);
    const u16 releaseSwitchId = ReadRecordField<u16>(pTlv, TorturedTallekRecord::kReleaseSwitchId);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eTorturedTallek_141);
    mTlvInfo = tlvInfo;
    mMainResource = Add_Resource_4DC130(ResourceManager::Resource_Anim, kMainResourceId);
    if (!mMainResource)
    {
        // Without its art the worker dies undrawn. The companions are not set up either, so their
        // ready flags stay false and the destructor passes them by.
        mFlags.Clear(kDrawable);
        mFlags.Set(kDead);
        return;
    }

    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    const FlatAnimRecord rec = AnimRec_Mivo(kAnimTortured);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, mMainResource, 1, 1);
    // Must be noted before the companions are set up: a failed companion sets the same flag, and
    // the destructor could then no longer tell whether the main animation itself had been listed.
    mMainAnimationListed = !mFlags.Get(kListAddFailed);
    // Several workers do not writhe in step.
    const s16 lastFrame = static_cast<s16>(mAnimation.Get_Frame_Count_40AC70() - 1);
    const s16 startFrame = Math_RandomRange_496AB0(0, lastFrame);
    mAnimation.SetFrame_409D50(startFrame);

    mKillSwitchId = killSwitchId;
    mReleaseSwitchId = releaseSwitchId;
    mState = eTortured_0;

    SetupTearsAnimation_47BE60();
    SetupZapAnimation_47BEF0();

    // Drawn once and kept, so that a worker keeps its own voice. Each cry adds 0 to 100 to it: a
    // base of 850 gives pitches from 850 to 950.
    mVoicePitchBase = Math_RandomRange_496AB0(kVoicePitchLowest, kVoicePitchHighest);
    mCycleTimer = Now() + kCycleStepFrames;
    mCycleStep = 0;
}

// On failure it gives back what the animation took and returns false. The caller keeps the result
// as the ready flag, which must be tested before any later use of the companion.
bool TorturedTallek::SetupCompanion(Animation& anim, s32 animId, s32 resourceId, s16 layer)
{
    const FlatAnimRecord rec = AnimRec_Mivo(animId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, resourceId);
    if (!anim.Init_40A030(rec.mFrameTableOffset, gObjList_animations_5C1A24, this, rec.mMaxW, rec.mMaxH, ppRes, 1, 0,
                          0))
    {
        // It may hold video memory or a palette already.
        anim.vCleanUp_40C630();
        anim.mAnimFlags &= ~AnimationBase::eBit3_Render;
        mFlags.Set(kListAddFailed);
        return false;
    }
    anim.mRenderLayer = layer;
    anim.mSpriteScale = mSpriteScale;
    anim.mRed = kCompanionColour;
    anim.mGreen = kCompanionColour;
    anim.mBlue = kCompanionColour;
    return true;
}

void TorturedTallek::SetupTearsAnimation_47BE60()
{
    mTearsReady = SetupCompanion(mTearsAnimation, kAnimTears, kTearsResourceId, mAnimation.mRenderLayer);
}

void TorturedTallek::SetupZapAnimation_47BEF0()
{
    // One layer number lower than the body; the tears share the body's own layer.
    mZapReady = SetupCompanion(mZapAnimation, kAnimZap, kZapResourceId, static_cast<s16>(mAnimation.mRenderLayer - 1));
}

void TorturedTallek::ShowCompanion(Animation& anim, bool ready, bool shown)
{
    // A companion that failed its setup has been cleaned up already, so its flags are left alone.
    if (!ready)
    {
        return;
    }
    if (shown)
    {
        anim.mAnimFlags |= AnimationBase::eBit3_Render;
    }
    else
    {
        anim.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
}

void TorturedTallek::dtor_47C380()
{
    // A freed worker leaves its record as the release wrote it; a tortured or killed one resets
    // it.
    if (mState != eFreed_2)
    {
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
    }
    if (mTearsReady)
    {
        mTearsAnimation.vCleanUp_40C630();
    }
    if (mZapReady)
    {
        mZapAnimation.vCleanUp_40C630();
    }
    // A failed companion set the list-add-failed flag, which makes the base skip this.
    if (mFlags.Get(kListAddFailed) && mMainAnimationListed)
    {
        if (gObjList_drawables_5C1124)
        {
            gObjList_drawables_5C1124->Remove_Item_40CB60(this);
        }
        mAnimation.vCleanUp_40C630();
    }
}

void TorturedTallek::vScreenChanged_47C440()
{
    mFlags.Set(kDead);
}

// A frame is held for several updates. This is true only while the counter still has its full
// delay, so an action tied to a frame happens once per arrival and not on every update spent
// there.
bool TorturedTallek::FrameJustChanged() const
{
    return mAnimation.mFrameChangeCounter == static_cast<s16>(mAnimation.mFrameDelay);
}

// Relies on the timer lying 1 to 100 frames ahead, which vUpdate ensures by setting it anew before
// it asks for the tint. The steps then join smoothly: down to 1, held at 0, up to 99, held at 100.
u8 TorturedTallek::FlashTint() const
{
    switch (mCycleStep)
    {
        case 0:
            // 100 down to 1.
            return static_cast<u8>(mCycleTimer - Now());
        case 1:
            return 0;
        case 2:
            // 0 up to 99.
            return static_cast<u8>(Now() - mCycleTimer + kCycleStepFrames);
        default:
            return kCycleStepFrames;
    }
}

void TorturedTallek::vUpdate_47BF80()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
        return;
    }

    // Stands ahead of the state tests, so the cycle also goes on in a killed or freed worker. Step
    // and timer must change together, as the tint is worked out from both; after step 3 comes (3 +
    // 1) % 4 = 0.
    if (Now() == mCycleTimer)
    {
        mCycleStep = static_cast<s16>((mCycleStep + 1) % kCycleSteps);
        mCycleTimer = Now() + kCycleStepFrames;
    }

    if (mState == eKilled_1)
    {
        // The killed worker stays until its last animation has played out, and neither switch is
        // looked at any more.
        if (mAnimation.mAnimFlags & AnimationBase::eBit18_IsLastFrame)
        {
            mFlags.Set(kDead);
        }
        return;
    }
    // A freed worker has nothing left to do here; it stays until the screen changes or a death
    // reset comes.
    if (mState != eTortured_0)
    {
        return;
    }

    // There is no return after this, so the rest of the update still runs. If the release switch
    // is on as well, the test at the end replaces the killed state with the freed one.
    if (SwitchStates_Get_466020(mKillSwitchId))
    {
        mState = eKilled_1;
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimKilled).mFrameTableOffset, mMainResource);
    }

    if (Animation_IsLastFrame(&mAnimation) && FrameJustChanged())
    {
        // The zap comes on at frame 6 and is hidden here, as the body arrives at its last frame.
        ShowCompanion(mZapAnimation, mZapReady, false);
        const s16 sob = Math_RandomRange_496AB0(0, kSobChanceTop);
        if (sob == 0)
        {
            const s16 pitch = Math_RandomRange_496AB0(mVoicePitchBase, static_cast<s16>(mVoicePitchBase + kVoicePitchSpread));
            Tallek_SFX_457EC0(kSobVoice, kSobVolume, pitch, nullptr);
        }
    }

    if (mAnimation.mCurrentFrame == kZapFrame)
    {
        // Two of the three draws (1 and 2) send the body back to frame 0, and only 0 lets it go on
        // past the zap frame. The draw is made anew on every update that finds the body on this
        // frame.
        const s16 jump = Math_RandomRange_496AB0(0, 2);
        if (jump != 0)
        {
            mAnimation.SetFrame_409D50(0);
        }
    }

    const u8 t = FlashTint();

    if (mAnimation.mCurrentFrame == kZapFrame && FrameJustChanged())
    {
        // The tint is at most 100, so the sums fit a byte: the largest is 100 + 110 = 210. Blue is
        // kept 60 above red and green.
        MakeFlash(static_cast<u8>(t + 50), static_cast<u8>(t + 50), static_cast<u8>(t + 110));
        ShowCompanion(mZapAnimation, mZapReady, true);
        SFX_Play_46FA90(kSfxZap, kZapVolume, FP_FromInteger(1));
        // Draws 1 and 2 each pick a cry, while 0 and 3 stay silent, so about half of the zaps are
        // voiced.
        const s16 cry = Math_RandomRange_496AB0(0, 3);
        if (cry == 1 || cry == 2)
        {
            const s16 pitch = Math_RandomRange_496AB0(mVoicePitchBase, static_cast<s16>(mVoicePitchBase + kVoicePitchSpread));
            Tallek_SFX_457EC0(cry == 1 ? kZapVoiceA : kZapVoiceB, kZapVoiceVolume, pitch, nullptr);
        }
    }

    if (mAnimation.mCurrentFrame >= kFlickerFrom)
    {
        // Drawn on every update from frame 7 on, without waiting for a frame change, so one held
        // frame can flicker more than once.
        const s16 flicker = Math_RandomRange_496AB0(0, kFlickerChanceTop);
        if (flicker == 0)
        {
            MakeFlash(static_cast<u8>(t + 10), static_cast<u8>(t + 10), static_cast<u8>(t + 50));
        }
    }

    if (SwitchStates_Get_466020(mReleaseSwitchId))
    {
        mState = eFreed_2;
        mAnimation.Set_Animation_Data_409C80(AnimRec_Mivo(kAnimFreed).mFrameTableOffset, mMainResource);
        ShowCompanion(mTearsAnimation, mTearsReady, false);
        ShowCompanion(mZapAnimation, mZapReady, false);
        // Freed for good: the factory builds nothing from a record whose state byte is set.
        if (Path_TLV* tlv = sPath_dword_BB47C0 ? sPath_dword_BB47C0->TLV_From_Offset_Lvl_Cam_4DB770(static_cast<u32>(mTlvInfo))
                                               : nullptr)
        {
            // Needs a loaded path and a reference that still leads to a record. The destructor
            // will not touch this byte, because the state is already the freed one.
            tlv->mTlvState = 1;
        }
    }
}

void TorturedTallek::vRender_47C460(PrimHeader** ppOt)
{
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
        // The companions are drawn at the worker's own position, taken relative to the camera, so
        // they have no position to keep up to date.
        const s32 sx = FP_GetExponent(FP_Subtract(mPosX, camera.x));
        const s32 sy = FP_GetExponent(FP_Subtract(mPosY, camera.y));
        for (auto [anim, ready] : {std::pair{&mTearsAnimation, mTearsReady}, std::pair{&mZapAnimation, mZapReady}})
        {
            if (ready)
            {
                anim->mAnimFlags &= ~AnimationBase::eBit5_FlipX;
                anim->vRender_40B820(sx, sy, ppOt, 0, 0);
                InvalidateFrame(*anim);
            }
        }
    }
    Render_424B90(ppOt);
}
