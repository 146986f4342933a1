// The territorial beast spawner's path record (kind 102) as its constructor reads it, and the beast
// it builds from the same record: the record in the camera's cell over the path world's floor, the
// beast's files in the heap, the spawner built, frames run with its switch turned on and off and
// the beast it called killed, then its record written out and screen changes within the path and
// out of it.
//
// Input: byte 0 the frames to run (modulo 64), byte 1 the frame its switch goes on (modulo 64), byte
// 2 the frame its beast is killed (modulo 64), then at most 32 bytes of the record's payload from
// offset 16, so that a short input makes a record too short for its fields.

#include "FuzzSupport.hpp"
#include "VornFuzzWorld.hpp"

#include "Core/ObjectIds.hpp"
#include "Core/SwitchStates.hpp"
#include "Creatures/VornSpawner.hpp"
#include "Hero/Jex.hpp"

#include <vector>

namespace vorn_spawner_record_fuzzer {

namespace {

constexpr std::size_t kHeadBytes = 3;
constexpr std::size_t kMostPayload = 32;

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
    const s16 top = Fuzz::PathWorld::kFloorY - 10;
    const Fixtures::PathRecordDesc vorn =
        Fixtures::VornRecord(World::kVornX, top, World::kVornX + 25, top + 10, World::FieldsOfKind(0));
    const Fixtures::PathRecordDesc spawner = Fuzz::PathWorld::RecordOfInput(
        102, World::kSpawnerX, top, World::kSpawnerX + 25, top + 10, data, size, kHeadBytes, kMostPayload);
    sWorld->Use(Fuzz::PathWorld::Describe({{}, World::CellRecords(vorn, spawner)}));
    const s32 frames = data[0] % 64;
    const s32 switchFrame = data[1] % 64;
    const s32 killFrame = data[2] % 64;
    const SwitchStates savedSwitches = sSwitchStates_5C1A28;

    Fuzz::RunOneInput([&] {
        Jex* hero = World::HeroAt(*sWorld, World::kHeroX);
        VornSpawner* built =
            Fuzz::PathWorld::BuildFromRecord(*sWorld, TlvTypes::VornSpawner_102, &VornSpawner::ctor_4AB450);
        if (!built)
        {
            return;
        }
        const s32 spawnerId = built->mObjectId;
        for (s32 frame = 0; frame < frames; frame++)
        {
            if (frame == switchFrame)
            {
                SwitchStates_Do_Operation_465F00(World::kSpawnerSwitch, SwitchOp::eSetTrue_0);
            }
            auto* spawner = dynamic_cast<VornSpawner*>(sObjectIds_5C1B70.Find_449CF0(spawnerId));
            if (spawner && frame == killFrame)
            {
                if (BaseGameObject* vorn = sObjectIds_5C1B70.Find_449CF0(spawner->mSpawnedVornId))
                {
                    vorn->mFlags.Set(BaseGameObject::kDead);
                }
            }
            Fuzz::PathWorld::StepWithoutHero(hero);
        }
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eVornSpawner_113, VornSpawner::kSaveStateSize);
        Fuzz::PathWorld::SaveAndChangeScreen(MivoTypes::eVorn_112, Vorn::kSaveStateSize);
        Fuzz::PathWorld::ChangeCameraThenPath();
    });
    sWorld->Clear();
    sSwitchStates_5C1A28 = savedSwitches;
    return 0;
}

} // namespace vorn_spawner_record_fuzzer
