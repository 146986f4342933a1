// The mines alarm's 8-byte save record as a quick load reads it: the countdown rebuilt from it,
// perhaps beside an explosion set or a countdown that exists already, its frames run with the
// removal of the dead, perhaps a death reset, then its record written back out and a change of
// camera or of path.
//
// Input: the record. It is read from a buffer of exactly 8 bytes, padded with zero bytes; a shorter
// input is read with only its own length left, as at the end of a save file. The 9th byte, when
// there is one, sets the scene: bit 0 an explosion set exists before the load, bit 1 a mines alarm
// exists before the load (with 3 frames left), bit 2 a death reset is raised in the frame that bits
// 4 to 7 give, bit 3 the screen change goes to another path. The 10th byte is the number of frames
// run.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Effects/MinesAlarm.hpp"
#include "Hazards/ExplosionSet.hpp"

#include <array>

namespace mines_alarm_save_record_fuzzer {

namespace {

enum SceneBits : std::uint8_t
{
    kSetBefore = 0x1,
    kAlarmBefore = 0x2,
    kDeathReset = 0x4,
    kOtherPath = 0x8,
};

constexpr s32 kAlarmBeforeFrames = 3;

// Every live object updates; the dead are deleted; the set draws into a table of its own.
void Step()
{
    Events_Reset_Active_422DA0();
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && !obj->mFlags.Get(BaseGameObject::kDead) && obj->mFlags.Get(BaseGameObject::kUpdatable))
        {
            obj->vUpdate();
        }
    }
    std::array<PrimHeader*, 43> ot{};
    if (pExplosionSet_5BBF68 && !pExplosionSet_5BBF68->mFlags.Get(BaseGameObject::kDead))
    {
        pExplosionSet_5BBF68->vRender(ot.data());
    }
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->mFlags.Get(BaseGameObject::kDead))
        {
            i = gBaseGameObject_list_BB47C4->RemoveAt(i);
            delete obj;
        }
    }
    sGnFrame_5C1B84++;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::Init();
    Fuzz::PathWorld::InitLists();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::SaveRecordInput in(data, size, MinesAlarm::kSaveStateSize);
    const std::uint8_t scene = in.After(0);
    const s32 frames = in.After(1);
    const s32 deathFrame = scene >> 4;

    gMap_5C3030.currentLevel = 1;
    gMap_5C3030.currentPath = 1;
    gMap_5C3030.nextLevel = 1;
    gMap_5C3030.nextPath = 1;
    if (scene & kSetBefore)
    {
        if (auto* set = mivo_new<ExplosionSet>())
        {
            set->ctor_414CA0();
        }
    }
    if (scene & kAlarmBefore)
    {
        MinesAlarm::Create_4177F0(kAlarmBeforeFrames);
    }

    Fuzz::RunOneInput([&] {
        MinesAlarm::CreateFromSaveState_417740(in.record.data(), in.bytesLeft);
        for (s32 frame = 0; frame < frames; ++frame)
        {
            if ((scene & kDeathReset) && frame == deathFrame && gBaseGameObject_list_BB47C4->Size() > 0)
            {
                Event_Broadcast_422BC0(kEventDeathReset, gBaseGameObject_list_BB47C4->ItemAt(0));
            }
            Step();
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eMinesAlarm_25, MinesAlarm::kSaveStateSize);
        Fuzz::PathWorld::ChangeScreenOfEveryObject(1, (scene & kOtherPath) ? 2 : 1);
    });
    Fuzz::PathWorld::World::DestroyAllObjects();
    Events_Reset_422D70();
    return 0;
}

} // namespace mines_alarm_save_record_fuzzer
