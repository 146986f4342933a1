/*
 * Runs a single countdown and starts the explosion set when it has run out. The timer and the flag
 * that says an alarm exists are globals: the constructor sets both and the destructor clears both,
 * which allows the next alarm to be created. Loading a save goes through the same guarded create
 * call as a new alarm.
 */
#include "Effects/MinesAlarm.hpp"

#include "Core/ByteReader.hpp"
#include "Core/MivoMemory.hpp"
#include "Events/Events.hpp"
#include "Hazards/ExplosionSet.hpp"
#include "Menus/QuicksaveLoadTable.hpp"
#include "Sound/GameSound.hpp"

#include <cstring>
#include <string>

s32 sTimerValue_5C1BFC = 0;
s32 bCreated_5BC030 = 0;

namespace {
constexpr s32 kFramesPerBeep = 30;
constexpr s32 kBeepSound = 3;
constexpr s16 kBeepVolume = 55;
constexpr s32 kBeepPitch = -1000;
} // namespace

void MinesAlarm::Create_4177F0(s32 frames)
{
    // Without this guard a second alarm would overwrite the running timer, and its destructor
    // would clear the state of the first.
    if (bCreated_5BC030)
    {
        return;
    }
    if (MinesAlarm* alarm = mivo_new<MinesAlarm>())
    {
        alarm->ctor_417870(frames);
    }
}

s32 MinesAlarm::CreateFromSaveState_417740(const u8* pBuffer, std::size_t bytesLeft)
{
    ByteReader in(pBuffer, bytesLeft);
    // The length is checked before the read, which needs bytes 4 to 7 of the record.
    if (!in.Has(kSaveStateSize))
    {
        Quicksave_RecordFault("Mines alarm", "length", 0, std::to_string(in.Remaining()) + " bytes", "needs 8");
    }
    in.Seek(MinesAlarmSave::kFramesLeft);
    const s32 framesLeft = in.S32();
    Create_4177F0(framesLeft);
    return kSaveStateSize;
}

void MinesAlarm::ctor_417870(s32 frames)
{
    BaseGameObject_ctor_4DBFA0(1, 0);
    SetType(MivoTypes::eMinesAlarm_25);
    sTimerValue_5C1BFC = frames;
    bCreated_5BC030 = 1;
}

MinesAlarm::~MinesAlarm()
{
    sTimerValue_5C1BFC = 0;
    bCreated_5BC030 = 0;
}

void MinesAlarm::vUpdate_417910()
{
    if (Event_Get_422C00(kEventDeathReset))
    {
        mFlags.Set(kDead);
    }
    // The timer drops before it is tested, so 90 frames beep at 60, 30 and 0. The explosion comes
    // one update after the beep at 0, because this branch returns; a start value of 0 or less
    // skips straight to it.
    if (sTimerValue_5C1BFC > 0)
    {
        --sTimerValue_5C1BFC;
        if (sTimerValue_5C1BFC % kFramesPerBeep == 0)
        {
            SFX_Play_46FBA0(static_cast<SoundEffect>(kBeepSound), kBeepVolume, kBeepPitch, FP_FromInteger(1));
        }
        return;
    }
    if (!pExplosionSet_5BBF68)
    {
        if (ExplosionSet* set = mivo_new<ExplosionSet>())
        {
            set->ctor_414CA0();
        }
    }
    // Tested again because the allocation above can fail.
    if (pExplosionSet_5BBF68)
    {
        pExplosionSet_5BBF68->Start_415300();
    }
    // Its work is done; it stays, silent, until the level, the path or a death reset ends it.
    mFlags.Clear(kUpdatable);
}

void MinesAlarm::vScreenChanged_417A20()
{
    ScreenChanged_4DC0A0();
}

s32 MinesAlarm::vGetSaveState(u8* buffer)
{
    const s16 type = static_cast<s16>(MivoTypes::eMinesAlarm_25);
    std::memcpy(buffer + MinesAlarmSave::kType, &type, sizeof(type));
    std::memcpy(buffer + MinesAlarmSave::kFramesLeft, &sTimerValue_5C1BFC, sizeof(sTimerValue_5C1BFC));
    return kSaveStateSize;
}
