/*
 * Records the state of the game's objects frame by frame and, on playback, compares the running
 * game with that record. Recorder and Player both take their objects from ObjectsForStates and
 * pair them purely by position, so the list order has to be the same in both runs. The data
 * carries no tags or lengths, so Player must read or skip exactly the widths Recorder wrote, in
 * the same order. GameAutoPlayer owns one of each and supplies the pad input.
 */
#include "Core/HeskGameAutoPlayer.hpp"

#include "Input/HeskInputObject.hpp"
#include "Logging/Logging.hpp"

namespace Hesk {

void Recorder::SaveObjectStates()
{
    const std::vector<ObjectState> objects = ObjectsForStates();
    mFile.WriteUInt(static_cast<u32>(objects.size()));
    for (const ObjectState& obj : objects)
    {
        mFile.WriteShort(obj.mTypeId);
        // An entry that is not living ends after this flag, at 6 bytes; a living one adds 22 bytes
        // of fields, 28 in all.
        mFile.WriteUInt(obj.mLiving ? 1 : 0);
        if (obj.mLiving)
        {
            mFile.WriteInt(obj.mPosX);
            mFile.WriteInt(obj.mPosY);
            mFile.WriteInt(obj.mLastLineY);
            mFile.WriteShort(obj.mCurrentMotion);
            mFile.WriteShort(obj.mNextMotion);
            mFile.WriteShort(obj.mQueuedMotion);
            mFile.WriteInt(obj.mHealth);
        }
    }
}

bool Player::ValidateObjectStates()
{
    u32 recordedCount = 0;
    AutoFILE::TryRead_U32(mFile, recordedCount);

    const std::vector<ObjectState> objects = ObjectsForStates();
    if (objects.size() != recordedCount)
    {
        LOG_ERROR("Got " << objects.size() << " objects but expected " << recordedCount);
        // Consume the recorded entries so the next frame starts at its own records.
        for (u32 i = 0; i < recordedCount; i++)
        {
            // The type id is skipped here because ValidateBaseZaduzGameObject starts at the living
            // flag.
            mFile.SkipShort();
            ValidateBaseZaduzGameObject(nullptr);
        }
        return false;
    }

    bool same = true;
    for (const ObjectState& obj : objects)
    {
        u16 recordedType = 0;
        mFile.ReadShort(recordedType);
        if (recordedType != obj.mTypeId)
        {
            // A wrong type does not end the loop: the rest of the entry still has to be consumed
            // before the next one can be read.
            LOG_ERROR("Got " << obj.mTypeId << " type but expected " << recordedType);
            same = false;
        }
        if (!ValidateBaseZaduzGameObject(&obj))
        {
            same = false;
        }
    }
    return same;
}

bool Player::ValidateBaseZaduzGameObject(const ObjectState* object)
{
    // A recorded flag of 0 means that no fields follow, so there is nothing more to read.
    if (mFile.ReadUIntOrDie() == 0)
    {
        return true;
    }

    if (object && object->mLiving)
    {
        // The raw values go back into FixedPoint and s16 to match the Int and Short writes in
        // SaveObjectStates.
        const FixedPoint posX = FP_FromRaw(object->mPosX);
        const FixedPoint posY = FP_FromRaw(object->mPosY);
        const FixedPoint lastLineY = FP_FromRaw(object->mLastLineY);
        const FixedPoint health = FP_FromRaw(object->mHealth);
        const s16 currentMotion = static_cast<s16>(object->mCurrentMotion);
        const s16 nextMotion = static_cast<s16>(object->mNextMotion);
        const s16 queuedMotion = static_cast<s16>(object->mQueuedMotion);

        // Every field is read and compared, so each difference is logged.
        bool same = true;
        // The &= keeps evaluating after a mismatch, whereas && would stop early and leave the file
        // in the middle of the entry. The order is that of SaveObjectStates.
        same &= ValidField(posX, "xpos");
        same &= ValidField(posY, "ypos");
        same &= ValidField(lastLineY, "last line ypos");
        same &= ValidField(currentMotion, "current motion");
        same &= ValidField(nextMotion, "next motion");
        same &= ValidField(queuedMotion, "previous motion");
        same &= ValidField(health, "health");
        return same;
    }

    if (object)
    {
        LOG_WARNING("Object is not base zaduz game object, skip");
    }
    // Skips the 22 bytes of fields in written order: three ints, three shorts and the health int.
    mFile.SkipUInt();
    mFile.SkipUInt();
    mFile.SkipUInt();
    mFile.SkipShort();
    mFile.SkipShort();
    mFile.SkipShort();
    mFile.SkipUInt();
    return false;
}

// The base only keeps the addresses of the recorder and player; they are built right after it.
GameAutoPlayer::GameAutoPlayer()
    : BaseGameAutoPlayer(mRecorder, mPlayer)
{
}

u32 GameAutoPlayer::ReadInput(u32 pad)
{
    return InputObject::ReadPad(pad);
}

} // namespace Hesk

BaseGameAutoPlayer* GetHeskGameAutoPlayer()
{
    // Built on first use and kept in static storage, so every call returns the same object and
    // callers must not delete it.
    static Hesk::GameAutoPlayer sGameAutoPlayer;
    return &sGameAutoPlayer;
}
