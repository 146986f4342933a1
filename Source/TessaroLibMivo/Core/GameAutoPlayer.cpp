/*
 * Writes the state of a frame's objects to a recording and, on playback, compares the live objects
 * with it. Both directions walk the same global list in index order, so the order and width of the
 * writes in SaveObjectStates must match the reads in CompareObjectStates and the skips in
 * SkipRestOfObjectStates. Each record opens with a tag, which lets the reader find its place again
 * after a mismatch.
 */
#include "Core/GameAutoPlayer.hpp"

#include "Core/BaseZaduzGameObject.hpp"
#include "Core/GameLists.hpp"
#include "Game/GameLoop.hpp"
#include "Input/Input.hpp"
#include "Logging/Logging.hpp"

namespace {
bool IsLiving(const BaseGameObject& obj)
{
    // This flag alone decides on the static_casts below. They have no run-time check, so an object
    // carrying it must really be a BaseZaduzGameObject.
    return obj.mFlags.Get(BaseGameObject::kIsZaduzObject);
}

s32 ObjectCount()
{
    // A list that does not exist counts as empty, so the loops never reach ObjectAt, which uses
    // the pointer untested.
    return gBaseGameObject_list_BB47C4 ? gBaseGameObject_list_BB47C4->Size() : 0;
}

// By index up to the count; a null entry ends the walk.
BaseGameObject* ObjectAt(s32 index)
{
    return gBaseGameObject_list_BB47C4->ItemAt(index);
}
} // namespace

void Recorder::SaveObjectStates()
{
    const s32 count = ObjectCount();
    mFile.WriteUInt(eFrameCounter);
    mFile.WriteUInt(sGnFrame_5C1B84);
    mFile.WriteUInt(eObjectCounter);
    mFile.WriteUInt(static_cast<u32>(count));

    for (s32 i = 0; i < count; i++)
    {
        BaseGameObject* obj = ObjectAt(i);
        if (!obj)
        {
            // The count already written is not lowered: a list of 5 with a null at index 3 is
            // stored as count 5 and the records of 3 objects. CompareObjectStates stops at a null
            // in the same way.
            break;
        }
        mFile.WriteUInt(eObjectType);
        mFile.WriteShort(obj->mTypeId);
        if (IsLiving(*obj))
        {
            const auto* living = static_cast<const BaseZaduzGameObject*>(obj);
            mFile.WriteUInt(eLivingObjectStates);
            // Fixed-point values go out as their raw words, 1.5 as 0x18000, so no rounding enters
            // the file.
            mFile.WriteInt(living->mPosX.fpValue);
            mFile.WriteInt(living->mPosY.fpValue);
            mFile.WriteInt(living->mLastLineY.fpValue);
            mFile.WriteShort(static_cast<u16>(living->mCurrentMotion));
            mFile.WriteShort(static_cast<u16>(living->mNextMotion));
            mFile.WriteShort(static_cast<u16>(living->mSavedMotion));
            mFile.WriteInt(living->mHealth.fpValue);
        }
    }
}

bool Player::ValidateObjectStates()
{
    if (CompareObjectStates())
    {
        return true;
    }
    // CompareObjectStates returns at the first mismatch, with the records of the remaining objects
    // still unread.
    SkipRestOfObjectStates();
    return false;
}

bool Player::CompareObjectStates()
{
    ValidateNextTypeIs(eFrameCounter);
    if (mFile.ReadUIntOrDie() != sGnFrame_5C1B84)
    {
        return false;
    }

    ValidateNextTypeIs(eObjectCounter);
    const s32 count = ObjectCount();
    const u32 recordedCount = mFile.ReadUIntOrDie();
    if (recordedCount != static_cast<u32>(count))
    {
        LOG_ERROR("Got " << count << " objects but expected " << recordedCount);
        return false;
    }

    for (s32 i = 0; i < count; i++)
    {
        BaseGameObject* obj = ObjectAt(i);
        if (!obj)
        {
            break;
        }

        ValidateNextTypeIs(eObjectType);
        u16 recordedType = 0;
        mFile.ReadShort(recordedType);
        if (recordedType != obj->mTypeId)
        {
            LOG_ERROR("Got " << obj->mTypeId << " type but expected " << recordedType);
            return false;
        }

        if (IsLiving(*obj))
        {
            const auto* living = static_cast<const BaseZaduzGameObject*>(obj);
            ValidateNextTypeIs(eLivingObjectStates);
            // Every field is read and logged, so the console shows all that differ.
            bool same = true;
            // The &= does not short-circuit, so a mismatch in xpos still reads the other six
            // fields. With && the file would stand in the middle of the record, and
            // SkipRestOfObjectStates would take field data for a tag.
            same &= ValidField(living->mPosX, "xpos");
            same &= ValidField(living->mPosY, "ypos");
            same &= ValidField(living->mLastLineY, "last line ypos");
            same &= ValidField(living->mCurrentMotion, "current motion");
            same &= ValidField(living->mNextMotion, "next motion");
            same &= ValidField(living->mSavedMotion, "previous motion");
            same &= ValidField(living->mHealth, "health motion");
            if (!same)
            {
                return false;
            }
        }
    }
    return true;
}

void Player::SkipRestOfObjectStates()
{
    // Every frame starts with a sync point, so the frame's own records end at the first other tag.
    for (;;)
    {
        // Peeking leaves the tag in the file, so each branch skips the tag first and then its
        // payload, and a foreign tag stays for the next reader. Going by tags also needs no count
        // of the objects left.
        const u32 type = PeekNextType();
        if (type == eObjectCounter)
        {
            mFile.SkipUInt();
            mFile.SkipUInt();
        }
        else if (type == eObjectType)
        {
            mFile.SkipUInt();
            mFile.SkipShort();
        }
        else if (type == eLivingObjectStates)
        {
            mFile.SkipUInt();
            // The size has to cover what SaveObjectStates writes after the tag: four ints and
            // three shorts.
            mFile.SkipBytes(kLivingObjectStatesSize);
        }
        else
        {
            return;
        }
    }
}

// The members are handed to the base before they are constructed; the base only keeps their addresses.
GameAutoPlayer::GameAutoPlayer()
    : BaseGameAutoPlayer(mRecorderImpl, mPlayerImpl)
{
}

u32 GameAutoPlayer::ReadInput(u32 pad)
{
    return static_cast<u32>(Input_Read_Pad_4FA9C0(static_cast<s32>(pad)));
}

BaseGameAutoPlayer* GetMivoGameAutoPlayer()
{
    static GameAutoPlayer sAutoPlayer;
    return &sAutoPlayer;
}
