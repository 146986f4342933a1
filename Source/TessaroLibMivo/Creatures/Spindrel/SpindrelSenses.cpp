// What the web spinner hears, sees and calls: its sound table, the panned call, and the queries its
// motions and brains share.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Animation/FrameCallbacks.hpp"
#include "Core/GameLists.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/BeastSound.hpp"
#include "Creatures/Spindrel/SpindrelBody.hpp"
#include "Hazards/Meat.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Sound/GameSound.hpp"

#include <array>

namespace {

using namespace SpindrelBody;

constexpr s32 kSameLevelBand = 40;
constexpr s32 kNearBand = 100;
constexpr s32 kMeatLevelBand = 20;
constexpr s32 kStepWatchAboveLine = 5;
// The controlled one hunts only inside its own block of the level.
constexpr s32 kHuntColumn = 375;
constexpr s32 kHuntRow = 260;
constexpr s32 kBoundingPoint = 1;
constexpr s32 kStopperSide = 16;
constexpr s32 kStopperSwitch = 18;
constexpr u16 kStopsLeftFacing = 0;
constexpr u16 kStopsRightFacing = 1;
constexpr u16 kStopsBoth = 2;
constexpr FixedPoint kHalfScale = FP_FromRaw(0x8000);
constexpr std::array<u16, 3> kStableDelays = {0, 5, 10};

bool InCurrentCamera(const BaseAnimatedWithPhysicsGameObject& obj)
{
    return InActiveCamera(obj);
}

// The living objects of one type, the caller's first match wins.
template <typename TFn>
BaseZaduzGameObject* FirstLiving(MivoTypes type, const BaseGameObject* skip, TFn&& takes)
{
    if (!gBaseZaduzGameObjects_5C1B7C)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
    {
        BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
        if (!item)
        {
            break;
        }
        if (item == skip || item->Type() != type)
        {
            continue;
        }
        auto* obj = static_cast<BaseZaduzGameObject*>(item);
        if (takes(*obj))
        {
            return obj;
        }
    }
    return nullptr;
}

bool Hunted(MivoTypes type)
{
    return type == MivoTypes::eWurmel_50 || type == MivoTypes::eGrox_125 || type == MivoTypes::eQuibb_129 ||
           type == MivoTypes::eTallek_110;
}

} // namespace

const SfxDefinition sSpindrel_sfx_table[kSpindrelSoundCount] = {
    {0, 5, 60, 90, -520, -520}, {0, 5, 61, 75, -520, -520}, {0, 5, 62, 50, -520, -520},
    {0, 5, 64, 40, -520, -520}, {0, 5, 65, 40, -520, -520}, {0, 5, 66, 30, -520, -520},
    {0, 5, 66, 50, 0, 0},       {0, 5, 67, 40, -520, -520}, {0, 5, 68, 30, -520, -520},
};

void Spindrel::Sound_48F600(SpindrelSounds soundId, s16 pitch)
{
    const s32 index = static_cast<s32>(soundId);
    if (index < 0 || index > static_cast<s32>(SpindrelSounds::eCallToAll_9))
    {
        return;
    }
    const bool callToAll = soundId == SpindrelSounds::eCallToAll_9;
    s32 v = callToAll ? sMivoSeqTable[kCallToAllSequence].mVolume : sSpindrel_sfx_table[index].mDefaultVolume;
    if (soundId == SpindrelSounds::eCall_5 && IsControlled(*this))
    {
        v *= 3;
    }
    if (mSpriteScale == kHalfScale)
    {
        v = v * 2 / 3;
    }
    s16 left = 0;
    s16 right = 0;
    if (!BeastSound::PanVolumes(*this, v, &left, &right))
    {
        return;
    }
    if (callToAll)
    {
        SND_SEQ_Play_4CAB10(kCallToAllSequence, 1, left, right);
        return;
    }
    const s16 p = pitch > 0 ? pitch : kFixedPitch;
    SFX_SfxDefinition_Play_4CA700(&sSpindrel_sfx_table[index], left, right, p, p);
}

s16 Spindrel::vOnSameYLevel_488A40(BaseAnimatedWithPhysicsGameObject* pOther)
{
    if (!pOther)
    {
        return 0;
    }
    PSX_RECT rect = {};
    pOther->vGetBoundingRect(&rect, kBoundingPoint);
    if (FP_Abs(mPosY - FP_FromInteger(rect.h)) < Scaled(*this, kSameLevelBand))
    {
        return 1;
    }
    const auto* other = dynamic_cast<const Spindrel*>(pOther);
    return (other && other->mCurrentMotion == eJumpUpMidair_13) ? 1 : 0;
}

s16 Spindrel::IsNear_488B10(BaseAnimatedWithPhysicsGameObject* pOther)
{
    return FP_Abs(pOther->mPosY - mPosY) < Scaled(*this, kNearBand) ? 1 : 0;
}

s16 Spindrel::Find_Spindrel_488810()
{
    return FirstLiving(MivoTypes::eSpindrel_96, this,
                       [](BaseZaduzGameObject& obj) { return InCurrentCamera(obj); })
               ? 1
               : 0;
}

s16 Spindrel::AnotherSpindrelNear_4886E0()
{
    if (!InCurrentCamera(*this))
    {
        return 0;
    }
    return FirstLiving(MivoTypes::eSpindrel_96, this,
                       [this](BaseZaduzGameObject& obj) {
                           auto& other = static_cast<Spindrel&>(obj);
                           return SameSpriteScale(other, *this) && InCurrentCamera(other) && IsNear_488B10(&other) &&
                                  (other.BrainIs(&Spindrel::Brain_0_Patrol_4835B0) ||
                                   other.BrainIs(&Spindrel::Brain_2_ChasingJex_4859D0));
                       })
               ? 1
               : 0;
}

Meat* Spindrel::FindMeat_488930()
{
    if (!gBaseGameObject_list_BB47C4)
    {
        return nullptr;
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); ++i)
    {
        BaseGameObject* item = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (!item)
        {
            break;
        }
        if (item->Type() != MivoTypes::eMeat_84)
        {
            continue;
        }
        auto* meat = dynamic_cast<Meat*>(item);
        if (!meat || !meat->vCanEatMe() || !InCurrentCamera(*meat) || WallAt(*this, meat->mPosX - mPosX))
        {
            continue;
        }
        if (!meat->mLine || FP_Abs(meat->mPosY - mPosY) < FP_FromInteger(kMeatLevelBand))
        {
            return meat;
        }
    }
    return nullptr;
}

s16 Spindrel::HandleEnemyStopper_4893B0(s16 blocks)
{
    if (!sPath_dword_BB47C0)
    {
        return 0;
    }
    const FixedPoint reach = GridBlock(*this) * FP_FromInteger(blocks);
    const s16 x = FP_GetExponent(mPosX);
    const s16 y = FP_GetExponent(mPosY);
    Path_TLV* stopper =
        sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, FP_GetExponent(mPosX + reach), y, TlvTypes::EnemyStopper_47);
    if (!stopper)
    {
        return 0;
    }
    const u16 side = ReadRecordField<u16>(stopper, kStopperSide);
    const u16 switchId = ReadRecordField<u16>(stopper, kStopperSwitch);
    if (!SwitchStates_Get_466020(switchId))
    {
        return 0;
    }
    const bool left = FacesLeft(*this);
    return (side == kStopsBoth || (side == kStopsLeftFacing && left) || (side == kStopsRightFacing && !left)) ? 1 : 0;
}

void Spindrel::UpdateQuibbWatchPoints_4890D0()
{
    if (!mCollisionLine)
    {
        return;
    }
    Quibb_Step_Watch_Point_Add(static_cast<u16>(FP_GetExponent(mPosX)),
                               static_cast<u16>(mCollisionLine->mRect.y - kStepWatchAboveLine));
}

u16 Spindrel::StableDelay_48DF80()
{
    if (sSpindrelDelayIdx_5C92EC >= kStableDelays.size())
    {
        sSpindrelDelayIdx_5C92EC = 0;
    }
    const u16 delay = kStableDelays[sSpindrelDelayIdx_5C92EC];
    ++sSpindrelDelayIdx_5C92EC;
    return delay;
}

s16 Spindrel::FindTarget_488C30()
{
    if (IsControlled(*this) && gBaseZaduzGameObjects_5C1B7C)
    {
        const s32 column = FP_GetExponent(mPosX) / kHuntColumn;
        const s32 row = FP_GetExponent(mPosY) / kHuntRow;
        BaseZaduzGameObject* best = nullptr;
        FixedPoint bestDistance{};
        for (s32 i = 0; i < gBaseZaduzGameObjects_5C1B7C->Size(); ++i)
        {
            BaseGameObject* item = gBaseZaduzGameObjects_5C1B7C->ItemAt(i);
            if (!item)
            {
                break;
            }
            if (item == this || !Hunted(item->Type()))
            {
                continue;
            }
            auto* obj = static_cast<BaseZaduzGameObject*>(item);
            if (obj->mHealth <= FixedPoint{} || !vOnSameYLevel_488A40(obj) || !SameSpriteScale(*obj, *this) ||
                WallAt(*this, obj->mPosX - mPosX) || FP_GetExponent(obj->mPosX) / kHuntColumn != column ||
                FP_GetExponent(obj->mPosY) / kHuntRow != row)
            {
                continue;
            }
            const FixedPoint distance = FP_Abs(obj->mPosX - mPosX);
            if (!best || distance < bestDistance)
            {
                best = obj;
                bestDistance = distance;
            }
        }
        if (best)
        {
            mTargetId = best->mObjectId;
            return 1;
        }
    }

    Jex* hero = sActiveHero_5C1B68;
    if (hero && vOnSameYLevel_488A40(hero) && !(hero->mLivingFlags & kInvisible) && SameSpriteScale(*hero, *this) &&
        !WallAt(*this, hero->mPosX - mPosX))
    {
        mTargetId = hero->mObjectId;
        return 1;
    }
    mTargetId = -1;
    return 0;
}
