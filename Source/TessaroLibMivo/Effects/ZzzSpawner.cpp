/*
 * Emits letter particles from a fixed point described by a path record. The constructor takes
 * scale, switch and interval from the record, and each update compares the global frame number
 * with the next due frame. A death reset or a screen change marks the object dead, and its
 * destructor then resets the record's map entry.
 */
#include "Effects/ZzzSpawner.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Effects/SnoozeParticle.hpp"
#include "Events/Events.hpp"
#include "Game/GameLoop.hpp"
#include "Map/Path.hpp"
#include "Map/PathRecordField.hpp"

void ZzzSpawner::ctor_4C4070(Path_TLV* pTlv, s32 tlvInfo)
{
    const s16 scale = ReadRecordField<s16>(pTlv, ZzzSpawnerRecord::kScale);
    const s16 switchId = ReadRecordField<s16>(pTlv, ZzzSpawnerRecord::kSwitchId);
    const s16 interval = ReadRecordField<s16>(pTlv, ZzzSpawnerRecord::kInterval);

    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eNone_0);

    mX = FP_FromInteger(pTlv->mTopLeft.x);
    mY = FP_FromInteger(pTlv->mTopLeft.y);
    mTlvInfo = tlvInfo;
    // Any other value leaves the letters at size 0.
    if (scale == 1)
    {
        mSpriteScale = FP_FromDouble(0.5);
    }
    else if (scale == 0)
    {
        mSpriteScale = FP_FromInteger(1);
    }
    mSwitchId = switchId;
    mInterval = interval;
    mNextFrame = 0;
}

void ZzzSpawner::dtor_4C4130()
{
    Path::TLV_Reset_4DB8E0(static_cast<u32>(mTlvInfo), -1, 0, 0);
}

void ZzzSpawner::vUpdate_4C41B0()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        // This only marks the object: the rest of the update still runs, so a letter can still
        // appear this frame.
        mFlags.Set(kDead);
    }
    if (SwitchStates_Get_466020(static_cast<u16>(mSwitchId)) != 0)
    {
        return;
    }
    const s32 now = static_cast<s32>(sGnFrame_5C1B84);
    if (now > mNextFrame)
    {
        if (SnoozeParticle* letter = mivo_new<SnoozeParticle>())
        {
            letter->ctor_4B06F0(mX, mY, static_cast<Layer>(kLetterLayer), mSpriteScale);
        }
        // Moved on even when no letter could be allocated, so a failed one is skipped, not
        // retried. The test is strict: with interval 10, a letter at frame 100 is followed by one
        // at 111.
        mNextFrame = now + mInterval;
    }
}

void ZzzSpawner::vScreenChanged_4C4280()
{
    mFlags.Set(kDead);
}
