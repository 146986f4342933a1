// The path records of the switch logic (kinds 96 and 65: the multi-switch controller and the wheel
// syncer) and of the status light (kind 97) as their constructors read them: the record alone in
// the camera's cell over the path world's floors, the object built from it, some frames in which
// the input turns switches on and off, perhaps a hero's death, and screen changes within the path
// and out of it.
//
// Input: byte 0 picks the kind (modulo 3: the controller, the syncer, the lamp), byte 1 the frame
// in which the hero dies (0xFF: never), byte 2 the frame counter at the start, byte 3 what every
// switch reads at first. Bytes 4 to 6 are 24 bits, one a frame: a set bit f toggles (0 to 1, else
// to 0) the switches 2 + (f mod 8) + 8k. The rest, at most 20 bytes, is the record's payload from
// offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PathWorldFuzz.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/MultiSwitchController.hpp"
#include "Mechanisms/StatusLight.hpp"
#include "Mechanisms/WheelSyncer.hpp"
#include "fixtures/Mivo/StatusLightFiles.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace switch_logic_records_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kMostPayload = 20;
constexpr s32 kFrames = 24;
constexpr u8 kNone = 0xFF;
constexpr u16 kKinds[] = {96, 65, 97};

Fuzz::PathWorld::World* sWorld = nullptr;

void KeepLampInHeap()
{
    const std::vector<u8> bytes = Fixtures::WriteAnimResource(Fixtures::StatusLightAnimation()).bytes;
    u8** handle = ResourceManager::Alloc_New_Resource_49BED0(
        ResourceManager::Resource_Anim, static_cast<u32>(Fixtures::kStatusLightResourceId), static_cast<u32>(bytes.size()));
    if (!handle)
    {
        std::abort();
    }
    std::memcpy(*handle, bytes.data(), bytes.size());
}

// Builds into memory that is freed again when the record is rejected half way.
template <class T>
BaseGameObject* Build(Path_TLV* tlv, s32 info, void (T::*ctor)(Path_TLV*, s32))
{
    T* obj = mivo_new<T>();
    if (!obj)
    {
        return nullptr;
    }
    try
    {
        (obj->*ctor)(tlv, info);
    }
    catch (const Fuzz::RejectedInput&)
    {
        mivo_delete_free_495540(obj);
        throw;
    }
    return obj;
}

void ToggleSwitches(s32 frame)
{
    for (s32 id = 2 + frame % 8; id < kSwitchStatesCount; id += 8)
    {
        sSwitchStates_5C1A28.mData[id] = sSwitchStates_5C1A28.mData[id] ? 0 : 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    KeepLampInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    const u16 kind = kKinds[data[0] % 3];
    const u32 toggles = data[4] | (static_cast<u32>(data[5]) << 8) | (static_cast<u32>(data[6]) << 16);

    Fixtures::PathRecordDesc record;
    record.kind = kind;
    record.left = 500;
    record.top = 120;
    record.right = 540;
    record.bottom = 170;
    record.payload.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostPayload));
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[3]), sizeof(sSwitchStates_5C1A28));
    sGnFrame_5C1B84 = data[2];

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(static_cast<TlvTypes>(kind), 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        BaseGameObject* obj = kind == 96   ? Build(tlv, info, &MultiSwitchController::ctor_4D60E0)
                              : kind == 65 ? Build(tlv, info, &WheelSyncer::ctor_466090)
                                           : Build(tlv, info, &StatusLight::ctor_4D5250);
        if (!obj)
        {
            return;
        }
        const s32 id = obj->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            if (toggles & (1u << frame))
            {
                ToggleSwitches(frame);
            }
            // Gone after a death: nothing is left to raise it.
            BaseGameObject* live = sObjectIds_5C1B70.Find_449CF0(id);
            if (live && frame == data[1] && data[1] != kNone)
            {
                Event_Broadcast_422BC0(kEventDeathReset, live);
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    return 0;
}

} // namespace switch_logic_records_fuzzer
