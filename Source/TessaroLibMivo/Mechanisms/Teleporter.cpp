/*
 * Runs a teleport as a small state machine, one state per update. A switch change with the
 * character over a teleporter record starts the electrocution; when that effect ends, the camera
 * swap is requested, the next update places the character at the target record, and the one after
 * makes it visible again. The kTeleporting flag on the character and the map's teleportTransition
 * mark the journey for other code, so each must be cleared by the later states. mData starts as
 * this teleporter's record but is overwritten with the target's on arrival.
 */
#include "Mechanisms/Teleporter.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/MivoMemory.hpp"
#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/Electrocute.hpp"
#include "Effects/Particle.hpp"
#include "Effects/ParticleBurst.hpp"
#include "Effects/Spark.hpp"
#include "Errors/Errors.hpp"
#include "Hero/Jex.hpp"
#include "Map/Collisions.hpp"
#include "Map/Map.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Screen/ScreenManager.hpp"
#include "Sound/GameSound.hpp"

#include <sstream>

namespace {

// Distance from the electric point at full size; SpawnSparks halves it for a half-size record.
struct SparkOffset
{
    s16 dx;
    s16 dy;
};

// Around the electric point, in the order they are made.
constexpr SparkOffset kSparkOffsets[] = {
    {-15, 46}, {-20, 29}, {-15, 12}, {0, 2}, {16, 12}, {19, 28}, {15, 45}, {0, 0},
};
constexpr u8 kSparkCount = 9;
constexpr s16 kSparkMinAngle = -31;
constexpr s16 kSparkMaxAngle = 159;

constexpr SoundEffect kSfxTeleport = static_cast<SoundEffect>(49);
constexpr s16 kTeleportVolume = 60;
constexpr s32 kDepartPitch = -400;
constexpr s32 kArrivePitch = -300;

constexpr s16 kSmokePuffs = 3;
constexpr u8 kSmokeGrey = 128;
constexpr u32 kVanishPieces = 9;
constexpr u32 kReappearPieces = 6;
constexpr s16 kBurstSpeedShift = 9;
// How far above the character's feet the smoke and debris start, by size.
constexpr s32 kBurstRiseHalf = 9;
constexpr s32 kBurstRiseFull = 18;
// The reappearing sparkle starts this far (times the sprite scale) below the body's middle.
constexpr s32 kReappearDrop = 60;

constexpr s32 kCameraRequestDelay = 3;

constexpr s16 kHalfScaleLayer = 13;
constexpr s16 kFullScaleLayer = 32;
// Floors of types 0 to 4 for a full-size character, 4 to 7 for a half-size one.
constexpr u32 kFullScaleFloorMask = 0x1F;
// Bit n stands for floor type n, so the two masks overlap at type 4, which either size can stand
// on.
constexpr u32 kHalfScaleFloorMask = 0xF0;

FixedPoint Half()
{
    return FP_FromDouble(0.5);
}

// Follows the record's convention, where non-zero is half size; the character's own mScale is the
// reverse, 0 for half and 1 for full.
FixedPoint ScaleOf(const Path_Teleporter_Data& data)
{
    return data.mScale ? Half() : FP(1);
}

// The controlled character, when it is a living object: only those can be teleported.
BaseZaduzGameObject* ControlledCharacter()
{
    BaseGameObject* obj = sControlledCharacter_5C1B8C;
    if (!obj || !obj->mFlags.Get(BaseGameObject::kIsZaduzObject))
    {
        return nullptr;
    }
    return static_cast<BaseZaduzGameObject*>(obj);
}

// A failed allocation just leaves the burst out; the teleport does not depend on it.
void Burst(FixedPoint x, FixedPoint y, u32 pieces, FixedPoint scale)
{
    if (auto* burst = mivo_new<ParticleBurst>())
    {
        burst->ctor_41CF50(x, y, pieces, scale, BurstType::eOrangeSparks_3, kBurstSpeedShift);
    }
}

// Debris just above the feet of the character, at its size.
void BurstAboveFeet(const BaseZaduzGameObject& character, bool halfSize, u32 pieces)
{
    const s32 rise = halfSize ? kBurstRiseHalf : kBurstRiseFull;
    Burst(character.mPosX, FP_Subtract(character.mPosY, FP(rise)), pieces, halfSize ? Half() : FP(1));
}

// Does not return, which is what lets Arrive use its target pointer afterwards without another
// check.
[[noreturn]] void NoTargetTeleporter(s16 targetId)
{
    std::ostringstream text;
    text << "Couldn't find target teleporter " << targetId << " in level " << gMap_5C3030.currentLevel << ", path "
         << gMap_5C3030.currentPath << ", camera " << gMap_5C3030.currentCamera
         << ". If this is a custom level, check if the level, path and camera is correct.";
    Sys_FatalError(text.str().c_str());
}

} // namespace

// Shared by construction and arrival, so the teleporter's own record and the target's are read in
// the same way.
Path_Teleporter_Data Teleporter::ReadRecordData(const Path_TLV* pTlv)
{
    Path_Teleporter_Data data = {};
    data.mTeleporterId = ReadRecordField<s16>(pTlv, TeleporterRecord::kTeleporterId);
    data.mTargetTeleporterId = ReadRecordField<s16>(pTlv, TeleporterRecord::kTargetTeleporterId);
    data.mCamera = ReadRecordField<s16>(pTlv, TeleporterRecord::kCamera);
    data.mPath = ReadRecordField<s16>(pTlv, TeleporterRecord::kPath);
    data.mLevel = ReadRecordField<s16>(pTlv, TeleporterRecord::kLevel);
    data.mSwitchId = ReadRecordField<s16>(pTlv, TeleporterRecord::kSwitchId);
    data.mScale = ReadRecordField<s16>(pTlv, TeleporterRecord::kScale);
    data.mEffect = ReadRecordField<s16>(pTlv, TeleporterRecord::kEffect);
    data.mMovieId = ReadRecordField<s16>(pTlv, TeleporterRecord::kMovieId);
    data.mElectricX = ReadRecordField<s16>(pTlv, TeleporterRecord::kElectricX);
    data.mElectricY = ReadRecordField<s16>(pTlv, TeleporterRecord::kElectricY);
    return data;
}

void Teleporter::ctor_4DC1E0(Path_TLV* pTlv, s32 tlvInfo)
{
    const Path_Teleporter_Data data = ReadRecordData(pTlv);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mData = data;
    mTlvInfo = tlvInfo;

    s16 cameraX = 0;
    s16 cameraY = 0;
    if (pScreenManager_5BB5F4 && pScreenManager_5BB5F4->mCameraOffset)
    {
        cameraX = static_cast<s16>(FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->x));
        cameraY = static_cast<s16>(FP_GetExponent(pScreenManager_5BB5F4->mCameraOffset->y));
    }
    mTop = static_cast<s16>(pTlv->mTopLeft.y - cameraY);
    mLeft = static_cast<s16>(pTlv->mTopLeft.x - cameraX);
    mBottom = static_cast<s16>(pTlv->mBottomRight.y - cameraY);
    mRight = static_cast<s16>(pTlv->mBottomRight.x - cameraX);

    // The present value is the baseline: a switch that is already on when the teleporter is built
    // does not start a teleport, only a later change does.
    mLastSwitchValue = SwitchStates_Get_466020(static_cast<u16>(mData.mSwitchId));
    mEffectsCreated = 0;
    mScreenChanged = 0;
    mState = eWaitForSwitch_0;
    mElectrocuteId = -1;
}

void Teleporter::dtor_4DC380()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

// May return null when the allocation fails; the caller then stores -1 as the id.
Electrocute* Teleporter::Create_ElectrocuteEffect_4DCEB0()
{
    auto* electrocute = mivo_new<Electrocute>();
    if (electrocute)
    {
        // Three flashes; at the end the character is only hidden.
        electrocute->ctor_4E5E80(ControlledCharacter(), 1, 0);
    }
    return electrocute;
}

// The electric point is counted from another origin, so the hero's start position is taken off
// first. With the point at (1400, 900) and the start at (1000, 600) the base is (400, 300), and
// the first offset puts a spark at (385, 346). For a half-size record the offset -15, 46 becomes
// -7, 23, as integer division drops the fraction, giving (393, 323).
void Teleporter::SpawnSparks(const Path_Teleporter_Data& data)
{
    PSX_Point heroStart = {};
    gMap_5C3030.Get_Jex_Spawn_Pos_4806D0(&heroStart);
    const s32 baseX = data.mElectricX - heroStart.x;
    const s32 baseY = data.mElectricY - heroStart.y;
    for (const SparkOffset& offset : kSparkOffsets)
    {
        const s32 dx = data.mScale ? offset.dx / 2 : offset.dx;
        const s32 dy = data.mScale ? offset.dy / 2 : offset.dy;
        if (auto* spark = mivo_new<Spark>())
        {
            spark->ctor_4CBBB0(FP(baseX + dx), FP(baseY + dy), FP(1), kSparkCount, kSparkMinAngle, kSparkMaxAngle,
                               SparkType::eChantSparkle_1);
        }
    }
}

void Teleporter::vUpdate_4DC400()
{
    // Looked up by id on every update instead of keeping a pointer, because the effect has a life
    // of its own and can be gone before the teleporter is done with it.
    auto* electrocute =
        static_cast<Electrocute*>(sObjectIds_5C1B70.Find(mElectrocuteId, MivoTypes::eElectrocute_150));

    switch (mState)
    {
        case eWaitForSwitch_0:
            WaitForSwitch();
            break;
        case eElectrocutePlayer_1:
            ElectrocutePlayer(electrocute);
            break;
        case eTeleporting_2:
            Arrive();
            break;
        case eReappearing_4:
            Reappear();
            break;
        default:
            break;
    }
}

void Teleporter::WaitForSwitch()
{
    // Only the waiting state acts on the screen change, so a teleport under way is carried through
    // to the end and the teleporter dies once it is waiting again.
    if (mScreenChanged)
    {
        // The update goes on: a character already in the record may still start a teleport.
        mFlags.Set(kDead);
    }

    const s32 value = SwitchStates_Get_466020(static_cast<u16>(mData.mSwitchId));
    if (value == mLastSwitchValue)
    {
        return;
    }
    // Stored before the character is checked, so a change that finds nobody in place is used up
    // and does not fire when someone walks in later. Either direction counts, on to off as well as
    // off to on.
    mLastSwitchValue = value;

    BaseZaduzGameObject* character = ControlledCharacter();
    if (!character || !sPath_dword_BB47C0)
    {
        return;
    }
    // Any teleporter record under the character will do; the destination is this one's.
    const s16 x = static_cast<s16>(FP_GetExponent(character->mPosX));
    const s16 y = static_cast<s16>(FP_GetExponent(character->mPosY));
    // The same point is passed as both corners. The flag test keeps a second teleporter on the
    // same switch from starting another journey for a character that is already on one.
    if (!sPath_dword_BB47C0->TLV_Get_At_4DB4B0(x, y, x, y, TlvTypes::Teleporter_88) ||
        (character->mLivingFlags & BaseZaduzGameObject::kTeleporting))
    {
        return;
    }

    mState = eElectrocutePlayer_1;
    Electrocute* electrocute = Create_ElectrocuteEffect_4DCEB0();
    mElectrocuteId = electrocute ? electrocute->mObjectId : -1;
    SFX_Play_46FBA0(kSfxTeleport, kTeleportVolume, kDepartPitch, FP(1));
    // Stays set until Reappear clears it.
    character->mLivingFlags |= BaseZaduzGameObject::kTeleporting;
    SpawnSparks(mData);
}

// Waits for the effect, then asks for the camera swap. While the effect runs and vSub_4E6630 gives
// true, nothing happens; the first false makes the smoke and debris, and later updates wait until
// the effect is dead or gone. Without an effect, as after a failed allocation, the swap is
// requested at once and no smoke is made.
void Teleporter::ElectrocutePlayer(Electrocute* electrocute)
{
    BaseZaduzGameObject* character = ControlledCharacter();
    if (electrocute)
    {
        const bool running = !electrocute->mFlags.Get(kDead);
        if ((electrocute->vSub_4E6630() || mEffectsCreated) && running)
        {
            return;
        }
        // Made once per journey. If the effect is already dead when this is first reached, the
        // smoke is still made and the swap follows in the same update.
        if (!mEffectsCreated)
        {
            if (character)
            {
                const bool halfSize = mData.mScale != 0;
                New_Smoke_Particles_426C70(character->mPosX,
                                           FP_Subtract(character->mPosY, FP(halfSize ? kBurstRiseHalf : kBurstRiseFull)),
                                           character->mSpriteScale, kSmokePuffs, kSmokeGrey, kSmokeGrey, kSmokeGrey);
                BurstAboveFeet(*character, halfSize, kVanishPieces);
            }
            mEffectsCreated = 1;
            if (running)
            {
                return;
            }
        }
    }

    std::ostringstream record;
    record << "Teleporter record " << mData.mTeleporterId << " of level " << gMap_5C3030.currentLevel << " path "
           << gMap_5C3030.currentPath;
    // Converted before the character is hidden or the map touched, so an effect code that is out
    // of range stops here with the record named in the message.
    const CameraSwapEffects effect = Map_WipeEffectOfCode(mData.mEffect, record.str(), "effect");

    if (character)
    {
        // Hidden for the camera change; Reappear sets the bit again.
        character->mAnimation.mAnimFlags &= ~AnimationBase::eBit3_Render;
    }
    gMap_5C3030.teleportTransition = 1;
    // Only the two swaps that play a single movie are forced.
    const s16 force =
        (effect == CameraSwapEffects::ePlay1FMV_5 || effect == CameraSwapEffects::ePlay1FMVThenInstant_11) ? 1 : 0;
    gMap_5C3030.SetActiveCam_480D30(static_cast<LevelIds>(mData.mLevel), mData.mPath, mData.mCamera, effect,
                                    mData.mMovieId, force);
    if (character)
    {
        character->SetUpdateDelay(kCameraRequestDelay);
    }
    if (sActiveHero_5C1B68)
    {
        // Goes to the active hero, even when the character being controlled is a different one.
        sActiveHero_5C1B68->mDestination[Jex::kTargetDoorIdEntry] = mData.mTargetTeleporterId;
    }
    mState = eTeleporting_2;
}

void Teleporter::Arrive()
{
    gMap_5C3030.teleportTransition = 0;

    // Each record looked at leaves its fields behind, the target's last.
    const s16 targetId = mData.mTargetTeleporterId;
    Path_TLV* target = nullptr;
    if (sPath_dword_BB47C0)
    {
        // The id was copied out first because this loop overwrites mData. If this teleporter
        // targets 2 and the first record has id 1 and target 7, comparing with mData would from
        // then on look for 7.
        for (Path_TLV* tlv = sPath_dword_BB47C0->TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Teleporter_88, 0); tlv;
             tlv = Path::TLV_Next_Of_Type_4DB720(tlv, TlvTypes::Teleporter_88))
        {
            mData = ReadRecordData(tlv);
            if (mData.mTeleporterId == targetId)
            {
                target = tlv;
                break;
            }
        }
    }
    if (!target)
    {
        NoTargetTeleporter(targetId);
    }

    SFX_Play_46FBA0(kSfxTeleport, kTeleportVolume, kArrivePitch, ScaleOf(mData));
    SpawnSparks(mData);

    BaseZaduzGameObject* character = ControlledCharacter();
    if (character)
    {
        if (mData.mScale)
        {
            // Speed changes only when the size does, so this must be tested before mSpriteScale is
            // assigned: a full-size character moving at 4 arrives at 2, one that is already half
            // size keeps its speed.
            if (FP_Equal(character->mSpriteScale, FP(1)))
            {
                character->mVelocityX = FP_Multiply(character->mVelocityX, Half());
                character->mVelocityY = FP_Multiply(character->mVelocityY, Half());
            }
            character->mSpriteScale = Half();
            character->mAnimation.mRenderLayer = kHalfScaleLayer;
            character->mScale = 0;
        }
        else
        {
            if (FP_Equal(character->mSpriteScale, Half()))
            {
                character->mVelocityX = FP_Multiply(character->mVelocityX, FP(2));
                character->mVelocityY = FP_Multiply(character->mVelocityY, FP(2));
            }
            character->mSpriteScale = FP(1);
            character->mAnimation.mRenderLayer = kFullScaleLayer;
            character->mScale = 1;
        }

        const s32 x1 = target->mTopLeft.x;
        const s32 x2 = target->mBottomRight.x;
        // The middle of the target record: edges 100 and 148 give 124.
        character->mPosX = FP(x1 + (x2 - x1) / 2);
        character->MapFollowMe_408D10(1);

        PathLine* line = nullptr;
        FixedPoint hitX;
        FixedPoint hitY;
        // Relies on mScale having been set from the target record just above, so the floor suits
        // the new size, not the old one.
        const u32 mask = character->mScale ? kFullScaleFloorMask : kHalfScaleFloorMask;
        if (RaycastCurrentPath(character->mPosX, FP(target->mTopLeft.y), character->mPosX,
                               FP(target->mBottomRight.y), &line, &hitX, &hitY, mask))
        {
            character->mCollisionLine = line;
            character->mPosY = hitY;
        }
        else
        {
            // With no floor inside the record the character starts at its top edge, attached to no
            // line. mLastLineY is set too, so that it does not keep a height from the place left
            // behind.
            character->mCollisionLine = nullptr;
            character->mPosY = FP(target->mTopLeft.y);
            character->mLastLineY = character->mPosY;
        }
    }
    mState = eReappearing_4;
}

void Teleporter::Reappear()
{
    BaseZaduzGameObject* character = ControlledCharacter();
    if (character)
    {
        PSX_RECT rect = {};
        character->vGetBoundingRect(&rect, 1);
        // Adding and halving gives the middle because w and h hold the right and bottom edges
        // here: 100 and 140 give 120. The drop is 60 at full size and 30 at half.
        New_DestroyOrCreateObject_Particle_426F40(
            FP((rect.x + rect.w) / 2),
            FP_Add(FP((rect.y + rect.h) / 2), Scaled(character->mSpriteScale, kReappearDrop)),
            character->mSpriteScale);
        BurstAboveFeet(*character, FP_Equal(character->mSpriteScale, Half()), kReappearPieces);
        character->mAnimation.mAnimFlags |= AnimationBase::eBit3_Render;
        // Without this the character would fail the check in WaitForSwitch and could not teleport
        // again.
        character->mLivingFlags &= static_cast<u16>(~BaseZaduzGameObject::kTeleporting);
    }
    mEffectsCreated = 0;
    // mData now holds the target's record, so this is the target's switch. Taking its current
    // value as the baseline keeps the next update from seeing a change that happened during the
    // journey.
    mLastSwitchValue = SwitchStates_Get_466020(static_cast<u16>(mData.mSwitchId));
    mState = eWaitForSwitch_0;
}

// A change of level ends the teleporter at once, even in the middle of a teleport; within a level
// it is only noted, and WaitForSwitch acts on it.
void Teleporter::vScreenChanged_4DCE80()
{
    if (gMap_5C3030.currentLevel != gMap_5C3030.nextLevel)
    {
        mFlags.Set(kDead);
    }
    mScreenChanged = 1;
}
