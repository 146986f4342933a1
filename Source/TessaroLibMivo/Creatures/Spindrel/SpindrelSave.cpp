// The web spinner's 120-byte save record: writing it and rebuilding the Spindrel from it.
#include "Creatures/Spindrel/Spindrel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/BeastSave.hpp"
#include "Hero/Jex.hpp"
#include "Input/InputObject.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Map/PathTables.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

using BeastSave::ReferenceStableId;

constexpr const char* kRecordName = "Spindrel";
// Camera names carry two digits.
constexpr s32 kMaxCamera = 99;

// The own flags and the save record's bits for them, in the record's order.
struct FlagBit
{
    u16 mOwn;
    u16 mSaved;
};
constexpr FlagBit kFlagBits[] = {
    {Spindrel::kResumeMotion, Spindrel::kSavedResumeMotion},
    {Spindrel::kStepDone, Spindrel::kSavedStepDone},
    {Spindrel::kPossessionChantHeld, Spindrel::kSavedChantHeld},
    {Spindrel::kAppeared, Spindrel::kSavedAppeared},
    {Spindrel::kAcceptedGreeting, Spindrel::kSavedAcceptedGreeting},
};

[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const std::string& expected)
{
    Quicksave_RecordFault(kRecordName, field, offset, std::to_string(value), expected.c_str());
}

// What the Spindrel indexes with: refused before anything is loaded or built.
void ValidateRecord(const Spindrel_State& s)
{
    BeastSave::ValidateSavedBody(
        kRecordName, Spindrel::kMotionCount, Spindrel::kBrainCount,
        {s.mAnimMotion, offsetof(Spindrel_State, mAnimMotion), s.mCurrentMotion, offsetof(Spindrel_State, mCurrentMotion),
         s.mNextMotion, offsetof(Spindrel_State, mNextMotion), s.mBrainIndex, offsetof(Spindrel_State, mBrainIndex),
         "brain row", s.mSpriteScale.fpValue, offsetof(Spindrel_State, mSpriteScale), s.mLineType,
         offsetof(Spindrel_State, mLineType)});
    // Only the steered one asks the map for the camera of its possession.
    if (s.mFlags & Spindrel::kSavedControlled)
    {
        if (!LevelHasPath(s.mPossessedLevel, s.mPossessedPath))
        {
            Quicksave_RecordFault(kRecordName, "possession camera", offsetof(Spindrel_State, mPossessedLevel),
                                  "level " + std::to_string(s.mPossessedLevel) + " path " +
                                      std::to_string(s.mPossessedPath),
                                  "not a level and path of the level table");
        }
        if (s.mPossessedCamera < 0 || s.mPossessedCamera > kMaxCamera)
        {
            Refuse("possession camera", offsetof(Spindrel_State, mPossessedCamera), s.mPossessedCamera,
                   "not a camera 0 to 99");
        }
    }
}

void ValidateFrame(const Spindrel_State& s)
{
    const s16 motion = s.mAnimMotion;
    const u16 slot = Spindrel::ResBlockIndexOfMotion(motion);
    s32 resourceId = kSpindrelAnimIds[0];
    for (std::size_t i = 0; i < kSpindrelAnimSlots.size(); ++i)
    {
        if (kSpindrelAnimSlots[i] == slot)
        {
            resourceId = kSpindrelAnimIds[i];
        }
    }
    const FlatAnimRecord record = AnimRec_Mivo(sSpindrel_motion_anim_ids[motion]);
    BeastSave::ValidateSavedFrame(kRecordName, resourceId, record.mFrameTableOffset, motion,
                                  offsetof(Spindrel_State, mAnimMotion), s.mCurrentFrame,
                                  offsetof(Spindrel_State, mCurrentFrame));
}

} // namespace

s32 Spindrel::vGetSaveState_48F220(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Spindrel_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    BeastSave::WriteSavedBody(s, *this, MivoTypes::eSpindrel_96);
    s.mSpindrelTlvInfo = mSpindrelTlvInfo;
    s.mMeatTlvInfo = ReferenceStableId(mMeatId);
    s.mWebTlvInfo = ReferenceStableId(mWebId);
    s.mTargetTlvInfo = ReferenceStableId(mTargetId);
    s.mPullRopeTlvInfo = ReferenceStableId(mPullRopeId);
    s.mBrainIndex = BrainIndex();
    s.mBrainSubState = mBrainSubState;
    s.mBrainTimer = mBrainTimer;
    s.mPatrolTimer = mPatrolTimer;
    s.mFallXVelocityFactor = mFallXVelocityFactor;
    s.mGroupChaseTimer = mGroupChaseTimer;
    s.mPossessedLevel = mPossessedLevel;
    s.mPossessedPath = mPossessedPath;
    s.mPossessedCamera = mPossessedCamera;
    // The byte sign-extended, as the record keeps it.
    s.mInputButtons = InputObject::KeyboardInputToPsxButtons_45EF70(static_cast<s32>(mInputCommands));
    s.mVoxcallReturnSubState = mVoxcallReturnSubState;
    u16 flags = this == sControlledCharacter_5C1B8C ? kSavedControlled : 0;
    for (const FlagBit& bit : kFlagBits)
    {
        if (mSpindrelFlags & bit.mOwn)
        {
            flags |= bit.mSaved;
        }
    }
    if (mLivingFlags & kCanBePossessed)
    {
        flags |= kSavedCanBePossessed;
    }
    s.mFlags = flags;
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

s32 Spindrel::CreateFromSaveState_4855A0(const u8* pBuffer, std::size_t bytesLeft)
{
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 120");
    }
    Spindrel_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    ValidateRecord(s);

    const u32 key = s.mSpindrelTlvInfo;
    constexpr const char* kOwnRecord = "own record (offset 60)";
    if (!Quicksave_RecordFromReference(key, TlvTypes::Spindrel_26, kRecordName, kOwnRecord))
    {
        LOG_WARNING("Spindrel save record: no record " << key << " in the loaded path; the Spindrel is left out");
        return kSaveStateSize;
    }
    if (!ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, kFirstAnimBlock, 0, 0))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::SpindrelList), nullptr);
    }
    ValidateFrame(s);

    // A load may compact the heap and move the record: it is looked up again.
    Path_TLV* tlv = Quicksave_RecordFromReference(key, TlvTypes::Spindrel_26, kRecordName, kOwnRecord);
    auto* spindrel = tlv ? mivo_new<Spindrel>() : nullptr;
    if (!spindrel)
    {
        return kSaveStateSize;
    }
    spindrel->ctor_4879B0(tlv, static_cast<s32>(key));
    if (spindrel->mFlags.Get(kDead))
    {
        // Without its idle animation it went at once.
        return kSaveStateSize;
    }
    if (s.mFlags & kSavedControlled)
    {
        sControlledCharacter_5C1B8C = spindrel;
    }
    BeastSave::RestoreSavedPlace(*spindrel, s);
    spindrel->mFallXVelocityFactor = s.mFallXVelocityFactor;
    // The first update finds the line of the saved type again and the references' objects.
    BeastSave::RestoreSavedMotion(*spindrel, s, [spindrel] { spindrel->vUpdateAnim_487170(); });

    spindrel->mMeatId = s.mMeatTlvInfo;
    spindrel->mWebId = s.mWebTlvInfo;
    spindrel->mTargetId = s.mTargetTlvInfo;
    spindrel->mPullRopeId = s.mPullRopeTlvInfo;
    spindrel->SetBrain(sSpindrel_brain_table[s.mBrainIndex]);
    spindrel->mBrainSubState = s.mBrainSubState;
    spindrel->mBrainTimer = s.mBrainTimer;
    spindrel->mPatrolTimer = s.mPatrolTimer;
    spindrel->mSpindrelTlvInfo = s.mSpindrelTlvInfo;
    spindrel->mGroupChaseTimer = s.mGroupChaseTimer;
    spindrel->mPossessedLevel = s.mPossessedLevel;
    spindrel->mPossessedPath = s.mPossessedPath;
    spindrel->mPossessedCamera = s.mPossessedCamera;
    spindrel->mInputCommands =
        InputObject::PsxButtonsToKeyboardInput_45EE40(static_cast<u32>(static_cast<s32>(s.mInputButtons)));
    spindrel->mVoxcallReturnSubState = s.mVoxcallReturnSubState;
    u16 own = spindrel->mSpindrelFlags;
    for (const FlagBit& bit : kFlagBits)
    {
        own = (s.mFlags & bit.mSaved) ? static_cast<u16>(own | bit.mOwn) : static_cast<u16>(own & ~bit.mOwn);
    }
    spindrel->mSpindrelFlags = own;
    if (s.mFlags & kSavedCanBePossessed)
    {
        spindrel->mLivingFlags |= kCanBePossessed;
    }
    else
    {
        spindrel->mLivingFlags &= static_cast<u16>(~kCanBePossessed);
    }
    return kSaveStateSize;
}
