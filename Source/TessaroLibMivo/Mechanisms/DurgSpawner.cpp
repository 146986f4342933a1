/*
 * Makes guard dogs at one fixed point on a timer, as long as the switch is on and the number of
 * living dogs is under the limit. The constructor takes the running count from the record's state
 * byte, the update tests the gates, builds a dog and counts it, and the count goes back to the
 * record on a screen change or after the last dog. The number alive comes from a global, not from
 * a tally kept here.
 */
#include "Mechanisms/DurgSpawner.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/Durg/Durg.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"
#include "Math/Math.hpp"
#include "Sound/GameSound.hpp"

namespace {

// The interval is lengthened by a random 0 to 7 frames.
constexpr u8 kIntervalJitterMask = 7;

} // namespace

void DurgSpawner::ctor_4C7FF0(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kScale);
    const s16 total = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kTotal);
    const s16 mostAlive = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kMostAlive);
    const s16 facingLeft = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kFacingLeft);
    const s16 interval = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kInterval);
    const u16 switchId = ReadRecordField<u16>(pTlv, DurgSpawnerRecord::kSwitchId);
    const s16 listenToGuards = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kListenToGuards);
    const s16 chaseDelay = ReadRecordField<s16>(pTlv, DurgSpawnerRecord::kChaseDelay);

    BaseGameObject_ctor_4DBFA0(1, 0);
    mSpawnerTlvInfo = tlvInfo;
    mScale = scale;
    mTotal = total;
    mMostAlive = mostAlive;
    mFacingLeft = facingLeft;
    mInterval = interval;
    mSwitchId = switchId;
    mListenToGuards = listenToGuards;
    mChaseDelay = chaseDelay;
    mDogsSpawned = pTlv->mTlvState;
    mX = FP_FromInteger(pTlv->mTopLeft.x);
    mY = FP_FromInteger(pTlv->mTopLeft.y);
    // Zero means no opening wait: the first dog comes on the first update, past frame 0, that
    // finds the switch on and room for a dog.
    mNextSpawnFrame = 0;
}

void DurgSpawner::vUpdate_4C80D0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }

    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    // The stored frame itself still waits: with 100 stored, 101 is the first that may spawn. It is
    // not moved on while the switch is off or the limit is reached, so an overdue dog comes on the
    // first update that allows it.
    if (mNextSpawnFrame >= now || sDurgCount_BAF7F2 >= mMostAlive || !SwitchStates_Get_466020(mSwitchId))
    {
        return;
    }

    // At frame 1000 with an interval of 30, a random byte of 45 gives 45 & 7 = 5, so 1035 is
    // stored.
    const u8 jitter = Math_NextRandom();
    // Wrapping as the 32-bit frame counter does.
    mNextSpawnFrame = static_cast<s32>(static_cast<u32>(now) + static_cast<u32>(static_cast<s32>(mInterval)) +
                                       static_cast<u32>(jitter & kIntervalJitterMask));

    if (Durg* dog = mivo_new<Durg>())
    {
        const FixedPoint scale = mScale ? FP_FromDouble(0.5) : FP_FromInteger(1);
        dog->ctor_4C4540(mX, mY, scale, mListenToGuards, mChaseDelay);
        if (mFacingLeft == 1)
        {
            dog->mAnimation.mAnimFlags |= AnimationBase::eBit5_FlipX;
        }
        else
        {
            dog->mAnimation.mAnimFlags &= ~static_cast<u32>(AnimationBase::eBit5_FlipX);
        }
    }

    ++mDogsSpawned;
    SFX_Play_46FA90(static_cast<SoundEffect>(kSpawnSound), 0, FP_FromInteger(1));

    if (mDogsSpawned >= mTotal)
    {
        // The last dog: the record is never built again.
        Path::TLV_Reset_4DB8E0(static_cast<u32>(mSpawnerTlvInfo), mDogsSpawned, 0, 1);
        mFlags.Set(kDead);
    }
}

void DurgSpawner::vScreenChanged_4C82A0()
{
    // The record keeps the count; the spawner rebuilt from it goes on from there.
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mSpawnerTlvInfo), mDogsSpawned, 0, 0);
    mFlags.Set(kDead);
}
