/*
 * Builds a switch-driven barrier from a path record and, on each update while it is on, animates
 * it, hums at random intervals and tests the living objects against a narrow strip at its centre.
 * The switch is polled on every update, so the wall goes on and off with its value. A touch leaves
 * a mark on the victim itself, and that mark is what stops a second strike on the next update. The
 * update and the screen change only flag the wall as dead; the destructor then resets its record.
 */
#include "Hazards/ElectricWall.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Flash.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Game/GameRun.hpp"
#include "Hazards/FloorExplosive.hpp"
#include "Hero/Jex.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Psx/Primitives.hpp"
#include "Resources/ResourceManager.hpp"
#include "Sound/GameSound.hpp"

namespace {

constexpr s16 kLayer = 36;
constexpr u8 kBlendMode = 1;
constexpr s16 kColour = 80;

constexpr SoundEffect kSfxStrike = static_cast<SoundEffect>(39);
constexpr SoundEffect kSfxCrackle = static_cast<SoundEffect>(40);
constexpr SoundEffect kSfxHum = static_cast<SoundEffect>(41);
constexpr s16 kStrikeVolume = 127;
constexpr s16 kCrackleVolume = 45;
constexpr s16 kHumVolume = 45;
constexpr s16 kHumGapMin = 24;
constexpr s16 kHumGapMax = 40;

// The strip that strikes: this far either side of the wall's x, and this far lower than its box.
constexpr s32 kStripHalfWidth = 4;
constexpr s16 kStripDrop = 5;
// A living thing this near beside the strip makes it crackle.
constexpr s16 kCrackleReach = 50;

constexpr s16 kFlashLayer = 39;

// Things that are thrown or fall are not struck.
bool PassesUnstruck(MivoTypes type)
{
    switch (type)
    {
        case MivoTypes::eBone_11:
        case MivoTypes::eFallingItem_48:
        case MivoTypes::eGrenade_65:
        case MivoTypes::eMeat_84:
        case MivoTypes::eRock_105:
            return true;
        default:
            return false;
    }
}

} // namespace

void ElectricWall::ctor_421DA0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, ElectricWallRecord::kScale);
    const s16 switchId = ReadRecordField<s16>(pTlv, ElectricWallRecord::kSwitchId);
    const s16 offValue = ReadRecordField<s16>(pTlv, ElectricWallRecord::kOffValue);

    BaseAnimatedWithPhysicsGameObject_ctor_424930(0);
    SetType(MivoTypes::eElectricWall_39);

    const FlatAnimRecord rec = AnimRec_Mivo(kAnimId);
    u8** ppRes = Add_Resource_4DC130(ResourceManager::Resource_Anim, rec.mResourceId);
    Animation_Init_424E10(rec.mFrameTableOffset, rec.mMaxW, rec.mMaxH, ppRes, 1, 1);
    mAnimation.mAnimFlags |= AnimationBase::eBit15_SemiTrans;
    mAnimation.mBlendMode = kBlendMode;
    mAnimation.mRenderLayer = kLayer;
    mVisualFlags &= static_cast<u16>(~kApplyShadowZoneColour);
    // The frame is set only when the resource is there and holds frames. The bounds 0 and 4 are
    // the first and last index of kStartFrames, so they must change along with the length of that
    // table.
    if (mAnimation.mAnimRes && mAnimation.Get_Frame_Count_40AC70() > 0)
    {
        const s16 pick = Math_RandomRange_496AB0(0, 4);
        mAnimation.SetFrame_409D50(kStartFrames[pick]);
    }

    SetRGB(kColour, kColour, kColour);
    mTlvInfo = tlvInfo;
    // The wall stands at the record's top left corner; the bottom right one is not used.
    mPosX = FP_FromInteger(pTlv->mTopLeft.x);
    mPosY = FP_FromInteger(pTlv->mTopLeft.y);
    // mScale is the plane that the update compares with each victim's, so it has to agree with the
    // sprite scale chosen here.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
        mScale = 0;
    }
    else
    {
        mSpriteScale = FP_FromInteger(1);
        mScale = 1;
    }

    mSwitchId = switchId;
    mOffValue = offValue;
    // Hiding the wall here keeps it from showing before its first update, and lets
    // ShowAtRandomFrame pick a fresh frame once the switch changes.
    if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) == mOffValue)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    // Frame 0 is already due, so the first update with the wall on hums at once.
    mNextHumFrame = 0;
}

ElectricWall::~ElectricWall()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

// Runs on every update while the wall is on, so the frame is picked only if the wall was hidden.
// Without that test the animation would jump to a new start frame each time instead of playing on.
void ElectricWall::ShowAtRandomFrame()
{
    if (!(mAnimation.mAnimFlags & AnimationBase::eBit3_Render) && mAnimation.mAnimRes &&
        mAnimation.Get_Frame_Count_40AC70() > 0)
    {
        const s16 pick = Math_RandomRange_496AB0(0, 4);
        mAnimation.SetFrame_409D50(kStartFrames[pick]);
    }
    mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
}

void ElectricWall::vUpdate_422030()
{
    const CameraPos direction = gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY);

    // This only sets the flag; the rest of the update still runs, so the wall can strike once more
    // in this pass.
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    // An off wall leaves before the hum and the victim scan. Its next hum time stays as it was, so
    // a wall that was off for long hums as soon as it comes on.
    if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) == mOffValue)
    {
        mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
        return;
    }

    ShowAtRandomFrame();
    const u32 now = sGnFrame_5C1B84;
    if (now % 8 == 0)
    {
        mAnimation.mAnimFlags ^= AnimationBase::eBit5_FlipX;
    }
    if (static_cast<s32>(now) >= mNextHumFrame)
    {
        SFX_Play_46FC20(kSfxHum, kHumVolume, direction, mSpriteScale);
        const s16 gap = Math_RandomRange_496AB0(kHumGapMin, kHumGapMax);
        // A hum on frame 100 with a gap of 30 makes the next one due on frame 130.
        mNextHumFrame = static_cast<s32>(now) + gap;
    }

    // The rectangle holds corners, with w as the right edge and h as the bottom. Only the top and
    // bottom of the wall's box survive: at x 200 with a box from y 100 to 180, the strip runs from
    // 196 to 204 and from 105 to 185.
    PSX_RECT strip{};
    vGetBoundingRect(&strip, 1);
    strip.x = static_cast<s16>(FP_GetExponent(FP_Subtract(mPosX, FP_FromInteger(kStripHalfWidth))));
    strip.w = static_cast<s16>(FP_GetExponent(FP_Add(mPosX, FP_FromInteger(kStripHalfWidth))));
    strip.y = static_cast<s16>(strip.y + kStripDrop);
    strip.h = static_cast<s16>(strip.h + kStripDrop);

    const DynamicArrayT<BaseGameObject>* living = gBaseZaduzGameObjects_5C1B7C;
    for (s32 i = 0; living && i < living->Size(); ++i)
    {
        BaseGameObject* obj = living->ItemAt(i);
        // An empty entry ends the whole scan, not just this turn.
        if (!obj)
        {
            break;
        }
        auto* victim = static_cast<BaseZaduzGameObject*>(obj);
        if (PassesUnstruck(victim->Type()) || victim->mScale != mScale)
        {
            continue;
        }
        PSX_RECT box{};
        victim->vGetBoundingRect(&box, 1);
        if (BoundingRectsOverlap(box, strip))
        {
            // Each living thing is struck once; the wall never clears the mark.
            const bool spared = (victim->mLivingFlags & BaseZaduzGameObject::kElectrocuted) ||
                                (victim == sActiveHero_5C1B68 && gJexBulletProof_5C1BDA);
            // A hero spared by bullet-proofing gets no mark, so he can still be struck once that
            // flag drops.
            if (spared)
            {
                continue;
            }
            // The mark belongs to the victim, so another electric wall spares it too.
            victim->mLivingFlags |= BaseZaduzGameObject::kElectrocuted;
            // If no memory is had for the effect, the damage and the sound still follow.
            if (Electrocute* electrocute = mivo_new<Electrocute>())
            {
                electrocute->ctor_4E5E80(victim, 1, 1);
            }
            victim->vTakeDamage(this);
            SFX_Play_46FC20(kSfxStrike, kStrikeVolume, direction, mSpriteScale);
            if (Flash* flash = mivo_new<Flash>())
            {
                flash->ctor_428570(static_cast<Layer>(kFlashLayer), 255, 255, 255, 1, TPageAbr::eBlend_3, 1);
            }
        }
        else if (now % 3 == 0)
        {
            // Reached on every third frame, for something whose own box misses the strip. A box
            // from 120 to 150 widens to 70 to 200 and so meets a strip that starts at 196.
            box.x = static_cast<s16>(box.x - kCrackleReach);
            box.w = static_cast<s16>(box.w + kCrackleReach);
            // Something without health left makes no crackle. Each one near enough plays its own,
            // so two can sound in the same frame.
            if (BoundingRectsOverlap(box, strip) && FP_Greater(victim->mHealth, FP_FromInteger(0)))
            {
                SFX_Play_46FC20(kSfxCrackle, kCrackleVolume, direction, mSpriteScale);
            }
        }
    }
}

void ElectricWall::vScreenChanged_422530()
{
    if (ScreenChangeLeavesPath() || gMap_5C3030.GetDirection_4811A0(mLevelId, mPathId, mPosX, mPosY) == CameraPos::eCamInvalid_m1)
    {
        mFlags.Set(kDead);
    }
}
