/*
 * Runs a land mine from its path record to its blast. Each update beeps, looks for a foot on the
 * mine and sets off the blast once mExplodeFrame has come. A step or a press only sets mGoingOff
 * and that frame and leaves the blast to the update, while a thrown item or an accepted attacker
 * blows the mine up inside its own handler. The destructor hands mGoingOff to the path, which
 * decides whether the record may build the mine again, and sMineSFXOwner_5C3008 is shared by the
 * mines so that one beeps at a time.
 */
#include "Hazards/Mine.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/GameLists.hpp"
#include "Core/Grid.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Hazards/FloorExplosive.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Resources/ResourceManager.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

Mine* sMineSFXOwner_5C3008 = nullptr;

namespace {

constexpr s16 kFullScaleLayer = 35;
constexpr s16 kHalfScaleLayer = 16;

// The blast's pieces and picture, and the blow-ups of the hero and the dog, which the mine keeps
// loaded for what it will do to them.
constexpr s32 kBlastDebrisResourceId = 13;
constexpr s32 kDebrisResourceId = 1105;
constexpr s32 kExplosionResourceId = 300;
constexpr s32 kJexBlowResourceId = 25;
constexpr s32 kDogBlowResourceId = 576;
constexpr u16 kNoJexBlow = 0x1;
constexpr u16 kNoDogBlow = 0x2;


// A foot less than this far below the mine's box still steps on it.
constexpr s32 kContactTolerance = 12;

constexpr s16 kBeepFrame = 1;
constexpr SoundEffect kSfxBeep = static_cast<SoundEffect>(3);
constexpr s16 kBeepVolume = 35;

constexpr u32 kPressFuse = 5;
constexpr u8 kLightColour = 128;

// Works by listing: an attacker type that is not named here leaves mines alone.
bool SetsOffMine(MivoTypes attacker)
{
    switch (attacker)
    {
        case MivoTypes::eGreeter_64:
        case MivoTypes::eJex_69:
        case MivoTypes::eMineCar_89:
        case MivoTypes::eAbilityRing_104:
        case MivoTypes::eExplosion_109:
        case MivoTypes::eTallek_110:
        case MivoTypes::eVortaal_121:
            return true;
        default:
            return false;
    }
}

} // namespace

void Mine::ctor_46B120(Path_TLV* pTlv, s32 tlvInfo)
{
    const u16 scale = ReadRecordField<u16>(pTlv, MineRecord::kScale);
    const u16 disabled = ReadRecordField<u16>(pTlv, MineRecord::kDisabledResources);
    const u16 staysWithinPath = ReadRecordField<u16>(pTlv, MineRecord::kStaysWithinPath);

    ctor_408240(0);
    SetType(MivoTypes::eMine_88);

    const FlatAnimRecord body = AnimRec_Mivo(kBodyAnimId);
    u8** ppBody = Add_Resource_4DC130(ResourceManager::Resource_Anim, body.mResourceId);
    Animation_Init_424E10(body.mFrameTableOffset, body.mMaxW, body.mMaxH, ppBody, 1, 1);

    mGoingOff = 0;
    mFlags.Set(kInteractive);
    mFlags.Set(kHitByThrowables);

    // The record's scale and mScale run opposite ways: a record value of 0 gives full size with
    // mScale 1, and 1 gives half size with mScale 0.
    if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
        mAnimation.mRenderLayer = kFullScaleLayer;
        mScale = 1;
    }
    else if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mAnimation.mRenderLayer = kHalfScaleLayer;
        mScale = 0;
    }
    else
    {
        // The layer stays the one the animation's set-up chose.
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
    }

    PlaceOnFloorOfRecord(*this, pTlv);

    mTlvInfo = tlvInfo;
    // Only a starting value; the update reads it once mGoingOff is 1, and a step or a press sets
    // it afresh.
    mExplodeFrame = sGnFrame_5C1B84;

    const FlatAnimRecord light = AnimRec_Mivo(kLightAnimId);
    u8** ppLight = Add_Resource_4DC130(ResourceManager::Resource_Anim, light.mResourceId);
    mLightReady = mLightAnimation.Init_40A030(light.mFrameTableOffset, gObjList_animations_5C1A24, this, light.mMaxW,
                                              light.mMaxH, ppLight, 1, 0, 0) != 0;
    if (mLightReady)
    {
        TintLight(mLightAnimation, *this, kLightColour);
    }
    else
    {
        // It may hold video memory or a palette already; it is never drawn.
        mLightAnimation.vCleanUp_40C630();
        // mLightReady stays false, which also keeps the destructor from cleaning the light up a
        // second time.
        mLightAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }

    mDisabledResources = disabled;
    mMineFlags &= ~kStaysWithinPath;
    if (staysWithinPath == 1)
    {
        mMineFlags |= kStaysWithinPath;
    }

    Add_Resource_4DC130(ResourceManager::Resource_Anim, kBlastDebrisResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kDebrisResourceId);
    Add_Resource_4DC130(ResourceManager::Resource_Anim, kExplosionResourceId);
    // A set bit means "do not load": with 1 the hero's blow-up is skipped and the dog's is still
    // loaded, with 3 neither is.
    if (!(mDisabledResources & kNoJexBlow))
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, kJexBlowResourceId);
    }
    if (!(mDisabledResources & kNoDogBlow))
    {
        Add_Resource_4DC130(ResourceManager::Resource_Anim, kDogBlowResourceId);
    }

    mFlags.Set(kInteractive);
    mVisualFlags |= kPurpleLightTarget;

    SetPickUpRectangle();
}

void Mine::dtor_46B4F0()
{
    // A mine that went off stays gone; one that only left is made again with its camera.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, mGoingOff == 1 ? 1 : 0);
    if (mLightReady)
    {
        mLightAnimation.vCleanUp_40C630();
    }
    mFlags.Clear(kInteractive);
    // Were the pointer left behind, the remaining mines would find an owner that is neither null
    // nor themselves and stay silent.
    if (sMineSFXOwner_5C3008 == this)
    {
        sMineSFXOwner_5C3008 = nullptr;
    }
}

bool Mine::OnScreen()
{
    return gMap_5C3030.Is_Point_In_Current_Camera_4810D0(mLevelId, mPathId, mPosX, mPosY, 0) != 0;
}

void Mine::Update_46B5D0()
{
    const u32 now = sGnFrame_5C1B84;
    if (mGoingOff == 0)
    {
        // The first mine in view to reach the beep frame becomes the owner, and the others skip
        // the sound. It gives the role up when it is out of view at its own beep frame, or when it
        // is destroyed.
        if (mAnimation.mCurrentFrame == kBeepFrame &&
            (sMineSFXOwner_5C3008 == nullptr || sMineSFXOwner_5C3008 == this))
        {
            if (OnScreen())
            {
                SFX_Play_46FA90(kSfxBeep, kBeepVolume, FP_FromInteger(1));
                sMineSFXOwner_5C3008 = this;
            }
            else
            {
                sMineSFXOwner_5C3008 = nullptr;
            }
        }
        if (IsColliding_46B8C0())
        {
            mGoingOff = 1;
            // Equal to the current frame, so the test below passes within this same update and a
            // step has no delay.
            mExplodeFrame = now;
        }
    }

    if (mGoingOff == 1)
    {
        if (now >= mExplodeFrame)
        {
            BlowUpWhereItLies(*this);
            mFlags.Set(kDead);
        }
        // Once the mine is set off, the tests below no longer apply: neither a death reset nor a
        // change of level or path takes it away before its fuse ends.
        return;
    }

    if (Event_Get_422C00(kEventDeathReset) || mLevelId != gMap_5C3030.currentLevel ||
        mPathId != gMap_5C3030.currentPath)
    {
        mFlags.Set(kDead);
    }
}

bool Mine::IsColliding_46B8C0()
{
    return IsSteppedOn(*this, kContactTolerance);
}

void Mine::vOnPickUpOrSlapped_46B880()
{
    // A second press must not lengthen the fuse: pressed at frame 100 the mine blows up at 105,
    // and another press at 103 changes nothing.
    if (mGoingOff != 1)
    {
        mGoingOff = 1;
        mExplodeFrame = sGnFrame_5C1B84 + kPressFuse;
    }
}

void Mine::vOnThrowableHit_46BA40(BaseGameObject* /*pFrom*/)
{
    BlowUpWhereItLies(*this);
    mFlags.Set(kDead);
    // The blast is already done; this is set for the destructor, which would otherwise leave the
    // record free to build the mine again.
    mGoingOff = 1;
}

s16 Mine::vTakeDamage_46BB20(BaseGameObject* pFrom)
{
    // Several attackers may hit within one frame; after the first has set the mine off, the rest
    // must not cause a second blast.
    if (mFlags.Get(kDead))
    {
        return 0;
    }
    // Blasts (type 46) never chain.
    if (!pFrom || !SetsOffMine(pFrom->Type()))
    {
        return 0;
    }
    BlowUpWhereItLies(*this);
    mFlags.Set(kDead);
    mGoingOff = 1;
    mExplodeFrame = sGnFrame_5C1B84;
    return 1;
}

void Mine::Render_46B7A0(PrimHeader** ppOt)
{
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render) || !OnScreen())
    {
        return;
    }
    // The light is drawn before the body, at the mine's position less the camera's: x 400 under a
    // camera at 368 is drawn at 32. Only y takes the draw offset.
    if (mLightReady && pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        const FP_Point& camera = *pScreenManager_5BB5F4->mCameraOffset;
        mLightAnimation.vRender_40B820(
            FP_GetExponent(FP_Subtract(mPosX, camera.x)),
            FP_GetExponent(FP_Subtract(FP_Add(mPosY, FP_FromInteger(mDrawOffsetY)), camera.y)), ppOt, 0, 0);
    }
    Render_424B90(ppOt);
}

void Mine::ScreenChanged_46BAE0()
{
    // Survives only when the change stays on the path and the record asked for it; either one
    // failing removes the mine.
    if (ScreenChangeLeavesPath() || !(mMineFlags & kStaysWithinPath))
    {
        mFlags.Set(kDead);
    }
}
