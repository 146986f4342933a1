// The lever's path record (kind 17) as its constructor reads it: the record alone in the camera's
// cell over the path world's floors, the lever built from it, pulled from either side (also while
// it is busy), some frames of it, perhaps a hero's death, and screen changes within the path and
// out of it.
//
// Input: byte 0 the level (modulo 17), byte 1 what every switch reads at first, byte 2 the frame of
// the first pull (0xFF: none; bit 7 pulls from the left), byte 3 the frame of a second pull, byte
// 4 the frame in which the hero dies (0xFF: never). The rest, at most 16 bytes, is the record's
// payload from offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "PulledSwitchFuzzWorld.hpp"

#include "Core/MivoMemory.hpp"
#include "Core/SwitchStates.hpp"
#include "Events/Events.hpp"
#include "Mechanisms/Lever.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kHeadBytes = 5;
constexpr std::size_t kMostPayload = 16;
constexpr s32 kFrames = 16;
constexpr u8 kNone = 0xFF;
constexpr s16 kLevels = 17;

Fuzz::PathWorld::World* sWorld = nullptr;

void PullAt(Lever* lever, u8 when, s32 frame)
{
    if (when != kNone && (when & 0x7F) == frame)
    {
        lever->vPull_4D6050((when & 0x80) ? 1 : 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PulledSwitchWorld::InitOnceWithPulledSwitches();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    Fixtures::PathRecordDesc record;
    record.kind = 17;
    record.left = 500;
    record.top = 176;
    record.right = 541;
    record.bottom = 200;
    record.payload.assign(data + kHeadBytes, data + kHeadBytes + std::min(size - kHeadBytes, kMostPayload));
    sWorld->Use(Fuzz::PathWorld::Describe({{}, {record}}));
    gMap_5C3030.currentLevel = static_cast<s16>(data[0] % kLevels);
    std::memset(&sSwitchStates_5C1A28, static_cast<s8>(data[1]), sizeof(sSwitchStates_5C1A28));

    Fuzz::RunOneInput([&] {
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Switch_17, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        auto* lever = mivo_new<Lever>();
        if (!lever)
        {
            return;
        }
        try
        {
            lever->ctor_4D5860(tlv, info);
        }
        catch (const Fuzz::RejectedInput&)
        {
            mivo_delete_free_495540(lever);
            throw;
        }
        const s32 leverId = lever->mObjectId;
        for (s32 frame = 0; frame < kFrames; ++frame)
        {
            // Gone after a death: nothing is left to pull.
            lever = static_cast<Lever*>(sObjectIds_5C1B70.Find_449CF0(leverId));
            if (lever)
            {
                PullAt(lever, data[2], frame);
                PullAt(lever, data[3], frame);
                if (frame == data[4])
                {
                    Event_Broadcast_422BC0(kEventDeathReset, lever);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(nullptr);
        }
        // Another camera of the path, then another path.
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, gMap_5C3030.currentPath);
        Fuzz::PathWorld::ChangeScreenOfEveryObject(gMap_5C3030.currentLevel, 2);
    });
    sWorld->Clear();
    return 0;
}
