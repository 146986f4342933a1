// The crawler's 180-byte save record: writing it and rebuilding the crawler from it.
#include "Creatures/Wurmel/Wurmel.hpp"

#include "Animation/AnimResources.hpp"
#include "Core/MivoMemory.hpp"
#include "Creatures/BeastBody.hpp"
#include "Creatures/BeastSave.hpp"
#include "Logging/Logging.hpp"
#include "Map/Collisions.hpp"
#include "Map/ObjectFactoryFiles.hpp"
#include "Map/Path.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Resources/ResourceManager.hpp"

#include <cstring>
#include <string>

namespace {

constexpr const char* kRecordName = "Wurmel";

// Does not return, so the checks that call it need no way out of their own. The offset tells where
// in the record the refused value lies.
[[noreturn]] void Refuse(const char* field, std::size_t offset, s32 value, const char* expected)
{
    Quicksave_RecordFault(kRecordName, field, offset, std::to_string(value), expected);
}

// Only looks the resource up and loads nothing; the caller takes null to mean that the file still
// has to be loaded.
u8** LoadedAnim(s32 resourceId)
{
    return ResourceManager::GetLoadedResource_49C2A0(ResourceManager::Resource_Anim, static_cast<u32>(resourceId), 0,
                                                     0);
}

// What the crawler indexes with: refused before anything is loaded or built.
void ValidateRecord(const Wurmel_State& s)
{
    // Each value is passed along with its offset in Wurmel_State, so that a refusal can point at
    // the field.
    BeastSave::ValidateSavedBody(
        kRecordName, Wurmel::kMotionCount, Wurmel::kBrainCount,
        {s.mAnimMotion, offsetof(Wurmel_State, mAnimMotion), s.mCurrentMotion, offsetof(Wurmel_State, mCurrentMotion),
         s.mNextMotion, offsetof(Wurmel_State, mNextMotion), s.mBrainIndex, offsetof(Wurmel_State, mBrainIndex),
         "brain index", s.mSpriteScale.fpValue, offsetof(Wurmel_State, mSpriteScale), s.mLineType,
         offsetof(Wurmel_State, mLineType)});
    // Both ends are allowed: 1 and 10 pass, 0 and 11 are refused.
    if (s.mTongueState < Wurmel::eTongueIdle_1 || s.mTongueState > Wurmel::eTongueWithdrawn_10)
    {
        Refuse("tongue state", offsetof(Wurmel_State, mTongueState), s.mTongueState, "not 1 to 10");
    }
    // Only the crawler itself can hold the claim it saved.
    if (s.mClaimHolderTlvInfo != -1 && s.mClaimHolderTlvInfo != s.mObjTlvInfo)
    {
        Refuse("target claim", offsetof(Wurmel_State, mClaimHolderTlvInfo), s.mClaimHolderTlvInfo,
               "not -1 or the record's own stable id (offset 4)");
    }
}

// The saved frame must lie in the frame table of the motion it shows. Checked once the crawler's
// file is loaded and before anything is built.
void ValidateFrame(const Wurmel_State& s)
{
    const s16 motion = static_cast<s16>(s.mAnimMotion);
    // The motion is used as an index here unchecked, so ValidateRecord must have accepted the
    // record before this is called.
    const FlatAnimRecord record = AnimRec_Mivo(sWurmel_motion_anim_ids[motion]);
    BeastSave::ValidateSavedFrame(kRecordName, Wurmel::kWurmelResourceId, record.mFrameTableOffset, motion,
                                  offsetof(Wurmel_State, mAnimMotion), static_cast<s16>(s.mCurrentFrame),
                                  offsetof(Wurmel_State, mCurrentFrame));
}

using BeastSave::ReferenceStableId;

} // namespace

// Writes the record into pBuffer and returns the bytes used. An electrocuted crawler returns 0 and
// leaves the buffer untouched, so it is not part of the save.
s32 Wurmel::vGetSaveState_42FF80(u8* pBuffer)
{
    if (mLivingFlags & kElectrocuted)
    {
        return 0;
    }
    Wurmel_State s;
    // Starts from the buffer's own bytes, so whatever is not assigned below goes back as it was.
    // Working on a local copy also asks no alignment of pBuffer.
    std::memcpy(&s, pBuffer, sizeof(s));
    BeastSave::WriteSavedBody(s, *this, MivoTypes::eWurmel_50);
    // Object ids belong to the running game, so references to other objects are saved as stable
    // ids. The same is done for the target and the scary creature.
    s.mPlatformTlvInfo = ReferenceStableId(mPlatformId);
    s.mWurmelTlvInfo = mWurmelTlvInfo;
    s.mTargetTlvInfo = ReferenceStableId(mTargetId);
    s.mReserved72 = 0;
    s.mTongueState = mTongueState;
    s.mTongueStep = mTongueStep;
    s.mTongueTargetX = mTongueTargetX;
    s.mTongueTargetY = mTongueTargetY;
    s.mTongueOriginX = mTongueOriginX;
    s.mTongueOriginY = mTongueOriginY;
    s.mTongueTipX = mTongueTipX;
    s.mTongueTipY = mTongueTipY;
    s.mTongueWave = mTongueWave;
    // The two tongue bits are saved as separate 0 or 1 fields and put together again on loading.
    s.mTongueActive = (mTongueFlags & kTongueActive) ? 1 : 0;
    s.mTongueDrawn = (mTongueFlags & kTongueDrawn) ? 1 : 0;
    s.mBrainIndex = static_cast<u16>(mBrainIndex);
    s.mBrainSubState = mBrainSubState;
    s.mResumeSavedMotion = static_cast<u16>(mResumeSavedMotion);
    // Kept as the time left, so that a later load at any frame goes on from there.
    s.mDeathTimerLeft = BeastBody::WrappingDifference(mDeathTimer, BeastBody::Now());
    // This index is shared by all crawlers, not owned by one, so each record carries a copy of it.
    s.mRandomIdx = sWurmelRandomIdx_5BC20C;
    s.mCrawlSnapDone = static_cast<u16>(mCrawlSnapDone);
    s.mIdleUntil = static_cast<u32>(mIdleUntil);
    s.mFallDrag = mFallDrag;
    s.mCryDone = mCryDone;
    s.mAnger = mAnger;
    s.mAngerToWake = static_cast<s16>(mAngerToWake);
    s.mAttackAnger = mAttackAnger;
    s.mWakeUpSwitchId = mWakeUpSwitchId;
    s.mWakeUpSwitchAnger = mWakeUpSwitchAnger;
    s.mWakeUpSwitchValue = mWakeUpSwitchValue;
    s.mWakeUpEnableSwitchId = mWakeUpEnableSwitchId;
    s.mNoiseX = mNoiseX;
    s.mScaryNoiseX = mScaryNoiseX;
    s.mPatrolRange = mPatrolRange;
    s.mPatrolOriginX = mPatrolOriginX;
    s.mPatrolTargetX = mPatrolTargetX;
    s.mPatrolWait = mPatrolWait;
    s.mAlertLimit = mAlertLimit;
    s.mAlertCounter = mAlertCounter;
    s.mChaseGiveUpLimit = mChaseGiveUpLimit;
    s.mChaseGiveUpCounter = mChaseGiveUpCounter;
    s.mHoistX = mHoistX;
    s.mHoistY = mHoistY;
    s.mReserved156 = 0;
    s.mSwayAngle = mSwayAngle;
    s.mClimbHeight = mClimbHeight;
    s.mClimbWidth = mClimbWidth;
    s.mScaryCreatureTlvInfo = ReferenceStableId(mScaryCreatureId);
    // The claim is one global object id. It is saved as this crawler's own mTlvInfo when it holds
    // the claim and as -1 otherwise, the two cases ValidateRecord accepts.
    s.mClaimHolderTlvInfo = current_target_object_id_551840 == mObjectId ? mTlvInfo : -1;
    // Only the bits in kSavedFlags are kept, and the same mask is applied again on loading.
    s.mWurmelFlags = static_cast<u16>(mWurmelFlags & kSavedFlags);
    std::memcpy(pBuffer, &s, sizeof(s));
    return kSaveStateSize;
}

// Checks the record, finds its path record, loads missing files, constructs the crawler and then
// lays the saved values over what the constructor set. The ways out that build no crawler still
// return the full record size, so the caller can step to the next record.
s32 Wurmel::CreateFromSaveState_42DD50(const u8* pBuffer, std::size_t bytesLeft)
{
    // Has to come before the copy below, which reads the whole record whatever the buffer holds.
    if (bytesLeft < static_cast<std::size_t>(kSaveStateSize))
    {
        Quicksave_RecordFault(kRecordName, "length", 0, std::to_string(bytesLeft) + " bytes", "needs 180");
    }
    Wurmel_State s;
    std::memcpy(&s, pBuffer, sizeof(s));
    ValidateRecord(s);

    // Used twice: to find the crawler's record in the path, and as the id handed to the
    // constructor.
    const u32 key = s.mWurmelTlvInfo;
    constexpr const char* kOwnRecord = "own record (offset 64)";
    if (!Quicksave_RecordFromReference(key, TlvTypes::Wurmel_83, kRecordName, kOwnRecord))
    {
        LOG_WARNING("Wurmel save record: no crawler record " << key << " in the loaded path; the crawler is left out");
        // A missing path record is no fault: this crawler is skipped and its bytes count as read.
        return kSaveStateSize;
    }
    // Both files are loaded only when absent, and before ValidateFrame, which needs the first
    // one's frame table.
    if (!LoadedAnim(kWurmelResourceId))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::Wurmel), nullptr);
    }
    if (!LoadedAnim(kWurmelBlowResourceId))
    {
        ResourceManager::LoadResourceFile_49C170(FactoryFileName(FactoryFile::WurmelBlow), nullptr);
    }
    ValidateFrame(s);

    // A load may compact the heap and move the record: it is looked up again.
    Path_TLV* tlv = Quicksave_RecordFromReference(key, TlvTypes::Wurmel_83, kRecordName, kOwnRecord);
    // Nothing is allocated when the record is gone, so a single null test covers both that and a
    // failed allocation.
    auto* wurmel = tlv ? mivo_new<Wurmel>() : nullptr;
    if (!wurmel)
    {
        return kSaveStateSize;
    }
    // The constructor runs before any saved field is written, or it could overwrite the restored
    // values.
    wurmel->ctor_429DC0(tlv, static_cast<s32>(key));
    if (wurmel->mFlags.Get(kDead))
    {
        // Without its animations the crawler went at once.
        return kSaveStateSize;
    }

    BeastSave::RestoreSavedPlace(*wurmel, s);
    // A stable id until the first update.
    wurmel->mPlatformId = s.mPlatformTlvInfo;
    // The function passed in lets the shared restoring code set this crawler's animation by its
    // own method.
    BeastSave::RestoreSavedMotion(*wurmel, s, [wurmel] { wurmel->SetAnim_429D80(); });
    wurmel->mWurmelTlvInfo = s.mWurmelTlvInfo;
    // Also a stable id at this point, not yet an object id.
    wurmel->mTargetId = s.mTargetTlvInfo;
    wurmel->mTongueState = s.mTongueState;
    wurmel->mTongueStep = s.mTongueStep;
    wurmel->mTongueTargetX = s.mTongueTargetX;
    wurmel->mTongueTargetY = s.mTongueTargetY;
    wurmel->mTongueOriginX = s.mTongueOriginX;
    wurmel->mTongueOriginY = s.mTongueOriginY;
    wurmel->mTongueTipX = s.mTongueTipX;
    wurmel->mTongueTipY = s.mTongueTipY;
    wurmel->mTongueWave = s.mTongueWave;
    // Only the lowest bit of each field counts: 1 and 3 set the flag, 0 and 2 leave it clear.
    // Other bits of mTongueFlags start at zero.
    wurmel->mTongueFlags = static_cast<u16>(((s.mTongueActive & 1) ? kTongueActive : 0) |
                                            ((s.mTongueDrawn & 1) ? kTongueDrawn : 0));
    wurmel->mBrainIndex = static_cast<s16>(s.mBrainIndex);
    wurmel->mBrainSubState = s.mBrainSubState;
    wurmel->mResumeSavedMotion = static_cast<s16>(s.mResumeSavedMotion);
    // The time left is added to the present frame: 90 frames left, loaded at frame 5000, ends at
    // 5090. A timer 10 frames overdue becomes 4990 and is still overdue. The sum is made unsigned
    // so that a wrap of the frame counter is well defined.
    wurmel->mDeathTimer = static_cast<s32>(static_cast<u32>(s.mDeathTimerLeft) + static_cast<u32>(BeastBody::Now()));
    // Overwrites the shared index, so with several crawlers the record loaded last decides it.
    sWurmelRandomIdx_5BC20C = s.mRandomIdx;
    wurmel->mCrawlSnapDone = static_cast<s16>(s.mCrawlSnapDone);
    wurmel->mIdleUntil = static_cast<s32>(s.mIdleUntil);
    wurmel->mFallDrag = s.mFallDrag;
    wurmel->mCryDone = s.mCryDone;
    wurmel->mAnger = s.mAnger;
    // Saved through a signed field: 60000 is stored as -5536 and comes back here as 60000.
    wurmel->mAngerToWake = static_cast<u16>(s.mAngerToWake);
    wurmel->mAttackAnger = s.mAttackAnger;
    wurmel->mWakeUpSwitchId = s.mWakeUpSwitchId;
    wurmel->mWakeUpSwitchAnger = s.mWakeUpSwitchAnger;
    wurmel->mWakeUpSwitchValue = s.mWakeUpSwitchValue;
    wurmel->mWakeUpEnableSwitchId = s.mWakeUpEnableSwitchId;
    wurmel->mNoiseX = s.mNoiseX;
    wurmel->mScaryNoiseX = s.mScaryNoiseX;
    wurmel->mPatrolRange = s.mPatrolRange;
    wurmel->mPatrolOriginX = s.mPatrolOriginX;
    wurmel->mPatrolTargetX = s.mPatrolTargetX;
    wurmel->mPatrolWait = s.mPatrolWait;
    wurmel->mAlertLimit = s.mAlertLimit;
    wurmel->mAlertCounter = s.mAlertCounter;
    wurmel->mChaseGiveUpLimit = s.mChaseGiveUpLimit;
    wurmel->mChaseGiveUpCounter = s.mChaseGiveUpCounter;
    wurmel->mHoistX = s.mHoistX;
    wurmel->mHoistY = s.mHoistY;
    wurmel->mSwayAngle = s.mSwayAngle;
    wurmel->mClimbHeight = s.mClimbHeight;
    wurmel->mClimbWidth = s.mClimbWidth;
    // Saved as a stable id like the target; -1 would mean that no creature is remembered.
    wurmel->mScaryCreatureId = s.mScaryCreatureTlvInfo;
    // The rebuilt crawler has a new object id, so the claim is given to that one. A record without
    // the claim leaves the global as it is, since another object may hold it.
    if (s.mClaimHolderTlvInfo != -1 && s.mClaimHolderTlvInfo == s.mObjTlvInfo)
    {
        current_target_object_id_551840 = wurmel->mObjectId;
    }
    wurmel->mWurmelFlags = static_cast<u16>(s.mWurmelFlags & kSavedFlags);
    // Can be tested only after the saved flags are back, as the constructor cannot know of the
    // earlier death.
    if (wurmel->mWurmelFlags & kCountedDead)
    {
        // Counted again by the constructor, though its death was already taken off.
        sWurmelCount_5BC20E--;
    }
    return kSaveStateSize;
}
