// The alarm's path record (kind 100) as its constructor reads it: the record alone in the camera's
// cell, the alarm built from it, perhaps beside a coded alarm that runs already, its switch turned
// on and off in frames of the input's choosing, drawn in every frame (some of them during a camera
// swap), a hero's death or a dying hero in one frame and a camera change within the path in
// another, then a change of path.
//
// Input: byte 0 the scene (bit 0 a coded alarm of 40 frames runs before the record's alarm is
// built, bit 1 a camera swap runs in the odd frames, bit 2 the hero is dying in the death frame
// instead of a death reset), byte 1 the frame of the death (0xFF: never), byte 2 the frame of the
// camera change, bytes 3 to 6 the frames in which the record's switch is toggled (little-endian,
// bit f frame f). The rest, at most 8 bytes, is the record's payload from offset 16, so that a short
// input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/SwitchStates.hpp"
#include "Effects/Alarm.hpp"

#include <array>
#include <cstdlib>

namespace alarm_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kMostPayload = 8;
constexpr s32 kFrames = 48;
constexpr s16 kCodedDuration = 40;
constexpr auto kAlarmLayer = static_cast<Layer>(39);

enum SceneBits : std::uint8_t
{
    kCodedFirst = 0x1,
    kCameraSwaps = 0x2,
    kHeroDying = 0x4,
};

Fuzz::PathWorld::World* sWorld = nullptr;

void RenderAlarms()
{
    std::array<PrimHeader*, 43> ot{};
    for (s32 i = 0; i < gBaseGameObject_list_BB47C4->Size(); i++)
    {
        BaseGameObject* obj = gBaseGameObject_list_BB47C4->ItemAt(i);
        if (obj && obj->Type() == MivoTypes::eAlarm_1 && !obj->mFlags.Get(BaseGameObject::kDead))
        {
            obj->vRender(ot.data());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const std::uint8_t scene = data[0];
    const s32 deathFrame = data[1];
    const s32 screenFrame = data[2];
    const u32 toggles = static_cast<u32>(data[3]) | (static_cast<u32>(data[4]) << 8) |
                        (static_cast<u32>(data[5]) << 16) | (static_cast<u32>(data[6]) << 24);
    const u16 switchId = size >= kHeadBytes + 2 ? static_cast<u16>(data[kHeadBytes] | (data[kHeadBytes + 1] << 8)) : 0;

    sWorld->Use(Fuzz::PathWorld::Describe(
        {{}, {Fuzz::PathWorld::RecordOfInput(100, 500, 40, 541, 80, data, size, kHeadBytes, kMostPayload)}}));
    alarmInstanceCount_5C1BB4 = 0;
    sAlarmObjId_550D70 = -1;
    sNum_CamSwappers_5C1B66 = 0;
    sSwitchStates_5C1A28 = SwitchStates{};

    Fuzz::RunOneInput([&] {
        if (scene & kCodedFirst)
        {
            Fuzz::PathWorld::Build<Alarm>([](Alarm* alarm) { alarm->ctor_4091F0(kCodedDuration, 0, 0, kAlarmLayer); });
        }
        Alarm* alarm = Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::Alarm_100, &Alarm::ctor_409300);
        if (!alarm)
        {
            return;
        }
        const s32 alarmId = alarm->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (frame < 32 && (toggles >> frame) & 1)
            {
                SwitchStates_Do_Operation_465F00(switchId, SwitchOp::eToggle_2);
            }
            BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(alarmId);
            if (live && frame == deathFrame)
            {
                Event_Broadcast_422BC0((scene & kHeroDying) ? kEventHeroDying : kEventDeathReset, live);
            }
            if (frame == screenFrame)
            {
                Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
            }
            sNum_CamSwappers_5C1B66 = static_cast<s16>((scene & kCameraSwaps) && (frame & 1));
            Fuzz::PathWorld::StepWithoutHero(nullptr);
            RenderAlarms();
        }
        sNum_CamSwappers_5C1B66 = 0;
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    sNum_CamSwappers_5C1B66 = 0;
    // Every alarm that counted itself as started took itself off the count as it went.
    if (alarmInstanceCount_5C1BB4 != 0 || sAlarmObjId_550D70 != -1)
    {
        std::abort();
    }
    return 0;
}

} // namespace alarm_records_fuzzer
