// The territorial beast's path record (kind 41) as its constructor reads it: the record in the
// camera's cell over the path world's floor beside an enemy stopper, its patrol's bounds, a slam
// door and a death drop, the beast's files in the heap, the beast built, a few frames run and drawn
// with the hero near or far (or the beast steered), then its record written out and screen changes
// within the path and out of it.
//
// Input: byte 0 the frames to run (modulo 64), byte 1 the hero's distance from the beast (signed,
// times 8), byte 2 bit 0 the stopper's switch on, bit 1 the beast steered, bit 2 its spawn
// direction 1 (bit 3: 2), then at most 28 bytes of the record's payload from offset 16, so that a
// short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "VornFuzzWorld.hpp"

#include "Core/SwitchStates.hpp"
#include "Creatures/Vorn/Vorn.hpp"
#include "Hero/Jex.hpp"

#include <vector>

namespace vorn_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 28;

Fuzz::PathWorld::World* sWorld = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sWorld = &Fuzz::PathWorld::InitOnce({});
    Fuzz::VornWorld::PutFilesInHeap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes)
    {
        return 0;
    }
    namespace World = Fuzz::VornWorld;
    const s16 left = World::kVornX;
    const s16 top = Fuzz::PathWorld::kFloorY - 10;
    const Fixtures::PathRecordDesc vorn =
        Fuzz::PathWorld::RecordOfInput(41, left, top, left + 25, top + 10, data, size, kHeadBytes, kMostPayload);
    const Fixtures::PathRecordDesc spawner = Fixtures::VornSpawnerRecord(
        World::kSpawnerX, top, World::kSpawnerX + 25, top + 10, World::FieldsOfKind(0), World::kSpawnerSwitch);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, World::CellRecords(vorn, spawner)}));
    const s32 frames = data[0] % 64;
    const s32 heroOffset = static_cast<s8>(data[1]) * 8;
    const bool steered = (data[2] & 2) != 0;
    const VornSpawnDirection direction = (data[2] & 4)   ? VornSpawnDirection::eLeft_1
                                         : (data[2] & 8) ? VornSpawnDirection::eRight_2
                                                         : VornSpawnDirection::eAtRecord_0;
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;
    if (data[2] & 1)
    {
        SwitchStates_Do_Operation_465F00(World::kStopperSwitch, SwitchOp::eSetTrue_0);
    }

    Fuzz::RunOneInput([&] {
        Jex* hero = World::HeroAt(*sWorld, left + heroOffset);
        Path& path = sWorld->CurrentPath();
        Path_TLV* tlv = path.TLV_First_Of_Type_In_Camera_4DB6D0(TlvTypes::Vorn_41, 0);
        if (!tlv)
        {
            return;
        }
        const s32 info = static_cast<s32>(path.TLVInfo_From_TLVPtr_4DB7C0(tlv));
        Vorn* built = Fuzz::PathWorld::Build<Vorn>([&](Vorn* obj) { obj->ctor_4A3C40(tlv, info, direction); });
        if (!built)
        {
            return;
        }
        if (steered)
        {
            sControlledCharacter_5C1B8C = built;
        }
        for (s32 frame = 0; frame < frames; frame++)
        {
            Fuzz::PathWorld::StepWithoutHero(hero);
            Fuzz::PathWorld::RenderEveryObject();
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eVorn_112, Vorn::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    return 0;
}

} // namespace vorn_record_fuzzer
